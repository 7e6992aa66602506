// Text boxes and pictures of the page layout: their measuring, drawing and placement.
#include "lintrel/GTextBox.h"

#include <algorithm>

#include "lintrel/CDCSave.h"
#include "mfc/CDC.h"
#include "src/LayoutScale.h"

using lintrel::detail::scaleX;
using lintrel::detail::scaleY;

// Measures and draws two kinds of layout content, word-wrapped text and pictures loaded from a
// file. For both, fitting stores a size in the object and returns -1 if the offered width is too
// small. A text box measures and draws with the same font, inner padding and format, while a
// picture derives its size from its flags and is later placed by that stored size, so it has to be
// fitted before it is drawn.
GTextBox::GTextBox() : GTextBox(zeviq::ZKString(), GFont(), GPadding(4, 4, 1, 1)) {}

GTextBox::GTextBox(const zeviq::ZKString &text, const GFont &font, const GPadding &padding)
    : GTextBox(nullptr, text, font, padding)
{
}

GTextBox::GTextBox(GObject *owner, const zeviq::ZKString &text, const GFont &font,
                   const GPadding &padding)
    : GBlockObject(owner), m_text(text), m_font(font), m_inner(padding)
{
}

// Leaves the copying to the assignment operator, so there is one list of copied members; a new
// member has to be added there to survive a copy.
GTextBox::GTextBox(const GTextBox &other) : GBlockObject(other.owner()) { *this = other; }

GTextBox &GTextBox::operator=(const GTextBox &other)
{
    owner(other.owner());
    flags(other.flags());
    size(other.size());
    setBackgroundColor(other.getBackgroundColor());
    setBorder(other.getBorderColor(), other.getBorderWidth());
    // The qualified call sets the padding of the surrounding block. The setPadding of this class
    // changes m_inner, the space around the text, which is copied separately.
    GBlockObject::setPadding(other.getPadding());
    m_text = other.m_text;
    m_font = other.m_font;
    m_inner = other.m_inner;
    return *this;
}

void GTextBox::setPadding(int left, int right, int top, int bottom)
{
    m_inner = GPadding(left, right, top, bottom);
}

// Used for measuring and for drawing alike, so that lines break at the same places in both.
UINT GTextBox::format() const
{
    UINT f = DT_WORDBREAK | DT_NOPREFIX;
    switch (getHAlign()) {
    case AlignCentre: f |= DT_CENTER; break;
    case AlignRight: f |= DT_RIGHT; break;
    default: break;
    }
    switch (getVAlign()) {
    case AlignMiddle: f |= DT_VCENTER; break;
    case AlignBottom: f |= DT_BOTTOM; break;
    default: break;
    }
    return f;
}

// The inner padding is converted for the device before it is taken off, so it is not a fixed
// number of device pixels.
CRect GTextBox::inside(CDC *dc, const CRect &rect) const
{
    return CRect(rect.left + scaleX(dc, m_inner.left), rect.top + scaleY(dc, m_inner.top),
                 rect.right - scaleX(dc, m_inner.right), rect.bottom - scaleY(dc, m_inner.bottom));
}

int GTextBox::fitContents(CDC *dc, const CRect &rect)
{
    CDCSave save(*dc);
    m_font.select(dc);
    // The height of a blank is the least text height, so an empty box still takes up one line.
    const int blank = dc->GetTextExtent(u" ", 1).cy;
    int w = 0;
    int h = 0;
    if (!m_text.isEmpty()) {
        CRect measured = inside(dc, rect);
        // With DT_CALCRECT nothing is drawn; the rectangle is changed to the extent of the wrapped
        // text. A result of 0 means failure, and then the box is sized as if it were empty.
        if (dc->DrawText(CString(m_text), &measured, format() | DT_CALCRECT) != 0) {
            w = measured.Width();
            h = measured.Height();
        }
    }
    // Adds the padding that inside() took off. Text 48 high with 1 above and 1 below, unscaled,
    // gives 50; an empty box with a blank of 16 gives 18.
    size(w + scaleX(dc, m_inner.left + m_inner.right),
         std::max(blank, h) + scaleY(dc, m_inner.top + m_inner.bottom));
    return rect.Width() < width() ? -1 : 0;
}

int GTextBox::drawContents(CDC *dc, const CRect &rect)
{
    CDCSave save(*dc);
    m_font.select(dc);
    dc->SetBkMode(TRANSPARENT);
    CRect r = inside(dc, rect);
    dc->DrawText(CString(m_text), &r, format());
    return 0;
}

GPicture::GPicture(const zeviq::ZKString &file, int width, int height)
    : m_file(file), m_width(width), m_height(height)
{
    // The holder counts a file that does not decode as loaded; here it is no picture.
    if (!m_picture.Load(file)) {
        m_picture.Unload();
    }
}

