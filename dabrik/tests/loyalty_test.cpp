// The loyalty points balances and ledger on a real database: the booking and its chain, the
// opening entry, the jobs that repair older ledgers, and workstations booking one member at
// once.
#include "ChildProcess.h"
#include "DabrikTestSupport.h"

#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsEntry.h"

using dabriktest::EngineTest;
using zeviq::ZKString;

namespace {

// Books loyalty points and checks that the ledger entries and the balance row agree. A booking
// goes through book, which fills an entry and hands it to LoyaltyPoints::book; balance reads the
// stored total and chainHolds recomputes the whole ledger to compare the two. The repair jobs are
// tested by writing older rows in plain SQL, removing the job's "tablecheck" option and running
// the job again. The last test starts separate processes that book one member together, and then
// applies the same checks to what they left.
class Loyalty : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        theDabrik.attachDB(&db, false);
        DabrikClock::set(zeviq::ZKLocalTime(2026, 3, 2, 10, 0, 0));
    }
    // The condition carries its own "where"; without one, all rows of the table are counted.
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
    // Only member, organisation, action and amount vary. The fixed "pc1" is what the opening entry
    // is later expected to show as its host name.
    static bool book(int member, int organisation, int action, int amount)
    {
        LoyaltyPointsEntry entry;
        entry.member(member);
        entry.action(action);
        entry.amount(amount);
        entry.info("Auto-add points for visit");
        entry.setStandardLoggingParams(organisation, 4, "Desk", "pc1", 2, 3, 20001);
        return LoyaltyPoints::book(entry);
    }
    int balance(int member, int organisation)
    {
        LoyaltyPoints points;
        // The odd value marks a balance that could not be loaded, so a missing row is not mistaken
        // for a balance of 0 or for a small negative one.
        return points.load(member, organisation) ? points.amount() : -999999;
    }
    // Whether every entry's balance follows from the one before it, per member and
    // organisation, and the balance row holds the last one.
    ::testing::AssertionResult chainHolds(int member, int organisation)
    {
        zeviq::ZKArray<LoyaltyPointsEntry> entries;
        if (!LoyaltyPointsEntry::loadRecords(
                entries,
                ZKString::format("where member = %d and organisation = %d", member, organisation),
                ""))
            return ::testing::AssertionFailure() << "no ledger";
        // The chain starts from 0, which is also what the opening entry sets.
        int running = 0;
        for (const LoyaltyPointsEntry &e : entries) {
            // The same rule that booking follows is replayed: a running 10 with action 2 and
            // amount 4 gives 6, and the entry must have stored 6.
            running = LoyaltyPointsEntry::applyAction(e.action(), running, e.amount());
            if (e.balance() != running)
                return ::testing::AssertionFailure()
                       << "entry " << e.id() << " has " << e.balance() << ", not " << running;
        }
        // The last running value must also be the stored balance, otherwise the entries and the
        // balance row were not written together.
        if (balance(member, organisation) != running)
            return ::testing::AssertionFailure() << "the balance row is not the last balance";
        return ::testing::AssertionSuccess();
    }
};

TEST_P(Loyalty, BookingsFormTheChainFromAnOpeningEntry)
{
    struct Step {
        int action, amount, balance;
    };
    // Actions 1 and 4 add, 2 and 5 subtract and 3 sets: 10, then 10 - 4 = 6, then 20 whatever
    // stood before, then 25, then 25 - 30 = -5. A balance may fall below zero.
    const Step steps[] = {{1, 10, 10}, {2, 4, 6}, {3, 20, 20}, {4, 5, 25}, {5, 30, -5}};
    for (const Step &s : steps) {
        ASSERT_TRUE(book(42, 1, s.action, s.amount));
        EXPECT_EQ(s.balance, balance(42, 1)) << "action " << s.action;
    }
    zeviq::ZKArray<LoyaltyPointsEntry> entries;
    ASSERT_TRUE(LoyaltyPointsEntry::loadRecords(entries, "where member = 42", ""));
    // Five bookings leave six entries, because the first booking of a member without a balance
    // writes an opening entry ahead of its own.
    ASSERT_EQ(6u, entries.size());
    EXPECT_EQ(LoyaltyPointsEntry::Set, entries[0].action());
    EXPECT_EQ(0, entries[0].amount());
    EXPECT_EQ(0, entries[0].balance());
    EXPECT_EQ("Account auto-activated", entries[0].info());
    EXPECT_EQ("pc1", entries[0].hostname());
    // Entry 0 is the opening one, so entry i belongs to step i - 1.
    for (int i = 1; i < entries.size(); ++i)
        EXPECT_EQ(steps[i - 1].balance, entries[i].balance());
    EXPECT_EQ(1, count("loyaltypointsentry", "where info = 'Account auto-activated'"));
    EXPECT_TRUE(chainHolds(42, 1));
}

