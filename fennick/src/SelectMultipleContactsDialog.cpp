// The two-list contact picker: its template in the library's resources, the contacts it
// offers, the moves between its lists, the letter filter and the sort of the offered list.
#include "fennick/SelectMultipleContactsDialog.h"

#include "dabrik/Dabrik.h"
#include "dabrik/PendingPrint.h"
#include "dorvex/DBGeneralDatabase.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using zeviq::ZKString;

namespace {

// The offered list's sort column, direction and letter live for the process, as those of the
// other contact lists do.
struct SortState {
    // Column 0 is the ID, 1 the name and 2 the surname, in the order of the headers set in
    // OnInitDialog().
    int column = 0;
    bool reverse = false;
    // An upper-case letter, or 0 for no filter.
    char16_t letter = 0;
};
SortState sortState;

// The card print queue's entries for member cards.
constexpr int MemberCardPrint = 2;

void buildMultipleContactsDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *lists = new QHBoxLayout;
    // Both tables are made the same way and allow several rows to be selected, as the moves work
    // on whole selections.
    auto list = [&](int id) {
        QTableView *view = CColorListCtrl::createView(page);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        mfc::bindControl(view, id);
        lists->addWidget(view, 1);
    };
    list(SelectMultipleContactsDialog::IDC_AVAILABLE);
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    const struct {
        int id;
        int icon;
        const char *name;
    } moveButtons[] = {
        {SelectMultipleContactsDialog::IDC_ADD, SelectMultipleContactsDialog::IconAdd, "->"},
        {SelectMultipleContactsDialog::IDC_REMOVE, SelectMultipleContactsDialog::IconRemove, "<-"},
    };
    for (const auto &b : moveButtons) {
        auto *button = new QPushButton(page);
        // The icon is looked up by id when the page is built, so multipleContactsTemplate() must
        // have registered it by then.
        button->setIcon(AfxLoadIcon(b.icon));
        button->setIconSize(QSize(16, 16));
        // The button has a picture and no text, so this name is what assistive tools can read out.
        button->setAccessibleName(b.name);
        button->setFixedWidth(32);
        mfc::bindControl(button, b.id);
        moves->addWidget(button);
    }
    moves->addStretch(1);
    lists->addLayout(moves);
    list(SelectMultipleContactsDialog::IDC_SELECTED);
    layout->addLayout(lists, 1);
    auto *letters = new QHBoxLayout;
    letters->setSpacing(1);
    // The loop relies on the letter ids being consecutive with IDC_LETTER_ALL at the end.
    // OnCommand() turns an id back into its letter by the same offset.
    for (int id = SelectMultipleContactsDialog::IDC_LETTER_A;
         id <= SelectMultipleContactsDialog::IDC_LETTER_ALL; ++id) {
        const int n = id - SelectMultipleContactsDialog::IDC_LETTER_A;
        auto *button = new QPushButton(id == SelectMultipleContactsDialog::IDC_LETTER_ALL
                                           ? QString("*")
                                           : QString(QChar(u'A' + n)),
                                       page);
        button->setFixedWidth(24);
        button->setCheckable(true);
        // Qt makes auto-exclusive buttons of one parent release each other, so one letter at a
        // time stays pressed.
        button->setAutoExclusive(true);
        mfc::bindControl(button, id);
        letters->addWidget(button);
    }
    layout->addLayout(letters);
    auto *bottom = new QHBoxLayout;
    auto *duplicates = new QCheckBox("Allow duplicates", page);
    mfc::bindControl(duplicates, SelectMultipleContactsDialog::IDC_ALLOW_DUPLICATES);
    bottom->addWidget(duplicates);
    bottom->addStretch(1);
    for (auto [id, text] : {std::pair{IDOK, "OK"}, std::pair{IDCANCEL, "Cancel"}}) {
        auto *button = new QPushButton(text, page);
        mfc::bindControl(button, id);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);
}

// The move buttons' 16 x 16 pictures: an arrow to the right and one to the left.
QIcon arrowIcon(bool right)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    // Both arrows share the vertical base line at x = 8 and differ in where the tip lies: x = 14
    // for the right one, x = 2 for the left one.
    const QPolygonF arrow =
        right ? QPolygonF({{2, 6}, {8, 6}, {8, 2}, {14, 8}, {8, 14}, {8, 10}, {2, 10}})
              : QPolygonF({{14, 6}, {8, 6}, {8, 2}, {2, 8}, {8, 14}, {8, 10}, {14, 10}});
    painter.drawPolygon(arrow);
    return QIcon(pixmap);
}

