// The contact's display texts, report fields and the contact cache on a real database, and
// contact groups with their links and notes.
#include "ContactTestSupport.h"

#include "dabrik/Contact.h"
#include "dabrik/ContactFlag.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/ContactGroupMap.h"
#include "dabrik/ContactGroupNotes.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/UDFData.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

// These tests use caches that live outside the fixture and its database. They are emptied before
// and after each test, because several tests use the same ids, such as 13, for different contacts.
class ContactTexts : public ContactTest {
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the code would go on after a failed setup.
        if (HasFatalFailure())
            return;
        EmergencyContact::invalidateCache();
        theDabrik.clearContactMap();
        // The age texts are calculated from the clock, so it stands at noon on 1 March 2010.
        DabrikClock::set(zeviq::ZKLocalTime(2010, 3, 1, 12, 0, 0));
    }
    // The caches are emptied before the base class tears down. The user-defined field definitions
    // are unloaded too, or those inserted by the report field test could reach a later one.
    void TearDown() override
    {
        theDabrik.clearContactMap();
        EmergencyContact::invalidateCache();
        ContactData::unloadUserDefinedFields();
        ContactTest::TearDown();
    }
    // The address is changed in place inside the contact and is stored when the contact is saved.
    // The caller must not delete the returned pointer.
    Address *setAddress(Contact &c, int slot, const char *street, const char *town,
                        const char *postcode)
    {
        Address *a = c.getAddress(slot, false, false);
        a->street(street);
        a->town(town);
        a->postcode(postcode);
        return a;
    }
    // The number of selects the calling thread's MariaDB session has run (a status query is
    // not one); -1 on SQLite.
    long long selects()
    {
        if (isSqlite())
            return -1;
        db::DBRecordSet rows;
        // execute returns 0 on success.
        if (db.execute("show session status like 'Com_select'", rows) != 0)
            return -1;
        auto it = rows.iterator();
        // The status row has the variable's name in column 0 and its value in column 1. The tests
        // compare two readings, as the count covers the whole session.
        return it.hasNext() ? it.next().getString(1).toInt64() : -1;
    }
};

