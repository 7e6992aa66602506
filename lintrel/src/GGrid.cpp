// Grids of the page layout: how columns, rows and cells resolve their settings, measure
// themselves, share out missing or excess width, and draw their texts and border lines.
#include "lintrel/GGrid.h"

#include <algorithm>
#include <cstdarg>

#include <QString>

#include "lintrel/CDCSave.h"
#include "mfc/CDC.h"
#include "mfc/Resources.h"
#include "src/LayoutRules.h"
#include "src/LayoutScale.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

using lintrel::detail::firstSet;
using lintrel::detail::scaleX;
using lintrel::detail::scaleY;
using lintrel::detail::ScreenDpi;

// The four sides of a rectangle in a border colour: the left and right lines are as wide as the
// vertical resolution ratio, the top and bottom ones as the horizontal one.
void drawSides(CDC *dc, const CRect &r, unsigned sides, COLORREF colour)
{
    const int vertical = std::max(1, dc->GetDeviceCaps(LOGPIXELSY) / ScreenDpi);
    const int horizontal = std::max(1, dc->GetDeviceCaps(LOGPIXELSX) / ScreenDpi);
    CDCSave save(*dc);
    CPen down(PS_SOLID, vertical, colour);
    dc->SelectObject(&down);
    if (sides & GObject::BorderLeft) {
        dc->MoveTo(r.left, r.bottom);
        dc->LineTo(r.left, r.top);
    }
    if (sides & GObject::BorderRight) {
        dc->MoveTo(r.right, r.bottom);
        dc->LineTo(r.right, r.top);
    }
    CPen across(PS_SOLID, horizontal, colour);
    dc->SelectObject(&across);
    if (sides & GObject::BorderTop) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.right, r.top);
    }
    if (sides & GObject::BorderBottom) {
        dc->MoveTo(r.left, r.bottom);
        dc->LineTo(r.right, r.bottom);
    }
}

// Replaces the border bits alone. The alignment and other flags share the same word and must
// survive, and stray bits in sides are dropped.
void setSides(GObject &object, unsigned sides)
{
    object.flags((object.flags() & ~GObject::BorderMask) | (sides & GObject::BorderMask));
}

// Widens the columns by their shares of amount.
template <typename Columns>
void spread(const Columns &columns, int amount)
{
    // The shared rule works out the shares; the lambda adds each one to its column's width.
    lintrel::detail::spread(columns, amount,
                            [](GGridColumn &c, int share) { c.size(c.width() + share, 0); });
}

} // namespace

// ---- columns ----

GGridColumn::GGridColumn(GGrid *grid, int index) : GObject(grid), m_index(index), m_grid(grid) {}

void GGridColumn::setBorder(unsigned sides, COLORREF colour)
{
    setSides(*this, sides);
    m_border = colour;
}

// Sets the column's width and minimum to those of its title, or to 0 without one, dropping what an
// earlier layout left. It therefore has to run before the rows are fitted, because they only widen
// columns. Returns -1 when the title doesn't fit into rect.
int GGridColumn::fit(CDC *dc, const CRect &rect)
{
    CDCSave save(*dc);
    if (m_font) {
        m_font->select(dc);
    }
    const int w = m_title.isEmpty() ? 0 : dc->GetTextExtent(CString(m_title)).cx;
    m_minWidth = w;
    size(w, 0);
    return rect.Width() < w ? -1 : 0;
}

// ---- cells ----

GGridCell::GGridCell(GGrid *grid, GGridColumn *column, GGridRow *row)
    : GObject(grid), m_grid(grid), m_column(column), m_row(row)
{
}

// The cell owns its contents object.
GGridCell::~GGridCell() { delete m_contents; }

void GGridCell::setText(unsigned stringId) { m_text = AfxLoadString(stringId); }

// The resource string is a printf format, so the arguments must match its placeholders in number
// and type. Qt reads the format, and any %s argument, as UTF-8.
void GGridCell::setTextFmt(unsigned formatId, ...)
{
    va_list args;
    va_start(args, formatId);
    const QString text = QString::vasprintf(AfxLoadString(formatId).toUtf8().c_str(), args);
    va_end(args);
    m_text = zeviq::fromQString(text);
}

