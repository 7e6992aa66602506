// XDC, the drawing context of the full-screen programs: text aligned in a rectangle, wrapped,
// shadowed, outlined, measured under the same rules and shrunk to fit, and boxes with rounded
// corners; XMemDC, one that draws off-screen and copies onto its target at the end; XDCSave,
// its state guard.
#ifndef LINTREL_XDC_H
#define LINTREL_XDC_H

#include "lintrel/CXMemDC.h"
#include "lintrel/GFont.h"
#include "mfc/CDC.h"
#include "zeviq/ZKString.h"

// The settings of a drawing context.
struct XDCInfo {
    COLORREF shadowColor = 0xC8C8C8;
    int shadowOffsetX = 2;
    int shadowOffsetY = 2;
    COLORREF outlineColor = 0;
    int outlineWidth = 1;
};

class XDC {
public:
    // Flags of drawText, getTextExtent and getTextHeight.
    static constexpr unsigned CenterH = 0x001;
    static constexpr unsigned Right = 0x002;
    static constexpr unsigned CenterV = 0x004;
    static constexpr unsigned Bottom = 0x008;
    static constexpr unsigned FillBackground = 0x010;
    static constexpr unsigned Outline = 0x020;
    static constexpr unsigned Shadow = 0x040;
    static constexpr unsigned NoClip = 0x080;
    static constexpr unsigned SingleLine = 0x100;
    static constexpr unsigned ShrinkToFit = 0x200;
    static constexpr unsigned Opaque = 0x400;
    // The colour argument that keeps the context's text colour.
    static constexpr COLORREF KeepTextColor = 0xFF000000;

    XDC(CDC *dc) : m_dc(dc) {}
    XDC(CDC &dc) : m_dc(&dc) {}
    XDC(CXMemDC *dc) : m_dc(dc) {}
    XDC(CXMemDC &dc) : m_dc(&dc) {}
    XDC(const XDC &) = default;
    XDC &operator=(const XDC &) = default;
    virtual ~XDC() = default;

    operator CDC *() const { return m_dc; }
    operator CDC &() const { return *m_dc; }
    operator HDC() const { return m_dc ? m_dc->GetSafeHdc() : nullptr; }

    const XDCInfo &info() const { return m_info; }
    void setShadowColor(COLORREF c) { m_info.shadowColor = c; }
    void setShadowOffset(int offset) { setShadowOffset(offset, offset); }
    void setShadowOffset(int x, int y)
    {
        m_info.shadowOffsetX = x;
        m_info.shadowOffsetY = y;
    }
    void setOutlineColor(COLORREF c) { m_info.outlineColor = c; }
    void setOutlineWidth(int w) { m_info.outlineWidth = w; }

    COLORREF SetTextColor(COLORREF c) { return m_dc->SetTextColor(c); }
    COLORREF setTextColor(COLORREF c) { return m_dc->SetTextColor(c); }
    COLORREF SetBkColor(COLORREF c) { return m_dc->SetBkColor(c); }
    COLORREF GetBkColor() const { return m_dc->GetBkColor(); }
    CPen *SelectObject(CPen *pen) { return m_dc->SelectObject(pen); }
    CBrush *SelectObject(CBrush *brush) { return m_dc->SelectObject(brush); }
    CPoint MoveTo(int x, int y) { return m_dc->MoveTo(x, y); }
    CPoint MoveTo(POINT p) { return m_dc->MoveTo(p); }
    BOOL LineTo(int x, int y) { return m_dc->LineTo(x, y); }
    BOOL LineTo(POINT p) { return m_dc->LineTo(p); }
    int saveDC() { return m_dc->SaveDC(); }
    BOOL restoreDC(int saved) { return m_dc->RestoreDC(saved); }
    int SaveDC() { return saveDC(); }
    BOOL RestoreDC(int saved) { return restoreDC(saved); }
    BOOL GetTextMetricsW(TEXTMETRIC *tm) const { return m_dc->GetTextMetrics(tm); }

    void FillRect(const RECT *rect, COLORREF colour);
    void FrameRect(const RECT *rect, COLORREF colour);
    void FillRect(const RECT *rect, CBrush *brush) { m_dc->FillRect(rect, brush); }
    void FrameRect(const RECT *rect, CBrush *brush) { m_dc->FrameRect(rect, brush); }
    int DrawTextW(const zeviq::ZKString &text, RECT *rect, unsigned format);
    CSize GetTextExtent(const zeviq::ZKString &text) const;

    void drawText(const zeviq::ZKString &text, CRect &rect, unsigned flags);
    void draw(const zeviq::ZKString &text, CRect &rect, unsigned flags)
    {
        drawText(text, rect, flags);
    }
    void draw(const zeviq::ZKString &text, CRect *rect, unsigned flags)
    {
        drawText(text, *rect, flags);
    }
    CSize getTextExtent(const zeviq::ZKString &text, int width, unsigned flags) const;
    int getTextHeight(const zeviq::ZKString &text, int width, unsigned flags) const
    {
        return getTextExtent(text, width, flags).cy;
    }
    // Draws in font and colour (KeepTextColor: the context's); with ShrinkToFit the font goes
    // down a point at a time until the text fits, never below minSize's first size nor below
    // 1 point, and usedSize receives the size drawn.
    void drawText(const zeviq::ZKString &text, CRect &rect, unsigned flags, const GFont &font,
                  COLORREF colour, double minSize = 0, double *usedSize = nullptr);
    void drawBox(const CRect &rect, COLORREF borderColour, int borderWidth, COLORREF fillColour,
                 int radius);

protected:
    XDCInfo m_info;
    CDC *m_dc;

private:
    UINT format(unsigned flags) const;
};

class XMemDC : public XDC {
public:
    explicit XMemDC(XDC *target);
    explicit XMemDC(XDC &target) : XMemDC(&target) {}
    ~XMemDC() override;
    XMemDC(const XMemDC &) = delete;
    XMemDC &operator=(const XMemDC &) = delete;

    operator XMemDC *() { return this; }
    XMemDC *operator->() { return this; }
    bool offScreen() const { return m_offScreen; }

private:
    CDC m_memDC;
    CBitmap m_bitmap;
    CBitmap *m_oldBitmap = nullptr;
    XDC *m_target;
    CRect m_rect;
    bool m_offScreen = false;
};

class XDCSave {
public:
    explicit XDCSave(XDC *dc) : m_dc(dc), m_saved(dc ? dc->saveDC() : 0) {}
    explicit XDCSave(XDC &dc) : XDCSave(&dc) {}
    XDCSave(const XDCSave &) = delete;
    XDCSave &operator=(const XDCSave &) = delete;
    virtual ~XDCSave()
    {
        if (m_dc && m_saved > 0) {
            m_dc->restoreDC(m_saved);
        }
    }

private:
    XDC *m_dc;
    int m_saved;
};

#endif
