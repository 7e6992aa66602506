// The card print queue on a real database: a card queued once, replacing its earlier entry
// as one step that reports what it did, and two workstations queueing one card at once.
#include "ChildProcess.h"
#include "DabrikTestSupport.h"
#include "FailingStatements.h"

#include "dabrik/PendingPrint.h"

#include <sstream>

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

// Exercises the print queue through PendingPrint's static add, isPending and remove, and through
// records that are loaded, changed and saved, checking the table's rows next to the return values.
// A card is identified by its type together with an objid, or by a code when it is a pass.
// Queueing a card again puts a new row in place of the old one, so the tests compare ids as well
// as counts. The last test starts two helper processes against the fixture's database, because the
// rule of one row per card has to hold between connections too.
class PendingPrints : public AttachedEngineTest {
protected:
    // The argument is appended to the statement as it stands, so a caller passes a whole clause
    // with the word where in it; without one the whole table is counted.
    long long count(const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from pendingprint " + where);
    }
};

TEST_P(PendingPrints, QueueingACardAgainReplacesItsEntry)
{
    // The clock is set by hand so that the created times are exact: 60 * 1000 milliseconds after
    // 8:00:00 is the 8:01:00 expected of the second entry.
    DabrikClock::set(zeviq::ZKLocalTime(2026, 6, 1, 8, 0, 0));
    ASSERT_TRUE(PendingPrint::add(42, PendingPrint::TypeMember));
    PendingPrint first;
    ASSERT_TRUE(first.load(PendingPrint::TypeMember, 42));
    DabrikClock::advance(60 * 1000);
    ASSERT_TRUE(PendingPrint::add(42, PendingPrint::TypeMember));
    EXPECT_EQ(1, count());
    PendingPrint second;
    ASSERT_TRUE(second.load(PendingPrint::TypeMember, 42));
    // A count of one would also fit an add that left the old row alone; the changed id and time
    // show that the row is a new one.
    EXPECT_NE(first.id(), second.id()) << "a new id";
    EXPECT_EQ(zeviq::ZKLocalTime(2026, 6, 1, 8, 1, 0), second.created()) << "a new time";
    EXPECT_EQ("42", second.code());

    EXPECT_TRUE(PendingPrint::isPending(42, PendingPrint::TypeMember));
    EXPECT_FALSE(PendingPrint::isPending(42, PendingPrint::TypePass));
    EXPECT_TRUE(PendingPrint::remove(42, PendingPrint::TypeMember));
    EXPECT_FALSE(PendingPrint::isPending(42, PendingPrint::TypeMember));

    // A pass card is queued under its code: objid 0, which isPending does not look for.
    ASSERT_TRUE(PendingPrint::add(ZKString("pass00007"), PendingPrint::TypePass));
    PendingPrint pass;
    ASSERT_TRUE(pass.load(PendingPrint::TypePass, 0));
    EXPECT_EQ("PASS00007", pass.code());
    EXPECT_FALSE(PendingPrint::isPending(0, PendingPrint::TypePass));
    // Codes are brought to one form before they are compared: lower case became PASS00007 above,
    // and the trailing space is dropped here. The count is one because the member's entry was
    // removed earlier.
    ASSERT_TRUE(PendingPrint::add(ZKString("PASS00007 "), PendingPrint::TypePass));
    EXPECT_EQ(1, count()) << "the same code in another form is the same card";
    EXPECT_FALSE(PendingPrint::add(ZKString(33, u'P'), PendingPrint::TypePass));
    EXPECT_EQ(1, count()) << "a code longer than the column is refused, not cut";
}

