// The object model's shared behaviour: queries up the owner chain, change marking, the lists
// and lines, and the boxed object's and filled rectangle's fitting and drawing.
#include "lintrel/GObject.h"

#include <algorithm>

#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"

namespace {

// frames one-unit frames of the colour (none: nothing drawn), each one unit further in; what is
// left inside.
CRect frame(CDC *dc, CRect r, COLORREF colour, int frames)
{
    CBrush brush(colour);
    // Stops early once the rectangle has collapsed, so a thick border on a tiny rectangle is
    // harmless. A 10 by 10 rectangle with 3 frames leaves 4 by 4.
    for (int i = 0; i < frames && r.Width() > 0 && r.Height() > 0; ++i) {
        if (colour != GCOLOR_NONE) {
            dc->FrameRect(r, &brush);
        }
        // The inset happens without a colour too, so an invisible border still takes up its space.
        r = CRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    }
    return r;
}

// Empties the list in both cases; without ownership the objects live on and someone else must
// delete them.
void deleteAll(std::vector<GObject *> &children, bool owns)
{
    if (owns) {
        for (GObject *child : children) {
            delete child;
        }
    }
    children.clear();
}

} // namespace

// The question climbs until an owner's class answers it itself, as the paragraph and the page do.
// An object without an owner gets null, so callers must check.
GFont *GObject::font() { return m_owner ? m_owner->font() : nullptr; }

// Climbs like font(). A font switch inside a paragraph therefore ends in the paragraph, which
// remembers it for the words that follow.
void GObject::setCurrentFont(GFont *font)
{
    if (m_owner) {
        m_owner->setCurrentFont(font);
    }
}

COLORREF GObject::bgColor() const { return m_owner ? m_owner->bgColor() : GCOLOR_NONE; }

