// The database engines of the tests and the scratch databases made on them.
#include "DbTestEngines.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "Eventually.h"

namespace zktest {

namespace {

// Gives database tests a place to work: an SQLite file, a database of their own on a shared
// MariaDB server or Galera cluster, or a whole private server. Where the shared servers are and
// how to log in comes from environment variables, and an unset one reads the same as an empty one.
// DbScratch turns an engine name into a type and a parameter string, or into a problem text, and
// drops its server database at the end. DbEngineTest makes the scratch before it opens the
// connection and closes the connection before the scratch goes. The remaining functions start,
// kill and query servers through shell scripts and pid files.
std::string env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Shared by the whole test program and atomic, so two scratches made at once still get different
// numbers.
std::atomic<int> g_counter{0};

// Declared early because the DbScratch constructor quotes node logs; the definitions stand further
// down, in the same unnamed namespace.
std::string logTail(const std::string &path);
pid_t serverPid(const std::string &folder);

} // namespace

// The DbScratch constructor compares against these names: "odbc" is the MariaDB server reached
// through an ODBC driver, and a name it does not know is also treated as MariaDB.
std::vector<std::string> dbEngines() { return {"sqlite", "mariadb", "odbc"}; }

std::vector<std::string> dbServerEngines() { return {"mariadb", "odbc"}; }

std::vector<std::string> dbClusterEngines() { return {"galera"}; }

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so an engine name
// has to keep to these.
std::string dbEngineName(const ::testing::TestParamInfo<std::string> &info) { return info.param; }

bool makeRollbackJournalFile(const std::string &file)
{
    sqlite3 *h = nullptr;
    // Setting the version writes the header, so the file is no longer empty and new.
    const bool made = sqlite3_open(file.c_str(), &h) == SQLITE_OK &&
                      sqlite3_exec(h, "PRAGMA journal_mode = DELETE; PRAGMA user_version = 0",
                                   nullptr, nullptr, nullptr) == SQLITE_OK;
    // Runs after a failed open as well: SQLite usually hands out a handle even then, and closing a
    // null one does nothing.
    sqlite3_close(h);
    return made;
}

// Escapes the characters that would break a name=value&name=value string. For example "a&b=5%"
// becomes "a%26b%3D5%25"; spaces, plus signs and UTF-8 bytes pass unchanged.
std::string encodeParam(const std::string &value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: where char is signed, a UTF-8 byte would be negative, count as a
    // control character and index before the hex table.
    for (unsigned char c : value) {
        if (c == '%' || c == '&' || c == '=' || c < 0x20) {
            out += '%';
            // High half first: '=' is 0x3D, so 3 and 13 give "%3D".
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool servicesRequired() { return env("ZK_TEST_SERVICES_REQUIRED") == "1"; }

// The query that reads this counter is itself a statement of the session, so two readings in a row
// are not equal.
long long serverStatements(db::DBDatabase &db) { return sessionStatus(db, "QUESTIONS"); }

// Returns -1 when the query fails, a value no counter has. The name goes into the SQL text as it
// stands, so pass a plain status variable name.
long long sessionStatus(db::DBDatabase &db, const char *name)
{
    zeviq::ZKValue n;
    if (db.execute(zeviq::ZKString::format("select variable_value from "
                                           "information_schema.session_status where "
                                           "variable_name = '%s'",
                                           name),
                   n) != 0)
        return -1;
    return n.toInt64();
}

// An empty result means the server can be used. Otherwise the text is a reason to skip or, when
// the services are required, a reason to fail; DbScratch makes the same choice through
// servicesRequired().
std::string mariadbMissing()
{
    if (!env("ZK_TEST_MYSQL_HOST").empty())
        return std::string();
    if (servicesRequired())
        return "ZK_TEST_MYSQL_HOST is not set, though the test servers are required: "
               "tests/support/services/mariadb.sh did not start the MariaDB server";
    return "skipped: ZK_TEST_MYSQL_HOST is not set, as this test program was run by hand without "
           "the test servers; scripts/test.sh starts them, and there this case must pass";
}

// Same contract as mariadbMissing(), with the port list as the sign that the cluster is there.
std::string galeraMissing()
{
    if (!env("ZK_TEST_GALERA_PORTS").empty())
        return std::string();
    if (servicesRequired())
        return "ZK_TEST_GALERA_PORTS is not set, though the test servers are required: "
               "tests/support/services/galera.sh did not start the cluster";
    return "skipped: ZK_TEST_GALERA_PORTS is not set, as this test program was run by hand "
           "without the test servers; scripts/test.sh starts them, and there this case must pass";
}

namespace {

std::vector<std::string> galeraPorts()
{
    std::vector<std::string> ports;
    std::string all = env("ZK_TEST_GALERA_PORTS");
    // With "4001,4002" the first turn takes 0 to 4 and goes on at 5; the second finds no comma,
    // takes up to the size 9 and goes on at 10, which ends the loop. Empty entries are left out,
    // so an empty variable gives no ports.
    for (size_t at = 0; at <= all.size();) {
        const size_t comma = std::min(all.find(',', at), all.size());
        if (comma > at)
            ports.push_back(all.substr(at, comma - at));
        at = comma + 1;
    }
    return ports;
}

std::string galeraNodeFolder(int node)
{
    return env("ZK_TEST_GALERA_DIR") + "/node" + std::to_string(node);
}

} // namespace

// Nodes count from 1 while the port list counts from 0. A node outside the list gives an empty
// string.
zeviq::ZKString galeraParams(int node, const std::string &database)
{
    const std::vector<std::string> ports = galeraPorts();
    if (node < 1 || node > int(ports.size()))
        return zeviq::ZKString();
    return zeviq::ZKString("host=" + encodeParam(env("ZK_TEST_GALERA_HOST")) +
                           "&port=" + ports[node - 1] + "&database=" + encodeParam(database) +
                           "&username=" + encodeParam(env("ZK_TEST_GALERA_USER")) +
                           "&passwd=" + encodeParam(env("ZK_TEST_GALERA_PASSWORD")));
}

// Empty when no server is configured. The password is an argument, not read here, so a caller can
// also build parameters with a different one.
zeviq::ZKString mariadbParams(const std::string &database, const std::string &password, bool odbc)
{
    if (env("ZK_TEST_MYSQL_HOST").empty())
        return zeviq::ZKString();
    std::string p = "host=" + encodeParam(env("ZK_TEST_MYSQL_HOST")) +
                    "&port=" + env("ZK_TEST_MYSQL_PORT") + "&database=" + encodeParam(database) +
                    "&username=" + encodeParam(env("ZK_TEST_MYSQL_USER")) +
                    "&passwd=" + encodeParam(password);
    if (odbc)
        p += "&odbcdriver=" + encodeParam(env("ZK_TEST_ODBC_DRIVER").empty()
                                              ? "ZKMariaDB"
                                              : env("ZK_TEST_ODBC_DRIVER"));
    return zeviq::ZKString(p);
}

// Failures are left in m_problem instead of being thrown, so the caller must look at problem()
// before it uses params().
DbScratch::DbScratch(const std::string &engine) : m_engine(engine)
{
    const int n = ++g_counter;
    std::random_device rd;
    // The process id separates programs running side by side, the counter separates scratches
    // within one program, and the random part guards against a process id that comes round again
    // while an old database is still there.
    const std::string tag =
        std::to_string(getpid()) + "_" + std::to_string(n) + "_" + std::to_string(rd() % 100000);
    if (engine == "sqlite") {
        m_type = db::DBDatabase::TypeJet;
        m_params =
            zeviq::ZKString("filename=" + encodeParam(m_folder.file("test.mdb")) + "&create=1");
        return;
    }
    if (engine == "galera") {
        m_problem = galeraMissing();
        if (!m_problem.empty()) {
            // A missing service is a skip only where services are optional; where they are
            // required the problem remains and DbEngineTest::SetUp() fails on it.
            m_skipped = !servicesRequired();
            return;
        }
        m_type = db::DBDatabase::TypeMySql;
        // Tests run side by side; one that stops a node waits until it has the cluster alone.
        m_clusterUse = ::open((env("ZK_TEST_GALERA_DIR") + "/in-use.lock").c_str(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // The lock belongs to the open file and lasts until the destructor closes it.
        // Close-on-exec matters here: a child process that inherited the descriptor would keep the
        // cluster locked after that.
        if (m_clusterUse < 0 || flock(m_clusterUse, LOCK_SH) != 0) {
            m_problem = "cannot take the cluster's lock file in " + env("ZK_TEST_GALERA_DIR");
            return;
        }
        // Made through node 1, the database reaches the others with the statement.
        m_serverDatabase = env("ZK_TEST_GALERA_DATABASE") + "_" + tag;
        m_cluster = true;
        // Connects to the standing database, as the scratch database does not exist until the
        // statement has run.
        db::DBDatabase admin;
        if (admin.open(db::DBDatabase::TypeMySql,
                       galeraParams(1, env("ZK_TEST_GALERA_DATABASE"))) != 0 ||
            admin.execute(zeviq::ZKString("CREATE DATABASE `" + m_serverDatabase +
                                          "` CHARACTER SET utf8mb4")) != 0) {
            m_problem = "cannot make a scratch database on the cluster: " +
                        db::DBDatabase::lastErrorText().toUtf8();
            // A node that stopped by itself says why in its log.
            for (int node = 1; node <= 3; ++node)
                if (serverPid(galeraNodeFolder(node)) == 0)
                    m_problem += "\nnode " + std::to_string(node) +
                                 " is not running; its log ends:\n" +
                                 logTail(galeraNodeFolder(node) + "/error.log");
            // An empty name tells the destructor that there is nothing to drop; it still closes
            // the lock file.
            m_serverDatabase.clear();
            return;
        }
        m_params = galeraParams(1, m_serverDatabase);
        return;
    }
    m_problem = mariadbMissing();
    if (!m_problem.empty()) {
        m_skipped = !servicesRequired();
        return;
    }
    const bool odbc = engine == "odbc";
    m_type = db::DBDatabase::TypeMySql;
    // Each test gets a database of its own, so that tests can run side by side.
    const std::string base = env("ZK_TEST_MYSQL_DATABASE");
    m_serverDatabase = base + "_" + tag;
    db::DBDatabase admin;
    if (admin.open(db::DBDatabase::TypeMySql,
                   mariadbParams(base, env("ZK_TEST_MYSQL_PASSWORD"), false)) != 0 ||
        admin.execute(zeviq::ZKString("CREATE DATABASE `" + m_serverDatabase +
                                      "` CHARACTER SET utf8mb4")) != 0) {
        m_problem = "cannot make a scratch database on the test server: " +
                    db::DBDatabase::lastErrorText().toUtf8();
        m_serverDatabase.clear();
        return;
    }
    // Only the test's own connection goes through ODBC; creating and dropping the database use the
    // direct connection for both engines.
    m_params = mariadbParams(m_serverDatabase, env("ZK_TEST_MYSQL_PASSWORD"), odbc);
}

zeviq::ZKString DbScratch::workstationParams(int n) const
{
    // Spreads workstations over the three nodes: 0, 1, 2 and 3 go to nodes 1, 2, 3 and 1. Without
    // a cluster they share the same parameters.
    return m_cluster ? galeraParams(n % 3 + 1, m_serverDatabase) : m_params;
}

zeviq::ZKString DbScratch::workstationParamsAllNodes(int n) const
{
    if (!m_cluster)
        return m_params;
    const std::vector<std::string> ports = galeraPorts();
    std::string hosts;
    // Lists each node once, starting at a different one for each n: with ports A, B, C and n = 1
    // the order is B, C, A.
    for (size_t i = 0; i < ports.size(); ++i)
        hosts += (i ? "," : "") + env("ZK_TEST_GALERA_HOST") + ":" +
                 ports[(size_t(n) + i) % ports.size()];
    return zeviq::ZKString("host=" + encodeParam(hosts) +
                           "&database=" + encodeParam(m_serverDatabase) +
                           "&username=" + encodeParam(env("ZK_TEST_GALERA_USER")) +
                           "&passwd=" + encodeParam(env("ZK_TEST_GALERA_PASSWORD")));
}

// Waits until no other scratch holds the shared lock, then keeps the cluster until this scratch is
// destroyed. A second cluster scratch in the same test has its own open file and would block this
// call for ever.
bool DbScratch::useClusterAlone() { return m_clusterUse >= 0 && flock(m_clusterUse, LOCK_EX) == 0; }

DbScratch::~DbScratch()
{
    if (m_clusterUse >= 0) {
        // The drop comes before the lock is released, so a test waiting for the cluster alone
        // cannot stop a node in the middle of it.
        if (!m_serverDatabase.empty()) {
            // Through any node that runs, as a test may have killed one.
            for (int node = 1; node <= 3; ++node) {
                db::DBDatabase admin;
                if (admin.open(db::DBDatabase::TypeMySql,
                               galeraParams(node, env("ZK_TEST_GALERA_DATABASE"))) == 0 &&
                    admin.execute(
                        zeviq::ZKString("DROP DATABASE IF EXISTS `" + m_serverDatabase + "`")) == 0)
                    break;
            }
        }
        ::close(m_clusterUse);
        return;
    }
    if (!m_serverDatabase.empty()) {
        db::DBDatabase admin;
        if (admin.open(db::DBDatabase::TypeMySql,
                       mariadbParams(env("ZK_TEST_MYSQL_DATABASE"), env("ZK_TEST_MYSQL_PASSWORD"),
                                     false)) == 0)
            admin.execute(zeviq::ZKString("DROP DATABASE IF EXISTS `" + m_serverDatabase + "`"));
    }
}

void DbEngineTest::SetUp()
{
    scratch = std::make_unique<DbScratch>(GetParam());
    // Skipping is asked first, because a skipped scratch also has a problem text and would fail
    // the assertion below.
    if (scratch->skipped())
        GTEST_SKIP() << scratch->problem();
    ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
    ASSERT_EQ(0u, db.open(scratch->type(), scratch->params()))
        << db::DBDatabase::lastErrorText().toUtf8();
}

void DbEngineTest::TearDown()
{
    // Closed first, since resetting the scratch removes the database this connection uses.
    db.close();
    scratch.reset();
}

namespace {

// A loopback port that was free a moment ago.
int freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system choose one at bind; getsockname then reads the
    // choice. A failure at any step gives 0, which OwnMariaDb treats as no port.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    const bool ok = bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
                    getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) == 0;
    close(s);
    return ok ? ntohs(a.sin_port) : 0;
}

// Runs steps of the MariaDB set-up script, which see the arguments as $1, $2, ...
bool runSteps(const std::string &steps, std::vector<std::string> args)
{
    // After -c and its command, bash takes the next argument as $0, here the script to source, and
    // the rest as $1 onwards. Values passed this way are not parsed as shell code, so a password
    // may hold quotes or spaces.
    args.insert(args.begin(),
                {"/bin/bash", "-c", ". \"$0\" --steps && " + steps, ZK_MARIADB_SETUP_SCRIPT});
    ChildProcess script(args);
    script.closeInput();
    return script.started() && script.wait() == 0;
}

// The end of a log file of the server, for the message of a failure.
std::string logTail(const std::string &path)
{
    // A log that does not exist reads as empty text, so callers need not check for it.
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

// The server's process, or 0 while none runs.
pid_t serverPid(const std::string &folder)
{
    std::ifstream in(folder + "/mysqld.pid");
    // Stays 0 or becomes 0 when the file is missing or holds no number. Callers must test for 0
    // before they send a signal, because kill() with 0 reaches the caller's whole process group.
    pid_t pid = 0;
    in >> pid;
    // Signal 0 delivers nothing and only asks whether the process can be signalled.
    if (pid <= 0 || ::kill(pid, 0) != 0)
        return 0;
    // A killed server that nobody has reaped yet is gone as well.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The line looks like "4711 (name) Z 1 ...". The name may itself hold a bracket, so the state
    // is looked for after the last one. If the line cannot be read, the process counts as running.
    const size_t close = line.rfind(')');
    return close != std::string::npos && line.compare(close + 1, 3, " Z ") == 0 ? 0 : pid;
}

} // namespace

OwnMariaDb::OwnMariaDb(const std::string &password)
    : m_password(password.empty() ? "own-" + std::to_string(getpid()) : password),
      m_port(freePort())
{
    if (m_folder.path().empty() || m_port == 0) {
        m_problem = "no folder or no port for the server";
        return;
    }
    // The steps are joined with &&, so the first failure ends the set-up, and both logs go into
    // the message because either step may have failed.
    if (!runSteps("zk_mariadb_install \"$1\" && zk_mariadb_launch \"$1\" \"$2\" && "
                  "zk_mariadb_add_user \"$1\" zkown zkown \"$3\"",
                  {m_folder.path(), std::to_string(m_port), m_password}))
        m_problem = "the MariaDB server of the test did not start: " +
                    logTail(m_folder.file("install.log")) + logTail(m_folder.file("error.log"));
}

// The body runs before the members are destroyed, so the server is stopped before m_folder goes.
OwnMariaDb::~OwnMariaDb() { kill(); }

zeviq::ZKString OwnMariaDb::params(bool odbc) const
{
    // The port is chosen once in the constructor and used again by start(), so these parameters
    // stay valid across kill() and start().
    std::string p = "host=127.0.0.1&port=" + std::to_string(m_port) +
                    "&database=zkown&username=zkown&passwd=" + encodeParam(m_password);
    if (odbc)
        p += "&odbcdriver=" + encodeParam(env("ZK_TEST_ODBC_DRIVER").empty()
                                              ? "ZKMariaDB"
                                              : env("ZK_TEST_ODBC_DRIVER"));
    return zeviq::ZKString(p);
}

// Ends the server as a crash would, with no shutdown of its own. It returns once the process is
// gone, so start() can follow; true also when none was running, false if it is still there when
// the wait runs out.
bool OwnMariaDb::kill()
{
    const pid_t pid = serverPid(m_folder.path());
    if (pid == 0)
        return true;
    ::kill(pid, SIGKILL);
    return eventually([&] { return serverPid(m_folder.path()) == 0; });
}

bool killGaleraNode(int node)
{
    const std::string folder = galeraNodeFolder(node);
    const pid_t pid = serverPid(folder);
    if (pid == 0)
        return true;
    ::kill(pid, SIGKILL);
    return eventually([&] { return serverPid(folder) == 0; }, std::chrono::seconds(120));
}

bool startGaleraNode(int node)
{
    // The result is the script's exit code; whether the node has joined the cluster again is
    // checked in makeGaleraWhole().
    ChildProcess script({"/bin/bash", galeraNodeFolder(node) + "/start.sh"});
    script.closeInput();
    return script.started() && script.wait() == 0;
}

bool galeraNodeSql(int node, const std::string &sql)
{
    // Goes through the node's socket file, so it does not need the port. The folder is $0 and the
    // statement $1, which keeps its quotes intact; exec makes the client's exit code the result,
    // and the output is dropped as nobody reads the pipe.
    ChildProcess client({"/bin/bash", "-c",
                         "exec mariadb --no-defaults --socket=\"$0/mysqld.sock\" -uroot -N "
                         "-e \"$1\" >/dev/null",
                         galeraNodeFolder(node), sql});
    client.closeInput();
    return client.started() && client.wait() == 0;
}

// Gives 0 for a node that is not in the list.
int galeraPort(int node)
{
    const std::vector<std::string> ports = galeraPorts();
    return node >= 1 && node <= int(ports.size()) ? std::stoi(ports[node - 1]) : 0;
}

bool makeGaleraWhole()
{
    bool started = true;
    for (int node = 1; node <= 3; ++node)
        if (serverPid(galeraNodeFolder(node)) == 0)
            started = startGaleraNode(node) && started;
    // Asks each node for its own view, since one may still be catching up while the others already
    // count three members. It must report both a size of 3 and the state Synced.
    auto whole = [] {
        for (int node = 1; node <= 3; ++node) {
            db::DBDatabase admin;
            zeviq::ZKValue size, state;
            if (admin.open(db::DBDatabase::TypeMySql,
                           galeraParams(node, env("ZK_TEST_GALERA_DATABASE"))) != 0 ||
                admin.execute("select variable_value from information_schema.global_status "
                              "where variable_name = 'wsrep_cluster_size'",
                              size) != 0 ||
                admin.execute("select variable_value from information_schema.global_status "
                              "where variable_name = 'wsrep_local_state_comment'",
                              state) != 0 ||
                size.toInt32() != 3 || state.toString().toUtf8() != "Synced")
                return false;
        }
        return true;
    };
    // A failed start returns at once instead of waiting two minutes for a cluster that cannot
    // become whole.
    return started && eventually(whole, std::chrono::seconds(120));
}

bool OwnMariaDb::start()
{
    // Only launches: the installation and the user made by the constructor are still in the
    // folder.
    return runSteps("zk_mariadb_launch \"$1\" \"$2\"", {m_folder.path(), std::to_string(m_port)});
}

} // namespace zktest