// Takes ownership of contents and deletes the object held before; null just removes it. Without
// the test for the same pointer, setting the current object again would delete it and then keep
// the dead pointer.
void GGridCell::setContents(GObject *contents)
{
    if (contents == m_contents) {
        return;
    }
    delete m_contents;
    m_contents = contents;
    if (m_contents) {
        m_contents->owner(this);
    }
}

void GGridCell::setPadding(int left, int right, int top, int bottom)
{
    m_padding = GPadding(left, right, top, bottom);
}

void GGridCell::setBorder(unsigned sides, COLORREF colour)
{
    setSides(*this, sides);
    m_border = colour;
}

// The nearest setting wins: cell, column, row, then grid. The colours below ask the row before the
// column. Null means that nobody set a font, and fit and draw then use the one already in the
// device context.
GFont *GGridCell::font()
{
    if (m_font) {
        return m_font.get();
    }
    if (GFont *f = m_column ? m_column->font() : nullptr) {
        return f;
    }
    if (GFont *f = m_row ? m_row->font() : nullptr) {
        return f;
    }
    return m_grid ? m_grid->font() : nullptr;
}

// Looks at the cell, row, column and grid in turn; the alternating colours come last, so any
// explicit colour overrides them. Text needs some colour, hence the system's window text at the
// end.
COLORREF GGridCell::fgColor() const
{
    const int row = m_row ? m_row->index() : 0;
    const int column = m_column ? m_column->index() : 0;
    const COLORREF c = firstSet({m_textColour, m_row ? m_row->fgColor() : GCOLOR_NONE,
                                 m_column ? m_column->fgColor() : GCOLOR_NONE,
                                 m_grid ? m_grid->fgColor() : GCOLOR_NONE,
                                 m_grid ? m_grid->alternateText(row, column) : GCOLOR_NONE});
    return c != GCOLOR_NONE ? c : GetSysColor(COLOR_WINDOWTEXT);
}

// Same order as for the text, but without a system default: GCOLOR_NONE makes draw leave out the
// fill, and what lies beneath stays visible.
COLORREF GGridCell::bgColor() const
{
    const int row = m_row ? m_row->index() : 0;
    const int column = m_column ? m_column->index() : 0;
    return firstSet({m_background, m_row ? m_row->bgColor() : GCOLOR_NONE,
                     m_column ? m_column->bgColor() : GCOLOR_NONE,
                     m_grid ? m_grid->bgColor() : GCOLOR_NONE,
                     m_grid ? m_grid->alternateBackground(row, column) : GCOLOR_NONE});
}

COLORREF GGridCell::borderColor() const
{
    return firstSet({m_border, m_row ? m_row->borderColor() : GCOLOR_NONE,
                     m_column ? m_column->borderColor() : GCOLOR_NONE,
                     m_grid ? m_grid->borderColor() : GCOLOR_NONE});
}

// Zero means not set. The column is asked before the row, and with ownOnly neither is asked.
int GGridCell::getHAlign(bool ownOnly) const
{
    if (const int own = flags() & HAlignMask; own || ownOnly) {
        return own;
    }
    if (const int c = m_column ? m_column->getHAlign() : 0) {
        return c;
    }
    return m_row ? m_row->getHAlign() : 0;
}

int GGridCell::getVAlign(bool ownOnly) const
{
    if (const int own = flags() & VAlignMask; own || ownOnly) {
        return own;
    }
    if (const int c = m_column ? m_column->getVAlign() : 0) {
        return c;
    }
    return m_row ? m_row->getVAlign() : 0;
}

// A cell wraps its text when either it or its column is marked as shrinking.
bool GGridCell::shrinks() const { return shrink() || (m_column && m_column->shrink()); }

// Shared by fit and draw, so that a text is measured with the same wrapping it is drawn with.
// DT_NOPREFIX keeps "&" as a plain character. Middle alignment has no flag here, as draw moves the
// text rectangle for it.
UINT GGridCell::format() const
{
    UINT f = DT_NOPREFIX;
    if (shrinks()) {
        f |= DT_WORDBREAK;
    }
    const int h = getHAlign();
    if (h == AlignCentre) {
        f |= DT_CENTER;
    } else if (h == AlignRight) {
        f |= DT_RIGHT;
    }
    if (getVAlign() == AlignBottom) {
        f |= DT_BOTTOM;
    }
    return f;
}

