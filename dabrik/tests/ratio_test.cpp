// The loyalty points ratios on a real database: which rule a look-up picks (the database's
// order of its boolean columns included), the date, weekday and time tests, the conversions
// between sales values and points, default rules and the job for older options.
#include "DabrikTestSupport.h"

#include "dabrik/LoyaltyPointsRatio.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

// Stores rules of different scope and restriction and checks which one a look-up picks, then what
// the amounts do when sales values and points are converted. A rule applies if its scope fits and
// its date, weekday and time tests pass; among several that apply, the more specific one wins. The
// default rules are read and written through setDefaultAmount and getDefaultAmount, which the job
// for older options is checked with as well. Each test on a database starts without rules, and the
// words for the kinds are checked apart, without one.
class Ratios : public AttachedEngineTest {
protected:
    // A rule of PointsPerVisit for any scope that always applies, changed by the caller.
    static LoyaltyPointsRatio rule(int amount)
    {
        LoyaltyPointsRatio r;
        r.type(LoyaltyPointsRatio::PointsPerVisit);
        r.organisation(0);
        r.facility(0);
        r.membertype(0);
        r.amount(amount);
        return r;
    }
    // Takes the rule by value, so the save works on a copy and the caller's object keeps the state
    // it had.
    static bool store(LoyaltyPointsRatio r) { return r.save(false); }
    // The minute counts from midnight, so 600 is 10:00 and 720 is 12:00; a negative value leaves
    // the time out of the test.
    static int lookUp(int organisation, int facility, int membertype, const ZKDate &date,
                      int minute)
    {
        return LoyaltyPointsRatio::getAmountForDateAndTime(
            LoyaltyPointsRatio::PointsPerVisit, organisation, facility, membertype, date, minute);
    }
};

