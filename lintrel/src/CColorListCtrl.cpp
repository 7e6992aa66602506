// The colour list: its model of items, row, cell and column objects, the delegate that paints
// each cell and the view that adds the whole row's focus rectangle.
#include "lintrel/CColorListCtrl.h"

#include <algorithm>

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include "mfc/CDC.h"
#include "zeviq/ZKQt.h"

using zeviq::fromQString;
using zeviq::toQString;
using zeviq::ZKString;

namespace {

// Keeps a coloured table in ColorListModel, which owns the texts and the row and column objects,
// and shows it in a Qt table view. Changes go through the model, which signals the view at once
// or, between SetRedraw(FALSE) and SetRedraw(TRUE), gathers row and text changes into one signal.
// Painting runs the other way: the delegate calls DrawItem, which passes to the row's cell object,
// and that finds its colours in the cell, column, row and list. Row and column objects hold their
// own index, so an insertion or removal must renumber them.
constexpr int IconSize = 16;
// The state image is stored plus one in bits 12 to 15: image 0 is 0x1000, and 0 means none. The
// four bits hold images 0 to 14.
constexpr int StateImageShift = 12;
constexpr int StateImageMask = 0xF000;
// Longer titles are cut to this length, on insertion and by SetColumnTitle alike.
constexpr int TitleLimit = 260;

QColor toQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QRect toQRect(const CRect &r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// QRect's right() and bottom() are the last pixel inside, CRect's are one past it: left 10 and
// width 5 give right() 14 and here 15.
CRect fromQRect(const QRect &r) { return CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }

// Whatever is neither centre nor right, 0 included, becomes left.
int toFormat(int alignBits)
{
    switch (alignBits) {
    case CListCtrlCell::AlignCenter: return LVCFMT_CENTER;
    case CListCtrlCell::AlignRight: return LVCFMT_RIGHT;
    default: return LVCFMT_LEFT;
    }
}

Qt::Alignment toQtAlignment(int format)
{
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The dotted frame the system draws around a focused item.
void drawFocusRect(QPainter *p, const QRect &r)
{
    p->save();
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and height,
    // so the rectangle is shrunk to keep the frame inside r.
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

// Null when the widget's window object is not a CColorListCtrl, so the result has to be tested.
CColorListCtrl *listOfView(const QWidget *view)
{
    return dynamic_cast<CColorListCtrl *>(CWnd::FromHandlePermanent(const_cast<QWidget *>(view)));
}

// Adds the focus rectangle around the whole focused row under full-row selection, which no
// single cell can draw.
class ColorListView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The cells are painted first, or they would cover the frame.
        QTableView::paintEvent(event);
        CColorListCtrl *list = listOfView(this);
        if (!list || !(list->GetFlags() & CColorListCtrl::FullRowSelect) || !hasFocus()) {
            return;
        }
        QModelIndex current = currentIndex();
        if (!current.isValid() || model()->columnCount() == 0) {
            return;
        }
        QRect first = visualRect(model()->index(current.row(), 0));
        QRect last = visualRect(model()->index(current.row(), model()->columnCount() - 1));
        // visualRect answers in viewport coordinates, hence a painter on the viewport and not on
        // the view itself.
        QPainter painter(viewport());
        drawFocusRect(&painter, first.united(last));
    }
};

} // namespace

namespace lintrel::detail {

// One row's contents beside its row object. The number of texts need not match the number of
// columns, so reading goes through ColorListModel::text, which gives an empty string past the end.
struct ListItem {
    std::unique_ptr<CListCtrlRow> row;
    std::vector<QString> texts; // by sub-item; missing ones are empty
    std::vector<int> widths;    // each text's measured width, -1 until measured
    DWORD_PTR data = 0;
    int image = -1;
    int state = 0; // the state-image bits
};

// format aligns the header's title only. The cells ask the column object for their alignment,
// which is why CListCtrlColumn::SetTextAlign sets both.
struct ListColumn {
    std::unique_ptr<CListCtrlColumn> object;
    QString title;
    int format = LVCFMT_LEFT;
    int headerWidth = -1; // the header's fitted width of the title, -1 until measured
};

// Inserting and removing rows and columns here is what keeps the objects in step: whoever
// removes a row through the view removes its row object with it.
class ColorListModel : public QAbstractTableModel {
public:
    explicit ColorListModel(CColorListCtrl *list) : m_list(list) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(items.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }
    // Only the text is offered as a role; colours and images are fetched by the cell object while
    // it draws.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.isValid()) {
            return text(index.row(), index.column());
        }
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 ||
            section >= static_cast<int>(columns.size())) {
            return QVariant();
        }
        if (role == Qt::DisplayRole) {
            return columns[section].title;
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(toQtAlignment(columns[section].format));
        }
        return QVariant();
    }
    // Outside a batch the view hears of exactly the rows that go and can keep the rest of its
    // selection; in a batch the removal falls under the reset. The row objects go with their
    // items, so a CListCtrlRow pointer to a removed row must not be used afterwards.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount()) {
            return false;
        }
        if (!batch) {
            beginRemoveRows(QModelIndex(), row, row + count - 1);
        } else {
            resetInBatch();
        }
        items.erase(items.begin() + row, items.begin() + row + count);
        // The rows behind the gap have moved up: after rows 2 and 3 go, the former row 4 must hold
        // index 2.
        renumberRows(row);
        if (!batch) {
            endRemoveRows();
        }
        return true;
    }
    // Rows given in increasing order, removed in one pass however many there are: one by one,
    // each would move every row after it.
    void removeRowSet(const std::vector<int> &rows)
    {
        if (!batch) {
            // Going from the last row to the first keeps the numbers still to come valid, since a
            // removal moves only the rows after it.
            for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
                removeRows(*row, 1);
            }
            return;
        }
        resetInBatch();
        size_t next = 0;
        // rows must not be empty here, which DeleteItems sees to. kept is the place of the next
        // surviving item: when 1 and 3 go from six items, item 2 moves to 1, 4 to 2 and 5 to 3,
        // and everything from 4 on is erased.
        size_t kept = static_cast<size_t>(rows.front());
        for (size_t r = kept; r < items.size(); ++r) {
            if (next < rows.size() && static_cast<size_t>(rows[next]) == r) {
                ++next;
                continue;
            }
            items[kept++] = std::move(items[r]);
        }
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
        renumberRows(rows.front());
    }
    bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || column < 0 || count <= 0 || column + count > columnCount()) {
            return false;
        }
        beginRemoveColumns(QModelIndex(), column, column + count - 1);
        columns.erase(columns.begin() + column, columns.begin() + column + count);
        for (auto &item : items) {
            // A row holds only as many texts as were set, so one that ends before the column has
            // nothing to drop.
            if (static_cast<int>(item.texts.size()) > column) {
                auto end = std::min(item.texts.begin() + column + count, item.texts.end());
                item.texts.erase(item.texts.begin() + column, end);
            }
            // Widths are kept by column number, which has just shifted, so they are forgotten and
            // measured again when next asked for.
            item.widths.clear();
        }
        for (int i = column; i < columnCount(); ++i) {
            columns[i].object->m_index = i;
        }
        endRemoveColumns();
        return true;
    }

    int insertItem(int index, const QString &text)
    {
        ListItem item;
        item.texts.push_back(text);
        return insertItem(index, std::move(item));
    }
    // The item with its texts, data and images, in one insertion.
    int insertItem(int index, ListItem item)
    {
        if (index < 0) {
            return -1;
        }
        // An index past the end appends: with 3 rows, 10 becomes 3. The caller gets the index
        // really used.
        index = std::min(index, rowCount());
        if (!batch) {
            beginInsertRows(QModelIndex(), index, index);
        } else {
            resetInBatch();
        }
        // The row object is made for the present number of columns, and GetCell gives null beyond
        // it, so columns belong in the list before its rows.
        item.row = std::make_unique<CListCtrlRow>(m_list, index, columnCount());
        items.insert(items.begin() + index, std::move(item));
        renumberRows(index + 1);
        if (!batch) {
            endInsertRows();
        }
        return index;
    }
    // A batch resets the view only when rows come or go in it, and then from the first such
    // change on: a reset drops the selection and the current row, which a batch of changed
    // texts keeps.
    void beginBatch() { ++batch; }
    // Batches nest: only the call that brings the count back to 0 signals, and a surplus call does
    // nothing. After a reset the view reads everything anew; otherwise one signal spans the first
    // to the last row noted, with the unchanged rows between them.
    void endBatch()
    {
        if (batch <= 0 || --batch > 0) {
            return;
        }
        if (resetting) {
            // The batch's notes are cleared before the signal, because a slot it calls may change
            // the model again.
            resetting = false;
            changedRows = {-1, -1};
            endResetModel();
        } else if (changedRows.first >= 0) {
            const auto [first, last] = changedRows;
            changedRows = {-1, -1};
            // No row came or went, so the rows noted are still there; columns may have gone.
            if (columnCount() > 0) {
                emit dataChanged(index(first, 0), index(last, columnCount() - 1));
            }
        }
    }
    int insertColumn(int index, const QString &title, int format)
    {
        if (index < 0) {
            return -1;
        }
        index = std::min(index, columnCount());
        beginInsertColumns(QModelIndex(), index, index);
        ListColumn column;
        column.object = std::make_unique<CListCtrlColumn>(m_list, index);
        column.title = title.left(TitleLimit);
        column.format = format;
        columns.insert(columns.begin() + index, std::move(column));
        for (int i = index + 1; i < columnCount(); ++i) {
            columns[i].object->m_index = i;
        }
        // Sub-item texts stay with their columns.
        for (auto &item : items) {
            // Inserting at 1 turns the texts A, B into A, empty, B. A row with no text at or after
            // the index needs no shift, as it reads as empty there anyway.
            if (static_cast<int>(item.texts.size()) > index) {
                item.texts.insert(item.texts.begin() + index, QString());
            }
            item.widths.clear();
        }
        endInsertColumns();
        return index;
    }
    // Removes the rows and their objects; the columns stay.
    void clear()
    {
        if (!batch) {
            beginResetModel();
        } else {
            resetInBatch();
        }
        items.clear();
        if (!batch) {
            endResetModel();
        }
    }
    QString text(int row, int column) const
    {
        if (!validRow(row) || column < 0) {
            return QString();
        }
        const auto &texts = items[row].texts;
        return column < static_cast<int>(texts.size()) ? texts[column] : QString();
    }
    // A column past the row's last text grows the list with empty strings up to it. It need not
    // exist in the view yet; then the text is only stored and, outside a batch, nothing is
    // signalled.
    bool setText(int row, int column, const QString &text)
    {
        if (!validRow(row) || column < 0) {
            return false;
        }
        auto &texts = items[row].texts;
        if (column >= static_cast<int>(texts.size())) {
            texts.resize(column + 1);
        }
        texts[column] = text;
        // The kept width belonged to the old text; -1 makes textWidth measure the new one.
        if (auto &widths = items[row].widths; column < static_cast<int>(widths.size())) {
            widths[column] = -1;
        }
        if (batch) {
            changedInBatch(row);
        } else if (column < columnCount()) {
            QModelIndex i = index(row, column);
            emit dataChanged(i, i, {Qt::DisplayRole});
        }
        return true;
    }
    // For changes the model does not make itself, such as a colour stored in a row or cell object.
    // The signal covers the row's full width, since a row colour can show in each of its cells.
    void changedRow(int row)
    {
        if (!validRow(row)) {
            return;
        }
        if (batch) {
            changedInBatch(row);
        } else if (columnCount() > 0) {
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
    }
    // column must be valid, as it is used directly as an index. The fitted width is forgotten
    // before the signal goes out, so a slot that asks for it gets the width of the new title.
    void changedHeader(int column)
    {
        columns[column].headerWidth = -1;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    // The width the header fits a title to, kept while the title and the header's font stay:
    // the header lays the title out again at each question.
    int headerWidth(const QHeaderView *header, int column)
    {
        // A new header font makes the kept widths of all columns wrong, not only that of the one
        // asked for.
        if (!(header->font() == headerFont)) {
            for (auto &c : columns) {
                c.headerWidth = -1;
            }
            headerFont = header->font();
        }
        int &width = columns[column].headerWidth;
        if (width < 0) {
            width = header->sectionSizeHint(column);
        }
        return width;
    }
    // The cells' widths are kept for one font: another forgets them.
    void measureIn(const QFont &font)
    {
        // Has to run before textWidth, which cannot tell that a kept width was measured in another
        // font.
        if (!(font == widthsFont)) {
            for (auto &item : items) {
                item.widths.clear();
            }
            widthsFont = font;
        }
    }
    // A cell's text width in the font measureIn() was given, kept with the cell until its text
    // changes: a list fitted after every refresh then measures only the texts that came.
    template <typename Measure>
    int textWidth(int row, int column, Measure measure)
    {
        auto &widths = items[row].widths;
        // The widths grow on demand, with -1 for columns nobody has asked about.
        if (column >= static_cast<int>(widths.size())) {
            widths.resize(column + 1, -1);
        }
        if (widths[column] < 0) {
            widths[column] = measure(text(row, column));
        }
        return widths[column];
    }
    bool validRow(int row) const { return row >= 0 && row < rowCount(); }
    bool validColumn(int column) const { return column >= 0 && column < columnCount(); }

    std::vector<ListItem> items;
    std::vector<ListColumn> columns;
    int batch = 0;                           // SetRedraw(FALSE) calls not yet ended
    bool resetting = false;                  // the batch has begun a reset of the view
    std::pair<int, int> changedRows{-1, -1}; // the rows the batch changed, when not resetting
    QFont widthsFont;                        // the font of the widths kept in the items
    QFont headerFont;                        // the font of the header widths kept in the columns

private:
    // Before the batch's first row comes or goes.
    void resetInBatch()
    {
        // beginResetModel may be sent only once and must precede the first row change; endBatch
        // sends the matching end.
        if (!resetting) {
            resetting = true;
            beginResetModel();
        }
    }
    void changedInBatch(int row)
    {
        // The reset makes the view read all rows again, so single rows need no note.
        if (resetting) {
            return;
        }
        auto &[first, last] = changedRows;
        // Changes to rows 5, 2 and 9 widen the span from 5-5 to 2-5 and then 2-9; -1 stands for no
        // row yet.
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    void renumberRows(int from)
    {
        for (int i = from; i < rowCount(); ++i) {
            items[i].row->m_index = i;
        }
    }

    CColorListCtrl *m_list;
};

// Stands between Qt and the control: paint turns Qt's view of a cell into the ODS flags that
// DrawItem takes, while the measuring methods serve both Qt's sizeHint and the control's own
// fittedWidth, so that both arrive at the same room for a cell.
class ColorListDelegate : public QAbstractItemDelegate {
public:
    explicit ColorListDelegate(CColorListCtrl *list) : m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QWidget *view = option.widget;
        UINT state = 0;
        if (m_list->IsItemSelected(index.row())) {
            state |= ODS_SELECTED;
        }
        if (!(option.state & QStyle::State_Enabled)) {
            state |= ODS_DISABLED;
        }
        // Focus goes by row: each cell of the current row gets ODS_FOCUS, whichever of them is the
        // current one.
        if (auto *table = qobject_cast<const QTableView *>(view);
            table && table->hasFocus() && table->currentIndex().row() == index.row()) {
            state |= ODS_FOCUS;
        }
        CDC dc(painter);
        m_list->DrawItem(&dc, index.row(), index.column(), fromQRect(option.rect), state);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The text is measured first because textWidth also sets m_measuredHeight, which the next
        // line needs.
        const int text = textWidth(option.font, option.fontMetrics, index.data().toString());
        return QSize(cellWidth(text, index.column()), m_measuredHeight + 2);
    }
    // The room a cell needs beside its text: the margins and, in the first column, the images.
    int cellWidth(int textWidth, int column) const
    {
        // The 6 pixels are the margins of 4 and 2 that CListCtrlCell::draw leaves beside left- and
        // right-aligned text. In column 0 with both image lists, a text of 50 needs 50 + 6 + 17 +
        // 17 = 90.
        int width = textWidth + 6;
        if (column == 0) {
            for (int which : {LVSIL_STATE, LVSIL_SMALL}) {
                if (m_list->GetImageList(which)) {
                    width += IconSize + 1;
                }
            }
        }
        return width;
    }
    // Shaping a text is what costs, and a list's texts repeat: the texts measured before keep
    // their widths, and the font its height, while the font stays.
    int textWidth(const QFont &font, const QFontMetrics &metrics, const QString &text) const
    {
        // The cache serves one font at a time and is emptied when it reaches MaxMeasured texts,
        // which bounds its memory. The test for a negative height makes the first call fill in the
        // height even if the font equals a default QFont.
        if (!(font == m_measuredFont) || m_widths.size() >= MaxMeasured || m_measuredHeight < 0) {
            m_widths.clear();
            m_measuredFont = font;
            m_measuredHeight = metrics.height();
        }
        const auto found = m_widths.constFind(text);
        if (found != m_widths.constEnd()) {
            return *found;
        }
        const int width = metrics.horizontalAdvance(text);
        m_widths.insert(text, width);
        return width;
    }

private:
    static constexpr int MaxMeasured = 200000;
    CColorListCtrl *m_list;
    // These are mutable because sizeHint, which is const, fills them.
    mutable QFont m_measuredFont;
    mutable int m_measuredHeight = -1;
    mutable QHash<QString, int> m_widths;
};

} // namespace lintrel::detail

