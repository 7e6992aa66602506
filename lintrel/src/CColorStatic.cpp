// The coloured label: its own text copy, colours, font switches and painting.
#include "lintrel/CColorStatic.h"

#include "lintrel/CDCSave.h"
#include "src/StaticLook.h"

CColorStatic::CColorStatic(COLORREF text, COLORREF background, BorderStyle border)
    : m_look(std::make_unique<lintrel::detail::StaticLook>(text, background, border))
{
}

CColorStatic::~CColorStatic() = default;

void CColorStatic::SetTextColor(COLORREF colour) { m_look->setTextColor(colour); }
COLORREF CColorStatic::GetTextColor() const { return m_look->textColor(); }
void CColorStatic::SetBackgroundColor(COLORREF colour) { m_look->setBackgroundColor(colour); }
COLORREF CColorStatic::GetBackgroundColor() const { return m_look->backgroundColor(); }

void CColorStatic::SetBorderStyle(BorderStyle style, COLORREF colour)
{
    m_look->borderStyle = style;
    m_look->borderColor = colour;
}

CColorStatic::BorderStyle CColorStatic::GetBorderStyle() const
{
    return static_cast<BorderStyle>(m_look->borderStyle);
}

void CColorStatic::SetPadding(int padding) { m_look->padding = padding; }
int CColorStatic::GetPadding() const { return m_look->padding; }
int CColorStatic::GetBorderWidth() const { return m_look->borderWidth; }

void CColorStatic::redraw(BOOL now)
{
    if (now && m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CColorStatic::SetTextColour(COLORREF colour, BOOL now)
{
    SetTextColor(colour);
    redraw(now);
}

void CColorStatic::SetBackgroundColour(COLORREF colour, BOOL now)
{
    SetBackgroundColor(colour);
    redraw(now);
}

void CColorStatic::UseDefaultFont() { m_ownFont = false; }

void CColorStatic::SetFontInfo(const zeviq::ZKString &face, double points, int style, HDC)
{
    m_ownFont = true;
    m_font.name(face);
    m_font.size(points);
    m_font.style(style);
}

void CColorStatic::SetTypeface(CFont *font, BOOL now)
{
    if (!font) {
        return;
    }
    m_font = *font;
    m_ownFont = true;
    redraw(now);
}

void CColorStatic::takeWindowFont()
{
    if (!m_ownFont && m_hWnd) {
        m_font = lintrel::detail::StaticLook::windowFont(*this);
    }
}

void CColorStatic::SetWeight(LONG weight, BOOL now)
{
    takeWindowFont();
    m_font.weight(weight);
    m_ownFont = true;
    redraw(now);
}

void CColorStatic::SetItalic(BOOL on, BOOL now)
{
    takeWindowFont();
    on ? m_font.addStyle(GFont::Italic) : m_font.removeStyle(GFont::Italic);
    m_ownFont = true;
    redraw(now);
}

void CColorStatic::SetUnderline(BOOL on, BOOL now)
{
    takeWindowFont();
    on ? m_font.addStyle(GFont::Underline) : m_font.removeStyle(GFont::Underline);
    m_ownFont = true;
    redraw(now);
}

CBrush *CColorStatic::CtlColor(CDC *dc, UINT)
{
    if (dc) {
        dc->SetTextColor(m_look->textColor());
    }
    return m_look->brush();
}

LRESULT CColorStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_look->textMessage(*this, message, wParam, lParam, result)) {
        return result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CColorStatic::paintBorder(CDC &dc, CRect &rect)
{
    m_look->paintBorder(dc, rect, GetStyle(), GetExStyle());
}

void CColorStatic::paintBackground(CDC &dc, CRect &rect) { m_look->paintBackground(dc, rect); }

void CColorStatic::paintText(CDC &dc, CRect &rect)
{
    GFont font = m_ownFont ? m_font : lintrel::detail::StaticLook::windowFont(*this);
    CDCSave save(dc);
    font.select(dc);
    const zeviq::ZKString text = GetWindowText();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_look->textColor());
    const DWORD style = GetStyle();
    UINT format = DT_WORDBREAK | DT_NOPREFIX;
    if (style & SS_RIGHT) {
        format |= DT_RIGHT;
    } else if (style & SS_CENTER) {
        format |= DT_CENTER;
    }
    drawText(dc, text, rect, format, style);
}

void CColorStatic::drawText(CDC &dc, const zeviq::ZKString &text, CRect &rect, UINT format,
                            DWORD style)
{
    CRect r = rect;
    const CString s(text);
    if (style & SS_CENTERIMAGE) {
        CRect measured = r;
        dc.DrawText(s, &measured, format | DT_CALCRECT);
        r.top = std::max(rect.top, rect.top + (rect.Height() - measured.Height()) / 2);
    }
    if (IsWindowEnabled()) {
        dc.DrawText(s, &r, format);
        return;
    }
    // Embossed: a highlight copy one pixel right and down under the grey text.
    const COLORREF colour = dc.GetTextColor();
    CRect shifted = r;
    shifted.OffsetRect(1, 1);
    dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.DrawText(s, &shifted, format);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    dc.DrawText(s, &r, format);
    dc.SetBkMode(OPAQUE);
    dc.SetTextColor(colour);
}

BOOL CColorStatic::OnEraseBkgnd(CDC *dc)
{
    CRect rect;
    GetClientRect(&rect);
    paintBorder(*dc, rect);
    paintBackground(*dc, rect);
    return TRUE;
}

void CColorStatic::OnPaint()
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
