// The contact search: its template in the library's resources, the one statement a search
// sends, and the stepping through the contacts found.
#include "fennick/SearchContactDialog.h"

#include "PickerTemplates.h"
#include "dabrik/Address.h"
#include "dabrik/Dabrik.h"
#include "dorvex/DBGeneralDatabase.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKCheckedFormat.h"
#include "zeviq/ZKQt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

using Dialog = SearchContactDialog;
using zeviq::ZKFormatArgKind;

// Lets the user find a contact by typing parts of its details and stepping through the matches.
// The edits and the text members mirror each other through DoDataExchange: typing copies all edits
// to the members, and a shown contact is written to the members first and then to the edits, with
// m_filling set meanwhile. search turns the members into one condition, keeps only the ids found
// in m_found, and step loads one contact at a time. m_position counts from 1, with 0 for nothing
// shown, and the buttons follow from it and the size of m_found.
void buildSearchDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(page);
    label->setMinimumHeight(36);
    mfc::bindControl(label, Dialog::IDC_LABEL);
    layout->addWidget(label);
    auto *grid = new QGridLayout;
    const struct {
        int id;
        const char *text;
    } fields[] = {{Dialog::IDC_TITLE, "Title:"},         {Dialog::IDC_NAME, "Name:"},
                  {Dialog::IDC_SURNAME, "Surname:"},     {Dialog::IDC_COMPANY, "Company:"},
                  {Dialog::IDC_ADDRESS, "Address:"},     {Dialog::IDC_TOWN, "Town/City:"},
                  {Dialog::IDC_COUNTY, "County/State:"}, {Dialog::IDC_POSTCODE, "Postcode/Zip:"},
                  {Dialog::IDC_COUNTRY, "Country:"},     {Dialog::IDC_PHONE, "Phone:"},
                  {Dialog::IDC_EMAIL, "E-Mail:"}};
    int row = 0;
    for (const auto &f : fields) {
        grid->addWidget(new QLabel(f.text, page), row, 0);
        QWidget *edit = f.id == Dialog::IDC_ADDRESS
                            ? static_cast<QWidget *>(new QPlainTextEdit(page))
                            : new QLineEdit(page);
        if (f.id == Dialog::IDC_ADDRESS)
            edit->setMaximumHeight(60);
        mfc::bindControl(edit, f.id);
        grid->addWidget(edit, row++, 1);
    }
    layout->addLayout(grid);
    fennick::detail::addButtons(page, layout,
                                {{Dialog::IDC_SEARCH, "&Search"},
                                 {Dialog::IDC_PREVIOUS, "&Previous"},
                                 {Dialog::IDC_NEXT, "&Next"},
                                 {Dialog::IDC_CLEAR, "Clear"}});
    fennick::detail::addButtons(page, layout,
                                {{IDOK, "Select this contact"}, {IDCANCEL, "Cancel Selection"}});
}

const mfc::DialogTemplate &searchTemplate()
{
    // The static's initializer runs on the first call only, so the template is added once and
    // later calls just look it up.
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Dialog::IDD, {"Search for Contact", CSize(460, 520), buildSearchDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(Dialog::IDD);
}

// The pattern is a loaded text, so its placeholders are checked against kinds before a number is
// put in. A pattern that doesn't fit is shown as it is. As only one number is passed, kinds must
// describe exactly one.
ZKString formatted(const ZKString &pattern, std::initializer_list<ZKFormatArgKind> kinds,
                   int number)
{
    return zeviq::zk_formatPatternFits(pattern, kinds) ? ZKString::format(pattern, number)
                                                       : pattern;
}

} // namespace

// A type of 0 searches contacts of every type. The unnamed bool has no effect.
SearchContactDialog::SearchContactDialog(int type, bool, CWnd *parent)
    : CDialog(IDD, parent), m_type(type), m_labelStatic(0x000000)
{
    InitModalIndirect(searchTemplate(), parent);
}

SearchContactDialog::~SearchContactDialog() = default;

BOOL SearchContactDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_labelStatic.SetFontInfo("Arial", 9, 1);
    m_label = theFennick.getString(20092);
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
    for (int id : {IDC_TITLE, IDC_NAME, IDC_SURNAME, IDC_COMPANY, IDC_TOWN, IDC_COUNTY,
                   IDC_POSTCODE, IDC_COUNTRY, IDC_PHONE, IDC_EMAIL})
        QObject::connect(qobject_cast<QLineEdit *>(GetDlgItem(id)->m_hWnd), &QLineEdit::textChanged,
                         m_hWnd, [this] {
                             // Filling the first edit fires textChanged while the later edits
                             // still hold their old texts. Reading them all back at that moment
                             // would overwrite the members that are about to be shown, so changes
                             // made by the program itself are ignored.
                             if (!m_filling)
                                 UpdateData(TRUE);
                         });
    QObject::connect(qobject_cast<QPlainTextEdit *>(GetDlgItem(IDC_ADDRESS)->m_hWnd),
                     &QPlainTextEdit::textChanged, m_hWnd, [this] {
                         if (!m_filling)
                             UpdateData(TRUE);
                     });
    updateButtons();
    return TRUE;
}

void SearchContactDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LABEL, m_labelStatic);
    DDX_Text(dx, IDC_TITLE, m_title);
    DDX_Text(dx, IDC_NAME, m_name);
    DDX_Text(dx, IDC_SURNAME, m_surname);
    DDX_Text(dx, IDC_COMPANY, m_company);
    DDX_Text(dx, IDC_TOWN, m_town);
    DDX_Text(dx, IDC_COUNTY, m_county);
    DDX_Text(dx, IDC_POSTCODE, m_postcode);
    DDX_Text(dx, IDC_COUNTRY, m_country);
    DDX_Text(dx, IDC_PHONE, m_phone);
    DDX_Text(dx, IDC_EMAIL, m_email);
    auto *address = qobject_cast<QPlainTextEdit *>(GetDlgItem(IDC_ADDRESS)->m_hWnd);
    if (dx->m_bSaveAndValidate) {
        // The address edit is exchanged by hand because it is a multi-line widget. It gives back
        // plain "\n" line ends, so m_address holds "\n" after reading but "\r\n" after show has
        // filled it.
        m_address = zeviq::fromQString(address->toPlainText());
    } else {
        QString text = zeviq::toQString(m_address);
        text.replace("\r\n", "\n");
        // Setting the text moves the cursor to the start and drops the undo history, so an
        // unchanged address is left alone.
        if (address->toPlainText() != text)
            address->setPlainText(text);
        m_labelStatic.SetWindowText(m_label);
    }
}

// Builds the text after "where" from the filled members; empty ones add no test, so an empty form
// matches every contact of the type that isn't deleted. Type 2 with surname "Smith" gives the
// deleted test, then " AND type = 2" and then a LIKE test on surname for "Smith" anywhere in it.
// The database must not be null, which search checks before it calls.
ZKString SearchContactDialog::condition() const
{
    db::DBGeneralDatabase *database = theDabrik.getDB();
    // Each typed text is data: quoted, and its wildcards matched as they stand.
    auto contains = [database](const char *column, const ZKString &text) {
        // The wildcards are joined on after the typed text is escaped, so only these two act as
        // wildcards. Quoting comes last and covers the whole pattern.
        const ZKString wildcard = database->sqlLikeWildcard();
        return ZKString(column) + " LIKE " +
               database->sqlQuote(wildcard + database->sqlLikeEscape(text) + wildcard) +
               database->sqlLikeEscapeClause();
    };
    ZKString where = "deleted = " + database->sqlBooleanString(false);
    if (m_type != 0)
        where += ZKString::format(" AND type = %d", m_type);
    const std::pair<const char *, const ZKString *> own[] = {
        {"title", &m_title}, {"name", &m_name}, {"surname", &m_surname}, {"company", &m_company}};
    for (const auto &[column, text] : own)
        if (!text->isEmpty())
            where += " AND " + contains(column, *text);
    // One text may match in any of several columns. The brackets are needed because AND binds
    // tighter than OR: without them a match in the second column would let in deleted contacts and
    // other types.
    auto anyOf = [&](std::initializer_list<const char *> columns, const ZKString &text) {
        ZKString part;
        for (const char *column : columns)
            part += (part.isEmpty() ? "" : " OR ") + contains(column, text);
        return " AND (" + part + ")";
    };
    if (!m_phone.isEmpty())
        where += anyOf({"phonehome", "phonebusiness", "phonemobile", "phonefax"}, m_phone);
    if (!m_email.isEmpty())
        where += anyOf({"emailhome", "emailbusiness", "emailother"}, m_email);
    // The addresses as a subquery: one statement however many addresses match.
    ZKString street = m_address;
    // show turns the line ends of a stored street into "\r\n"; this turns them back so that a
    // shown address can match again.
    street.replaceAll("\r\n", "\n");
    const std::pair<const char *, const ZKString *> address[] = {{"street", &street},
                                                                 {"town", &m_town},
                                                                 {"county", &m_county},
                                                                 {"postcode", &m_postcode},
                                                                 {"country", &m_country}};
    // The address tests are joined with AND inside one subquery, so town and postcode must both
    // match the same address row. That row may then be any of the contact's five addresses.
    ZKString addressWhere;
    for (const auto &[column, text] : address)
        if (!text->isEmpty())
            addressWhere += (addressWhere.isEmpty() ? "" : " AND ") + contains(column, *text);
    if (!addressWhere.isEmpty()) {
        const ZKString found = " in (select id from address where " + addressWhere + ")";
        ZKString part;
        for (const char *column : {"addresshome", "addressbusiness", "addressother",
                                   "addressinvoice", "addressdelivery"})
            part += (part.isEmpty() ? ZKString() : ZKString(" OR ")) + column + found;
        where += " AND (" + part + ")";
    }
    return where;
}

