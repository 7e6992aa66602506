// The database connection: parameter strings from the machine settings (every value encoded,
// the server password kept enciphered), the choice among several databases, the database
// folder after an open, and the counter repair.
#include "FennickTestSupport.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/SelectByListDialog.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKProcess.h"
#include "zeviq/ZKRegistry.h"

using fennicktest::Installation;
using fennicktest::ModalAnswerer;
using fennicktest::number;
using zeviq::ZKString;
namespace fs = std::filesystem;

namespace {

// Writes machine settings into a test installation and checks what theAppDB and theAppConfig make
// of them: the parameter string, the opened database, the folder handed to theDabrik, and the
// modes of the files made. The settings are read when the parameters or the open are asked for, so
// a case first arranges them and then makes the call. theAppConfig, theAppDB and theDabrik are
// shared by the cases, which is why TearDown closes the database. Where several databases are
// configured, a modal handler must be in place before openDatabase, as the choice box blocks it.
class AppDatabaseTest : public ::testing::Test {
protected:
    // The cases change the settings after this start and open the database themselves, so the last
    // argument is false.
    void SetUp() override { theAppConfig.init(20011, nullptr, false, false); }
    void TearDown() override { theAppConfig.closeDatabase(); }

    // Enciphers the password before storing it, as the parameter code deciphers what it reads. An
    // empty section means the product's own key; otherwise the section is appended to that key
    // after a slash.
    void setPassword(const std::string &section, const std::string &password)
    {
        zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine,
                                     section.empty()
                                         ? fennicktest::ProductKey
                                         : std::string(fennicktest::ProductKey) + "/" + section,
                                     "MySQL-Password", zeviq::zk_crypt_encryptString(password));
    }

    Installation install;
};

// A value of the settings and the parameter string it must give.
struct ParamCase {
    const char *name;
    // Runs in the test body, after SetUp, so it changes the settings of the installation the case
    // is using.
    std::function<void(Installation &)> arrange;
    int type;
    // A function and not a fixed string, because the paths of an installation are known only once
    // it exists, while the cases are built before any fixture.
    std::function<std::string(Installation &)> expected;
};

