// Fixtures of the visit tests: an installation started on a SQLite file, on the MariaDB test
// server or on the test cluster, the member rows the visit logging changes, and a readable
// picture of what a visit wrote (visit rows, sessions, ledger, balances, quotas).
#ifndef FENNICK_TESTS_VISITTESTSUPPORT_H
#define FENNICK_TESTS_VISITTESTSUPPORT_H

#include <memory>
#include <string>

#include "FennickTestSupport.h"

namespace fennicktest {

// A program started on a fresh database of the engine ("sqlite", "mariadb" or "galera", the
// cluster's first node), with every module on.
class VisitDatabaseTest : public ::testing::TestWithParam<std::string> {
public:
    static constexpr int VisitLogger = 20002;

    void SetUp() override;
    void TearDown() override;

    // A member row of the organisation with its visit quota.
    void addMember(int id, int organisation, int quota);
    // A session row, as a logged entry leaves it.
    void addSession(int member, int organisation, int facility, int guests);
    void setModule(int id, bool on);
    // The single number a query gives; -1 when it fails.
    long long count(const std::string &sql);

    // Visit rows "V member code guests org", sessions "S member/org/fac guests", ledger
    // entries "L member action amount balance info", balances "B member/org amount" and
    // quotas "Q member quota", each kind in a fixed order, separated by "; ".
    std::string picture();

    Installation install;
    std::unique_ptr<zktest::DbScratch> scratch;
    int org = 0;
};

} // namespace fennicktest

#endif
