// GTable, a boxed layout object holding a table of text cells: rows and columns made on demand,
// column widths and row heights measured from the cells' texts, minimum widths and expanding
// columns, and colours, alignment and fonts that a cell takes from its row, its column and the
// table. GTableObject holds the settings the table, its rows, columns and cells share.
#ifndef LINTREL_GTABLE_H
#define LINTREL_GTABLE_H

#include <memory>
#include <vector>

#include "lintrel/GColor.h"
#include "lintrel/GFont.h"
#include "lintrel/GObject.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKStringArray.h"

class GTable;

class GTableObject {
public:
    // The alignment word; 0 in a field means not set.
    enum : unsigned {
        HAlignMask = 0x7000, // any other value than centre or right is left
        AlignLeft = 0x1000,
        AlignCentre = 0x2000,
        AlignRight = 0x4000,
        VAlignMask = 0x70000, // any other value than middle or bottom is top
        AlignTop = 0x10000,
        AlignMiddle = 0x20000,
        AlignBottom = 0x40000,
    };
    enum Padding { PaddingLeft = 0, PaddingRight = 1, PaddingTop = 2, PaddingBottom = 3 };

    explicit GTableObject(GTable *table = nullptr) : m_table(table) {}
    virtual ~GTableObject() = default;
    // Copies would share (and both delete) the rows, cells and fonts.
    GTableObject(const GTableObject &) = delete;
    GTableObject &operator=(const GTableObject &) = delete;

    // The own colour, else the table's own, else the system's window-text (window) colour.
    // The second flag is not used.
    virtual COLORREF getForegroundColor(bool ownOnly = false, bool = false) const;
    virtual COLORREF setForegroundColor(COLORREF colour);
    virtual COLORREF getBackgroundColor(bool ownOnly = false, bool = false) const;
    virtual COLORREF setBackgroundColor(COLORREF colour);
    // The own alignment, else the table's own, else 0.
    virtual int getHAlign(bool ownOnly = false) const;
    virtual void setHAlign(int align);
    virtual int getVAlign(bool ownOnly = false) const;
    virtual void setVAlign(int align);
    // The own font, else the table's own, else none: the device context's current font.
    virtual GFont *getFont(bool ownOnly = false) const;
    // Both return the previous size.
    CSize setSize(int width, int height) { return setSize(CSize(width, height)); }
    virtual CSize setSize(const CSize &size);
    virtual CSize getSize() const { return m_size; }
    // Both return the previous value.
    virtual int setWidth(int width);
    virtual int setHeight(int height);
    virtual int getWidth() const { return m_size.cx; }
    virtual int getHeight() const { return m_size.cy; }

    int getPadding(Padding side) const { return m_padding[side]; }
    void setPadding(Padding side, int value) { m_padding[side] = value; }
    void setFont(const GFont &font);
    // Inherits the font again.
    void useDefaultFont() { m_font.reset(); }
    GTable *getTable() const { return m_table; }

protected:
    void setOwner(GTable *table) { m_table = table; }
    // The table's own settings, null without a table.
    const GTableObject *tableSettings() const;

private:
    GTable *m_table;
    GColor m_background = GCOLOR_NONE;
    GColor m_foreground = GCOLOR_NONE;
    unsigned m_align = 0;
    std::unique_ptr<GFont> m_font;
    CSize m_size;
    int m_padding[4] = {4, 4, 1, 1};
};

class GTableColumn : public GTableObject {
public:
    GTableColumn(GTable *table, int index) : GTableObject(table), m_index(index) {}

    // The own colour, else the table's even or odd column colour (which may be none).
    COLORREF getForegroundColor(bool ownOnly = false, bool = false) const override;
    COLORREF getBackgroundColor(bool ownOnly = false, bool = false) const override;
    // Never narrower than the minimum width.
    int setWidth(int width) override;

