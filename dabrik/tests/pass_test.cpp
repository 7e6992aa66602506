// Passes and pass types on a real database: entries and expiry, the use of one entry counted
// in the database also from several workstations at once, display texts and report fields,
// validity periods and the shared code sequence of a prefix.
#include "ChildProcess.h"
#include "DabrikTestSupport.h"
#include "pellum/Card.h"
#include "pellum/CardData.h"
#include "pellum/Pellum.h"

#include "dabrik/Pass.h"
#include "dabrik/PassType.h"
#include "dabrik/TransactionCode.h"

#include <atomic>
#include <chrono>
#include <set>
#include <sstream>
#include <thread>

using dabriktest::EngineTest;
using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

// Times and display texts must not depend on the machine, so each test starts with a fixed clock
// and its own configuration. Concurrency is tested with separate helper programs, and with a
// second connection in BusyPasses.
class Passes : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        theDabrik.attachDB(&db, false);
        strings.attachAppConfig(config.config.get());
        // 10 March 2026 is "today" for all dates below. The clock stands still, so time stamps can
        // be compared for equality.
        DabrikClock::set(zeviq::ZKLocalTime(2026, 3, 10, 9, 0, 0));
    }
    long long number(const std::string &sql) { return dabriktest::number(db, sql); }

    // The string tables the display texts come from.
    zktest::TempFolder tmp;
    // Built from tmp, so it must be declared after it: members are initialised in the order of
    // declaration and destroyed in reverse.
    dabriktest::TestConfig config{tmp, ZK_RESOURCE_DIR};
    Dabrik strings;
    static Pass pass(const ZKString &code, int used, int total)
    {
        // Makes a record in memory only; a test that needs a row must save it.
        Pass p;
        p.code(code);
        p.used(used);
        p.total(total);
        return p;
    }
    // Workstations that each run one job of the records helper on the same pass or type,
    // started together; their first lines of output.
    std::vector<std::string> runStations(int stations, const std::string &job, int count,
                                         const std::string &name)
    {
        // The job "passcodes" prints one line for each code it takes, so count lines are read from
        // each station. Other jobs print a single line.
        return dabriktest::runStations(*scratch, stations, job, count, name,
                                       job == "passcodes" ? count : 1);
    }
};