// Without NaturalSize the picture gets the requested width and height; only Scale together with
// KeepAspect corrects them to the proportions of the image. Without a usable image the size is
// zero, which also avoids dividing by an empty width or height.
int GPicture::fit(CDC *dc, const CRect &rect)
{
    const CSize image = m_picture.GetImageSize();
    CSize s = image;
    if (m_picture.IsLoaded() && image.cx > 0 && image.cy > 0) {
        const unsigned f = flags();
        if (!(f & NaturalSize)) {
            s = CSize(m_width, m_height);
            if ((f & Scale) && (f & KeepAspect)) {
                const CSize byWidth(m_width, image.cy * m_width / image.cx);
                const CSize byHeight(image.cx * m_height / image.cy, m_height);
                // Without a fit flag the candidate that stays inside the requested size wins. An
                // image of 400 x 200 in 100 x 100 gives 100 x 50 by width or 200 x 100 by height;
                // 100 < 200 selects the first. FitHeight forces the second, and FitWidth prevails
                // if both are set.
                s = (f & FitWidth) || (!(f & FitHeight) && m_width < byHeight.cx) ? byWidth
                                                                                  : byHeight;
            }
        }
        if (dc->IsPrinting()) {
            s = CSize(scaleX(dc, s.cx), scaleY(dc, s.cy));
        }
    } else {
        s = CSize();
    }
    size(s);
    return rect.Width() < width() ? -1 : 0;
}

// The rectangle only decides the placement; the drawn size is the one stored by fit. A picture of
// 100 centred in 300 starts 100 from the left, and one wider than the rectangle sticks out evenly
// on both sides.
int GPicture::draw(CDC *dc, const CRect &rect)
{
    if (!m_picture.IsLoaded()) {
        return 0;
    }
    int left = rect.left;
    int top = rect.top;
    switch (getHAlign()) {
    case AlignCentre: left += (rect.Width() - width()) / 2; break;
    case AlignRight: left = rect.right - width(); break;
    default: break;
    }
    switch (getVAlign()) {
    case AlignMiddle: top += (rect.Height() - height()) / 2; break;
    case AlignBottom: top = rect.bottom - height(); break;
    default: break;
    }
    m_picture.Render(dc, CRect(left, top, left + width(), top + height()));
    return 0;
}

void GPicture::GetDisplayRect(const CRect &bounds, CRect &display, CRect &source) const
{
    const CSize image = m_picture.GetImageSize();
    source = CRect(0, 0, image.cx, image.cy);
    const CRect natural(bounds.left, bounds.top, bounds.left + image.cx, bounds.top + image.cy);
    const unsigned f = flags();
    if (f & NaturalSize) {
        display = natural;
    } else if (f & Scale) {
        display = bounds;
        if ((f & KeepAspect) && image.cx > 0 && image.cy > 0) {
            const int lh = bounds.Width() * image.cy / image.cx;
            const int lw = image.cx * bounds.Height() / image.cy;
            // The same choice as in fit, with the bounds as the requested size. Without a fit flag
            // the picture stays inside the bounds, so the cropping of the source below is reached
            // only when a flag forces one side.
            if ((f & FitWidth) || (!(f & FitHeight) && bounds.Width() < lw)) {
                display = CRect(bounds.left, bounds.top, bounds.right, bounds.top + lh);
                if (lh > bounds.Height() && lh > 0) {
                    source.bottom = bounds.Height() * image.cy / lh;
                }
            } else {
                display = CRect(bounds.left, bounds.top, bounds.left + lw, bounds.bottom);
                if (lw > bounds.Width() && lw > 0) {
                    source.right = image.cx * bounds.Width() / lw;
                }
            }
        }
    } else {
        display =
            CRect(std::max(natural.left, bounds.left), std::max(natural.top, bounds.top),
                  std::min(natural.right, bounds.right), std::min(natural.bottom, bounds.bottom));
    }
    // The room left in the bounds, as the display rectangle starts at their top left corner. A
    // square image scaled into 200 x 100 is shown as 100 x 100, which leaves 100 across, and
    // centring moves it by 50. Only the display rectangle moves; the source stays as chosen.
    const int dx = (bounds.right - display.right) + (display.left - bounds.left);
    const int dy = (bounds.bottom - display.bottom) + (display.top - bounds.top);
    switch (getHAlign()) {
    case AlignCentre: display.OffsetRect(dx / 2, 0); break;
    case AlignRight: display.OffsetRect(dx, 0); break;
    default: break;
    }
    switch (getVAlign()) {
    case AlignMiddle: display.OffsetRect(0, dy / 2); break;
    case AlignBottom: display.OffsetRect(0, dy); break;
    default: break;
    }
}
