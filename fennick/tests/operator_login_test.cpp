// Operator login by name and through the login dialog, the rights tests with the Operators
// module off and on, stored passwords, and the cached operator names.
#include "FennickTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dabrik/DabrikClock.h"
#include "dabrik/Operator.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/LoginDialog.h"
#include "lintrel/CHtmlMessageBox.h"
#include "mfc/Resources.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKResource.h"

using fennicktest::Installation;
using fennicktest::number;
using zeviq::ZKString;

namespace {

// The flag number that ann is given in SetUp; the tests use 6 as a right she lacks.
constexpr int Right = 5;

// Two operators exist before each test body: ann, who holds one flag and is no administrator, and
// boss, an administrator without flags. The login, the clock and the database are reached through
// globals, so whatever a test changes there has to be undone in TearDown or it reaches the next
// test.
class OperatorLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no operator
        // is added without a database.
        ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, true));
        add("ann", "Secret", false, Right);
        // A right of -1 sets no flag, so boss can pass a rights test only by being an
        // administrator, as with right 123 in the table of logins.
        add("boss", "Pw", true, -1);
    }
    void TearDown() override
    {
        // One test sets the clock to a fixed time; left that way it would also stand for the tests
        // that follow.
        DabrikClock::reset();
        theAppConfig.doOperatorLogout();
        theAppConfig.closeDatabase();
    }
    // Writing the option is followed by initModules(), and the last check confirms that the
    // configuration now reports the new state. The option is kept in the database, so this has to
    // run before a test closes it.
    void switchOperators(bool on)
    {
        ASSERT_EQ(0u, theAppDB.setOptionInteger("modules/Operators", "enabled", on ? 1 : 0));
        theAppConfig.initModules();
        ASSERT_EQ(on, theAppConfig.isOperatorLoginRequired());
    }
    // Saves a new operator and returns its id, which is read after the save so that the caller can
    // look the row up by it. A negative right means that no flag is set.
    int add(const std::string &name, const std::string &password, bool admin, int right)
    {
        Operator op;
        op.username(ZKString(name));
        EXPECT_TRUE(op.password(ZKString(password)));
        op.administrator(admin);
        if (right >= 0)
            op.setFlag(right, true);
        EXPECT_TRUE(op.save());
        return op.id();
    }
    // Loads the row into a fresh record, so the result is what the database holds now and not what
    // a logged-in operator has in memory.
    std::string stored(const std::string &name)
    {
        Operator op;
        EXPECT_TRUE(op.load(ZKString(name)));
        return op.password().toUtf8();
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it is there for
    // as long as the database is open.
    Installation install;
};

TEST_F(OperatorLogin, WithTheModuleOffEveryoneMayDoEverythingWithoutTheDatabase)
{
    switchOperators(false);
    // With the database closed, the answers below cannot come from a query.
    theAppConfig.closeDatabase();
    for (int right : {0, Right, 200})
        EXPECT_TRUE(theAppConfig.isOperatorEnabled(right)) << right;
    EXPECT_TRUE(theAppConfig.isOperatorAdministrator());
    EXPECT_TRUE(theAppConfig.isOperatorLoggedIn());
    // Even a wrong password gives 0, the result for success, yet no operator becomes current: the
    // id stays 0 and the name empty.
    EXPECT_EQ(0, theAppConfig.doOperatorLogin("ann", "wrong", Right, nullptr));
    EXPECT_EQ(0, theAppConfig.getOperatorID());
    EXPECT_TRUE(theAppConfig.getOperatorName().isEmpty());
    // No LoginDriver runs here, so a dialog that did open would find nobody to answer it.
    EXPECT_TRUE(theAppConfig.doOperatorLogin("Caption", Right, nullptr));
}

TEST_F(OperatorLogin, WithTheModuleOnNobodyLoggedInMayDoNothing)
{
    switchOperators(true);
    EXPECT_FALSE(theAppConfig.isOperatorLoggedIn());
    EXPECT_FALSE(theAppConfig.isOperatorAdministrator());
    for (int right : {0, Right})
        EXPECT_FALSE(theAppConfig.isOperatorEnabled(right)) << right;
}

