// The engine fixture itself: without the MariaDB test server a database case fails when the
// test servers are required, and skips only in a program run by hand.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "DbTestEngines.h"

namespace {

// Sets or removes one environment variable for as long as it lives.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char *name, const char *value) : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentVariable()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

} // namespace

TEST(DbEngines, AMissingServerFailsUnlessTheProgramRunsByHand)
{
    struct Case {
        const char *required;
        bool skipped;
        const char *says;
    };
    const Case cases[] = {
        {"1", false, "did not start the MariaDB server"},
        {nullptr, true, "run by hand"},
        {"0", true, "run by hand"},
    };
    const EnvironmentVariable noServer("ZK_TEST_MYSQL_HOST", nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.required ? c.required : "(unset)");
        const EnvironmentVariable required("ZK_TEST_SERVICES_REQUIRED", c.required);
        for (const std::string &engine : zktest::dbServerEngines()) {
            zktest::DbScratch scratch(engine);
            EXPECT_EQ(c.skipped, scratch.skipped()) << engine;
            EXPECT_NE(std::string::npos, scratch.problem().find(c.says)) << scratch.problem();
        }
        // A file needs no server.
        zktest::DbScratch file("sqlite");
        EXPECT_EQ("", file.problem());
        EXPECT_FALSE(file.skipped());
    }
}

TEST(DbEngines, ATestThatNeedsTheServerFailsWithoutItWhenTheServersAreRequired)
{
    const EnvironmentVariable noServer("ZK_TEST_MYSQL_HOST", nullptr);
    const EnvironmentVariable required("ZK_TEST_SERVICES_REQUIRED", "1");
    EXPECT_FATAL_FAILURE(ZK_NEED_MARIADB(), "did not start the MariaDB server");
}