TEST_P(ContactTexts, NamesOfTheDisplayTextTable)
{
    ContactFlag info;
    info.id(0);
    info.text("VIP");
    ASSERT_TRUE(info.save(false));
    // Has no text on purpose. A set bit whose definition has no text is shown by its number, here
    // as UserFlag1.
    ContactFlag unnamed;
    unnamed.id(1);
    ASSERT_TRUE(unnamed.save(false));
    ContactGroup group;
    group.name("Smith family");
    group.phone(2, "07700 900000");
    ASSERT_TRUE(group.save());

    Contact c;
    c.id(13);
    c.title("Mr");
    c.name("John Robert");
    c.surname("Smith");
    c.birthday(zeviq::ZKDate(31, 1, 2000));
    c.gender(2);
    c.phone(0, "01234 567890");
    c.phone(2, "own mobile");
    c.email(1, "john@work.example");
    c.flags((1u << 0) | (1u << 1));
    c.cancelled(true);
    c.primarygroup(group.id());
    // With this flag, phone 2 is taken from the primary group. The contact's own value "own
    // mobile" must not appear; phone_mobile gives the group's 07700 900000.
    c.setGroupFlag(Contact::PhoneGroupFlag + 2, true);
    c.primaryaddress(2);
    setAddress(c, 0, "1 High St", "Town", "AB1 2CD");
    setAddress(c, 2, "Invoice Rd", "Billing", "IN1 1AA");
    setAddress(c, 4, "Other Way", "Elsewhere", "OT1 1AA");
    ASSERT_TRUE(c.save(false));
    // A fresh object, so that the texts are built from the stored columns and not from what was
    // set above.
    Contact read;
    ASSERT_TRUE(read.load(13));

    // The expected birthday is built with the configured format, so the test does not depend on
    // one date style.
    const std::string dateFormat = config->getDateFormat(util::ZKAppConfig::FormatStored).toUtf8();
    struct Case {
        const char *name;
        std::string expected;
    };
    // The age runs from 31 January 2000 to 1 March 2010: ten years to 31 January, one month to the
    // end of February, one day more. The code MBR000013 was not set above; it was made when the
    // contact was saved. Cancelled comes before the defined flags. An unqualified address_street
    // reads slot 0 although slot 2 is primary. Names that are not known give an empty text and no
    // error.
    const Case cases[] = {
        {"CARDTYPE", "0"},
        {"ID", "13"},
        {"ID2", "13 / MBR000013"},
        {"fullname", "Mr John Robert Smith"},
        {"FULLNAME", "Mr John Robert Smith"},
        {"zip", ""},
        {"birthday", zeviq::ZKDate(31, 1, 2000).toString(ZKString(dateFormat)).toUtf8()},
        {"joined", "Unknown"},
        {"expires", "Never"},
        {"renewed", "Never"},
        {"age", "10 years, 1 month, 1 day"},
        {"agenextbirthday", "11"},
        {"gender", "Female"},
        {"flags", "Cancelled, VIP, UserFlag1"},
        {"status", "Cancelled, VIP, UserFlag1"},
        {"primarygroup_name", "Smith family"},
        {"primarygroup_nothing", ""},
        {"phone_home", "01234 567890"},
        {"phone_mobile", "07700 900000"},
        {"phone_work", ""},
        {"email_business", "john@work.example"},
        {"email_work", ""},
        {"address_home_all", "1 High St\nTown\nAB1 2CD"},
        {"address_street", "1 High St"},
        {"address_invoice_postcode", "IN1 1AA"},
        {"address_invoice_all_comma", "Invoice Rd, Billing, IN1 1AA"},
        {"address_other_street", "Other Way"},
        {"address_primary_all_comma", "Invoice Rd, Billing, IN1 1AA"},
        {"address_business_all", ""},
        {"notes", ""},
        {"emergency_fullname", ""},
        {"FULLEMERGENCYCONTACT", ""},
        {"surname", "Smith"},
        {"nothing", ""},
    };
    for (const Case &k : cases)
        EXPECT_EQ(k.expected, read.getString(k.name).toUtf8()) << k.name;

    // The slot columns of slots 2 and 4 are addressother and addressdelivery.
    EXPECT_EQ(read.getInt32("addressdelivery", 0), read.getAddress(4, true, false)->id());
    EXPECT_EQ(read.getInt32("addressother", 0), read.getAddress(2, true, false)->id());

    // No gender, and one the word list lacks.
    read.gender(0);
    EXPECT_EQ("Unknown", read.getString("gender").toUtf8());
    read.gender(9);
    // Compared with the word list's own answer for 9, so the test does not fix the wording for an
    // unknown number.
    EXPECT_EQ(theDabrik.getTextInfo(2, 9), read.getString("gender"));

    // A primary address slot without an address falls back to the first slot with one.
    read.primaryaddress(1);
    EXPECT_EQ("1 High St\nTown\nAB1 2CD", read.getString("address_primary_all").toUtf8());
}

TEST_P(ContactTexts, TheIdTexts)
{
    struct Case {
        int id;
        const char *code;
        const char *id2;
    };
    // The code is left out when it equals the id as text, so 13 is not shown as "13 / 13". Id 0 is
    // shown as Unassigned. The contacts are never saved, so the texts come from memory.
    const Case cases[] = {
        {13, "13", "13"}, {13, "MBR000013", "13 / MBR000013"}, {0, "X1", "Unassigned / X1"}};
    for (const Case &c : cases) {
        Contact contact;
        contact.id(c.id);
        contact.code(c.code);
        EXPECT_EQ(c.id2, contact.getString("ID2").toUtf8()) << c.code;
    }
}

TEST_P(ContactTexts, TheEmergencyBlock)
{
    Contact person;
    person.id(20);
    person.name("Mary");
    person.surname("Jones");
    person.phone(0, "0111");
    person.phone(2, "0777");
    setAddress(person, 0, "2 Low St", "Village", "VI1 1AA");
    ASSERT_TRUE(person.save(false));
    Contact c;
    c.id(13);
    ASSERT_TRUE(c.save(false));
    // The link's id is the person to call, 20, and contactfor is the contact this person stands
    // for, 13. Exchanging them would reverse the relation.
    EmergencyContact link;
    link.id(20);
    link.contactfor(13);
    link.relationship("Sister");
    ASSERT_TRUE(EmergencyContact::create(link));

    Contact read;
    ASSERT_TRUE(read.load(13));
    EXPECT_EQ("Sister", read.getString("emergency_relationship").toUtf8());
    EXPECT_EQ("0777", read.getString("emergency_phone_mobile").toUtf8());
    // The block has three parts separated by empty lines: name, address and phones, with the home
    // number before the mobile one.
    EXPECT_EQ("Mary Jones\n\n2 Low St\nVillage\nVI1 1AA\n\n0111\n0777",
              read.getString("FULLEMERGENCYCONTACT").toUtf8());

    struct Case {
        const char *home, *mobile, *expected;
    };
    // A missing number leaves no empty line between the others. When both are missing, the empty
    // line before the phones goes too, so the text ends with the postcode.
    const Case cases[] = {
        {"", "0777", "Mary Jones\n\n2 Low St\nVillage\nVI1 1AA\n\n0777"},
        {"0111", "", "Mary Jones\n\n2 Low St\nVillage\nVI1 1AA\n\n0111"},
        {"", "", "Mary Jones\n\n2 Low St\nVillage\nVI1 1AA"},
    };
    for (const Case &k : cases) {
        Contact p;
        // Loaded first, so that save updates contact 20 instead of trying to insert it again.
        ASSERT_TRUE(p.load(20));
        p.phone(0, k.home);
        p.phone(2, k.mobile);
        ASSERT_TRUE(p.save(false));
        // The clock stands still in this loop, so a cached contact would never reach the age at
        // which it is read again. Without the clear, phones from an earlier round could still be
        // shown.
        theDabrik.clearContactMap();
        Contact fresh;
        ASSERT_TRUE(fresh.load(13));
        EXPECT_EQ(k.expected, fresh.getString("FULLEMERGENCYCONTACT").toUtf8());
    }
}

