// Paragraphs of the page layout: words from texts, line breaking when fitted, drawing a range
// of lines, and the words, breaks and font switches they are made of.
#include "lintrel/GParagraph.h"

#include <algorithm>

#include "lintrel/CDCSave.h"
#include "mfc/CDC.h"
#include "mfc/Resources.h"

using zeviq::ZKString;

GParagraph::GParagraph(GObject *owner) : GObjectList(owner, true) {}

// Only the lines need deleting here; the words in them belong to the child list, which the base
// class deletes.
GParagraph::~GParagraph() { clearLineArray(); }

void GParagraph::addString(const ZKString &text, bool whole)
{
    if (whole) {
        // The text stays one piece, so it is not broken at its blanks or line ends.
        add(new GString(text, false), true);
        return;
    }
    // Tells whether a blank came before the next word. "ab  cd\nef" becomes ab, cd with a space
    // before it, a line break, and ef without one. It starts anew with each call, so a blank at
    // the end of a text is lost.
    bool space = false;
    ZKString rest = text;
    while (!rest.isEmpty()) {
        int at = -1;
        for (int i = 0; i < rest.length(); ++i) {
            if (rest[i] == u'\n' || rest[i] == u' ' || rest[i] == u'\t') {
                at = i;
                break;
            }
        }
        if (at < 0) {
            add(new GString(rest, space), true);
            break;
        }
        // A separator at the very front, as in a run of blanks, adds no empty word.
        if (at > 0) {
            add(new GString(rest.left(at), space), true);
        }
        if (rest[at] == u'\n') {
            add(new GNewLine, true);
            space = false;
        } else {
            space = true; // several blanks or tabs are one space; there are no tab stops
        }
        rest = rest.mid(at + 1);
    }
}

void GParagraph::addString(unsigned stringId, bool whole)
{
    addString(AfxLoadString(stringId), whole);
}

void GParagraph::addString(const ZKString &text, const GFont &font, bool whole)
{
    // The switches are children like the words, so they take effect in order. Afterwards the
    // default font applies, not one that was selected before this call.
    add(new GSelectFont(font), true);
    addString(text, whole);
    add(new GSelectDefaultFont, true);
}

void GParagraph::addString(unsigned stringId, const GFont &font, bool whole)
{
    addString(AfxLoadString(stringId), font, whole);
}

void GParagraph::setDefaultFont(const GFont &font)
{
    m_defaultFont = std::make_unique<GFont>(font);
}

// A font selected by a switch goes before the paragraph's default, and that before the owner's.
GFont *GParagraph::font()
{
    if (m_currentFont) {
        return m_currentFont;
    }
    return m_defaultFont ? m_defaultFont.get() : GObject::font();
}

// Kept here and not passed up, so a switch does not reach other paragraphs. The pointer is
// borrowed from the switch object, which must outlive its use.
void GParagraph::setCurrentFont(GFont *font) { m_currentFont = font; }

GObjectLine *GParagraph::line(int index)
{
    return index >= 0 && index < static_cast<int>(m_lines.size()) ? m_lines[index] : nullptr;
}

void GParagraph::clearLineArray()
{
    for (GObjectLine *l : m_lines) {
        delete l;
    }
    // The two arrays run in parallel, one font for each line, and must be emptied together.
    m_lines.clear();
    m_lineFonts.clear();
}

GObjectLine *GParagraph::newLine()
{
    auto *l = new GObjectLine(this, false);
    m_lines.push_back(l);
    // Remembers the font in force, null for the default, so that drawing can begin at this line
    // without the ones before it.
    m_lineFonts.push_back(m_currentFont);
    return l;
}

// A line of 300 in a rectangle of 500 is moved by 200 to the right edge or by 100 to the centre.
int GParagraph::alignOffset(int rectWidth, int lineWidth) const
{
    switch (getHAlign()) {
    case AlignRight: return rectWidth - lineWidth;
    case AlignCentre: return (rectWidth - lineWidth) / 2;
    default: return 0;
    }
}

