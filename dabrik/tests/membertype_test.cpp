// Member types on a real database: the expiry rules and their texts, fees from transaction
// codes, storage with the card-data row, the process-wide cache and the open job.
#include "DabrikTestSupport.h"

#include "ChildProcess.h"

#include <atomic>
#include <thread>
#include <vector>

#include "dabrik/MemberType.h"
#include "dabrik/TransactionCode.h"
#include "pellum/CardData.h"
#include "zeviq/ZKLocale.h"

using dabriktest::OpenedEngineTest;
using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

class MemberTypes : public OpenedEngineTest {
protected:
    long long count(const std::string &sql) { return dabriktest::number(db, sql); }
    static void today(const ZKDate &date) { DabrikClock::set(zeviq::ZKLocalTime(date, 10, 0, 0)); }
    static void saveCode(const ZKString &code, int64_t amount)
    {
        TransactionCode sale;
        sale.code(code);
        sale.type(TransactionCode::TypeStandard);
        sale.amount(zeviq::ZKMoney(amount));
        ASSERT_TRUE(sale.save(false));
    }
};

TEST(MemberTypeExpiry, RulesAsOneTable)
{
    struct Case {
        const char *name;
        int rule, count, unit, day, month;
        ZKDate today, start;
        bool exact;
        ZKDate expected;
    };
    const ZKDate none;
    const Case cases[] = {
        {"a year from 29 February", 1, 1, 3, 0, 0, ZKDate(1, 1, 2024), ZKDate(29, 2, 2024), true,
         ZKDate(28, 2, 2025)},
        {"a month from 31 January", 1, 1, 2, 0, 0, ZKDate(1, 1, 2023), ZKDate(31, 1, 2023), true,
         ZKDate(28, 2, 2023)},
        {"3 months over the year's end", 1, 3, 2, 0, 0, ZKDate(1, 1, 2023), ZKDate(15, 11, 2023),
         true, ZKDate(15, 2, 2024)},
        {"14 months", 1, 14, 2, 0, 0, ZKDate(1, 1, 2023), ZKDate(10, 5, 2023), true,
         ZKDate(10, 7, 2024)},
        {"2 days", 1, 2, 0, 0, 0, ZKDate(1, 6, 2026), ZKDate(1, 6, 2026), true, ZKDate(2, 6, 2026)},
        {"1 day ends on its start", 1, 1, 0, 0, 0, ZKDate(1, 6, 2026), ZKDate(1, 6, 2026), true,
         ZKDate(1, 6, 2026)},
        {"1 week", 1, 1, 1, 0, 0, ZKDate(1, 6, 2026), ZKDate(1, 6, 2026), true, ZKDate(7, 6, 2026)},
        {"a start in the past counts from today", 1, 2, 0, 0, 0, ZKDate(10, 6, 2026),
         ZKDate(1, 6, 2026), false, ZKDate(11, 6, 2026)},
        {"a start in the past taken exactly", 1, 2, 0, 0, 0, ZKDate(10, 6, 2026),
         ZKDate(1, 6, 2026), true, ZKDate(2, 6, 2026)},
        {"a later start is kept", 1, 2, 0, 0, 0, ZKDate(10, 6, 2026), ZKDate(20, 6, 2026), false,
         ZKDate(21, 6, 2026)},
        {"an unknown unit keeps the start", 1, 2, 7, 0, 0, ZKDate(10, 6, 2026), ZKDate(20, 6, 2026),
         false, ZKDate(20, 6, 2026)},
        {"end of month", 2, 0, 0, 0, 0, ZKDate(15, 2, 2024), none, false, ZKDate(29, 2, 2024)},
        {"end of month in December", 2, 0, 0, 0, 0, ZKDate(3, 12, 2026), none, false,
         ZKDate(31, 12, 2026)},
        {"end of year", 3, 0, 0, 0, 0, ZKDate(3, 4, 2026), none, false, ZKDate(31, 12, 2026)},
        {"end of a month already past", 4, 0, 0, 0, 3, ZKDate(15, 4, 2026), none, false,
         ZKDate(31, 3, 2027)},
        {"end of the current month", 4, 0, 0, 0, 3, ZKDate(15, 3, 2026), none, false,
         ZKDate(31, 3, 2026)},
        {"a fixed day to come this month", 5, 0, 0, 25, 6, ZKDate(20, 6, 2026), none, false,
         ZKDate(25, 6, 2026)},
        {"a fixed day that is today", 5, 0, 0, 20, 6, ZKDate(20, 6, 2026), none, false,
         ZKDate(20, 6, 2026)},
        {"a fixed day passed this month goes to next year", 5, 0, 0, 5, 6, ZKDate(20, 6, 2026),
         none, false, ZKDate(5, 6, 2027)},
        {"a fixed day in a later month", 5, 0, 0, 1, 9, ZKDate(20, 6, 2026), none, false,
         ZKDate(1, 9, 2026)},
        {"a fixed day in an earlier month", 5, 0, 0, 1, 2, ZKDate(20, 6, 2026), none, false,
         ZKDate(1, 2, 2027)},
        {"31 February is its last day", 5, 0, 0, 31, 2, ZKDate(1, 1, 2024), none, false,
         ZKDate(29, 2, 2024)},
        {"31 February next year", 5, 0, 0, 31, 2, ZKDate(1, 3, 2026), none, false,
         ZKDate(28, 2, 2027)},
        {"does not expire", 0, 1, 3, 0, 0, ZKDate(1, 1, 2026), none, false, none},
        {"an unknown rule does not expire", 9, 1, 3, 0, 0, ZKDate(1, 1, 2026), none, false, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DabrikClock::set(zeviq::ZKLocalTime(c.today, 10, 0, 0));
        MemberType type;
        type.expiryType(c.rule);
        type.expiryCount(c.count);
        type.expiryUnit(c.unit);
        type.expiryDay(c.day);
        type.expiryMonth(c.month);
        const ZKDate start = c.start.isEmpty() ? c.today : c.start;
        EXPECT_EQ(c.expected.toString(), type.getExpiryDate(start, c.exact).toString());
        if (c.rule != 1) {
            EXPECT_EQ(c.expected.toString(), type.getExpiryDate().toString());
        }
        EXPECT_EQ(c.rule == 0 || c.rule > 5, type.doesNotExpire() || c.rule > 5);
    }
    DabrikClock::reset();
}

TEST(MemberTypeExpiry, TextsOfTheRules)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig config(tmp, ZK_RESOURCE_DIR);
    Dabrik strings;
    strings.attachAppConfig(config.config.get());
    const auto month = [](int m) { return zeviq::ZKLocale::getCurrentLocale().monthName(m - 1); };
    struct Case {
        int rule, count, unit, day, month;
        ZKString expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, "Does not expire"},
        {7, 0, 0, 0, 0, "Does not expire"},
        {1, 1, 0, 0, 0, "1 day"},
        {1, 2, 0, 0, 0, "2 days"},
        {1, 3, 9, 0, 0, "3 days"},
        {1, 1, 1, 0, 0, "1 week"},
        {1, 4, 1, 0, 0, "4 weeks"},
        {1, 1, 2, 0, 0, "1 month"},
        {1, 6, 2, 0, 0, "6 months"},
        {1, 1, 3, 0, 0, "1 year"},
        {1, 2, 3, 0, 0, "2 years"},
        {2, 0, 0, 0, 0, "End of month"},
        {3, 0, 0, 0, 0, "End of year"},
        {4, 0, 0, 0, 3, ZKString("End of ") + month(3)},
        {4, 0, 0, 0, 0, ZKString("End of ") + month(1)},
        {4, 0, 0, 0, 13, ZKString("End of ") + month(12)},
        {5, 0, 0, 5, 9, ZKString("05 ") + month(9)},
    };
    for (const Case &c : cases) {
        MemberType type;
        type.expiryType(c.rule);
        type.expiryCount(c.count);
        type.expiryUnit(c.unit);
        type.expiryDay(c.day);
        type.expiryMonth(c.month);
        EXPECT_EQ(c.expected.toUtf8(), type.expiryAsString().toUtf8())
            << c.rule << "/" << c.count << "/" << c.unit;
    }
    MemberType clamped;
    clamped.expiryMonth(0);
    EXPECT_EQ(1, clamped.expiryMonth());
    clamped.expiryMonth(13);
    EXPECT_EQ(12, clamped.expiryMonth());
}

