// The outlined and shadowed label: the coloured label's look, its text through the drawing
// context.
#include "lintrel/XTextStatic.h"

#include "lintrel/CDCSave.h"
#include "lintrel/XDC.h"
#include "src/StaticLook.h"

XTextStatic::XTextStatic(COLORREF text, COLORREF background, BorderStyle border)
    : m_look(std::make_unique<lintrel::detail::StaticLook>(text, background, border))
{
}

XTextStatic::~XTextStatic() = default;

void XTextStatic::SetTextColor(COLORREF colour) { m_look->setTextColor(colour); }
COLORREF XTextStatic::GetTextColor() const { return m_look->textColor(); }
void XTextStatic::SetBackgroundColor(COLORREF colour) { m_look->setBackgroundColor(colour); }
COLORREF XTextStatic::GetBackgroundColor() const { return m_look->backgroundColor(); }

void XTextStatic::SetBorderStyle(BorderStyle style, COLORREF colour)
{
    m_look->borderStyle = style;
    m_look->borderColor = colour;
}

XTextStatic::BorderStyle XTextStatic::GetBorderStyle() const
{
    return static_cast<BorderStyle>(m_look->borderStyle);
}

void XTextStatic::SetPadding(int padding) { m_look->padding = padding; }
int XTextStatic::GetPadding() const { return m_look->padding; }
int XTextStatic::GetBorderWidth() const { return m_look->borderWidth; }

void XTextStatic::SetTextStyle(const GFont &font, UINT style)
{
    m_font = font;
    m_textStyle = style;
}

void XTextStatic::SetOutlineStyle(int width, COLORREF colour)
{
    m_outlineWidth = width;
    m_outlineColor = colour;
}

void XTextStatic::SetShadowStyle(int x, int y, COLORREF colour)
{
    m_shadowX = x;
    m_shadowY = y;
    m_shadowColor = colour;
}

LRESULT XTextStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_look->textMessage(*this, message, wParam, lParam, result)) {
        return result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void XTextStatic::paintBorder(CDC &dc, CRect &rect)
{
    m_look->paintBorder(dc, rect, GetStyle(), GetExStyle());
}

void XTextStatic::paintBackground(CDC &dc, CRect &rect) { m_look->paintBackground(dc, rect); }

void XTextStatic::paintText(CDC &dc, CRect &rect)
{
    CDCSave save(dc);
    m_font.select(dc);
    const zeviq::ZKString text = GetWindowText();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_look->textColor());
    dc.IntersectClipRect(&rect);
    XDC xdc(dc);
    xdc.setOutlineColor(m_outlineColor);
    xdc.setOutlineWidth(m_outlineWidth);
    xdc.setShadowColor(m_shadowColor);
    xdc.setShadowOffset(m_shadowX, m_shadowY);
    if (!IsWindowEnabled()) {
        CRect shifted = rect;
        shifted.OffsetRect(1, 1);
        xdc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        xdc.draw(text, shifted, m_textStyle);
        xdc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    }
    xdc.draw(text, rect, m_textStyle);
}

BOOL XTextStatic::OnEraseBkgnd(CDC *dc)
{
    CRect rect;
    GetClientRect(&rect);
    paintBorder(*dc, rect);
    paintBackground(*dc, rect);
    return TRUE;
}

void XTextStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    const int border = m_look->borderWidth;
    rect.DeflateRect(border, border);
    paintBackground(dc, rect);
    rect.DeflateRect(m_look->padding, m_look->padding);
    paintText(dc, rect);
}
