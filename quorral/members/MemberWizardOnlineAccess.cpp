#include "members/MemberWizardOnlineAccess.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

#include "QuorralResources.h"
#include "dabrik/Contact.h"
#include "fennick/Fennick.h"
#include "lintrel/CImageListEx.h"
#include "lintrel/DDXHelpers.h"
#include "members/MemberWizard.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

using P = MemberWizardOnlineAccess;

constexpr const char *FlagPrefix = "flag_";
constexpr int ImageEmpty = 0;
constexpr int ImageTicked = 1;

void build(QWidget *page, QGridLayout *grid)
{
    P::place(grid, new QLabel("Username:", page), -1, 0, 0);
    P::place(grid, new QLineEdit(page), P::IDC_USERNAME, 0, 1);
    P::place(grid, new QLabel("Password:", page), -1, 1, 0);
    auto *password = new QLineEdit(page);
    password->setEchoMode(QLineEdit::Password);
    P::place(grid, password, P::IDC_PASSWORD, 1, 1);
    P::place(grid, new QCheckBox("Enable online access", page), P::IDC_ACTIVE, 2, 1);
    P::place(grid, new QCheckBox("Account is verified", page), P::IDC_VERIFIED, 3, 1);
    P::place(grid, new QCheckBox("Account is administrator", page), P::IDC_ADMINISTRATOR, 4, 1);
    P::place(grid, new QLabel("Member flags:", page), -1, 5, 0);
    P::place(grid, CColorListCtrl::createView(page), P::IDC_FLAGS, 5, 1);
    grid->setColumnStretch(1, 1);
}

// Hands the page each left press on the flag list, with its place in the row.
class FlagPress : public QObject {
public:
    FlagPress(P *page, QTableView *view) : QObject(view), m_page(page), m_view(view) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const QModelIndex index = m_view->indexAt(at);
        if (mouse->button() == Qt::LeftButton && index.isValid())
            m_page->clickFlag(index.row(),
                              at.x() - m_view->visualRect(index.siblingAtColumn(0)).left());
        return false;
    }

private:
    P *m_page;
    QTableView *m_view;
};

ZKString message(const char *key, const char *fallback)
{
    return theFennick.loadString("Message", key, fallback);
}

// Whether another contact's login holds the user name.
bool takenByOther(const ZKString &username, int contact)
{
    zeviq::ZKValue count;
    const ZKString sql =
        ZKString("select count(*) from ") + DataObject::identifier("wsmember") + " where " +
        DataObject::identifier("username") + " = " + DataObject::quote(username) +
        ZKString::format(" and not (%s = %d and %s = 0)", DataObject::identifier("id"), contact,
                         DataObject::identifier("site"));
    return DataObject::execute(sql, count) && count.toInt64() > 0;
}

} // namespace

MemberWizardOnlineAccess::MemberWizardOnlineAccess(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "&Online Access", build)
{
    quorral::addBoxIcons();
}

void MemberWizardOnlineAccess::LoadData()
{
    m_account.clear();
    const int contact = this->contact().id();
    if (contact != 0 && !m_account.load(contact, 0))
        m_account.clear();
    // A contact without a login gets none unless the operator asks for one.
    m_active = m_account.isLoaded() && m_account.active() ? 1 : 0;
    m_administrator = m_account.administrator() ? 1 : 0;
    m_verified = m_account.verified() ? 1 : 0;
    m_username = m_account.username();
    m_password = ZKString();
    m_refused = ZKString();
    WSMemberFlag::loadRecords(m_flags, ZKString(), "ORDER by title");
    m_states.assign(static_cast<size_t>(m_flags.size()), false);
    for (int i = 0; i < m_flags.size(); ++i) {
        const ZKString column = ZKString(FlagPrefix) + m_flags[i].name();
        if (m_account.isTableField(column))
            m_states[static_cast<size_t>(i)] = m_account.getBoolean(column, false);
    }
}

BOOL MemberWizardOnlineAccess::OnInitDialog()
{
    MemberWizardPage::OnInitDialog();
    QTableView *view = m_flagList.view();
    view->viewport()->installEventFilter(new FlagPress(this, view));
    return TRUE;
}

