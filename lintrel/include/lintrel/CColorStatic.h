// CColorStatic, the suite's label: a static text window painted with its own text and
// background colours, one of seven border styles, an inner padding and optionally its own
// font; it keeps its own copy of its text.
#ifndef LINTREL_CCOLORSTATIC_H
#define LINTREL_CCOLORSTATIC_H

#include "lintrel/GFont.h"
#include "mfc/CWnd.h"

// Static control styles the labels read.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr DWORD SS_SUNKEN = 0x1000;

namespace lintrel::detail {
class StaticLook;
}

class CColorStatic : public CWnd {
public:
    enum BorderStyle { FromWindowStyle = 0, None, Flat, Sunken, Raised, Etched, Bump };
    // The colour markers: system colour (window text, button face) and, as background,
    // transparent.
    static constexpr COLORREF SystemColor = 0xFF000000;
    static constexpr COLORREF Transparent = 0xFFFFFFFF;

    CColorStatic(COLORREF text = SystemColor, COLORREF background = SystemColor,
                 BorderStyle border = FromWindowStyle);
    ~CColorStatic() override;

    void SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    void SetBackgroundColor(COLORREF colour);
    COLORREF GetBackgroundColor() const;
    void SetBorderStyle(BorderStyle style, COLORREF colour = 0);
    BorderStyle GetBorderStyle() const;
    void SetPadding(int padding);
    int GetPadding() const;
    int GetBorderWidth() const;

    void SetTextColour(COLORREF colour, BOOL redraw);
    void SetBackgroundColour(COLORREF colour, BOOL redraw);
    void UseDefaultBackgroundColor() { SetBackgroundColor(Transparent); }
    void UseDefaultFont();
    void SetFontInfo(const zeviq::ZKString &face, double points, int style, HDC dc = nullptr);
    void SetTypeface(CFont *font, BOOL redraw);
    void SetWeight(LONG weight, BOOL redraw);
    void SetItalic(BOOL on, BOOL redraw);
    void SetUnderline(BOOL on, BOOL redraw);
    bool usesOwnFont() const { return m_ownFont; }
    const GFont &font() const { return m_font; }
    // The brush of the background, as the parent asks for it when it paints the control.
    CBrush *CtlColor(CDC *dc, UINT ctlColor);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void paintBorder(CDC &dc, CRect &rect);
    virtual void paintBackground(CDC &dc, CRect &rect);
    virtual void paintText(CDC &dc, CRect &rect);
    virtual void drawText(CDC &dc, const zeviq::ZKString &text, CRect &rect, UINT format,
                          DWORD style);
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC *dc) override;

private:
    void takeWindowFont();
    void redraw(BOOL now);

    std::unique_ptr<lintrel::detail::StaticLook> m_look;
    bool m_ownFont = false;
    GFont m_font;
};

#endif