TEST_P(ContactTexts, ReportFields)
{
    exec("insert into contactudf (fieldname, fieldtype, fieldsize, fielddesc) values "
         "('udf_shoe', 11, 10, 'Shoe size'), ('udf_birth', 8, 8, 'Birth date')");
    Contact c;
    zeviq::ZKArray<ReportField> fields;
    ASSERT_TRUE(c.getReportFields(fields, false, false));
    // 57 built-in fields come first, at indexes 0 to 56, and the two user-defined ones follow.
    // Adding a built-in field changes this count and the indexes below.
    ASSERT_EQ(57 + 2, fields.size());
    EXPECT_EQ("id", fields[0].fieldName().toUtf8());
    EXPECT_EQ("contact", fields[0].tableName().toUtf8());
    EXPECT_EQ("ID", fields[0].title().toUtf8());
    EXPECT_EQ("Full name", fields[2].title().toUtf8());
    EXPECT_EQ("emergency_email_other", fields[56].fieldName().toUtf8());
    // udf_birth comes before udf_shoe although it was inserted second, so the order is not that of
    // insertion. User-defined fields belong to the table contactdata, not contact.
    EXPECT_EQ("udf_birth", fields[57].fieldName().toUtf8());
    EXPECT_EQ("contactdata", fields[57].tableName().toUtf8());
    EXPECT_EQ("Birth date", fields[57].title().toUtf8());
    EXPECT_EQ(1, fields[57].flag(1));
    EXPECT_EQ(0, fields[57].flag(4));
    for (int i = 0; i < 57; ++i)
        EXPECT_FALSE(fields[i].title().isEmpty()) << fields[i].fieldName().toUtf8();

    ASSERT_TRUE(c.getReportFields(fields, true, false));
    EXPECT_EQ(57, fields.size()) << "no user-defined fields with first";

    // Both flags leave out the entries offered for selection that have an extra number.
    ASSERT_TRUE(c.getReportFields(fields, true, true));
    EXPECT_EQ(25, fields.size());
    // The shorter list has other positions than the full one, so the fields are looked up by name
    // and not by index.
    std::vector<std::string> names;
    for (const ReportField &f : fields)
        names.push_back(f.fieldName().toUtf8());
    for (const char *kept : {"id", "code", "fullname", "flags", "address_primary_all"})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), kept)) << kept;
    for (const char *skipped : {"surname", "phone_home", "primarygroup_id"})
        EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), skipped)) << skipped;
}

