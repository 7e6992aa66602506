// CDCSave, the guard that saves a device context's state and restores exactly that state when
// it goes out of scope.
#ifndef LINTREL_CDCSAVE_H
#define LINTREL_CDCSAVE_H

#include "mfc/CDC.h"

class CDCSave {
public:
    explicit CDCSave(CDC *dc) : m_dc(dc), m_saved(dc ? dc->SaveDC() : 0) {}
    explicit CDCSave(CDC &dc) : CDCSave(&dc) {}
    CDCSave(const CDCSave &) = default;
    CDCSave &operator=(const CDCSave &) = default;
    virtual ~CDCSave()
    {
        if (m_dc && m_saved > 0) {
            m_dc->RestoreDC(m_saved);
        }
    }

    CDC *dc() const { return m_dc; }
    int saved() const { return m_saved; }

private:
    CDC *m_dc;
    int m_saved;
};

#endif
