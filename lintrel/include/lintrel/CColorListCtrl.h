// CColorListCtrl, the suite's report list: a Qt table view over a model that keeps one row
// object per item, one cell object per column of the row and one column object per column,
// each with its own colours, painted cell by cell by the list's delegate.
#ifndef LINTREL_CCOLORLISTCTRL_H
#define LINTREL_CCOLORLISTCTRL_H

#include <memory>
#include <vector>

#include <QIcon>
#include <QList>

#include "mfc/CWnd.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKStringArray.h"

class QTableView;
class CColorListCtrl;
class CListCtrlRow;

namespace lintrel::detail {
class ColorListModel;
class ColorListDelegate;
} // namespace lintrel::detail

using DWORD_PTR = std::uintptr_t;

// Colour value meaning "not set": the next colour in the resolution order applies.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

// List column formats.
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;

// Column widths that fit the column's contents, or its contents and its header.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// Image lists of a list.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;

// Owner-draw actions and item states.
constexpr UINT ODA_DRAWENTIRE = 0x1;
constexpr UINT ODA_SELECT = 0x2;
constexpr UINT ODA_FOCUS = 0x4;
constexpr UINT ODS_SELECTED = 0x1;
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_FOCUS = 0x10;

class CListCtrlColumn : public CObject {
public:
    CListCtrlColumn(CColorListCtrl *list, int index) : m_list(list), m_index(index) {}

    CColorListCtrl *GetList() const { return m_list; }
    CColorListCtrl *GetOwner() const { return m_list; }
    int GetIndex() const { return m_index; }
    void SetWidth(int width);
    int GetWidth() const;
    void SetTitle(const zeviq::ZKString &title);
    zeviq::ZKString GetTitle() const;
    // Also sets the list column's format: centred, right or left.
    void SetTextAlign(int align);
    int GetTextAlign() const { return m_align; }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
    // The own colour when it is set or when only the own colour is asked for, else the list's.
    COLORREF GetTextColor(bool ownOnly = false) const;
    COLORREF GetBackgroundColor(bool ownOnly = false) const;

private:
    friend class lintrel::detail::ColorListModel;
    CColorListCtrl *m_list;
    int m_index;
    COLORREF m_textColor = CLR_NONE;
    COLORREF m_backgroundColor = CLR_NONE;
    int m_align = 0;
};

class CListCtrlCell : public CObject {
public:
    enum : int {
        AlignLeft = 0x10000,
        AlignCenter = 0x20000,
        AlignRight = 0x40000,
        AlignMask = 0x70000,
        ProgressBar = 0x1000000,
    };

    CListCtrlCell(CListCtrlRow *row, int column) : m_row(row), m_column(column) {}

    CListCtrlRow *GetRow() const { return m_row; }
    CListCtrlRow *GetOwner() const { return m_row; }
    CColorListCtrl *GetList() const;
    int GetColumn() const { return m_column; }
    void SetText(const zeviq::ZKString &text);
    zeviq::ZKString GetText() const;
    void SetData(void *data) { m_data = data; }
    void *GetData() const { return m_data; }
    void SetTextAlign(int align) { m_flags = (m_flags & ~AlignMask) | (align & AlignMask); }
    int GetTextAlign() const { return m_flags & AlignMask; }
    int GetFlags() const { return m_flags; }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
    // Each of these also shows the progress bar.
    void SetProgressBarPosition(UINT position);
    void SetProgressBarMaxPosition(UINT maximum);
    void SetProgressBarColor(COLORREF color);
    void SetProgressBarTextColor(COLORREF color);
    UINT GetProgressBarPosition() const { return m_position; }
    UINT GetProgressBarMaxPosition() const { return m_maximum; }
    // The colours the cell is drawn in: its own, else the state's, the column's, the row's,
    // the list's and the system's, in that order.
    COLORREF GetTextColor(bool ownOnly = false) const;
    COLORREF GetBackgroundColor(bool ownOnly = false, bool ignoreSelection = false) const;

    virtual void draw(CDC *dc, const CRect &rect, UINT action);

private:
    CListCtrlRow *m_row;
    int m_column;
    COLORREF m_textColor = CLR_NONE;
    COLORREF m_backgroundColor = CLR_NONE;
    void *m_data = nullptr;
    int m_flags = 0;
    COLORREF m_barColor = CLR_NONE;
    COLORREF m_barTextColor = CLR_NONE;
    UINT m_position = 0;
    UINT m_maximum = 0;
};

class CListCtrlRow : public CObject {
public:
    CListCtrlRow(CColorListCtrl *list, int index, int columns);

    CColorListCtrl *GetList() const { return m_list; }
    CColorListCtrl *GetOwner() const { return m_list; }
    int GetIndex() const { return m_index; }
    int GetCellCount() const { return m_cellCount; }
    CListCtrlCell *GetCell(int column) const;
    void SetTextColor(COLORREF color) { m_textColor = color; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
    COLORREF GetTextColor(bool ownOnly = false) const;
    COLORREF GetBackgroundColor(bool ownOnly = false) const;
    // From the state of the row's last paint.
    bool IsSelected() const { return (m_drawState & ODS_SELECTED) != 0; }
    bool IsDisabled() const { return (m_drawState & ODS_DISABLED) != 0; }
    bool HasFocus() const { return (m_drawState & ODS_FOCUS) != 0; }
    void setDrawState(UINT state) { m_drawState = state; }

    // Draws the cells laid out from the item rectangle's left edge by the column widths.
    virtual void draw(CDC *dc, const CRect &rect, UINT action);

private:
    friend class lintrel::detail::ColorListModel;
    CColorListCtrl *m_list;
    int m_index;
    // Made at their first use: most rows of a long list are never asked for theirs.
    mutable std::vector<std::unique_ptr<CListCtrlCell>> m_cells;
    int m_cellCount;
    COLORREF m_textColor = CLR_NONE;
    COLORREF m_backgroundColor = CLR_NONE;
    UINT m_drawState = 0;
};

class CColorListCtrl : public CWnd {
public:
    enum : int {
        FullRowSelect = 0x80000,
        FirstCellSelect = 0x100000,
        ButtonColorsUnfocused = 0x200000,
        HideSelectionUnfocused = 0x400000,
        GridLines = 0x800000,
    };

