// Button: loading and drawing a bar button of the kiosk view.
#include "Button.h"

#include "fennick/AppConfig.h"
#include "lintrel/XDC.h"

namespace {

// The smallest size a button's text is shrunk to.
constexpr double MinTextPoints = 4.0;

// The image is cleared before the lookup, so a file that is not found leaves an empty face and not
// the one from an earlier setup.
void loadFace(XImage &image, const zeviq::ZKString &file)
{
    const zeviq::ZKString path = theAppConfig.getResourceFile("turnel/Buttons/" + file);
    image.clear();
    if (!path.isEmpty()) {
        image.load(path);
    }
}

} // namespace

void Button::setup(const zeviq::ZKString &normalImage, const zeviq::ZKString &greyImage,
                   const zeviq::ZKString &text, COLORREF normalColor, COLORREF greyColor,
                   const GFont &font)
{
    loadFace(m_normal, normalImage);
    loadFace(m_grey, greyImage);
    m_text = text;
    m_normalColor = normalColor;
    m_greyColor = greyColor;
    m_font = font;
}

void Button::draw(XDC &dc, const CRect &rect, bool grey)
{
    // The view's mouse handlers test the pointer against this rectangle, so a button can be hit
    // only where it was last drawn.
    m_rect = rect;
    // Hover and pressed share the normal face; only a disabled or forced grey button looks
    // different.
    const bool normal = !grey && m_enabled && m_mouseState <= Pressed;
    (normal ? m_normal : m_grey).draw(static_cast<CDC *>(dc), rect, 0, 255);
    CRect textRect = rect;
    dc.drawText(m_text, textRect, XDC::CenterH | XDC::CenterV | XDC::ShrinkToFit, m_font,
                normal ? m_normalColor : m_greyColor, MinTextPoints);
}