TEST_P(Ratios, TheMostSpecificRuleInForceGivesTheAmount)
{
    // 2 March 2026 is a Monday, 4 March a Wednesday, 7 March a Saturday.
    LoyaltyPointsRatio any = rule(1);
    ASSERT_TRUE(store(any));
    LoyaltyPointsRatio org5 = rule(5);
    org5.organisation(5);
    ASSERT_TRUE(store(org5));
    LoyaltyPointsRatio type9 = rule(9);
    type9.organisation(6);
    // A look-up without a member type must not get this rule: organisation 6 with type 0 falls
    // back to the rule for any and gives 1.
    type9.membertype(9);
    ASSERT_TRUE(store(type9));
    // Organisation 8: restricted rules, which sort before the unrestricted one of the scope.
    LoyaltyPointsRatio march = rule(31);
    march.organisation(8);
    // The dates count only once allDates is switched off; the weekday and time restrictions below
    // work in the same way.
    march.allDates(false);
    march.startdate(ZKDate(1, 3, 2026));
    march.enddate(ZKDate(31, 3, 2026));
    ASSERT_TRUE(store(march));
    LoyaltyPointsRatio weekend = rule(67);
    weekend.organisation(8);
    weekend.allDays(false);
    weekend.saturday(true);
    weekend.sunday(true);
    ASSERT_TRUE(store(weekend));
    LoyaltyPointsRatio morning = rule(10);
    morning.organisation(8);
    morning.allTimes(false);
    // Both ends belong to the window: 10:00 and 12:00 give 10, while 09:59 and 12:01 fall through
    // to the organisation's unrestricted rule and give 80.
    morning.starttime(600);
    morning.endtime(720);
    ASSERT_TRUE(store(morning));
    LoyaltyPointsRatio orgAny = rule(80);
    orgAny.organisation(8);
    ASSERT_TRUE(store(orgAny));
    // Organisation 11: open bounds, a window that would wrap, two start dates.
    LoyaltyPointsRatio fromMarch = rule(111);
    fromMarch.organisation(11);
    fromMarch.allDates(false);
    fromMarch.startdate(ZKDate(1, 3, 2026));
    ASSERT_TRUE(store(fromMarch));
    // On 2 April this rule and the one from March are both in force, and the later start date
    // decides for 114.
    LoyaltyPointsRatio fromApril = rule(114);
    fromApril.organisation(11);
    fromApril.allDates(false);
    fromApril.startdate(ZKDate(1, 4, 2026));
    ASSERT_TRUE(store(fromApril));
    LoyaltyPointsRatio untilNoon = rule(12);
    untilNoon.organisation(12);
    untilNoon.allTimes(false);
    // A start of -1 means that there is no lower bound, so the rule applies from midnight up to
    // and including 12:00.
    untilNoon.starttime(-1);
    untilNoon.endtime(720);
    ASSERT_TRUE(store(untilNoon));
    LoyaltyPointsRatio night = rule(13);
    night.organisation(13);
    night.allTimes(false);
    // The window starts at 22:00 and ends at 02:00, and both bounds are tested on the same minute.
    // 1380 is past the start but also past the end, and 60 is before the end but also before the
    // start, so the rule for any answers.
    night.starttime(1320);
    night.endtime(120);
    ASSERT_TRUE(store(night));

    const ZKDate none;
    struct Case {
        const char *what;
        int organisation, membertype;
        ZKDate date;
        int minute, amount;
    };
    // Organisation 8 is mostly asked at minute 500, 08:20, to keep the morning rule out. 1 March
    // is a Sunday, so the March and weekend rules both apply and 31 shows that the March rule
    // comes first; on Saturday 28 February only the weekend rule fits and gives 67. On Wednesday 1
    // April neither does, and the minute decides between 10 and 80.
    const Case cases[] = {
        {"organisation 5 takes its own rule", 5, 0, ZKDate(2, 3, 2026), 600, 5},
        {"organisation 0 sees only rules of organisation 0", 0, 0, ZKDate(2, 3, 2026), 600, 1},
        {"organisation 7 has only the rule for any", 7, 0, ZKDate(2, 3, 2026), 600, 1},
        {"member type 0 ignores rules of a member type", 6, 0, ZKDate(2, 3, 2026), 600, 1},
        {"member type 9 takes its rule", 6, 9, ZKDate(2, 3, 2026), 600, 9},
        {"first day of the date range", 8, 0, ZKDate(1, 3, 2026), 500, 31},
        {"last day of the date range", 8, 0, ZKDate(31, 3, 2026), 500, 31},
        {"the weekend rule on a Saturday before the range", 8, 0, ZKDate(28, 2, 2026), 500, 67},
        {"the day after the range, a Wednesday, at 10:00", 8, 0, ZKDate(1, 4, 2026), 600, 10},
        {"a Wednesday at 12:00", 8, 0, ZKDate(1, 4, 2026), 720, 10},
        {"a Wednesday at 09:59", 8, 0, ZKDate(1, 4, 2026), 599, 80},
        {"a Wednesday at 12:01", 8, 0, ZKDate(1, 4, 2026), 721, 80},
        {"no date skips the date and weekday tests", 8, 0, none, 500, 31},
        {"a negative minute skips the time tests", 11, 0, ZKDate(1, 2, 2026), -1, 1},
        {"an open end date", 11, 0, ZKDate(15, 3, 2026), 0, 111},
        {"the later start date wins", 11, 0, ZKDate(2, 4, 2026), 0, 114},
        {"no start bound: midnight", 12, 0, ZKDate(2, 3, 2026), 0, 12},
        {"no start bound: past the end", 12, 0, ZKDate(2, 3, 2026), 721, 1},
        {"a window past midnight applies at no minute: 23:00", 13, 0, ZKDate(2, 3, 2026), 1380, 1},
        {"a window past midnight applies at no minute: 01:00", 13, 0, ZKDate(2, 3, 2026), 60, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.amount, lookUp(c.organisation, 0, c.membertype, c.date, c.minute)) << c.what;
    EXPECT_EQ(0, LoyaltyPointsRatio::getAmountForDateAndTime(LoyaltyPointsRatio::PointsFreeVisit, 5,
                                                             0, 0, ZKDate(2, 3, 2026), 600))
        << "no rule of the kind";
}

TEST_P(Ratios, SalesValuesAndPointsConvertBothWays)
{
    // Without a rule both conversions give 0 instead of failing.
    EXPECT_EQ(0, LoyaltyPointsRatio::getPointsForSalesValue(0, 0, 0, zeviq::ZKMoney(999)));
    EXPECT_EQ(0, LoyaltyPointsRatio::getSalesValueForPoints(0, 0, 0, 10).value());
    // An amount of zero would be a division by zero and a negative one would turn the sign, so
    // neither earns points.
    for (int amount : {0, -5}) {
        LoyaltyPointsRatio::setDefaultAmount(LoyaltyPointsRatio::AddSalesValue, 0, 0, 0, amount);
        EXPECT_EQ(0, LoyaltyPointsRatio::getPointsForSalesValue(0, 0, 0, zeviq::ZKMoney(999)));
    }
    EXPECT_EQ(
        250, LoyaltyPointsRatio::setDefaultAmount(LoyaltyPointsRatio::AddSalesValue, 0, 0, 0, 250));
    // The default was set three times by now, to 0, -5 and 250, and there is still one row.
    EXPECT_EQ(1, dabriktest::number(db, "select count(*) from loyaltypointsratio where type = 1"))
        << "the default rule is changed, not added again";
    EXPECT_EQ(250,
              LoyaltyPointsRatio::getDefaultAmount(LoyaltyPointsRatio::AddSalesValue, 0, 0, 0));
    // 999 / 250 is 3.996, and only whole points are given. Negative sales are cut towards zero
    // too, so a refund of the same value takes back the same 3 points.
    EXPECT_EQ(3, LoyaltyPointsRatio::getPointsForSalesValue(0, 0, 0, zeviq::ZKMoney(999)));
    EXPECT_EQ(-3, LoyaltyPointsRatio::getPointsForSalesValue(0, 0, 0, zeviq::ZKMoney(-999)));

    LoyaltyPointsRatio::setDefaultAmount(LoyaltyPointsRatio::RedeemSalesValue, 0, 0, 0, 50000);
    // 100000 points at 50000 each make 5,000,000,000, so the product has to be formed in 64 bits.
    EXPECT_EQ(5000000000LL, LoyaltyPointsRatio::getSalesValueForPoints(0, 0, 0, 100000).value());
}

TEST_P(Ratios, UpdatesFindTheRowTheRuleWasReadFrom)
{
    ASSERT_TRUE(store(rule(4)));
    LoyaltyPointsRatio read;
    ASSERT_TRUE(read.load("where amount = 4"));
    const int id = read.id();
    // Changing the id of the object must not lead the update astray: the row is found by the id it
    // was read with. Loading by that id afterwards shows that the stored id did not change either.
    read.id(id + 100);
    read.amount(6);
    ASSERT_TRUE(read.save(false));
    LoyaltyPointsRatio again;
    ASSERT_TRUE(again.load(id));
    EXPECT_EQ(6, again.amount());
    ASSERT_TRUE(again.save(true));
    EXPECT_NE(id, again.id()) << "a forced save inserts a row with an id of its own";
    EXPECT_EQ(2, dabriktest::number(db, "select count(*) from loyaltypointsratio"));
    // After the forced insert the object stands for its new row, so the remove deletes that copy
    // and the first row stays.
    ASSERT_TRUE(again.remove());
    EXPECT_EQ(1, dabriktest::number(db, "select count(*) from loyaltypointsratio"));
    // The text has to be a whole clause beginning with where, as in the load above; a bare
    // condition loads nothing.
    EXPECT_FALSE(LoyaltyPointsRatio().load(ZKString("amount = 6"))) << "not a where clause";
}

TEST_P(Ratios, TheOptionJobMakesAnAddAndARedeemRule)
{
    struct Case {
        int rulesBefore, add, redeem;
        int rulesAfter, addAmount, redeemAmount;
        bool optionsLeft;
    };
    // The first case turns both options into rules and deletes them. With zero values no rule is
    // made, but the options go all the same. In the third case one rule of another kind is enough
    // to stop the job, and the options stay.
    const Case cases[] = {
        {0, 40, 25, 2, 40, 25, false},
        {0, 0, 0, 0, 0, 0, false},
        {1, 40, 25, 1, 0, 0, true},
    };
    for (const Case &c : cases) {
        // The trace number tells the cases apart: 40, 0 and 140.
        SCOPED_TRACE(c.rulesBefore * 100 + c.add);
        exec("delete from loyaltypointsratio");
        if (c.rulesBefore) {
            ASSERT_TRUE(store(rule(3)));
        }
        // Written anew in each round, because the job deletes both options whenever it does its
        // work.
        ASSERT_EQ(0u, db.setOptionInteger("options", "PointsAddValue", c.add));
        ASSERT_EQ(0u, db.setOptionInteger("options", "PointsRedeemValue", c.redeem));
        EXPECT_EQ(0u, LoyaltyPointsRatio::checkLoyaltyRatioInfo(nullptr));
        EXPECT_EQ(c.rulesAfter, db.getRecordCount("loyaltypointsratio", ""));
        EXPECT_EQ(c.addAmount,
                  LoyaltyPointsRatio::getDefaultAmount(LoyaltyPointsRatio::AddSalesValue, 0, 0, 0));
        EXPECT_EQ(c.redeemAmount, LoyaltyPointsRatio::getDefaultAmount(
                                      LoyaltyPointsRatio::RedeemSalesValue, 0, 0, 0));
        // The default of -1 stands for a missing option; 0 would not do, since it is a value that
        // the second case stores.
        EXPECT_EQ(c.optionsLeft ? c.add : -1, db.getOptionInteger("options", "PointsAddValue", -1));
        EXPECT_EQ(c.optionsLeft ? c.redeem : -1,
                  db.getOptionInteger("options", "PointsRedeemValue", -1));
    }
}

DABRIK_ENGINE_TESTS(Ratios);

TEST(RatioWords, EachKindHasItsWord)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig config(tmp, ZK_RESOURCE_DIR);
    Dabrik strings;
    strings.attachAppConfig(config.config.get());
    // 7 is not the number of any kind listed here and checks the word given for a type that is not
    // known.
    const std::pair<int, const char *> words[] = {
        {1, "Sales value per point earned"},
        {2, "Sales value per point redeemed"},
        {3, "Points per visit"},
        {4, "Points per free visit"},
        {7, "Unknown"},
    };
    theDabrik.addStringTable(ZKString(ZK_RESOURCE_DIR "/Dabrik.ini"), true);
    for (const auto &[type, word] : words)
        EXPECT_EQ(ZKString(word), LoyaltyPointsRatio::typeAsString(type)) << type;
}

} // namespace