// The results are 0 for logged in, 1 for a name or password that does not match, and 2 for a
// correct password without the right asked for.
TEST_F(OperatorLogin, ByNameGivesZeroOneOrTwo)
{
    switchOperators(true);
    struct Case {
        const char *name;
        const char *password;
        int right;
        int result;
    };
    // The order matters, because the cases share one current operator. The first logs ann in, and
    // the second, refused for the lower-case password, must leave nobody logged in, so a refused
    // login also ends the earlier one. An unknown name gives the same 1 as a wrong password, and
    // ann with right 6 gives 2 because she holds only 5.
    const Case cases[] = {
        {"ann", "Secret", Right, 0}, {"ann", "secret", Right, 1},    {"ann", "SECRET", Right, 1},
        {"ann", "", Right, 1},       {"nobody", "Secret", Right, 1}, {"ann", "Secret", 6, 2},
        {"boss", "Pw", 123, 0},      {"boss", "pw", 123, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.result, theAppConfig.doOperatorLogin(c.name, c.password, c.right, nullptr))
            << c.name << " / " << c.password << " / " << c.right;
        EXPECT_EQ(c.result == 0, theAppConfig.isOperatorLoggedIn()) << c.name;
        EXPECT_EQ(c.result == 0 ? std::string(c.name) : std::string(),
                  theAppConfig.getOperatorName().toUtf8());
    }
    // A record of the caller's own is logged in instead of the current operator.
    Operator own;
    // The last case of the table was refused, so there is no current operator when the caller's
    // record is filled.
    EXPECT_EQ(0, theAppConfig.doOperatorLogin("ann", "Secret", Right, &own));
    EXPECT_TRUE(own.isLoaded());
    EXPECT_EQ(own.id(), number(theAppDB, "select id from operator where username = 'ann'"));
    EXPECT_TRUE(theAppConfig.doOperatorLogout());
    EXPECT_FALSE(theAppConfig.isOperatorLoggedIn());
}

TEST_F(OperatorLogin, PasswordsAreStoredAsArgon2idAndAClearOneIsHashedAtItsFirstLogin)
{
    switchOperators(true);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the stored text begins with this prefix.
    EXPECT_EQ(0u, stored("ann").rfind("$argon2id$", 0));
    EXPECT_EQ(std::string::npos, stored("ann").find("Secret"));
    // An older or imported row that still holds its password in clear.
    ASSERT_EQ(0u,
              theAppDB.execute("update operator set password = 'Plain1' where username = 'ann'"));
    // The clear password is compared with case as well, and a refused login must leave the row
    // untouched: hashing waits for a match.
    EXPECT_EQ(1, theAppConfig.doOperatorLogin("ann", "plain1", Right, nullptr));
    EXPECT_EQ("Plain1", stored("ann"));
    // This login matches the clear text and replaces it with a hash of the same password; the next
    // login is then checked against the hash.
    EXPECT_EQ(0, theAppConfig.doOperatorLogin("ann", "Plain1", Right, nullptr));
    EXPECT_EQ(0u, stored("ann").rfind("$argon2id$", 0));
    EXPECT_TRUE(zeviq::zk_crypt_verifyPassword(ZKString(stored("ann")), "Plain1"));
    EXPECT_EQ(0, theAppConfig.doOperatorLogin("ann", "Plain1", Right, nullptr));
    EXPECT_EQ(1, theAppConfig.doOperatorLogin("ann", "Secret", Right, nullptr));
}

TEST_F(OperatorLogin, NamesComeFromAListReadAgainAfterSixtySeconds)
{
    // With the clock fixed, the age of the list depends only on the advances below and not on how
    // long the test runs.
    DabrikClock::set(zeviq::ZKLocalTime(2026, 5, 1, 10, 0, 0));
    // The first call reads the list, so carl, who is added later, is not in it.
    const int count = theFennick.getOperatorCount();
    EXPECT_EQ("ann", theFennick
                         .getOperatorName(number(theAppDB, "select id from operator where "
                                                           "username = 'ann'"))
                         .toUtf8());
    // Id 0 stands for no operator and gives an empty name, while an id missing from the list gives
    // a text made from its number.
    EXPECT_TRUE(theFennick.getOperatorName(0).isEmpty());
    EXPECT_EQ("Operator #999", theFennick.getOperatorName(999).toUtf8());
    const int added = add("carl", "C", false, Right);
    // The clock is now 30 seconds past the reading, so the old list still serves: carl is not
    // counted, and his id gives the substitute text although his row exists.
    DabrikClock::advance(30 * 1000);
    EXPECT_EQ(count, theFennick.getOperatorCount());
    EXPECT_EQ(ZKString::format("Operator #%d", added), theFennick.getOperatorName(added));
    // 30 and 31 seconds make 61, past the limit of sixty, so the next call reads the list again
    // and finds carl.
    DabrikClock::advance(31 * 1000);
    EXPECT_EQ(count + 1, theFennick.getOperatorCount());
    EXPECT_EQ("carl", theFennick.getOperatorName(added).toUtf8());
}

