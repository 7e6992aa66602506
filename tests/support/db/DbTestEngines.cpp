// The database engines of the tests and the scratch databases made on them.
#include "DbTestEngines.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace zktest {

namespace {

std::string env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::atomic<int> g_counter{0};

} // namespace

std::vector<std::string> dbEngines() { return {"sqlite", "mariadb", "odbc"}; }

std::vector<std::string> dbServerEngines() { return {"mariadb", "odbc"}; }

std::string dbEngineName(const ::testing::TestParamInfo<std::string> &info) { return info.param; }

std::string encodeParam(const std::string &value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (c == '%' || c == '&' || c == '=' || c < 0x20) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool servicesRequired() { return env("ZK_TEST_SERVICES_REQUIRED") == "1"; }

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

DbScratch::DbScratch(const std::string &engine) : m_engine(engine)
{
    const int n = ++g_counter;
    std::random_device rd;
    const std::string tag =
        std::to_string(getpid()) + "_" + std::to_string(n) + "_" + std::to_string(rd() % 100000);
    if (engine == "sqlite") {
        m_type = db::DBDatabase::TypeJet;
        m_params =
            zeviq::ZKString("filename=" + encodeParam(m_folder.file("test.mdb")) + "&create=1");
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
    m_params = mariadbParams(m_serverDatabase, env("ZK_TEST_MYSQL_PASSWORD"), odbc);
}

DbScratch::~DbScratch()
{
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
    if (scratch->skipped())
        GTEST_SKIP() << scratch->problem();
    ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
    ASSERT_EQ(0u, db.open(scratch->type(), scratch->params()))
        << db::DBDatabase::lastErrorText().toUtf8();
}

void DbEngineTest::TearDown()
{
    db.close();
    scratch.reset();
}

} // namespace zktest
