// Two kiosks logging at once: two processes of four threads each log entries and points for
// one member at one facility, on the MariaDB test server and on one SQLite file.
#include <memory>

#include "VisitTestSupport.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "zeviq/ZKProcess.h"

using fennicktest::VisitDatabaseTest;

namespace {

class TwoKiosks : public VisitDatabaseTest {};

TEST_P(TwoKiosks, LoseAndDoubleCountNothing)
{
    constexpr int Member = 7, Facility = 3, Threads = 4, Rounds = 6, Kiosks = 2;
    addMember(Member, org, 100);
    // Every entry books 2 points besides the points each round books.
    LoyaltyPointsRatio rule;
    rule.type(LoyaltyPointsRatio::PointsPerVisit);
    rule.organisation(0);
    rule.facility(0);
    rule.membertype(0);
    rule.amount(2);
    ASSERT_TRUE(rule.save(false));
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

} // namespace
