// Tables of the page layout: how the settings of cells, rows and columns resolve, how cells
// measure their lines and widen their rows and columns, the spare width given to expanding
// columns, and the drawing of the cells and of the strips the rows leave free.
#include "lintrel/GTable.h"

#include <algorithm>
#include <iterator>

#include "lintrel/CDCSave.h"
#include "mfc/CDC.h"
#include "src/LayoutRules.h"

using lintrel::detail::firstSet;
using zeviq::ZKString;

namespace {

// Builds a grid of cells owned by rows, measures it and paints it. Adding a row or a column
// creates the missing cells, so each row has one cell for each column. Fitting has to come before
// drawing: a cell measures its text and pushes its size up into its row and column, and drawing
// then places everything by those stored widths and heights. Settings left unset are looked up at
// the time of use in the row, the column and the table, so a later change there shows without
// touching the cells.
void fill(CDC *dc, const CRect &rect, COLORREF colour)
{
    // No colour anywhere: the strip is left as it is.
    if (colour != GCOLOR_NONE && rect.Width() > 0 && rect.Height() > 0) {
        dc->FillSolidRect(rect, colour);
    }
}

} // namespace

// ---- shared settings ----

const GTableObject *GTableObject::tableSettings() const
{
    return m_table ? &m_table->settings() : nullptr;
}

