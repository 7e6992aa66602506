// ScreenText: the text of the kiosk screens, a style's font in the view's ink, and the measures
// by which the screens lay their lines out from the top of their area down.
#ifndef TURNEL_SCREENTEXT_H
#define TURNEL_SCREENTEXT_H

#include "lintrel/GFont.h"
#include "zeviq/ZKString.h"

class XDC;

struct ScreenText {
    // The program's string of that id; the text given when the string table lacks it.
    static zeviq::ZKString string(unsigned id, const char *fallback);
    // The face, size and style bits of the text style at index, in colour.
    static GFont font(int style, COLORREF colour);
    // The height of one line of the font.
    static int lineHeight(XDC &dc, const GFont &font);
    // The extent of text in the font wrapped at width, or on one line when width is 0.
    static CSize extent(XDC &dc, const GFont &font, const zeviq::ZKString &text, int width);
    // Draws text centred and wrapped at the width of area, from top down; the height it took.
    static int drawCentred(XDC &dc, const GFont &font, const zeviq::ZKString &text,
                           const CRect &area, int top);
};

#endif