// Measures the cell and stores its width, height and minimum width; returns -1 when rect is
// narrower than the cell. A contents object is measured in place of the text, without the cell's
// padding.
int GGridCell::fit(CDC *dc, const CRect &rect)
{
    if (m_contents) {
        const int r = m_contents->fit(dc, rect);
        size(m_contents->size());
        m_minWidth = m_contents->width();
        return r;
    }
    CDCSave save(*dc);
    if (GFont *f = font()) {
        f->select(dc);
    }
    // The height of a blank is the least a text cell takes, so an empty cell still holds one line
    // open.
    const int blank = dc->GetTextExtent(u" ", 1).cy;
    const int pl = scaleX(dc, m_padding.left);
    const int pr = scaleX(dc, m_padding.right);
    const int pt = scaleY(dc, m_padding.top);
    const int pb = scaleY(dc, m_padding.bottom);
    CRect text(rect.left + pl, rect.top + pt, rect.right - pr, rect.bottom - pb);
    int t = 0;
    int h = blank;
    if (!m_text.isEmpty()) {
        CRect measured = text;
        // DT_CALCRECT draws nothing and changes the rectangle to the size needed. With word breaks
        // the given width decides where lines wrap, and so the height.
        if (dc->DrawText(CString(m_text), &measured, format() | DT_CALCRECT) != 0) {
            t = measured.Width();
            h = std::max(measured.Height(), blank);
        }
    }
    const int pw = pl + pr;
    const int ph = pt + pb;
    if (shrinks()) {
        // The widest single word.
        int widest = 0;
        const std::u16string &all = m_text.u16();
        size_t start = 0;
        // Runs one step past the last character so that the final word is counted too. Runs of
        // separators give no word: in "red  car" the words are 0 to 3 and 5 to 8, and the second
        // blank is skipped because i equals start.
        for (size_t i = 0; i <= all.size(); ++i) {
            if (i == all.size() || all[i] == u' ' || all[i] == u'\t' || all[i] == u'\n') {
                if (i > start) {
                    widest = std::max(
                        widest,
                        dc->GetTextExtent(all.data() + start, static_cast<int>(i - start)).cx);
                }
                start = i + 1;
            }
        }
        // A wrapping cell can become as narrow as its longest word plus padding; any other cell
        // needs its full text width. GGrid::fit never takes a shrinking column below the largest
        // minimum set on it.
        m_minWidth = widest + pw;
    } else {
        m_minWidth = t + pw;
    }
    // A single word wider than rect makes the cell wider than the space it was given, and the
    // result is then -1.
    size(std::max(t + pw, m_minWidth), h + ph);
    return rect.Width() < width() ? -1 : 0;
}

// Needs an earlier fit, since middle alignment uses the height stored there. The background fills
// all of rect, padding included.
int GGridCell::draw(CDC *dc, const CRect &rect)
{
    if (m_contents) {
        return m_contents->draw(dc, rect);
    }
    CDCSave save(*dc);
    if (GFont *f = font()) {
        f->select(dc);
    }
    if (const COLORREF background = bgColor(); background != GCOLOR_NONE) {
        dc->FillSolidRect(rect, background);
    }
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(fgColor());
    const int pt = scaleY(dc, m_padding.top);
    const int pb = scaleY(dc, m_padding.bottom);
    CRect text(rect.left + scaleX(dc, m_padding.left), rect.top + pt,
               rect.right - scaleX(dc, m_padding.right), rect.bottom - pb);
    if (getVAlign() == AlignMiddle) {
        // With the padding added back this is half of what rect has over the fitted height: a cell
        // fitted at 20 in a row 40 high moves its text down by 10.
        text.top += (pt + pb + text.bottom - height() - text.top) / 2;
    }
    // DT_NOCLIP lets a text that is larger than its rectangle run past the edge instead of being
    // cut.
    dc->DrawText(CString(m_text), &text, format() | DT_NOCLIP);
    return 0;
}

// ---- rows ----

GGridRow::GGridRow(GGrid *grid, int index)
    : GObjectLine(nullptr, false), m_index(index), m_grid(grid)
{
}

// The row owns its cells, which in turn own their contents.
GGridRow::~GGridRow()
{
    for (GGridCell *c : m_cells) {
        delete c;
    }
}

GGridCell *GGridRow::cell(int column) const
{
    return column >= 0 && column < cellCount() ? m_cells[column] : nullptr;
}

void GGridRow::setBorder(unsigned sides, COLORREF colour)
{
    setSides(*this, sides);
    m_border = colour;
}

