// Members on a real database: loads through the contact, storage by id and organisation,
// expiry and the status tests, colours and lines, the display texts and report fields, the
// balance, and the contacts of members read in bulk.
#include "DabrikTestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "dabrik/ContactFlag.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/Member.h"
#include "dabrik/MemberType.h"
#include "pellum/Card.h"
#include "pellum/Pellum.h"

using dabriktest::OpenedEngineTest;
using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

// Loads, changes and saves members, each of which is a row per contact and organisation joined to
// a contact object of its own. The tests write through Member or plain SQL, then read back through
// a fresh object, since contacts and members are cached in theDabrik and a changed row may not
// show until the cache is cleared or grows old. The helper member makes a contact with its
// membership and flag defines a flag. Later tests cover reports, cards, bulk reading, moving, the
// member cache with its ageing, a second database, and threads reading while the cache is cleared.
class Members : public OpenedEngineTest {
protected:
    void SetUp() override
    {
        OpenedEngineTest::SetUp();
        if (HasFatalFailure())
            return;
        theDabrik.attachAppConfig(config.config.get());
        DabrikClock::set(zeviq::ZKLocalTime(ZKDate(10, 3, 2026), 9, 0, 0));
        // The tests use small ids of their own choosing, so a contact cached under the same id
        // must not answer for the new row.
        theDabrik.clearContactMap();
    }
    long long count(const std::string &sql) { return dabriktest::number(db, sql); }
    bool isSqlite() const { return scratch->engine() == "sqlite"; }
    // Returns the number of SELECT statements this connection has run, or -1 if it cannot be read.
    // The count is per session, so other connections do not disturb it, and "show" is not a SELECT
    // and does not add to it.
    long long selects()
    {
        db::DBRecordSet rows;
        if (db.execute("show session status like 'Com_select'", rows) != 0)
            return -1;
        auto it = rows.iterator();
        return it.hasNext() ? it.next().getString(1).toInt64() : -1;
    }
    // A contact with a member row in the organisation.
    Member member(int id, int organisation = 1)
    {
        exec("insert into contact (id, name, surname) values (" + std::to_string(id) +
             ", 'Ann', 'Lee" + std::to_string(id) + "')");
        Member m;
        m.contact().id(id);
        // The contact row was made in SQL, so the object is marked as loaded. A contact not marked
        // so would be saved as a new one along with the member.
        m.contact().setLoaded(true);
        m.id(id);
        m.organisation(organisation);
        EXPECT_TRUE(m.save(false));
        Member loaded;
        EXPECT_TRUE(loaded.load(id, organisation));
        return loaded;
    }
    static void flag(int id, int type, unsigned color, const ZKString &text)
    {
        ContactFlag f;
        f.id(id);
        f.type(type);
        f.color(color);
        f.text(text);
        ASSERT_TRUE(f.save(false));
        // The list of flags is held in memory, so it is read again for the new definition to
        // count.
        theDabrik.updateContactFlags();
    }
    static ZKDate today() { return DabrikClock::today(); }

    zktest::TempFolder tmp;
    // Built from tmp and therefore declared after it: fields are constructed in order of
    // declaration and destroyed in reverse.
    dabriktest::TestConfig config{tmp, ZK_RESOURCE_DIR};
};