using lintrel::detail::ColorListDelegate;
using lintrel::detail::ColorListModel;

// --- columns ---

void CListCtrlColumn::SetWidth(int width) { m_list->SetColumnWidth(m_index, width); }

int CListCtrlColumn::GetWidth() const { return m_list->GetColumnWidth(m_index); }

void CListCtrlColumn::SetTitle(const ZKString &title) { m_list->SetColumnTitle(m_index, title); }

ZKString CListCtrlColumn::GetTitle() const { return m_list->GetColumnTitle(m_index); }

// Keeps the alignment for cells that set none of their own, and turns it into the header's format,
// since the header reads only that.
void CListCtrlColumn::SetTextAlign(int align)
{
    m_align = align & CListCtrlCell::AlignMask;
    ColorListModel &model = *m_list->m_model;
    if (model.validColumn(m_index)) {
        model.columns[m_index].format = toFormat(m_align);
        model.changedHeader(m_index);
    }
}

// With ownOnly the answer can be CLR_NONE, meaning no colour set here, which lets a cell go on to
// the next level; otherwise the list's colour fills in.
COLORREF CListCtrlColumn::GetTextColor(bool ownOnly) const
{
    return ownOnly || m_textColor != CLR_NONE ? m_textColor : m_list->GetTextColor();
}

