// Pending transactions on a real database: new ids from the shared counter, updates of
// loaded charges, and a remove that leaves the record loaded while its row is still there.
#include "DabrikTestSupport.h"
#include "FailingStatements.h"

#include "dabrik/PendingTransaction.h"

using dabriktest::EngineTest;

namespace {

// Follows charges through save, load, update and remove on an engine's database, with the id
// counter set to a known start so that each insert can be recognised by its id. Whether save
// inserts or updates depends on the record's loaded state: loading sets it, a successful remove
// clears it and a failed remove must keep it. The records reach the database through theDabrik, so
// the set-up attaches it there before a test body runs.
class PendingTransactions : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal assertion only leaves the function it stands in, so without this check the
        // set-up would go on with a database that may not have been opened.
        if (HasFatalFailure())
            return;
        theDabrik.attachDB(&db, false);
        // Inserts in each test therefore get the ids 30, 31, 32 and so on, which the expectations
        // rely on.
        ASSERT_EQ(0u, db.setNextID(PendingTransaction::IdCounter, "", 30));
    }
    long long count(const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from pendingtransaction " + where);
    }
    // Builds a charge of 25.00 in memory only; nothing is stored until the caller saves it.
    static PendingTransaction charge(int member)
    {
        PendingTransaction c;
        c.member(member);
        c.type(1003);
        c.code("RENEW");
        c.description("Renewal");
        c.amount(zeviq::ZKMoney(2500));
        return c;
    }
};

TEST_P(PendingTransactions, SaveTakesTheCounterAndUpdatesLoadedCharges)
{
    PendingTransaction fresh = charge(8);
    fresh.id(99);
    ASSERT_TRUE(fresh.save(false));
    EXPECT_EQ(30, fresh.id()) << "a new charge takes the counter's id whatever it held";
    EXPECT_FALSE(fresh.isLoaded());

    zeviq::ZKArray<PendingTransaction> none;
    // The result tells whether the query ran, not whether it found something: a member without
    // charges gives true and an empty array.
    EXPECT_TRUE(PendingTransaction::loadRecordsForMember(none, 9));
    EXPECT_EQ(0, none.size());
    zeviq::ZKArray<PendingTransaction> charges;
    ASSERT_TRUE(PendingTransaction::loadRecordsForMember(charges, 8));
    ASSERT_EQ(1, charges.size());
    EXPECT_EQ(2500, charges[0].amount().value());
    EXPECT_TRUE(charges[0].isLoaded());

    charges[0].amount(zeviq::ZKMoney(3000));
    ASSERT_TRUE(charges[0].save(false));
    EXPECT_EQ(1, count("where amount = 3000 and id = 30"));
    // Row 30 stays as it is and the same charge is inserted again under 31, so there are now two
    // rows.
    ASSERT_TRUE(charges[0].save(true)) << "forced: a second row";
    EXPECT_EQ(31, charges[0].id());
    EXPECT_EQ(2, count());

    PendingTransaction loaded;
    ASSERT_TRUE(loaded.load(31));
    ASSERT_TRUE(loaded.remove());
    EXPECT_FALSE(loaded.isLoaded());
    // The remove took one row away and cleared the loaded state, so this save inserts with id 32
    // and the count is back at two.
    ASSERT_TRUE(loaded.save(false)) << "after a remove the charge goes in again";
    EXPECT_EQ(32, loaded.id());
    EXPECT_EQ(2, count());
    PendingTransaction never = charge(8);
    EXPECT_FALSE(never.remove()) << "not loaded: nothing run";
    EXPECT_EQ(2, count());
}

TEST_P(PendingTransactions, AFailedRemoveKeepsTheChargeLoaded)
{
    ASSERT_TRUE(charge(8).save(false));
    PendingTransaction loaded;
    ASSERT_TRUE(loaded.load(30));
    ASSERT_EQ("", dabriktest::failStatements(db, *scratch, "pendingtransaction", "delete"));
    EXPECT_FALSE(loaded.remove());
    EXPECT_TRUE(loaded.isLoaded());
    loaded.description("changed");
    // Had the failed remove cleared the loaded state, this save would have inserted a second row
    // and the member would be charged twice.
    ASSERT_TRUE(loaded.save(false)) << "an update, not a second charge";
    EXPECT_EQ(1, count());
    EXPECT_EQ(1, count("where description = 'changed'"));
}

DABRIK_ENGINE_TESTS(PendingTransactions);

} // namespace
