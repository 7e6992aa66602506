// The back office's test fixtures.
#include "OfficeTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "MainFrame.h"
#include "ModalAnswer.h"
#include "QMX.h"
#include "StartPageDoc.h"
#include "dabrik/Operator.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/CHtmlMessageBox.h"
#include "mfc/CView.h"
#include "zeviq/ZKCrypt.h"

namespace quorraltest {

namespace {

// Stands in the saved environment for a variable that did not exist. An empty text would not do,
// since a variable may exist and be empty, and the destructor has to unset the one and set the
// other.
constexpr const char *Unset = "\x01";

} // namespace

Installation::Installation()
{
    // Comes before the first settings call, so that the values written below go to the moved
    // stores. The member is declared after m_tmp and is therefore destroyed before the folder.
    m_moved = std::make_unique<zktest::MovedRegistry>(m_tmp);
    for (const char *folder : {"home", "home/Documents", "config", "data", "db", "templates"})
        std::filesystem::create_directories(m_tmp.file(folder));
    const std::vector<std::pair<std::string, std::string>> env = {
        {"HOME", m_tmp.file("home")},
        {"XDG_CONFIG_HOME", m_tmp.file("config")},
        {"XDG_DOCUMENTS_DIR", m_tmp.file("home/Documents")}};
    for (const auto &[name, value] : env) {
        const char *old = std::getenv(name.c_str());
        // The old value is copied into a string before setenv runs, because setenv may invalidate
        // the pointer that getenv returned.
        m_savedEnv.emplace_back(name, old ? old : Unset);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // The qualified name calls the base class's init directly, even if AppConfig has one of its
    // own. It is called here so that the settings calls below work with the product key set.
    theAppConfig.util::ZKAppConfig::init(AppConfig::ProductKey);
    machine("", "resourcedir", ZK_RESOURCE_DIR);
    machine("", "datadir", m_tmp.file("data"));
    machine("", "setupcomplete", 1);
    // Type 1 goes with the database folder on the next line. useServer writes 2 over it, together
    // with the server's own values.
    machine("", "databasetype", 1);
    machine("", "databasedir", databaseDir());
    theAppConfig.setRegistryString("", "cardsdir", m_tmp.file("templates"),
                                   zeviq::ZKRegistryCurrentUser);
    // Runs init once more now that the values are stored, so that whatever it takes from the
    // settings is what was written above.
    theAppConfig.util::ZKAppConfig::init(AppConfig::ProductKey);
}

Installation::~Installation()
{
    // Goes backwards so that the oldest record of a module is applied last. After module(5, true)
    // and module(5, false), the second record says enabled; the first, with the state before both
    // calls, then overwrites it.
    for (auto it = m_savedModules.rbegin(); it != m_savedModules.rend(); ++it) {
        // The table may be shorter by now than when the index was recorded; such an entry is
        // skipped.
        if (it->index >= theAppConfig.getModuleCount())
            continue;
        util::ZKAppModule *entry = theAppConfig.getModule(it->index);
        // The lock is lifted first, as in module(), so that enable can also switch off a module
        // that is normally kept on. The saved lock goes back last.
        entry->canBeDisabled(true);
        entry->enable(it->enabled);
        entry->canBeDisabled(it->canBeDisabled);
    }
    for (auto it = m_savedEnv.rbegin(); it != m_savedEnv.rend(); ++it) {
        if (it->second == Unset)
            ::unsetenv(it->first.c_str());
        else
            ::setenv(it->first.c_str(), it->second.c_str(), 1);
    }
}

void Installation::option(const std::string &key, int value) { user("qmx/options", key, value); }

void Installation::option(const std::string &key, const std::string &value)
{
    theAppConfig.setRegistryString("qmx/options", key, value, zeviq::ZKRegistryCurrentUser);
}

void Installation::user(const std::string &section, const std::string &key, int value)
{
    theAppConfig.setRegistryInteger(section, key, value, zeviq::ZKRegistryCurrentUser);
}

void Installation::machine(const std::string &section, const std::string &key, int value)
{
    theAppConfig.setRegistryInteger(section, key, value, zeviq::ZKRegistryLocalMachine);
}

void Installation::machine(const std::string &section, const std::string &key,
                           const std::string &value)
{
    theAppConfig.setRegistryString(section, key, value, zeviq::ZKRegistryLocalMachine);
}

void Installation::useServer(const zktest::DbScratch &scratch)
{
    const std::string params = scratch.params().toUtf8();
    // The 9 is the length of "database=", so from points at the name itself. In
    // "database=zk_1&user=x" the name taken is "zk_1". When no '&' follows, find gives npos and
    // substr takes everything up to the end.
    const size_t from = params.find("database=") + 9;
    // The ZK_TEST_MYSQL variables must all be set by the time this is called, since their values
    // are passed on without a test for null.
    useServer(std::getenv("ZK_TEST_MYSQL_HOST"), std::atoi(std::getenv("ZK_TEST_MYSQL_PORT")),
              params.substr(from, params.find('&', from) - from), std::getenv("ZK_TEST_MYSQL_USER"),
              std::getenv("ZK_TEST_MYSQL_PASSWORD"));
}

void Installation::useServer(const std::string &host, int port, const std::string &database,
                             const std::string &user, const std::string &password)
{
    machine("", "databasetype", 2);
    machine("", "MySQL-Hostname", host);
    machine("", "MySQL-Port", port);
    machine("", "MySQL-Database", database);
    machine("", "MySQL-Username", user);
    // The password is stored in the form zk_crypt_encryptString gives it, while the other values
    // are stored as they come.
    machine("", "MySQL-Password", zeviq::zk_crypt_encryptString(password.c_str()).toUtf8());
}

// Makes sure the table has an entry for the id, then switches every entry that carries it. Each
// entry's index, state and lock are recorded before the change, for the destructor to put back.
// Until then the entry stays unlocked.
void Installation::module(int id, bool on)
{
    theAppConfig.findOrCreateModule(id);
    for (int i = 0; i < theAppConfig.getModuleCount(); ++i) {
        util::ZKAppModule *entry = theAppConfig.getModule(i);
        if (entry->id() == id) {
            m_savedModules.push_back({i, entry->isEnabled(), entry->canBeDisabled()});
            entry->canBeDisabled(true);
            entry->enable(on);
        }
    }
}

RunningOffice::RunningOffice(const std::vector<std::string> &arguments)
{
    std::vector<zeviq::ZKString> args;
    for (const std::string &a : arguments)
        args.push_back(zeviq::ZKString::fromUtf8(a));
    theApp.setArguments(args);
    // The arguments have to be set before this call. A failed start does not throw; it is kept for
    // started(), which a test should check before it uses the windows.
    m_started = theApp.InitInstance();
    QApplication::processEvents();
}

// Takes the program down from the outside in: main window, documents, any main window left over,
// pending events, then shutdown and the database. The database goes last, so that closing windows
// and documents can still use it.
RunningOffice::~RunningOffice()
{
    close();
    theApp.CloseAllDocuments(TRUE);
    // close() has already cleared the pointer for a MainFrame. What is left here is a main window
    // of another class, which frame() reports as null.
    if (CWnd *main = theApp.m_pMainWnd) {
        theApp.m_pMainWnd = nullptr;
        main->DestroyWindow();
    }
    QApplication::processEvents();
    theFennick.shutdown();
    theAppConfig.closeDatabase();
}

MainFrame *RunningOffice::frame() const { return dynamic_cast<MainFrame *>(theApp.m_pMainWnd); }

StartPageDoc *RunningOffice::startPage() const
{
    CMultiDocTemplate *t = theApp.startPageTemplate();
    if (!t || t->documents().empty())
        return nullptr;
    return dynamic_cast<StartPageDoc *>(t->documents().front());
}

// Does nothing when there is no MainFrame, so a test may close the office itself and the
// destructor's call is then harmless.
void RunningOffice::close()
{
    if (MainFrame *f = frame()) {
        // Forgotten first, so that its end posts no quit: the next start in this process
        // would find the program ending.
        theApp.m_pMainWnd = nullptr;
        f->SendMessage(WM_CLOSE);
        QApplication::processEvents();
    }
}

int pictureOf(StartPageDoc *page, unsigned command)
{
    CStartPageLayout &layout = page->GetLayout();
    for (int i = 0; i < layout.getImageCount(); ++i) {
        if (layout.getImage(i)->image().id() == command)
            return i;
    }
    return -1;
}

// The ASSERT lines leave only this function, not the test that called it. A caller that depends on
// the click must check for a fatal failure itself.
void clickPicture(StartPageDoc *page, int index)
{
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->views().empty());
    CStartPageImage *image = page->GetLayout().getImage(index);
    ASSERT_NE(image, nullptr) << index;
    QWidget *view = page->views().front()->m_hWnd;
    view->window()->activateWindow();
    view->setFocus(Qt::MouseFocusReason);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The window system hands over the focus some time after it is asked, so the request is
    // repeated, with up to 50 ms of event handling each round, until the view has it or 60 seconds
    // have passed.
    while (QApplication::focusWidget() != view && std::chrono::steady_clock::now() < until) {
        view->window()->activateWindow();
        view->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_EQ(QApplication::focusWidget(), view) << "the start page cannot take the focus";
    CRect r;
    image->getImageRect(r);
    const QPoint at(r.CenterPoint().x, r.CenterPoint().y);
    // From off the picture first: a move to where the mouse already is sends nothing.
    QTest::mouseMove(view, QPoint(0, 0));
    QTest::mouseMove(view, at);
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Must be called before the command that opens the box, as that command blocks until the box is
// answered. The string behind text has to live until then.
void answerBox(const char *caption, std::string *text, int seconds)
{
    const QString wanted = QString::fromUtf8(caption);
    zktest::answerModal(
        [wanted, text](QWidget *modal) {
            // Only a CHtmlMessageBox yields its text; for any other modal window *text stays as it
            // was.
            auto *box = dynamic_cast<CHtmlMessageBox *>(CWnd::FromHandlePermanent(modal));
            if (box && text)
                *text = box->textControl().GetWindowText().toUtf8();
            for (QPushButton *b : modal->findChildren<QPushButton *>()) {
                // The mnemonic mark is dropped before comparing, so "&Yes" matches "Yes". text()
                // returns a copy, so the button keeps its mark.
                if (b->text().remove(u'&') == wanted) {
                    b->click();
                    return;
                }
            }
            ADD_FAILURE() << "no button " << wanted.toStdString();
            // Closed even though no button matched, so that the blocked command returns and the
            // test fails instead of waiting.
            modal->close();
        },
        seconds);
}

// The operator is saved before the login, which is given only the name and password. The module is
// switched through the installation, so its state is put back with the fixture, but the operator
// stays in the database.
void logInOperator(Installation &install, const std::string &name,
                   std::initializer_list<int> rights)
{
    constexpr int ModuleOperators = 10003;
    install.module(ModuleOperators, true);
    Operator op;
    op.username(zeviq::ZKString::fromUtf8(name));
    ASSERT_TRUE(op.password("secret"));
    op.setFlag(1, true); // the back office's own right, to log in
    for (int right : rights)
        op.setFlag(right, true);
    ASSERT_TRUE(op.save());
    ASSERT_EQ(theAppConfig.doOperatorLogin(zeviq::ZKString::fromUtf8(name), "secret", 1, nullptr),
              0);
}

// For "insert" on "member" the trigger is zkfail_member_insert. It fires per row in both engines,
// so an update or delete that matches no row still succeeds. Nothing here drops it.
void refuseStatements(const Installation &install, const std::string &engine,
                      const std::string &table, const std::string &event)
{
    const std::string name = "zkfail_" + table + "_" + event;
    if (engine == "sqlite") {
        // The trigger's body holds a semicolon, which the database library refuses: it is
        // made through a connection of its own.
        std::string file;
        // The folder is expected to hold one .mdb file; with several, the last one visited is
        // used. The office must have created it already.
        for (const auto &entry : std::filesystem::directory_iterator(install.databaseDir()))
            if (entry.path().extension() == ".mdb")
                file = entry.path().string();
        ASSERT_FALSE(file.empty());
        const QString connection = QString::fromStdString(name);
        {
            // The inner block ends the life of the database handle and the query before
            // removeDatabase, which Qt requires: a connection still referenced there is reported
            // as in use.
            QSqlDatabase sqlite = QSqlDatabase::addDatabase("QSQLITE", connection);
            sqlite.setDatabaseName(QString::fromStdString(file));
            ASSERT_TRUE(sqlite.open());
            QSqlQuery query(sqlite);
            EXPECT_TRUE(query.exec(
                QString::fromStdString("create trigger " + name + " before " + event + " on " +
                                       table + " begin select raise(abort, 'refused'); end")))
                << query.lastError().text().toStdString();
            sqlite.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return;
    }
    // Here the trigger's body is a single statement without a semicolon, so it can go through the
    // program's own connection, which must be open.
    ASSERT_EQ(0u, theAppDB.execute(zeviq::ZKString::fromUtf8(
                      "create trigger " + name + " before " + event + " on " + table +
                      " for each row signal sqlstate '45000' set message_text = 'refused'")));
}

} // namespace quorraltest