COLORREF CListCtrlColumn::GetBackgroundColor(bool ownOnly) const
{
    return ownOnly || m_backgroundColor != CLR_NONE ? m_backgroundColor
                                                    : m_list->GetBackgroundColor();
}

// --- rows ---

CListCtrlRow::CListCtrlRow(CColorListCtrl *list, int index, int columns)
    : m_list(list), m_index(index), m_cellCount(std::max(columns, 0))
{
}

// Cells are made when first asked for, so a row that is neither drawn nor given cell settings
// holds none. Null for a column outside the count the row was made with.
CListCtrlCell *CListCtrlRow::GetCell(int column) const
{
    if (column < 0 || column >= m_cellCount) {
        return nullptr;
    }
    if (m_cells.empty()) {
        m_cells.resize(m_cellCount);
    }
    auto &cell = m_cells[column];
    if (!cell) {
        cell = std::make_unique<CListCtrlCell>(const_cast<CListCtrlRow *>(this), column);
    }
    return cell.get();
}

COLORREF CListCtrlRow::GetTextColor(bool ownOnly) const
{
    return ownOnly || m_textColor != CLR_NONE ? m_textColor : m_list->GetTextColor();
}

COLORREF CListCtrlRow::GetBackgroundColor(bool ownOnly) const
{
    return ownOnly || m_backgroundColor != CLR_NONE ? m_backgroundColor
                                                    : m_list->GetBackgroundColor();
}

