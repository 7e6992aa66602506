// GGrid, a table of text for a page: columns with titles, fonts, colours, alignment and leave
// to shrink or expand, rows with one cell per column, and cells with text or any layout object;
// a paragraph whose lines are its rows, so a page splits it between rows.
#ifndef LINTREL_GGRID_H
#define LINTREL_GGRID_H

#include <memory>
#include <vector>

#include "lintrel/GParagraph.h"

class GGrid;
class GGridRow;

class GGridColumn : public GObject {
public:
    GGridColumn(GGrid *grid, int index);

    int index() const { return m_index; }
    GGrid *grid() const { return m_grid; }
    void setText(const zeviq::ZKString &title) { m_title = title; }
    const zeviq::ZKString &getText() const { return m_title; }
    void fgColor(COLORREF colour) { m_text = colour; }
    void bgColor(COLORREF colour) { m_background = colour; }
    void borderColor(COLORREF colour) { m_border = colour; }
    void setFont(const GFont &font) { m_font = std::make_unique<GFont>(font); }
    void useDefaultFont() { m_font.reset(); }
    void setBorder(unsigned sides, COLORREF colour);
    void setMinWidth(int width) { m_minWidth = width; }
    int minWidth() const { return m_minWidth; }

    // Its own settings only.
    GFont *font() override { return m_font.get(); }
    COLORREF bgColor() const override { return m_background; }
    COLORREF fgColor() const override { return m_text; }
    COLORREF borderColor() const override { return m_border; }
    int getHAlign() const override { return flags() & HAlignMask; }
    int getVAlign() const override { return flags() & VAlignMask; }
    // Starts the column at its title's width.
    int fit(CDC *dc, const CRect &rect) override;
    int draw(CDC *, const CRect &) override { return 0; }

private:
    int m_index;
    GGrid *m_grid;
    COLORREF m_text = GCOLOR_NONE;
    COLORREF m_background = GCOLOR_NONE;
    COLORREF m_border = GCOLOR_NONE;
    int m_minWidth = 0;
    std::unique_ptr<GFont> m_font;
    zeviq::ZKString m_title;
};

class GGridCell : public GObject {
public:
    GGridCell(GGrid *grid, GGridColumn *column, GGridRow *row);
    ~GGridCell() override;

    GGrid *grid() const { return m_grid; }
    GGridRow *row() const { return m_row; }
    GGridColumn *column() const { return m_column; }
    void setText(const zeviq::ZKString &text) { m_text = text; }
    void setText(unsigned stringId);
    // printf-style, with the string resource as the format.
    void setTextFmt(unsigned formatId, ...);
    const zeviq::ZKString &getText() const { return m_text; }
    // Takes the place of the text; the cell owns it.
    void setContents(GObject *contents);
    GObject *contents() const { return m_contents; }
    void fgColor(COLORREF colour) { m_textColour = colour; }
    void bgColor(COLORREF colour) { m_background = colour; }
    void borderColor(COLORREF colour) { m_border = colour; }
    void setFont(const GFont &font) { m_font = std::make_unique<GFont>(font); }
    void useDefaultFont() { m_font.reset(); }
    // In screen pixels, scaled to the device when fitted and drawn.
    const GPadding &padding() const { return m_padding; }
    void setPadding(const GPadding &padding) { m_padding = padding; }
    void setPadding(int left, int right, int top, int bottom);
    void setMinWidth(int width) { m_minWidth = width; }
    int minWidth() const { return m_minWidth; }
    void spanCols(int columns) { m_span = columns; }
    int spanCols() const { return m_span; }
    void setBorder(unsigned sides, COLORREF colour);

    // Resolved: the cell's own, then the row's or column's, then the grid's (see the grid).
    GFont *font() override;
    COLORREF fgColor() const override;
    COLORREF bgColor() const override;
    COLORREF borderColor() const override;
    virtual int getHAlign(bool ownOnly) const;
    virtual int getVAlign(bool ownOnly) const;
    int getHAlign() const override { return getHAlign(false); }
    int getVAlign() const override { return getVAlign(false); }
    int fit(CDC *dc, const CRect &rect) override;
    int draw(CDC *dc, const CRect &rect) override;

private:
    bool shrinks() const;
    UINT format() const;

    GGrid *m_grid;
    GGridColumn *m_column;
    GGridRow *m_row;
    zeviq::ZKString m_text;
    GObject *m_contents = nullptr;
    COLORREF m_textColour = GCOLOR_NONE;
    COLORREF m_background = GCOLOR_NONE;
    COLORREF m_border = GCOLOR_NONE;
    std::unique_ptr<GFont> m_font;
    GPadding m_padding{4, 4, 1, 1};
    int m_minWidth = 0;
    int m_span = 1;
};

class GGridRow : public GObjectLine {
public:
    GGridRow(GGrid *grid, int index);
    ~GGridRow() override;