TEST_P(MemberTypes, FeesAreReadFromTransactionCodesOncePerObjectAndKind)
{
    saveCode("JOIN", 5000);
    saveCode("RENEW", 4000);
    saveCode("ENTRY", 250);
    MemberType type;
    type.name("Gold");
    type.tcNewMembership("JOIN");
    type.tcRenewMembership("RENEW");
    type.tcEntry("ENTRY");
    EXPECT_EQ(zeviq::ZKMoney(5000), type.feeNewMembership());
    EXPECT_EQ(zeviq::ZKMoney(5000).toString(0), type.fsNewMembership());
    EXPECT_EQ(zeviq::ZKMoney(4000), type.feeRenewMembership());
    EXPECT_EQ(zeviq::ZKMoney(250), type.feeAsMoney(MemberType::FeeEntry));
    EXPECT_EQ(zeviq::ZKMoney(), type.feeSession()) << "no code: no fee";
    EXPECT_TRUE(type.fsSession().isEmpty());

    exec("update transactioncode set amount = 9900");
    EXPECT_EQ(zeviq::ZKMoney(5000), type.feeNewMembership()) << "read once";
    EXPECT_EQ(zeviq::ZKMoney(250), type.feeEntry());
    type.updateFee(MemberType::FeeEntry);
    EXPECT_EQ(zeviq::ZKMoney(9900), type.feeEntry());
    type.tcRenewMembership("RENEW");
    EXPECT_EQ(zeviq::ZKMoney(9900), type.feeRenewMembership()) << "a setter reads again";
    type.tcNewMembership("NOSUCH");
    EXPECT_EQ(zeviq::ZKMoney(5000), type.feeNewMembership()) << "a missing code keeps the fee";
    type.tcNewMembership("");
    EXPECT_EQ(zeviq::ZKMoney(), type.feeNewMembership());
    EXPECT_TRUE(type.fsNewMembership().isEmpty());

    MemberType copy = type;
    exec("update transactioncode set amount = 1");
    EXPECT_EQ(zeviq::ZKMoney(9900), copy.feeEntry()) << "a copy takes the fees read";
    copy.clear();
    copy.tcEntry("ENTRY");
    EXPECT_EQ(zeviq::ZKMoney(1), copy.feeEntry());
}