TEST_P(Passes, EntriesAndExpiry)
{
    struct Case {
        const char *name;
        int used, total, reserved;
        int available;
        const char *count;
        const char *totalText;
    };
    // Available is total - used - reserved and never goes below 0: 10 - 4 - 3 gives 3, while 10 -
    // 9 - 3 would be -2 and gives 0. A total of -1 means unlimited, and available is then -1
    // whatever was used or reserved.
    const Case cases[] = {
        {"unlimited", 3, -1, 0, -1, "Unlimited (3 used)", "Unlimited"},
        {"unlimited with reserved entries", 3, -1, 2, -1, "Unlimited (3 used, 2 reserved)",
         "Unlimited"},
        {"limited", 4, 10, 0, 6, "6 available (used 4 of 10)", "10"},
        {"limited with reserved entries", 4, 10, 3, 3, "3 available (used 4 of 10, 3 reserved)",
         "10"},
        {"more reserved than left", 9, 10, 3, 0, "0 available (used 9 of 10, 3 reserved)", "10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Pass p = pass("P1", c.used, c.total);
        p.reserved(c.reserved);
        EXPECT_EQ(c.total < 0, p.unlimited());
        EXPECT_EQ(c.available, p.available());
        EXPECT_EQ(c.count, p.countAsString());
        EXPECT_EQ(c.totalText, p.totalAsString());
        EXPECT_EQ(c.totalText, p.getString("TOTAL"));
        EXPECT_EQ(c.available < 0 ? ZKString("Unlimited") : ZKString::format("%d", c.available),
                  p.availableAsString());
    }

    struct Expiry {
        const char *name;
        ZKDate expires;
        bool expired;
        int days;
    };
    // A pass is still valid on its expiry date. The days left are 15 - 10 = 5 for the third case,
    // but 0 both for today and for yesterday, so 0 days does not tell whether a pass has expired.
    // Without a date the result is -1.
    const Expiry expiries[] = {
        {"expires today", ZKDate(10, 3, 2026), false, 0},
        {"expired yesterday", ZKDate(9, 3, 2026), true, 0},
        {"expires in five days", ZKDate(15, 3, 2026), false, 5},
        {"no expiry date", ZKDate(), false, -1},
    };
    for (const Expiry &e : expiries) {
        SCOPED_TRACE(e.name);
        Pass p = pass("P1", 0, 1);
        p.expires(e.expires);
        EXPECT_EQ(e.expired, p.expired());
        EXPECT_EQ(e.days, p.daysToExpiry());
        EXPECT_EQ(e.days < 0, p.doesNotExpire());
        // The report fields stay empty without an expiry date, whereas expiresAsString gives
        // "Never".
        EXPECT_EQ(e.expires.isEmpty(), p.getString("EXPIRES").isEmpty());
        EXPECT_EQ(e.expires.isEmpty(), p.getString("CARDEXPIRES").isEmpty());
    }
    Pass never = pass("P1", 0, 1);
    EXPECT_EQ("Never", never.expiresAsString());

    // Both states appear together, with the expiry first. Taking them away one by one shows that
    // no separator is left behind.
    Pass both = pass("P1", 0, 1);
    both.expires(ZKDate(1, 1, 2026));
    both.cancelled(true);
    EXPECT_EQ("Expired, Cancelled", both.getString("STATUS"));
    both.expires(ZKDate());
    EXPECT_EQ("Cancelled", both.getString("STATUS"));
    both.cancelled(false);
    EXPECT_EQ("", both.getString("STATUS"));
}

TEST_P(Passes, StorageByCodeRefusesCodesThatCannotBeStored)
{
    Pass p = pass("g000001", 0, 5);
    p.type(3);
    ASSERT_TRUE(p.save(true));
    // The code was given in lower case and is stored in upper case.
    EXPECT_EQ(1, number("select count(*) from pass where code = 'G000001'"));

    Pass loaded;
    // Loading brings the code into the stored form too: "g000001 " loses its trailing space and
    // becomes "G000001".
    ASSERT_TRUE(loaded.load("g000001 "));
    EXPECT_EQ(5, loaded.total());
    loaded.used(2);
    ASSERT_TRUE(loaded.save(false));
    EXPECT_EQ(2, number("select used from pass where code = 'G000001'"));

    // The first code has 17 characters, one more than the longest accepted, which is the
    // 16-character code in the next loop. The others are far too long, contain a control
    // character, or are empty. Each must fail both to save and to load.
    const ZKString refused[] = {ZKString("A2345678901234567"), ZKString(std::string(200, 'A')),
                                ZKString("G\t1"), ZKString("")};
    for (const ZKString &code : refused) {
        SCOPED_TRACE(code.toUtf8());
        Pass bad = pass(code, 0, 1);
        EXPECT_FALSE(bad.save(true));
        Pass none;
        EXPECT_FALSE(none.load(code));
    }
    // Quotes and backslashes are stored as they stand and found by exactly that code.
    for (const ZKString &code : {ZKString("G'1"), ZKString("G\\1"), ZKString("A234567890123456")}) {
        SCOPED_TRACE(code.toUtf8());
        ASSERT_TRUE(pass(code, 0, 1).save(true));
        Pass found;
        EXPECT_TRUE(found.load(code));
        EXPECT_EQ(code, found.code());
    }
    // The pass from the start and the three codes of the last loop; none of the refused ones left
    // a row.
    EXPECT_EQ(4, number("select count(*) from pass"));

    Pass gone;
    gone.code("G000001");
    EXPECT_TRUE(gone.remove()) << "by code, also when not loaded";
    EXPECT_EQ(3, number("select count(*) from pass"));
}

TEST_P(Passes, UsingAnEntryCountsInTheDatabaseAndRefusesWhenNoneIsLeft)
{
    ASSERT_TRUE(pass("LAST", 1, 2).save(true));
    // Two records of the same row stand for two workstations that both read one entry left.
    Pass first, second;
    ASSERT_TRUE(first.load("LAST"));
    ASSERT_TRUE(second.load("LAST"));

    ASSERT_TRUE(first.useOneEntry());
    EXPECT_EQ(2, first.used());
    EXPECT_EQ(DabrikClock::now().toString(), first.redeemed().toString());
    // The second record still reads one entry left; the row has none.
    EXPECT_EQ(1, second.available());
    // The refusal is the last failure, not what an unrelated statement left.
    EXPECT_NE(0u, db.execute("select nosuchcolumn from pass"));
    // By its own fields this record could still be used, so the refusal has to come from the count
    // in the row.
    EXPECT_FALSE(second.useOneEntry());
    EXPECT_EQ(DABRIK_STATUS_NO_ENTRIES_LEFT, zk_status_getLastError());
    EXPECT_EQ("the pass has no entries left", db::DBDatabase::lastErrorText().toUtf8());
    EXPECT_EQ(1, second.used()) << "a refused use leaves the record as it was";
    EXPECT_EQ(2, number("select used from pass where code = 'LAST'"));

    ASSERT_TRUE(pass("FREE", 5, -1).save(true));
    Pass unlimited;
    ASSERT_TRUE(unlimited.load("FREE"));
    // Each use adds to the count although no limit applies: 5 + 3 = 8.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(unlimited.useOneEntry());
    EXPECT_EQ(8, unlimited.used());
    EXPECT_EQ(8, number("select used from pass where code = 'FREE'"));

    // The record claims five free entries, but without a row there is nothing to count in.
    Pass missing = pass("NONE", 0, 5);
    EXPECT_FALSE(missing.useOneEntry()) << "a pass without a row has no entry to use";
}

TEST_P(Passes, OneEntryLeftUsedFromTwoWorkstationsAtOnce)
{
    ASSERT_TRUE(pass("RACE", 4, 5).save(true));
    int succeeded = 0;
    // Each station prints how many of its uses succeeded. With 4 of 5 entries used, the sum over
    // both must be 1, whichever of them wins.
    for (const std::string &line : runStations(2, "passentries", 1, "RACE"))
        succeeded += std::stoi(line);
    EXPECT_EQ(1, succeeded);
    EXPECT_EQ(5, number("select used from pass where code = 'RACE'"));
}

TEST_P(Passes, EightWorkstationsUseOneUnlimitedPass)
{
    ASSERT_TRUE(pass("MANY", 0, -1).save(true));
    // Enough uses per workstation that their transactions overlap many times, few enough that
    // eight of them finish on a machine slowed by the sanitizers and other work.
    int succeeded = 0;
    for (const std::string &line : runStations(8, "passentries", 250, "MANY")) {
        // Checked first because std::stoi throws on an empty line.
        ASSERT_FALSE(line.empty()) << "a workstation did not answer";
        succeeded += std::stoi(line);
    }
    EXPECT_EQ(2000, succeeded);
    // 8 * 250 uses. A station that wrote back a count it had read earlier would overwrite the uses
    // of others, and the row would end below 2000 although every use reported success.
    EXPECT_EQ(2000, number("select used from pass where code = 'MANY'"));
}

TEST_P(Passes, DisplayTextsAndReportFields)
{
    PassType swim;
    swim.description("Swim 10");
    ASSERT_TRUE(swim.save(false));
    Pass p = pass("S1", 0, 10);
    p.type(swim.id());
    EXPECT_EQ("Swim 10", p.typeAsString());
    EXPECT_EQ("Swim 10", p.getString("CARDTYPE"));
    {
        // A card of the pass takes the design of its pass type's name.
        Card card;
        card.load(&p, false);
        ASSERT_NE(nullptr, card.getTemplate());
        EXPECT_EQ(card.getTemplate(), thePellum.findTemplate(2, "Swim 10"));
        EXPECT_EQ("S1", card.expandFields("${code}").toUtf8());
        card.load(nullptr, false);
    }
    p.type(999);
    // No pass type has this id, so the text falls back to the number. The name found for the
    // earlier type must not be kept.
    EXPECT_EQ("Type 999", p.typeAsString());

    zeviq::ZKValue value;
    // The same field gives the name through getString but the bare number through get, here still
    // 2 as a sentence about the value alone: the type is 999 and the field does not follow it.
    EXPECT_TRUE(p.get("CARDTYPE", value));
    EXPECT_EQ(2, value.toInt32());
    EXPECT_TRUE(p.get("CARDNAME", value));
    EXPECT_EQ("Type 999", value.toString());

    EXPECT_EQ("Unassigned", p.ownerAsString(true));
    p.owner(4711);
    // The database has no customer with this number, so the text is built from the number itself.
    EXPECT_EQ("Customer no. 4711", p.ownerAsString(true));
    EXPECT_EQ("Customer no. 4711", p.ownerAsString(false)) << "cached as first built";
    EXPECT_EQ("", p.getString("OWNER.fullname"));

    zeviq::ZKArray<ReportField> fields;
    // With true the pass offers no fields; with false it gives its own columns in the order listed
    // below.
    EXPECT_TRUE(p.getReportFields(fields, true));
    EXPECT_EQ(0, fields.size());
    EXPECT_TRUE(p.getReportFields(fields, false));
    const char *names[] = {"code",    "owner",   "type",    "available", "used",  "total",
                           "created", "updated", "expires", "redeemed",  "status"};
    // A wrong size must stop the test, because the loop indexes the array up to 10.
    ASSERT_EQ(11, fields.size());
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(names[i], fields[i].fieldName());
        EXPECT_EQ("pass", fields[i].tableName());
    }
}