// Drives the login dialog: each step acts on the modal widget shown then.
class LoginDriver {
public:
    struct Step {
        std::string username, password; // typed, then Login pressed; empty: press Cancel
        bool cancel = false;
    };
    // Must be constructed before the login call, which blocks while its dialog is open; the
    // dialog's own event loop then delivers the ticks. The connection captures this, and the timer
    // is a member, so the ticks end with the object.
    explicit LoginDriver(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    std::vector<std::string> messages;
    bool stillOpenAfterMessage = true;

private:
    // A message box is recorded, checked and closed; any other modal widget is taken for the login
    // dialog and uses up the next step.
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // Ticks come every 10 ms, so without the comparison with m_last a second step could be
        // typed into the dialog before the first had taken effect.
        if (!modal || modal == m_last || !modal->isVisible())
            return;
        m_last = modal;
        if (CHtmlMessageBox *box = fennicktest::messageBoxOf(modal)) {
            messages.push_back(fennicktest::messageBoxText(modal));
            // A warning with OK alone.
            const fennicktest::ShownBox shown = fennicktest::shownBox(*box);
            EXPECT_EQ(std::vector<int>{IDOK}, shown.buttons);
            EXPECT_EQ(fennicktest::ShownBox::Warning, shown.icon);
            fennicktest::pressMessageBoxButton(modal, IDOK);
            m_last = nullptr; // the dialog again, which must still be open
            return;
        }
        if (m_next >= m_steps.size())
            return;
        const Step &s = m_steps[m_next++];
        CWnd *dialog = CWnd::FromHandlePermanent(modal);
        auto *name = qobject_cast<QLineEdit *>(dialog->GetDlgItem(1537)->m_hWnd);
        auto *password = qobject_cast<QLineEdit *>(dialog->GetDlgItem(1523)->m_hWnd);
        EXPECT_EQ(QLineEdit::Password, password->echoMode());
        name->setText(QString::fromStdString(s.username));
        password->setText(QString::fromStdString(s.password));
        // 1 and 2 are the standard ids of OK and Cancel; the Login button has the first.
        auto *button = qobject_cast<QPushButton *>(dialog->GetDlgItem(s.cancel ? 2 : 1)->m_hWnd);
        // The click runs after this tick has returned. Qt does not fire a timer again while its
        // timeout is still being handled, so a warning opened by a click made right here would
        // never be seen. With the button as context, the click is dropped if the button goes
        // first.
        QTimer::singleShot(0, button, [button] { button->click(); });
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    QTimer m_timer;
    // The pointer clears itself when the widget is destroyed, so a new dialog at the same address
    // is not mistaken for the old one.
    QPointer<QWidget> m_last;
};

TEST_F(OperatorLogin, TheDialogStaysOpenOnAWrongPasswordAndClosesOnTheRightOne)
{
    switchOperators(true);
    // The first step differs from the password only in case and must bring up the warning; the
    // second goes into the same dialog and closes it.
    LoginDriver driver({{"ann", "secret"}, {"ann", "Secret", false}});
    EXPECT_TRUE(theAppConfig.doOperatorLogin("BackOffice", Right, nullptr));
    EXPECT_EQ(std::vector<std::string>{"Invalid username or password"}, driver.messages);
    EXPECT_TRUE(theAppConfig.isOperatorLoggedIn());
    EXPECT_EQ("ann", theAppConfig.getOperatorName().toUtf8());
}

TEST_F(OperatorLogin, TheDialogRefusesAMissingRightAndCancelLogsNobodyIn)
{
    switchOperators(true);
    // Name and password are correct but right 6 is missing, so the dialog shows a message and
    // stays open, and the second step is needed to close it.
    LoginDriver driver({{"ann", "Secret"}, {"", "", true}});
    EXPECT_FALSE(theAppConfig.doOperatorLogin("BackOffice", 6, nullptr));
    EXPECT_EQ(std::vector<std::string>{"You are not authorised to use this program"},
              driver.messages);
    EXPECT_FALSE(theAppConfig.isOperatorLoggedIn());
}

TEST_F(OperatorLogin, TheDialogShowsTheLibrarysOwnTextsInAProgramThatNumbersItsOwnTheSame)
{
    switchOperators(true);
    // The program's own string 20044 and its own dialog 809.
    zeviq::ZKResourceModule program;
    program.loadFromString("20044 = The style used for action buttons\n");
    // Puts the program's strings first until the end of the test; the warning must still carry the
    // library's text.
    zeviq::ZKResourceGuard first(&program);
    // This page holds nothing but a label. If it were shown in place of the login dialog, the
    // driver would find no name or password edit on it.
    mfc::ResourceModule::program().addDialog(
        LoginDialog::IDD, {"Options", CSize(200, 100), [](QWidget *page) { new QLabel(page); }});
    LoginDriver driver({{"ann", "wrong"}, {"ann", "Secret"}});
    EXPECT_TRUE(theAppConfig.doOperatorLogin("Visit Logger", Right, nullptr));
    EXPECT_EQ(std::vector<std::string>{"Invalid username or password"}, driver.messages);
    // The program's module is reached through a static call, so a dialog left in it would still be
    // there for later tests.
    mfc::ResourceModule::program().clear();
}

} // namespace
