// The drawing context's text effects, measuring, shrinking and boxes; the off-screen context.
#include "lintrel/XDC.h"

#include <algorithm>

#include "lintrel/CDCSave.h"

void XDC::FillRect(const RECT *rect, COLORREF colour)
{
    CBrush brush(colour);
    m_dc->FillRect(rect, &brush);
}

void XDC::FrameRect(const RECT *rect, COLORREF colour)
{
    CBrush brush(colour);
    m_dc->FrameRect(rect, &brush);
}

int XDC::DrawTextW(const zeviq::ZKString &text, RECT *rect, unsigned format)
{
    // The rectangle is passed through, so with DT_CALCRECT the caller gets the measured size back
    // in it.
    return m_dc->DrawText(CString(text), rect, format);
}

CSize XDC::GetTextExtent(const zeviq::ZKString &text) const
{
    if (text.length() == 0) {
        return CSize(0, 0);
    }
    return m_dc->GetTextExtent(CString(text));
}

// Centring wins when it is combined with Right or Bottom. SingleLine only turns off wrapping and
// doesn't set DT_SINGLELINE, so line breaks in the text still count. GDI applies the vertical
// flags to DT_SINGLELINE text alone, which is why drawText works out the vertical position itself.
UINT XDC::format(unsigned flags) const
{
    UINT f = DT_NOPREFIX;
    if (!(flags & SingleLine)) {
        f |= DT_WORDBREAK;
    }
    if (flags & NoClip) {
        f |= DT_NOCLIP;
    }
    if (flags & CenterH) {
        f |= DT_CENTER;
    } else if (flags & Right) {
        f |= DT_RIGHT;
    }
    if (flags & CenterV) {
        f |= DT_VCENTER;
    } else if (flags & Bottom) {
        f |= DT_BOTTOM;
    }
    return f;
}

void XDC::drawText(const zeviq::ZKString &text, CRect &rect, unsigned flags)
{
    const CString s(text);
    const UINT fmt = format(flags);
    // Made before the state is saved, so that they outlive their selection.
    CPen outlinePen;
    CBrush textBrush;
    CDCSave save(m_dc);
    if (flags & FillBackground) {
        // Fills the whole rectangle in the context's background colour; Opaque fills only behind
        // the text itself.
        CBrush background(m_dc->GetBkColor());
        m_dc->FillRect(&rect, &background);
    }
    m_dc->SetBkMode((flags & Opaque) ? OPAQUE : TRANSPARENT);
    CRect work = rect;
    if (flags & Shadow) {
        // Makes room for the shadow inside rect: with an offset of 2 the text gets 2 pixels less
        // each way.
        work.right -= m_info.shadowOffsetX;
        work.bottom -= m_info.shadowOffsetY;
    }
    if (flags & (CenterV | Bottom)) {
        // Placed by its own measurement, so that several lines centre too; only the shadow's
        // width reduction takes part in it.
        CRect measured = work;
        m_dc->DrawText(s, &measured, fmt | DT_CALCRECT);
        const int h = measured.bottom - measured.top;
        work = rect;
        // A text 40 high in a rectangle from 10 to 110 starts at 10 + (100 - 40) / 2 = 40. A text
        // taller than the rectangle starts above its top.
        work.top = (flags & CenterV) ? rect.top + (rect.Height() - h) / 2 : rect.bottom - h;
    }
    if (flags & Shadow) {
        CRect shadow = work;
        shadow.OffsetRect(m_info.shadowOffsetX, m_info.shadowOffsetY);
        // The shadow is drawn first so that the text lies over it. The text colour has to come
        // back before the text is drawn, and the outline's fill reads it too.
        const COLORREF textColour = m_dc->GetTextColor();
        m_dc->SetTextColor(m_info.shadowColor);
        m_dc->DrawText(s, &shadow, fmt);
        m_dc->SetTextColor(textColour);
    }
    if (flags & Outline) {
        // In opaque mode the path would take in the background boxes around the characters, so the
        // mode is made transparent even if Opaque was asked for.
        m_dc->SetBkMode(TRANSPARENT);
        m_dc->BeginPath();
        m_dc->DrawText(s, &work, fmt);
        m_dc->EndPath();
        outlinePen.CreatePen(PS_SOLID, m_info.outlineWidth, m_info.outlineColor);
        // Text drawn into a path leaves no pixels. The brush in the text colour then fills the
        // letters while the pen draws their edges.
        textBrush.CreateSolidBrush(m_dc->GetTextColor());
        m_dc->SelectObject(&outlinePen);
        m_dc->SelectObject(&textBrush);
        m_dc->StrokeAndFillPath();
    } else {
        m_dc->DrawText(s, &work, fmt);
    }
}