TEST_P(Passes, PassTypeSaveKeepsThePassCardRow)
{
    // The row in "carddata" is written through thePellum, so it needs the database before the pass
    // type is saved.
    thePellum.attachDB(&db);
    PassType type;
    type.description("Swim 10");
    ASSERT_TRUE(type.save(false));
    CardData card;
    ASSERT_TRUE(card.load(type.id(), 2));
    EXPECT_EQ("Swim 10", card.name());
    // The row is keyed by type and id together. The pass type's id must not turn up under the
    // other type.
    EXPECT_EQ(0, number("select count(*) from carddata where type = 1 and id = " +
                        std::to_string(type.id())));
    PassType loaded;
    ASSERT_TRUE(loaded.load(type.id()));
    loaded.description("Swim 20");
    ASSERT_TRUE(loaded.save(false));
    ASSERT_TRUE(card.load(type.id(), 2));
    EXPECT_EQ("Swim 20", card.name());
    // Renaming the pass type updates its card row and does not add a second one.
    EXPECT_EQ(1, number("select count(*) from carddata"));
    // thePellum lives longer than this test, so it has to let go of the database before the
    // fixture takes it away.
    thePellum.detachDB();
}

TEST_P(Passes, PassTypePeriodsAndTexts)
{
    struct Case {
        const char *name;
        int count;
        PassType::ExpiryUnit unit;
        ZKDate start, end;
        const char *text;
    };
    // Days and weeks count the start day: two weeks from 1 April end on 14 April. Months and years
    // end on the same day of the target month, so three months from 15 November end on 15
    // February. If that month is too short its last day is taken, as with 31 January to 28
    // February. A start in the past is replaced by today, and a negative count gives an empty
    // date.
    const Case cases[] = {
        {"one day", 1, PassType::Days, ZKDate(10, 3, 2026), ZKDate(10, 3, 2026), "1 day"},
        {"two days", 2, PassType::Days, ZKDate(10, 3, 2026), ZKDate(11, 3, 2026), "2 days"},
        {"two weeks", 2, PassType::Weeks, ZKDate(1, 4, 2026), ZKDate(14, 4, 2026), "2 weeks"},
        {"a month from the 31st", 1, PassType::Months, ZKDate(31, 1, 2027), ZKDate(28, 2, 2027),
         "1 month"},
        {"a year from 29 February", 1, PassType::Years, ZKDate(29, 2, 2028), ZKDate(28, 2, 2029),
         "1 year"},
        {"three months over the year's end", 3, PassType::Months, ZKDate(15, 11, 2026),
         ZKDate(15, 2, 2027), "3 months"},
        {"fourteen months", 14, PassType::Months, ZKDate(15, 11, 2026), ZKDate(15, 1, 2028),
         "14 months"},
        {"a start before today counts from today", 1, PassType::Days, ZKDate(1, 1, 2026),
         ZKDate(10, 3, 2026), "1 day"},
        {"does not expire", -1, PassType::Days, ZKDate(10, 3, 2026), ZKDate(), "Does not expire"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PassType type;
        type.expiryCount(c.count);
        type.expiryUnit(c.unit);
        EXPECT_EQ(c.end, type.getExpiryDate(c.start));
        EXPECT_EQ(c.text, type.expiryAsString());
        EXPECT_EQ(c.count < 0, type.doesNotExpire());
    }
    PassType type;
    type.entryCount(-1);
    EXPECT_EQ("Unlimited", type.entryCountAsString());
    type.entryCount(10);
    EXPECT_EQ("10", type.entryCountAsString());
}

TEST_P(Passes, PassTypesOfOnePrefixShareOneSequence)
{
    PassType swim, gym;
    swim.prefix("G");
    gym.prefix("G");
    ASSERT_TRUE(swim.save(false));
    ASSERT_TRUE(gym.save(false));
    EXPECT_NE(swim.id(), gym.id());
    // With false the next code is only shown; with true it is taken. The sequence belongs to the
    // prefix, so after "swim" takes 1, "gym" takes 2 and "swim" is shown 3.
    EXPECT_EQ("G000001", swim.getNextCode(false));
    EXPECT_EQ("G000001", gym.getNextCode(false)) << "showing the next code takes none";
    EXPECT_EQ("G000001", swim.getNextCode(true));
    EXPECT_EQ("G000002", gym.getNextCode(true));
    EXPECT_EQ("G000003", swim.getNextCode(false));
    PassType other;
    other.prefix("H");
    // Another prefix starts its own sequence at 1, even for a pass type that was never saved.
    EXPECT_EQ("H000001", other.getNextCode(true));

    std::set<std::string> codes;
    // The set drops duplicates, so 4 stations with 50 codes each reach 200 only if no code was
    // given out twice.
    for (const std::string &line : runStations(4, "passcodes", 50, std::to_string(gym.id())))
        codes.insert(line);
    EXPECT_EQ(200u, codes.size()) << "workstations of one prefix never share a code";
}

TEST_P(Passes, PassTypeStorageAndPrice)
{
    TransactionCode sale;
    sale.code("SWIM10");
    sale.type(TransactionCode::TypePass);
    sale.amount(zeviq::ZKMoney(4500));
    ASSERT_TRUE(sale.save(false));

    PassType type;
    type.description("Swim 10");
    type.tcPurchase("SWIM10");
    ASSERT_TRUE(type.save(false));
    // Saving stamps the creation time from the fixed clock.
    EXPECT_EQ(DabrikClock::now().toString(), type.getTime("created").toString());
    // The price is not stored in the pass type but looked up by its transaction code. An unknown
    // code gives a price of zero, as the next lines show.
    EXPECT_EQ(zeviq::ZKMoney(4500), type.feePurchase());
    type.tcPurchase("NOSUCH");
    EXPECT_EQ(zeviq::ZKMoney(), type.feePurchase());

    PassType loaded;
    ASSERT_TRUE(loaded.load(type.id()));
    EXPECT_EQ("Swim 10", loaded.description());
    loaded.description("Swim 12");
    ASSERT_TRUE(loaded.save(false));
    // The loaded record is updated in place, so the new text is found in exactly one row.
    EXPECT_EQ(1, number("select count(*) from passtype where description = 'Swim 12'"));
    EXPECT_TRUE(loaded.remove());
    EXPECT_EQ(0, number("select count(*) from passtype"));
}

DABRIK_ENGINE_TESTS(Passes);

// Another program holding the SQLite file's write lock while a pass is used.
class BusyPasses : public Passes {
protected:
    // Holds the file from another connection until release is set.
    void hold(std::atomic<bool> &held, std::atomic<bool> &release)
    {
        // The parameters are copied into the thread, but the two flags are captured by reference.
        // They must outlive the thread, so the caller has to join holder before they go out of
        // scope.
        holder = std::thread([&, params = scratch->params()] {
            db::DBDatabase other;
            // The transaction's first statement takes the file's write lock.
            if (other.open(scratch->type(), params) != 0 || other.beginTransaction() != 0 ||
                other.execute("select 1") != 0) {
                // Set on failure as well, or the loop at the end of hold would wait for ever.
                held = true;
                return;
            }
            held = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Gives the lock back without having changed anything.
            other.rollbackTransaction();
            other.close();
        });
        // Returns only once the other connection has the lock; otherwise the use under test could
        // run before it.
        while (!held)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Must be joined before it is assigned again or destroyed, since std::thread ends the program
    // if it is still joinable then.
    std::thread holder;
};

TEST_P(BusyPasses, AUseWaitsForTheFileAndFailsOnlyAsBusyOnceTheBusyTimeHasPassed)
{
    ASSERT_TRUE(pass("HELD", 0, 5).save(true));
    Pass p;
    ASSERT_TRUE(p.load(ZKString("HELD")));
    {
        // Let go well within the busy time: the use waits and is counted.
        std::atomic<bool> held{false}, release{false};
        hold(held, release);
        // The main thread is blocked inside useOneEntry while the file is held, so another thread
        // has to end the hold after 300 ms.
        std::thread letGo([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            release = true;
        });
        EXPECT_TRUE(p.useOneEntry()) << db::DBDatabase::lastErrorText().toUtf8();
        letGo.join();
        holder.join();
        EXPECT_EQ(1, number("select used from pass where code = 'HELD'"));
    }
    {
        // Held past the busy time: busy, not a pass without entries, and nothing counted.
        std::atomic<bool> held{false}, release{false};
        hold(held, release);
        // release stays false until this call has returned, so the use cannot get the lock and has
        // to wait out the whole busy time.
        EXPECT_FALSE(p.useOneEntry());
        // Busy can be tried again, unlike the status for a pass without entries, so the two must
        // not be mixed up.
        EXPECT_EQ(ZK_STATUS_BUSY, zk_status_getLastError());
        // Comes before the join, because the holder loops until it sees the flag.
        release = true;
        holder.join();
        // Still the one use from the first block.
        EXPECT_EQ(1, number("select used from pass where code = 'HELD'"));
    }
}

// Only SQLite, because the test depends on one write lock for the whole file. The tests of Passes
// are not repeated here: GoogleTest binds each one to the suite it was declared with.
INSTANTIATE_TEST_SUITE_P(Engines, BusyPasses, ::testing::Values("sqlite"),
                         ::dabriktest::engineName);

} // namespace