TEST_P(Loyalty, NothingIsWrittenForNoPointsOrNoAction)
{
    // Both calls report success although they store nothing: an amount of 0 and the unknown action
    // 7 are no errors. Not even the opening entry or the balance row is made.
    EXPECT_TRUE(book(42, 1, LoyaltyPointsEntry::Add, 0));
    EXPECT_TRUE(book(42, 1, 7, 5));
    EXPECT_EQ(0, count("loyaltypointsentry"));
    EXPECT_EQ(0, count("loyaltypoints"));
}

TEST_P(Loyalty, EachOrganisationKeepsItsOwnBalance)
{
    ASSERT_TRUE(book(42, 1, LoyaltyPointsEntry::Add, 10));
    ASSERT_TRUE(book(42, 2, LoyaltyPointsEntry::Add, 3));
    ASSERT_TRUE(book(42, 1, LoyaltyPointsEntry::Redeem, 1));
    EXPECT_EQ(9, balance(42, 1));
    EXPECT_EQ(3, balance(42, 2));
    // Each organisation opens its own account, so one member has two opening entries here.
    EXPECT_EQ(2, count("loyaltypointsentry", "where info = 'Account auto-activated'"));
    EXPECT_TRUE(chainHolds(42, 1));
    EXPECT_TRUE(chainHolds(42, 2));
}

TEST_P(Loyalty, ABookingThatFailsWritesNothing)
{
    ASSERT_TRUE(book(42, 1, LoyaltyPointsEntry::Add, 10));
    // Without the ledger table the entry cannot be written, which makes the booking fail partway.
    // The balance must then still be 10 and not 15.
    exec("drop table loyaltypointsentry");
    EXPECT_FALSE(book(42, 1, LoyaltyPointsEntry::Add, 5));
    EXPECT_EQ(10, balance(42, 1)) << "the balance row went back with the entry";
}

TEST_P(Loyalty, TheBalanceJobChainsPerMemberAndOrganisation)
{
    // Two members interleaved in time, one of them in two organisations, and an entry of an
    // action that keeps the balance.
    struct Row {
        int id, member, organisation, action, amount;
        const char *logtime;
    };
    // Member 5 in organisation 1 runs 10, 7, 40. In organisation 2 entry 8 is older than entry 3
    // despite its higher id, so the chain runs -1, then 99. Member 6 runs 7, stays at 7 through
    // action 7, and ends at 5 by adding -2.
    const Row rows[] = {
        {1, 5, 1, 1, 10, "2026-01-01 09:00:00"},  {2, 6, 1, 1, 7, "2026-01-01 09:01:00"},
        {3, 5, 2, 1, 100, "2026-01-01 09:02:00"}, {4, 5, 1, 2, 3, "2026-01-01 09:03:00"},
        {5, 6, 1, 7, 50, "2026-01-01 09:04:00"},  {6, 5, 1, 3, 40, "2026-01-01 09:05:00"},
        {7, 6, 1, 4, -2, "2026-01-01 09:05:00"},  {8, 5, 2, 5, 1, "2026-01-01 08:00:00"},
    };
    for (const Row &r : rows)
        exec("insert into loyaltypointsentry (id, member, organisation, action, amount, "
             "logtime) values (" +
             std::to_string(r.id) + ", " + std::to_string(r.member) + ", " +
             std::to_string(r.organisation) + ", " + std::to_string(r.action) + ", " +
             std::to_string(r.amount) + ", '" + r.logtime + "')");
    // The job leaves this option at 1 when it is done, so it is removed before each call to let
    // the job run and to see the mark set anew.
    ASSERT_EQ(0u, db.removeOption("tablecheck", "LoyaltyPointsEntryBalances"));
    LoyaltyPointsEntry::checkBalances(nullptr);
    const std::pair<int, int> expected[] = {{1, 10}, {2, 7},  {3, 99}, {4, 7},
                                            {5, 7},  {6, 40}, {7, 5},  {8, -1}};
    for (const auto &[id, value] : expected)
        EXPECT_EQ(value, dabriktest::number(db, "select balance from loyaltypointsentry where "
                                                "id = " +
                                                    std::to_string(id)))
            << "entry " << id;
    EXPECT_EQ(1, db.getOptionInteger("tablecheck", "LoyaltyPointsEntryBalances", 0));

    // With no empty balance left the job changes nothing.
    exec("update loyaltypointsentry set balance = 1000 where id = 1");
    ASSERT_EQ(0u, db.removeOption("tablecheck", "LoyaltyPointsEntryBalances"));
    LoyaltyPointsEntry::checkBalances(nullptr);
    // A chain computed again would have put 10 back in place of the 1000.
    EXPECT_EQ(1000, dabriktest::number(db, "select balance from loyaltypointsentry where id = 1"));
    EXPECT_EQ(1, db.getOptionInteger("tablecheck", "LoyaltyPointsEntryBalances", 0));
}