    CColorListCtrl();
    ~CColorListCtrl() override;

    // The view the list stands on; a list bound to a table view made elsewhere (a dialog
    // template's) takes it over at its first use.
    QTableView *view() const;
    // The view a dialog template makes for a list that its dialog binds later.
    static QTableView *createView(QWidget *parent);

    // Entries are a title, or a title, a vertical bar and left, center, centre or right.
    void SetColumns(const zeviq::ZKStringArray &columns);
    void SetColumns(const wchar_t **columns);
    int GetColumnCount() const;

    int Insert(int index, const zeviq::ZKStringArray &texts, int image = -1, int stateImage = -1,
               void *data = nullptr, bool select = false);
    int Insert(int index, const zeviq::ZKString &text, int image = -1, int stateImage = -1,
               void *data = nullptr, bool select = false);
    int Add(const zeviq::ZKStringArray &texts, int image = -1, int stateImage = -1,
            void *data = nullptr, bool select = false);
    int Add(const zeviq::ZKString &text, int image = -1, int stateImage = -1, void *data = nullptr,
            bool select = false);

    CListCtrlRow *GetRow(int row) const;
    CListCtrlColumn *GetColumn(int column) const;
    CListCtrlCell *GetCell(int row, int column) const;

    void SetRowTextColor(int row, COLORREF color);
    void SetRowBackgroundColor(int row, COLORREF color);
    void SetColumnTextColor(int column, COLORREF color);
    void SetColumnBackgroundColor(int column, COLORREF color);
    void SetColumnTextAlign(int column, int align);
    void SetCellTextColor(int row, int column, COLORREF color);
    void SetCellBackgroundColor(int row, int column, COLORREF color);
    void SetCellTextAlign(int row, int column, int align);
    zeviq::ZKString GetColumnTitle(int column) const;
    void SetColumnTitle(int column, const zeviq::ZKString &title);
    void SetAllColumnWidths(int width);

    // Off, the list's changes are not shown, nor signalled to its view, until it is on
    // again; then the view takes the rows anew, as a long refill wants.
    void SetRedraw(BOOL redraw);
    void SetFlags(int flags);
    int GetFlags() const { return m_flags; }
    void SetGridColor(COLORREF color);
    COLORREF GetGridColor() const;
    // The list's own text and background colours (its palette's text and base).
    COLORREF GetTextColor() const;
    COLORREF GetBackgroundColor() const;
    // CLR_NONE when the selection is not shown.
    COLORREF GetSelectedTextColor() const;
    COLORREF GetSelectedBackgroundColor() const;

    void SelectItem(int item, bool select = true);
    void SelectAllItems();
    void UnselectAllItems();
    bool IsItemSelected(int item) const;
    // The selected item when exactly one is selected, else -1.
    int GetSelectedRow() const;
    int GetFirstSelectedRow() const;
    int GetLastSelectedRow() const;
    int GetSelectedRows(zeviq::ZKArray<int> &rows) const;
    int FindData(DWORD_PTR data) const;
    void SetItemImage(int item, int image);
    int GetItemImage(int item) const;
    // Kept as image + 1 in the state-image bits; a negative image clears them.
    void SetItemStateImage(int item, int image);
    int GetItemStateImage(int item) const;

    // The list-view operations the row, cell and column objects follow.
    int GetItemCount() const;
    int InsertItem(int index, const zeviq::ZKString &text, int image = -1);
    BOOL DeleteItem(int item);
    // Rows in increasing order; false, removing none, when one is not a row.
    BOOL DeleteItems(const std::vector<int> &items);
    BOOL DeleteAllItems();
    int InsertColumn(int index, const zeviq::ZKString &title, int format = LVCFMT_LEFT,
                     int width = -1);
    BOOL DeleteColumn(int column);
    BOOL SetItemText(int item, int subItem, const zeviq::ZKString &text);
    zeviq::ZKString GetItemText(int item, int subItem) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    void SetImageList(const QList<QIcon> &icons, int which);
    const QList<QIcon> *GetImageList(int which) const;
    BOOL EnsureVisible(int item);

    // Paints the cell of one item in its rectangle; the row's draw state becomes state.
    virtual void DrawItem(CDC *dc, int item, int column, const CRect &rect, UINT state);

    // A system colour as the list shows it, from its palette.
    enum SystemColor {
        Window,
        WindowText,
        ButtonFace,
        ButtonText,
        GrayText,
        Highlight,
        HighlightText
    };
    COLORREF systemColor(SystemColor which) const;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    friend class lintrel::detail::ColorListModel;
    friend class CListCtrlColumn;
    friend class CListCtrlCell;
    void adopt(QTableView *view) const;
    int fittedWidth(QTableView *table, int column) const;

    std::unique_ptr<lintrel::detail::ColorListModel> m_model;
    std::unique_ptr<lintrel::detail::ColorListDelegate> m_delegate;
    int m_flags = 0;
    COLORREF m_gridColor = CLR_NONE; // the button face until one is set
    QList<QIcon> m_smallImages;
    QList<QIcon> m_stateImages;
    bool m_hasSmallImages = false;
    bool m_hasStateImages = false;
};

#endif
