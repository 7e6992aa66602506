// A device for the printing tests that reports the caps it is given.
#ifndef LINTREL_TESTS_CAPSDC_H
#define LINTREL_TESTS_CAPSDC_H

#include "mfc/CDC.h"

class CapsDC : public CDC {
public:
    CapsDC(int dpi, CSize area, CPoint offset = CPoint(0, 0))
        : m_dpi(dpi), m_area(area), m_offset(offset)
    {
    }
    int GetDeviceCaps(int index) const override
    {
        switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return m_dpi;
        case HORZRES: return m_area.cx;
        case VERTRES: return m_area.cy;
        case PHYSICALOFFSETX: return m_offset.x;
        case PHYSICALOFFSETY: return m_offset.y;
        default: return 0;
        }
    }

private:
    int m_dpi;
    CSize m_area;
    CPoint m_offset;
};

#endif
