// The back buffer of CXMemDC: made over the target's clip box, copied back at the end.
#include "lintrel/CXMemDC.h"

CXMemDC::CXMemDC(CDC *target) : m_target(target)
{
    if (!target) {
        return;
    }
    if (target->IsPrinting()) {
        Borrow(*target);
        return;
    }
    m_offScreen = true;
    CreateCompatibleDC(target);
    target->GetClipBox(&m_rect);
    m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    // Drawing uses the target's coordinates.
    SetWindowOrg(m_rect.left, m_rect.top);
    FillSolidRect(m_rect, target->GetBkColor());
}

CXMemDC::~CXMemDC()
{
    if (m_offScreen) {
        if (m_bitmap) {
            m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this,
                             m_rect.left, m_rect.top, SRCCOPY);
        }
        SelectObject(m_oldBitmap);
    } else {
        Detach();
    }
    DeleteDC();
}