void CListCtrlRow::draw(CDC *dc, const CRect &rect, UINT action)
{
    QPainter *p = dc->painter();
    const bool fullRow = (m_list->GetFlags() & CColorListCtrl::FullRowSelect) != 0;
    int left = rect.left;
    for (int column = 0; column < m_list->GetColumnCount(); ++column) {
        CListCtrlCell *cell = GetCell(column);
        if (!cell) {
            break;
        }
        CRect cellRect(left, rect.top, left + m_list->GetColumnWidth(column), rect.bottom);
        left = cellRect.right;
        // left has already moved on, so skipping a column outside the clip does not shift the ones
        // after it.
        if (p->hasClipping() && !p->clipBoundingRect().intersects(toQRect(cellRect))) {
            continue;
        }
        cell->draw(dc, cellRect, action);
        // When only selection or focus changes and the selection is not of full rows, column 0
        // alone looks different, so the loop can stop.
        if (action != ODA_DRAWENTIRE && !fullRow) {
            break;
        }
    }
    // Drawn after all the cells, whose backgrounds would otherwise cover it.
    if (fullRow && HasFocus()) {
        drawFocusRect(p, toQRect(rect));
    }
}

// --- cells ---

CColorListCtrl *CListCtrlCell::GetList() const { return m_row->GetList(); }

void CListCtrlCell::SetText(const ZKString &text)
{
    // The cell stores no text; it finds it in the list by the row's index and its own column, so
    // it depends on the row being renumbered correctly.
    GetList()->SetItemText(m_row->GetIndex(), m_column, text);
}

ZKString CListCtrlCell::GetText() const
{
    return GetList()->GetItemText(m_row->GetIndex(), m_column);
}

// Each of the progress setters switches the bar on, but draw shows one only while the maximum is
// above 0.
void CListCtrlCell::SetProgressBarPosition(UINT position)
{
    m_position = position;
    m_flags |= ProgressBar;
}

void CListCtrlCell::SetProgressBarMaxPosition(UINT maximum)
{
    m_maximum = maximum;
    m_flags |= ProgressBar;
}

void CListCtrlCell::SetProgressBarColor(COLORREF color)
{
    m_barColor = color;
    m_flags |= ProgressBar;
}

void CListCtrlCell::SetProgressBarTextColor(COLORREF color)
{
    m_barTextColor = color;
    m_flags |= ProgressBar;
}

// Takes the first colour found: grey when disabled, then the selection's, the cell's own, the
// column's, the row's, the list's and at last the system's button text. GetSelectedTextColor can
// itself give CLR_NONE, in an unfocused list that hides its selection; the search then goes on
// with the column.
COLORREF CListCtrlCell::GetTextColor(bool ownOnly) const
{
    if (ownOnly) {
        return m_textColor;
    }
    CColorListCtrl *list = GetList();
    COLORREF color = m_textColor;
    if (m_row->IsDisabled() || !list->IsWindowEnabled()) {
        color = list->systemColor(CColorListCtrl::GrayText);
    } else if (m_row->IsSelected() &&
               ((list->GetFlags() & CColorListCtrl::FullRowSelect) || m_column == 0)) {
        color = list->GetSelectedTextColor();
    }
    if (color == CLR_NONE) {
        CListCtrlColumn *column = list->GetColumn(m_column);
        color = column ? column->GetTextColor(true) : CLR_NONE;
    }
    if (color == CLR_NONE) {
        color = m_row->GetTextColor(true);
    }
    if (color == CLR_NONE) {
        color = list->GetTextColor();
    }
    return color != CLR_NONE ? color : list->systemColor(CColorListCtrl::ButtonText);
}

// Searches in the same order as GetTextColor. ignoreSelection gives the colour a cell has beneath
// its selection, which draw needs when the selection fills only part of the cell or none of it.
COLORREF CListCtrlCell::GetBackgroundColor(bool ownOnly, bool ignoreSelection) const
{
    if (ownOnly) {
        return m_backgroundColor;
    }
    CColorListCtrl *list = GetList();
    COLORREF color = m_backgroundColor;
    if (m_row->IsDisabled() || !list->IsWindowEnabled()) {
        color = list->systemColor(CColorListCtrl::ButtonFace);
    } else if (!ignoreSelection && m_row->IsSelected() &&
               ((list->GetFlags() & CColorListCtrl::FullRowSelect) || m_column == 0)) {
        color = list->GetSelectedBackgroundColor();
    }
    if (color == CLR_NONE) {
        CListCtrlColumn *column = list->GetColumn(m_column);
        color = column ? column->GetBackgroundColor(true) : CLR_NONE;
    }
    if (color == CLR_NONE) {
        color = m_row->GetBackgroundColor(true);
    }
    if (color == CLR_NONE) {
        color = list->GetBackgroundColor();
    }
    return color != CLR_NONE ? color : list->systemColor(CColorListCtrl::Window);
}

