// The device context's drawing calls on its painter.
#include "mfc/CDC.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include "mfc/CWnd.h"
#include "zeviq/ZKQt.h"

namespace {

QColor toColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

int mfc::deviceCaps(const QPaintDevice *device, int index)
{
    if (!device) {
        return 0;
    }
    const auto *printer =
        device->devType() == QInternal::Printer ? static_cast<const QPrinter *>(device) : nullptr;
    // A printer's painter starts at the printable area, which lies inside the paper by the
    // unprintable border; other devices are all printable.
    QRect paper = printer ? printer->paperRect(QPrinter::DevicePixel).toRect()
                          : QRect(0, 0, device->width(), device->height());
    QRect printable = printer ? printer->pageRect(QPrinter::DevicePixel).toRect() : paper;
    switch (index) {
    case HORZRES: return device->width();
    case VERTRES: return device->height();
    case LOGPIXELSX: return device->logicalDpiX();
    case LOGPIXELSY: return device->logicalDpiY();
    case PHYSICALWIDTH: return paper.width();
    case PHYSICALHEIGHT: return paper.height();
    case PHYSICALOFFSETX: return printable.left() - paper.left();
    case PHYSICALOFFSETY: return printable.top() - paper.top();
    default: return 0;
    }
}

int CDC::GetDeviceCaps(int index) const
{
    return mfc::deviceCaps(m_painter ? m_painter->device() : nullptr, index);
}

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
