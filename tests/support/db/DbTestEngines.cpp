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

std::string mariadbSkipReason()
{
    if (env("ZK_TEST_MYSQL_HOST").empty())
        return "ZK_TEST_MYSQL_HOST is not set: run the tests through scripts/test.sh, which starts "
               "a MariaDB server for them";
    return std::string();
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
    m_folder = (std::filesystem::temp_directory_path() / ("zk-dbtest-" + tag)).string();
    std::filesystem::create_directories(m_folder);
    if (engine == "sqlite") {
        m_type = db::DBDatabase::TypeJet;
        m_params = zeviq::ZKString("filename=" + encodeParam(m_folder + "/test.mdb") + "&create=1");
        return;
    }
    const std::string skip = mariadbSkipReason();
    if (!skip.empty()) {
        m_problem = skip;
        m_skipped = true;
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
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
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