const mfc::DialogTemplate &multipleContactsTemplate()
{
    // Runs once per process. The two icons and the dialog are registered together, before the
    // template is handed out and a page can be built from it.
    static const bool added = [] {
        mfc::ResourceModule::library().addIcon(SelectMultipleContactsDialog::IconAdd,
                                               arrowIcon(true));
        mfc::ResourceModule::library().addIcon(SelectMultipleContactsDialog::IconRemove,
                                               arrowIcon(false));
        mfc::ResourceModule::library().addDialog(
            SelectMultipleContactsDialog::IDD,
            {"Select Multiple Contacts", CSize(760, 480), buildMultipleContactsDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(SelectMultipleContactsDialog::IDD);
}

// The order of the texts must match the columns ID, Name, Surname set in OnInitDialog(). Both
// lists take their rows from here.
zeviq::ZKStringArray rowTexts(const SimpleContact &contact)
{
    zeviq::ZKStringArray texts;
    texts.add(ZKString::valueOf(contact.id));
    texts.add(contact.name);
    texts.add(contact.surname);
    return texts;
}

void fitColumns(CColorListCtrl &list) { list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER); }

// The sort column's texts decide: 1 name then surname, 2 surname then name, without regard
// to case; 0 (and any other) the id.
bool sortsBefore(const SimpleContact &a, const SimpleContact &b, int column)
{
    auto compare = [](const ZKString &x, const ZKString &y) {
        return x.compareTo(y, ZKString::IgnoreCase);
    };
    int order = 0;
    if (column == 1)
        order =
            compare(a.name, b.name) != 0 ? compare(a.name, b.name) : compare(a.surname, b.surname);
    else if (column == 2)
        order = compare(a.surname, b.surname) != 0 ? compare(a.surname, b.surname)
                                                   : compare(a.name, b.name);
    // Equal texts are settled by the id, which gives a fixed order: two contacts named Ann Smith
    // with ids 4 and 9 appear as 4, 9. Comparing a contact with itself yields false, as the sort
    // requires.
    if (order == 0)
        return a.id < b.id;
    return order < 0;
}

// The letter is matched against the name when the list is sorted by name, else the surname.
bool showsUnder(const SimpleContact &contact, char16_t letter)
{
    if (letter == 0)
        return true;
    // The text is upper-cased to match the button's letter, so "smith" shows under 'S'. An empty
    // text, or one starting with a digit, appears only when no letter is set.
    const ZKString text = (sortState.column == 1 ? contact.name : contact.surname).upper();
    return !text.isEmpty() && text.charAt(0) == letter;
}

} // namespace

SelectMultipleContactsDialog::SelectMultipleContactsDialog(bool allowDuplicates, bool, CWnd *parent)
    : CDialog(IDD, parent), m_allowDuplicates(allowDuplicates ? 1 : 0)
{
    InitModalIndirect(multipleContactsTemplate(), parent);
}

SelectMultipleContactsDialog::~SelectMultipleContactsDialog() = default;

BOOL SelectMultipleContactsDialog::OnInitDialog()
{
    // The base call attaches both list members through DoDataExchange(); the set-up below needs
    // them attached.
    CDialog::OnInitDialog();
    zeviq::ZKStringArray columns;
    for (const char *title : {"ID", "Name", "Surname"})
        columns.add(title);
    for (CColorListCtrl *list : {&m_available, &m_selected}) {
        list->SetColumns(columns);
        list->SetFlags(list->GetFlags() | CColorListCtrl::FullRowSelect);
        // m_hWnd is the context object of these connections, so Qt drops them when it is
        // destroyed.
        QObject::connect(list->view()->selectionModel(), &QItemSelectionModel::selectionChanged,
                         m_hWnd, [this] { updateButtons(); });
    }
    QObject::connect(m_available.view(), &QTableView::doubleClicked, m_hWnd,
                     [this] { moveToSelected(); });
    QObject::connect(m_selected.view(), &QTableView::doubleClicked, m_hWnd,
                     [this] { moveToAvailable(); });
    QObject::connect(m_available.view()->horizontalHeader(), &QHeaderView::sectionClicked, m_hWnd,
                     [this](int column) { sortBy(column); });
    // Check boxes send no command of their own.
    QObject::connect(qobject_cast<QCheckBox *>(GetDlgItem(IDC_ALLOW_DUPLICATES)->m_hWnd),
                     &QCheckBox::toggled, m_hWnd, [this] { allowDuplicatesChanged(); });

    // Neither hidden nor cancelled; the load gives a contact once per membership.
    const db::DBGeneralDatabase *database = theDabrik.getDB();
    // The form of a true value depends on the database, so it is asked for it; "1" is used when
    // there is no database.
    const ZKString yes = database ? database->sqlBooleanString(true) : ZKString("1");
    zeviq::ZKArray<SimpleContact> contacts;
    SimpleContact::loadRecords(
        contacts, "where contact.hidden <> " + yes + " and contact.cancelled <> " + yes,
        ZKString());
    std::unordered_set<int> seen;
    seen.reserve(static_cast<size_t>(contacts.size()));
    m_offered.reserve(static_cast<size_t>(contacts.size()));
    // insert() reports whether the id is new, so the first record of each contact is kept: ids 3,
    // 3, 5 give two entries. fill() relies on each id occurring once in m_offered.
    for (int i = 0; i < contacts.size(); ++i)
        if (seen.insert(contacts[i].id).second)
            m_offered.push_back({contacts[i], 0});
    // The print queue is read only when no preselection was given. Repeated ids are kept, so a
    // contact queued twice is waiting twice.
    if (m_preselection.empty()) {
        zeviq::ZKArray<PendingPrint> queued;
        PendingPrint::loadRecords(queued, ZKString::format("where type = %d", MemberCardPrint),
                                  ZKString());
        for (int i = 0; i < queued.size(); ++i)
            m_preselection.push_back(queued[i].objid());
    }
    // fill() resets the letter and the direction but not the column, which may still hold the
    // value of an earlier dialog.
    sortState.column = 0;
    fill(0);
    qobject_cast<QPushButton *>(GetDlgItem(IDC_LETTER_ALL)->m_hWnd)->setChecked(true);
    return TRUE;
}

// The lists are attached and the check box is exchanged with m_allowDuplicates, an integer used as
// a flag. allowDuplicatesChanged() calls UpdateData(TRUE) to bring it up to date.
void SelectMultipleContactsDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_AVAILABLE, m_available);
    DDX_Control(dx, IDC_SELECTED, m_selected);
    DDX_Check(dx, IDC_ALLOW_DUPLICATES, m_allowDuplicates);
}