TEST_P(ContactTexts, TheContactCache)
{
    Contact c;
    c.id(5);
    c.surname("Cached");
    ASSERT_TRUE(c.save(false));

    // The order of these calls matters. Contact 0 is not found until a call with true creates an
    // empty one and caches it; after that, a call with false returns the same object.
    EXPECT_EQ(nullptr, theDabrik.findContact(0, false));
    Contact *empty = theDabrik.findContact(0, true);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0, empty->id());
    EXPECT_EQ(empty, theDabrik.findContact(0, false)) << "now cached";

    Contact *found = theDabrik.findContact(5, false);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ("Cached", found->surname().toUtf8());
    // Written past the Contact class, so the cache does not learn of the change and can notice it
    // by age alone.
    exec("update contact set surname = 'Changed' where id = 5");
    DabrikClock::advance(59999);
    EXPECT_EQ("Cached", theDabrik.findContact(5, false)->surname().toUtf8()) << "younger than 60 s";
    // Brings the age to exactly 60000 ms, which already counts as too old. The cached list of
    // flags differs: it is still used at exactly its limit.
    DabrikClock::advance(1);
    // The changed row gives a new object instead of overwriting the old one, because callers may
    // still hold the pointer they were given.
    Contact *reloaded = theDabrik.findContact(5, false);
    EXPECT_EQ("Changed", reloaded->surname().toUtf8());
    EXPECT_EQ("Cached", found->surname().toUtf8()) << "the object handed out is left as it was";
    DabrikClock::advance(60000);
    EXPECT_EQ(reloaded, theDabrik.findContact(5, false)) << "an unchanged row makes nothing new";

    // 120 missing ids are loaded in three queries of 50, 50 and 20.
    for (int id = 1000; id < 1120; ++id)
        exec("insert into contact (id, surname) values (" + std::to_string(id) + ", 'S" +
             std::to_string(id) + "')");
    zeviq::ZKArray<int> ids;
    for (int id = 1000; id < 1120; ++id)
        ids.add(id);
    // Makes 121 ids, which still fit into three batches of at most 50.
    ids.add(5000); // no row
    // Read directly before the load, so that the selects of the checks above are not counted.
    const long long before = selects();
    theDabrik.updateContactMap(ids);
    if (!isSqlite()) {
        EXPECT_EQ(3, selects() - before) << "three queries";
    }
    const long long afterLoad = selects();
    // Chosen at the batch borders: 1049 is the last id of the first batch, 1050 the first of the
    // second and 1119 the last that has a row.
    for (int id : {1000, 1049, 1050, 1119})
        EXPECT_EQ("S" + std::to_string(id), theDabrik.findContact(id, false)->surname().toUtf8());
    // An id without a row is cached too, as a contact that has its id. Looking it up again
    // therefore costs no query.
    ASSERT_NE(nullptr, theDabrik.findContact(5000, false));
    EXPECT_EQ(5000, theDabrik.findContact(5000, false)->id());
    if (!isSqlite()) {
        EXPECT_EQ(0, selects() - afterLoad) << "found in the cache without a query";
    }

    // Clearing empties the map but does not free contacts already handed out.
    theDabrik.clearContactMap();
    EXPECT_EQ("Changed", reloaded->surname().toUtf8()) << "still readable after a clear";
}

// Eight threads look up contacts while the main thread clears and refills the cache. Each surname
// contains the contact's id, so a wrong or partly filled object is recognised by its text.
TEST_P(ContactTexts, ReadersNeverSeeAFreedOrHalfReadContact)
{
    for (int id = 1; id <= 20; ++id)
        exec("insert into contact (id, name, surname) values (" + std::to_string(id) +
             ", 'Name', 'Surname" + std::to_string(id) + "')");
    DabrikClock::reset();
    std::atomic<bool> stop{false};
    // The readers count their failures here, and the main thread checks the sum after they have
    // ended.
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t)
        readers.emplace_back([&, t] {
            for (int i = 0; !stop; ++i) {
                // The thread number shifts the start, so the readers ask for different ids at the
                // same time. With t = 3 and i = 18 the id is 1 + 21 % 20 = 2.
                const int id = 1 + (i + t) % 20;
                const Contact *c = theDabrik.findContact(id, false);
                // The full name also needs the name column, so a contact that has its surname but
                // not yet its name counts as bad.
                if (!c || c->surname() != ZKString("Surname") + ZKString::valueOf(id) ||
                    c->fullname(false) != ZKString("Name Surname") + ZKString::valueOf(id))
                    ++bad;
            }
        });
    for (int round = 0; round < 30; ++round) {
        theDabrik.clearContactMap();
        zeviq::ZKArray<int> ids;
        for (int id = 1; id <= 20; ++id)
            ids.add(id);
        theDabrik.updateContactMap(ids);
    }
    // Must be set before the joins, as the readers loop until they see it. No ASSERT may stand
    // between starting and joining them: its early return would destroy joinable threads and end
    // the program.
    stop = true;
    for (auto &r : readers)
        r.join();
    EXPECT_EQ(0, bad.load());
}