// The column after the last one that this cell covers, cut off at the end of the row: a span of 3
// from column 2 of 4 ends at 4, not 5. A span below 1 counts as 1, so the loops that go on at this
// value always advance. column must be a valid index, as it isn't checked here.
int GGridRow::spanEnd(int column) const
{
    const int span = std::max(1, m_cells[column]->spanCols());
    return std::min(column + span, std::min(cellCount(), m_grid->columnCount()));
}

// Sums the current widths from "from" up to but not including "to".
int GGridRow::widthOf(int from, int to) const
{
    int w = 0;
    for (int c = from; c < to; ++c) {
        w += m_grid->column(c)->width();
    }
    return w;
}

// Measures the cells and widens the grid's columns to hold them. Since the columns are shared,
// this also affects the other rows. Cells covered by a span are not measured. Returns -1 when the
// row is wider than rect.
int GGridRow::fit(CDC *dc, const CRect &rect)
{
    const int columns = std::min(cellCount(), m_grid->columnCount());
    bool spanning = false;
    int x = 0;
    int height = 0;
    // The second pass runs only if a cell spans columns. By then each single cell of the row has
    // widened its column, so it is known how much a spanning cell really lacks; the sums start
    // again from 0.
    for (int pass = 0; pass < 2 && (pass == 0 || spanning); ++pass) {
        m_minWidth = 0;
        x = 0;
        height = 0;
        for (int c = 0; c < columns;) {
            GGridCell *cell = m_cells[c];
            GGridColumn *column = m_grid->column(c);
            cell->fit(dc, CRect(rect.left + x, rect.top, rect.right, rect.bottom));
            const int end = spanEnd(c);
            if (cell->spanCols() <= 1) {
                // Columns only grow here, so in the end each has the largest width and minimum
                // among its title and its single cells in all rows.
                column->size(std::max(column->width(), cell->width()), 0);
                column->setMinWidth(std::max(column->minWidth(), cell->minWidth()));
                m_minWidth += column->minWidth();
            } else if (pass == 0) {
                spanning = true;
            } else if (const int missing = cell->width() - widthOf(c, end); missing > 0) {
                // A spanning cell of 100 over columns of 30 and 40 lacks 30. The expanding columns
                // within the span share it; if there are none, the span's first column takes it
                // all.
                std::vector<GGridColumn *> expanding;
                for (int s = c; s < end; ++s) {
                    if (m_grid->column(s)->expand()) {
                        expanding.push_back(m_grid->column(s));
                    }
                }
                if (expanding.empty()) {
                    expanding.push_back(column);
                }
                spread(expanding, missing);
            }
            height = std::max(height, cell->height());
            x += widthOf(c, end);
            c = end;
        }
    }
    size(x, height);
    return x > rect.Width() ? -1 : 0;
}

// Places the cells by the columns' current widths, so the grid must have been fitted. A spanning
// cell gets the sum of its columns, and the cells it covers are not drawn.
int GGridRow::draw(CDC *dc, const CRect &rect)
{
    const int columns = std::min(cellCount(), m_grid->columnCount());
    int x = 0;
    for (int c = 0; c < columns;) {
        const int end = spanEnd(c);
        const int w = widthOf(c, end);
        m_cells[c]->draw(dc, CRect(rect.left + x, rect.top, rect.left + x + w, rect.bottom));
        x += w;
        c = end;
    }
    return 0;
}

// The row's own frame is drawn first and the cells' lines over it, so where they meet the cell's
// colour shows.
int GGridRow::drawBorders(CDC *dc, const CRect &rect)
{
    if (m_border != GCOLOR_NONE && border()) {
        drawSides(dc, rect, border(), m_border);
    }
    const int columns = std::min(cellCount(), m_grid->columnCount());
    int x = 0;
    for (int c = 0; c < columns;) {
        const int end = spanEnd(c);
        const int w = widthOf(c, end);
        const GGridCell *cell = m_cells[c];
        // The colour may come from the row, column or grid, but the sides are the cell's own: a
        // cell with no sides set draws no line, whatever colour it inherits.
        if (const COLORREF colour = cell->borderColor(); colour != GCOLOR_NONE && cell->border()) {
            drawSides(dc, CRect(rect.left + x, rect.top, rect.left + x + w, rect.bottom),
                      cell->border(), colour);
        }
        x += w;
        c = end;
    }
    return 0;
}

// ---- the grid ----

