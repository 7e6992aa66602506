// The contact list: its template in the library's resources, the contacts read once at the
// opening, the switches and letters that choose which of them are listed, the sort of the
// list and the chosen contact's details.
#include "fennick/SelectContactByListDialog.h"

#include "dabrik/Address.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dorvex/DBGeneralDatabase.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using zeviq::ZKString;

namespace {

// The sort column, direction and letter are the process's, shared by every contact list.
struct SortState {
    // Counts in the order of the list's headings: 0 ID, 1 Name, 2 Surname, 3 Company. compareRows
    // and fill test these same numbers, so a moved heading means changing them too.
    int column = 0;
    // Turned over when the sorted column's heading is clicked again; fill sets it back to false.
    bool reverse = false;
    // An upper-case letter, or 0 when rows aren't chosen by letter.
    char16_t letter = 0;
};
SortState sortState;

// Flag types for which the configuration supplies the text color of a row in fill.
constexpr int CancelledFlagColor = 4;
constexpr int HiddenFlagColor = 9;
constexpr int NonMemberFlagColor = 10;

using Dialog = SelectContactByListDialog;

void buildContactListDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    QTableView *view = CColorListCtrl::createView(page);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    mfc::bindControl(view, Dialog::IDC_LIST);
    top->addWidget(view, 3);
    auto *info = new QWidget(page);
    info->setMinimumWidth(200);
    mfc::bindControl(info, Dialog::IDC_INFO);
    top->addWidget(info, 1);
    layout->addLayout(top, 1);
    auto *letters = new QHBoxLayout;
    letters->setSpacing(1);
    for (int id = Dialog::IDC_LETTER_A; id <= Dialog::IDC_LETTER_ALL; ++id) {
        // The text comes from the distance to the first id, so the letter ids must run from A to Z
        // without a gap and be followed by the one for "*". The id two after IDC_LETTER_A shows
        // "C".
        auto *button = new QPushButton(id == Dialog::IDC_LETTER_ALL
                                           ? QString("*")
                                           : QString(QChar(u'A' + (id - Dialog::IDC_LETTER_A))),
                                       page);
        button->setFixedWidth(24);
        button->setCheckable(true);
        // Auto-exclusive buttons with the same parent form one group, so checking a letter
        // releases the one checked before.
        button->setAutoExclusive(true);
        mfc::bindControl(button, id);
        letters->addWidget(button);
    }
    layout->addLayout(letters);
    auto *bottom = new QHBoxLayout;
    for (auto [id, text] : {std::pair{Dialog::IDC_INCLUDE_CANCELLED, "Include cancelled contacts"},
                            std::pair{Dialog::IDC_INCLUDE_HIDDEN, "Include hidden contacts"},
                            std::pair{Dialog::IDC_INCLUDE_NON_MEMBERS, "Include non members"}}) {
        auto *box = new QCheckBox(text, page);
        mfc::bindControl(box, id);
        bottom->addWidget(box);
    }
    bottom->addStretch(1);
    for (auto [id, text] : {std::pair{IDOK, "OK"}, std::pair{IDCANCEL, "Cancel"}}) {
        auto *button = new QPushButton(text, page);
        mfc::bindControl(button, id);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);
}

const mfc::DialogTemplate &contactListTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Dialog::IDD, {"Select Contact from List", CSize(760, 480), buildContactListDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(Dialog::IDD);
}

int compareTexts(const ZKString &a, const ZKString &b)
{
    return a.compareTo(b, ZKString::IgnoreCase);
}

// <0, 0 or >0 as a sorts before, with or after b in the column's order.
int compareRows(const Dialog::Row &a, const Dialog::Row &b, int column)
{
    // The second key is passed as a function and compared only when the first keys are equal.
    auto twoKeys = [](int first, auto second) { return first != 0 ? first : second(); };
    switch (column) {
    case 1:
        return twoKeys(compareTexts(a.name, b.name),
                       [&] { return compareTexts(a.surname, b.surname); });
    case 2:
        return twoKeys(compareTexts(a.surname, b.surname),
                       [&] { return compareTexts(a.name, b.name); });
    case 3:
        return twoKeys(compareTexts(a.company, b.company),
                       [&] { return compareTexts(a.name, b.name); });
    // Column 0 and any number not named above sort by id. The ids are compared rather than
    // subtracted, as a difference could overflow.
    default: return a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
    }
}

// The details are shown as HTML, so a "<" or "&" in a contact's data must be turned into text
// before it is joined to the markup.
ZKString escaped(const ZKString &text)
{
    return zeviq::fromQString(zeviq::toQString(text).toHtmlEscaped());
}

