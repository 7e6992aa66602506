// The plain report list on a tree widget without branches, and the placeholder window.
#include "lintrel/CListCtrlEx.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "mfc/CDC.h"
#include "zeviq/ZKQt.h"

using zeviq::fromQString;
using zeviq::toQString;
using zeviq::ZKString;

namespace {

// Keeps a report list in the top-level items of a QTreeWidget, with image numbers and caller data
// stored in item roles of column 0. Methods reach the tree through view() and do nothing or return
// a default when it is null. Column formats live in m_formats, which Insert applies to new rows
// and SetColumnFormat to existing ones. Icons are derived: showImages works them out from the
// stored numbers and the two image lists after each change.
constexpr int ImageRole = Qt::UserRole;
constexpr int StateImageRole = Qt::UserRole + 1; // image + 1, 0 for none
constexpr int DataRole = Qt::UserRole + 2;

Qt::Alignment alignmentOf(int format)
{
    // The mask drops other format flags, so just the justification decides.
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

QWidget *CListCtrlEx::CreateWidget(QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setColumnCount(0);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return tree;
}

// Null when there is no window or it is not a tree widget.
QTreeWidget *CListCtrlEx::view() const { return qobject_cast<QTreeWidget *>(m_hWnd); }

void CListCtrlEx::SetColumns(const zeviq::ZKStringArray &columns)
{
    QTreeWidget *tree = view();
    if (!tree) {
        return;
    }
    QStringList titles;
    for (int i = 0; i < columns.size(); ++i) {
        titles.append(toQString(columns[i]));
    }
    tree->setColumnCount(static_cast<int>(titles.size()));
    tree->setHeaderLabels(titles);
    m_columns = static_cast<int>(titles.size());
    // New columns start left-aligned; formats set for earlier columns are discarded.
    m_formats.assign(m_columns, LVCFMT_LEFT);
    for (int i = 0; i < m_columns; ++i) {
        tree->headerItem()->setTextAlignment(i, alignmentOf(LVCFMT_LEFT));
        tree->resizeColumnToContents(i);
    }
}

void CListCtrlEx::SetColumns(const wchar_t **columns)
{
    zeviq::ZKStringArray entries;
    // The array ends with a null pointer, and a null array gives no columns.
    for (; columns && *columns; ++columns) {
        entries.add(fromQString(QString::fromWCharArray(*columns)));
    }
    SetColumns(entries);
}

void CListCtrlEx::SetAllColumnWidths(int width)
{
    QTreeWidget *tree = view();
    if (!tree) {
        return;
    }
    // Only the low 16 bits count, read as signed: 65535 becomes -1, which is LVSCW_AUTOSIZE.
    const int cut = static_cast<short>(width);
    for (int i = 0; i < m_columns; ++i) {
        if (cut == LVSCW_AUTOSIZE || cut == LVSCW_AUTOSIZE_USEHEADER) {
            tree->resizeColumnToContents(i);
        } else {
            // Other negative widths become 0.
            tree->setColumnWidth(i, std::max(cut, 0));
        }
    }
}

void CListCtrlEx::SetColumnTitle(int column, const ZKString &title)
{
    if (QTreeWidget *tree = view(); tree && column >= 0 && column < m_columns) {
        tree->headerItem()->setText(column, toQString(title));
    }
}

void CListCtrlEx::SetColumnFormat(int column, int format)
{
    QTreeWidget *tree = view();
    if (!tree || column < 0 || column >= m_columns) {
        return;
    }
    int old = m_formats[column];
    if (format & LVCFMT_JUSTIFYMASK) {
        // The old justification is cleared first because the flags would mix: right (1) or-ed with
        // centre (2) gives 3, which alignmentOf treats as left.
        old &= ~LVCFMT_JUSTIFYMASK;
    }
    m_formats[column] = old | format;
    const Qt::Alignment align = alignmentOf(m_formats[column]);
    tree->headerItem()->setTextAlignment(column, align);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        tree->topLevelItem(i)->setTextAlignment(column, align);
    }
}

int CListCtrlEx::GetColumnFormat(int column) const
{
    return column >= 0 && column < m_columns ? m_formats[column] : 0;
}

int CListCtrlEx::Insert(int index, const zeviq::ZKStringArray &texts, int image, int stateImage,
                        void *data, bool select)
{
    QTreeWidget *tree = view();
    if (!tree || index < 0) {
        return -1;
    }
    // An index beyond the end appends; a negative one was refused above.
    index = std::min(index, tree->topLevelItemCount());
    auto *item = new QTreeWidgetItem;
    for (int i = 0; i < texts.size(); ++i) {
        item->setText(i, toQString(texts[i]));
    }
    for (int i = 0; i < m_columns; ++i) {
        item->setTextAlignment(i, alignmentOf(m_formats[i]));
    }
    // The pointer is kept as a number: the list neither reads nor frees what it points to.
    item->setData(0, DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
    item->setData(0, ImageRole, image >= 0 ? image : -1);
    tree->insertTopLevelItem(index, item);
    // Must follow the insertion, since SetStateImage finds the row by its index. A row without a
    // state image keeps the role unset, which GetStateImage reads as -1.
    if (stateImage >= 0) {
        SetStateImage(index, stateImage);
    }
    showImages(index);
    if (select) {
        SelectItem(index, true);
    }
    return index;
}

int CListCtrlEx::Insert(int index, const ZKString &text, int image, int stateImage, void *data,
                        bool select)
{
    return Insert(index, zeviq::ZKStringArray{text}, image, stateImage, data, select);
}

int CListCtrlEx::Add(const zeviq::ZKStringArray &texts, int image, int stateImage, void *data,
                     bool select)
{
    // Without a tree the count is 0 and Insert returns -1.
    return Insert(GetItemCount(), texts, image, stateImage, data, select);
}

int CListCtrlEx::Add(const ZKString &text, int image, int stateImage, void *data, bool select)
{
    return Insert(GetItemCount(), text, image, stateImage, data, select);
}

int CListCtrlEx::GetItemCount() const
{
    QTreeWidget *tree = view();
    return tree ? tree->topLevelItemCount() : 0;
}

ZKString CListCtrlEx::GetItemText(int item, int column) const
{
    QTreeWidget *tree = view();
    // topLevelItem returns null for an index out of range, which covers negative and too large
    // items here and in the methods below.
    QTreeWidgetItem *i = tree ? tree->topLevelItem(item) : nullptr;
    return i ? fromQString(i->text(column)) : ZKString();
}

DWORD_PTR CListCtrlEx::GetItemData(int item) const
{
    QTreeWidget *tree = view();
    QTreeWidgetItem *i = tree ? tree->topLevelItem(item) : nullptr;
    return i ? static_cast<DWORD_PTR>(i->data(0, DataRole).value<quintptr>()) : 0;
}

void CListCtrlEx::SelectItem(int item, bool select)
{
    QTreeWidget *tree = view();
    if (QTreeWidgetItem *i = tree ? tree->topLevelItem(item) : nullptr) {
        i->setSelected(select);
    }
}

bool CListCtrlEx::IsItemSelected(int item) const
{
    QTreeWidget *tree = view();
    QTreeWidgetItem *i = tree ? tree->topLevelItem(item) : nullptr;
    return i && i->isSelected();
}

void CListCtrlEx::SetItemImage(int item, int image)
{
    QTreeWidget *tree = view();
    if (QTreeWidgetItem *i = tree ? tree->topLevelItem(item) : nullptr) {
        i->setData(0, ImageRole, image);
        showImages(item);
    }
}

int CListCtrlEx::GetItemImage(int item) const
{
    QTreeWidget *tree = view();
    QTreeWidgetItem *i = tree ? tree->topLevelItem(item) : nullptr;
    return i ? i->data(0, ImageRole).toInt() : -1;
}

void CListCtrlEx::SetStateImage(int item, int image)
{
    QTreeWidget *tree = view();
    if (QTreeWidgetItem *i = tree ? tree->topLevelItem(item) : nullptr) {
        // Shifted by one so that an unset role, which reads as 0, means no image: image 2 is
        // stored as 3 and read back as 2.
        i->setData(0, StateImageRole, image < 0 ? 0 : image + 1);
        showImages(item);
    }
}

int CListCtrlEx::GetStateImage(int item) const
{
    QTreeWidget *tree = view();
    QTreeWidgetItem *i = tree ? tree->topLevelItem(item) : nullptr;
    return i ? i->data(0, StateImageRole).toInt() - 1 : -1;
}

void CListCtrlEx::SetImageList(const QList<QIcon> &icons, int which)
{
    if (which == LVSIL_SMALL) {
        m_smallImages = icons;
    } else if (which == LVSIL_STATE) {
        m_stateImages = icons;
    }
    // Rows store image numbers, not icons, so each row has to look its icon up again in the new
    // list.
    for (int i = 0; i < GetItemCount(); ++i) {
        showImages(i);
    }
}

// The first column shows the small image, else the state image.
void CListCtrlEx::showImages(int item)
{
    QTreeWidget *tree = view();
    QTreeWidgetItem *i = tree ? tree->topLevelItem(item) : nullptr;
    if (!i) {
        return;
    }
    const int image = GetItemImage(item);
    const int state = GetStateImage(item);
    QIcon icon;
    // A number outside its list counts as no image, so the state image gets its turn. If that has
    // none either, the null icon clears what the row showed before.
    if (image >= 0 && image < m_smallImages.size()) {
        icon = m_smallImages[image];
    } else if (state >= 0 && state < m_stateImages.size()) {
        icon = m_stateImages[state];
    }
    i->setIcon(0, icon);
}

void CExListCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The background goes first, as it would cover the text.
    dc.FillSolidRect(client, RGB(255, 255, 255));
    dc.TextOut(0, 0, CString("CExListCtrl"));
}