TEST_P(Loyalty, BalancesWithoutAnOrganisationGoToTheFirstOne)
{
    exec("delete from organisation");
    // The row with the higher id goes in first, so the check below tells the lowest id, 3, from
    // the first one inserted.
    exec("insert into organisation (id, name) values (8, 'North')");
    exec("insert into organisation (id, name) values (3, 'South')");
    // Servers that keep key columns NOT NULL never hold such a row; SQLite does.
    const bool heldNull =
        db.execute("insert into loyaltypoints (id, organisation, amount) values (5, null, 10)") ==
        0;
    ASSERT_EQ(0u, db.removeOption("tablecheck", "LoyaltyPointsInvalidID"));
    LoyaltyPoints::checkLoyaltyPoints(nullptr);
    // The moved balance can be checked only where the insert went through. The count of rows
    // without an organisation must be 0 in either case.
    if (heldNull) {
        EXPECT_EQ(10, balance(5, 3));
    }
    EXPECT_EQ(0, count("loyaltypoints", "where organisation is null"));
    EXPECT_EQ(1, db.getOptionInteger("tablecheck", "LoyaltyPointsInvalidID", 0));

    // With no organisation at all the job makes "Default" first.
    exec("delete from organisation");
    ASSERT_EQ(0u, db.removeOption("tablecheck", "LoyaltyPointsInvalidID"));
    LoyaltyPoints::checkLoyaltyPoints(nullptr);
    EXPECT_EQ(1, count("organisation", "where name = 'Default'"));
}

TEST_P(Loyalty, TheDateJobFillsEmptyTransactionDates)
{
    exec("insert into loyaltypointsentry (member, action, amount, logtime, transdate) values "
         "(5, 1, 1, '2026-01-05 09:00:00', null)");
    exec("insert into loyaltypointsentry (member, action, amount, logtime, transdate) values "
         "(5, 1, 1, '2026-01-06 09:00:00', '2025-12-31')");
    ASSERT_EQ(0u, db.removeOption("tablecheck", "LoyaltyPointsEntryTransactionDates"));
    LoyaltyPointsEntry::checkTransactionDates(nullptr);
    zeviq::ZKArray<LoyaltyPointsEntry> entries;
    ASSERT_TRUE(LoyaltyPointsEntry::loadRecords(entries, "", ""));
    ASSERT_EQ(2u, entries.size());
    // The empty date is taken from the day of the entry's logtime, 5 January. The second entry's
    // date differs from its logtime on purpose, to show that a filled date is kept.
    EXPECT_EQ(zeviq::ZKDate(5, 1, 2026), entries[0].transactionDate());
    EXPECT_EQ(zeviq::ZKDate(31, 12, 2025), entries[1].transactionDate());
    EXPECT_EQ(1, db.getOptionInteger("tablecheck", "LoyaltyPointsEntryTransactionDates", 0));
}

