// Workstations writing through the three nodes of a cluster at once: points for one member,
// entries of one pass and bookings of one stock code, with no update lost or doubled.
#include "DabrikTestSupport.h"

#include <sstream>

#include "dabrik/LoyaltyPoints.h"
#include "dabrik/Pass.h"
#include "dabrik/Stock.h"

namespace {

class AcrossNodes : public dabriktest::AttachedEngineTest {
protected:
    long long number(const std::string &sql) { return dabriktest::number(db, sql); }
};

// Eight workstations spread over the nodes book one member who has no balance yet; each adds
// a point a booking and redeems one after every second.
TEST_P(AcrossNodes, PointsForOneMemberFromEveryNodeAddUp)
{
    constexpr int Stations = 8, Each = 20;
    dabriktest::runStations(*scratch, Stations, "points", Each, "77", 0);
    LoyaltyPoints points;
    ASSERT_TRUE(points.load(77, 1));
    EXPECT_EQ(Stations * Each / 2, points.amount());
    EXPECT_EQ(1, number("select count(*) from loyaltypointsentry where info = 'Account "
                        "auto-activated'"));
    EXPECT_EQ(1 + Stations * (Each + Each / 2), number("select count(*) from loyaltypointsentry"));
}

TEST_P(AcrossNodes, EntriesOfOnePassFromEveryNodeAddUp)
{
    Pass pass;
    pass.code("MANY");
    pass.used(0);
    pass.total(-1);
    ASSERT_TRUE(pass.save(true));
    constexpr int Stations = 8, Each = 20;
    int succeeded = 0;
    for (const std::string &line :
         dabriktest::runStations(*scratch, Stations, "passentries", Each, "MANY", 1)) {
        ASSERT_FALSE(line.empty()) << "a workstation did not answer";
        succeeded += std::stoi(line);
    }
    EXPECT_EQ(Stations * Each, succeeded);
    EXPECT_EQ(Stations * Each, number("select used from pass where code = 'MANY'"));
}

// Two adds to one use, each workstation asking again for a lock another holds.
TEST_P(AcrossNodes, StockOfOneCodeBookedFromEveryNodeAddsUp)
{
    constexpr int Stations = 6, Each = 30, Start = 2;
    ASSERT_TRUE(Stock::setLevel(7, "SHARED", Start));
    long long added = 0, used = 0, shortUses = 0;
    for (const std::string &line :
         dabriktest::runStations(*scratch, Stations, "stock", Each, "SHARED", 1)) {
        std::istringstream fields(line);
        long long a = -1, u = -1, s = -1;
        fields >> a >> u >> s;
        EXPECT_EQ(Each, a + u + s) << "every booking answered once: " << line;
        added += a;
        used += u;
        shortUses += s;
    }
    EXPECT_EQ(Stations * (Each - Each / 3), added);
    EXPECT_EQ(Stations * (Each / 3), used + shortUses);
    EXPECT_EQ(Start + added - used, Stock::level(7, "SHARED"));
    EXPECT_EQ(0, number("select count(*) from dblock"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AcrossNodes, ::testing::ValuesIn(zktest::dbClusterEngines()),
                         dabriktest::engineName);

} // namespace
