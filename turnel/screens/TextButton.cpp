// TextButton: measuring and drawing a kiosk screen's text button.
#include "screens/TextButton.h"

#include "lintrel/XDC.h"

TextButton::TextButton(const zeviq::ZKString &text, const zeviq::ZKValue &value, int bgColor,
                       int borderColor, const GFont &font)
    : m_text(text), m_bgColor(bgColor), m_borderColor(borderColor), m_font(font), m_value(value)
{
}

void TextButton::measure(XDC &dc)
{
    if (m_text.isEmpty()) {
        m_width = 0;
        m_height = 0;
        return;
    }
    XDCSave save(dc);
    m_font.select(dc);
    const CSize size = dc.GetTextExtent(m_text);
    m_width = size.cx;
    m_height = size.cy;
}

void TextButton::draw(XDC &dc, const CRect &rect)
{
    m_rect = rect;
    XDCSave save(dc);
    if (m_bgColor != NoColor) {
        dc.FillRect(&rect, m_enabled ? static_cast<COLORREF>(m_bgColor) : DisabledFill);
    }
    if (m_borderColor != NoColor) {
        dc.FrameRect(&rect, m_enabled ? static_cast<COLORREF>(m_borderColor) : DisabledInk);
    }
    m_font.select(dc);
    if (!m_enabled) {
        dc.SetTextColor(DisabledInk);
    }
    static_cast<CDC &>(dc).SetBkMode(TRANSPARENT);
    CRect textRect = rect;
    dc.DrawTextW(m_text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