TEST_P(Members, StatusTable)
{
    flag(3, ContactFlag::Warning, 0, "Watch");
    struct Case {
        const char *name;
        int expiresIn; // days from today; 1000: no expiry date
        // -1 stands for no quota, while 0 means that no visits are left.
        int quota;
        bool banned, suspended, contactWarning;
        bool expired;
        // Both are -1 without an expiry date. Otherwise the one that does not apply is 0, and on
        // the day of expiry both are.
        int toExpiry, sinceExpiry;
        // The first is hasErrorFlag(false), which counts expiry as an error. The second is
        // hasErrorFlag(true), which leaves expiry out but still reports a ban or a suspension.
        bool error, errorIgnoringExpiry;
        unsigned color;
        const char *status;
    };
    // Marks "no expiry date" in the table; it lies far outside the day offsets used.
    const int never = 1000;
    // The rows sit on both sides of each limit: 14 days still warns and 15 does not, the day of
    // expiry is not yet expired and the day after is. A used-up quota warns but is no error. Where
    // several states meet, their texts are joined by commas and the error colour 255 wins over a
    // warning's.
    const Case cases[] = {
        {"expires today", 0, -1, false, false, false, false, 0, 0, false, false, 33023,
         "Expires Today"},
        {"expired yesterday", -1, -1, false, false, false, true, 0, 1, true, false, 255, "Expired"},
        {"no expiry date", never, -1, false, false, false, false, -1, -1, false, false, 0, ""},
        {"expires in a day", 1, -1, false, false, false, false, 1, 0, false, false, 33023,
         "Expires in 1 day"},
        {"expires in 14 days", 14, -1, false, false, false, false, 14, 0, false, false, 33023,
         "Expires in 14 days"},
        {"expires in 15 days", 15, -1, false, false, false, false, 15, 0, false, false, 0, ""},
        {"no visits left", never, 0, false, false, false, false, -1, -1, false, false, 33023,
         "No visits remaining"},
        {"one visit left", never, 1, false, false, false, false, -1, -1, false, false, 33023,
         "Only 1 visits remaining"},
        {"six visits left", never, 6, false, false, false, false, -1, -1, false, false, 0, ""},
        {"banned", never, -1, true, false, false, false, -1, -1, true, true, 255, "Banned"},
        {"suspended with a contact warning", never, -1, false, true, true, false, -1, -1, true,
         true, 255, "Suspended, Watch"},
        {"a contact warning", never, -1, false, false, true, false, -1, -1, false, false, 30920,
         "Watch"},
        {"expired and banned", -3, -1, true, false, false, true, 0, 3, true, true, 255,
         "Expired, Banned"},
    };
    int id = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Member m = member(++id);
        // The date is left unset for such a case, since adding 1000 days would give a real expiry.
        if (c.expiresIn != never)
            m.expires(today() + c.expiresIn);
        m.visitquota(c.quota);
        m.banned(c.banned);
        m.suspended(c.suspended);
        ASSERT_TRUE(m.save(false));
        // 8 is 1 << 3, the bit of the warning flag 3 defined at the start.
        if (c.contactWarning)
            exec("update contact set flags = 8 where id = " + std::to_string(id));
        // Making the member has already loaded its contact, so without this the load below could
        // find the contact as it was before its flags changed.
        theDabrik.clearContactMap();
        Member loaded;
        ASSERT_TRUE(loaded.load(id, 1));
        EXPECT_EQ(c.expired, loaded.expired());
        EXPECT_EQ(c.toExpiry, loaded.daysToExpiry());
        EXPECT_EQ(c.sinceExpiry, loaded.daysSinceExpiry());
        EXPECT_EQ(c.expiresIn == never, loaded.doesNotExpire());
        EXPECT_EQ(c.error, loaded.hasErrorFlag(false));
        EXPECT_EQ(c.errorIgnoringExpiry, loaded.hasErrorFlag(true));
        EXPECT_EQ(c.color, loaded.getStatusColor());
        EXPECT_EQ(c.status, loaded.getString("status").toUtf8());
        EXPECT_EQ(std::to_string(c.quota), loaded.getString("visitquota").toUtf8())
            << "the member's own quota, not the contact's";
    }
}

