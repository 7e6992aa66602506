// Opening databases: what each engine says when it cannot be opened, and that statements
// given as text are run one at a time and literals from sqlQuote survive the trip.
#include <gtest/gtest.h>

#include <QSqlError>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "DbTestEngines.h"
#include "Eventually.h"
#include "TestRecords.h"
#include "dorvex/DBGeneralDatabase.h"
#include "src/DBDatabaseImpl.h"

using db::DBDatabase;
using zeviq::ZKString;

namespace {

std::string env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? v : "";
}

// A loopback port on which nothing listens.
int closedPort()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

// Stands between clients and the server on loopback. Once armed, it passes on the next COMMIT,
// takes the server's answer and ends that client's connection without it, as a server that
// goes down just after a commit would; from then on it takes no connections.
class CommitCutter {
public:
    explicit CommitCutter(int serverPort) : m_serverPort(serverPort)
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = loopback(0);
        socklen_t len = sizeof a;
        bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a);
        listen(m_listener, 8);
        getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~CommitCutter()
    {
        m_stop = true;
        m_thread.join();
        if (m_listener >= 0)
            close(m_listener);
    }
    int port() const { return m_port; }
    void arm() { m_armed = true; }
    bool cut() const { return m_cut; }

private:
    static sockaddr_in loopback(int port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        return a;
    }
    // Passes bytes both ways between one client and the server until either ends.
    void serve(int client)
    {
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in a = loopback(m_serverPort);
        if (connect(server, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0) {
            char buffer[65536];
            bool committing = false;
            while (!m_stop) {
                pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
                if (poll(fds, 2, 50) <= 0)
                    continue;
                if (fds[0].revents) {
                    const ssize_t n = read(client, buffer, sizeof buffer);
                    if (n <= 0 || write(server, buffer, n) != n)
                        break;
                    committing = m_armed && std::string_view(buffer, n).find("\x03"
                                                                             "COMMIT") !=
                                                std::string_view::npos;
                }
                if (fds[1].revents) {
                    const ssize_t n = read(server, buffer, sizeof buffer);
                    if (n > 0 && committing) {
                        m_cut = true; // the server has committed; the client never hears it
                        break;
                    }
                    if (n <= 0 || write(client, buffer, n) != n)
                        break;
                }
            }
        }
        close(server);
        close(client);
    }
    void run()
    {
        while (!m_stop && !m_cut) {
            pollfd p{m_listener, POLLIN, 0};
            if (poll(&p, 1, 50) > 0)
                serve(accept(m_listener, nullptr, nullptr));
        }
        close(m_listener);
        m_listener = -1;
    }

    int m_serverPort;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false}, m_armed{false}, m_cut{false};
    std::thread m_thread;
};

} // namespace

TEST(OpenTest, FileDatabasesThatCannotBeOpened)
{
    zktest::DbScratch scratch("sqlite");
    const std::string dir = scratch.folder();
    DBDatabase db;
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, db.open(1, ""));
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, db.open(1, "create=1"));
    EXPECT_EQ(ZK_STATUS_NOT_COMPATIBLE, db.open(7, "filename=x"));
    EXPECT_EQ(DB_STATUS_NOT_FOUND, db.open(4, ZKString("filename=" + dir + "/missing.mdb")));
    EXPECT_EQ(DB_STATUS_NOT_FOUND,
              db.open(4, ZKString("filename=" + dir + "/no/such/folder.mdb&create=1")));
    EXPECT_FALSE(db.isOpen());

    {
        std::ofstream jet(dir + "/old.mdb", std::ios::binary);
        const char head[] = "\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00";
        jet.write(head, sizeof head);
        jet << std::string(2000, '\x7f');
    }
    EXPECT_EQ(ZK_STATUS_NOT_COMPATIBLE, db.open(1, ZKString("filename=" + dir + "/old.mdb")));
    EXPECT_NE(DBDatabase::lastErrorText().toUtf8().find("Access database file"), std::string::npos)
        << DBDatabase::lastErrorText().toUtf8();
    {
        std::ofstream junk(dir + "/junk.mdb", std::ios::binary);
        junk << "this is not a database at all, but a long line of text";
    }
    EXPECT_EQ(ZK_STATUS_NOT_COMPATIBLE, db.open(1, ZKString("filename=" + dir + "/junk.mdb")));
    EXPECT_EQ(ZK_STATUS_NOT_OPEN, db.execute("select 1"));

    // create=1 makes the file; a second open finds it without create.
    ASSERT_EQ(0u, db.open(1, ZKString("filename=" + dir + "/new%26file.mdb&create=1")));
    EXPECT_EQ(ZK_STATUS_ALREADY_OPEN,
              db.open(1, ZKString("filename=" + dir + "/other.mdb&create=1")));
    EXPECT_EQ(ZKString(dir + "/new&file.mdb"), db.fileName());
    db.close();
    EXPECT_EQ(0u, db.open(4, ZKString("filename=" + dir + "/new%26file.mdb")));
}