TEST_P(Loyalty, TheLedgerRepairKeepsEveryRowAndItsId)
{
    exec("drop table loyaltypointsentry");
    // This ledger has no automatic ids and fewer columns than the entries written elsewhere in
    // these tests.
    exec("create table loyaltypointsentry (id int, member int, logtime timestamp null, action "
         "int, amount int, balance int)");
    exec("create unique index loyaltypointsentry_primary on loyaltypointsentry (id)");
    ASSERT_EQ(0u, db.beginTransaction());
    // Each row can be checked by itself: row 100 has id 300, member 100 % 89 = 11 and balance 100.
    // The gaps of 3 between ids would show any renumbering.
    for (int i = 1; i <= 10000; ++i)
        exec("insert into loyaltypointsentry (id, member, action, amount, balance) values (" +
             std::to_string(i * 3) + ", " + std::to_string(i % 89) + ", 1, 1, " +
             std::to_string(i) + ")");
    ASSERT_EQ(0u, db.commitTransaction());
    // The next program to open the database attaches it.
    theDabrik.attachDB(nullptr, false);
    ASSERT_EQ(0u, db.removeOption("tablecheck", "LoyaltyPointsEntryAutoIncrementStatus"));
    theDabrik.attachDB(&db, false);
    db::DBFieldInfo info;
    ASSERT_EQ(0u, db.getFieldInfo("loyaltypointsentry", "id", info));
    EXPECT_TRUE(info.isAutoIncrement());
    // Both relations must hold in all 10000 rows, so a lost row, a new id or a mixed-up member
    // lowers the count.
    EXPECT_EQ(10000,
              count("loyaltypointsentry", "where balance * 3 = id and member = balance % 89"));
    EXPECT_EQ(1, db.getOptionInteger("tablecheck", "LoyaltyPointsEntryAutoIncrementStatus", 0));
    LoyaltyPointsEntry next;
    next.member(1);
    ASSERT_TRUE(next.save());
    // The highest id is 10000 * 3 = 30000, and automatic numbering has to go on after it instead
    // of starting at 1 or at the row count.
    EXPECT_EQ(30001, next.id());
}

// Eight workstations on MariaDB (four on one database file) start booking one member who has
// no balance yet at the same moment.
TEST_P(Loyalty, WorkstationsBookingOneMemberAtOnceLoseNothing)
{
    const int workstations = scratch->engine() == "sqlite" ? 4 : 8;
    // Enough bookings to overlap many times, few enough for a machine slowed by the sanitizers.
    constexpr int Each = 200;
    // Separate processes have their own connections and library objects, so only the database can
    // keep their bookings in order.
    std::vector<std::unique_ptr<zktest::ChildProcess>> stations;
    for (int i = 0; i < workstations; ++i) {
        stations.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_RECORDS_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8(),
            "points", std::to_string(Each), "77"}));
        ASSERT_TRUE(stations.back()->started());
        // Every station must be up and waiting before the first "go" is written. Otherwise the
        // early ones could open the account or finish before the others begin.
        ASSERT_EQ("ready", stations.back()->readLine());
    }
    for (auto &s : stations)
        s->write("go\n");
    for (auto &s : stations)
        EXPECT_EQ(0, s->wait()) << "no booking failed";
    // Each station adds 100 points net and 300 entries. Eight of them give a balance of 800 and 1
    // + 8 * 300 = 2401 entries, four give 400 and 1201.
    EXPECT_EQ(workstations * Each / 2, balance(77, 1));
    // All stations meet the member without a balance, yet just one of them may open the account.
    EXPECT_EQ(1, count("loyaltypointsentry", "where info = 'Account auto-activated'"));
    EXPECT_EQ(1 + workstations * (Each + Each / 2), count("loyaltypointsentry"));
    // Right totals are not enough: two stations starting from the same balance would leave an
    // entry that does not follow from the one before it.
    EXPECT_TRUE(chainHolds(77, 1));
}

DABRIK_ENGINE_TESTS(Loyalty);

} // namespace
