// TextButton: a text button that a kiosk screen measures, lays out and draws itself; a value in
// the screen's button list, found again by the value it carries.
#ifndef TURNEL_TEXTBUTTON_H
#define TURNEL_TEXTBUTTON_H

#include "lintrel/GFont.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKValue.h"

class XDC;

class TextButton {
public:
    // Colours of a disabled button, whatever its own.
    static constexpr COLORREF DisabledFill = 0xC8C8C8;
    static constexpr COLORREF DisabledInk = 0x646464;
    // The fill or border colour that draws nothing.
    static constexpr int NoColor = -1;

    TextButton() = default;
    TextButton(const zeviq::ZKString &text, const zeviq::ZKValue &value, int bgColor,
               int borderColor, const GFont &font);

    // Selects the font and keeps the extent of the text on one line; an empty text is 0 x 0.
    void measure(XDC &dc);
    // Keeps rect for clicks and draws the face, the frame and the centred text.
    void draw(XDC &dc, const CRect &rect);
    // The value read as a whole number: the screens give each button its text's string id.
    int id() const { return m_value.toInt32(); }
    bool contains(int x, int y) const { return m_rect.PtInRect(CPoint(x, y)); }

    zeviq::ZKString m_text;
    int m_bgColor = NoColor;
    int m_borderColor = NoColor;
    // Its colour is the text colour.
    GFont m_font;
    CRect m_rect;
    int m_width = 0;
    int m_height = 0;
    zeviq::ZKValue m_value;
    bool m_enabled = true;
};

#endif