// What a driver's failure means for the connection: one that is gone must be told from a
// refused statement, so that it is given up and the next call connects afresh.
TEST(OpenTest, DriverFailuresAreReadByWhatTheyMean)
{
    const struct {
        const char *native;
        const char *text;
        unsigned status;
    } cases[] = {
        {"1045", "Access denied for user", DB_STATUS_ACCESS_DENIED},
        {"1049", "Unknown database 'x'", DB_STATUS_NOT_FOUND},
        {"2013", "Lost connection to server during query", ZK_STATUS_NOT_CONNECTED},
        {"2006", "Server has gone away", ZK_STATUS_NOT_CONNECTED},
        {"", "MySQL server has gone away", ZK_STATUS_NOT_CONNECTED},
        {"", "[ma-3.1.15][10.11.19-MariaDB]Write error: Broken pipe (32)", ZK_STATUS_NOT_CONNECTED},
        {"", "[ma-3.1.15]Connection not open", ZK_STATUS_NOT_CONNECTED},
        {"1062", "Duplicate entry '...' for key 'coded_primary'", DB_STATUS_SQL_ERROR},
        {"1064", "You have an error in your SQL syntax", DB_STATUS_SQL_ERROR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QSqlError e(QString(), QString::fromUtf8(c.text), QSqlError::StatementError,
                          QString::fromUtf8(c.native));
        EXPECT_EQ(c.status, db::dbStatusForError(e, DB_STATUS_SQL_ERROR));
    }
}

TEST(OpenTest, ServersThatCannotBeReached)
{
    ZK_NEED_MARIADB();
    const std::string database = env("ZK_TEST_MYSQL_DATABASE");
    for (bool odbc : {false, true}) {
        SCOPED_TRACE(odbc ? "odbc" : "native");
        DBDatabase db;
        EXPECT_EQ(DB_STATUS_ACCESS_DENIED,
                  db.open(2, zktest::mariadbParams(database, "wrong-password", odbc)))
            << DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(std::string::npos, DBDatabase::lastErrorText().toUtf8().find("wrong-password"));
        EXPECT_EQ(std::string::npos, DBDatabase::lastErrorText().toUtf8().find("PWD"));
        EXPECT_EQ(DB_STATUS_NOT_FOUND,
                  db.open(2, zktest::mariadbParams(database + "_missing",
                                                   env("ZK_TEST_MYSQL_PASSWORD"), odbc)))
            << DBDatabase::lastErrorText().toUtf8();
        std::string params =
            zktest::mariadbParams(database, env("ZK_TEST_MYSQL_PASSWORD"), odbc).toUtf8();
        const std::string port = "port=" + env("ZK_TEST_MYSQL_PORT");
        params.replace(params.find(port), port.size(), "port=" + std::to_string(closedPort()));
        EXPECT_EQ(ZK_STATUS_NOT_CONNECTED, db.open(2, ZKString(params)))
            << DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(std::string::npos,
                  DBDatabase::lastErrorText().toUtf8().find(env("ZK_TEST_MYSQL_PASSWORD")));
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, db.open(2, "host=127.0.0.1&port=99999&database=x"));
    }
}

// The host of a MySQL database may list several servers, each with its port, tried in turn.
TEST(OpenTest, TheServersOfAHostListAreTriedInTurn)
{
    ZK_NEED_MARIADB();
    zktest::DbScratch scratch("mariadb"); // a list of hosts leaves its table of marks
    ASSERT_TRUE(scratch.problem().empty()) << scratch.problem();
    const std::string params = scratch.params().toUtf8();
    const std::string port = env("ZK_TEST_MYSQL_PORT");
    const std::string down = std::to_string(closedPort());
    const std::string alsoDown =
        std::to_string(closedPort() == std::stoi(down) ? closedPort() + 1 : closedPort());
    const std::string account = params.substr(params.find("&database="));
    const std::string database = account.substr(10, account.find("&username=") - 10);
    struct Case {
        std::string host;
        unsigned status;
        std::vector<std::string> named; // what the text of a failure names
    };
    const std::vector<Case> cases = {
        {"127.0.0.1&port=" + port, 0, {}},
        {"127.0.0.1:" + port, 0, {}},
        {"127.0.0.1:" + down + ",127.0.0.1:" + port, 0, {}},
        {"127.0.0.1:" + down + ", 127.0.0.1&port=" + port, 0, {}},
        {"127.0.0.1&port=" + down,
         ZK_STATUS_NOT_CONNECTED,
         {"cannot connect to the database " + database + " on 127.0.0.1:" + down + ": "}},
        {"127.0.0.1:" + down + ",::1&port=" + alsoDown,
         ZK_STATUS_NOT_CONNECTED,
         {"on 127.0.0.1:" + down + ": ", "on ::1:" + alsoDown + ": "}},
        {"127.0.0.1:0", ZK_STATUS_INVALID_ARGUMENT, {}},
        {"127.0.0.1:65536", ZK_STATUS_INVALID_ARGUMENT, {}},
        {"127.0.0.1:x", ZK_STATUS_INVALID_ARGUMENT, {}},
        {":" + port, ZK_STATUS_INVALID_ARGUMENT, {}},
        {"127.0.0.1,,127.0.0.1", ZK_STATUS_INVALID_ARGUMENT, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host);
        DBDatabase db;
        EXPECT_EQ(c.status, db.open(2, ZKString("host=" + c.host + account)))
            << DBDatabase::lastErrorText().toUtf8();
        for (const std::string &text : c.named)
            EXPECT_NE(std::string::npos, DBDatabase::lastErrorText().toUtf8().find(text))
                << DBDatabase::lastErrorText().toUtf8();
        if (c.status != 0)
            continue;
        zeviq::ZKValue served;
        ASSERT_EQ(0u, db.execute("select @@port", served)) << DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(std::stoi(port), served.toInt32());
    }
}

