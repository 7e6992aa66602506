// The database engines a test runs on, a fresh database on each, and what a test does when
// the test server is missing.
#ifndef ZK_TEST_SUPPORT_DBTESTENGINES_H
#define ZK_TEST_SUPPORT_DBTESTENGINES_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "dorvex/DBGeneralDatabase.h"

namespace zktest {

// The engines a database test runs on: "sqlite" (a file in a fresh temp folder), "mariadb"
// (the test server through the native client) and "odbc" (the same server through MariaDB's
// ODBC driver).
std::vector<std::string> dbEngines();
// The engines that talk to a server: "mariadb" and "odbc".
std::vector<std::string> dbServerEngines();
// The engine on the three-node cluster that tests/support/services/galera.sh starts:
// "galera", through the native client; each workstation connects to a node of its own.
std::vector<std::string> dbClusterEngines();

// A fresh, empty database on one engine, removed again when the object goes.
class DbScratch {
public:
    explicit DbScratch(const std::string &engine);
    ~DbScratch();
    DbScratch(const DbScratch &) = delete;
    DbScratch &operator=(const DbScratch &) = delete;

    // Empty when the database is ready, else why it is not: a failure, or with skipped() the
    // reason to skip.
    const std::string &problem() const { return m_problem; }
    bool skipped() const { return m_skipped; }
    int type() const { return m_type; }
    const zeviq::ZKString &params() const { return m_params; }
    // The parameters of workstation n (from 0): on the cluster those of node n % 3 + 1, so
    // that workstations side by side write through different nodes; elsewhere params().
    zeviq::ZKString workstationParams(int n) const;
    // On the cluster, parameters that name every node, workstation n's own first and then the
    // next ones in turn; elsewhere params().
    zeviq::ZKString workstationParamsAllNodes(int n) const;
    // On the cluster, every scratch database keeps the cluster in shared use from its start;
    // this waits until no other test uses it and keeps the others waiting until this scratch
    // goes, for a test that stops a node. False elsewhere or when the wait failed.
    bool useClusterAlone();
    const std::string &engine() const { return m_engine; }
    // The folder the SQLite file is in (also usable as scratch space on the other engines).
    const std::string &folder() const { return m_folder.path(); }

private:
    std::string m_engine;
    std::string m_problem;
    bool m_skipped = false;
    int m_type = 0;
    zeviq::ZKString m_params;
    TempFolder m_folder;
    std::string m_serverDatabase;
    bool m_cluster = false;
    int m_clusterUse = -1; // the lock file held shared, or alone
};

// Parameters of the MariaDB test server for another database name (used to make scratch
// databases and to try wrong passwords); empty when no server is configured.
zeviq::ZKString mariadbParams(const std::string &database, const std::string &password, bool odbc);

// Empty when the cluster of the tests runs, else why not (a failure under scripts/test.sh).
std::string galeraMissing();
// The cluster's nodes, numbered from 1: the parameters of a database on one, and the node's
// server killed (SIGKILL, waiting until it has gone) or started again (waiting until it is in
// step with the others again).
zeviq::ZKString galeraParams(int node, const std::string &database);
bool killGaleraNode(int node);
bool startGaleraNode(int node);
// Runs a statement on a node as the server's administrator (through its socket).
bool galeraNodeSql(int node, const std::string &sql);
// The server port of a node, or 0.
int galeraPort(int node);
// Starts every node that does not run and waits until each node sees all three in step:
// false when the cluster is not whole again in time.
bool makeGaleraWhole();

// Empty when the MariaDB test server is configured, else why not. servicesRequired() tells
// whether that is a failure: it is under scripts/test.sh, which starts the server; only a test
// program run by hand without the servers skips what needs them.
std::string mariadbMissing();
bool servicesRequired();
// The statements the server has run for the calling thread's session of db (its count
// QUESTIONS, which counts this reading too); -1 when it cannot be read (as on SQLite).
long long serverStatements(db::DBDatabase &db);
// A count of that session's status by its name (as "COM_STMT_RESET"); -1 as above.
long long sessionStatus(db::DBDatabase &db, const char *name);
// Percent-encodes a value of a parameter string.
std::string encodeParam(const std::string &value);
// Makes an empty SQLite database file with the rollback journal, as a file on a shared folder
// has it, for a test whose fault needs that journal (a file's folder moved away, its header
// overwritten): the library gives the files it makes write-ahead logging, whose open log
// outlives both. False when it cannot be made.
bool makeRollbackJournalFile(const std::string &file);

// A MariaDB server of a test's own, with its own data folder and port, set up by the steps of
// tests/support/services/mariadb.sh; the test may kill it and start it again.
class OwnMariaDb {
public:
    // Its user's password; empty for one of its own.
    explicit OwnMariaDb(const std::string &password = "");
    ~OwnMariaDb();
    OwnMariaDb(const OwnMariaDb &) = delete;
    OwnMariaDb &operator=(const OwnMariaDb &) = delete;

    // Empty when the server runs, else why it does not.
    const std::string &problem() const { return m_problem; }
    // Parameters of its database, through the native client or the ODBC driver.
    zeviq::ZKString params(bool odbc) const;
    int port() const { return m_port; }
    const std::string &password() const { return m_password; }
    // Kills the server (SIGKILL) and waits until it has gone.
    bool kill();
    // Starts it again on the same data folder and port.
    bool start();

private:
    TempFolder m_folder;
    std::string m_password;
    int m_port = 0;
    std::string m_problem;
};

// A test run once per engine, on a fresh database opened in `db`.
class DbEngineTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<DbScratch> scratch;
    db::DBGeneralDatabase db;
};

std::string dbEngineName(const ::testing::TestParamInfo<std::string> &info);

} // namespace zktest

#define ZK_DB_ENGINE_TESTS(suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(::zktest::dbEngines()),           \
                             ::zktest::dbEngineName)
// For tests whose meaning needs a server (a dropped connection, a refused login).
#define ZK_DB_SERVER_ENGINE_TESTS(suite)                                                           \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(::zktest::dbServerEngines()),     \
                             ::zktest::dbEngineName)
// For tests of workstations on several nodes of a cluster.
#define ZK_DB_CLUSTER_ENGINE_TESTS(suite)                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(::zktest::dbClusterEngines()),    \
                             ::zktest::dbEngineName)

// Ends the test when the MariaDB test server is missing: a failure, or a skip when the program
// was run by hand without the servers.
#define ZK_NEED_MARIADB()                                                                          \
    do {                                                                                           \
        const std::string zkMissing = ::zktest::mariadbMissing();                                  \
        if (!zkMissing.empty()) {                                                                  \
            if (::zktest::servicesRequired())                                                      \
                FAIL() << zkMissing;                                                               \
            GTEST_SKIP() << zkMissing;                                                             \
        }                                                                                          \
    } while (false)

#endif
