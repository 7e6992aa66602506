// Loyalty rewards on a real database: a new reward's id and code, the code read and changed,
// the stock row kept under the code, the row, code and stock written together, and the
// reward ledger.
#include "DabrikTestSupport.h"
#include "FailingStatements.h"

#include "dabrik/LoyaltyReward.h"
#include "dabrik/ScanCode.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

class Rewards : public AttachedEngineTest {
protected:
    // The condition is appended as it stands, so a caller has to include the word "where". Left
    // empty, the whole table is counted.
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
    // A reward that has not been saved, with no id or code set and its stock not asked for. Tests
    // that need a stock row call stock() themselves.
    static LoyaltyReward towel()
    {
        LoyaltyReward reward;
        reward.description("Towel");
        reward.pointsvalue(120);
        reward.moneyvalue(zeviq::ZKMoney(450));
        return reward;
    }
    // The object id of the kind-6 scan code of a code; -1 when there is none.
    int scanObject(const ZKString &code)
    {
        ScanCode scan;
        // A code that exists but belongs to another kind also gives -1, so callers cannot tell it
        // from a missing one.
        return scan.load(code) && scan.type() == ScanCode::TypeLoyaltyReward ? scan.objid() : -1;
    }
};

TEST_P(Rewards, ANewRewardTakesItsIdAndACodeOfThePrefixAndId)
{
    // Setting the counter first makes the id and the code built from it predictable: 42 is padded
    // to five digits after the prefix, which gives RWD00042.
    ASSERT_EQ(0u, db.setNextID(LoyaltyReward::IdCounter, "", 42));
    LoyaltyReward reward = towel();
    reward.id(7);
    ASSERT_TRUE(reward.save());
    EXPECT_EQ(42, reward.id()) << "a new reward always takes the counter's id";
    EXPECT_EQ("RWD00042", reward.code());
    EXPECT_EQ(42, scanObject("RWD00042"));
    EXPECT_EQ(0, count("stock")) << "no stock asked for, none written";

    LoyaltyReward read;
    // The lower-case spelling has to find the same reward, and the record then holds the code as
    // stored.
    ASSERT_TRUE(read.load(ZKString("rwd00042")));
    EXPECT_EQ(42, read.id());
    EXPECT_EQ("Towel", read.description());
    EXPECT_EQ(450, read.moneyvalue().value());
    EXPECT_EQ("RWD00042", read.code());

    // A code of another kind finds no reward.
    ScanCode contact;
    contact.code("MBR000001");
    contact.type(ScanCode::TypeContact);
    contact.objid(42);
    ASSERT_TRUE(contact.save(false));
    // The contact's object id is 42, the same as the reward's, so only the check of the kind keeps
    // this load from returning the towel.
    EXPECT_FALSE(LoyaltyReward().load(ZKString("MBR000001")));
}

TEST_P(Rewards, StockIsKeptUnderTheCodeAndMovesWithIt)
{
    LoyaltyReward reward = towel();
    ASSERT_TRUE(reward.save());
    // Kept as a copy of the value, because the code is changed further down and the old one must
    // then be gone.
    const ZKString first = reward.code();
    Stock *stock = reward.stock();
    EXPECT_EQ(0, stock->level());
    EXPECT_FALSE(stock->isLoaded());
    // The level is set on the reward's own stock record and never saved directly. Saving the
    // reward is what writes it.
    stock->level(12);
    ASSERT_TRUE(reward.save());
    EXPECT_EQ(1, count("stock", "where stocklevel = 12 and code = '" + first.toUtf8() + "'"));
    reward.stock()->level(11);
    ASSERT_TRUE(reward.save()) << "the second save updates the stock row";
    EXPECT_EQ(1, count("stock"));

    LoyaltyReward read;
    ASSERT_TRUE(read.load(reward.id()));
    ASSERT_EQ(first, read.code());
    // This reward was loaded afresh and its stock() was not called, yet the rename has to carry
    // the stock row along with its level of 11.
    read.code("TOWEL");
    ASSERT_TRUE(read.save());
    EXPECT_EQ(read.id(), scanObject("TOWEL"));
    EXPECT_EQ(-1, scanObject(first)) << "the code is renamed, not added";
    EXPECT_EQ(1, count("stock", "where code = 'TOWEL' and stocklevel = 11"));
    EXPECT_EQ(1, count("stock"));
    LoyaltyReward again;
    ASSERT_TRUE(again.load(ZKString("TOWEL")));
    EXPECT_EQ(11, again.stock()->level());
}

