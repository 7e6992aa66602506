// The barcode layout object: measured and drawn at the device's resolution.
#include "fennick/GBarcode.h"

#include "lintrel/Barcode.h"
#include "mfc/CDC.h"

namespace {

// Millimetres to whole device pixels at the given resolution, cut as the pages measure.
int pixels(int perInch, double mm) { return static_cast<int>(perInch * mm / 25.4); }

} // namespace

GBarcode::GBarcode(const CString &text, double barHeight, double moduleWidth,
                   double horizontalMargin, double verticalMargin)
    : m_text(text), m_barHeight(barHeight), m_moduleWidth(moduleWidth),
      m_horizontalMargin(horizontalMargin), m_verticalMargin(verticalMargin)
{
}

GBarcode::GBarcode(const GBarcode &other) : GObject(other.owner()) { *this = other; }

GBarcode &GBarcode::operator=(const GBarcode &other)
{
    owner(other.owner());
    size(other.size());
    flags(other.flags());
    m_text = other.m_text;
    m_barHeight = other.m_barHeight;
    m_moduleWidth = other.m_moduleWidth;
    m_horizontalMargin = other.m_horizontalMargin;
    m_verticalMargin = other.m_verticalMargin;
    return *this;
}

int GBarcode::fit(CDC *dc, const CRect &available)
{
    Barcode39 code;
    code.Encode(zeviq::ZKString(m_text));
    const int xDpi = dc->GetDeviceCaps(LOGPIXELSX);
    const int yDpi = dc->GetDeviceCaps(LOGPIXELSY);
    const int module = pixels(xDpi, m_moduleWidth);
    size(code.GetWidth(module) + pixels(xDpi, 2 * m_horizontalMargin),
         pixels(yDpi, 2 * m_verticalMargin + m_barHeight));
    return available.Width() < width() ? -1 : 0;
}

int GBarcode::draw(CDC *dc, const CRect &rect)
{
    if (const COLORREF background = bgColor(); background != GCOLOR_NONE) {
        dc->FillSolidRect(rect, background);
    }
    Barcode39 code;
    if (!code.Encode(zeviq::ZKString(m_text))) {
        return 0;
    }
    const int module = pixels(dc->GetDeviceCaps(LOGPIXELSX), m_moduleWidth);
    const int barHeight = pixels(dc->GetDeviceCaps(LOGPIXELSY), m_barHeight);
    const int x = rect.left + (rect.Width() - code.GetWidth(module)) / 2;
    const int y = rect.top + (rect.Height() - barHeight) / 2;
    code.Draw(dc, x, y, y + barHeight, y + barHeight, RGB(0, 0, 0), RGB(255, 255, 255), module);
    return 0;
}
