// Two kiosks logging at once: two processes of four threads each log entries and points for
// one member at one facility, on the MariaDB test server and on one SQLite file; and kiosks on
// every node of a cluster using up one member's visits at once.
#include <memory>
#include <sstream>

#include "ChildProcess.h"
#include "dabrik/VisitLog.h"

#include "VisitTestSupport.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "zeviq/ZKProcess.h"

using fennicktest::VisitDatabaseTest;

namespace {

// A rule for every organisation, facility and member type.
bool bookPointsPerVisit(int amount)
{
    LoyaltyPointsRatio rule;
    rule.type(LoyaltyPointsRatio::PointsPerVisit);
    rule.organisation(0);
    rule.facility(0);
    rule.membertype(0);
    rule.amount(amount);
    return rule.save(false);
}

class TwoKiosks : public VisitDatabaseTest {};

TEST_P(TwoKiosks, LoseAndDoubleCountNothing)
{
    constexpr int Member = 7, Facility = 3, Threads = 4, Rounds = 6, Kiosks = 2;
    addMember(Member, org, 100);
    // Every entry books 2 points besides the points each round books.
    ASSERT_TRUE(bookPointsPerVisit(2));
    // The kiosks open the database on their own.
    theAppConfig.closeDatabase();
    std::vector<std::unique_ptr<zeviq::ZKProcess>> kiosks;
    for (int k = 0; k < Kiosks; ++k)
        kiosks.push_back(std::make_unique<zeviq::ZKProcess>(
            FENNICK_KIOSK,
            std::vector<zeviq::ZKString>{std::to_string(Member), std::to_string(org),
                                         std::to_string(Facility), std::to_string(Threads),
                                         std::to_string(Rounds)},
            zeviq::ZKProcess::CaptureErrors));
    for (auto &kiosk : kiosks) {
        ASSERT_TRUE(kiosk->wait(240000));
        EXPECT_EQ(0, kiosk->exitCode()) << kiosk->errors();
    }
    ASSERT_EQ(0u, theAppDB.open());

    const int entries = Kiosks * Threads * Rounds;
    EXPECT_EQ(entries, count("select count(*) from visitlog"));
    EXPECT_EQ(100 - entries, count("select visitquota from member"));
    EXPECT_EQ(1, count("select count(*) from visitsession"));
    EXPECT_EQ(1, count("select count(*) from loyaltypointsentry where info = "
                       "'Account auto-activated'"));
    // Each thread t books t + 1 points a round, each entry 2.
    const int booked = Kiosks * Rounds * (Threads * (Threads + 1) / 2) + 2 * entries;
    EXPECT_EQ(booked, count("select amount from loyaltypoints"));
    EXPECT_EQ(booked, count("select sum(amount) from loyaltypointsentry"));
    EXPECT_EQ(1 + 2 * entries, count("select count(*) from loyaltypointsentry"));
    db::DBRecordSet ledger;
    ASSERT_EQ(
        0u, theAppDB.execute("select amount, balance from loyaltypointsentry order by id", ledger));
    long long running = 0;
    int row = 0;
    for (auto it = ledger.iterator(); it.hasNext(); ++row) {
        const db::DBRecord &entry = it.next();
        running += entry.getInt64(0);
        ASSERT_EQ(running, entry.getInt64(1)) << "entry " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoKiosks, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

// One kiosk a node, each of two threads logging entries and points for one member whose
// visits run out on the way: no visit is admitted twice or lost, and no booking either.
class KiosksOnEveryNode : public VisitDatabaseTest {};

TEST_P(KiosksOnEveryNode, AdmitExactlyTheQuota)
{
    constexpr int Member = 7, Facility = 3, Threads = 2, Rounds = 5, Kiosks = 3, Quota = 12;
    constexpr int Entries = Kiosks * Threads * Rounds;
    addMember(Member, org, Quota);
    ASSERT_TRUE(bookPointsPerVisit(2));
    theAppConfig.closeDatabase();
    // Each kiosk opens the database through the node the settings name as it starts.
    std::vector<std::unique_ptr<zktest::ChildProcess>> kiosks;
    for (int k = 0; k < Kiosks; ++k) {
        install.useDatabase(*scratch, k);
        kiosks.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            FENNICK_KIOSK, std::to_string(Member), std::to_string(org), std::to_string(Facility),
            std::to_string(Threads), std::to_string(Rounds), "station"}));
        ASSERT_TRUE(kiosks.back()->started());
        ASSERT_EQ("ready", kiosks.back()->readLine(120000));
    }
    for (auto &kiosk : kiosks)
        kiosk->write("go\n");
    int admitted = 0, refused = 0;
    for (auto &kiosk : kiosks) {
        std::istringstream line(kiosk->readLine(240000));
        int a = -1, r = -1;
        line >> a >> r;
        EXPECT_EQ(Threads * Rounds, a + r) << "every entry answered once";
        admitted += a;
        refused += r;
        EXPECT_EQ(0, kiosk->wait()) << "every call of the kiosk was written";
    }
    EXPECT_EQ(Quota, admitted);
    EXPECT_EQ(Entries - Quota, refused);
    ASSERT_EQ(0u, theAppDB.open());

    EXPECT_EQ(Quota, count("select count(*) from visitlog where logcode = 1"));
    EXPECT_EQ(Entries - Quota,
              count(zeviq::ZKString::format("select count(*) from visitlog where logcode = %d",
                                            int(VisitLog::EntryRefused))
                        .toUtf8()));
    EXPECT_EQ(0, count("select visitquota from member"));
    EXPECT_EQ(1, count("select count(*) from visitsession"));
    EXPECT_EQ(1, count("select count(*) from loyaltypointsentry where info = "
                       "'Account auto-activated'"));
    // Each thread t books t + 1 points a round, each admitted entry 2.
    const int booked = Kiosks * Rounds * (Threads * (Threads + 1) / 2) + 2 * Quota;
    EXPECT_EQ(booked, count("select amount from loyaltypoints"));
    EXPECT_EQ(booked, count("select sum(amount) from loyaltypointsentry"));
    EXPECT_EQ(1 + Kiosks * Threads * Rounds + Quota, count("select count(*) from "
                                                           "loyaltypointsentry"));
}

INSTANTIATE_TEST_SUITE_P(Engines, KiosksOnEveryNode,
                         ::testing::ValuesIn(zktest::dbClusterEngines()), zktest::dbEngineName);

} // namespace