// Through a list of hosts, a unit of work whose session is lost runs again on a new
// connection, and has its effect once; a transaction of the caller's fails as on one host.
TEST(OpenTest, AUnitOfWorkWhoseSessionIsLostRunsAgainOnlyThroughAHostList)
{
    ZK_NEED_MARIADB();
    zktest::DbScratch scratch("mariadb");
    ASSERT_TRUE(scratch.problem().empty()) << scratch.problem();
    const std::string one = scratch.params().toUtf8();
    std::string list = one;
    const std::string host = "host=" + env("ZK_TEST_MYSQL_HOST");
    list.replace(list.find(host), host.size(),
                 host + "," + env("ZK_TEST_MYSQL_HOST") + ":" + env("ZK_TEST_MYSQL_PORT"));
    DBDatabase admin;
    ASSERT_EQ(0u, admin.open(2, ZKString(one))) << DBDatabase::lastErrorText().toUtf8();
    const std::string table = "lost";
    ASSERT_EQ(0u, admin.execute(ZKString("create table " + table + " (n integer primary key)")))
        << DBDatabase::lastErrorText().toUtf8();
    auto count = [&] {
        zeviq::ZKValue n;
        EXPECT_EQ(0u, admin.execute(ZKString("select count(*) from " + table), n));
        return n.toInt32();
    };
    // The server ends the calling thread's session of db.
    auto dropSession = [&](DBDatabase &db) {
        zeviq::ZKValue id;
        ASSERT_EQ(0u, db.execute("select connection_id()", id));
        ASSERT_EQ(0u, admin.execute(ZKString::format("kill %d", id.toInt32())));
        zeviq::ZKValue left;
        ASSERT_TRUE(zktest::eventually([&] {
            return admin.execute(ZKString::format("select count(*) from "
                                                  "information_schema.processlist where id = %d",
                                                  id.toInt32()),
                                 left) == 0 &&
                   left.toInt32() == 0;
        }));
    };
    struct Case {
        const char *what;
        std::string params;
        unsigned status;
        int tries;
    };
    const Case cases[] = {{"one host", one, ZK_STATUS_NOT_CONNECTED, 1},
                          {"a host list", list, 0, 2}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DBDatabase db;
        ASSERT_EQ(0u, db.open(2, ZKString(c.params))) << DBDatabase::lastErrorText().toUtf8();
        const int before = count();
        int tries = 0;
        const unsigned status = db.runTransaction([&]() -> unsigned {
            ++tries;
            const ZKString insert =
                ZKString::format("insert into %s (n) values (%d)", table.c_str(), ++n);
            if (unsigned s = db.execute(insert))
                return s;
            if (tries == 1)
                dropSession(db);
            return db.execute(
                ZKString::format("insert into %s (n) values (%d)", table.c_str(), ++n));
        });
        EXPECT_EQ(c.status, status) << DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(c.tries, tries);
        EXPECT_EQ(before + (status == 0 ? 2 : 0), count());
        // Not a unit of work: it fails, and nothing of it runs again.
        ASSERT_EQ(0u, db.beginTransaction()) << DBDatabase::lastErrorText().toUtf8();
        ASSERT_EQ(
            0u, db.execute(ZKString::format("insert into %s (n) values (%d)", table.c_str(), ++n)));
        dropSession(db);
        EXPECT_EQ(ZK_STATUS_NOT_CONNECTED, db.commitTransaction());
        EXPECT_EQ(before + (status == 0 ? 2 : 0), count());
        EXPECT_EQ(0u, db.execute("select 1")) << "the next call connects again";
    }
}