// With ownOnly the stored value comes back even when it is GCOLOR_NONE, which lets a caller tell
// an unset colour from a chosen one. Otherwise the table's colour and then the system's text
// colour step in, so the result can be drawn with.
COLORREF GTableObject::getForegroundColor(bool ownOnly, bool) const
{
    if (ownOnly || m_foreground != GCOLOR_NONE) {
        return m_foreground;
    }
    const GTableObject *table = tableSettings();
    const COLORREF c = table ? table->getForegroundColor(true) : GCOLOR_NONE;
    return c != GCOLOR_NONE ? c : GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF GTableObject::setForegroundColor(COLORREF colour)
{
    m_foreground = colour;
    return colour;
}

COLORREF GTableObject::getBackgroundColor(bool ownOnly, bool) const
{
    if (ownOnly || m_background != GCOLOR_NONE) {
        return m_background;
    }
    const GTableObject *table = tableSettings();
    const COLORREF c = table ? table->getBackgroundColor(true) : GCOLOR_NONE;
    return c != GCOLOR_NONE ? c : GetSysColor(COLOR_WINDOW);
}

COLORREF GTableObject::setBackgroundColor(COLORREF colour)
{
    m_background = colour;
    return colour;
}

// Both alignments share m_align in separate bit groups, and 0 in a group means unset. The table is
// asked for its own value only, so 0 also comes back when nobody has chosen.
int GTableObject::getHAlign(bool ownOnly) const
{
    if (const int own = m_align & HAlignMask; own || ownOnly) {
        return own;
    }
    const GTableObject *table = tableSettings();
    return table ? table->getHAlign(true) : 0;
}

void GTableObject::setHAlign(int align)
{
    // Clears the old horizontal bits first, since OR alone would mix two alignments, and masks the
    // new value so that it cannot disturb the vertical ones. Passing 0 makes the setting unset
    // again.
    m_align = (m_align & ~HAlignMask) | (static_cast<unsigned>(align) & HAlignMask);
}

int GTableObject::getVAlign(bool ownOnly) const
{
    if (const int own = m_align & VAlignMask; own || ownOnly) {
        return own;
    }
    const GTableObject *table = tableSettings();
    return table ? table->getVAlign(true) : 0;
}

void GTableObject::setVAlign(int align)
{
    m_align = (m_align & ~VAlignMask) | (static_cast<unsigned>(align) & VAlignMask);
}

GFont *GTableObject::getFont(bool ownOnly) const
{
    if (ownOnly || m_font) {
        return m_font.get();
    }
    const GTableObject *table = tableSettings();
    return table ? table->getFont(true) : nullptr;
}

// Returns the size that was replaced, not the new one; setWidth and setHeight hand on the matching
// half of it.
CSize GTableObject::setSize(const CSize &size)
{
    const CSize previous = m_size;
    m_size = size;
    return previous;
}

int GTableObject::setWidth(int width) { return setSize(CSize(width, getHeight())).cx; }

int GTableObject::setHeight(int height) { return setSize(CSize(getWidth(), height)).cy; }

// An existing font object is overwritten in place, so a pointer obtained earlier from getFont
// stays valid and sees the new font.
void GTableObject::setFont(const GFont &font)
{
    if (m_font) {
        *m_font = font;
    } else {
        m_font = std::make_unique<GFont>(font);
    }
}

// ---- columns ----

COLORREF GTableColumn::getForegroundColor(bool ownOnly, bool) const
{
    const COLORREF own = GTableObject::getForegroundColor(true);
    if (ownOnly || own != GCOLOR_NONE || !getTable()) {
        return own;
    }
    return getTable()->columnForeground(m_index);
}

COLORREF GTableColumn::getBackgroundColor(bool ownOnly, bool) const
{
    const COLORREF own = GTableObject::getBackgroundColor(true);
    if (ownOnly || own != GCOLOR_NONE || !getTable()) {
        return own;
    }
    return getTable()->columnBackground(m_index);
}

// The minimum is applied here and not in setSize. With a minimum of 50, a cell asking for 30 gets
// a column of 50.
int GTableColumn::setWidth(int width)
{
    return GTableObject::setWidth(std::max(width, m_minWidth));
}

// ---- rows ----

GTableRow::~GTableRow()
{
    for (GTableCell *cell : m_cells) {
        delete cell;
    }
}

COLORREF GTableRow::getForegroundColor(bool ownOnly, bool) const
{
    const COLORREF own = GTableObject::getForegroundColor(true);
    if (ownOnly || own != GCOLOR_NONE || !getTable()) {
        return own;
    }
    return getTable()->rowForeground(m_index);
}

COLORREF GTableRow::getBackgroundColor(bool ownOnly, bool) const
{
    const COLORREF own = GTableObject::getBackgroundColor(true);
    if (ownOnly || own != GCOLOR_NONE || !getTable()) {
        return own;
    }
    return getTable()->rowBackground(m_index);
}

GTableCell *GTableRow::getCell(int column) const
{
    return column >= 0 && column < static_cast<int>(m_cells.size()) ? m_cells[column] : nullptr;
}

// Measures the cells from left to right and takes the largest cell height as the row's height.
int GTableRow::fit(CDC *dc, const CRect &rect)
{
    int x = 0;
    int height = 0;
    for (GTableCell *cell : m_cells) {
        cell->fit(dc, CRect(rect.left + x, rect.top, rect.right, rect.bottom));
        // The width is read after the cell was fitted, because fitting may have widened the
        // column. A later row can widen it again, so this sum is final only once all rows are
        // done.
        x += cell->getColumn()->getWidth();
        height = std::max(height, cell->getHeight());
    }
    setSize(x, height);
    return 0;
}

int GTableRow::draw(CDC *dc, const CRect &rect)
{
    int x = rect.left;
    for (GTableCell *cell : m_cells) {
        const int w = cell->getColumn()->getWidth();
        cell->draw(dc, CRect(x, rect.top, x + w, rect.bottom));
        x += w;
    }
    // The space to the right of the last cell gets the row's colour, or the alternating one for
    // its index; with neither set it stays unpainted.
    fill(dc, CRect(x, rect.top, rect.right, rect.bottom), getBackgroundColor());
    return 0;
}

// ---- cells ----

COLORREF GTableCell::getForegroundColor(bool ownOnly, bool) const
{
    const COLORREF own = GTableObject::getForegroundColor(true);
    if (ownOnly) {
        return own;
    }
    const GTableObject *table = tableSettings();
    const COLORREF c = firstSet({own, m_row ? m_row->getForegroundColor() : GCOLOR_NONE,
                                 m_column ? m_column->getForegroundColor() : GCOLOR_NONE,
                                 table ? table->getForegroundColor(true) : GCOLOR_NONE});
    return c != GCOLOR_NONE ? c : GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF GTableCell::getBackgroundColor(bool ownOnly, bool) const
{
    const COLORREF own = GTableObject::getBackgroundColor(true);
    if (ownOnly) {
        return own;
    }
    const GTableObject *table = tableSettings();
    const COLORREF c = firstSet({own, m_row ? m_row->getBackgroundColor() : GCOLOR_NONE,
                                 m_column ? m_column->getBackgroundColor() : GCOLOR_NONE,
                                 table ? table->getBackgroundColor(true) : GCOLOR_NONE});
    return c != GCOLOR_NONE ? c : GetSysColor(COLOR_WINDOW);
}

// Alignment is looked up in the column before the row, the reverse of the order for colours. The
// result 0 means that nothing is set and is drawn as left aligned.
int GTableCell::getHAlign(bool ownOnly) const
{
    if (const int own = GTableObject::getHAlign(true); own || ownOnly) {
        return own;
    }
    for (const GTableObject *o : {static_cast<const GTableObject *>(m_column),
                                  static_cast<const GTableObject *>(m_row), tableSettings()}) {
        if (const int a = o ? o->getHAlign(true) : 0) {
            return a;
        }
    }
    return 0;
}

int GTableCell::getVAlign(bool ownOnly) const
{
    if (const int own = GTableObject::getVAlign(true); own || ownOnly) {
        return own;
    }
    for (const GTableObject *o : {static_cast<const GTableObject *>(m_column),
                                  static_cast<const GTableObject *>(m_row), tableSettings()}) {
        if (const int a = o ? o->getVAlign(true) : 0) {
            return a;
        }
    }
    return 0;
}

// Follows the same order as the alignments: own, column, row, table. A null result tells the
// caller to keep the font already selected in the device context.
GFont *GTableCell::getFont(bool ownOnly) const
{
    if (GFont *own = GTableObject::getFont(true); own || ownOnly) {
        return own;
    }
    for (const GTableObject *o : {static_cast<const GTableObject *>(m_column),
                                  static_cast<const GTableObject *>(m_row), tableSettings()}) {
        if (GFont *f = o ? o->getFont(true) : nullptr) {
            return f;
        }
    }
    return nullptr;
}

// Row and column only grow here, so that they end up as large as their largest cell. Shrinking
// needs the reset at the start of GTable::fitContents.
CSize GTableCell::setSize(const CSize &size)
{
    if (m_row && m_row->getHeight() < size.cy) {
        m_row->setHeight(size.cy);
    }
    if (m_column && m_column->getWidth() < size.cx) {
        m_column->setWidth(size.cx);
    }
    return GTableObject::setSize(size);
}

// Measures line by line without wrapping, so the given rectangle plays no part. The font is
// selected first because all extents depend on it.
int GTableCell::fit(CDC *dc, const CRect &)
{
    CDCSave save(*dc);
    if (GFont *f = getFont()) {
        f->select(dc);
    }
    CSize blank;
    dc->GetTextExtentPoint32(u" ", 1, &blank);
    // A final line feed starts no line of its own.
    const std::vector<ZKString> lines = m_text.split(u'\n');
    // An empty last piece is subtracted: the pieces "a", "b" and "" count as 2 lines. Empty pieces
    // in between still count, and a text without lines leaves only the padding.
    const int count = static_cast<int>(lines.size()) - (!lines.empty() && lines.back().isEmpty());
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        CSize extent;
        dc->GetTextExtentPoint32(lines[i].t_str(), lines[i].length(), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    // Each line counts with the height of a blank, including empty ones: 2 lines of 16 with 2
    // above and 2 below give 36. The call also enlarges the row and column.
    setSize(CSize(widest + getPadding(PaddingLeft) + getPadding(PaddingRight),
                  count * blank.cy + getPadding(PaddingTop) + getPadding(PaddingBottom)));
    return 0;
}

// The rectangle has the row's height and the column's width, which may exceed what this cell
// measured. The background covers all of it, and the text goes inside the padding.
int GTableCell::draw(CDC *dc, const CRect &rect)
{
    CDCSave save(*dc);
    if (GFont *f = getFont()) {
        f->select(dc);
    }
    dc->FillSolidRect(rect, getBackgroundColor());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(getForegroundColor());
    CRect text(rect.left + getPadding(PaddingLeft), rect.top + getPadding(PaddingTop),
               rect.right - getPadding(PaddingRight), rect.bottom - getPadding(PaddingBottom));
    // The device centres or lowers only a single line; the cell places its block of lines
    // itself, by the height it measured.
    const int lines = getHeight() - getPadding(PaddingTop) - getPadding(PaddingBottom);
    const int v = getVAlign();
    if (v == AlignMiddle) {
        // With 60 pixels free and 32 of text, the block moves down 14 for the middle and 28 for
        // the bottom. The lower bound of 0 keeps text that is too tall starting at the top, so its
        // first lines stay visible.
        text.top += std::max(0, (text.Height() - lines) / 2);
    } else if (v == AlignBottom) {
        text.top += std::max(0, text.Height() - lines);
    }
    // An ampersand in the text is printed as it is, not taken as an underline mark.
    UINT format = DT_NOPREFIX;
    const int h = getHAlign();
    if (h == AlignCentre) {
        format |= DT_CENTER;
    } else if (h == AlignRight) {
        format |= DT_RIGHT;
    }
    dc->DrawText(CString(m_text), &text, format);
    return 0;
}

// ---- the table ----

GTable::GTable(GObject *owner)
    : GBlockObject(owner, GCOLOR_NONE, GCOLOR_NONE, 0, GPadding(0, 0, 0, 0), AlignCentre,
                   AlignMiddle)
{
}

// The table owns its columns and rows. Cells still point to their columns when the rows are
// deleted, so nothing that runs during that deletion may use the column pointer.
GTable::~GTable()
{
    for (GTableColumn *column : m_columns) {
        delete column;
    }
    for (GTableRow *row : m_rows) {
        delete row;
    }
}

// The index is the count before the insertion, so numbering starts at 0 and matches the place in
// m_columns. Rows that already exist get a cell for the new column, which keeps the grid complete.
int GTable::addColumn()
{
    auto *column = new GTableColumn(this, getColumnCount());
    m_columns.push_back(column);
    for (GTableRow *row : m_rows) {
        row->addCell(new GTableCell(this, column, row));
    }
    return column->index();
}

// Fills the new row with one cell for each present column; columns added later extend it through
// addColumn.
int GTable::addRow()
{
    auto *row = new GTableRow(this, getRowCount());
    for (GTableColumn *column : m_columns) {
        row->addCell(new GTableCell(this, column, row));
    }
    m_rows.push_back(row);
    return row->index();
}

// Only adds columns. A count at or below the present one changes nothing.
void GTable::setColumnCount(int n)
{
    while (getColumnCount() < n) {
        addColumn();
    }
}

// Puts the text into the first cell of a new row. If there is no column and none may be added, the
// row is still created and its index returned, but the text is dropped.
int GTable::add(const ZKString &text, bool addColumnIfNone)
{
    if (m_columns.empty() && addColumnIfNone) {
        addColumn();
    }
    const int row = addRow();
    if (GTableCell *cell = getCell(row, 0)) {
        cell->setText(text);
    }
    return row;
}

int GTable::add(const zeviq::ZKStringArray &texts, bool addColumns)
{
    // Columns come before the row, so that addRow creates a cell for each text. Without
    // addColumns, surplus texts are dropped: 5 texts in 3 columns fill 3 cells.
    if (addColumns) {
        setColumnCount(texts.size());
    }
    const int row = addRow();
    for (int i = 0; i < std::min(texts.size(), getColumnCount()); ++i) {
        getCell(row, i)->setText(texts[i]);
    }
    return row;
}

// An index out of range gives null, and the setters by index below rely on that to ignore rows,
// columns and cells that do not exist.
GTableRow *GTable::getRow(int index) const
{
    return index >= 0 && index < getRowCount() ? m_rows[index] : nullptr;
}

GTableColumn *GTable::getColumn(int index) const
{
    return index >= 0 && index < getColumnCount() ? m_columns[index] : nullptr;
}

GTableCell *GTable::getCell(int row, int column) const
{
    const GTableRow *r = getRow(row);
    return r ? r->getCell(column) : nullptr;
}

void GTable::setRowBackgroundColor(int row, COLORREF colour)
{
    if (GTableRow *r = getRow(row)) {
        r->setBackgroundColor(colour);
    }
}

void GTable::setRowForegroundColor(int row, COLORREF colour)
{
    if (GTableRow *r = getRow(row)) {
        r->setForegroundColor(colour);
    }
}

void GTable::setRowHAlign(int row, int align)
{
    if (GTableRow *r = getRow(row)) {
        r->setHAlign(align);
    }
}

void GTable::setRowVAlign(int row, int align)
{
    if (GTableRow *r = getRow(row)) {
        r->setVAlign(align);
    }
}

void GTable::setColumnBackgroundColor(int column, COLORREF colour)
{
    if (GTableColumn *c = getColumn(column)) {
        c->setBackgroundColor(colour);
    }
}

void GTable::setColumnForegroundColor(int column, COLORREF colour)
{
    if (GTableColumn *c = getColumn(column)) {
        c->setForegroundColor(colour);
    }
}

void GTable::setColumnHAlign(int column, int align)
{
    if (GTableColumn *c = getColumn(column)) {
        c->setHAlign(align);
    }
}

void GTable::setColumnVAlign(int column, int align)
{
    if (GTableColumn *c = getColumn(column)) {
        c->setVAlign(align);
    }
}

void GTable::setCellBackgroundColor(int row, int column, COLORREF colour)
{
    if (GTableCell *c = getCell(row, column)) {
        c->setBackgroundColor(colour);
    }
}

void GTable::setCellForegroundColor(int row, int column, COLORREF colour)
{
    if (GTableCell *c = getCell(row, column)) {
        c->setForegroundColor(colour);
    }
}

void GTable::setCellHAlign(int row, int column, int align)
{
    if (GTableCell *c = getCell(row, column)) {
        c->setHAlign(align);
    }
}

void GTable::setCellVAlign(int row, int column, int align)
{
    if (GTableCell *c = getCell(row, column)) {
        c->setVAlign(align);
    }
}

// Indexes start at 0, so the first row takes the even colour and the second the odd one. The
// result may be GCOLOR_NONE, which lets the search for a cell's colour go on.
COLORREF GTable::rowBackground(int index) const
{
    return index % 2 ? m_oddRowBackground : m_evenRowBackground;
}

COLORREF GTable::rowForeground(int index) const
{
    return index % 2 ? m_oddRowForeground : m_evenRowForeground;
}

COLORREF GTable::columnBackground(int index) const
{
    return index % 2 ? m_oddColumnBackground : m_evenColumnBackground;
}

COLORREF GTable::columnForeground(int index) const
{
    return index % 2 ? m_oddColumnForeground : m_evenColumnForeground;
}

// Measures the whole table and stores its size. Returns -1 when it is wider than the rectangle,
// with the measured size kept all the same.
int GTable::fitContents(CDC *dc, const CRect &rect)
{
    for (GTableRow *row : m_rows) {
        // Rows and columns only grow while cells are fitted, so sizes from an earlier run must be
        // cleared or a table with shorter text would stay wide.
        row->setSize(0, 0);
    }
    for (GTableColumn *column : m_columns) {
        column->setSize(0, 0);
    }
    const int wanted = rect.Width() * getWidthPercent() / 100;
    int y = 0;
    int x = 0;
    for (GTableRow *row : m_rows) {
        row->fit(dc, CRect(rect.left, rect.top + y, rect.right, rect.bottom));
        y += row->getHeight();
        // Columns grow from row to row, so a later row can give a larger sum. If the first row
        // needs 40 + 60 and the second 50 + 30, the sums are 100 and then 50 + 60 = 110.
        x = std::max(x, row->getWidth());
    }
    // The percentage is a target, not a limit. With 600 available and 50 percent, 300 are wanted;
    // columns that need 240 leave 60 for the expanding ones. Heights need no new measuring,
    // because cell lines do not wrap.
    if (x < wanted) {
        std::vector<GTableColumn *> expanding;
        std::copy_if(m_columns.begin(), m_columns.end(), std::back_inserter(expanding),
                     [](const GTableColumn *c) { return c->getExpand(); });
        lintrel::detail::spread(expanding, wanted - x, [&x](GTableColumn &c, int share) {
            c.setSize(c.getWidth() + share, c.getHeight());
            x += share;
        });
    }
    size(x, y);
    return x > rect.Width() ? -1 : 0;
}

// Draws the rows from firstRow to lastRow inclusive, cut to those that exist, and returns the y
// just below the last one. With an empty range that is the top of the rectangle.
int GTable::stackRows(CDC *dc, const CRect &rect, int firstRow, int lastRow)
{
    CDCSave save(*dc);
    int y = rect.top;
    for (int i = std::max(firstRow, 0); i <= lastRow && i < getRowCount(); ++i) {
        GTableRow *row = m_rows[i];
        row->draw(dc, CRect(rect.left, y, rect.right, y + row->getHeight()));
        y += row->getHeight();
    }
    return y;
}

int GTable::drawContents(CDC *dc, const CRect &rect)
{
    const int y = stackRows(dc, rect, 0, getRowCount() - 1);
    // Space below the rows is painted in column strips, so column colours run down to the bottom;
    // what lies right of the columns takes the table's own colour.
    if (y < rect.bottom) {
        CDCSave save(*dc);
        int x = rect.left;
        for (GTableColumn *column : m_columns) {
            fill(dc, CRect(x, y, x + column->getWidth(), rect.bottom),
                 column->getBackgroundColor());
            x += column->getWidth();
        }
        fill(dc, CRect(x, y, rect.right, rect.bottom), m_settings.getBackgroundColor());
    }
    return 0;
}

// Gives the height needed to draw a range of rows with its frame. It limits the range just as
// stackRows does, so both agree on the rows. With a border of 1, no padding and two rows of 20 the
// result is 42. Row heights must have been fitted before.
int GTable::partHeight(int firstRow, int lastRow) const
{
    int h = 2 * getBorderWidth() + getPadding().top + getPadding().bottom;
    for (int i = std::max(firstRow, 0); i <= lastRow && i < getRowCount(); ++i) {
        h += m_rows[i]->getHeight();
    }
    return h;
}

// Draws a part of the table with a full background and border of its own. These come first because
// the cells are painted over them.
int GTable::drawRows(CDC *dc, const CRect &rect, int firstRow, int lastRow)
{
    drawBackground(dc, rect);
    drawBorder(dc, rect);
    stackRows(dc, inner(rect), firstRow, lastRow);
    return 0;
}