TEST_P(Rewards, AFailedSaveWritesNeitherCodeNorStock)
{
    // Makes inserts into the reward table fail. An empty answer is required before going on, as
    // the refusal below would otherwise prove nothing.
    ASSERT_EQ("", dabriktest::failStatements(db, *scratch, "loyaltyreward", "insert"));
    LoyaltyReward reward = towel();
    reward.stock()->level(3);
    EXPECT_FALSE(reward.save());
    EXPECT_EQ(0, count("loyaltyreward"));
    EXPECT_EQ(0, count("scancode", "where type = 6"));
    EXPECT_EQ(0, count("stock"));

    // A stock row that cannot be written takes the reward and its code back with it.
    exec("drop trigger zkfail_loyaltyreward_insert");
    // The first trigger has to be gone by now, or the reward's own insert would fail again and the
    // stock insert would not be reached.
    ASSERT_EQ("", dabriktest::failStatements(db, *scratch, "stock", "insert"));
    LoyaltyReward other = towel();
    other.stock()->level(3);
    EXPECT_FALSE(other.save());
    EXPECT_EQ(0, count("loyaltyreward"));
    EXPECT_EQ(0, count("scancode", "where type = 6"));
}

TEST_P(Rewards, RemoveDeletesTheRowAndItsCodeAndKeepsTheStock)
{
    LoyaltyReward reward = towel();
    reward.stock()->level(2);
    ASSERT_TRUE(reward.save());
    const ZKString code = reward.code();
    ASSERT_TRUE(reward.remove());
    EXPECT_EQ(0, count("loyaltyreward"));
    EXPECT_EQ(-1, scanObject(code)) << "the code is free again";
    EXPECT_EQ(1, count("stock"));
    // Saving the freed code for another kind proves the removal in a second way, since a scan code
    // still in the table would refuse it as a duplicate.
    ScanCode reuse;
    reuse.code(code);
    reuse.type(ScanCode::TypeStock);
    EXPECT_TRUE(reuse.save(false));
}

TEST_P(Rewards, LedgerEntriesAreStampedAndNumberedByTheirCounter)
{
    ASSERT_EQ(0u, db.setNextID(LoyaltyRewardEntry::IdCounter, "", 9));
    // Fixes the time that the entry must be stamped with, so that the year 2026 can be checked
    // below.
    DabrikClock::set(zeviq::ZKLocalTime(2026, 3, 2, 10, 15, 0));
    LoyaltyRewardEntry entry;
    entry.member(5);
    entry.action(2);
    entry.code("RWD00042");
    entry.description("Towel");
    entry.pointsvalue(120);
    // The log time and the id given here must both be replaced by the save: 2020 by the clock's
    // 2026, and 77 by the counter's 9.
    entry.logtime(zeviq::ZKLocalTime(2020, 1, 1, 0, 0, 0));
    entry.id(77);
    entry.setStandardLoggingParams(1, 2, "Desk", "pc1", 3, 4, 20001);
    ASSERT_TRUE(entry.save());
    EXPECT_EQ(9, entry.id());
    // A ledger entry is inserted on each save and not updated, so the same object yields rows 9
    // and 10.
    ASSERT_TRUE(entry.save()) << "saved again, a second entry";
    EXPECT_EQ(10, entry.id());
    zeviq::ZKArray<LoyaltyRewardEntry> entries;
    ASSERT_TRUE(LoyaltyRewardEntry::loadRecords(entries, "", ""));
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(2026, entries[0].logtime().date().year());
    EXPECT_EQ("pc1", entries[0].hostname());
}

DABRIK_ENGINE_TESTS(Rewards);

} // namespace