TEST_P(Members, FlagColoursAndTexts)
{
    // Flag 3 has neither text nor colour. It is therefore listed under the substitute name
    // "UserFlag3" and passed over when a colour is looked for.
    flag(3, ContactFlag::Information, 0, "");
    flag(5, ContactFlag::Information, 65280, "Green");
    flag(6, ContactFlag::Information, 16711680, "Blue");
    Member m = member(7);
    // Bits 3 and 5 are set, so the texts come in the order of the bits and the colour is that of
    // flag 5.
    m.memberflags((1u << 3) | (1u << 5));
    ASSERT_TRUE(m.save(false));
    EXPECT_EQ(65280u, m.getStatusColor()) << "the first set flag with a colour";
    EXPECT_EQ("UserFlag3, Green", m.getString("memberflags").toUtf8());

    // The member's own flags come before the contact's, so they are cleared to let the contact's
    // colour through.
    m.memberflags(0);
    ASSERT_TRUE(m.save(false));
    // 64 is 1 << 6, the bit of the blue flag.
    exec("update contact set flags = 64 where id = 7");
    theDabrik.clearContactMap();
    Member reread;
    ASSERT_TRUE(reread.load(7, 1));
    EXPECT_EQ(16711680u, reread.getStatusColor()) << "then the contact's flags";
    EXPECT_EQ("Blue", reread.getString("flags").toUtf8()) << "the contact's own flag list";
    EXPECT_TRUE(reread.getString("memberflags").isEmpty());
}

