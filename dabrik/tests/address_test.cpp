// Addresses and the light contact lists on a real database: the address texts, saves under
// new ids, and the joined list of contacts and member rows.
#include "ContactTestSupport.h"

#include "dabrik/Address.h"
#include "dabrik/SimpleContact.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

// Both forms are built from the same parts, so each case checks them together: toString joins the
// parts with the separator it is given, and reading "address" by name joins them with line breaks.
// In the first case the town is empty, and one ", " stands between street and county, not two. A
// line break inside a part is kept even in the comma form, as the last case shows.
TEST(AddressTexts, ToStringAndTheAddressTextLeaveOutEmptyParts)
{
    struct Case {
        Address address;
        const char *comma, *lines;
    };
    const Case cases[] = {
        {Address("1 High St", "", "Kent"), "1 High St, Kent", "1 High St\nKent"},
        {Address(), "", ""},
        {Address("", "", "", "", "UK"), "UK", "UK"},
        {Address("Flat 2\n3 Mill Rd", "Town", "County", "AB1 2CD", "UK"),
         "Flat 2\n3 Mill Rd, Town, County, AB1 2CD, UK",
         "Flat 2\n3 Mill Rd\nTown\nCounty\nAB1 2CD\nUK"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.comma, c.address.toString(", ").toUtf8());
        EXPECT_EQ(c.lines, c.address.getString("address").toUtf8());
    }
    EXPECT_EQ("Kent", Address("1 High St", "", "Kent").getString("county").toUtf8());
}

TEST(AddressTexts, KindWordsBySlot)
{
    // Slots 0 to 4 have a word. 5 and -1 lie just outside that range and must give an empty text,
    // from the static form and from an address that carries the type.
    const std::pair<int, const char *> cases[] = {{0, "Home"},     {1, "Business"}, {2, "Invoice"},
                                                  {3, "Delivery"}, {4, "Other"},    {5, ""},
                                                  {-1, ""}};
    for (const auto &[slot, word] : cases) {
        EXPECT_EQ(word, Address::typeAsString(slot).toUtf8()) << slot;
        Address a;
        a.type(slot);
        EXPECT_EQ(word, a.typeAsString().toUtf8()) << slot;
    }
}

class Addresses : public ContactTest {};

TEST_P(Addresses, SaveTakesANewIdFromCounterNineUnlessUpdating)
{
    // Counter 9 starts at 40, so the ids are known in advance: the three inserts below take 40, 41
    // and 42 in that order.
    ASSERT_EQ(0u, db.setNextID(9, "", 40));
    Address a("1 High St", "Town", "Kent", "AB1 2CD", "UK");
    a.id(7); // not kept: a new address always takes the counter's id
    ASSERT_TRUE(a.save(false));
    EXPECT_EQ(40, a.id());
    // A save does not mark the object as loaded. That is why saving it again at the end of the
    // test inserts a third row.
    EXPECT_FALSE(a.isLoaded());

    Address loaded;
    ASSERT_TRUE(loaded.load(40));
    EXPECT_EQ("1 High St, Town, Kent, AB1 2CD, UK", loaded.toString(", ").toUtf8());
    EXPECT_EQ(DabrikClock::today(), loaded.getDate("created"));
    EXPECT_EQ(DabrikClock::today(), loaded.getDate("updated"));

    // This object came from load, so a save without force updates row 40: the id stays and the
    // table still holds one row.
    loaded.town("Other Town");
    ASSERT_TRUE(loaded.save(false));
    EXPECT_EQ(40, loaded.id());
    EXPECT_EQ(1, count("select count(*) from address"));

    // A loaded address saved with force is copied under a new id.
    ASSERT_TRUE(loaded.save(true));
    EXPECT_EQ(41, loaded.id());
    EXPECT_EQ(2, count("select count(*) from address"));
    Address copy;
    ASSERT_TRUE(copy.load(41));
    EXPECT_EQ("Other Town", copy.town().toUtf8());

    // Saved again without a load, it is inserted once more.
    ASSERT_TRUE(a.save(false));
    EXPECT_EQ(42, a.id());
    EXPECT_FALSE(Address().load(99));
}

TEST_P(Addresses, SimpleContactsOnePerMemberRow)
{
    exec("create table if not exists contact (id int, name varchar(32), surname varchar(32), "
         "hidden int, cancelled int)");
    exec("create table if not exists member (id int, organisation int)");
    exec("insert into contact (id, name, surname, hidden, cancelled) values "
         "(1, 'Ann', 'Able', 0, 0), (2, 'Bob', 'Baker', 1, 0), (3, 'Cy', 'Cole', 0, 1), "
         "(4, 'Di', 'Dean', 0, 0)");
    // Contact 1 has two member rows, contact 4 has one with organisation 0, and contacts 2 and 3
    // have none. The list must show contact 1 twice and the others once. The member mark follows
    // the organisation, not the mere presence of a row: contact 4 is expected with 0.
    exec("insert into member (id, organisation) values (1, 1), (1, 2), (4, 0)");

    struct Case {
        const char *name, *where;
        std::vector<std::string> entries; // id:name surname:member hidden cancelled
    };
    // The condition has to bring the word where itself. Without it the load returns false and the
    // list ends up empty.
    const Case cases[] = {
        {"all",
         "",
         {"1:Ann Able:100", "1:Ann Able:100", "2:Bob Baker:010", "3:Cy Cole:001", "4:Di Dean:000"}},
        {"neither hidden nor cancelled",
         "where contact.hidden = 0 and contact.cancelled = 0",
         {"1:Ann Able:100", "1:Ann Able:100", "4:Di Dean:000"}},
        {"without the word where", "contact.hidden = 0", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zeviq::ZKArray<SimpleContact> entries;
        // An entry put in beforehand shows that the load replaces the contents of the array. If it
        // appended, each comparison below would find one entry too many, also in the case that
        // fails.
        entries.add(SimpleContact());
        EXPECT_EQ(!c.entries.empty(), SimpleContact::loadRecords(entries, c.where, ""));
        std::vector<std::string> got;
        for (const SimpleContact &e : entries) {
            got.push_back(std::to_string(e.id) + ":" + e.name.toUtf8() + " " + e.surname.toUtf8() +
                          ":" + (e.member ? "1" : "0") + (e.hidden ? "1" : "0") +
                          (e.cancelled ? "1" : "0"));
            EXPECT_EQ(0, e.counter);
        }
        EXPECT_EQ(c.entries, got);
    }

    SimpleContact one;
    ASSERT_TRUE(one.load(2));
    EXPECT_EQ(2, one.id);
    EXPECT_EQ("Bob", one.name.toUtf8());
    EXPECT_TRUE(one.hidden);
    EXPECT_FALSE(one.member) << "load leaves member alone";
    SimpleContact missing;
    missing.name = "kept";
    // A load of an unknown id still returns true. It sets id to 0 and leaves the name as it was,
    // so a caller has to look at id to learn whether the contact exists.
    EXPECT_TRUE(missing.load(99));
    EXPECT_EQ(0, missing.id);
    EXPECT_EQ("kept", missing.name.toUtf8());
}

DABRIK_ENGINE_TESTS(Addresses);

} // namespace
