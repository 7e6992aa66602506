// XTextStatic, a label like CColorStatic whose text goes through the drawing context, so that
// it gets an outline and a drop shadow.
#ifndef LINTREL_XTEXTSTATIC_H
#define LINTREL_XTEXTSTATIC_H

#include "lintrel/CColorStatic.h"
#include "lintrel/GFont.h"
#include "mfc/CWnd.h"

class XTextStatic : public CWnd {
public:
    using BorderStyle = CColorStatic::BorderStyle;

    XTextStatic(COLORREF text = CColorStatic::SystemColor,
                COLORREF background = CColorStatic::SystemColor,
                BorderStyle border = CColorStatic::FromWindowStyle);
    ~XTextStatic() override;

    void SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    void SetBackgroundColor(COLORREF colour);
    COLORREF GetBackgroundColor() const;
    void SetBorderStyle(BorderStyle style, COLORREF colour = 0);
    BorderStyle GetBorderStyle() const;
    void SetPadding(int padding);
    int GetPadding() const;
    int GetBorderWidth() const;

    // The font and the drawing context's flags the text is drawn with (by default outlined and
    // shadowed).
    void SetTextStyle(const GFont &font, UINT style);
    UINT GetTextStyle() const { return m_textStyle; }
    void SetOutlineStyle(int width, COLORREF colour);
    void SetShadowStyle(int x, int y, COLORREF colour);
    void SetShadowStyle(int offset, COLORREF colour) { SetShadowStyle(offset, offset, colour); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void paintBorder(CDC &dc, CRect &rect);
    virtual void paintBackground(CDC &dc, CRect &rect);
    virtual void paintText(CDC &dc, CRect &rect);
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC *dc) override;

private:
    std::unique_ptr<lintrel::detail::StaticLook> m_look;
    GFont m_font;
    UINT m_textStyle = 0x060;
    COLORREF m_shadowColor = 0x646464;
    int m_shadowX = 3;
    int m_shadowY = 3;
    COLORREF m_outlineColor = 0;
    int m_outlineWidth = 1;
};

#endif