// A unit of work whose commit took effect though its session was lost before it heard so is
// not run again on the next host.
TEST(OpenTest, AUnitWhoseLostCommitTookEffectIsNotRunAgain)
{
    ZK_NEED_MARIADB();
    zktest::DbScratch scratch("mariadb");
    ASSERT_TRUE(scratch.problem().empty()) << scratch.problem();
    const std::string params = scratch.params().toUtf8();
    const int port = std::stoi(env("ZK_TEST_MYSQL_PORT"));
    CommitCutter cutter(port);
    DBDatabase db;
    ASSERT_EQ(0u, db.open(2, ZKString("host=127.0.0.1:" + std::to_string(cutter.port()) +
                                      ",127.0.0.1:" + std::to_string(port) +
                                      params.substr(params.find("&database=")))))
        << DBDatabase::lastErrorText().toUtf8();
    ASSERT_EQ(0u, db.execute("create table cut (n integer)"));
    int tries = 0;
    cutter.arm();
    EXPECT_EQ(0u, db.runTransaction([&] {
        ++tries;
        return db.execute("insert into cut (n) values (1)");
    })) << DBDatabase::lastErrorText().toUtf8();
    EXPECT_TRUE(cutter.cut());
    EXPECT_EQ(1, tries);
    zeviq::ZKValue n, served;
    ASSERT_EQ(0u, db.execute("select count(*) from cut", n));
    EXPECT_EQ(1, n.toInt32());
    ASSERT_EQ(0u, db.execute("select @@port", served));
    EXPECT_EQ(port, served.toInt32()) << "on the next host";
}

class TextTest : public zktest::DbEngineTest {};

TEST_P(TextTest, QuotedTextSurvivesInsertLookUpAndReadBack)
{
    ASSERT_EQ(0u, db.execute("create table t (n integer, txt varchar(200))"));
    const std::vector<ZKString> texts = {
        ZKString("O'Brien"),
        ZKString("back\\slash\\"),
        ZKString(std::string("nul\0inside", 10)),
        ZKString("semi;colon'); drop table t; --"),
        ZKString("\\'; delete from t; -- "),
        ZKString("Zoë Ünïcödé 日本語 😀"),
        ZKString("\"double\" `back` [bracket]"),
        ZKString("line\nfeed\r\ttab\x1a"),
        ZKString("100% _under_"),
        ZKString(""),
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(0u, db.execute(ZKString::format("insert into t (n, txt) values (%d, ", int(i)) +
                                 db.sqlQuote(texts[i]) + ")"))
            << i << ": " << DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(1, db.changedRowCount());
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        db::DBRecordSet rows;
        ASSERT_EQ(0u, db.execute("select n, txt from t where txt = " + db.sqlQuote(texts[i]), rows))
            << i << ": " << DBDatabase::lastErrorText().toUtf8();
        ASSERT_EQ(1, rows.rowCount()) << i;
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(int64_t(i), rows.current().getInt64(0));
        if (GetParam() == "odbc" && texts[i].find(u'\0') >= 0) {
            // Qt 6.4's ODBC driver cuts a text it reads at a NUL; the stored text is whole.
            ASSERT_EQ(0u, db.execute("select char_length(txt) from t where txt = " +
                                         db.sqlQuote(texts[i]),
                                     rows));
            ASSERT_TRUE(rows.next());
            EXPECT_EQ(texts[i].length(), rows.current().getInt64(0));
            continue;
        }
        EXPECT_EQ(texts[i], rows.current().getString(1)) << i;
    }
    EXPECT_TRUE(db.tableExists("t")) << DBDatabase::lastErrorText().toUtf8();
    db::DBRecordSet rows;
    ASSERT_EQ(0u, db.execute("select count(*) from t", rows));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(int64_t(texts.size()), rows.current().getInt64(0));
}

TEST_P(TextTest, OneCallRunsOneStatement)
{
    ASSERT_EQ(0u, db.execute("create table t (n integer)"));
    EXPECT_EQ(DB_STATUS_MULTIPLE_STATEMENTS,
              db.execute("insert into t (n) values (1); drop table t"));
    EXPECT_EQ(DB_STATUS_MULTIPLE_STATEMENTS,
              db.execute("insert into t (n) values (1);insert into t (n) values (2)"));
    db::DBRecordSet rows;
    EXPECT_EQ(DB_STATUS_MULTIPLE_STATEMENTS, db.execute("select n from t; drop table t", rows));
    // Texts that the server reads as comments where a plain reading sees a literal: "--"
    // before DEL starts a comment there, and a version comment beyond the server's version is
    // skipped whole.
    for (const char *tail : {" --\x7f '\n; drop table t; '", " /*M!999999 ' */; drop table t; '",
                             " /*!99999 \" */; drop table t; \""}) {
        EXPECT_EQ(DB_STATUS_MULTIPLE_STATEMENTS,
                  db.execute(ZKString("insert into t (n) values (1)") + ZKString(tail)))
            << tail;
        EXPECT_EQ(-1, db.getRecordCount("t", ZKString("where 1 = 1") + ZKString(tail))) << tail;
        EXPECT_EQ(zk_status_getLastError(), DB_STATUS_MULTIPLE_STATEMENTS) << tail;
    }
    EXPECT_TRUE(db.tableExists("t")) << DBDatabase::lastErrorText().toUtf8();
    ASSERT_EQ(0u, db.execute("select count(*) from t", rows));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(0, rows.current().getInt64(0));
    EXPECT_EQ(0u, db.execute("insert into t (n) values (1);"));
    EXPECT_NE(0u, db.execute("insert into nosuchtable (n) values (1)"));
    EXPECT_FALSE(DBDatabase::lastErrorText().isEmpty());
}

