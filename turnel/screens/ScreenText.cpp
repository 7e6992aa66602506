// The kiosk screens' fonts and text measures.
#include "screens/ScreenText.h"

#include "MainApp.h"
#include "lintrel/XDC.h"

// Stateless helpers for the screens' strings, fonts and measures. lineHeight and drawCentred both
// measure through extent, and drawCentred returns the height used, which callers add to their
// running y.
zeviq::ZKString ScreenText::string(unsigned id, const char *fallback)
{
    const zeviq::ZKString text = zeviq::ZKString::fromResource(id);
    return text.isEmpty() ? zeviq::ZKString(fallback) : text;
}

GFont ScreenText::font(int style, COLORREF colour)
{
    GFont font = theApp.m_styles[style].font;
    font.color(colour);
    return font;
}

int ScreenText::lineHeight(XDC &dc, const GFont &font) { return extent(dc, font, " ", 0).cy; }

CSize ScreenText::extent(XDC &dc, const GFont &font, const zeviq::ZKString &text, int width)
{
    GFont selected(font);
    CDC &device = dc;
    CFont *before = selected.select(&device);
    // Without a width the text is measured as a single line against a very wide limit.
    const CSize size = width > 0 ? dc.getTextExtent(text, width, 0)
                                 : dc.getTextExtent(text, 100000, XDC::SingleLine);
    // The former font goes back before the local one is destroyed, as a GDI font must not be
    // deleted while selected.
    device.SelectObject(before);
    return size;
}

int ScreenText::drawCentred(XDC &dc, const GFont &font, const zeviq::ZKString &text,
                            const CRect &area, int top)
{
    // Empty text takes no room.
    if (text.isEmpty())
        return 0;
    const int height = extent(dc, font, text, area.Width()).cy;
    CRect rect(area.left, top, area.right, top + height);
    dc.drawText(text, rect, XDC::CenterH, font, XDC::KeepTextColor);
    return height;
}