// googletest finds this by its name and prints the case's name in messages instead of the bytes of
// the struct.
void PrintTo(const ParamCase &c, std::ostream *os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one AppDatabaseTest already has.
class ParamStrings : public AppDatabaseTest, public ::testing::WithParamInterface<ParamCase> {};

TEST_P(ParamStrings, ComeFromTheSettingsWithEveryValueEncoded)
{
    const ParamCase &c = GetParam();
    c.arrange(install);
    // No case expects type 0, so the call has to set it.
    int type = 0;
    ZKString params;
    ASSERT_TRUE(theAppDB.getDatabaseTypeAndParams(type, params));
    EXPECT_EQ(c.type, type);
    EXPECT_EQ(c.expected(install), params.toUtf8());
}

std::vector<ParamCase> paramCases()
{
    return {
        {"ServerDefaults", [](Installation &i) { i.setMachine("", "databasetype", 2); }, 2,
         [](Installation &) {
             // Only the type is set, so the rest are defaults. An empty password still leaves its
             // key in the string, with nothing after the equals sign.
             return std::string("host=localhost&port=3306&database=membership&username=kavera&"
                                "passwd=");
         }},
        {"SqlServerHasNoPort",
         [](Installation &i) {
             i.setMachine("", "databasetype", 3);
             i.setMachine("", "MySQL-Hostname", "db.club");
             // The port is set on purpose: the expected string has no port key even so.
             i.setMachine("", "MySQL-Port", 1444);
         },
         3,
         [](Installation &) {
             return std::string("host=db.club&database=membership&username=kavera&passwd=");
         }},
        {"ValuesThatWouldAddKeys",
         [](Installation &i) {
             i.setMachine("", "databasetype", 2);
             // Left as it stands, this value would end the host at "h" and add a port key of its
             // own. Encoded it becomes h%26port%3D1 and stays one value.
             i.setMachine("", "MySQL-Hostname", "h&port=1");
             i.setMachine("", "MySQL-Database", "50%off");
             i.setMachine("", "MySQL-Username", "a=b");
             // The password is deciphered first and encoded afterwards, so "x&y" arrives as x%26y.
             zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, fennicktest::ProductKey,
                                          "MySQL-Password", zeviq::zk_crypt_encryptString("x&y"));
         },
         2,
         [](Installation &) {
             return std::string("host=h%26port%3D1&port=3306&database=50%25off&username=a%3Db&"
                                "passwd=x%26y");
         }},
        {"FileInTheDataFolder", [](Installation &) {}, 1,
         [](Installation &i) {
             // With no type set the result is type 1, and the file lies in the data folder under
             // its default name. The path differs from run to run, so encodeParam builds the
             // expected text.
             return "filename=" +
                    AppDatabase::encodeParam(i.dataDir() + "/KVRdatabase_V2.mdb").toUtf8() +
                    "&create=1";
         }},
        {"AbsoluteFileUnchanged",
         [](Installation &i) {
             i.setMachine("", "databasetype", 4);
             // An absolute path is not joined to a folder. Slashes, spaces and the ampersand are
             // all encoded, as %2F, %20 and %26.
             i.setMachine("", "databasefile", "/srv/club & co/club.db");
         },
         4,
         [](Installation &) {
             return std::string("filename=%2Fsrv%2Fclub%20%26%20co%2Fclub.db&create=1");
         }},
        {"RelativeFileOnlyThroughDatabase",
         [](Installation &i) {
             i.setMachine("", "databasedir", i.folder().file("db"));
             // A relative name under "databasefile" has no effect; the one under "database" is
             // joined to "databasedir", which gives db/chosen.db.
             i.setMachine("", "databasefile", "ignored.db");
             i.setMachine("", "database", "chosen.db");
         },
         1,
         [](Installation &i) {
             return "filename=" +
                    AppDatabase::encodeParam(i.folder().file("db") + "/chosen.db").toUtf8() +
                    "&create=1";
         }},
    };
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ParamStrings, ::testing::ValuesIn(paramCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppDatabaseTest, TheServerPasswordIsStoredEncipheredAndAPlainStoredOneIsNotUsed)
{
    install.setMachine("", "databasetype", 2);
    setPassword("", "s3cret");
    const std::string stored =
        zeviq::zk_registry_getString(zeviq::ZKRegistryLocalMachine, fennicktest::ProductKey,
                                     "MySQL-Password", ZKString())
            .toUtf8();
    EXPECT_EQ(std::string::npos, stored.find("s3cret"));
    // Finding the clear text here shows that the stored form was deciphered on the way into the
    // parameter string.
    EXPECT_NE(std::string::npos,
              theAppDB.getMySqlDatabaseParams("").toUtf8().find("passwd=s3cret"));

    // A password written in clear deciphers to nothing rather than being sent as it stands.
    install.setMachine("", "MySQL-Password", "plain");
    EXPECT_EQ(std::string::npos, theAppDB.getMySqlDatabaseParams("").toUtf8().find("plain"));
}

TEST_F(AppDatabaseTest, AServerUserWithSpecialCharactersInThePasswordOpens)
{
    ZK_NEED_MARIADB();
    // A server of the test's own, whose user has that password.
    const std::string password = "p&ss=w%rd";
    zktest::OwnMariaDb server(password);
    ASSERT_TRUE(server.problem().empty()) << server.problem();
    const std::string own = server.params(false).toUtf8();
    // Cuts one value out of the string. In "host=a&port=33" the key "port" is found at 7, so the
    // value starts at 7 + 4 + 1 = 12. The last key has no "&" after it, and substr then takes all
    // that is left.
    auto param = [&own](const std::string &key) {
        const size_t from = own.find(key + "=") + key.size() + 1;
        return own.substr(from, own.find('&', from) - from);
    };
    install.setMachine("", "databasetype", 2);
    install.setMachine("", "MySQL-Hostname", param("host"));
    install.setMachine("", "MySQL-Port", std::stoi(param("port")));
    install.setMachine("", "MySQL-Database", param("database"));
    install.setMachine("", "MySQL-Username", param("username"));
    setPassword("", password);
    ASSERT_TRUE(theAppConfig.openDatabase()) << db::DBDatabase::lastErrorText().toUtf8();
    // A server database has no folder, so the master library is given none.
    EXPECT_TRUE(theDabrik.getDatabaseDir().isEmpty());
}

TEST_F(AppDatabaseTest, AFileDatabaseGivesItsFolderToTheMasterLibrary)
{
    install.setMachine("", "databasedir", install.folder().file("club"));
    fs::create_directories(install.folder().file("club"));
    ASSERT_TRUE(theAppConfig.openDatabase());
    EXPECT_EQ(install.folder().file("club"), theDabrik.getDatabaseDir().toUtf8());
    EXPECT_TRUE(theAppConfig.closeDatabase());
    // Closing takes the folder back, so the master library does not go on using that of a closed
    // database.
    EXPECT_TRUE(theDabrik.getDatabaseDir().isEmpty());
}

TEST_F(AppDatabaseTest, AMissingCounterIsRepairedFromTheTable)
{
    ASSERT_TRUE(theAppConfig.openDatabase());
    // An empty table without a counter row: next id 1.
    ASSERT_EQ(0u, theAppDB.execute("delete from idctrl where type = 1"));
    // The record is never saved; it only tells checkIdRecord which table to look in for the
    // highest id.
    Contact contact;
    theAppDB.checkIdRecord(1, contact, "id");
    EXPECT_EQ(1, number(theAppDB, "select nextid from idctrl where type = 1"));
    // Rows up to id 41: next id 42.
    ASSERT_EQ(0u, theAppDB.execute("delete from idctrl where type = 1"));
    ASSERT_EQ(0u,
              theAppDB.execute("insert into contact (id, name, surname) values (41, 'A', 'B')"));
    theAppDB.checkIdRecord(1, contact, "id");
    EXPECT_EQ(42, number(theAppDB, "select nextid from idctrl where type = 1"));
    // A counter that is there is left alone.
    ASSERT_EQ(0u, theAppDB.execute("update idctrl set nextid = 100 where type = 1"));
    theAppDB.checkIdRecord(1, contact, "id");
    EXPECT_EQ(100, number(theAppDB, "select nextid from idctrl where type = 1"));
}

// A folder under /tmp that every account may enter, so that what another account cannot read
// of what is made in it is down to the modes the code gave.
class SharedTmpFolder {
public:
    // mkdtemp replaces the X's in place and makes the folder for its owner alone, so chmod has to
    // open it. The path is kept only when both succeed; an empty path means there is no folder to
    // use.
    SharedTmpFolder()
    {
        std::string templ = "/tmp/zk-modes.XXXXXX";
        if (::mkdtemp(templ.data()) && ::chmod(templ.c_str(), 0755) == 0)
            m_path = templ;
    }
    ~SharedTmpFolder()
    {
        // With an error code remove_all reports a failure there and does not throw, which a
        // destructor must not do.
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

// Gives the permission bits without the file type. A failed stat gives 0xffff, which no masked
// mode can equal, as these end at 07777, so a missing file fails the comparison.
unsigned modeOf(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xffffu;
}

// Whether the account "nobody" can read the file or list the folder.
bool nobodyReads(const std::string &path)
{
    // cat cannot read a folder, so a folder is tested by listing it.
    const std::string tool = fs::is_directory(path) ? "ls" : "cat";
    // Changing to user and group 65534 needs root, so callers check for that first. The answer is
    // also false when the tool cannot be run, so a readable control file has to be tried before a
    // false means anything.
    zeviq::ZKProcess reader("setpriv",
                            {"--reuid=65534", "--regid=65534", "--clear-groups", "--", tool, path},
                            zeviq::ZKProcess::CaptureOutput | zeviq::ZKProcess::CaptureErrors |
                                zeviq::ZKProcess::NoInput);
    return reader.wait(120000) && reader.exitCode() == 0;
}

// Does not call init in SetUp, unlike AppDatabaseTest: the data folder has to be set before the
// start that creates it.
class AppDatabaseFiles : public ::testing::Test {
protected:
    void TearDown() override { theAppConfig.closeDatabase(); }
    // Declared before install and so destroyed after it, since the installation's data folder lies
    // inside this one.
    SharedTmpFolder shared;
    Installation install;
};

TEST_F(AppDatabaseFiles, TheDataFoldersAndTheNewDatabaseFileAreTheOwnersAlone)
{
    ASSERT_FALSE(shared.path().empty());
    const std::string club = shared.path() + "/club", data = club + "/data";
    install.setMachine("", "datadir", data); // made by the start, its parent too
    theAppConfig.init(20011, nullptr, false, false);
    ASSERT_TRUE(theAppConfig.openDatabase()) << db::DBDatabase::lastErrorText().toUtf8();
    const std::string file = theAppDB.fileName().toUtf8();
    ASSERT_EQ(data, fs::path(file).parent_path().string());
    // The case does not write this card design itself; it is expected to be there after the start
    // and the open.
    const std::string cards = data + "/cards", design = cards + "/member/default.card";
    const std::vector<std::string> folders = {club, data, data + "/photos", cards,
                                              cards + "/member"};
    for (const std::string &folder : folders)
        EXPECT_EQ(0700u, modeOf(folder)) << folder;
    for (const std::string &made : {file, design})
        EXPECT_EQ(0600u, modeOf(made)) << made;

    // Without root only the modes are compared, as the process cannot take on another account.
    const bool root = ::getuid() == 0;
    if (root) {
        // The reader works: a file open to all is read.
        const std::string control = shared.path() + "/control";
        std::ofstream(control) << "x";
        ::chmod(control.c_str(), 0644);
        ASSERT_TRUE(nobodyReads(control));
        // At this point the closed folders alone would keep the reader out, so these two lines say
        // nothing about the file's own mode.
        EXPECT_FALSE(nobodyReads(data));
        EXPECT_FALSE(nobodyReads(file));
        // With the folders opened up, the files still keep their content from other accounts.
        for (const std::string &folder : folders)
            ::chmod(folder.c_str(), 0755);
        for (const std::string &made : {file, design})
            EXPECT_FALSE(nobodyReads(made)) << made;
    }
    // The new file logs ahead: its log and the log's index exist while a change is under way,
    // and take the file's mode.
    ASSERT_EQ(0u, theAppDB.beginTransaction());
    // The change stays uncommitted while the two journal files are looked at; the rollback comes
    // after that and drops the row.
    ASSERT_EQ(0u, theAppDB.execute("insert into contact (id, name, surname) values (7, 'A', 'B')"));
    for (const std::string &journal : {file + "-wal", file + "-shm"}) {
        EXPECT_EQ(0600u, modeOf(journal)) << journal;
        if (root)
            EXPECT_FALSE(nobodyReads(journal)) << journal;
    }
    EXPECT_EQ(0u, theAppDB.rollbackTransaction());
}

// Several databases under "Databases", each with its display name.
class DatabaseChoice : public AppDatabaseTest {
protected:
    // Gives each entry a folder named after its key, so the folder theDabrik holds after an open
    // tells which entry was chosen.
    void addEntry(const std::string &key, const std::string &name)
    {
        const std::string section = "Databases/" + key;
        install.setMachine(section, "Name", name);
        install.setMachine(section, "databasetype", 1);
        install.setMachine(section, "databasedir", install.folder().file(key));
        fs::create_directories(install.folder().file(key));
    }
    void SetUp() override
    {
        // The base must start the configuration first; the flag set after it still counts, because
        // openDatabase reads it.
        AppDatabaseTest::SetUp();
        install.setMachine("", "MultiDatabaseFlag", 1);
    }
};

TEST_F(DatabaseChoice, OneEntryOpensWithoutAsking)
{
    addEntry("main", "Main club");
    // No box is expected. One that did come up would be closed, not left to block the test, and
    // would show in seen().
    ModalAnswerer answer([](QWidget *w) { w->close(); });
    ASSERT_TRUE(theAppConfig.openDatabase());
    EXPECT_EQ(0, answer.seen());
    EXPECT_EQ(install.folder().file("main"), theDabrik.getDatabaseDir().toUtf8());
}

TEST_F(DatabaseChoice, NoEntryOpensNothing)
{
    // The flag is on and no entry exists: the open fails and does not fall back to the settings of
    // the product's own key.
    EXPECT_FALSE(theAppConfig.openDatabase());
    EXPECT_FALSE(theAppDB.isOpen());
}

// Picks a row of the choice list with the mouse, or cancels with -1; keeps the title and rows
// shown.
struct Pick {
    int row;
    std::string title;
    std::vector<std::string> rows;
    void operator()(QWidget *w)
    {
        title = w->windowTitle().toStdString();
        // Gives the dialog object already attached to the widget. A box without one, or without
        // the list, is closed below so that the run can end.
        CWnd *dialog = CWnd::FromHandlePermanent(w);
        auto *list =
            dialog ? dynamic_cast<CColorListCtrl *>(dialog->GetDlgItem(IDC_SELECT_LIST)) : nullptr;
        if (!list) {
            w->close();
            return;
        }
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.push_back(list->GetItemText(i, 0).toUtf8());
        if (row < 0) {
            QTest::mouseClick(qobject_cast<QPushButton *>(dialog->GetDlgItem(IDCANCEL)->m_hWnd),
                              Qt::LeftButton);
            return;
        }
        QTableView *view = list->view();
        // visualRect answers in the viewport's coordinates, so the click has to go to the viewport
        // and not to the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
        QTest::mouseClick(qobject_cast<QPushButton *>(dialog->GetDlgItem(IDOK)->m_hWnd),
                          Qt::LeftButton);
    }
};

TEST_F(DatabaseChoice, TwoEntriesAskAndTheChosenOneOpens)
{
    addEntry("first", "First club");
    addEntry("second", "Second club");
    // Shared, because the handler is stored as a copy while the test reads the title and rows from
    // the same Pick afterwards. Row 1 is the second entry.
    auto pick = std::make_shared<Pick>(Pick{1, {}, {}});
    ModalAnswerer answer([pick](QWidget *w) { (*pick)(w); });
    ASSERT_TRUE(theAppConfig.openDatabase());
    EXPECT_EQ("Select Database", pick->title);
    EXPECT_EQ((std::vector<std::string>{"First club", "Second club"}), pick->rows);
    EXPECT_EQ(install.folder().file("second"), theDabrik.getDatabaseDir().toUtf8());
}

TEST_F(DatabaseChoice, CancelOpensNothingAndKeepsTheLastStatus)
{
    addEntry("first", "First club");
    addEntry("second", "Second club");
    // With the flag off and a type that does not open, this first attempt leaves a status other
    // than 0. Only then can the end of the test tell a kept status from a cleared one.
    install.setMachine("", "MultiDatabaseFlag", 0);
    install.setMachine("", "databasetype", 9);
    ASSERT_FALSE(theAppConfig.openDatabase());
    const unsigned before = theAppConfig.getLastStatus();
    ASSERT_NE(0u, before);

    install.setMachine("", "MultiDatabaseFlag", 1);
    auto pick = std::make_shared<Pick>(Pick{-1, {}, {}});
    ModalAnswerer answer([pick](QWidget *w) { (*pick)(w); });
    EXPECT_FALSE(theAppConfig.openDatabase());
    EXPECT_EQ(1, answer.seen());
    EXPECT_FALSE(theAppDB.isOpen());
    EXPECT_EQ(before, theAppConfig.getLastStatus());
}

} // namespace