// Sets the letter, returns the sort to ascending and places waiting preselected ids before both
// lists are redrawn. Ids whose contact doesn't show under the letter, or isn't offered, stay in
// m_preselection for a later call. With {7, 7, 9} waiting and only contact 7 shown, 7 gets a count
// of 2 and {9} remains.
void SelectMultipleContactsDialog::fill(char16_t letter)
{
    sortState.letter = letter;
    sortState.reverse = false;
    // Counted by id once: a scan of the preselection per offered contact is quadratic in
    // the card queue.
    if (!m_preselection.empty()) {
        std::unordered_map<int, int> waiting;
        for (int id : m_preselection)
            ++waiting[id];
        for (Offered &entry : m_offered) {
            if (!showsUnder(entry.contact, letter))
                continue;
            if (auto found = waiting.find(entry.contact.id); found != waiting.end()) {
                entry.count += found->second;
                // The -1 can't be confused with a real count, which is at least 1. It marks every
                // occurrence of the id for removal below.
                found->second = -1; // placed
            }
        }
        std::erase_if(m_preselection, [&](int id) { return waiting[id] < 0; });
    }
    showAvailable();
    showSelected();
}

void SelectMultipleContactsDialog::showAvailable()
{
    std::vector<size_t> shown;
    // A chosen contact leaves the offered list unless duplicates are allowed; then it stays there
    // and can be chosen again.
    for (size_t i = 0; i < m_offered.size(); ++i)
        if (showsUnder(m_offered[i].contact, sortState.letter) &&
            (m_offered[i].count == 0 || m_allowDuplicates))
            shown.push_back(i);
    const auto before = [this](size_t a, size_t b) {
        const SimpleContact &x = m_offered[a].contact, &y = m_offered[b].contact;
        // The reverse order swaps the arguments instead of negating the result: negation would
        // call equal elements "before" each other and break the sort's contract.
        return sortState.reverse ? sortsBefore(y, x, sortState.column)
                                 : sortsBefore(x, y, sortState.column);
    };
    // The offered contacts come in id order, the opening's sort.
    if (!std::is_sorted(shown.begin(), shown.end(), before))
        std::stable_sort(shown.begin(), shown.end(), before);
    m_available.SetRedraw(FALSE);
    m_available.DeleteAllItems();
    // Each row carries its index into m_offered as item data, and the moves use it to find the
    // entry. m_offered must therefore not be reordered or resized while the lists hold rows; only
    // the index vector is sorted.
    for (size_t i : shown)
        m_available.Add(rowTexts(m_offered[i].contact), -1, -1, reinterpret_cast<void *>(i));
    m_available.SetRedraw(TRUE);
    fitColumns(m_available);
    updateButtons();
}