TEST_P(PendingPrints, ARefusedInsertIsReportedAndKeepsTheEarlierEntry)
{
    ASSERT_TRUE(PendingPrint::add(42, PendingPrint::TypeMember));
    PendingPrint before;
    ASSERT_TRUE(before.load(PendingPrint::TypeMember, 42));
    // From here inserts into the table fail while deletes still work, so a replacement cannot be
    // completed and must leave the old entry in place.
    ASSERT_EQ("", dabriktest::failStatements(db, *scratch, "pendingprint", "insert"));
    EXPECT_FALSE(PendingPrint::add(42, PendingPrint::TypeMember)) << "nothing was queued";
    EXPECT_FALSE(PendingPrint::add(ZKString("PASS1"), PendingPrint::TypePass));
    PendingPrint after;
    ASSERT_TRUE(after.load(PendingPrint::TypeMember, 42)) << "the delete went back";
    // The same id proves that the original row survived; an entry queued afresh would carry
    // another id.
    EXPECT_EQ(before.id(), after.id());
    EXPECT_EQ(1, count());
}

TEST_P(PendingPrints, RecordSaveAndRemove)
{
    // The next id handed out is 70, which lets the test tell a counter id from the 5 that the
    // record is given by hand.
    ASSERT_EQ(0u, db.setNextID(PendingPrint::IdCounter, "", 70));
    PendingPrint record;
    record.id(5);
    record.type(PendingPrint::TypeMember);
    record.objid(9);
    record.code("9");
    ASSERT_TRUE(record.save(false));
    EXPECT_EQ(70, record.id()) << "a new record always takes the counter's id";
    // Saving a new record does not mark it as loaded, so the remove that follows has no row to act
    // on and the count stays at one.
    EXPECT_FALSE(record.isLoaded());
    EXPECT_FALSE(record.remove()) << "not loaded: nothing run";
    EXPECT_EQ(1, count());

    PendingPrint loaded;
    ASSERT_TRUE(loaded.load(70));
    // Passing true forces an insert even for a loaded record, and the table refuses it because a
    // row with this type and objid exists.
    EXPECT_FALSE(loaded.save(true)) << "a second row of one card";
    EXPECT_EQ(1, count());
    // Reading the row again gives the record a known state after the refused insert, so the next
    // save is an update of row 70.
    ASSERT_TRUE(loaded.load(70));
    loaded.objid(10);
    ASSERT_TRUE(loaded.save(false));
    EXPECT_EQ(1, count("where objid = 10 and id = 70"));

    ASSERT_EQ("", dabriktest::failStatements(db, *scratch, "pendingprint", "delete"));
    EXPECT_FALSE(loaded.remove());
    EXPECT_TRUE(loaded.isLoaded()) << "still loaded while its row is there";
    exec(scratch->engine() == "sqlite" ? "drop trigger zkfail_pendingprint_delete"
                                       : "drop trigger zkfail_pendingprint_delete");
    // The object whose remove failed can be used again once deletes work, which depends on it
    // having stayed loaded.
    ASSERT_TRUE(loaded.remove());
    EXPECT_FALSE(loaded.isLoaded());
    EXPECT_EQ(0, count());
}

TEST_P(PendingPrints, TwoWorkstationsQueueingOneCardLeaveOneRow)
{
    constexpr int Rounds = 100;
    std::vector<std::unique_ptr<zktest::ChildProcess>> stations;
    for (int i = 0; i < 2; ++i) {
        stations.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_RECORDS_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8(),
            "pendingprint", std::to_string(Rounds), "42"}));
        ASSERT_TRUE(stations.back()->started());
        // Each helper reports ready and then waits. Writing go only after both have answered makes
        // their rounds overlap; otherwise the first could finish before the second had started.
        ASSERT_EQ("ready", stations.back()->readLine());
    }
    for (auto &s : stations)
        s->write("go\n");
    int queued = 0;
    for (auto &s : stations) {
        // An empty answer leaves missing at -1, so a helper that reports nothing fails the check
        // for 0 instead of passing unnoticed.
        int done = -1, missing = -1;
        std::istringstream(s->readLine()) >> done >> missing;
        EXPECT_EQ(0, s->wait());
        EXPECT_EQ(0, missing) << "a replacement is one step: the card is never seen unqueued";
        queued += done;
    }
    EXPECT_EQ(1, count());
    // The sum is not compared with 2 * Rounds: the test asks only that some adds succeeded, and
    // that one row is left whatever their order.
    EXPECT_GT(queued, 0);
}

DABRIK_ENGINE_TESTS(PendingPrints);

} // namespace