TEST_P(TextTest, TextsDifferingInTheirValuesEachGiveTheirOwnRows)
{
    ASSERT_EQ(0u, db.execute("create table t (n integer, k varchar(20), r double precision)"));
    ASSERT_EQ(0u, db.execute("insert into t (n, k, r) values (1, 'a', 1.5)"));
    ASSERT_EQ(0u, db.execute("insert into t (n, k, r) values (2, '2', 2.25)"));
    ASSERT_EQ(0u, db.execute("insert into t (n, k, r) values (3, 'it''s', 1.5)"));
    // Each text runs twice and after the others, so that a statement kept from an earlier
    // text of its kind serves it: n's values joined, in order.
    struct Case {
        const char *where;
        const char *ns;
    };
    const Case cases[] = {
        {"k = 'a'", "1"},
        {"k = '2'", "2"},
        {"k = 'it''s'", "3"},
        {"k = 'b'", ""},
        {"r = 1.5", "1,3"},
        {"r = 2.25", "2"},
        {"n >= 2", "2,3"},
        {"n >= 3", "3"},
        {"n <> 2 and r = 1.5", "1,3"},
        {"n = 2 or k = 'a'", "1,2"},
    };
    for (int round = 0; round < 2; ++round)
        for (const Case &c : cases) {
            db::DBRecordSet rows;
            ASSERT_EQ(
                0u, db.execute(ZKString("select n from t where ") + c.where + " order by n", rows))
                << c.where << ": " << DBDatabase::lastErrorText().toUtf8();
            std::string ns;
            while (rows.next())
                ns += (ns.empty() ? "" : ",") + std::to_string(rows.current().getInt64(0));
            EXPECT_EQ(ns, c.ns) << c.where;
        }
    // A select's own literals keep their names and values.
    for (int seven : {7, 8}) {
        db::DBRecordSet rows;
        ASSERT_EQ(0u, db.execute(ZKString::format("select %d, n from t where n = 1", seven), rows));
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(ZKString::format("%d", seven), rows.columnName(0));
        EXPECT_EQ(seven, rows.current().getInt64(0));
    }
    // Updates and single values, each of its own value.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(0u, db.execute(ZKString::format("update t set n = n + 10 where n = %d", i)));
        EXPECT_EQ(1, db.changedRowCount()) << i;
        zeviq::ZKValue v;
        ASSERT_EQ(0u, db.execute(ZKString::format("select k from t where n = %d", i + 10), v));
        EXPECT_EQ(i == 1 ? "a" : i == 2 ? "2" : "it's", v.toString().toUtf8()) << i;
    }
    // A set still reading keeps its own values while a text of its kind runs meanwhile.
    db::DBRecordSet reading(db::DBRecordSet::ReadOnce);
    ASSERT_EQ(0u, db.execute("select n from t where n >= 11 order by n", reading));
    ASSERT_TRUE(reading.next());
    EXPECT_EQ(11, reading.current().getInt64(0));
    db::DBRecordSet other;
    ASSERT_EQ(0u, db.execute("select n from t where n >= 13 order by n", other));
    ASSERT_TRUE(other.next());
    EXPECT_EQ(13, other.current().getInt64(0));
    EXPECT_FALSE(other.next());
    ASSERT_TRUE(reading.next());
    EXPECT_EQ(12, reading.current().getInt64(0));
    ASSERT_TRUE(reading.next());
    EXPECT_EQ(13, reading.current().getInt64(0));
    EXPECT_FALSE(reading.next());
}

namespace {

// Reaches past the one-statement check, to show what the session itself does.
class Unchecked : public DBDatabase {
public:
    unsigned run(const char *sql) { return d->run(QString::fromUtf8(sql)); }
};

} // namespace

