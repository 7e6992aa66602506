// The device context's drawing calls on its painter.
#include "mfc/CDC.h"

#include <QPainter>
#include <QWidget>

#include "mfc/CWnd.h"
#include "zeviq/ZKQt.h"

namespace {

QColor toColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

COLORREF CDC::SetTextColor(COLORREF color)
{
    COLORREF old = m_textColor;
    m_textColor = color;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    COLORREF old = m_bkColor;
    m_bkColor = color;
    return old;
}

void CDC::FillSolidRect(const CRect &r, COLORREF color)
{
    if (m_painter) {
        m_painter->fillRect(r.left, r.top, r.Width(), r.Height(), toColor(color));
    }
}

BOOL CDC::TextOut(int x, int y, const CString &text)
{
    if (!m_painter) {
        return FALSE;
    }
    m_painter->setPen(toColor(m_textColor));
    // Text is placed by its top, as the device context does by default.
    m_painter->drawText(x, y + m_painter->fontMetrics().ascent(), zeviq::toQString(text));
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old = m_position;
    m_position = CPoint(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_painter) {
        return FALSE;
    }
    m_painter->drawLine(m_position.x, m_position.y, x, y);
    m_position = CPoint(x, y);
    return TRUE;
}

BOOL CDC::Rectangle(const CRect &r)
{
    if (!m_painter) {
        return FALSE;
    }
    m_painter->drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
    return TRUE;
}

CPaintDC::CPaintDC(CWnd *wnd)
    : CDC(nullptr), m_own(wnd && wnd->m_hWnd ? new QPainter(wnd->m_hWnd) : nullptr)
{
    m_painter = m_own.get();
}

CPaintDC::~CPaintDC() = default;
