// The labels' shared colours, text copy, borders and background.
#include "src/StaticLook.h"

#include <algorithm>

#include <QFontInfo>
#include <QWidget>

#include "lintrel/CColorStatic.h"
#include "lintrel/CDCSave.h"
#include "zeviq/ZKQt.h"

namespace lintrel::detail {

StaticLook::StaticLook(COLORREF text, COLORREF background, int border) : borderStyle(border)
{
    // Both colours go through their setters, which resolve SystemColor and create the brush that
    // brush() hands out.
    setTextColor(text);
    setBackgroundColor(background);
}

void StaticLook::setTextColor(COLORREF colour)
{
    // The system colour is looked up now and stored, so textColor() returns an actual colour and
    // not the SystemColor marker.
    m_text = colour == CColorStatic::SystemColor ? GetSysColor(COLOR_WINDOWTEXT) : colour;
}

void StaticLook::setBackgroundColor(COLORREF colour)
{
    m_background = colour == CColorStatic::SystemColor ? GetSysColor(COLOR_BTNFACE) : colour;
    // A CBrush holds one GDI object at a time, so the old one has to go before another is created.
    m_brush.DeleteObject();
    if (m_background == CColorStatic::Transparent) {
        LOGBRUSH hollow;
        // A null brush paints nothing, so paintBackground and users of brush() need no separate
        // case for transparent labels.
        hollow.lbStyle = BS_NULL;
        m_brush.CreateBrushIndirect(&hollow);
    } else {
        m_brush.CreateSolidBrush(m_background);
    }
}

// The return value says whether the message was handled here; result holds the answer only when it
// is true.
bool StaticLook::textMessage(CWnd &wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result)
{
    switch (message) {
    case WM_SETTEXT: {
        // The control answers from its own copy from now on; the widget's text stays.
        const auto *text = reinterpret_cast<const char16_t *>(lParam);
        m_copy = text ? zeviq::ZKString(text) : zeviq::ZKString();
        // Until the first WM_SETTEXT both text queries return false and go on to the framework.
        // Afterwards they are answered from m_copy, even when it is empty.
        m_ownText = true;
        wnd.Invalidate(TRUE);
        result = TRUE;
        return true;
    }
    case WM_GETTEXT: {
        if (!m_ownText) {
            return false;
        }
        auto *buffer = reinterpret_cast<char16_t *>(lParam);
        const int size = static_cast<int>(wParam);
        if (size <= 0 || !buffer) {
            result = 0;
            return true;
        }
        // The size counts the terminator. A buffer of 5 gets 4 characters of a 7-character text
        // plus the null, and the result is 4.
        const int n = std::min(size - 1, m_copy.length());
        std::copy_n(m_copy.t_str(), n, buffer);
        buffer[n] = u'\0';
        result = n;
        return true;
    }
    case WM_GETTEXTLENGTH:
        if (!m_ownText) {
            return false;
        }
        result = m_copy.length();
        return true;
    case 0x0437: result = 0; return true;
    default: return false;
    }
}

// Shrinks rect to what is left inside the border, so the caller can go on painting within it.
// borderWidth is worked out anew on each call as the total taken from each side.
void StaticLook::paintBorder(CDC &dc, CRect &rect, DWORD style, DWORD exStyle)
{
    borderWidth = 0;
    auto edge = [&](UINT kind, int width) {
        dc.DrawEdge(&rect, kind, BF_RECT);
        rect.DeflateRect(width, width);
        borderWidth += width;
    };
    switch (borderStyle) {
    case CColorStatic::None: return;
    case CColorStatic::Flat: {
        CBrush line(borderColor);
        dc.FrameRect(&rect, &line);
        rect.DeflateRect(1, 1);
        borderWidth = 1;
        return;
    }
    case CColorStatic::Sunken: edge(EDGE_SUNKEN, 1); return;
    case CColorStatic::Raised: edge(EDGE_RAISED, 1); return;
    case CColorStatic::Etched: edge(EDGE_ETCHED, 2); return;
    case CColorStatic::Bump: edge(EDGE_BUMP, 2); return;
    default: break;
    }
    // Any other border style follows the window's own style bits, and these can add up: SS_SUNKEN
    // with a client edge takes 2 + 2 = 4 pixels a side. The static edge is drawn only if neither
    // of those was.
    bool drawn = false;
    if (style & SS_SUNKEN) {
        edge(EDGE_SUNKEN, 2);
        drawn = true;
    }
    if (exStyle & WS_EX_CLIENTEDGE) {
        // The client edge is two nested one-pixel frames, so the rectangle shrinks after each.
        dc.Draw3dRect(&rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        rect.DeflateRect(1, 1);
        dc.Draw3dRect(&rect, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        rect.DeflateRect(1, 1);
        borderWidth += 2;
        drawn = true;
    }
    if (!drawn && (exStyle & WS_EX_STATICEDGE)) {
        edge(EDGE_SUNKEN, 1);
    }
}

void StaticLook::paintBackground(CDC &dc, CRect &rect)
{
    CDCSave save(dc);
    dc.FillRect(&rect, &m_brush);
}

GFont StaticLook::windowFont(const CWnd &wnd)
{
    if (!wnd.m_hWnd) {
        return GFont();
    }
    const QFont f = wnd.m_hWnd->font();
    // A font set in pixels reports a point size of -1, whereas QFontInfo gives a usable size for
    // it.
    const QFontInfo info(f);
    // Any weight above Medium, DemiBold included, is reported as bold.
    int style = (f.weight() > QFont::Medium ? GFont::Bold : 0) | (f.italic() ? GFont::Italic : 0) |
                (f.underline() ? GFont::Underline : 0);
    return GFont(zeviq::fromQString(f.family()), info.pointSizeF(), style, 0);
}

} // namespace lintrel::detail