TEST_P(TextTest, TheSessionRunsNoSecondStatement)
{
    ASSERT_EQ(0u, db.execute("create table t (n integer)"));
    Unchecked raw;
    ASSERT_EQ(0u, raw.open(scratch->type(), scratch->params()));
    EXPECT_NE(0u, raw.run("insert into t (n) values (1); insert into t (n) values (2)"));
    EXPECT_NE(0u, raw.run("select 1; drop table t"));
    EXPECT_TRUE(db.tableExists("t"));
    EXPECT_LE(db.getRecordCount("t", "where n = 2"), 0);
    EXPECT_EQ(0u, raw.run("insert into t (n) values (3)")) << DBDatabase::lastErrorText().toUtf8();
}

ZK_DB_ENGINE_TESTS(TextTest);

// A file has no server to drop the connection: these run on the server engines only.
class SessionTest : public zktest::DbEngineTest {};

TEST_P(SessionTest, AConnectionTheServerDroppedIsOpenedAgain)
{
    Coded proto;
    ASSERT_EQ(0u, db.checkTable(proto)) << DBDatabase::lastErrorText().toUtf8();
    DBDatabase other;
    ASSERT_EQ(0u, other.open(scratch->type(), scratch->params()));
    // Each way of running a statement meets a session the server has dropped.
    int n = 0;
    const std::vector<std::pair<const char *, std::function<unsigned()>>> calls = {
        {"statement", [&] { return db.execute("select 1"); }},
        {"insert",
         [&] {
             Coded c;
             c.set("code", ZKString::format("code %d", ++n));
             return db.insertRecord(c);
         }},
        {"record",
         [&] {
             Coded c;
             const unsigned status = db.getRecord(c, "");
             return status == DB_STATUS_NO_ROW ? 0u : status;
         }},
        {"rows",
         [&] {
             db::DBRecordSet rows;
             return db.execute("select * from coded", rows);
         }},
    };
    // The server ends the session of this thread's connection.
    auto dropSession = [&] {
        zeviq::ZKValue id;
        ASSERT_EQ(0u, db.execute("select connection_id()", id))
            << DBDatabase::lastErrorText().toUtf8();
        ASSERT_EQ(0u, other.execute(ZKString::format("kill %d", id.toInt32())))
            << DBDatabase::lastErrorText().toUtf8();
        const ZKString gone = ZKString::format(
            "select count(*) from information_schema.processlist where id = %d", id.toInt32());
        zeviq::ZKValue left;
        ASSERT_TRUE(zktest::eventually(
            [&] { return other.execute(gone, left) != 0 || left.toInt32() == 0; }));
    };
    for (const auto &[what, call] : calls) {
        SCOPED_TRACE(what);
        ASSERT_EQ(0u, call()) << DBDatabase::lastErrorText().toUtf8();
        dropSession();
        EXPECT_EQ(ZK_STATUS_NOT_CONNECTED, call()) << DBDatabase::lastErrorText().toUtf8();
        // The next call has a new session, set up as the first was.
        zeviq::ZKValue mode;
        ASSERT_EQ(0u, db.execute("select @@session.sql_mode", mode))
            << DBDatabase::lastErrorText().toUtf8();
        EXPECT_GE(mode.toString().find("STRICT_TRANS_TABLES"), 0) << mode.toString().toUtf8();
        EXPECT_EQ(0u, call()) << DBDatabase::lastErrorText().toUtf8();
    }
    // A call that begins with a transaction opens a dropped session again at once, as nothing
    // has run in the transaction yet.
    const std::vector<std::pair<const char *, std::function<unsigned()>>> beginning = {
        {"counter", [&] { return db.getNextID(1, "", true) > 0 ? 0u : zk_status_getLastError(); }},
        {"transaction",
         [&] {
             if (unsigned status = db.beginTransaction())
                 return status;
             Coded c;
             c.set("code", ZKString::format("code %d", ++n));
             if (unsigned status = db.insertRecord(c)) {
                 db.rollbackTransaction();
                 return status;
             }
             return db.commitTransaction();
         }},
    };
    for (const auto &[what, call] : beginning) {
        SCOPED_TRACE(what);
        ASSERT_EQ(0u, call()) << DBDatabase::lastErrorText().toUtf8();
        dropSession();
        EXPECT_EQ(0u, call()) << DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(0u, call()) << DBDatabase::lastErrorText().toUtf8();
    }
    // An inner transaction rolled back before the first statement still fails the outer
    // commit when that statement begins the transaction on a new session.
    dropSession();
    ASSERT_EQ(0u, db.beginTransaction());
    ASSERT_EQ(0u, db.beginTransaction());
    ASSERT_EQ(0u, db.rollbackTransaction());
    Coded late;
    late.set("code", ZKString("after an inner rollback"));
    EXPECT_EQ(0u, db.insertRecord(late)) << DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(DB_STATUS_SQL_ERROR, db.commitTransaction());
    zeviq::ZKValue stored;
    ASSERT_EQ(0u, db.execute("select count(*) from coded where code = 'after an inner rollback'",
                             stored));
    EXPECT_EQ(0, stored.toInt32());
}

