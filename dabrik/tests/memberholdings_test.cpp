// Members' insurances, licences and accounts on a real database: storage with ids from the
// database, the holdings of one member, and the expiry of a holding.
#include "DabrikTestSupport.h"

#include "dabrik/MemberAccount.h"
#include "dabrik/MemberInsurance.h"
#include "dabrik/MemberLicence.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKDate;

namespace {

class MemberHoldings : public AttachedEngineTest {
protected:
    long long count(const std::string &sql) { return dabriktest::number(db, sql); }

    template <class T>
    void storesAndRemoves()
    {
        const std::string table = T::TableName;
        exec("insert into " + table + " (member, category) values (7, 1)"); // row id 1
        T first;
        first.member(42);
        first.category(3);
        first.validFrom(ZKDate(1, 1, 2026));
        ASSERT_TRUE(first.save(true)) << "a new record is inserted, forced or not";
        EXPECT_EQ(2, first.id()) << "the database's next id";
        T second;
        second.member(42);
        second.category(4);
        ASSERT_TRUE(second.save(false));
        T other;
        other.member(43);
        ASSERT_TRUE(other.save(false));

        zeviq::ZKArray<T> held;
        ASSERT_TRUE(T::loadRecordsForContact(held, 42));
        ASSERT_EQ(2, held.size());
        EXPECT_LT(held[0].id(), held[1].id());
        EXPECT_EQ(3, held[0].category());
        EXPECT_TRUE(held[0].validTo().isEmpty());
        ASSERT_TRUE(T::loadRecordsForContact(held, 1));
        EXPECT_EQ(0, held.size()) << "row id 1 belongs to member 7";

        T loaded;
        ASSERT_TRUE(loaded.load(first.id()));
        loaded.validTo(ZKDate(31, 12, 2026));
        ASSERT_TRUE(loaded.save(true)) << "a loaded record is updated, forced or not";
        EXPECT_EQ(4, count("select count(*) from " + table));
        EXPECT_EQ(1, count("select count(*) from " + table + " where validto is not null"));

        T never;
        EXPECT_FALSE(never.remove()) << "not loaded: nothing runs";
        ASSERT_TRUE(loaded.remove());
        EXPECT_EQ(3, count("select count(*) from " + table));
        EXPECT_FALSE(T().load(2));
    }
};

TEST_P(MemberHoldings, InsurancesAreStoredAndRemoved) { storesAndRemoves<MemberInsurance>(); }

TEST_P(MemberHoldings, LicencesAreStoredAndRemoved) { storesAndRemoves<MemberLicence>(); }

TEST_P(MemberHoldings, ExpiryOfAHolding)
{
    DabrikClock::set(zeviq::ZKLocalTime(ZKDate(10, 3, 2026), 9, 0, 0));
    const ZKDate today(10, 3, 2026);
    struct Case {
        const char *name;
        ZKDate validTo;
        bool expired;
        int toExpiry, sinceExpiry;
    };
    const Case cases[] = {
        {"valid to today", today, false, 0, 0},
        {"valid to yesterday", today - 1, true, 0, 1},
        {"ten days ahead", today + 10, false, 10, 0},
        {"no end", ZKDate(), false, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemberInsurance insurance;
        insurance.validTo(c.validTo);
        MemberLicence licence;
        licence.validTo(c.validTo);
        EXPECT_EQ(c.expired, insurance.expired());
        EXPECT_EQ(c.toExpiry, insurance.daysToExpiry());
        EXPECT_EQ(c.sinceExpiry, insurance.daysSinceExpiry());
        EXPECT_EQ(c.validTo.isEmpty(), insurance.doesNotExpire());
        EXPECT_EQ(c.expired, licence.expired());
        EXPECT_EQ(c.toExpiry, licence.daysToExpiry());
    }
}

TEST_P(MemberHoldings, AccountsByKindOrganisationAndOwner)
{
    MemberAccount account;
    account.type(1);
    account.organisation(3);
    account.owner(42);
    account.amount(zeviq::ZKMoney(1250));
    ASSERT_TRUE(account.save());
    MemberAccount other;
    other.type(1);
    other.organisation(4);
    other.owner(42);
    ASSERT_TRUE(other.save());

    MemberAccount found;
    ASSERT_TRUE(found.load(1, 3, 42));
    EXPECT_EQ(zeviq::ZKMoney(1250), found.amount());
    EXPECT_NE(0, found.id());
    EXPECT_FALSE(MemberAccount().load(2, 3, 42));
    found.amount(zeviq::ZKMoney(-300));
    ASSERT_TRUE(found.save());
    MemberAccount byId;
    ASSERT_TRUE(byId.load(found.id()));
    EXPECT_EQ(zeviq::ZKMoney(-300), byId.amount());
    EXPECT_EQ(2, count("select count(*) from memberaccount"));
}

DABRIK_ENGINE_TESTS(MemberHoldings);

} // namespace