// Gives the HTML for the details pane, or an empty text when the contact isn't found. Phones and
// e-mails that are empty are left out together with their labels.
ZKString contactDetails(int id)
{
    Contact *contact = theDabrik.findContact(id, false);
    if (!contact)
        return ZKString();
    ZKString html = "<b>" + escaped(ZKString(contact->fullname(true)).strip()) + "</b>";
    if (!contact->company().isEmpty())
        html += "<br><i>" + escaped(contact->company()) + "</i>";
    html += "<br><br>";
    if (Address *address = contact->getPrimaryAddress()) {
        // Escaping comes before the line ends are turned into break tags; the other way round the
        // tags themselves would show as text.
        ZKString lines = escaped(address->toString("\n"));
        lines.replaceAll("\n", "<br>");
        if (!lines.isEmpty())
            html += lines + "<br>";
    }
    const struct {
        const char *label;
        ZKString text;
    } parts[] = {
        {"<br><b>Home Phone:</b> ", contact->phone(0, false)},
        {"<br><b>Work Phone:</b> ", contact->phone(1, false)},
        {"<br><b>Mobile:</b> ", contact->phone(2, false)},
        {"<br><b>Home E-Mail:</b> ", contact->email(0, false)},
        {"<br><b>Work E-Mail:</b> ", contact->email(1, false)},
    };
    for (const auto &part : parts)
        if (!part.text.isEmpty())
            html += part.label + escaped(part.text);
    return html;
}

// Only the text's first character is put in upper case, so letter must already be upper case. An
// empty text matches no letter, and such a row is listed under "*" only.
bool startsWith(const ZKString &text, char16_t letter)
{
    return !text.isEmpty() && QChar(text.charAt(0)).toUpper() == QChar(letter);
}

} // namespace

SelectContactByListDialog::SelectContactByListDialog(int type, CWnd *parent)
    : CDialog(IDD, parent), m_type(type), m_infoStatic(0x000000, 0xFFFFFF)
{
    InitModalIndirect(contactListTemplate(), parent);
}

SelectContactByListDialog::~SelectContactByListDialog() = default;

BOOL SelectContactByListDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_membership = theAppConfig.isEnabled(MembershipModule);
    m_includeCancelled = theAppConfig.getRegistryInteger("common", "SelectContactIncludeCancelled",
                                                         0, zeviq::ZKRegistryCurrentUser);
    m_includeHidden = theAppConfig.getRegistryInteger("common", "SelectContactIncludeHidden", 0,
                                                      zeviq::ZKRegistryCurrentUser);
    // Without the membership module the switch is fixed at 1, since its box is hidden and the user
    // couldn't turn it on.
    m_includeNonMembers =
        m_membership ? theAppConfig.getRegistryInteger("common", "SelectContactIncludeNonMembers",
                                                       1, zeviq::ZKRegistryCurrentUser)
                     : 1;
    // A negative m_forcedNonMembers leaves the stored setting in force; 0 or more replaces it, but
    // only with the membership module on.
    if (m_membership && m_forcedNonMembers >= 0)
        m_includeNonMembers = m_forcedNonMembers;
    GetDlgItem(IDC_INCLUDE_NON_MEMBERS)->ShowWindow(m_membership ? SW_SHOW : SW_HIDE);
    m_infoStatic.SetFontInfo("Arial", 8, 0);
    m_infoStatic.SetPadding(4);
    m_info = theFennick.getString(20060);

    zeviq::ZKStringArray columns;
    for (const char *title : {"ID", "Name", "Surname", "Company"})
        columns.add(title);
    m_list.SetColumns(columns);
    m_list.SetFlags(m_list.GetFlags() | CColorListCtrl::FullRowSelect);
    QObject::connect(m_list.view()->selectionModel(), &QItemSelectionModel::selectionChanged,
                     m_hWnd, [this] { clicked(); });
    QObject::connect(m_list.view(), &QTableView::doubleClicked, m_hWnd, [this] {
        if (m_list.GetSelectedRow() >= 0)
            OnOK();
    });
    QObject::connect(m_list.view()->horizontalHeader(), &QHeaderView::sectionClicked, m_hWnd,
                     [this](int column) { sortBy(column); });
    for (int id : {IDC_INCLUDE_CANCELLED, IDC_INCLUDE_HIDDEN, IDC_INCLUDE_NON_MEMBERS})
        // A user's click only: the boxes' own filling must not read the others half set.
        QObject::connect(qobject_cast<QCheckBox *>(GetDlgItem(id)->m_hWnd), &QCheckBox::clicked,
                         m_hWnd, [this] {
                             // All three switches are read back before the list is filled, as
                             // shows tests the members and not the boxes. The chosen letter is
                             // kept.
                             UpdateData(TRUE);
                             fill(sortState.letter);
                         });
    UpdateData(FALSE);

    // The contacts are read this once; letters, switches and sorting then work on m_rows alone.
    // Without a database, or when the statement fails, the list stays empty.
    if (db::DBGeneralDatabase *database = theDabrik.getDB()) {
        ZKString sql = "SELECT id, name, middlename, surname, company, hidden, cancelled, member "
                       "FROM contact where deleted = " +
                       database->sqlBooleanString(false);
        if (m_type != 0)
            sql += ZKString::format(" and type = %d", m_type);
        db::DBRecordSet rows(db::DBRecordSet::ReadOnce);
        if (database->execute(sql, rows) == 0)
            while (rows.next()) {
                const db::DBRecord &r = rows.current();
                // The values go into the row by position, so the order of the selected columns,
                // these indexes and the order of the fields in Row must change together.
                m_rows.push_back({static_cast<int>(r.getInt64(0)), r.getString(1), r.getString(2),
                                  r.getString(3), r.getString(4), r.getInt64(5) != 0,
                                  r.getInt64(6) != 0, r.getInt64(7) != 0});
            }
    }
    // The sort state outlives the dialog, so it is reset at each opening: the column here,
    // direction and letter by fill(0). The column has to come first because fill sorts by it.
    sortState.column = 0;
    fill(0);
    qobject_cast<QPushButton *>(GetDlgItem(IDC_LETTER_ALL)->m_hWnd)->setChecked(true);
    return TRUE;
}

void SelectContactByListDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Control(dx, IDC_INFO, m_infoStatic);
    DDX_Check(dx, IDC_INCLUDE_CANCELLED, m_includeCancelled);
    DDX_Check(dx, IDC_INCLUDE_HIDDEN, m_includeHidden);
    DDX_Check(dx, IDC_INCLUDE_NON_MEMBERS, m_includeNonMembers);
    // Keeps the switch at 1 whatever the hidden box says, so that shows drops no row for not being
    // a member.
    if (!m_membership)
        m_includeNonMembers = 1;
    if (!dx->m_bSaveAndValidate)
        m_infoStatic.SetWindowText(m_info);
}

// A row that is both hidden and cancelled needs just one of the two switches: with only the
// cancelled one on, it is listed. The test for members comes on top in either case, so a hidden
// contact who isn't a member needs both the hidden and the non-member switch.
bool SelectContactByListDialog::shows(const Row &row) const
{
    if (!row.hidden && !row.cancelled)
        return row.member || m_includeNonMembers;
    return ((row.hidden && m_includeHidden) || (row.cancelled && m_includeCancelled)) &&
           (row.member || m_includeNonMembers);
}

// Chooses the rows afresh from m_rows, sorts them upwards and rebuilds the list. A letter of 0
// applies no letter test.
void SelectContactByListDialog::fill(char16_t letter)
{
    m_info = theFennick.getString(20060);
    m_infoStatic.SetWindowText(m_info);
    const int column = sortState.column;
    m_shown.clear();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        if (!shows(row))
            continue;
        // The letter is tested on the text of the sorted column, and on the surname when the list
        // is sorted by ID.
        if (letter != 0 && !startsWith(column == 3   ? row.company
                                       : column == 1 ? row.name
                                                     : row.surname,
                                       letter))
            continue;
        // m_shown holds indexes into m_rows, not ids. They stay valid because m_rows is filled
        // only at the opening, before the first call of fill.
        m_shown.push_back(static_cast<int>(i));
    }
    sortState.reverse = false;
    sortState.letter = letter;
    // Being stable, the sort leaves rows with equal keys in the order they were read.
    std::stable_sort(m_shown.begin(), m_shown.end(), [this, column](int a, int b) {
        return compareRows(m_rows[a], m_rows[b], column) < 0;
    });
    m_list.SetRedraw(FALSE);
    showRows();
    for (size_t i = 0; i < m_shown.size(); ++i) {
        const Row &row = m_rows[m_shown[i]];
        // One color per row, the first that applies: a contact both cancelled and hidden gets the
        // cancelled color. Rows without a flag get color 0.
        const int flag = row.cancelled ? CancelledFlagColor
                         : row.hidden  ? HiddenFlagColor
                         : !row.member ? NonMemberFlagColor
                                       : -1;
        m_list.SetRowTextColor(static_cast<int>(i),
                               flag >= 0 ? theAppConfig.getFlagTypeColor(flag) : 0);
    }
    m_list.SetRedraw(TRUE);
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
    // Rebuilding the rows can change what is selected, so the OK button and the details are
    // brought up to date here.
    clicked();
}