void SearchContactDialog::search()
{
    // The criteria are whatever the edits hold now. After a contact has been shown these are its
    // details, so a new search starts from them unless Clear was pressed.
    UpdateData(TRUE);
    m_found.clear();
    m_position = 0;
    db::DBGeneralDatabase *database = theDabrik.getDB();
    if (database) {
        m_statement = "select id from contact where " + condition() + " order by id";
        db::DBRecordSet rows(db::DBRecordSet::ReadOnce);
        // A statement that fails leaves m_found empty and ends in the same message as a search
        // without a match.
        if (database->execute(m_statement, rows) == 0)
            while (rows.next())
                m_found.push_back(static_cast<int>(rows.current().getInt64(0)));
    }
    // m_position is 0 here, so a step of 1 shows the first contact found.
    if (!m_found.empty())
        step(1);
    else
        Fennick::messageBox(theFennick.getString(20498), MB_OK | MB_ICONINFORMATION);
    updateButtons();
}

void SearchContactDialog::step(int by)
{
    const int next = m_position + by;
    // A step past either end keeps the shown contact: with 3 found and position 3, a step of 1
    // gives 4 and is dropped.
    if (next >= 1 && next <= static_cast<int>(m_found.size())) {
        m_position = next;
        show(m_found[m_position - 1]);
        const ZKString count = theFennick.getString(20499);
        // show has just set m_label anew, so the count is added once per step and doesn't pile up.
        // Adding it before show would lose it.
        m_label +=
            "\n" +
            (zeviq::zk_formatPatternFits(count, {ZKFormatArgKind::Number, ZKFormatArgKind::Number})
                 ? ZKString::format(count, m_position, static_cast<int>(m_found.size()))
                 : count);
        m_filling = true;
        UpdateData(FALSE);
        m_filling = false;
    }
    updateButtons();
}

// Fills the members only; the caller must follow with UpdateData(FALSE) under m_filling. An id of
// 0 stands for a new contact, and a contact that can't be loaded leaves the texts blank.
void SearchContactDialog::show(int id)
{
    m_contact = Contact();
    if (id != 0 && !m_contact.load(id))
        m_contact = Contact();
    m_shownId = id;
    m_title = m_contact.title();
    m_name = m_contact.name();
    m_surname = m_contact.surname();
    m_company = m_contact.company();
    m_address = m_town = m_county = m_postcode = m_country = ZKString();
    if (id != 0)
        if (Address *address = m_contact.getPrimaryAddress()) {
            m_address = address->street();
            m_address.replaceAll("\n", "\r\n");
            m_town = address->town();
            m_county = address->county();
            m_postcode = address->postcode();
            m_country = address->country();
        }
    m_phone = m_email = ZKString();
    // The first number that isn't empty wins, in the order home, mobile, work and then kind 3.
    // With no home number but both a mobile and a work one, the mobile is shown.
    for (int kind : {0, 2, 1, 3})
        if (m_phone.isEmpty())
            m_phone = m_contact.phone(kind, false);
    for (int kind : {0, 1, 2})
        if (m_email.isEmpty())
            m_email = m_contact.email(kind, false);
    m_label = id != 0 ? formatted(theFennick.loadString("IDS", "CUSTOMER_INFO", ZKString()),
                                  {ZKFormatArgKind::Number}, id)
                      : theFennick.loadString("IDS", "NEW_CONTACT", ZKString());
}

void SearchContactDialog::clear()
{
    m_found.clear();
    m_position = 0;
    show(0);
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
    updateButtons();
}

// With 3 found and position 1, Next is on and Previous off; at position 3 it is the other way
// round. With nothing found, all three buttons are off.
void SearchContactDialog::updateButtons()
{
    const int count = static_cast<int>(m_found.size());
    GetDlgItem(IDC_NEXT)->EnableWindow(m_position < count);
    GetDlgItem(IDC_PREVIOUS)->EnableWindow(m_position > 1);
    GetDlgItem(IDOK)->EnableWindow(count > 0);
}

// Select and Cancel aren't handled here and go on to the base class.
BOOL SearchContactDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_SEARCH: search(); return TRUE;
    case IDC_NEXT: step(1); return TRUE;
    case IDC_PREVIOUS: step(-1); return TRUE;
    case IDC_CLEAR: clear(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}