    void setMinWidth(int width) { m_minWidth = width; }
    int getMinWidth() const { return m_minWidth; }
    void setExpand(bool expand) { m_expand = expand; }
    bool getExpand() const { return m_expand; }
    int index() const { return m_index; }

private:
    int m_index;
    int m_minWidth = 0;
    bool m_expand = false;
};

class GTableCell;

class GTableRow : public GTableObject {
public:
    GTableRow(GTable *table, int index) : GTableObject(table), m_index(index) {}
    ~GTableRow() override;

    // The own colour, else the table's even or odd row colour (which may be none).
    COLORREF getForegroundColor(bool ownOnly = false, bool = false) const override;
    COLORREF getBackgroundColor(bool ownOnly = false, bool = false) const override;
    // The cells side by side in their columns' widths; the rest of the row in its background.
    virtual int draw(CDC *dc, const CRect &rect);
    // Widens the columns to its cells; as wide as the columns and as high as its highest cell.
    virtual int fit(CDC *dc, const CRect &rect);

    GTableCell *getCell(int column) const;
    int index() const { return m_index; }
    void addCell(GTableCell *cell) { m_cells.push_back(cell); }

private:
    int m_index;
    std::vector<GTableCell *> m_cells;
};

class GTableCell : public GTableObject {
public:
    GTableCell(GTable *table, GTableColumn *column, GTableRow *row)
        : GTableObject(table), m_column(column), m_row(row)
    {
    }

    // Colours: the own, the row's, the column's, the table's own, the system's. Alignment and
    // font: the own, the column's own, the row's own, the table's own.
    COLORREF getForegroundColor(bool ownOnly = false, bool = false) const override;
    COLORREF getBackgroundColor(bool ownOnly = false, bool = false) const override;
    int getHAlign(bool ownOnly = false) const override;
    int getVAlign(bool ownOnly = false) const override;
    GFont *getFont(bool ownOnly = false) const override;
    // Its lines (cut at line feeds) in its font, with its padding.
    virtual int fit(CDC *dc, const CRect &rect);
    virtual int draw(CDC *dc, const CRect &rect);
    // Makes the row and the column at least as high and wide.
    CSize setSize(const CSize &size) override;

    GTableColumn *getColumn() const { return m_column; }
    GTableRow *getRow() const { return m_row; }
    void setText(const zeviq::ZKString &text) { m_text = text; }
    const zeviq::ZKString &getText() const { return m_text; }

private:
    GTableColumn *m_column;
    GTableRow *m_row;
    zeviq::ZKString m_text;
};

class GTable : public GBlockObject {
public:
    // No background, no border, no padding; centred and in the middle.
    explicit GTable(GObject *owner = nullptr);
    ~GTable() override;

    // Every row gets a cell for it; returns its index.
    int addColumn();
    // With a cell for every column; returns its index.
    int addRow();
    // Adds columns until there are n; never removes.
    void setColumnCount(int n);
    // A row with the text in its first cell (dropped when there are no columns and none may be
    // added); returns the row's index.
    int add(const zeviq::ZKString &text, bool addColumnIfNone = true);
    // A row with texts[i] in cell i, after adding columns for every text when asked.
    int add(const zeviq::ZKStringArray &texts, bool addColumns = true);

    GTableRow *getRow(int index) const;
    GTableColumn *getColumn(int index) const;
    GTableCell *getCell(int row, int column) const;
    int getRowCount() const { return static_cast<int>(m_rows.size()); }
    int getColumnCount() const { return static_cast<int>(m_columns.size()); }

    // Indexes out of range are ignored.
    void setRowBackgroundColor(int row, COLORREF colour);
    void setRowForegroundColor(int row, COLORREF colour);
    void setRowTextColor(int row, COLORREF colour) { setRowForegroundColor(row, colour); }
    void setRowHAlign(int row, int align);
    void setRowVAlign(int row, int align);
    void setColumnBackgroundColor(int column, COLORREF colour);
    void setColumnForegroundColor(int column, COLORREF colour);
    void setColumnTextColor(int column, COLORREF colour)
    {
        setColumnForegroundColor(column, colour);
    }
    void setColumnHAlign(int column, int align);
    void setColumnVAlign(int column, int align);
    void setCellBackgroundColor(int row, int column, COLORREF colour);
    void setCellForegroundColor(int row, int column, COLORREF colour);
    void setCellTextColor(int row, int column, COLORREF colour)
    {
        setCellForegroundColor(row, column, colour);
    }
    void setCellHAlign(int row, int column, int align);
    void setCellVAlign(int row, int column, int align);