TEST_P(MemberTypes, SaveKeepsTheMemberCardRowAndRemoveLeavesIt)
{
    ASSERT_EQ(1, count("select count(*) from membertype")) << "the open job's type";
    MemberType gold;
    gold.name("Gold");
    gold.selected(true);
    ASSERT_TRUE(gold.save(false));
    EXPECT_EQ(2, gold.id()) << "the next id of counter 10";
    EXPECT_FALSE(gold.isLoaded());

    CardData card;
    ASSERT_TRUE(card.load(gold.id(), 1));
    EXPECT_EQ("Gold", card.name());
    EXPECT_EQ(0, count("select count(*) from carddata where type = 2"));

    MemberType loaded;
    ASSERT_TRUE(loaded.load(gold.id()));
    EXPECT_FALSE(loaded.selected());
    loaded.name("Platinum");
    ASSERT_TRUE(loaded.save(false));
    ASSERT_TRUE(card.load(gold.id(), 1));
    EXPECT_EQ("Platinum", card.name());
    EXPECT_EQ(2, count("select count(*) from carddata"));

    MemberType never;
    never.id(gold.id());
    EXPECT_TRUE(never.remove()) << "deletes by id whether loaded or not";
    EXPECT_EQ(0, count("select count(*) from membertype where id = 2"));
    EXPECT_EQ(1, count("select count(*) from carddata where id = 2"));
}

TEST_P(MemberTypes, ATypeWhoseSaveFailsWritesNoCardRow)
{
    MemberType first;
    first.id(40);
    first.name("First");
    ASSERT_TRUE(first.save(false));
    MemberType again;
    again.id(40);
    again.name("Again");
    EXPECT_FALSE(again.save(false)) << "the key is taken";
    CardData card;
    ASSERT_TRUE(card.load(40, 1));
    EXPECT_EQ("First", card.name());
}

TEST_P(MemberTypes, TheOpenJobMakesOneStandardTypeOnce)
{
    zeviq::ZKArray<MemberType> types;
    ASSERT_TRUE(MemberType::loadRecords(types, "", ""));
    ASSERT_EQ(1, types.size());
    EXPECT_EQ("Standard", types[0].name());
    EXPECT_EQ(MemberType::Period, types[0].expiryType());
    EXPECT_EQ(1, types[0].expiryCount());
    EXPECT_EQ(MemberType::Years, types[0].expiryUnit());
    CardData card;
    EXPECT_TRUE(card.load(types[0].id(), 1)) << "with its card row";

    theDabrik.attachDB(&db, false);
    EXPECT_EQ(1, count("select count(*) from membertype"));
    exec("delete from membertype");
    MemberType::checkMemberTypeInfo(nullptr);
    EXPECT_EQ(1, count("select count(*) from membertype"));
}