// Where nobody in the chain names a colour, the system's window text colour stands in, so text has
// a usable colour, unlike the background and border queries that may answer GCOLOR_NONE.
COLORREF GObject::fgColor() const
{
    COLORREF colour = m_owner ? m_owner->fgColor() : GCOLOR_NONE;
    return colour != GCOLOR_NONE ? colour : GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF GObject::borderColor() const { return m_owner ? m_owner->borderColor() : GCOLOR_NONE; }

int GObject::drawBorders(CDC *, const CRect &) { return 0; }

void GObject::setVAlign(int align)
{
    // Both alignments share m_flags with the state bits: only the masked bits are replaced, and
    // stray bits of align are dropped.
    m_flags = (m_flags & ~VAlignMask) | (static_cast<unsigned>(align) & VAlignMask);
}

int GObject::getVAlign() const
{
    // Zero means not set here, so the owner decides. An alignment of value 0 therefore cannot
    // override the owner's.
    if (int own = m_flags & VAlignMask) {
        return own;
    }
    return m_owner ? m_owner->getVAlign() : 0;
}

void GObject::setHAlign(int align)
{
    m_flags = (m_flags & ~HAlignMask) | (static_cast<unsigned>(align) & HAlignMask);
}

int GObject::getHAlign() const
{
    if (int own = m_flags & HAlignMask) {
        return own;
    }
    return m_owner ? m_owner->getHAlign() : 0;
}

void GObject::setChangedFlag()
{
    // The climb ends at the first object already marked and does not look at the owners above it.
    // It relies on a marked object's owners being marked as well.
    for (GObject *object = this; object && !object->changed(); object = object->m_owner) {
        object->setFlags(Changed);
    }
}

GObjectList::~GObjectList() { deleteAll(m_children, m_owns); }

void GObjectList::add(GObject *child, bool setOwner)
{
    // Being listed and being owned are separate: a paragraph puts its words into lines with
    // setOwner false, so their queries still go straight to the paragraph.
    if (setOwner) {
        child->owner(this);
    }
    m_children.push_back(child);
}

void GObjectList::clear() { deleteAll(m_children, m_owns); }

void GObjectLine::add(GObject *child, bool setOwner)
{
    GObjectList::add(child, setOwner);
    // The child must have been fitted before, because its size is read here once. Children of 30
    // by 12 and 50 by 16 make a line of 80 by 16.
    size(width() + child->width(), std::max(height(), child->height()));
}

void GObjectLine::clear()
{
    GObjectList::clear();
    // Without the reset the next add would go on growing from the old size.
    size(0, 0);
}

int GObjectLine::draw(CDC *dc, const CRect &rect)
{
    int x = rect.left;
    for (GObject *child : children()) {
        // Children are drawn in order, each with its own width and the full line height. The order
        // matters, as a font switch among them affects the texts after it.
        child->draw(dc, CRect(x, rect.top, x + child->width(), rect.bottom));
        x += child->width();
    }
    return 0;
}

GObjectArray::~GObjectArray() { deleteAll(m_children, m_owns); }

void GObjectArray::add(GObject *child, bool setOwner)
{
    if (setOwner) {
        child->owner(this);
    }
    m_children.push_back(child);
}

void GObjectArray::clear() { deleteAll(m_children, m_owns); }

GBlock::~GBlock() { clear(); }

// A block deletes its children in every case; there is no flag to make it a mere holder.
void GBlock::clear() { deleteAll(m_children, true); }

GBlockObject::GBlockObject(GObject *owner, COLORREF background, COLORREF borderColour,
                           int borderWidth, const GPadding &padding, int hAlign, int vAlign)
    : GObject(owner), m_background(background), m_borderColour(borderColour),
      m_borderWidth(borderWidth), m_padding(padding)
{
    setHAlign(hAlign);
    setVAlign(vAlign);
}

void GBlockObject::setBorder(COLORREF colour, int width)
{
    m_borderColour = colour;
    m_borderWidth = width;
}

void GBlockObject::setPadding(int left, int right, int top, int bottom)
{
    m_padding = GPadding(left, right, top, bottom);
}

// The border lies outside the padding. fit() adds the same amounts that are taken off here, so the
// two must change together.
CRect GBlockObject::inner(const CRect &rect) const
{
    return CRect(rect.left + m_borderWidth + m_padding.left,
                 rect.top + m_borderWidth + m_padding.top,
                 rect.right - m_borderWidth - m_padding.right,
                 rect.bottom - m_borderWidth - m_padding.bottom);
}

int GBlockObject::fit(CDC *dc, const CRect &rect)
{
    // From here until the size call below, width() and height() are read as the size of the
    // contents alone.
    int result = fitContents(dc, inner(rect));
    int wanted = rect.Width() * m_widthPercent / 100;
    int least = width() + 2 * m_borderWidth + m_padding.left + m_padding.right;
    // The percentage is a wish, the contents are the minimum. Contents of 80 with a border of 1
    // and padding of 4 on each side need 90; half of a 200 wide rectangle gives 100, and 100 wins.
    size(std::max(wanted, least), height() + 2 * m_borderWidth + m_padding.top + m_padding.bottom);
    // A block that takes the whole width or more asks for a line of its own, even when it fits
    // exactly.
    return width() >= rect.Width() ? -1 : result;
}

int GBlockObject::draw(CDC *dc, const CRect &rect)
{
    // A nonzero result from the background or the border ends the drawing and goes to the caller.
    if (int result = drawBackground(dc, rect)) {
        return result;
    }
    if (int result = drawBorder(dc, rect)) {
        return result;
    }
    return drawContents(dc, inner(rect));
}

int GBlockObject::drawBackground(CDC *dc, const CRect &rect)
{
    if (m_background != GCOLOR_NONE) {
        dc->FillSolidRect(rect, m_background);
    }
    return 0;
}

int GBlockObject::drawBorder(CDC *dc, const CRect &rect)
{
    if (m_borderColour != GCOLOR_NONE && m_borderWidth > 0) {
        // The rectangle left inside is not needed: inner() places the contents, and reserves the
        // border's width even when no border is drawn.
        frame(dc, rect, m_borderColour, m_borderWidth);
    }
    return 0;
}

GRect::GRect(int width, int height, COLORREF fill, COLORREF border, int borderWidth)
    : m_fill(fill), m_border(border), m_borderWidth(borderWidth)
{
    size(width, height);
}

// The size is fixed by the constructor; a rectangle exactly as wide as the room still fits.
int GRect::fit(CDC *, const CRect &rect) { return rect.Width() < width() ? -1 : 0; }

int GRect::draw(CDC *dc, const CRect &rect)
{
    CRect inside = frame(dc, rect, m_border, m_borderWidth);
    if (m_fill != GCOLOR_NONE) {
        dc->FillSolidRect(inside, m_fill);
    }
    return 0;
}
