// What the two labels (CColorStatic, XTextStatic) share: their colours, brush, border, padding
// and own text copy, the text messages and the border and background painting.
#ifndef LINTREL_SRC_STATICLOOK_H
#define LINTREL_SRC_STATICLOOK_H

#include "lintrel/GFont.h"
#include "mfc/CDC.h"
#include "mfc/CWnd.h"

namespace lintrel::detail {

class StaticLook {
public:
    StaticLook(COLORREF text, COLORREF background, int border);

    void setTextColor(COLORREF colour);
    COLORREF textColor() const { return m_text; }
    void setBackgroundColor(COLORREF colour);
    COLORREF backgroundColor() const { return m_background; }
    CBrush *brush() { return &m_brush; }

    int borderStyle = 0;
    COLORREF borderColor = 0;
    int borderWidth = 0;
    int padding = 0;

    // WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH and message 0x0437; false for the messages
    // that go on to the framework.
    bool textMessage(CWnd &wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);
    void paintBorder(CDC &dc, CRect &rect, DWORD style, DWORD exStyle);
    void paintBackground(CDC &dc, CRect &rect);

    // The font the window's widget shows, as a font description.
    static GFont windowFont(const CWnd &wnd);

private:
    COLORREF m_text;
    COLORREF m_background = 0;
    CBrush m_brush;
    bool m_ownText = false;
    zeviq::ZKString m_copy;
};

} // namespace lintrel::detail

#endif