GGrid::GGrid() : GParagraph(nullptr) {}

GGrid::~GGrid()
{
    // The columns go before the rows' cells, which still point to them; a cell's destructor must
    // therefore not use its column.
    for (GGridColumn *c : m_columns) {
        delete c;
    }
    m_columns.clear();
    // The rows go with the paragraph's lines.
}

// Gives each existing row a cell for the new column, as addRow does for the existing columns, so
// that every row and column pair has a cell whichever is added first.
GGridColumn *GGrid::addColumn()
{
    auto *column = new GGridColumn(this, columnCount());
    m_columns.push_back(column);
    for (GObjectLine *l : m_lines) {
        auto *r = static_cast<GGridRow *>(l);
        r->addCell(new GGridCell(this, column, r));
    }
    return column;
}

GGridRow *GGrid::addRow()
{
    auto *r = new GGridRow(this, rowCount());
    for (GGridColumn *column : m_columns) {
        r->addCell(new GGridCell(this, column, r));
    }
    m_lines.push_back(r);
    // m_lineFonts runs parallel to m_lines and needs an entry for each row, even an empty one.
    m_lineFonts.push_back(nullptr);
    return r;
}

// Only adds columns; a smaller n than the present count changes nothing.
void GGrid::setColumnCount(int n)
{
    while (columnCount() < n) {
        addColumn();
    }
}

GGridColumn *GGrid::column(int index) const
{
    return index >= 0 && index < columnCount() ? m_columns[index] : nullptr;
}

GGridRow *GGrid::row(int index) const
{
    // The cast holds because addRow puts GGridRow objects into m_lines; no other kind of line may
    // be added to a grid.
    return index >= 0 && index < rowCount() ? static_cast<GGridRow *>(m_lines[index]) : nullptr;
}

GGridCell *GGrid::cell(int rowIndex, int columnIndex) const
{
    const GGridRow *r = row(rowIndex);
    return r ? r->cell(columnIndex) : nullptr;
}

GFont *GGrid::font() { return m_font ? m_font.get() : GObject::font(); }

void GGrid::setBorder(unsigned sides, COLORREF colour)
{
    setSides(*this, sides);
    m_border = colour;
}

// Counting starts at 0, so the first row and column are even. The row's colour goes before the
// column's: in row 1, column 2 the odd row text is tried first, then the even column text.
COLORREF GGrid::alternateText(int rowIndex, int columnIndex) const
{
    return firstSet({rowIndex % 2 ? m_oddRowText : m_evenRowText,
                     columnIndex % 2 ? m_oddColumnText : m_evenColumnText});
}

COLORREF GGrid::alternateBackground(int rowIndex, int columnIndex) const
{
    return firstSet({rowIndex % 2 ? m_oddRowBackground : m_evenRowBackground,
                     columnIndex % 2 ? m_oddColumnBackground : m_evenColumnBackground});
}