TEST_P(ContactTexts, GroupsAddressesCountsAndLinks)
{
    // Sets the counter so that the group saved below gets id 30, which the links and notes in this
    // test refer to.
    ASSERT_EQ(0u, db.setNextID(ContactGroup::IdCounter, "", 30));
    ContactGroup group;
    group.name("Club");
    // With true the call returns null for an empty slot; with false, as in the loop below, it
    // creates the address.
    EXPECT_EQ(nullptr, group.getAddress(1, true)) << "no address, nothing cached";
    for (int slot = 0; slot < Address::SlotCount; ++slot) {
        Address *a = group.getAddress(slot, false);
        // The slot number is part of each text, so a result shows which slot it was read from: T3
        // is the town of slot 3.
        a->street(ZKString("G") + ZKString::valueOf(slot));
        a->town(ZKString("T") + ZKString::valueOf(slot));
        a->postcode(ZKString("P") + ZKString::valueOf(slot));
    }
    ASSERT_TRUE(group.save());
    EXPECT_EQ(30, group.id());
    ContactGroup read;
    ASSERT_TRUE(read.load(30));
    struct Case {
        const char *name, *expected;
    };
    // Home is slot 0, invoice 2, delivery 3 and other 4. "work" is not an address name here, so
    // its town stays empty although all slots are filled. A plain street means slot 0.
    const Case cases[] = {
        {"address_other_all_comma", "G4, T4, P4"},
        {"address_invoice_postcode", "P2"},
        {"address_delivery_town", "T3"},
        {"address_home_all", "G0\nT0\nP0"},
        {"address_work_town", ""},
        {"email_work", ""},
        {"street", "G0"},
        {"membercount", "0"},
        {"primarycontact", ""},
        {"primarycontact_surname", ""},
        {"expires", "Never"},
        {"name", "Club"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, read.getString(c.name).toUtf8()) << c.name;
    EXPECT_EQ(read.getInt32("addressdelivery", 0), read.getAddress(4, true)->id());

    // Saved out of order on purpose, so that the sorted result 3, 7, 9 cannot be the order of
    // insertion.
    for (int contact : {9, 3, 7}) {
        ContactGroupMap link;
        link.contact(contact);
        link.group(30);
        ASSERT_TRUE(link.save(false));
    }
    // Contact 3 is in a second group as well. This link must not count for group 30, but has to
    // appear in the lists by contact and of all links.
    ContactGroupMap other;
    other.contact(3);
    other.group(31);
    ASSERT_TRUE(other.save(false));
    // The same object gave 0 before the links were saved, so the number is counted at each call
    // and not kept from the load.
    EXPECT_EQ("3", read.getString("membercount").toUtf8());
    zeviq::ZKArray<ContactGroupMap> links;
    ASSERT_TRUE(ContactGroupMap::loadRecordsForGroup(links, 30));
    ASSERT_EQ(3, links.size());
    EXPECT_EQ(3, links[0].contact());
    EXPECT_EQ(7, links[1].contact());
    EXPECT_EQ(9, links[2].contact());
    // Empty arguments set no restriction, so the links of both groups are returned.
    ASSERT_TRUE(ContactGroupMap::loadRecords(links, "", ""));
    EXPECT_EQ(4, links.size());
    EXPECT_EQ(3, links[0].contact());
    ASSERT_TRUE(ContactGroupMap::loadRecordsForContact(links, 3));
    ASSERT_EQ(2, links.size());
    EXPECT_EQ(30, links[0].group());
    EXPECT_EQ(31, links[1].group());
    ContactGroupMap one;
    // A link is identified by contact and group together. Having been loaded, it is updated by
    // save, and exactly one row gets position 2.
    ASSERT_TRUE(one.load(7, 30));
    one.position(2);
    ASSERT_TRUE(one.save(false));
    EXPECT_EQ(1, count("select count(*) from contactgroupmap where position = 2"));
    ASSERT_TRUE(ContactGroupMap::removeRecordsForGroup(30));
    // The remaining row is the link of contact 3 to group 31.
    EXPECT_EQ(1, count("select count(*) from contactgroupmap"));

    ContactGroupNotes notes;
    notes.id(30);
    notes.text("Meets on Tuesdays");
    ASSERT_TRUE(notes.save(false));
    // Not loaded, so save tries a second insert for group 30 and is refused. The same object can
    // still load the existing row afterwards.
    ContactGroupNotes again;
    again.id(30);
    EXPECT_FALSE(again.save(false)) << "a second notes row for the group";
    ASSERT_TRUE(again.load(30));
    EXPECT_EQ("Meets on Tuesdays", again.text().toUtf8());

    // A group whose id the caller set keeps it.
    ContactGroup given;
    given.id(77);
    ASSERT_TRUE(given.save());
    EXPECT_EQ(77, given.id());
    // The counter stood at 30 and the first group used that number. The next is still 31, so
    // saving the group with the given id 77 took none.
    EXPECT_EQ(31, db.getNextID(ContactGroup::IdCounter, "", false));
}

DABRIK_ENGINE_TESTS(ContactTexts);

} // namespace
