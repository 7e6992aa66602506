// The system colours from one fixed table, their brushes, and the stock drawing objects.
#include <array>

#include "mfc/CDC.h"

namespace {

// Index to colour (0x00BBGGRR), the classic light scheme, the same on every desktop.
constexpr std::array<COLORREF, 31> kSysColors = {
    RGB(200, 200, 200), // COLOR_SCROLLBAR
    RGB(0, 0, 0),       // COLOR_BACKGROUND
    RGB(153, 180, 209), // COLOR_ACTIVECAPTION
    RGB(191, 205, 219), // COLOR_INACTIVECAPTION
    RGB(240, 240, 240), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(100, 100, 100), // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(0, 0, 0),       // COLOR_CAPTIONTEXT
    RGB(180, 180, 180), // COLOR_ACTIVEBORDER
    RGB(244, 247, 252), // COLOR_INACTIVEBORDER
    RGB(171, 171, 171), // COLOR_APPWORKSPACE
    RGB(0, 120, 215),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240), // COLOR_BTNFACE
    RGB(160, 160, 160), // COLOR_BTNSHADOW
    RGB(109, 109, 109), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105), // COLOR_3DDKSHADOW
    RGB(227, 227, 227), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(0, 0, 0),       // 25, not used
    RGB(0, 102, 204),   // COLOR_HOTLIGHT
    RGB(185, 209, 234), // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 120, 215),   // COLOR_MENUHILIGHT
    RGB(240, 240, 240), // COLOR_MENUBAR
};

struct StockObjects {
    std::array<CBrush, kSysColors.size()> sysBrushes;
    CBrush white, ltgray, gray, dkgray, black, hollow;
    CPen whitePen, blackPen, nullPen;
    CFont systemFont, guiFont;

    StockObjects()
    {
        for (std::size_t i = 0; i < kSysColors.size(); ++i) {
            sysBrushes[i].CreateSolidBrush(kSysColors[i]);
        }
        white.CreateSolidBrush(RGB(255, 255, 255));
        ltgray.CreateSolidBrush(RGB(192, 192, 192));
        gray.CreateSolidBrush(RGB(128, 128, 128));
        dkgray.CreateSolidBrush(RGB(64, 64, 64));
        black.CreateSolidBrush(RGB(0, 0, 0));
        LOGBRUSH none;
        none.lbStyle = BS_NULL;
        hollow.CreateBrushIndirect(&none);
        whitePen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        blackPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        nullPen.CreatePen(PS_NULL, 1, RGB(0, 0, 0));
        // Height 0: the character height of a 10-point font on the device it is selected into.
        LOGFONT lf;
        systemFont.CreateFontIndirect(&lf);
        guiFont.CreateFontIndirect(&lf);
    }
};

StockObjects &stock()
{
    static StockObjects objects;
    return objects;
}

} // namespace

COLORREF GetSysColor(int index)
{
    return index >= 0 && index < static_cast<int>(kSysColors.size()) ? kSysColors[index] : 0;
}

CBrush *GetSysColorBrush(int index)
{
    if (index < 0 || index >= static_cast<int>(kSysColors.size())) {
        return nullptr;
    }
    return &stock().sysBrushes[index];
}

CGdiObject *GetStockObject(int index)
{
    StockObjects &s = stock();
    switch (index) {
    case WHITE_BRUSH: return &s.white;
    case LTGRAY_BRUSH: return &s.ltgray;
    case GRAY_BRUSH: return &s.gray;
    case DKGRAY_BRUSH: return &s.dkgray;
    case BLACK_BRUSH: return &s.black;
    case NULL_BRUSH: return &s.hollow;
    case WHITE_PEN: return &s.whitePen;
    case BLACK_PEN: return &s.blackPen;
    case NULL_PEN: return &s.nullPen;
    case SYSTEM_FONT: return &s.systemFont;
    case DEFAULT_GUI_FONT: return &s.guiFont;
    default: return nullptr;
    }
}