// A read that fails part way ends its set with the failure as the thread's last error, never
// as a set that has simply come to its end. A session that the failure leaves is kept; one
// the server ended is given up, so that the next call connects again.
TEST_P(SessionTest, AReadFailingPartWayEndsWithItsFailure)
{
    const bool streams = GetParam() == "mariadb"; // the ODBC path has read every row first
    auto session = [&] {
        zeviq::ZKValue id;
        EXPECT_EQ(0u, db.execute("select connection_id()", id))
            << DBDatabase::lastErrorText().toUtf8();
        return id.toInt32();
    };
    const int first = session();

    // The server fails the statement at its 1500th row.
    zk_status_setLastError(0);
    db::DBRecordSet rows(db::DBRecordSet::ReadOnce);
    const unsigned status =
        db.execute("select seq, (select 1 union select seq < 1500) from seq_0_to_1999", rows);
    int seen = 0;
    while (status == 0 && rows.next())
        EXPECT_EQ(seen++, rows.current().getInt64(0));
    if (streams) {
        EXPECT_EQ(0u, status) << DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(1500, seen);
    }
    EXPECT_EQ(DB_STATUS_SQL_ERROR, status ? status : zk_status_getLastError());
    EXPECT_NE(std::string::npos,
              DBDatabase::lastErrorText().toUtf8().find("Subquery returns more than 1 row"))
        << DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(first, session()) << "the session goes on";
    if (!streams)
        return;

    // The server ends the session while most of a large result has still to come; the reader
    // finds it so, or a statement run beside the set does first.
    DBDatabase other;
    ASSERT_EQ(0u, other.open(scratch->type(), scratch->params()));
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "a statement beside" : "read on");
        const int id = session();
        db::DBRecordSet large(db::DBRecordSet::ReadOnce);
        ASSERT_EQ(0u, db.execute("select seq, repeat('x', 2000) from seq_0_to_49999", large))
            << DBDatabase::lastErrorText().toUtf8();
        ASSERT_TRUE(large.next());
        ASSERT_EQ(0u, other.execute(ZKString::format("kill %d", id)))
            << DBDatabase::lastErrorText().toUtf8();
        const ZKString gone = ZKString::format(
            "select count(*) from information_schema.processlist where id = %d", id);
        zeviq::ZKValue left;
        ASSERT_TRUE(zktest::eventually(
            [&] { return other.execute(gone, left) != 0 || left.toInt32() == 0; }));
        if (beside) {
            EXPECT_EQ(0u, db.execute("select 1")) << DBDatabase::lastErrorText().toUtf8();
            EXPECT_NE(id, session()) << "a new session";
        }
        zk_status_setLastError(0);
        int read = 1;
        while (large.next())
            EXPECT_EQ(read++, large.current().getInt64(0));
        EXPECT_LT(read, 50000);
        EXPECT_EQ(ZK_STATUS_NOT_CONNECTED, zk_status_getLastError())
            << DBDatabase::lastErrorText().toUtf8();
        EXPECT_NE(id, session()) << "the next call has a new session";
    }
}

ZK_DB_SERVER_ENGINE_TESTS(SessionTest);

