// CXMemDC, a flicker-free context: drawing goes into a back buffer the size of the target's
// clip box, which reaches the target in one copy when the object goes; on a printer it draws
// straight on the target.
#ifndef LINTREL_CXMEMDC_H
#define LINTREL_CXMEMDC_H

#include "mfc/CDC.h"

class CXMemDC : public CDC {
public:
    explicit CXMemDC(CDC *target);
    ~CXMemDC() override;

    CXMemDC *operator->() { return this; }
    operator CXMemDC *() { return this; }
    bool offScreen() const { return m_offScreen; }
    const CRect &clipBox() const { return m_rect; }

private:
    CBitmap m_bitmap;
    CBitmap *m_oldBitmap = nullptr;
    CDC *m_target;
    CRect m_rect;
    bool m_offScreen = false;
};

#endif
