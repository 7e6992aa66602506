// The contact by number or code: its template in the library's resources, the look-up of
// the typed or scanned text and the hand-over to the contact list and to the search.
#include "fennick/SelectContactByNumberDialog.h"

#include "PickerTemplates.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dorvex/DBGeneralDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/SelectContactByListDialog.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKCheckedFormat.h"
#include "zeviq/ZKQt.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

using Dialog = SelectContactByNumberDialog;

// The template made by contactByNumberTemplate() holds this function as its page builder.
// bindControl ties each widget to a control id, and that id is what GetDlgItem, DDX_Text and
// OnCommand later use to reach it.
void buildContactByNumberDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel("Enter the customer ID or code,\nor scan the customer card", page));
    auto *code = new QLineEdit(page);
    mfc::bindControl(code, Dialog::IDC_CODE);
    layout->addWidget(code);
    fennick::detail::addButtons(page, layout,
                                {{Dialog::IDC_FROM_LIST, "Select customer from list..."},
                                 {Dialog::IDC_SEARCH, "Search for contact..."}});
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &contactByNumberTemplate()
{
    // The static's initialiser runs once per process, so the template is registered a single time
    // however many dialogs are opened. It must come before the look-up below, whose result is
    // dereferenced.
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Dialog::IDD, {"Select Customer", CSize(420, 160), buildContactByNumberDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(Dialog::IDD);
}

// Turns markup characters into entities through Qt, so "<b>" becomes "&lt;b&gt;" and a message box
// shows the characters themselves.
ZKString escaped(const ZKString &text)
{
    return zeviq::fromQString(zeviq::toQString(text).toHtmlEscaped());
}

} // namespace

SelectContactByNumberDialog::SelectContactByNumberDialog(CWnd *parent)
    : CDialog(IDD, parent), m_parent(parent)
{
    InitModalIndirect(contactByNumberTemplate(), parent);
}

SelectContactByNumberDialog::~SelectContactByNumberDialog() = default;

BOOL SelectContactByNumberDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(IDC_CODE)->SetFocus();
    // FALSE tells the dialog framework that the focus has already been set; TRUE would let it move
    // the focus to the first control.
    return FALSE;
}

// Runs in both directions: UpdateData(TRUE) reads the field into m_code, UpdateData(FALSE) writes
// m_code back. CodeLimit bounds the length of the text.
void SelectContactByNumberDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CODE, m_code, CodeLimit);
}

// The dialog closes only at the last line. Every earlier return leaves it open with m_id
// untouched, so the user can correct the text or scan again.
void SelectContactByNumberDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The empty test must come first, because charAt(0) needs a character. A card scan is replaced
    // by its parsed code, which is also written back to the field.
    if (!m_code.isEmpty() && Fennick::isMagneticStripeDelimiter(m_code.charAt(0))) {
        m_code = Fennick::parseMagneticStripeString(m_code);
        UpdateData(FALSE);
    }
    // A text with control characters is no number or code of any contact: it is not looked up.
    bool control = false;
    for (int i = 0; i < m_code.length(); ++i)
        control = control || m_code.charAt(i) < 0x20 || m_code.charAt(i) == 0x7F;
    Contact contact;
    // The order matters: load() is tried only for a non-empty text without control characters, and
    // deleted() and type() are read only after it succeeded. An m_type of 0 accepts contacts of
    // any type.
    const bool found = !control && !m_code.isEmpty() && contact.load(m_code, true) &&
                       !contact.deleted() && (m_type == 0 || contact.type() == m_type);
    if (!found) {
        // The text may be a scan of anything: it is shown, never read as markup.
        const ZKString pattern = theFennick.getString(20059);
        const ZKString code = escaped(m_code);
        // The pattern is formatted only if it fits one text argument; otherwise it is shown as it
        // stands, without the code.
        Fennick::messageBox(zeviq::zk_formatPatternFits(pattern, {zeviq::ZKFormatArgKind::Text})
                                ? ZKString::format(pattern, code)
                                : pattern,
                            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_membersOnly) {
        db::DBGeneralDatabase *database = theDabrik.getDB();
        zeviq::ZKValue count;
        // A missing database or a failed query counts as "not a member", since execute() must
        // return 0 before the count is looked at.
        const bool member =
            database &&
            database->execute(
                ZKString::format("select count(*) from member where id = %d", contact.id()),
                count) == 0 &&
            count.toInt32() > 0;
        if (!member) {
            const ZKString pattern = theFennick.getString(20004);
            Fennick::messageBox(
                zeviq::zk_formatPatternFits(pattern, {zeviq::ZKFormatArgKind::Number})
                    ? ZKString::format(pattern, contact.id())
                    : pattern,
                MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    m_id = contact.id();
    EndDialog(IDOK);
}

// The list takes the place of this dialog: it gets the same parent, and its result closes this one
// too. Cancelling the list therefore cancels the whole choice and leaves m_id as it was.
void SelectContactByNumberDialog::fromList()
{
    ShowWindow(SW_HIDE);
    SelectContactByListDialog list(m_type, m_parent);
    list.includeNonMembers(!m_membersOnly);
    const int result = static_cast<int>(list.DoModal());
    if (result == IDOK)
        m_id = list.chosenId();
    EndDialog(result);
}

void SelectContactByNumberDialog::search()
{
    ShowWindow(SW_HIDE);
    // The search works on a copy, so m_id changes only when the search ends with IDOK.
    int id = m_id;
    const int result = theFennick.dlgSearchContact(id, m_membersOnly, m_parent);
    if (result == IDOK)
        m_id = id;
    EndDialog(result);
}

BOOL SelectContactByNumberDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_FROM_LIST: fromList(); return TRUE;
    case IDC_SEARCH: search(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}