int GParagraph::fit(CDC *dc, const CRect &available)
{
    CDCSave save(*dc);
    // Lines from an earlier fit die here, and pointers to them with them.
    clearLineArray();
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    // Starting at the full width makes the paragraph at least as wide as the room it was given;
    // only wider content raises it.
    int widest = available.Width();
    bool firstOnLine = true;
    GObjectLine *current = nullptr;
    GObject *previous = nullptr;
    for (GObject *child : children()) {
        child->clearFlags(FirstOnLine | LastOnLine);
        if (firstOnLine) {
            // Set before the child is measured, because a text leaves out its leading space at the
            // start of a line.
            child->setFlags(FirstOnLine);
            firstOnLine = false;
        }
        // The rectangle starts at x, so the child sees only the room left on the line. It answers
        // 0 to stay on the line, a negative number to begin a new one, and a positive one to end
        // the line after itself.
        const int result = child->fit(
            dc, CRect(available.left + x, available.top + y, available.right, available.bottom));
        if (result == 0) {
            if (!current) {
                current = newLine();
            }
            current->add(child, false);
            x += child->width();
            widest = std::max(widest, x);
            lineHeight = std::max(lineHeight, child->height());
        } else if (result < 0) {
            // The child starts a new line with the size it measured where it did not fit.
            if (previous) {
                previous->setFlags(LastOnLine);
            }
            current = newLine();
            current->add(child, false);
            child->setFlags(FirstOnLine);
            // The finished line's height is added before lineHeight is overwritten. For a first
            // child that does not fit it is still 0, so no gap appears above.
            y += lineHeight;
            x = child->width();
            lineHeight = child->height();
            widest = std::max(widest, x);
            // With room for 100, a child of 120 closes its line at once, and the next child starts
            // afresh. The paragraph's width becomes 120, which the page uses to fit everything
            // again.
            if (available.left + x >= available.right) {
                // It fills the line alone.
                child->setFlags(LastOnLine);
                y += lineHeight;
                x = 0;
                lineHeight = 0;
                firstOnLine = true;
                current = nullptr;
            }
        } else {
            if (!current) {
                current = newLine();
            }
            current->add(child, false);
            widest = std::max(widest, x + child->width());
            // The child that ends the line counts for its height too, so an empty line made by a
            // line break alone is as high as its font.
            y += std::max(lineHeight, child->height());
            x = 0;
            lineHeight = 0;
            child->setFlags(LastOnLine);
            firstOnLine = true;
            current = nullptr;
        }
        previous = child;
    }
    // Adds the last line if it is still open; after a closed line lineHeight is 0, so a break at
    // the end adds no empty line.
    size(widest, y + lineHeight);
    return 0;
}

int GParagraph::draw(CDC *dc, const CRect &rect, int firstLine, int lastLine)
{
    int y = 0;
    const int count = static_cast<int>(m_lines.size());
    // Both ends are included, and a range reaching outside the lines is cut. y starts at 0 for the
    // first line drawn, so rect.top is the top of that line, not of the paragraph.
    for (int i = std::max(firstLine, 0); i <= lastLine && i < count; ++i) {
        GObjectLine *l = m_lines[i];
        // A range may start after font switches that this traversal did not pass.
        setCurrentFont(m_lineFonts[i]);
        const int left = rect.left + alignOffset(rect.Width(), l->width());
        l->draw(dc, CRect(left, rect.top + y, left + l->width(), rect.top + y + l->height()));
        y += l->height();
    }
    return 0;
}

int GParagraph::draw(CDC *dc, const CRect &rect)
{
    return draw(dc, rect, 0, static_cast<int>(m_lines.size()) - 1);
}

GString::GString(const ZKString &text, bool precededBySpace) : m_text(text)
{
    setFlags(PrecededBySpace, precededBySpace);
}

// Measuring and drawing both go through here, so they agree on the leading space as long as the
// line flags stay the same.
ZKString GString::shown() const
{
    return (flags() & PrecededBySpace) && !isFirst() ? ZKString(u" ") + m_text : m_text;
}

int GString::fit(CDC *dc, const CRect &available)
{
    CDCSave save(*dc);
    if (GFont *f = font()) {
        f->select(dc);
    }
    const ZKString text = shown();
    CSize extent;
    dc->GetTextExtentPoint32(text.t_str(), text.length(), &extent);
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    // Kept for drawing, which places the text by its baseline.
    m_ascent = tm.tmAscent;
    size(extent);
    // The size is set even when the text does not fit, because the paragraph puts it on a new line
    // with that size.
    return available.Width() < width() ? -1 : 0;
}

int GString::draw(CDC *dc, const CRect &rect)
{
    CDCSave save(*dc);
    if (GFont *f = font()) {
        f->select(dc);
    }
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_LEFT | TA_BASELINE);
    dc->IntersectClipRect(&rect);
    // The baseline lies the text's own ascent below the line's top, so texts of different fonts on
    // one line share their top edge, not their baseline.
    dc->TextOut(rect.left, rect.top + m_ascent, CString(shown()));
    return 0;
}

int GNewLine::fit(CDC *dc, const CRect &)
{
    CDCSave save(*dc);
    if (GFont *f = font()) {
        f->select(dc);
    }
    // No width, but the height of a blank in the current font, which gives empty lines their
    // height.
    size(0, dc->GetTextExtent(u" ", 1).cy);
    return 1;
}

int GSelectFont::fit(CDC *, const CRect &)
{
    // The switch happens while fitting, so the words after it are measured in the new font. The
    // answer 0 keeps it from breaking the line.
    setCurrentFont(&m_font);
    return 0;
}

int GSelectFont::draw(CDC *, const CRect &)
{
    // Repeated when drawing, as that walks through the children again and must find the same fonts
    // as the measuring did.
    setCurrentFont(&m_font);
    return 0;
}

int GSelectDefaultFont::fit(CDC *, const CRect &)
{
    // Null makes the paragraph's font() fall back to its own default or its owner's.
    setCurrentFont(nullptr);
    return 0;
}

int GSelectDefaultFont::draw(CDC *, const CRect &)
{
    setCurrentFont(nullptr);
    return 0;
}