    void setEvenRowBackgroundColor(COLORREF c) { m_evenRowBackground = c; }
    void setOddRowBackgroundColor(COLORREF c) { m_oddRowBackground = c; }
    void setEvenRowForegroundColor(COLORREF c) { m_evenRowForeground = c; }
    void setOddRowForegroundColor(COLORREF c) { m_oddRowForeground = c; }
    void setEvenColumnBackgroundColor(COLORREF c) { m_evenColumnBackground = c; }
    void setOddColumnBackgroundColor(COLORREF c) { m_oddColumnBackground = c; }
    void setEvenColumnForegroundColor(COLORREF c) { m_evenColumnForeground = c; }
    void setOddColumnForegroundColor(COLORREF c) { m_oddColumnForeground = c; }
    // Row or column 0 is even.
    COLORREF rowBackground(int index) const;
    COLORREF rowForeground(int index) const;
    COLORREF columnBackground(int index) const;
    COLORREF columnForeground(int index) const;

    // The table's own settings: what cells, rows and columns fall back to.
    GTableObject &settings() { return m_settings; }
    const GTableObject &settings() const { return m_settings; }
    // With arguments, the settings'; without, the box's (GBlockObject's and GObject's).
    using GBlockObject::getBackgroundColor;
    using GBlockObject::getHAlign;
    using GBlockObject::getVAlign;
    COLORREF getForegroundColor(bool ownOnly, bool) const
    {
        return m_settings.getForegroundColor(ownOnly);
    }
    COLORREF getBackgroundColor(bool ownOnly, bool) const
    {
        return m_settings.getBackgroundColor(ownOnly);
    }
    int getHAlign(bool ownOnly) const { return m_settings.getHAlign(ownOnly); }
    int getVAlign(bool ownOnly) const { return m_settings.getVAlign(ownOnly); }
    virtual GFont *getFont(bool ownOnly = false) const { return m_settings.getFont(ownOnly); }
    void setFont(const GFont &font) { m_settings.setFont(font); }
    void useDefaultFont() { m_settings.useDefaultFont(); }

    // The rows stacked and measured; the missing width percentage shared out over the
    // expanding columns. -1 when wider than rect.
    int fitContents(CDC *dc, const CRect &rect) override;
    // The rows from the top; below them the columns' strips in their colours.
    int drawContents(CDC *dc, const CRect &rect) override;
    // Rows firstRow to lastRow (those that exist) in the box's background and border: a part
    // of a table split between printed pages, as high as partHeight gives.
    int drawRows(CDC *dc, const CRect &rect, int firstRow, int lastRow);
    int partHeight(int firstRow, int lastRow) const;

private:
    // Draws the rows stacked from rect.top; returns where they end.
    int stackRows(CDC *dc, const CRect &rect, int firstRow, int lastRow);

    GTableObject m_settings;
    std::vector<GTableRow *> m_rows;
    std::vector<GTableColumn *> m_columns;
    COLORREF m_evenRowBackground = GCOLOR_NONE;
    COLORREF m_oddRowBackground = GCOLOR_NONE;
    COLORREF m_evenRowForeground = GCOLOR_NONE;
    COLORREF m_oddRowForeground = GCOLOR_NONE;
    COLORREF m_evenColumnBackground = GCOLOR_NONE;
    COLORREF m_oddColumnBackground = GCOLOR_NONE;
    COLORREF m_evenColumnForeground = GCOLOR_NONE;
    COLORREF m_oddColumnForeground = GCOLOR_NONE;
};

#endif