void MemberWizardOnlineAccess::exchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_FLAGS, m_flagList);
    DDX_Text(dx, IDC_USERNAME, m_username, columnLimit(m_account, "username"));
    DDX_Text(dx, IDC_PASSWORD, m_password);
    DDX_Check(dx, IDC_ACTIVE, m_active);
    DDX_Check(dx, IDC_VERIFIED, m_verified);
    DDX_Check(dx, IDC_ADMINISTRATOR, m_administrator);
    if (!m_listFilled) {
        m_listFilled = true;
        zeviq::ZKStringArray columns;
        columns.add(ZKString());
        m_flagList.SetColumns(columns);
        m_flagList.DeleteAllItems();
        CImageListEx images;
        images.Add(quorral::IconEmptyBox);
        images.Add(quorral::IconTickedBox);
        images.Add(quorral::IconCrossedBox);
        m_flagList.SetImageList(images.icons(), LVSIL_STATE);
        for (int i = 0; i < m_flags.size(); ++i)
            m_flagList.Add(m_flags[i].title(), -1, flag(i) ? ImageTicked : ImageEmpty);
        m_flagList.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
    }
    const bool on = m_active != 0;
    for (int id : {IDC_USERNAME, IDC_PASSWORD, IDC_VERIFIED})
        enable(id, on);
}

void MemberWizardOnlineAccess::clickFlag(int item, int x)
{
    if (item < 0 || x >= CheckWidth)
        return;
    if (item < m_flags.size()) {
        m_states[static_cast<size_t>(item)] = !flag(item);
        m_flagList.SetItemStateImage(item, flag(item) ? ImageTicked : ImageEmpty);
    }
    m_refused = ZKString();
    SetModified(true);
}

void MemberWizardOnlineAccess::onClicked(int id)
{
    m_refused = ZKString();
    MemberWizardPage::onClicked(id);
}

void MemberWizardOnlineAccess::onEditChange(int id)
{
    m_refused = ZKString();
    UpdateData(TRUE);
    MemberWizardPage::onEditChange(id);
}

void MemberWizardOnlineAccess::refuse(const ZKString &text)
{
    // The sheet saves its pages on OK and again at its end: one message is enough.
    if (text == m_refused)
        return;
    m_refused = text;
    Fennick::messageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void MemberWizardOnlineAccess::SaveData()
{
    const Contact &c = contact();
    if (c.id() == 0 || (!m_account.isLoaded() && m_active == 0))
        return;
    const ZKString username = m_username.isEmpty() ? c.code().lower() : m_username;
    if (m_active != 0 && m_password.isEmpty() && m_account.password().isEmpty()) {
        refuse(message("onlinepasswordneeded",
                       "Online access needs a password: please type one on the Online Access "
                       "page. The online account was not saved."));
        return;
    }
    const ZKString taken =
        fillIn(message("onlineusernametaken", "The user name <b>%s</b> is used by another member's "
                                              "online account. The online account was not saved."),
               {Fennick::plainTextToHtml(username)});
    if (takenByOther(username, c.id())) {
        refuse(taken);
        return;
    }
    WSMember account(m_account);
    account.id(c.id());
    account.site(0);
    account.active(m_active != 0);
    account.administrator(m_administrator != 0);
    account.verified(m_verified != 0);
    account.username(username);
    if (!m_password.isEmpty() && !account.password(m_password)) {
        refuse(message("onlinepasswordnothashed",
                       "The password could not be stored. The online account was not saved."));
        return;
    }
    for (int i = 0; i < m_flags.size(); ++i) {
        const ZKString column = ZKString(FlagPrefix) + m_flags[i].name();
        if (account.isTableField(column))
            account.set(column, flag(i));
    }
    if (!account.save()) {
        refuse(takenByOther(username, c.id())
                   ? taken
                   : message("onlineaccountnotsaved", "The online account could not be saved."));
        return;
    }
    // Stored: a later save of the sheet keeps this hash rather than making another.
    m_account = account;
    m_username = username;
    m_password = ZKString();
    m_refused = ZKString();
    wizard()->m_changes = true;
}