// Adds the rows in the order of m_shown, so list row i is m_shown[i]; the coloring loops count on
// that. The first column must stay the plain id, since clicked and OnOK read the contact's id back
// from its text.
void SelectContactByListDialog::showRows()
{
    m_list.DeleteAllItems();
    zeviq::ZKStringArray texts;
    for (int i : m_shown) {
        const Row &row = m_rows[i];
        texts.clear();
        texts.add(ZKString::valueOf(row.id));
        texts.add(row.name);
        texts.add(row.surname);
        texts.add(row.company);
        // The item data is the index into m_rows packed into a pointer, not an address to follow.
        m_list.Add(texts, -1, -1, reinterpret_cast<void *>(static_cast<intptr_t>(i)));
    }
}

void SelectContactByListDialog::sortBy(int column)
{
    // Worked out before the column is overwritten below. A first click on Surname sorts upwards, a
    // second one downwards and a third upwards again.
    const bool reverse = column == sortState.column && !sortState.reverse;
    const bool refill = sortState.letter != 0 && (column == 1) != (sortState.column == 1);
    // fill takes the column from sortState, so it must be set before the call.
    sortState.column = column;
    if (refill)
        fill(sortState.letter);
    m_list.SetRedraw(FALSE);
    if (!refill && column >= 0 && column <= 3) {
        sortState.reverse = reverse;
        std::stable_sort(m_shown.begin(), m_shown.end(), [this, column, reverse](int a, int b) {
            const int order = compareRows(m_rows[a], m_rows[b], column);
            // The comparison is turned round instead of the finished list, so rows with equal keys
            // keep their order in both directions. Both forms are strict, as the sort requires.
            return reverse ? order > 0 : order < 0;
        });
        showRows();
    }
    for (size_t i = 0; i < m_shown.size(); ++i)
        m_list.SetRowTextColor(static_cast<int>(i),
                               m_rows[m_shown[i]].cancelled ? CancelledAfterSort : 0);
    m_list.SetRedraw(TRUE);
    clicked();
}

// Sets the OK button and the details from the selected row; with no row selected, OK is off and
// the standard text is shown.
void SelectContactByListDialog::clicked()
{
    const int row = m_list.GetSelectedRow();
    GetDlgItem(IDOK)->EnableWindow(row >= 0);
    m_info = row < 0 ? theFennick.getString(20060)
                     : contactDetails(m_list.GetItemText(row, 0).toInt32());
    m_infoStatic.SetWindowText(m_info);
}

void SelectContactByListDialog::OnOK()
{
    const int row = m_list.GetSelectedRow();
    // With no row selected the box stays open and m_chosenId is untouched.
    if (row < 0)
        return;
    m_chosenId = m_list.GetItemText(row, 0).toInt32();
    EndDialog(IDOK);
}

BOOL SelectContactByListDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id >= IDC_LETTER_A && id <= IDC_LETTER_ALL) {
        // The reverse of the button texts: the id four after IDC_LETTER_A gives "E", and the one
        // for "*" gives 0, which lists every letter.
        fill(id == IDC_LETTER_ALL ? 0 : static_cast<char16_t>(u'A' + id - IDC_LETTER_A));
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void SelectContactByListDialog::storeSwitches()
{
    // The settings are written once per dialog, however often this is called.
    if (m_stored)
        return;
    m_stored = true;
    theAppConfig.setRegistryInteger("common", "SelectContactIncludeCancelled", m_includeCancelled,
                                    zeviq::ZKRegistryCurrentUser);
    theAppConfig.setRegistryInteger("common", "SelectContactIncludeHidden", m_includeHidden,
                                    zeviq::ZKRegistryCurrentUser);
    // Without the module the switch was fixed at 1 and not chosen by the user, so the stored
    // setting is left as it was.
    if (m_membership)
        theAppConfig.setRegistryInteger("common", "SelectContactIncludeNonMembers",
                                        m_includeNonMembers, zeviq::ZKRegistryCurrentUser);
}

void SelectContactByListDialog::OnDestroy()
{
    // The boxes needn't be read again here: each click on one has already copied them to the
    // members.
    storeSwitches();
    CDialog::OnDestroy();
}
