/*
 * Runs the points and reward desks inside a started back office and works their controls through
 * Qt events and command messages. SetUp picks the database from the test parameter, starts the
 * office and then adds the message strings; TearDown undoes this in reverse. The helpers that make
 * members share the default organisation read in SetUp. Controls are looked up by id through one
 * function, on which typing, clicking and the enabled test rest.
 */
#include "DeskTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "MainFrame.h"
#include "ModalAnswer.h"
#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/Member.h"
#include "dabrik/Operator.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/CColorStatic.h"
#include "mfc/CCmdTarget.h"
#include "mfc/CView.h"
#include "zeviq/ZKValue.h"

using zeviq::ZKString;

namespace quorraltest {

void DeskTest::SetUp()
{
    if (GetParam() == "mariadb") {
        ZK_NEED_MARIADB();
        scratch = std::make_unique<zktest::DbScratch>("mariadb");
        ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
        install.useServer(*scratch);
    }
    office = std::make_unique<RunningOffice>();
    ASSERT_TRUE(office->started());
    // Kept as a member because TearDown removes the table by the same string.
    strings = ZKString(ZK_RESOURCE_DIR "/quorral/messages.ini");
    theFennick.addStringTable(strings, false);
    organisation = theAppConfig.getDefaultOrganisationID();
}

void DeskTest::TearDown()
{
    // Logging out and removing the strings come before the office is ended, while the program they
    // belong to still runs.
    if (loggedIn)
        theAppConfig.doOperatorLogout();
    theFennick.removeStringTable(strings);
    office.reset();
}

// The contact is saved first because its id becomes the id of the member and of the balance.
// Points of 0 make a balance record of zero; -1 makes none, as for a member who never had points.
int DeskTest::member(const std::string &code, int points)
{
    Contact contact;
    contact.name("Ann");
    contact.surname(ZKString::fromUtf8("Lee " + code));
    contact.code(ZKString::fromUtf8(code));
    EXPECT_TRUE(contact.save(false));
    Member m;
    m.contact().id(contact.id());
    m.contact().setLoaded(true);
    m.id(contact.id());
    m.organisation(organisation);
    EXPECT_TRUE(m.save(false));
    if (points >= 0) {
        LoyaltyPoints balance;
        balance.id(contact.id());
        balance.organisation(organisation);
        balance.amount(points);
        EXPECT_TRUE(balance.save());
    }
    return contact.id();
}

// Meant for counts and sums that cannot be negative: a result of -1 looks the same as a failed
// query.
long long DeskTest::number(const std::string &sql)
{
    zeviq::ZKValue value;
    if (theAppDB.execute(ZKString::fromUtf8(sql), value) != 0)
        return -1;
    return value.toInt64();
}

void DeskTest::failStatements(const std::string &table, const std::string &event)
{
    refuseStatements(install, GetParam(), table, event);
}

void DeskTest::logIn(const std::string &name, std::initializer_list<int> rights)
{
    logInOperator(install, name, rights);
    // Tells TearDown to log the operator out, so the login does not last into the next test.
    loggedIn = true;
}

// Null for a missing view or control, so type and click fail with the id in the message instead of
// crashing.
QWidget *DeskTest::control(CFormView *view, int id)
{
    CWnd *wnd = view ? view->GetDlgItem(id) : nullptr;
    return wnd ? wnd->m_hWnd : nullptr;
}

void DeskTest::type(CFormView *view, int id, const std::string &text)
{
    auto *edit = qobject_cast<QLineEdit *>(control(view, id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    // With the old text selected, one Backspace empties the edit. Real key events make it send the
    // signals of typing and apply its validator, which setText() would skip.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromStdString(text));
}

void DeskTest::click(CFormView *view, int id)
{
    auto *button = qobject_cast<QAbstractButton *>(control(view, id));
    ASSERT_NE(button, nullptr) << id;
    // A click on a disabled button does nothing, so without this check the test would fail later
    // and less clearly.
    ASSERT_TRUE(button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

bool DeskTest::enabled(CFormView *view, int id)
{
    QWidget *w = control(view, id);
    return w && w->isEnabled();
}

// The view must exist here; only a missing control gives an empty text.
std::string DeskTest::text(CFormView *view, int id)
{
    CWnd *wnd = view->GetDlgItem(id);
    return wnd ? wnd->GetWindowText().toUtf8() : std::string();
}

std::string DeskTest::clickAnswering(CFormView *view, int id, const char *caption)
{
    std::string shown;
    // The answer is arranged before the click, because a modal box keeps click from returning
    // until it is answered.
    answerBox(caption, &shown, 240);
    click(view, id);
    QApplication::processEvents();
    return shown;
}

void DeskTest::command(UINT id)
{
    office->frame()->SendMessage(WM_COMMAND, id, 0);
    QApplication::processEvents();
}

DeskTest::CommandState DeskTest::commandState(UINT id)
{
    CCmdUI ui(id);
    office->frame()->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
    // A command whose handler never called Enable counts as enabled, as in MFC menus. Only check
    // state 1 is checked, so the indeterminate state 2 is not.
    return {!ui.enableChanged() || ui.isEnabled(), ui.check() == 1};
}

} // namespace quorraltest