// Paints in layers: background or progress bar, images, grid, focus frame and text. textRect
// begins as the whole cell and loses the images' room on its left, so the text and a partial
// selection start beside them. barRight remembers where the bar ends for the text pass.
void CListCtrlCell::draw(CDC *dc, const CRect &rect, UINT)
{
    CColorListCtrl *list = GetList();
    QPainter *p = dc->painter();
    const int flags = list->GetFlags();
    const bool first = m_column == 0;
    const bool fullRow = (flags & CColorListCtrl::FullRowSelect) != 0;
    const bool firstWhole = (flags & CColorListCtrl::FirstCellSelect) != 0;
    const bool selected = m_row->IsSelected();
    const bool bar = (m_flags & ProgressBar) != 0;
    const QRect cellRect = toQRect(rect);
    QRect textRect = cellRect;
    int barRight = cellRect.left();

    // A cell filled by the selection shows no bar: barRight stays at the cell's left edge, which
    // also keeps the text from being drawn a second time in the bar's colour.
    if (selected && (fullRow || (first && firstWhole))) {
        p->fillRect(cellRect, toQColor(GetBackgroundColor(false, false)));
    } else {
        const COLORREF background = GetBackgroundColor(false, true);
        if (bar && m_maximum > 0) {
            // A position past the maximum fills the cell, never its neighbours.
            const auto position = std::min(m_position, m_maximum);
            // Multiplied in 64 bits, since width times position can exceed an int. A width of 200
            // at position 30 of 120 gives 200 * 30 / 120 = 50 pixels of bar.
            barRight = cellRect.left() + static_cast<int>(static_cast<long long>(cellRect.width()) *
                                                          position / m_maximum);
            COLORREF barColor =
                m_barColor != CLR_NONE ? m_barColor : list->systemColor(CColorListCtrl::Highlight);
            if (!list->IsWindowEnabled()) {
                // In a disabled list the bar is the background made an eighth darker: 240 becomes
                // 210.
                barColor = RGB(GetRValue(background) * 7 / 8, GetGValue(background) * 7 / 8,
                               GetBValue(background) * 7 / 8);
            }
            // barRight is one past the bar while QRect's corners both lie inside, hence the - 1.
            // At position 0 the rectangle is empty and the second fill covers the cell.
            p->fillRect(QRect(QPoint(cellRect.left(), cellRect.top()),
                              QPoint(barRight - 1, cellRect.bottom())),
                        toQColor(barColor));
            p->fillRect(QRect(QPoint(barRight, cellRect.top()), cellRect.bottomRight()),
                        toQColor(background));
        } else {
            p->fillRect(cellRect, toQColor(background));
        }
    }

    if (first) {
        const int item = m_row->GetIndex();
        auto drawIcon = [&](int which, int image) {
            const QList<QIcon> *icons = list->GetImageList(which);
            if (!icons) {
                return;
            }
            if (image >= 0 && image < icons->size()) {
                (*icons)[image].paint(p, QRect(textRect.topLeft(), QSize(IconSize, IconSize)));
            }
            // The room is given up even when the image number is out of range, so texts line up
            // down the column; without an image list none is taken. cellWidth adds the same
            // IconSize + 1.
            textRect.setLeft(textRect.left() + IconSize + 1);
        };
        drawIcon(LVSIL_STATE, list->GetItemStateImage(item));
        drawIcon(LVSIL_SMALL, list->GetItemImage(item));
        // With neither kind of whole-cell selection, the colour begins after the images and leaves
        // them on the ordinary background.
        if (selected && !fullRow && !firstWhole) {
            p->fillRect(textRect, toQColor(GetBackgroundColor(false, false)));
        }
    }

    if (flags & CColorListCtrl::GridLines) {
        QRect grid = cellRect;
        // The frame reaches one pixel into the left neighbour and the row above, so that adjoining
        // cells share a line instead of showing two side by side.
        if (!first) {
            grid.setLeft(grid.left() - 1);
        }
        if (m_row->GetIndex() > 0) {
            grid.setTop(grid.top() - 1);
        }
        p->save();
        p->setPen(toQColor(list->GetGridColor()));
        p->setBrush(Qt::NoBrush);
        p->drawRect(grid.adjusted(0, 0, -1, -1));
        p->restore();
    }

    // Under full-row selection without FirstCellSelect neither branch draws, because the frame
    // then goes around the whole row and is drawn outside this method.
    if (first && m_row->HasFocus()) {
        if (!fullRow && !firstWhole) {
            drawFocusRect(p, textRect);
        } else if (firstWhole) {
            drawFocusRect(p, cellRect);
        }
    }

    // Taken from the model as a QString; GetText would convert it to a ZKString first.
    const QString text = list->m_model->text(m_row->GetIndex(), m_column);
    if (text.isEmpty()) {
        return;
    }
    int align = GetTextAlign();
    // 0 means the cell has no alignment of its own, and the column's is used.
    if (align == 0) {
        CListCtrlColumn *column = list->GetColumn(m_column);
        align = column ? column->GetTextAlign() : 0;
    }
    const QColor textColor = toQColor(GetTextColor());
    p->save();
    p->setFont(list->view() ? list->view()->font() : p->font());
    // Intersecting narrows the clip already set on the painter instead of replacing it, so a long
    // text stops at the cell's edge and a partial repaint stays within its part.
    p->setClipRect(textRect, Qt::IntersectClip);
    p->setPen(textColor);
    if (!bar) {
        QRect r = textRect;
        int how = Qt::AlignLeft;
        if (align == AlignCenter) {
            r.adjust(4, 0, -4, 0);
            how = Qt::AlignHCenter;
        } else if (align == AlignRight) {
            r.adjust(2, 0, -4, 0);
            how = Qt::AlignRight;
        } else {
            r.adjust(4, 0, -2, 0);
        }
        p->drawText(r, how | Qt::AlignTop | Qt::TextSingleLine, text);
    } else {
        // Beside a bar the text has no margins, and its left edge is computed here so that both
        // passes below use the same rectangle: a text of 40 centred in 100 starts at 30.
        const int width = p->fontMetrics().horizontalAdvance(text);
        int x = textRect.left();
        if (align == AlignCenter) {
            x = textRect.left() + (textRect.width() - width) / 2;
        } else if (align == AlignRight) {
            x = textRect.right() + 1 - width;
        }
        const QRect r(x, textRect.top(), width, textRect.height());
        const int how = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        p->drawText(r, how, text);
        // The text is drawn again in the bar's text colour, clipped to the bar, so a letter that
        // crosses the bar's end changes colour exactly there.
        if (barRight > textRect.left()) {
            p->setClipRect(QRect(QPoint(textRect.left(), textRect.top()),
                                 QPoint(barRight - 1, textRect.bottom())),
                           Qt::IntersectClip);
            p->setPen(toQColor(m_barTextColor != CLR_NONE
                                   ? m_barTextColor
                                   : list->systemColor(CColorListCtrl::HighlightText)));
            p->drawText(r, how, text);
        }
    }
    p->restore();
}

// --- the list ---

CColorListCtrl::CColorListCtrl()
    : m_model(std::make_unique<ColorListModel>(this)),
      m_delegate(std::make_unique<ColorListDelegate>(this))
{
}

CColorListCtrl::~CColorListCtrl()
{
    // The view may outlive this object by a moment: it must not paint through it then.
    if (auto *table = qobject_cast<QTableView *>(m_hWnd);
        table && table->model() == m_model.get()) {
        // The test above leaves alone a view that does not show this model. The new delegate is a
        // child of the table, which deletes it.
        table->setItemDelegate(new QStyledItemDelegate(table));
        table->setModel(nullptr);
    }
}

QWidget *CColorListCtrl::CreateWidget(QWidget *parent)
{
    auto *table = new ColorListView(parent);
    adopt(table);
    return table;
}

// The view comes without model and delegate; view() supplies them when it first finds the table
// attached.
QTableView *CColorListCtrl::createView(QWidget *parent) { return new ColorListView(parent); }

// Null without a window or when the window is not a table. A table that does not show this model
// yet is set up on the way, so methods that need the table must come through here rather than use
// m_hWnd.
QTableView *CColorListCtrl::view() const
{
    auto *table = qobject_cast<QTableView *>(m_hWnd);
    if (table && table->model() != m_model.get()) {
        adopt(table);
    }
    return table;
}