TEST(ServerRestartTest, CountersAndTransactionsWorkAgainInThreadsAlreadyRunning)
{
    ZK_NEED_MARIADB(); // for the ODBC driver it registers
    zktest::OwnMariaDb server;
    ASSERT_TRUE(server.problem().empty()) << server.problem();
    db::DBGeneralDatabase native, odbc;
    ASSERT_EQ(0u, native.open(2, server.params(false))) << DBDatabase::lastErrorText().toUtf8();
    ASSERT_EQ(0u, odbc.open(2, server.params(true))) << DBDatabase::lastErrorText().toUtf8();
    ASSERT_EQ(0u, native.execute("create table t (n integer)"));

    // Each thread takes an id and runs a transaction, over and over; rounds begun once the
    // server is back must all succeed.
    enum Phase { Running, Down, Back, Stop };
    std::atomic<int> phase{Running};
    struct Worker {
        std::vector<int> ids;
        std::atomic<int> rounds{0}, roundsBack{0};
        int failuresBack = 0;
        std::string failure;
    };
    constexpr int threads = 6;
    std::vector<Worker> workers(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            db::DBGeneralDatabase &use = t % 2 ? odbc : native;
            Worker &w = workers[t];
            while (phase != Stop) {
                const bool back = phase == Back;
                const int id = use.getNextID(1, "", true);
                if (id > 0)
                    w.ids.push_back(id);
                std::string failure = id > 0 ? "" : "getNextID: ";
                unsigned status = failure.empty() ? use.beginTransaction() : 0;
                if (failure.empty() && status == 0) {
                    status = use.execute(ZKString::format("insert into t (n) values (%d)", t));
                    status = status ? (use.rollbackTransaction(), status) : use.commitTransaction();
                }
                if (failure.empty() && status != 0)
                    failure = "transaction: ";
                if (!failure.empty())
                    failure += DBDatabase::lastErrorText().toUtf8();
                ++w.rounds;
                if (back) {
                    ++w.roundsBack;
                    if (!failure.empty() && w.failuresBack++ == 0)
                        w.failure = failure;
                }
                if (!failure.empty())
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    auto everyWorker = [&](auto done) {
        return [&, done] {
            for (Worker &w : workers)
                if (!done(w))
                    return false;
            return true;
        };
    };
    EXPECT_TRUE(zktest::eventually(everyWorker([](Worker &w) { return w.rounds >= 3; }),
                                   std::chrono::seconds(30)));
    EXPECT_TRUE(server.kill());
    phase = Down;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(server.start()) << "the server did not start again";
    phase = Back;
    EXPECT_TRUE(zktest::eventually(everyWorker([](Worker &w) { return w.roundsBack >= 10; }),
                                   std::chrono::seconds(60)));
    phase = Stop;
    for (auto &t : running)
        t.join();
    std::set<int> seen;
    for (int t = 0; t < threads; ++t) {
        const Worker &w = workers[t];
        EXPECT_GE(w.roundsBack, 10) << "thread " << t;
        EXPECT_EQ(0, w.failuresBack)
            << "thread " << t << " (" << (t % 2 ? "odbc" : "native") << "): " << w.failure;
        for (int id : w.ids)
            EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
    }
}

TEST(ServerRestartTest, ALiveHolderKeepsItsLocksThroughARestart)
{
    ZK_NEED_MARIADB(); // for the ODBC driver it registers
    zktest::OwnMariaDb server;
    ASSERT_TRUE(server.problem().empty()) << server.problem();
    db::DBGeneralDatabase holder, gone, other;
    ASSERT_EQ(0u, holder.open(2, server.params(false))) << DBDatabase::lastErrorText().toUtf8();
    ASSERT_EQ(0u, gone.open(2, server.params(false))) << DBDatabase::lastErrorText().toUtf8();
    ASSERT_EQ(0u, other.open(2, server.params(true))) << DBDatabase::lastErrorText().toUtf8();
    ASSERT_TRUE(holder.lockRecord("P-7", 4, false)) << DBDatabase::lastErrorText().toUtf8();
    ASSERT_TRUE(gone.lockRecord("P-8", 4, false)) << DBDatabase::lastErrorText().toUtf8();
    EXPECT_FALSE(other.lockRecord("P-7", 4, false));
    ASSERT_TRUE(server.kill());
    gone.close(); // while the server is down: its lock row stays behind
    ASSERT_TRUE(server.start()) << "the server did not start again";
    // From the moment the server answers again, and past the time after a start during which
    // a free holder lock still counts as held, the lock stays the live holder's. The lock of
    // the holder that has gone is taken, but not at once.
    int refused = 0;
    bool goneAnswered = false, goneRefusedFirst = false, goneTaken = false;
    std::string lastProblem;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(13);
    while (std::chrono::steady_clock::now() < until) {
        if (other.lockRecord("P-7", 4, false)) {
            ADD_FAILURE() << "another workstation took the lock of a live holder";
            break;
        }
        if (zk_status_getLastError() == DB_STATUS_LOCKED)
            ++refused;
        else
            lastProblem = DBDatabase::lastErrorText().toUtf8();
        if (!goneTaken) {
            goneTaken = other.lockRecord("P-8", 4, false);
            const bool answered = goneTaken || zk_status_getLastError() == DB_STATUS_LOCKED;
            if (answered && !goneAnswered)
                goneRefusedFirst = !goneTaken;
            goneAnswered = goneAnswered || answered;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_GT(refused, 50) << lastProblem;
    EXPECT_TRUE(goneRefusedFirst) << "right after a restart a free holder lock tells nothing";
    EXPECT_TRUE(goneTaken || zktest::eventually([&] { return other.lockRecord("P-8", 4, false); }));
    // The holder works on as before (its first statement finds its connection dropped), and
    // its locks go when it lets them go.
    EXPECT_TRUE(holder.lockRecord("P-7", 4, false) || holder.lockRecord("P-7", 4, false))
        << DBDatabase::lastErrorText().toUtf8();
    EXPECT_TRUE(holder.unlockRecord("P-7", 4)) << DBDatabase::lastErrorText().toUtf8();
    EXPECT_TRUE(other.lockRecord("P-7", 4, false)) << DBDatabase::lastErrorText().toUtf8();
}