TEST_P(MemberTypes, AttachRepairsAMissingCounterTen)
{
    exec("insert into membertype (id, name) values (17, 'Old')");
    exec("delete from idctrl where type = 10");
    theDabrik.attachDB(&db, false);
    MemberType next;
    next.name("Next");
    ASSERT_TRUE(next.save(false));
    EXPECT_EQ(18, next.id());
}

TEST_P(MemberTypes, TheCacheNamesTypesAndKeepsWhatItHandedOut)
{
    today(ZKDate(1, 6, 2026));
    MemberType::forgetCachedRecords();
    EXPECT_TRUE(MemberType::getName(0).isEmpty());
    EXPECT_EQ("Standard", MemberType::getName(1));
    MemberType *missing = MemberType::findOrCreate(99);
    ASSERT_NE(nullptr, missing);
    EXPECT_EQ(99, missing->id());
    EXPECT_EQ("MemberType #99", missing->name());
    EXPECT_EQ(missing, MemberType::findOrCreate(99));
    zeviq::ZKArray<MemberType> cached;
    MemberType::loadCachedRecords(cached);
    EXPECT_EQ(2, cached.size()) << "the placeholder stays until the next reload";

    MemberType *standard = MemberType::findOrCreate(1);
    exec("update membertype set name = 'Renamed' where id = 1");
    exec("insert into membertype (id, name) values (99, 'Ninety-nine')");
    DabrikClock::advance(30000);
    EXPECT_EQ("Standard", MemberType::getName(1)) << "not older than 30 s";
    DabrikClock::advance(1);
    EXPECT_EQ("Renamed", MemberType::getName(1));
    EXPECT_EQ("Ninety-nine", MemberType::getName(99));
    EXPECT_EQ("Standard", standard->name()) << "an object handed out is left as it was";
    EXPECT_EQ("MemberType #99", missing->name());
    MemberType::loadCachedRecords(cached);
    ASSERT_EQ(2, cached.size());

    MemberType *renamed = MemberType::findOrCreate(1);
    DabrikClock::advance(30001);
    EXPECT_EQ(renamed, MemberType::findOrCreate(1)) << "an unchanged row makes nothing new";
    theDabrik.attachDB(&db, false);
    EXPECT_EQ("Renamed", renamed->name()) << "still readable once forgotten";
}

TEST_P(MemberTypes, ReadersNeverSeeAFreedOrHalfReadType)
{
    for (int id = 2; id <= 10; ++id)
        exec("insert into membertype (id, name) values (" + std::to_string(id) + ", 'Type" +
             std::to_string(id) + "')");
    DabrikClock::reset();
    MemberType::forgetCachedRecords();
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t)
        readers.emplace_back([&, t] {
            for (int i = 0; !stop; ++i) {
                const int id = 2 + (i + t) % 9;
                const MemberType *type = MemberType::findOrCreate(id);
                const ZKString expected = ZKString("Type") + ZKString::valueOf(id);
                if (type->name() != expected || type->id() != id ||
                    MemberType::getName(id) != expected)
                    ++bad;
            }
        });
    for (int round = 0; round < 300; ++round) {
        MemberType::forgetCachedRecords();
        zeviq::ZKArray<MemberType> all;
        MemberType::loadCachedRecords(all);
        if (all.size() != 10)
            ++bad;
    }
    stop = true;
    for (std::thread &t : readers)
        t.join();
    EXPECT_EQ(0, bad.load());
}

TEST_P(MemberTypes, ProgramsCreatingTypesAtOnceGetDistinctIds)
{
    const int programs = 4, each = 15;
    std::vector<std::unique_ptr<zktest::ChildProcess>> started;
    for (int i = 0; i < programs; ++i)
        started.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_TEST_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8(),
            "membertypes", std::to_string(each)}));
    for (auto &p : started) {
        ASSERT_TRUE(p->started());
        EXPECT_EQ(0, p->wait());
    }
    const long long rows = count("select count(*) from membertype");
    EXPECT_EQ(1 + programs * each, rows);
    EXPECT_EQ(rows, count("select count(distinct id) from membertype"));
    EXPECT_EQ(rows, count("select count(*) from carddata where type = 1"));
}

DABRIK_ENGINE_TESTS(MemberTypes);

} // namespace