void CColorListCtrl::adopt(QTableView *table) const
{
    table->setModel(m_model.get());
    table->setItemDelegate(m_delegate.get());
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have one fixed height, the font's plus 2 and at least 17 for an icon: a font 20 high
    // gives 22, one 13 high gives 17.
    table->verticalHeader()->setDefaultSectionSize(
        std::max(table->fontMetrics().height() + 2, IconSize + 1));
    table->horizontalHeader()->setSectionsMovable(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(false);
}

COLORREF CColorListCtrl::systemColor(SystemColor which) const
{
    switch (which) {
    case Window: return GetSysColor(COLOR_WINDOW);
    case WindowText: return GetSysColor(COLOR_WINDOWTEXT);
    case ButtonFace: return GetSysColor(COLOR_BTNFACE);
    case ButtonText: return GetSysColor(COLOR_BTNTEXT);
    case GrayText: return GetSysColor(COLOR_GRAYTEXT);
    case Highlight: return GetSysColor(COLOR_HIGHLIGHT);
    case HighlightText: return GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    return 0;
}

void CColorListCtrl::SetColumns(const zeviq::ZKStringArray &columns)
{
    // The rows survive this, but lose the texts of the columns removed.
    while (GetColumnCount() > 0) {
        DeleteColumn(0);
    }
    for (int i = 0; i < columns.size(); ++i) {
        const QString entry = toQString(columns[i]);
        QString title = entry;
        int bits = 0;
        // "Price|right" gives the title Price, aligned right. A bar in first place belongs to the
        // title, and an unknown word after a bar is dropped and leaves the column at the left.
        if (int bar = entry.indexOf(u'|'); bar > 0) {
            title = entry.left(bar);
            const QString word = entry.mid(bar + 1);
            if (word.compare(u"right", Qt::CaseInsensitive) == 0) {
                bits = CListCtrlCell::AlignRight;
            } else if (word.compare(u"center", Qt::CaseInsensitive) == 0 ||
                       word.compare(u"centre", Qt::CaseInsensitive) == 0) {
                bits = CListCtrlCell::AlignCenter;
            } else if (word.compare(u"left", Qt::CaseInsensitive) == 0) {
                bits = CListCtrlCell::AlignLeft;
            }
        }
        InsertColumn(i, fromQString(title), toFormat(bits));
        SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
        // InsertColumn has set the header's format already; this puts the alignment into the
        // column object, where the cells look for it.
        if (bits != 0) {
            GetColumn(i)->SetTextAlign(bits);
        }
    }
}

// The array ends with a null pointer. A null array counts as empty, and the present columns are
// removed in that case too.
void CColorListCtrl::SetColumns(const wchar_t **columns)
{
    zeviq::ZKStringArray entries;
    for (; columns && *columns; ++columns) {
        entries.add(fromQString(QString::fromWCharArray(*columns)));
    }
    SetColumns(entries);
}

int CColorListCtrl::GetColumnCount() const { return m_model->columnCount(); }

int CColorListCtrl::Insert(int index, const zeviq::ZKStringArray &texts, int image, int stateImage,
                           void *data, bool select)
{
    if (texts.size() > 0) {
        // Built whole, so that the view hears of the row once; read under one hold of the
        // array's lock, where each text read took it again.
        lintrel::detail::ListItem item;
        {
            const zeviq::ZKLockGuard hold(texts);
            item.texts.reserve(texts.size());
            for (const ZKString &text : texts) {
                item.texts.push_back(toQString(text));
            }
        }
        item.data = reinterpret_cast<DWORD_PTR>(data);
        item.image = image;
        // The same form SetItemStateImage stores: image 2 becomes 0x3000 and a negative one 0.
        item.state = stateImage < 0 ? 0 : ((stateImage + 1) << StateImageShift) & StateImageMask;
        // The model may cut the index to the end of the list or answer -1, so selecting and
        // returning use what it gives back. SelectItem ignores -1.
        index = m_model->insertItem(index, std::move(item));
    } else {
        // No texts means no new row: the images of the row already at index are set instead, and
        // data is not used.
        SetItemImage(index, image);
        SetItemStateImage(index, stateImage);
    }
    if (select) {
        SelectItem(index, true);
    }
    return index;
}

int CColorListCtrl::Insert(int index, const ZKString &text, int image, int stateImage, void *data,
                           bool select)
{
    return Insert(index, zeviq::ZKStringArray{text}, image, stateImage, data, select);
}

int CColorListCtrl::Add(const zeviq::ZKStringArray &texts, int image, int stateImage, void *data,
                        bool select)
{
    return Insert(GetItemCount(), texts, image, stateImage, data, select);
}

int CColorListCtrl::Add(const ZKString &text, int image, int stateImage, void *data, bool select)
{
    return Insert(GetItemCount(), text, image, stateImage, data, select);
}

CListCtrlRow *CColorListCtrl::GetRow(int row) const
{
    return m_model->validRow(row) ? m_model->items[row].row.get() : nullptr;
}

CListCtrlColumn *CColorListCtrl::GetColumn(int column) const
{
    return m_model->validColumn(column) ? m_model->columns[column].object.get() : nullptr;
}

CListCtrlCell *CColorListCtrl::GetCell(int row, int column) const
{
    CListCtrlRow *r = GetRow(row);
    return r ? r->GetCell(column) : nullptr;
}

// The row object only stores the colour; changedRow tells the view, or inside a batch just notes
// the row.
void CColorListCtrl::SetRowTextColor(int row, COLORREF color)
{
    if (CListCtrlRow *r = GetRow(row)) {
        r->SetTextColor(color);
        m_model->changedRow(row);
    }
}

void CColorListCtrl::SetRowBackgroundColor(int row, COLORREF color)
{
    if (CListCtrlRow *r = GetRow(row)) {
        r->SetBackgroundColor(color);
        m_model->changedRow(row);
    }
}

void CColorListCtrl::SetColumnTextColor(int column, COLORREF color)
{
    if (CListCtrlColumn *c = GetColumn(column)) {
        c->SetTextColor(color);
        // The colour is stored without a window as well and counts once there is something to
        // paint.
        if (m_hWnd) {
            m_hWnd->update();
        }
    }
}

void CColorListCtrl::SetColumnBackgroundColor(int column, COLORREF color)
{
    if (CListCtrlColumn *c = GetColumn(column)) {
        c->SetBackgroundColor(color);
        if (m_hWnd) {
            m_hWnd->update();
        }
    }
}

void CColorListCtrl::SetColumnTextAlign(int column, int align)
{
    if (CListCtrlColumn *c = GetColumn(column)) {
        c->SetTextAlign(align);
    }
}

void CColorListCtrl::SetCellTextColor(int row, int column, COLORREF color)
{
    if (CListCtrlCell *c = GetCell(row, column)) {
        c->SetTextColor(color);
        m_model->changedRow(row);
    }
}

void CColorListCtrl::SetCellBackgroundColor(int row, int column, COLORREF color)
{
    if (CListCtrlCell *c = GetCell(row, column)) {
        c->SetBackgroundColor(color);
        m_model->changedRow(row);
    }
}

void CColorListCtrl::SetCellTextAlign(int row, int column, int align)
{
    if (CListCtrlCell *c = GetCell(row, column)) {
        c->SetTextAlign(align);
        m_model->changedRow(row);
    }
}

ZKString CColorListCtrl::GetColumnTitle(int column) const
{
    return m_model->validColumn(column) ? fromQString(m_model->columns[column].title) : ZKString();
}

void CColorListCtrl::SetColumnTitle(int column, const ZKString &title)
{
    if (m_model->validColumn(column)) {
        m_model->columns[column].title = toQString(title).left(TitleLimit);
        m_model->changedHeader(column);
    }
}

// The auto-size codes work here too; each column is then fitted to its own contents.
void CColorListCtrl::SetAllColumnWidths(int width)
{
    for (int i = 0; i < GetColumnCount(); ++i) {
        SetColumnWidth(i, width);
    }
}

// Calls have to come in pairs because batches nest. What is held back is the model's signals for
// rows and texts; painting itself is not switched off.
void CColorListCtrl::SetRedraw(BOOL redraw)
{
    if (redraw) {
        m_model->endBatch();
    } else {
        m_model->beginBatch();
    }
}

void CColorListCtrl::SetFlags(int flags)
{
    m_flags = flags;
    if (m_hWnd) {
        m_hWnd->update();
    }
}

void CColorListCtrl::SetGridColor(COLORREF color) { m_gridColor = color; }

COLORREF CColorListCtrl::GetGridColor() const
{
    return m_gridColor != CLR_NONE ? m_gridColor : systemColor(ButtonFace);
}

COLORREF CColorListCtrl::GetTextColor() const { return systemColor(WindowText); }

COLORREF CColorListCtrl::GetBackgroundColor() const { return systemColor(Window); }

// Without focus the flags decide, ButtonColorsUnfocused before HideSelectionUnfocused. CLR_NONE
// sends the cell on to its ordinary colours, and with neither flag the highlight looks as it does
// with focus.
COLORREF CColorListCtrl::GetSelectedTextColor() const
{
    if (!(m_hWnd && m_hWnd->hasFocus())) {
        if (m_flags & ButtonColorsUnfocused) {
            return systemColor(ButtonText);
        }
        if (m_flags & HideSelectionUnfocused) {
            return CLR_NONE;
        }
    }
    return systemColor(HighlightText);
}

// Makes the same tests as GetSelectedTextColor and must stay in step with it, or highlighted text
// could stand on an ordinary background.
COLORREF CColorListCtrl::GetSelectedBackgroundColor() const
{
    if (!(m_hWnd && m_hWnd->hasFocus())) {
        if (m_flags & ButtonColorsUnfocused) {
            return systemColor(ButtonFace);
        }
        if (m_flags & HideSelectionUnfocused) {
            return CLR_NONE;
        }
    }
    return systemColor(Highlight);
}

// Adds the row to the selection or takes it out and leaves the other rows as they are. One index
// with the Rows flag stands for the whole row, so a list without columns has nothing to select.
void CColorListCtrl::SelectItem(int item, bool select)
{
    QTableView *table = view();
    if (!table || !m_model->validRow(item) || GetColumnCount() == 0) {
        return;
    }
    table->selectionModel()->select(
        m_model->index(item, 0),
        (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
            QItemSelectionModel::Rows);
}

void CColorListCtrl::SelectAllItems()
{
    if (QTableView *table = view(); table && GetItemCount() > 0 && GetColumnCount() > 0) {
        QItemSelection all(m_model->index(0, 0),
                           m_model->index(GetItemCount() - 1, GetColumnCount() - 1));
        table->selectionModel()->select(all, QItemSelectionModel::Select);
    }
}

void CColorListCtrl::UnselectAllItems()
{
    if (QTableView *table = view()) {
        table->selectionModel()->clearSelection();
    }
}

// Column 0 stands for the row, as selection goes by whole rows.
bool CColorListCtrl::IsItemSelected(int item) const
{
    QTableView *table = view();
    return table && m_model->validRow(item) && GetColumnCount() > 0 &&
           table->selectionModel()->isSelected(m_model->index(item, 0));
}

// Gives a row only when exactly one is selected; -1 means none or several.
int CColorListCtrl::GetSelectedRow() const
{
    QTableView *table = view();
    if (!table) {
        return -1;
    }
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().row() : -1;
}

int CColorListCtrl::GetFirstSelectedRow() const
{
    zeviq::ZKArray<int> rows;
    return GetSelectedRows(rows) > 0 ? rows.first() : -1;
}

int CColorListCtrl::GetLastSelectedRow() const
{
    zeviq::ZKArray<int> rows;
    return GetSelectedRows(rows) > 0 ? rows.last() : -1;
}

int CColorListCtrl::GetSelectedRows(zeviq::ZKArray<int> &rows) const
{
    rows.clear();
    QTableView *table = view();
    if (!table) {
        return 0;
    }
    std::vector<int> selected;
    for (const QModelIndex &i : table->selectionModel()->selectedRows()) {
        selected.push_back(i.row());
    }
    // Qt promises no order for selectedRows. GetFirstSelectedRow and GetLastSelectedRow take the
    // ends of this list, and DeleteItems accepts only increasing numbers.
    std::sort(selected.begin(), selected.end());
    for (int row : selected) {
        rows.add(row);
    }
    return rows.size();
}

// With duplicates the lowest row is found. Rows that were given no data hold 0, so a search for 0
// finds the first of those.
int CColorListCtrl::FindData(DWORD_PTR data) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (m_model->items[i].data == data) {
            return i;
        }
    }
    return -1;
}

void CColorListCtrl::SetItemImage(int item, int image)
{
    if (m_model->validRow(item)) {
        m_model->items[item].image = image;
        m_model->changedRow(item);
    }
}

int CColorListCtrl::GetItemImage(int item) const
{
    return m_model->validRow(item) ? m_model->items[item].image : -1;
}

void CColorListCtrl::SetItemStateImage(int item, int image)
{
    if (m_model->validRow(item)) {
        m_model->items[item].state =
            image < 0 ? 0 : ((image + 1) << StateImageShift) & StateImageMask;
        m_model->changedRow(item);
    }
}

int CColorListCtrl::GetItemStateImage(int item) const
{
    if (!m_model->validRow(item)) {
        return -1;
    }
    // Undoes the stored plus one: 0x3000 gives 2, and 0 gives -1, the same answer as for a row
    // that does not exist.
    return (m_model->items[item].state >> StateImageShift) - 1;
}

int CColorListCtrl::GetItemCount() const { return m_model->rowCount(); }

int CColorListCtrl::InsertItem(int index, const ZKString &text, int image)
{
    int i = m_model->insertItem(index, toQString(text));
    if (i >= 0) {
        m_model->items[i].image = image;
    }
    return i;
}

BOOL CColorListCtrl::DeleteItem(int item) { return m_model->removeRows(item, 1); }

BOOL CColorListCtrl::DeleteItems(const std::vector<int> &items)
{
    // All numbers are checked before a row goes, so a refused list changes nothing. 1, 3, 4
    // passes; 3, 1 and 1, 1 do not. An empty list succeeds.
    for (size_t i = 0; i < items.size(); ++i) {
        if (!m_model->validRow(items[i]) || (i > 0 && items[i] <= items[i - 1])) {
            return FALSE;
        }
    }
    if (!items.empty()) {
        m_model->removeRowSet(items);
    }
    return TRUE;
}

BOOL CColorListCtrl::DeleteAllItems()
{
    m_model->clear();
    return TRUE;
}

int CColorListCtrl::InsertColumn(int index, const ZKString &title, int format, int width)
{
    int i = m_model->insertColumn(index, toQString(title), format);
    // A negative width leaves the view's default, so the auto-size codes have to go through
    // SetColumnWidth, as SetColumns does.
    if (i >= 0 && width >= 0) {
        SetColumnWidth(i, width);
    }
    return i;
}

BOOL CColorListCtrl::DeleteColumn(int column) { return m_model->removeColumns(column, 1); }

BOOL CColorListCtrl::SetItemText(int item, int subItem, const ZKString &text)
{
    return m_model->setText(item, subItem, toQString(text));
}

ZKString CColorListCtrl::GetItemText(int item, int subItem) const
{
    return fromQString(m_model->text(item, subItem));
}

BOOL CColorListCtrl::SetItemData(int item, DWORD_PTR data)
{
    if (!m_model->validRow(item)) {
        return FALSE;
    }
    m_model->items[item].data = data;
    return TRUE;
}

DWORD_PTR CColorListCtrl::GetItemData(int item) const
{
    return m_model->validRow(item) ? m_model->items[item].data : 0;
}

BOOL CColorListCtrl::SetColumnWidth(int column, int width)
{
    QTableView *table = view();
    if (!table || !m_model->validColumn(column)) {
        return FALSE;
    }
    // Cut to 16 bits, as the list's message carries it: -1 and -2 stay the auto-size codes.
    const int cut = static_cast<short>(width);
    // Both codes lead to the same fit over title and contents. After the cut 65535 reads as -1 and
    // fits the column too, while other negative widths become 0.
    if (cut == LVSCW_AUTOSIZE || cut == LVSCW_AUTOSIZE_USEHEADER) {
        table->setColumnWidth(column, fittedWidth(table, column));
    } else {
        table->setColumnWidth(column, std::max(cut, 0));
    }
    return TRUE;
}

// The width the view's own fitting gives a column, from the widths the cells keep: every row
// measured up to the header's precision, else the rows on screen and then the first ones until
// that many.
int CColorListCtrl::fittedWidth(QTableView *table, int column) const
{
    // Polishing can change the widget's font through its style, so it comes before font and
    // metrics are read.
    table->ensurePolished();
    const QHeaderView *header = table->horizontalHeader();
    const int title = header->isHidden() ? 0 : m_model->headerWidth(header, column);
    const int rows = GetItemCount();
    if (rows == 0) {
        return title;
    }
    const QFont font = table->font();
    const QFontMetrics metrics = table->fontMetrics();
    // Two caches work together: the item keeps its width per column, and when that is missing the
    // delegate looks the text up among those already measured, which helps where many rows share a
    // text.
    const auto measureText = [&](const QString &t) {
        return m_delegate->textWidth(font, metrics, t);
    };
    m_model->measureIn(font);
    int text = 0;
    const auto measure = [&](int row) {
        text = std::max(text, m_model->textWidth(row, column, measureText));
    };
    const int limit = header->resizeContentsPrecision();
    // A negative precision means no limit.
    if (limit < 0 || rows <= limit) {
        for (int row = 0; row < rows; ++row) {
            measure(row);
        }
    } else {
        // visualIndexAt gives -1 where no row lies. top then becomes 0, and bottom the last row,
        // as it also does for a view that is not visible.
        const int top = std::max(0, table->verticalHeader()->visualIndexAt(0));
        int bottom = table->verticalHeader()->visualIndexAt(table->viewport()->height());
        if (!table->isVisible() || bottom < 0) {
            bottom = rows - 1;
        }
        if (limit > 0) {
            // With a limit of 1000 and top at 200, the rows measured here end at 1199 at the
            // latest. A limit of 0 leaves just the rows on screen.
            bottom = std::min(bottom, top + limit - 1);
        }
        for (int row = top; row <= bottom; ++row) {
            measure(row);
        }
        // With rows 200 to 229 measured and a limit of 1000, 970 remain; they are taken from row 0
        // on, passing over those already done.
        for (int row = 0, left = limit - (bottom - top + 1); row < rows && left > 0; ++row) {
            if (row < top || row > bottom) {
                measure(row);
                --left;
            }
        }
    }
    const int content = m_delegate->cellWidth(text, column) + (table->showGrid() ? 1 : 0);
    return std::max(content, title);
}

int CColorListCtrl::GetColumnWidth(int column) const
{
    QTableView *table = view();
    return table && m_model->validColumn(column) ? table->columnWidth(column) : 0;
}

void CColorListCtrl::SetImageList(const QList<QIcon> &icons, int which)
{
    if (which == LVSIL_STATE) {
        m_stateImages = icons;
        // An empty list counts as set too: GetImageList then returns it, and column 0 keeps room
        // for an icon.
        m_hasStateImages = true;
    } else if (which == LVSIL_SMALL) {
        m_smallImages = icons;
        m_hasSmallImages = true;
    }
    if (m_hWnd) {
        m_hWnd->update();
    }
}

const QList<QIcon> *CColorListCtrl::GetImageList(int which) const
{
    if (which == LVSIL_STATE) {
        return m_hasStateImages ? &m_stateImages : nullptr;
    }
    if (which == LVSIL_SMALL) {
        return m_hasSmallImages ? &m_smallImages : nullptr;
    }
    return nullptr;
}

BOOL CColorListCtrl::EnsureVisible(int item)
{
    QTableView *table = view();
    if (!table || !m_model->validRow(item) || GetColumnCount() == 0) {
        return FALSE;
    }
    table->scrollTo(m_model->index(item, 0));
    return TRUE;
}

void CColorListCtrl::DrawItem(CDC *dc, int item, int column, const CRect &rect, UINT state)
{
    CListCtrlRow *row = GetRow(item);
    if (!row) {
        return;
    }
    // The cell's draw takes no state of its own, so the flags are stored in the row before the
    // cell is drawn.
    row->setDrawState(state);
    CListCtrlCell *cell = row->GetCell(column);
    if (!cell) {
        return; // a column made after the row has no cell to draw
    }
    QPainter *p = dc->painter();
    // Whatever the drawing leaves changed on the painter is undone before the view goes on to its
    // next cell.
    p->save();
    cell->draw(dc, rect, ODA_DRAWENTIRE);
    p->restore();
}