// Shows one row per choice, so a contact with a count of 3 fills three rows. The rows follow the
// order of m_offered and ignore the letter and the sort of the offered list.
void SelectMultipleContactsDialog::showSelected()
{
    m_selected.SetRedraw(FALSE);
    m_selected.DeleteAllItems();
    for (size_t i = 0; i < m_offered.size(); ++i)
        for (int n = 0; n < m_offered[i].count; ++n)
            m_selected.Add(rowTexts(m_offered[i].contact), -1, -1, reinterpret_cast<void *>(i));
    m_selected.SetRedraw(TRUE);
    fitColumns(m_selected);
    updateButtons();
}

void SelectMultipleContactsDialog::moveToSelected()
{
    zeviq::ZKArray<int> rows;
    if (m_available.GetSelectedRows(rows) == 0)
        return;
    // Works from the end so that deleting a row doesn't shift the ones still to be handled. With
    // rows 1 and 3 selected, 3 goes first and 1 keeps its number; the other way round, 3 would
    // have become 2. The item data is read before its row is deleted.
    for (int i = rows.size() - 1; i >= 0; --i) {
        ++m_offered[m_available.GetItemData(rows[i])].count;
        if (!m_allowDuplicates)
            m_available.DeleteItem(rows[i]);
    }
    showSelected();
}

void SelectMultipleContactsDialog::moveToAvailable()
{
    zeviq::ZKArray<int> rows;
    if (m_selected.GetSelectedRows(rows) == 0)
        return;
    // Each selected row takes one off its contact's count, so removing two of three rows of a
    // contact leaves one. The rows themselves aren't deleted here, which keeps the row numbers
    // valid until fill() rebuilds both lists.
    for (int i = 0; i < rows.size(); ++i)
        --m_offered[m_selected.GetItemData(rows[i])].count;
    fill(sortState.letter);
}

void SelectMultipleContactsDialog::allowDuplicatesChanged()
{
    UpdateData(TRUE);
    // Without duplicates each chosen contact is chosen once.
    if (!m_allowDuplicates)
        for (Offered &entry : m_offered)
            if (entry.count > 0) {
                // However high the count was, the id is queued once and the count cleared; fill()
                // then places it again with its number of waiting entries. A count of 3 with
                // nothing else waiting comes back as 1.
                m_preselection.push_back(entry.contact.id);
                entry.count = 0;
            }
    fill(sortState.letter);
}

void SelectMultipleContactsDialog::sortBy(int column)
{
    // Compares with the old column, so it must precede the assignment below. A second click on the
    // same header turns the order round; another header starts ascending.
    const bool reverse = column == sortState.column && !sortState.reverse;
    // The letter looks at the name only while the list is sorted by it.
    const bool refill = sortState.letter != 0 && (column == 1) != (sortState.column == 1);
    sortState.column = column;
    if (refill) {
        // Switching to or from the name column changes which text the letter is matched against,
        // so waiting ids may now be placed too. fill() reads the new column, which is why it is
        // stored first.
        fill(sortState.letter);
        return;
    }
    sortState.reverse = reverse;
    showAvailable();
}

// Runs after each selection change and each redraw. The moves need a selected row in their own
// list, while OK needs only that something has been chosen. The contents of rows are not used,
// just the returned counts.
void SelectMultipleContactsDialog::updateButtons()
{
    zeviq::ZKArray<int> rows;
    GetDlgItem(IDC_ADD)->EnableWindow(m_available.GetSelectedRows(rows) > 0);
    GetDlgItem(IDC_REMOVE)->EnableWindow(m_selected.GetSelectedRows(rows) > 0);
    GetDlgItem(IDOK)->EnableWindow(m_selected.GetItemCount() > 0);
}

BOOL SelectMultipleContactsDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IDC_ADD) {
        moveToSelected();
        return TRUE;
    }
    if (id == IDC_REMOVE) {
        moveToAvailable();
        return TRUE;
    }
    if (id >= IDC_LETTER_A && id <= IDC_LETTER_ALL) {
        // IDC_LETTER_A + 18 gives 'S'; IDC_LETTER_ALL gives 0, which lifts the filter.
        fill(id == IDC_LETTER_ALL ? 0 : static_cast<char16_t>(u'A' + id - IDC_LETTER_A));
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
