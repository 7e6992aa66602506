#ifndef ZK_TEST_SUPPORT_DBTESTENGINES_H
#define ZK_TEST_SUPPORT_DBTESTENGINES_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dorvex/DBGeneralDatabase.h"

namespace zktest {

// The engines a database test runs on: "sqlite" (a file in a fresh temp folder), "mariadb"
// (the test server through the native client) and "odbc" (the same server through MariaDB's
// ODBC driver).
std::vector<std::string> dbEngines();

// A fresh, empty database on one engine, removed again when the object goes.
class DbScratch {
public:
    explicit DbScratch(const std::string &engine);
    ~DbScratch();
    DbScratch(const DbScratch &) = delete;
    DbScratch &operator=(const DbScratch &) = delete;

    // Empty when the database is ready, else why it is not (a skip reason or a failure).
    const std::string &problem() const { return m_problem; }
    bool skipped() const { return m_skipped; }
    int type() const { return m_type; }
    const zeviq::ZKString &params() const { return m_params; }
    const std::string &engine() const { return m_engine; }
    // The folder the SQLite file is in (also usable as scratch space on the other engines).
    const std::string &folder() const { return m_folder; }

private:
    std::string m_engine;
    std::string m_problem;
    bool m_skipped = false;
    int m_type = 0;
    zeviq::ZKString m_params;
    std::string m_folder;
    std::string m_serverDatabase;
};

// Parameters of the MariaDB test server for another database name (used to make scratch
// databases and to try wrong passwords); empty when no server is configured.
zeviq::ZKString mariadbParams(const std::string &database, const std::string &password, bool odbc);
std::string mariadbSkipReason();
// Percent-encodes a value of a parameter string.
std::string encodeParam(const std::string &value);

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

#endif