    int index() const { return m_index; }
    GGrid *grid() const { return m_grid; }
    GGridCell *cell(int column) const;
    int cellCount() const { return static_cast<int>(m_cells.size()); }
    void addCell(GGridCell *cell) { m_cells.push_back(cell); }
    void fgColor(COLORREF colour) { m_text = colour; }
    void bgColor(COLORREF colour) { m_background = colour; }
    void borderColor(COLORREF colour) { m_border = colour; }
    void setFont(const GFont &font) { m_font = std::make_unique<GFont>(font); }
    void useDefaultFont() { m_font.reset(); }
    void setBorder(unsigned sides, COLORREF colour);
    void setMinWidth(int width) { m_minWidth = width; }
    int minWidth() const { return m_minWidth; }

    // Its own settings only.
    GFont *font() override { return m_font.get(); }
    COLORREF bgColor() const override { return m_background; }
    COLORREF fgColor() const override { return m_text; }
    COLORREF borderColor() const override { return m_border; }
    int getHAlign() const override { return flags() & HAlignMask; }
    int getVAlign() const override { return flags() & VAlignMask; }
    // Widens the columns to its cells; a second pass spreads what spanning cells lack.
    int fit(CDC *dc, const CRect &rect) override;
    int draw(CDC *dc, const CRect &rect) override;
    int drawBorders(CDC *dc, const CRect &rect) override;

private:
    // The columns a cell spans from column: [column, end).
    int spanEnd(int column) const;
    int widthOf(int from, int to) const;

    int m_index;
    GGrid *m_grid;
    COLORREF m_text = GCOLOR_NONE;
    COLORREF m_background = GCOLOR_NONE;
    COLORREF m_border = GCOLOR_NONE;
    std::vector<GGridCell *> m_cells;
    std::unique_ptr<GFont> m_font;
    int m_minWidth = 0;
};

class GGrid : public GParagraph {
public:
    GGrid();
    ~GGrid() override;

    // Every existing row gets a cell for it.
    GGridColumn *addColumn();
    GGridRow *addRow();
    // Adds columns until there are n; never removes.
    void setColumnCount(int n);
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int rowCount() const { return static_cast<int>(m_lines.size()); }
    GGridColumn *column(int index) const;
    GGridRow *row(int index) const;
    GGridCell *cell(int row, int column) const;

    void setFont(const GFont &font) { m_font = std::make_unique<GFont>(font); }
    void useDefaultFont() { m_font.reset(); }
    // The own font, else the owner's.
    GFont *font() override;
    void fgColor(COLORREF colour) { m_text = colour; }
    void bgColor(COLORREF colour) { m_background = colour; }
    void borderColor(COLORREF colour) { m_border = colour; }
    // The grid's own colours, GCOLOR_NONE when not set.
    COLORREF fgColor() const override { return m_text; }
    COLORREF bgColor() const override { return m_background; }
    COLORREF borderColor() const override { return m_border; }
    void setBorder(unsigned sides, COLORREF colour);
    void setEvenRowForegroundColor(COLORREF c) { m_evenRowText = c; }
    void setOddRowForegroundColor(COLORREF c) { m_oddRowText = c; }
    void setEvenRowBackgroundColor(COLORREF c) { m_evenRowBackground = c; }
    void setOddRowBackgroundColor(COLORREF c) { m_oddRowBackground = c; }
    void setEvenColumnForegroundColor(COLORREF c) { m_evenColumnText = c; }
    void setOddColumnForegroundColor(COLORREF c) { m_oddColumnText = c; }
    void setEvenColumnBackgroundColor(COLORREF c) { m_evenColumnBackground = c; }
    void setOddColumnBackgroundColor(COLORREF c) { m_oddColumnBackground = c; }
    COLORREF alternateText(int row, int column) const;
    COLORREF alternateBackground(int row, int column) const;

    // Column widths from the titles and contents, held between the width percentages; the rows
    // stacked. Returns 1: a grid ends the line it is on.
    int fit(CDC *dc, const CRect &rect) override;
    int draw(CDC *dc, const CRect &rect) override;
    // Rows above the device's origin are left out; the row that crosses rect.bottom is the last.
    int draw(CDC *dc, const CRect &rect, int firstRow, int lastRow) override;
    int drawBorders(CDC *dc, const CRect &rect) override;
    virtual int drawBorders(CDC *dc, const CRect &rect, int firstRow, int lastRow);

private:
    template <typename Each>
    void walkRows(const CRect &rect, int first, int last, Each each);

    std::vector<GGridColumn *> m_columns;
    COLORREF m_evenRowBackground = GCOLOR_NONE;
    COLORREF m_oddRowBackground = GCOLOR_NONE;
    COLORREF m_evenRowText = GCOLOR_NONE;
    COLORREF m_oddRowText = GCOLOR_NONE;
    COLORREF m_evenColumnBackground = GCOLOR_NONE;
    COLORREF m_oddColumnBackground = GCOLOR_NONE;
    COLORREF m_evenColumnText = GCOLOR_NONE;
    COLORREF m_oddColumnText = GCOLOR_NONE;
    std::unique_ptr<GFont> m_font;
    COLORREF m_text = GCOLOR_NONE;
    COLORREF m_background = GCOLOR_NONE;
    COLORREF m_border = GCOLOR_NONE;
};

#endif
