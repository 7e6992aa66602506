// The send-message box: its template in the library's resources, the recipients and whether
// they can be reached, the fields offered for the text, and the sending.
#include "fennick/SendMessageDialog.h"

#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

#include "zeviq/ZKCheckedFormat.h"

#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextCursor>

using zeviq::ZKString;

namespace {

constexpr COLORREF Black = 0x000000;
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF Green = 0x008000;
constexpr COLORREF Orange = 0x0080FF;
constexpr auto User = zeviq::ZKRegistryCurrentUser;

void buildSendMessageDialog(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    auto add = [&](QWidget *w, int id, int row, int column, int columns = 1) {
        grid->addWidget(w, row, column, 1, columns);
        if (id >= 0)
            mfc::bindControl(w, id);
    };
    add(new QLabel("Subject:", page), -1, 0, 0);
    add(new QLineEdit(page), SendMessageDialog::IDC_SUBJECT, 0, 1, 2);
    add(new QLabel("Message:", page), -1, 1, 0);
    add(new QPlainTextEdit(page), SendMessageDialog::IDC_MESSAGE, 1, 1, 2);
    add(new QPushButton("Insert\nText Field", page), SendMessageDialog::IDC_INSERT_FIELD, 1, 3);
    add(new QLabel("Delivery:", page), -1, 2, 0);
    add(new QRadioButton("Preferred addresses only", page), SendMessageDialog::IDC_PREFERRED, 2, 1);
    add(new QRadioButton("All registered addresses", page), SendMessageDialog::IDC_ALL, 2, 2);
    add(CColorListCtrl::createView(page), SendMessageDialog::IDC_RECIPIENTS, 3, 0, 4);
    auto *summary = new QWidget(page);
    summary->setMinimumHeight(20);
    add(summary, SendMessageDialog::IDC_SUMMARY, 4, 0, 4);
    add(new QPushButton("Select Recipients", page), SendMessageDialog::IDC_SELECT_RECIPIENTS, 5, 0,
        2);
    add(new QPushButton("Send", page), IDOK, 5, 2);
    add(new QPushButton("Cancel", page), IDCANCEL, 5, 3);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
}

const mfc::DialogTemplate &sendMessageTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            SendMessageDialog::IDD, {"Send Message", CSize(560, 520), buildSendMessageDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(SendMessageDialog::IDD);
}

ZKString dialogText(const char *key) { return theFennick.loadString("SendMessageDialog", key, ""); }

ZKString columnText(const char *key)
{
    return theFennick.loadString("SendMessageDialogColumn", key, "");
}

bool isReachable(const Contact &contact)
{
    for (int kind = 0; kind <= 2; ++kind)
        if (Fennick::isValidEmailAddress(contact.email(kind, false)))
            return true;
    return false;
}

} // namespace

const std::vector<const char *> &SendMessageDialog::messageFields()
{
    static const std::vector<const char *> fields = {"target",
                                                     "fullname",
                                                     "title",
                                                     "name",
                                                     "surname",
                                                     "birthday",
                                                     "gender",
                                                     "age",
                                                     "agenextbirthday",
                                                     "phone_home",
                                                     "phone_business",
                                                     "phone_mobile",
                                                     "phone_fax",
                                                     "email_home",
                                                     "email_business",
                                                     "email_other",
                                                     "address_home_all",
                                                     "address_business_all",
                                                     "address_invoice_all",
                                                     "address_delivery_all",
                                                     "address_other_all"};
    return fields;
}

SendMessageDialog::SendMessageDialog(const ZKString &section, CWnd *parent)
    : CDialog(IDD, parent), m_section(section)
{
    InitModalIndirect(sendMessageTemplate(), parent);
    m_delivery = theAppConfig.getRegistryInteger(m_section, "SendMessagePreferences", 0, User) ==
                         AllAddresses
                     ? AllAddresses
                     : PreferredAddresses;
    m_subject = theAppConfig.getRegistryString(m_section, "SendMessageSubject", "", User);
    m_text = theAppConfig.getRegistryString(m_section, "SendMessageText", "Dear %name%\r\n", User);
    m_hold = theAppConfig.getRegistryInteger(m_section, "SendMessageAsHeld", 0, User) != 0;
}

SendMessageDialog::SendMessageDialog(const ZKString &section, const zeviq::ZKArray<int> &ids,
                                     CWnd *parent)
    : SendMessageDialog(section, parent)
{
    loadRecipients(ids);
}

SendMessageDialog::~SendMessageDialog() = default;

void SendMessageDialog::loadRecipients(const zeviq::ZKArray<int> &ids)
{
    m_recipients.clear();
    for (int i = 0; i < ids.size(); ++i) {
        Contact contact;
        if (contact.load(ids[i]))
            m_recipients.push_back(contact);
    }
}

BOOL SendMessageDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    zeviq::ZKStringArray columns;
    columns.add(columnText("status"));
    columns.add(columnText("name"));
    m_list.SetColumns(columns);
    m_list.SetFlags(m_list.GetFlags() | CColorListCtrl::FullRowSelect);
    m_list.view()->setSelectionMode(QAbstractItemView::SingleSelection);
    m_summaryControl.ModifyStyle(0, SS_CENTER | SS_CENTERIMAGE);
    refreshList();
    // Send follows the typing.
    auto *subject = qobject_cast<QLineEdit *>(GetDlgItem(IDC_SUBJECT)->m_hWnd);
    auto *message = qobject_cast<QPlainTextEdit *>(GetDlgItem(IDC_MESSAGE)->m_hWnd);
    QObject::connect(subject, &QLineEdit::textChanged, m_hWnd, [this] { UpdateData(TRUE); });
    QObject::connect(message, &QPlainTextEdit::textChanged, m_hWnd, [this] { UpdateData(TRUE); });
    return TRUE;
}

void SendMessageDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RECIPIENTS, m_list);
    DDX_Control(dx, IDC_SUMMARY, m_summaryControl);
    DDX_Text(dx, IDC_SUBJECT, m_subject);
    DDX_Text(dx, IDC_MESSAGE, m_text);
    DDX_Radio(dx, IDC_PREFERRED, m_delivery);
    enableControls();
}

void SendMessageDialog::enableControls()
{
    GetDlgItem(IDOK)->EnableWindow(m_reachableCount > 0 && !m_text.isEmpty() &&
                                   !m_subject.isEmpty());
    GetDlgItem(IDC_SELECT_RECIPIENTS)->EnableWindow(m_recipientsChangeable);
}

void SendMessageDialog::refreshList()
{
    m_list.DeleteAllItems();
    m_reachable.clear();
    m_reachableCount = 0;
    m_unreachableCount = 0;
    for (const Contact &contact : m_recipients) {
        const bool reachable = isReachable(contact);
        m_reachable.push_back(reachable);
        ++(reachable ? m_reachableCount : m_unreachableCount);
        zeviq::ZKStringArray texts;
        texts.add(reachable ? "OK" : "Invalid");
        texts.add(contact.fullname(ZKString()));
        m_list.SetRowTextColor(m_list.Add(texts), reachable ? Black : Red);
    }
    const int total = static_cast<int>(m_recipients.size());
    if (total > 0 && m_unreachableCount == 0) {
        m_summary = zeviq::zk_formatChecked(dialogText("allvalid"),
                                            "All %d recipients can be reached by e-mail.",
                                            m_reachableCount);
        m_summaryColor = Green;
    } else if (m_reachableCount > 0) {
        m_summary = zeviq::zk_formatChecked(dialogText("somevalid"),
                                            "Of %d recipients, %d cannot be reached by e-mail.",
                                            total, m_unreachableCount);
        m_summaryColor = Orange;
    } else {
        m_summary = dialogText(total > 0 ? "nonevalid" : "norecipients");
        m_summaryColor = Red;
    }
    m_summaryControl.SetTextColor(m_summaryColor);
    m_summaryControl.SetWindowText(m_summary);
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
    enableControls();
}

BOOL SendMessageDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_SELECT_RECIPIENTS: selectRecipients(); return TRUE;
    case IDC_INSERT_FIELD: insertTextField(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

void SendMessageDialog::selectRecipients()
{
    zeviq::ZKArray<int> ids;
    for (const Contact &contact : m_recipients)
        ids.add(contact.id());
    if (theFennick.dlgSelectMultipleContacts(ids, false, false, this) != IDOK)
        return;
    loadRecipients(ids);
    refreshList();
}

void SendMessageDialog::insertTextField()
{
    zeviq::ZKStringArray columns;
    columns.add(columnText("field"));
    columns.add(columnText("meaning"));
    zeviq::ZKStringArray rows;
    for (const char *field : messageFields())
        rows.add(ZKString("%") + field + "%|" +
                 theFennick.loadString("SendMessageDialogField", field, ""));
    int index = -1;
    if (theFennick.dlgSelectByList(dialogText("selectfield"), columns, rows, "|", index, this) !=
            IDOK ||
        index < 0 || index >= static_cast<int>(messageFields().size()))
        return;
    // At the caret, over the selection, as one step the edit can undo.
    auto *message = qobject_cast<QPlainTextEdit *>(GetDlgItem(IDC_MESSAGE)->m_hWnd);
    QTextCursor cursor = message->textCursor();
    cursor.insertText(QString("%") + messageFields()[index] + "%");
    message->setTextCursor(cursor);
    message->setFocus();
}

bool SendMessageDialog::checkSender()
{
    ZKString sender = theAppConfig.getRegistryString(m_section, "SendMessageFrom", "", User);
    if (!Fennick::isValidEmailAddress(sender)) {
        if (theFennick.dlgEditEMailAddress(sender, dialogText("entersender"), this) != IDOK)
            return false;
        theAppConfig.setRegistryString(m_section, "SendMessageFrom", sender, User);
    }
    theFennick.setMailSenderAddr(sender);
    return true;
}

void SendMessageDialog::OnOK()
{
    if (!UpdateData(TRUE) || !checkSender())
        return;
    theAppConfig.setRegistryInteger(m_section, "SendMessagePreferences", m_delivery, User);
    theAppConfig.setRegistryString(m_section, "SendMessageSubject", m_subject, User);
    theAppConfig.setRegistryString(m_section, "SendMessageText", m_text, User);
    theAppConfig.setRegistryInteger(m_section, "SendMessageAsHeld", m_hold ? 1 : 0, User);

    const bool targetsOnly = m_delivery == PreferredAddresses;
    int sent = 0, failed = 0;
    for (const Contact &contact : m_recipients)
        ++(theFennick.sendMessageTo(contact, m_subject, m_text, targetsOnly, false) ? sent
                                                                                    : failed);
    const ZKString result =
        failed > 0
            ? zeviq::zk_formatChecked(
                  dialogText("partialsuccess"),
                  "Messages were queued for %d recipients. %d could not be reached.", sent, failed)
            : zeviq::zk_formatChecked(dialogText("fullsuccess"),
                                      "Messages were queued for %d recipients.", sent);
    Fennick::messageBox(result, MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}