CSize XDC::getTextExtent(const zeviq::ZKString &text, int width, unsigned flags) const
{
    if (text.length() == 0) {
        return CSize(0, 0);
    }
    const bool shadow = (flags & Shadow) != 0;
    // The shadow's offset comes off the width before wrapping and is added to the result, so the
    // size covers both. With width 100 and an offset of 2 the text wraps at 98, and a text 60 wide
    // reports 62.
    CRect r(0, 0, width - (shadow ? m_info.shadowOffsetX : 0), 10000);
    m_dc->DrawText(CString(text), &r, (format(flags) & ~DT_NOCLIP) | DT_CALCRECT);
    CSize size(r.Width(), r.Height());
    if (shadow) {
        size.cx += m_info.shadowOffsetX;
        size.cy += m_info.shadowOffsetY;
    }
    return size;
}

void XDC::drawText(const zeviq::ZKString &text, CRect &rect, unsigned flags, const GFont &font,
                   COLORREF colour, double minSize, double *usedSize)
{
    // Shrinking changes this copy, so the caller's font keeps its size.
    GFont copy(font);
    CFont *before = copy.select(m_dc);
    if (flags & ShrinkToFit) {
        const bool shadow = (flags & Shadow) != 0;
        const int w = rect.Width() - (shadow ? m_info.shadowOffsetX : 0);
        const int h = rect.Height() - (shadow ? m_info.shadowOffsetY : 0);
        double s = copy.size();
        // Measures and takes off one point at a time until the text fits or the minimum is
        // reached. From 12 with a minimum of 10 it tries 12, 11 and 10, then draws at 10 even if
        // the text still doesn't fit.
        for (;;) {
            const CSize e = getTextExtent(text, w, flags);
            // A font never goes below one point, whatever the minimum.
            if ((e.cy <= h && e.cx <= w) || !(s > minSize) || s <= 1.0) {
                break;
            }
            s = std::max(s - 1.0, 1.0);
            copy.size(s);
            // Needed after each change of size, since the measuring uses the font selected in the
            // context.
            copy.select(m_dc);
        }
        // Written only with ShrinkToFit; otherwise the caller's variable is left untouched.
        if (usedSize) {
            *usedSize = s;
        }
    }
    if (colour != KeepTextColor) {
        // This colour stays set in the context after the call; only the font is put back.
        m_dc->SetTextColor(colour);
    }
    drawText(text, rect, flags);
    // The copy goes now: the font selected before comes back.
    m_dc->SelectObject(before);
}