TEST_P(Members, OwnColumnsAndTextsAreTheMembersOwn)
{
    Member m = member(8);
    m.visitquota(4);
    m.cancelled(true);
    m.visitor(true);
    m.joined(ZKDate(1, 2, 2020));
    m.enrollment(12);
    ASSERT_TRUE(m.save(false));
    // The contact now says 0 where the member says 1, so the "cancelled" text shows which of the
    // two answered.
    exec("update contact set cancelled = 0 where id = 8");
    Member loaded;
    ASSERT_TRUE(loaded.load(8, 1));
    struct Case {
        const char *name;
        const char *text;
    };
    // The names are the member's own columns except "surname", which is passed on to the contact.
    // Dates without a value read "Never" for renewal and expiry.
    const Case cases[] = {
        {"visitquota", "4"},  {"cancelled", "1"},   {"banned", "0"}, {"suspended", "0"},
        {"visitor", "1"},     {"enrollment", "12"}, {"typeid", "0"}, {"surname", "Lee8"},
        {"renewed", "Never"}, {"expires", "Never"}, {"points", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, loaded.getString(c.name).toUtf8()) << c.name;
    // The exact form of the date is left open here; it only has to be neither empty nor the
    // "Unknown" shown for a member without a joining date.
    EXPECT_FALSE(loaded.getString("joined").isEmpty());
    EXPECT_NE("Unknown", loaded.getString("joined").toUtf8());
    EXPECT_EQ("Unknown", Member().getString("joined").toUtf8());
    EXPECT_EQ("Never", loaded.expiresAsString().toUtf8());
}

TEST_P(Members, RemoveDeletesOnlyThisMembership)
{
    Member first = member(9, 1);
    // The second membership shares contact 9 and differs only in its organisation, so a delete by
    // id alone would take both rows.
    Member second;
    second.contact().id(9);
    second.contact().setLoaded(true);
    second.id(9);
    second.organisation(2);
    ASSERT_TRUE(second.save(false));
    EXPECT_FALSE(Member().remove()) << "not loaded: nothing runs";
    ASSERT_TRUE(first.remove());
    EXPECT_EQ(0, count("select count(*) from member where id = 9 and organisation = 1"));
    EXPECT_EQ(1, count("select count(*) from member where id = 9 and organisation = 2"));
    // The contact outlives the membership, as the one in organisation 2 still refers to it.
    EXPECT_EQ(1, count("select count(*) from contact where id = 9"));
}

TEST_P(Members, LoadsThroughTheContact)
{
    Member fresh;
    fresh.contact().surname("Moss");
    fresh.organisation(3);
    fresh.type(1);
    // The member takes its id from the contact, so the contact has to be stored first to have one.
    // Its code is also there only after this save.
    ASSERT_TRUE(fresh.save(false)) << "saves its new contact first";
    const int id = fresh.id();
    ASSERT_NE(0, id);
    EXPECT_EQ(id, fresh.contact().id());
    const ZKString code = fresh.contact().code();
    ASSERT_FALSE(code.isEmpty());

    Member byCode;
    ASSERT_TRUE(byCode.load(code, 3));
    EXPECT_EQ(id, byCode.id());
    EXPECT_EQ("Moss", byCode.contact().surname().toUtf8());
    EXPECT_EQ("Standard", byCode.typeAsString().toUtf8());
    EXPECT_FALSE(Member().load(code, 4)) << "no membership in that organisation";
    Member byNumber;
    // With true as the third argument a number is accepted as the contact's id. With false the
    // text is matched as a code only, and an id in text form finds nothing.
    EXPECT_TRUE(byNumber.load(ZKString::valueOf(id), 3, true));
    EXPECT_FALSE(Member().load(ZKString::valueOf(id), 3, false));
    EXPECT_FALSE(Member().load("NOSUCH", 3));

    // The row is written in SQL, since saving through Member would have made the contact too.
    exec("insert into member (id, organisation) values (777, 1)");
    Member orphan;
    EXPECT_FALSE(orphan.load(777, 1)) << "a member without its contact is not loaded";
    EXPECT_FALSE(orphan.isLoaded());

    byCode.visitquota(3);
    ASSERT_TRUE(byCode.save(true)) << "force makes no difference";
    // Saving a loaded member again updates its row, so there is still one row, now with the new
    // quota.
    EXPECT_EQ(1, count("select count(*) from member where id = " + std::to_string(id)));
    EXPECT_EQ(3, count("select visitquota from member where id = " + std::to_string(id)));
}

TEST_P(Members, ContactKeysAreSetShownAndSavedWithANewMember)
{
    // The keys an on-screen form reads and writes by name: the contact's columns and its home
    // address, e-mail and phones.
    struct Case {
        const char *key;
        const char *text;
    };
    const Case cases[] = {
        {"title", "Dr"},           {"name", "Ann Beth"},         {"surname", "Moss"},
        {"m_addr1", "1 Mill Row"}, {"m_addr2", "Upper End"},     {"m_town", "Holt"},
        {"m_county", "Norfolk"},   {"m_postcode", "NR25 6AB"},   {"m_email", "ann@example.org"},
        {"m_phone", "01263 1234"}, {"m_mobile", "07700 900123"},
    };
    // No contact is loaded or set up beforehand: the keys alone fill the contact that the new
    // member already carries.
    Member fresh;
    fresh.organisation(1);
    for (const Case &c : cases)
        fresh.set(c.key, ZKString(c.text));
    fresh.set("birthday", ZKDate(12, 4, 1990));
    // Reading back before the save shows that the values are held in the objects and need no row
    // yet.
    for (const Case &c : cases)
        EXPECT_EQ(c.text, fresh.getString(c.key).toUtf8()) << "before the save: " << c.key;
    zeviq::ZKValue value;
    ASSERT_TRUE(fresh.get("m_town", value));
    EXPECT_EQ("Holt", value.toString().toUtf8());
    ASSERT_TRUE(fresh.save(false));

    // The cache is emptied so that the texts below come from the stored rows and not from a
    // contact kept in memory.
    theDabrik.clearContactMap();
    Member loaded;
    ASSERT_TRUE(loaded.load(fresh.id(), 1));
    for (const Case &c : cases)
        EXPECT_EQ(c.text, loaded.getString(c.key).toUtf8()) << "stored: " << c.key;
    EXPECT_EQ(ZKDate(12, 4, 1990), loaded.contact().birthday());
    // The two address keys are the lines of one street text, joined by a line break.
    EXPECT_EQ("1 Mill Row\nUpper End",
              loaded.contact().getAddress(0, true, false)->street().toUtf8());
    // Five keys belong to the address, and together they must make one row, not one each.
    EXPECT_EQ(1, count("select count(*) from address where town = 'Holt'"));

    // Emptying the second line also takes away the line break, so no blank line is left at the end
    // of the street.
    loaded.set("m_addr2", ZKString());
    EXPECT_EQ("1 Mill Row", loaded.contact().getAddress(0, true, false)->street().toUtf8());
    loaded.set("visitquota", 6);
    EXPECT_EQ(6, loaded.visitquota()) << "the member's own columns stay the member's";
}

TEST_P(Members, ACardOfTheMemberTakesItsTypesDesignAndItsPhoto)
{
    Member m = member(12);
    // There is no member type 43, so the card design goes by the placeholder name "MemberType
    // #43". The 1 passed to findTemplate is the card type that a member gives for CARDTYPE.
    m.type(43);
    zeviq::ZKValue photo;
    ASSERT_TRUE(m.get("CARDPHOTO", photo));
    Card card;
    card.load(&m, false);
    ASSERT_NE(nullptr, card.getTemplate());
    EXPECT_EQ(card.getTemplate(), thePellum.findTemplate(1, "MemberType #43"));
    // The card keeps the address of the member it was given and not a copy, so the member has to
    // live as long as the card uses it.
    EXPECT_EQ(&m, card.getData());
    card.getPhoto();
    EXPECT_EQ(photo.toString(), card.photoPath());
    EXPECT_EQ("Lee12", card.expandFields("${surname}").toUtf8());
    // Takes the member out of the card again before the test's objects go.
    card.load(nullptr, false);
}

TEST_P(Members, CardValuesTypeNamesAndReportFields)
{
    Member m = member(11);
    // Type 42 has no row either, so the name asked for first is the placeholder. It must not stick
    // when the type changes to 1 below.
    m.type(42);
    zeviq::ZKValue value;
    ASSERT_TRUE(m.get("CARDTYPE", value));
    EXPECT_EQ(1, value.toInt32());
    ASSERT_TRUE(m.get("CARDNAME", value));
    EXPECT_EQ("MemberType #42", value.toString().toUtf8());
    ASSERT_TRUE(m.get("surname", value));
    EXPECT_EQ("Lee11", value.toString().toUtf8());
    m.type(1);
    EXPECT_EQ("Standard", m.getString("type").toUtf8()) << "a new type forgets the name";

    zeviq::ZKArray<ReportField> fields;
    ASSERT_TRUE(m.getReportFields(fields, false));
    int contactFields = 0;
    // The table of definitions ends with a null field name. Counting it here keeps the test right
    // when contact fields are added.
    for (const reportfielddef *d = Contact::ReportFieldDefs; d->fieldName; ++d)
        ++contactFields;
    // The contact's fields come first and the member's ten follow, so index contactFields is the
    // first member field, "joined".
    ASSERT_EQ(contactFields + 10, fields.size());
    EXPECT_EQ("contact", fields[0].tableName().toUtf8());
    EXPECT_EQ("joined", fields[contactFields].fieldName().toUtf8());
    EXPECT_EQ("member", fields[contactFields].tableName().toUtf8());
    EXPECT_EQ("loyaltypoints", fields[fields.size() - 1].fieldName().toUtf8());

    zeviq::ZKArray<ReportField> selected;
    // With true only the preselected fields come back, those with flag 4 set, and five of the
    // member's ten are among them.
    ASSERT_TRUE(m.getReportFields(selected, true));
    for (int i = 0; i < selected.size(); ++i)
        EXPECT_EQ(1, selected[i].flag(4)) << selected[i].fieldName().toUtf8();
    EXPECT_EQ(5, std::count_if(selected.begin(), selected.end(), [](const ReportField &f) {
                  return f.tableName() == ZKString("member");
              }));
}

TEST_P(Members, PointsComeFromTheBalanceOnce)
{
    Member m = member(12, 2);
    // This first read finds no balance row and gives 0, and the object remembers that 0. A row
    // added afterwards shows only in a newly loaded object.
    EXPECT_EQ(0, m.points());
    exec("insert into loyaltypoints (id, organisation, amount) values (12, 2, 350)");
    EXPECT_EQ(0, m.points()) << "read once per object";
    Member again;
    ASSERT_TRUE(again.load(12, 2));
    EXPECT_EQ(350, again.points());
    EXPECT_EQ("350", again.getString("loyaltypoints").toUtf8());
    // The value is set in the object alone, so the table still holds 350; points are changed for
    // good by booking them.
    again.points(400);
    EXPECT_EQ(400, again.points());
    EXPECT_EQ(350, count("select amount from loyaltypoints where id = 12"))
        << "the setter writes nothing";
}

TEST_P(Members, MembersReadInBulkTakeTheirContactsInBatches)
{
    // Ten rounds of 100 rows each, starting at 1, 101 and so on to 901, make 1000 members with few
    // statements.
    for (int id = 1; id <= 1000; id += 100) {
        std::string contacts = "insert into contact (id, surname) values ";
        std::string members = "insert into member (id, organisation) values ";
        for (int k = id; k < id + 100; ++k) {
            contacts +=
                (k == id ? "(" : ", (") + std::to_string(k) + ", 'S" + std::to_string(k) + "')";
            members += (k == id ? "(" : ", (") + std::to_string(k) + ", 1)";
        }
        exec(contacts);
        exec(members);
    }
    // The counter exists only on the servers, not in SQLite, where the values are still checked
    // but not the number of queries.
    const long long before = isSqlite() ? 0 : selects();
    zeviq::ZKArray<Member> members;
    ASSERT_TRUE(Member::loadRecords(members, "where organisation = 1", ""));
    ASSERT_EQ(1000, members.size());
    // Taken before the surnames are read, to tell the queries of the load from those of the
    // reading.
    const long long afterLoad = isSqlite() ? 0 : selects();
    for (int i = 0; i < members.size(); ++i)
        ASSERT_EQ("S" + std::to_string(members[i].id()), members[i].getString("surname").toUtf8());
    if (!isSqlite()) {
        // One SELECT reads the member rows and 1000 / 50 = 20 read the contacts. Fetching each
        // contact by itself would take 1001.
        EXPECT_EQ(1 + 20, afterLoad - before) << "the rows, then the contacts 50 at a time";
        EXPECT_EQ(0, selects() - afterLoad) << "every contact from the cache";
    }

    zeviq::ZKArray<Member> one;
    ASSERT_TRUE(Member::loadRecordsForContact(one, 500));
    ASSERT_EQ(1, one.size());
    EXPECT_EQ(-1, one[0].visitquota()) << "no quota where the column is empty";
}

// A member moved, as arrays and the cache move them, is the member it was, with its contact,
// and is saved as that member.
TEST_P(Members, AMovedMemberKeepsItsValuesAndItsContact)
{
    Member loaded = member(61);
    loaded.visitquota(4);
    ASSERT_TRUE(loaded.save(false));
    Member moved(std::move(loaded));
    EXPECT_EQ(61, moved.id());
    EXPECT_EQ(4, moved.visitquota());
    EXPECT_EQ("Lee61", moved.getString("surname").toUtf8());
    EXPECT_TRUE(moved.isLoaded());
    // The target is a loaded member with a row of its own, so the assignment has to replace its id
    // and contact as well as its values.
    Member over = member(62);
    over = std::move(moved);
    EXPECT_EQ(61, over.id());
    EXPECT_EQ("Lee61", over.getString("surname").toUtf8());
    over.visitquota(5);
    // This save must go to row 61. Had the target kept any of its old key, the quota of 5 would
    // have landed in row 62.
    ASSERT_TRUE(over.save(false));
    Member again;
    ASSERT_TRUE(again.load(61, 1));
    EXPECT_EQ(5, again.visitquota());
    ASSERT_TRUE(again.load(62, 1));
    EXPECT_EQ(-1, again.visitquota()) << "the member moved over is left as it was stored";
}

TEST_P(Members, TheMemberCacheKeepsWhatItHandedOut)
{
    EXPECT_EQ(nullptr, theDabrik.findMember(50, 1, false));
    // With true an unknown key gets an empty member that carries the id and organisation but is
    // not loaded. It stays in the cache, so the next look-up returns the same object even with
    // false.
    Member *empty = theDabrik.findMember(50, 1, true);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(50, empty->id());
    EXPECT_EQ(1, empty->organisation());
    EXPECT_FALSE(empty->isLoaded());
    EXPECT_EQ(empty, theDabrik.findMember(50, 1, false)) << "now cached";

    Member m = member(51, 2);
    m.visitquota(9);
    ASSERT_TRUE(m.save(false));
    Member *found = theDabrik.findMember(51, 2, false);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(9, found->visitquota());
    EXPECT_EQ("Lee51", found->getString("surname").toUtf8());
    EXPECT_EQ(nullptr, theDabrik.findMember(51, 1, false)) << "keyed by the organisation too";
    // A place answers as the look-up by key would, through every change of the key's member.
    Dabrik::MemberPlace place, none;
    EXPECT_EQ(found, theDabrik.currentMember(51, 2, &place));
    EXPECT_EQ(found, theDabrik.currentMember(place));
    EXPECT_EQ(nullptr, theDabrik.currentMember(52, 2, &none));
    EXPECT_EQ(nullptr, theDabrik.currentMember(none));
    exec("update member set visitquota = 3 where id = 51");
    // The entry counts as old at exactly 60000 ms: 59999 still answers with the cached quota of 9,
    // one more millisecond does not.
    DabrikClock::advance(59999);
    EXPECT_EQ(9, theDabrik.findMember(51, 2, false)->visitquota()) << "younger than 60 s";
    DabrikClock::advance(1);
    // currentMember does not read the database, so an old entry gives null. It is findMember that
    // reads the row again and makes the entry current.
    EXPECT_EQ(nullptr, theDabrik.currentMember(place)) << "60 s old";
    Member *reloaded = theDabrik.findMember(51, 2, false);
    EXPECT_EQ(3, reloaded->visitquota());
    // The place belongs to the key's entry and not to one object, so it now leads to the new
    // member.
    EXPECT_EQ(reloaded, theDabrik.currentMember(place));
    // Callers may still hold the earlier pointer, so a reload puts a new object beside the old one
    // and does not change or free it.
    EXPECT_EQ(9, found->visitquota()) << "the object handed out is left as it was";
    DabrikClock::advance(60000);
    // The row is read again but equals what is cached, so the same object stays in use and the
    // entry is young once more.
    EXPECT_EQ(reloaded, theDabrik.findMember(51, 2, false)) << "an unchanged row makes nothing new";
    // Only the contact changes here, so comparing the member row alone would miss it.
    exec("update contact set surname = 'Moved' where id = 51");
    DabrikClock::advance(60000);
    Member *moved = theDabrik.findMember(51, 2, false);
    EXPECT_NE(reloaded, moved) << "a changed contact is a change";
    EXPECT_EQ("Moved", moved->getString("surname").toUtf8());

    EXPECT_EQ(moved, theDabrik.currentMember(place));

    theDabrik.clearMemberMap();
    EXPECT_EQ(nullptr, theDabrik.currentMember(place)) << "its entry is gone";
    EXPECT_EQ(3, reloaded->visitquota()) << "still readable after a clear";
    EXPECT_EQ("Lee51", reloaded->getString("surname").toUtf8());
    // Earlier objects are still alive after the clear, so the new member cannot happen to have the
    // same address as the old one.
    EXPECT_NE(moved, theDabrik.findMember(51, 2, false));
    // The key is cached again, but as another entry, and a place taken from the cleared one must
    // not match it.
    EXPECT_EQ(nullptr, theDabrik.currentMember(place)) << "nor is it the key's new entry";
}

// The same ids name other rows in another database: what was cached from the first is not
// what the second holds.
TEST_P(Members, AnotherDatabaseAttachedShowsItsOwnMembersAndContacts)
{
    Member m = member(52, 2);
    m.visitquota(9);
    ASSERT_TRUE(m.save(false));
    // These look-ups put member and contact 52 in the cache, so that a stale answer could show
    // after the switch.
    ASSERT_EQ(9, theDabrik.findMember(52, 2, false)->visitquota());
    ASSERT_EQ("Lee52", theDabrik.findContact(52, false)->surname().toUtf8());

    // A second scratch database with the same engine parameter; the rows below reuse id 52 and
    // organisation 2 with other values.
    zktest::DbScratch second(GetParam());
    ASSERT_TRUE(second.problem().empty()) << second.problem();
    db::DBGeneralDatabase other;
    ASSERT_EQ(0u, other.open(second.type(), second.params()));
    theDabrik.attachDB(&other, false);
    ASSERT_EQ(0u, other.execute("insert into contact (id, name, surname) values (52, 'Bo', "
                                "'Other')"));
    ASSERT_EQ(0u,
              other.execute("insert into member (id, organisation, visitquota) values (52, 2, 4)"));
    const Member *there = theDabrik.findMember(52, 2, false);
    ASSERT_NE(nullptr, there);
    EXPECT_EQ(4, there->visitquota());
    EXPECT_EQ("Other", there->getString("surname").toUtf8());
    EXPECT_EQ("Other", theDabrik.findContact(52, false)->surname().toUtf8());

    // The first database is attached again to see its own values return, and also because the
    // second one is a local that goes when the test ends.
    theDabrik.attachDB(&db, false);
    EXPECT_EQ(9, theDabrik.findMember(52, 2, false)->visitquota());
    EXPECT_EQ("Lee52", theDabrik.findContact(52, false)->surname().toUtf8());
}

TEST_P(Members, ReadersNeverSeeAFreedOrHalfReadMember)
{
    for (int id = 60; id < 70; ++id)
        member(id);
    DabrikClock::reset();
    theDabrik.clearMemberMap();
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t)
        readers.emplace_back([&, t] {
            for (int i = 0; !stop; ++i) {
                // The offset by thread keeps the readers on different members: thread 3 in round 9
                // reads 60 + 12 % 10 = 62.
                const int id = 60 + (i + t) % 10;
                const Member *m = theDabrik.findMember(id, 1, false);
                // Id, type name and surname must all fit the key asked for, so a member that is
                // only partly filled counts as bad just as a null does.
                if (!m || m->id() != id || m->typeAsString() != ZKString("MemberType #0") ||
                    m->getString("surname") != ZKString("Lee") + ZKString::valueOf(id) ||
                    theDabrik.getMemberTypeName(1) != ZKString("Standard"))
                    ++bad;
            }
        });
    // Rounds for a while rather than a number of them: on a busy machine the readers, which
    // take the cache's lock as often as they can, leave the clearing thread few turns.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Runs at least 20 rounds and at most 300, and between those stops once ten seconds are over.
    for (int round = 0; round < 300 && (round < 20 || std::chrono::steady_clock::now() < until);
         ++round) {
        theDabrik.clearMemberMap();
        theDabrik.clearLookupLists();
        // The clearing thread fills the cache again too, so its reads compete with those of the
        // readers for the same keys.
        for (int id = 60; id < 70; ++id)
            theDabrik.findMember(id, 1, false);
    }
    // The readers have no limit of rounds, so without this the joins below would wait for good.
    stop = true;
    for (std::thread &t : readers)
        t.join();
    EXPECT_EQ(0, bad.load());
}

DABRIK_ENGINE_TESTS(Members);

} // namespace
