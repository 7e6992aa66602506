// The contact group list: its template in the library's resources, the groups read once at
// the opening, the letter filter and the sort.
#include "fennick/SelectContactGroupByListDialog.h"

#include "PickerTemplates.h"
#include "dabrik/Dabrik.h"
#include "dorvex/DBGeneralDatabase.h"
#include "dorvex/DBRecordSet.h"
#include "mfc/Resources.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using zeviq::ZKString;

namespace {

using Dialog = SelectContactGroupByListDialog;

// The group lists' own sort column, direction and letter, for the process.
struct SortState {
    // The index of a header column: 0 is ID, 1 is Name.
    int column = 0;
    bool reverse = false;
    // An upper-case letter, or 0 when no letter filter is set.
    char16_t letter = 0;
};
SortState sortState;

void buildGroupListDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    QTableView *view = CColorListCtrl::createView(page);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    mfc::bindControl(view, Dialog::IDC_LIST);
    layout->addWidget(view, 1);
    fennick::detail::addLetterButtons(page, layout, Dialog::IDC_LETTER_A);
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &groupListTemplate()
{
    // Registers the template on the first call only; later dialogs find it by its id.
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Dialog::IDD, {"Select Group", CSize(640, 420), buildGroupListDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(Dialog::IDD);
}

// A three-way comparison: negative, zero or positive. Names are compared without regard to case,
// and every column but 1 falls back to the id. The ids are compared rather than subtracted, so
// distant values can't overflow an int.
int compareRows(const Dialog::Row &a, const Dialog::Row &b, int column)
{
    if (column == 1)
        return a.name.compareTo(b.name, ZKString::IgnoreCase);
    return a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
}

} // namespace

SelectContactGroupByListDialog::SelectContactGroupByListDialog() : CDialog(IDD, nullptr)
{
    InitModalIndirect(groupListTemplate(), nullptr);
}

SelectContactGroupByListDialog::~SelectContactGroupByListDialog() = default;

BOOL SelectContactGroupByListDialog::OnInitDialog()
{
    // The base call comes first because its data exchange attaches m_list to the table, and the
    // lines below already use the list.
    CDialog::OnInitDialog();
    zeviq::ZKStringArray columns;
    for (const char *title : {"ID", "Name"})
        columns.add(title);
    m_list.SetColumns(columns);
    m_list.SetFlags(m_list.GetFlags() | CColorListCtrl::FullRowSelect);
    QObject::connect(m_list.view()->selectionModel(), &QItemSelectionModel::selectionChanged,
                     m_hWnd, [this] { updateOk(); });
    // The double click acts as OK, but only when a row is selected.
    QObject::connect(m_list.view(), &QTableView::doubleClicked, m_hWnd, [this] {
        if (m_list.GetSelectedRow() >= 0)
            OnOK();
    });
    QObject::connect(m_list.view()->horizontalHeader(), &QHeaderView::sectionClicked, m_hWnd,
                     [this](int column) { sortBy(column); });
    // Without a database, or when the query fails, m_rows stays empty: the dialog still opens,
    // with an empty list and OK disabled. The rows are read once, and filtering and sorting work
    // on this copy.
    if (db::DBGeneralDatabase *database = theDabrik.getDB()) {
        db::DBRecordSet rows(db::DBRecordSet::ReadOnce);
        if (database->execute("select id, name from contactgroup", rows) == 0)
            while (rows.next())
                m_rows.push_back(
                    {static_cast<int>(rows.current().getInt64(0)), rows.current().getString(1)});
    }
    // fill() resets the letter and the direction but keeps the column, so a column left by an
    // earlier dialog has to be cleared before the call.
    sortState.column = 0;
    fill(0);
    qobject_cast<QPushButton *>(GetDlgItem(IDC_LETTER_ALL)->m_hWnd)->setChecked(true);
    return TRUE;
}

void SelectContactGroupByListDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

// Rebuilds m_shown, which holds indices into m_rows, so the groups themselves are never moved or
// copied. With the rows "Beta", "alpha", "Ajax" and the letter A, indices 1 and 2 pass; sorted by
// name they become 2, 1. An empty name passes only when the letter is 0.
void SelectContactGroupByListDialog::fill(char16_t letter)
{
    m_shown.clear();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ZKString &name = m_rows[i].name;
        if (letter == 0 || (!name.isEmpty() && QChar(name.charAt(0)).toUpper() == QChar(letter)))
            m_shown.push_back(static_cast<int>(i));
    }
    sortState.letter = letter;
    sortState.reverse = false;
    const int column = sortState.column;
    std::stable_sort(m_shown.begin(), m_shown.end(), [this, column](int a, int b) {
        return compareRows(m_rows[a], m_rows[b], column) < 0;
    });
    showRows();
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
    updateOk();
}

// List rows follow the order of m_shown. Redrawing is off while the rows are replaced and must be
// turned on again at the end.
void SelectContactGroupByListDialog::showRows()
{
    m_list.SetRedraw(FALSE);
    m_list.DeleteAllItems();
    zeviq::ZKStringArray texts;
    for (int i : m_shown) {
        texts.clear();
        texts.add(ZKString::valueOf(m_rows[i].id));
        texts.add(m_rows[i].name);
        m_list.Add(texts, -1, -1, reinterpret_cast<void *>(static_cast<intptr_t>(i)));
    }
    m_list.SetRedraw(TRUE);
}

void SelectContactGroupByListDialog::sortBy(int column)
{
    // Must be worked out before the column is overwritten. After opening, the list is sorted by ID
    // ascending: a click on ID gives descending, then a click on Name gives ascending, and a
    // second click on Name descending.
    const bool reverse = column == sortState.column && !sortState.reverse;
    const bool refill = sortState.letter != 0 && (column == 1) != (sortState.column == 1);
    sortState.column = column;
    if (refill) {
        fill(sortState.letter);
    } else if (column == 0 || column == 1) {
        sortState.reverse = reverse;
        std::stable_sort(m_shown.begin(), m_shown.end(), [this, column, reverse](int a, int b) {
            const int order = compareRows(m_rows[a], m_rows[b], column);
            // Reversing tests for order > 0 instead of negating the result, so equal rows compare
            // as false both ways, as stable_sort requires.
            return reverse ? order > 0 : order < 0;
        });
        showRows();
    }
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetRowTextColor(row, 0);
    updateOk();
}

void SelectContactGroupByListDialog::updateOk()
{
    GetDlgItem(IDOK)->EnableWindow(m_list.GetSelectedRow() >= 0);
}

// The id is read back from the text of column 0, so showRows() must keep the id in the first
// column. With no row selected, nothing happens and the dialog stays open.
void SelectContactGroupByListDialog::OnOK()
{
    const int row = m_list.GetSelectedRow();
    if (row < 0)
        return;
    m_chosenId = m_list.GetItemText(row, 0).toInt32();
    EndDialog(IDOK);
}

BOOL SelectContactGroupByListDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id >= IDC_LETTER_A && id <= IDC_LETTER_ALL) {
        // The letter ids run on from IDC_LETTER_A, so the offset gives the letter: IDC_LETTER_A +
        // 2 yields 'C'. IDC_LETTER_ALL yields 0, which shows every group.
        fill(id == IDC_LETTER_ALL ? 0 : static_cast<char16_t>(u'A' + id - IDC_LETTER_A));
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