void XDC::drawBox(const CRect &rect, COLORREF borderColour, int borderWidth, COLORREF fillColour,
                  int radius)
{
    // The colour 0xFFFFFFFF stands for no border, and for no fill further down. A negative width
    // counts as 0.
    const int width = (borderColour == 0xFFFFFFFF || borderWidth < 0) ? 0 : borderWidth;
    // An odd width splits unevenly: for 3, the left and top move in by 1 and the right and bottom
    // by 2, so a box from 0 to 100 has its line along 1 and 98.
    const int half = width / 2;
    // A line of that width centred on r stays inside rect.
    CRect r(rect.left + half, rect.top + half, rect.right - (width - half),
            rect.bottom - (width - half));
    CPen border;
    if (width > 0) {
        border.CreatePen(PS_SOLID, width, borderColour);
    } else {
        // Without a border a null pen is selected, so the Arc calls below draw nothing and need no
        // test.
        border.CreatePen(PS_NULL, 1, 0);
    }
    CPen none(PS_NULL, 1, 0);
    const bool filled = fillColour != 0xFFFFFFFF;
    CBrush fill;
    if (filled) {
        fill.CreateSolidBrush(fillColour);
    }
    CPen *oldPen = m_dc->SelectObject(&border);
    CBrush *oldBrush = filled ? m_dc->SelectObject(&fill) : nullptr;

    if (radius <= 0) {
        if (filled) {
            m_dc->FillRect(&r, &fill);
        }
        if (width > 0) {
            m_dc->MoveTo(r.left, r.top);
            m_dc->LineTo(r.right, r.top);
            m_dc->LineTo(r.right, r.bottom);
            m_dc->LineTo(r.left, r.bottom);
            m_dc->LineTo(r.left, r.top);
        }
    } else {
        // A rounded box is put together from an inner rectangle, four corner circles and four side
        // bands. With a radius of 10 and r from 0 to 100, the inner part runs from 10 to 90 and
        // each corner's box is 20 by 20.
        const int b = radius;
        const CRect inner(r.left + b, r.top + b, r.right - b, r.bottom - b);
        if (filled) {
            m_dc->FillRect(&inner, &fill);
        }
        struct Corner {
            CRect box;
            CPoint from;
            CPoint to;
        };
        // Arc runs counterclockwise by default, so each pair of points is ordered that way.
        // Swapping from and to would draw the other three quarters of the circle.
        const Corner corners[] = {
            {CRect(r.left, r.top, r.left + 2 * b, r.top + 2 * b), CPoint(r.left + b, r.top),
             CPoint(r.left, r.top + b)},
            {CRect(r.right - 2 * b, r.top, r.right, r.top + 2 * b), CPoint(r.right, r.top + b),
             CPoint(r.right - b, r.top)},
            {CRect(r.right - 2 * b, r.bottom - 2 * b, r.right, r.bottom),
             CPoint(r.right - b, r.bottom), CPoint(r.right, r.bottom - b)},
            {CRect(r.left, r.bottom - 2 * b, r.left + 2 * b, r.bottom),
             CPoint(r.left, r.bottom - b), CPoint(r.left + b, r.bottom)},
        };
        for (const Corner &c : corners) {
            if (filled) {
                // The whole circle is filled without a pen, because its inner three quarters lie
                // within the box and must show no line. The border pen then draws just the outer
                // quarter.
                m_dc->SelectObject(&none);
                m_dc->Ellipse(&c.box);
                m_dc->SelectObject(&border);
            }
            m_dc->Arc(&c.box, c.from, c.to);
        }
        struct Side {
            CRect band;
            CPoint from;
            CPoint to;
        };
        const Side sides[] = {
            {CRect(inner.left, r.top, inner.right, inner.top), CPoint(r.left + b, r.top),
             CPoint(r.right - b, r.top)},
            {CRect(inner.right, inner.top, r.right, inner.bottom), CPoint(r.right, r.top + b),
             CPoint(r.right, r.bottom - b)},
            {CRect(inner.left, inner.bottom, inner.right, r.bottom), CPoint(r.right - b, r.bottom),
             CPoint(r.left + b, r.bottom)},
            {CRect(r.left, inner.top, inner.left, inner.bottom), CPoint(r.left, r.bottom - b),
             CPoint(r.left, r.top + b)},
        };
        for (const Side &s : sides) {
            if (filled) {
                // Each band is filled before its line is drawn; the other way round the fill would
                // cover the inner half of the border.
                m_dc->FillRect(&s.band, &fill);
            }
            if (width > 0) {
                m_dc->MoveTo(s.from);
                m_dc->LineTo(s.to);
            }
        }
    }
    // The old pen and brush go back before the local ones are destroyed, as a GDI object must not
    // be deleted while it is selected.
    m_dc->SelectObject(oldPen);
    if (oldBrush) {
        m_dc->SelectObject(oldBrush);
    }
}

// With a target on screen, drawing goes to a bitmap that the destructor copies over, which avoids
// flicker. When printing, the target's own context is borrowed and drawing goes straight to it.
// Without a target nothing is set up. The target has to outlive this object.
XMemDC::XMemDC(XDC *target) : XDC(&m_memDC), m_target(target)
{
    CDC *t = target ? static_cast<CDC *>(*target) : nullptr;
    if (!t) {
        return;
    }
    if (t->IsPrinting()) {
        m_memDC.Borrow(*t);
        return;
    }
    m_offScreen = true;
    // Only the clip box is buffered, since nothing outside it would show.
    t->GetClipBox(&m_rect);
    m_memDC.CreateCompatibleDC(t);
    m_bitmap.CreateCompatibleBitmap(t, m_rect.Width(), m_rect.Height());
    m_oldBitmap = m_memDC.SelectObject(&m_bitmap);
    // Lets callers keep the target's coordinates: with a clip box starting at (40, 30), that point
    // lands on the bitmap's first pixel. The final BitBlt uses the same origin for its source.
    m_memDC.SetWindowOrg(m_rect.left, m_rect.top);
    // A new bitmap's content is undefined, so it starts out in the target's background colour.
    m_memDC.FillSolidRect(m_rect, t->GetBkColor());
}

XMemDC::~XMemDC()
{
    CDC *t = m_target ? static_cast<CDC *>(*m_target) : nullptr;
    if (m_offScreen) {
        if (m_bitmap) {
            // m_offScreen is set only when there is a target, so t is not null here.
            t->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_memDC,
                      m_rect.left, m_rect.top, SRCCOPY);
        }
        // m_bitmap must be out of the context before it is destroyed, so the original bitmap is
        // selected again first.
        m_memDC.SelectObject(m_oldBitmap);
        m_memDC.DeleteDC();
    } else {
        // A borrowed context belongs to the target, so it is let go and not deleted.
        m_memDC.Detach();
    }
}