// Lays out the whole grid: columns start at their titles, rows widen them, and the total is then
// brought towards the allowed range by expanding or shrinking columns. Drawing relies on the sizes
// stored here.
int GGrid::fit(CDC *dc, const CRect &rect)
{
    CDCSave save(*dc);
    const int w = rect.Width();
    // The limits are percentages of the width offered: 50 percent of 800 is 400.
    const int minimum = w * getMinWidthPercent() / 100;
    int maximum = w * getMaxWidthPercent() / 100;
    for (GObjectLine *l : m_lines) {
        l->size(0, 0);
    }
    int x = 0;
    for (GGridColumn *c : m_columns) {
        c->fit(dc, CRect(rect.left + x, rect.top, rect.right, rect.bottom));
        x += c->width();
    }
    // If the two limits contradict each other, the minimum wins.
    maximum = std::max(maximum, minimum);
    const auto stack = [&] {
        int y = 0;
        for (GObjectLine *l : m_lines) {
            y += l->height();
        }
        return y;
    };
    int width = 0;
    int y = 0;
    for (GObjectLine *l : m_lines) {
        // Each row starts from the widths that the rows before it left behind. As those only grow,
        // an early row may hold too small a width, which is why the largest is kept and handed to
        // all rows at the end.
        l->fit(dc, CRect(rect.left, rect.top + y, rect.right, rect.bottom));
        y += l->height();
        width = std::max(width, l->width());
    }
    int height = y;
    std::vector<GGridColumn *> expanding;
    std::vector<GGridColumn *> shrinking;
    for (GGridColumn *c : m_columns) {
        if (c->expand()) {
            expanding.push_back(c);
        }
        if (c->shrink()) {
            shrinking.push_back(c);
        }
    }
    // Without an expanding column the grid stays narrower than its minimum.
    if (width < minimum && !expanding.empty()) {
        spread(expanding, minimum - width);
        width = minimum;
    }
    if (width > maximum) {
        int excess = width - maximum;
        int left = static_cast<int>(shrinking.size());
        for (GGridColumn *c : shrinking) {
            // Each column gives an equal part of what is still left, but not below its minimum.
            // With 60 too much and two columns, each is asked for 30; if the first can spare just
            // 10, the second is asked for the remaining 50. When the columns can't give enough,
            // the grid stays wider than its maximum.
            const int give =
                std::clamp(excess / left--, 0, std::max(0, c->width() - c->minWidth()));
            c->size(c->width() - give, 0);
            width -= give;
            excess -= give;
        }
        // Every cell again, as wide as its columns now are: shrunk texts wrap.
        y = 0;
        for (GObjectLine *l : m_lines) {
            auto *r = static_cast<GGridRow *>(l);
            // Starts from the height measured before, so a row can grow through wrapping but not
            // get lower.
            int rowHeight = r->height();
            int cx = 0;
            for (int c = 0; c < std::min(r->cellCount(), columnCount());) {
                const int end = std::min(c + std::max(1, r->cell(c)->spanCols()),
                                         std::min(r->cellCount(), columnCount()));
                int cw = 0;
                for (int s = c; s < end; ++s) {
                    cw += m_columns[s]->width();
                }
                GGridCell *cell = r->cell(c);
                // The rectangle is now exactly as wide as the cell's columns, so the text wraps
                // where it will when drawn. The columns keep their widths, whatever width the cell
                // reports.
                cell->fit(dc,
                          CRect(rect.left + cx, rect.top + y, rect.left + cx + cw, rect.bottom));
                rowHeight = std::max(rowHeight, cell->height());
                cx += cw;
                c = end;
            }
            r->size(r->width(), rowHeight);
            y += rowHeight;
        }
        // The rows may have become higher, so the sum taken before the shrinking no longer holds.
        height = stack();
    }
    for (GObjectLine *l : m_lines) {
        // All rows take the grid's width, because walkRows aligns and frames each row by its own
        // width.
        l->size(width, l->height());
    }
    size(width, height);
    return 1;
}

template <typename Each>
void GGrid::walkRows(const CRect &rect, int first, int last, Each each)
{
    // Counts from the first row asked for, not from row 0: starting at row 5 puts row 5 at the top
    // of rect. Both ends are included, and indexes outside the grid are cut off.
    int y = 0;
    for (int i = std::max(first, 0); i <= last && i < rowCount(); ++i) {
        GObjectLine *r = m_lines[i];
        // Rows that end above coordinate 0 are not passed on, but their height still counts for
        // the rows below.
        if (rect.top + y + r->height() >= 0) {
            const int left = rect.left + alignOffset(rect.Width(), r->width());
            each(r, CRect(left, rect.top + y, left + r->width(), rect.top + y + r->height()));
            // The row that crosses the bottom edge is still handled; the walk ends after it.
            if (rect.top + y + r->height() > rect.bottom) {
                break;
            }
        }
        y += r->height();
    }
}

// A grid without rows passes -1 as its last row, and nothing is drawn.
int GGrid::draw(CDC *dc, const CRect &rect) { return draw(dc, rect, 0, rowCount() - 1); }

int GGrid::draw(CDC *dc, const CRect &rect, int firstRow, int lastRow)
{
    walkRows(rect, firstRow, lastRow, [dc](GObjectLine *r, const CRect &at) { r->draw(dc, at); });
    return 0;
}

// Borders are a separate walk over the same positions. They belong after draw, since a cell's
// background fills its whole rectangle and would cover lines already there.
int GGrid::drawBorders(CDC *dc, const CRect &rect)
{
    return drawBorders(dc, rect, 0, rowCount() - 1);
}

int GGrid::drawBorders(CDC *dc, const CRect &rect, int firstRow, int lastRow)
{
    walkRows(rect, firstRow, lastRow,
             [dc](GObjectLine *r, const CRect &at) { r->drawBorders(dc, at); });
    return 0;
}
