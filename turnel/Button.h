// Button: one picture button of the kiosk view's bar, a normal and a grey face from the
// "Buttons" resource folder with its text fitted on top.
#ifndef TURNEL_BUTTON_H
#define TURNEL_BUTTON_H

#include "lintrel/GFont.h"
#include "lintrel/XImage.h"
#include "zeviq/ZKString.h"

class XDC;

class Button {
public:
    enum MouseState { Normal = 0, Hover = 1, Pressed = 2 };

    // Loads both faces from the "Buttons" resource folder by file name (a missing one draws
    // nothing) and keeps the rest.
    void setup(const zeviq::ZKString &normalImage, const zeviq::ZKString &greyImage,
               const zeviq::ZKString &text, COLORREF normalColor, COLORREF greyColor,
               const GFont &font);
    // Keeps rect; the normal face while enabled and not forced grey, else the grey one; the
    // text centred and shrunk a point at a time down to 4 points until it fits.
    void draw(XDC &dc, const CRect &rect, bool grey);
    // The size of the normal face.
    CSize size() const { return m_normal.size(); }

    XImage m_normal;
    XImage m_grey;
    CRect m_rect;
    int m_mouseState = Normal;
    int m_id = 0;
    bool m_enabled = true;
    zeviq::ZKString m_text;
    COLORREF m_normalColor = 0;
    COLORREF m_greyColor = 0;
    GFont m_font;
};

#endif
