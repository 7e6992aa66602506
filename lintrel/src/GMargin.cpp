// The printable rectangle inside a page's margins.
#include "lintrel/GMargin.h"

#include <algorithm>

#include "mfc/CDC.h"

namespace {

// The result is cut toward zero: 10 mm at 600 dpi is 236.2, so 236.
int toUnits(int mm, int dpi) { return static_cast<int>(mm * dpi / 25.4); }

} // namespace

CRect GetPrintableRect(const CDC &dc, const GMargin &margin)
{
    int width = dc.GetDeviceCaps(HORZRES);
    int height = dc.GetDeviceCaps(VERTRES);
    int dpiX = dc.GetDeviceCaps(LOGPIXELSX);
    int dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    int offsetX = dc.GetDeviceCaps(PHYSICALOFFSETX);
    int offsetY = dc.GetDeviceCaps(PHYSICALOFFSETY);
    // Margins count from the paper's edge but device coordinates from the printable area, hence
    // the offsets: 236 units with an offset of 100 give 136. The clamps keep the result printable.
    return CRect(std::max(0, toUnits(margin.left, dpiX) - offsetX),
                 std::max(0, toUnits(margin.top, dpiY) - offsetY),
                 std::min(width, offsetX + width - toUnits(margin.right, dpiX)),
                 std::min(height, offsetY + height - toUnits(margin.bottom, dpiY)));
}
