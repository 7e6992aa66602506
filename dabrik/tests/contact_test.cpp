// Contacts on a real database: ids under a lagging counter, codes and their scan-code rows,
// the loads, the soft delete all or nothing, text that round-trips, names, ids from codes,
// status colours, addresses by slot, user-defined values, and workstations saving at once.
#include "ContactTestSupport.h"

#include "ChildProcess.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactFlag.h"
#include "dabrik/ContactNotes.h"
#include "dabrik/UDFData.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

class Contacts : public ContactTest {
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        if (HasFatalFailure())
            return;
        // The soft delete also removes member rows, so that table has to exist here.
        exec("create table if not exists member (id int, organisation int)");
    }
    // The definitions of user-defined fields are kept by the class, not by a contact, so they
    // would reach into the next test if they were not unloaded.
    void TearDown() override
    {
        ContactData::unloadUserDefinedFields();
        ContactTest::TearDown();
    }
    // A contact row written past the record class.
    void row(int id, const std::string &code = "")
    {
        // Goes round save on purpose to give states that save would not leave: no scan-code row is
        // written, the counter does not move, and an empty code is stored as null.
        exec("insert into contact (id, code, surname) values (" + std::to_string(id) + ", " +
             (code.empty() ? std::string("null") : "'" + code + "'") + ", 'Row" +
             std::to_string(id) + "')");
    }
    // The single text a query gives.
    std::string text(const std::string &sql)
    {
        zeviq::ZKValue value;
        EXPECT_EQ(0u, db.execute(ZKString(sql), value)) << sql;
        return value.toString().toUtf8();
    }
    // Gives the scan codes of type 2 as one text, each as code:contact followed by a blank and in
    // order of contact, for example "CARD13:13 NEW21:21 ". No rows give an empty text. Codes of
    // other types are left out, so a test has to count those itself.
    std::string scanCodes()
    {
        db::DBRecordSet rows;
        EXPECT_EQ(0u, db.execute("select code, type, objid from scancode where type = 2 order by "
                                 "objid, code",
                                 rows));
        std::string text;
        for (auto it = rows.iterator(); it.hasNext();) {
            db::DBRecord &r = it.next();
            text += r.getString(0).toUtf8() + ":" + r.getString(2).toUtf8() + " ";
        }
        return text;
    }
};

TEST_P(Contacts, ALaggingCounterIsMovedPastTheTable)
{
    row(7);
    row(12);
    // The counter points at 7, which is taken. Stepping to the next free number would give 8, but
    // the save has to go past the highest id in the table, 12, and take 13. The counter then
    // stands at 14, and the code is the new id filled up to six digits after MBR.
    ASSERT_EQ(0u, db.setNextID(Contact::IdCounter, "", 7));
    Contact c;
    c.surname("Smith");
    ASSERT_TRUE(c.save(false));
    EXPECT_EQ(13, c.id());
    EXPECT_EQ(14, db.getNextID(Contact::IdCounter, "", false));
    EXPECT_EQ("MBR000013", c.code().toUtf8());
    EXPECT_EQ("MBR000013:13 ", scanCodes());

    Contact next;
    ASSERT_TRUE(next.save(false));
    EXPECT_EQ(14, next.id());
}

TEST_P(Contacts, LoadsByCodeAndByNumber)
{
    Contact c;
    // An id set beforehand is kept by a contact's save, unlike that of an address, which takes a
    // new one from its counter.
    c.id(13);
    c.surname("Smith");
    ASSERT_TRUE(c.save(false));
    ASSERT_EQ("MBR000013", c.code().toUtf8());
    row(20, "X20"); // no scan-code row

    struct Case {
        const char *code;
        bool byNumber;
        int found; // 0: not found
    };
    // A code is found whatever the case of its letters. Plain digits are taken as an id only when
    // byNumber is set, so "13" is found one way and not the other. Contact 20 has no scan-code row
    // but is still found by its number. The texts with quotes must be compared as plain values: if
    // they became part of the statement, they would match every row.
    const Case cases[] = {
        {"MBR000013", false, 13}, {"mbr000013", false, 13},  {"13", true, 13}, {"13", false, 0},
        {"20", true, 20},         {"X20", true, 0},          {"", true, 0},    {"99", true, 0},
        {"' OR '1'='1", true, 0}, {"' OR '1'='1", false, 0},
    };
    const std::string before = dabriktest::snapshot(db);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.byNumber ? " by number" : ""));
        Contact loaded;
        EXPECT_EQ(c.found != 0, loaded.load(c.code, c.byNumber));
        EXPECT_EQ(c.found != 0, loaded.isLoaded());
        if (c.found) {
            EXPECT_EQ(c.found, loaded.id());
        }
    }
    EXPECT_EQ(before, dabriktest::snapshot(db)) << "loads change nothing";

    Contact byId;
    ASSERT_TRUE(byId.load(13));
    EXPECT_EQ("Smith", byId.surname().toUtf8());
    EXPECT_FALSE(Contact().load(99));
}

TEST_P(Contacts, AChangedCodeRenamesItsScanCodeRow)
{
    Contact c;
    c.id(13);
    ASSERT_TRUE(c.save(false));
    Contact loaded;
    ASSERT_TRUE(loaded.load(13));
    loaded.code("CARD13");
    ASSERT_TRUE(loaded.save(false));
    // The row is changed and not joined by a second one, so the old code stops finding the
    // contact.
    EXPECT_EQ("CARD13:13 ", scanCodes());
    Contact byNew;
    EXPECT_TRUE(byNew.load("CARD13"));
    EXPECT_FALSE(Contact().load("MBR000013"));

    // A contact whose row has no scan code gets one.
    row(21, "OLD21");
    Contact old;
    ASSERT_TRUE(old.load(21));
    old.code("NEW21");
    ASSERT_TRUE(old.save(false));
    EXPECT_EQ("CARD13:13 NEW21:21 ", scanCodes());
}

TEST_P(Contacts, TheScanCodeIsWrittenOnlyWithItsContact)
{
    row(5, "R5");
    // A second insert of contact 5 is refused: the code goes nowhere.
    Contact duplicate;
    duplicate.id(5);
    duplicate.code("DUP5");
    // The id is taken, so the insert of the contact fails, and the scan code that belongs to it
    // must not stay behind. Otherwise DUP5 would lead to contact 5, which was stored with the code
    // R5.
    EXPECT_FALSE(duplicate.save(false));
    EXPECT_EQ("", scanCodes());
    EXPECT_FALSE(Contact().load("DUP5"));

    // A code another contact has already: the new contact is not written either.
    Contact first;
    first.code("SHARED");
    ASSERT_TRUE(first.save(false));
    Contact second;
    second.code("SHARED");
    // Here the contact itself could be stored and the scan code is what clashes. The two are
    // written together or not at all, so no contact row may remain, and the code still leads to
    // the first contact.
    EXPECT_FALSE(second.save(false));
    EXPECT_EQ(0, count("select count(*) from contact where id = " + std::to_string(second.id())));
    Contact scanned;
    ASSERT_TRUE(scanned.load("SHARED"));
    EXPECT_EQ(first.id(), scanned.id());
}

TEST_P(Contacts, SoftDeleteIsAllOrNothing)
{
    Contact c;
    c.id(13);
    ASSERT_TRUE(c.save(false));
    // This code has the same objid but type 3, and it must outlive the delete. Deleting by objid
    // alone would take it along.
    exec("insert into scancode (code, type, objid) values ('PASS13', 3, 13)");
    exec("insert into member (id, organisation) values (13, 1), (13, 2), (14, 1)");

    ASSERT_TRUE(Contact::deleteByID(13));
    Contact deleted;
    ASSERT_TRUE(deleted.load(13));
    EXPECT_TRUE(deleted.deleted());
    // The contact's row stays and only its code is replaced. The id is part of the mark, so the
    // marks of two deleted contacts differ.
    EXPECT_EQ("!DELETED-13!", deleted.code().toUtf8());
    EXPECT_TRUE(deleted.hasErrorFlag());
    EXPECT_EQ(0, count("select count(*) from member where id = 13"));
    EXPECT_EQ(1, count("select count(*) from member where id = 14"));
    EXPECT_EQ("", scanCodes());
    EXPECT_EQ(1, count("select count(*) from scancode where type = 3"));

    // With the member table gone the second statement fails: the first and third are undone.
    Contact other;
    other.id(14);
    ASSERT_TRUE(other.save(false));
    exec("drop table member");
    EXPECT_FALSE(Contact::deleteByID(14));
    Contact kept;
    ASSERT_TRUE(kept.load(14));
    EXPECT_FALSE(kept.deleted());
    EXPECT_EQ("MBR000014", kept.code().toUtf8());
    EXPECT_EQ("MBR000014:14 ", scanCodes());
}

TEST_P(Contacts, TextRoundTripsAsGiven)
{
    // The texts hold what could end or change a statement if they were pasted into it: quotes,
    // backslashes, semicolons and comment marks. The name in UTF-8 is split into two literals
    // before its letter d, because d is a hex digit and would otherwise be read as part of the
    // escape in front of it.
    const char *const texts[] = {
        "O'Brien",
        "back\\slash\\",
        "semi; colon; drop table contact",
        "\"quoted\"",
        "Zo\xc3\xab M\xc3\xbcller-\xc5\x81\xc3\xb3"
        "d\xc5\xba",
        "--comment",
        "'; --",
    };
    int id = 100;
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        Contact c;
        c.id(++id);
        c.name(text);
        c.surname(text);
        c.company(text);
        ASSERT_TRUE(c.save(false));
        // The notes are stored under the contact's id, and the contact reads them back by the name
        // "notes".
        ContactNotes notes;
        notes.id(id);
        notes.text(text);
        ASSERT_TRUE(notes.save(false));

        Contact read;
        ASSERT_TRUE(read.load(id));
        EXPECT_EQ(text, read.name().toUtf8());
        EXPECT_EQ(text, read.surname().toUtf8());
        EXPECT_EQ(text, read.company().toUtf8());
        EXPECT_EQ(text, read.getString("notes").toUtf8());
    }
    EXPECT_TRUE(db.tableExists("contact"));
}

TEST(ContactNames, FullNameFormats)
{
    struct Case {
        const char *title, *name, *surname, *format, *expected;
    };
    const Case cases[] = {
        {"Mr", "John Robert", "Smith", "%T %F %L", "Mr John Robert Smith"},
        {"Mr", "John Robert", "Smith", "", "Mr John Robert Smith"},
        {"Mr", "John Robert", "Smith", "%I %L", "J R Smith"},
        {"Mr", "John Robert", "Smith", "%L,%F", "Smith, John Robert"},
        {"", "John Robert", "Smith", "%T %F %L", "John Robert Smith"},
        {"", "", "Smith", "", "Smith"},
        {" Dr\t", "  Ann ", " Lee ", "%T %F %L", "Dr Ann Lee"},
        {"Mr", "John", "Smith", "%F %X %L", "John %X Smith"},
        {"Mr", "John", "Smith", "%L%F", "Smith John"},
        {"", " a  b\tc ", "", "%I.", "a b c."},
        {"", "", "", "%T %F %L", ""},
    };
    for (const Case &c : cases) {
        Contact contact;
        contact.title(c.title);
        contact.name(c.name);
        contact.surname(c.surname);
        // The format is wrapped in a ZKString because fullname also takes a bool, and a plain char
        // pointer converts to bool ahead of any class type.
        EXPECT_EQ(c.expected, contact.fullname(ZKString(c.format)).toUtf8()) << c.format;
    }
    Contact contact;
    contact.title("Mrs");
    contact.name("Ann");
    contact.surname("Lee");
    EXPECT_EQ("Mrs Ann Lee", contact.fullname(true).toUtf8());
    EXPECT_EQ("Ann Lee", contact.fullname(false).toUtf8());
}

TEST_P(Contacts, IdsFromScannedCodes)
{
    Contact c;
    c.id(5);
    c.code("123456789");
    ASSERT_TRUE(c.save(false));
    Contact d;
    d.id(6);
    d.code("12345");
    ASSERT_TRUE(d.save(false));
    struct Case {
        const char *code;
        int expected;
    };
    // A code gives an id only if its number is free. 12345 is the code of contact 6, so it gives
    // 0, while 54321 is unused and is returned. A longer code counts with its last nine
    // characters: AB123456780 gives 123456780, but AB123456789 gives 0, since contact 5 has that
    // number as its code. A leading zero, a sign, a blank or a letter among the characters that
    // count gives 0 as well.
    const Case cases[] = {
        {"54321", 54321},   {"12345", 0},
        {"000123", 0},      {"AB123456780", 123456780},
        {"AB123456789", 0}, {"AB012345678", 0},
        {"ABC", 0},         {"", 0},
        {"-5", 0},          {"99999999999", 999999999},
        {"12 34", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, Contact::getNewIDFromCode(c.code)) << c.code;
}

TEST_P(Contacts, StatusColours)
{
    // Type 1 is a warning and type 2 an error. The ids leave gaps, so an id and its position in
    // the list differ from 2 onwards.
    for (const auto &[id, type] : {std::pair{0, 1}, {1, 2}, {3, 1}, {40, 2}}) {
        ContactFlag f;
        f.id(id);
        f.type(type);
        ASSERT_TRUE(f.save(false));
    }
    struct Case {
        const char *name;
        bool cancelled, deleted;
        unsigned flags;
        unsigned colour;
    };
    // Bit n stands for the definition with id n, not for the nth in the list. Bit 3 is id 3, a
    // warning, and gives 30920; by position it would be id 40, an error, and give 255. Bit 2 has
    // no definition and gives 0. An error wins over a warning, and a cancelled or deleted contact
    // has the error colour whatever its flags are.
    const Case cases[] = {
        {"nothing", false, false, 0, 0},
        {"warning flag", false, false, 1u << 0, 30920},
        {"error flag", false, false, 1u << 1, 255},
        {"warning by id 3", false, false, 1u << 3, 30920},
        {"bit 2 has no definition", false, false, 1u << 2, 0},
        {"bits past the list", false, false, 1u << 20, 0},
        {"cancelled over a warning", true, false, 1u << 0, 255},
        {"deleted", false, true, 0, 255},
        {"warning and error", false, false, (1u << 0) | (1u << 1), 255},
    };
    for (const Case &c : cases) {
        Contact contact;
        contact.cancelled(c.cancelled);
        contact.deleted(c.deleted);
        contact.flags(c.flags);
        EXPECT_EQ(c.colour, contact.getStatusColor()) << c.name;
    }
}

TEST_P(Contacts, AddressesBySlot)
{
    Contact c;
    c.id(13);
    // Each address is made when it is first asked for and filled through the pointer. Saving the
    // contact then stores all of them.
    for (int slot = 0; slot < Address::SlotCount; ++slot) {
        Address *a = c.getAddress(slot, false, false);
        ASSERT_NE(nullptr, a);
        a->street(ZKString("Street ") + ZKString::valueOf(slot));
    }
    EXPECT_EQ(nullptr, c.getAddress(5, false, false));
    EXPECT_EQ(nullptr, c.getAddress(-1, false, false));
    ASSERT_TRUE(c.save(false));

    // The names stand in slot order, because the position in this list is used as the slot below.
    const char *const columns[] = {"addresshome", "addressbusiness", "addressother",
                                   "addressinvoice", "addressdelivery"};
    for (int slot = 0; slot < Address::SlotCount; ++slot) {
        SCOPED_TRACE(columns[slot]);
        const long long addressId =
            count(std::string("select ") + columns[slot] + " from contact where id = 13");
        // The contact's column holds the id of an address row, and that row must carry the slot as
        // its type. Checking type and street together shows up two slots that were swapped.
        EXPECT_EQ(slot, count("select type from address where id = " + std::to_string(addressId)));
        EXPECT_EQ("Street " + std::to_string(slot),
                  text("select street from address where id = " + std::to_string(addressId)));
    }
    Contact read;
    ASSERT_TRUE(read.load(13));
    EXPECT_EQ("Street 2", read.getAddressAsString(2).toUtf8());
    // The primary address selects the slot that nameAndAddress puts under the name, here slot 3.
    read.primaryaddress(3);
    read.name("Ann");
    EXPECT_EQ("Ann\nStreet 3", read.nameAndAddress().toUtf8());
    // An untouched slot is not saved as an empty address.
    Contact empty;
    // Asking for the address makes the object but fills in nothing, so the save must leave 0 in
    // the column and not the id of an empty row.
    empty.getAddress(0, false, false);
    ASSERT_TRUE(empty.save(false));
    EXPECT_EQ(0, count("select addresshome from contact where id = " + std::to_string(empty.id())));
}

TEST_P(Contacts, UserDefinedValuesRoundTrip)
{
    exec("insert into contactudf (fieldname, fieldtype, fieldsize) values ('udf_shoe', 11, 10)");
    // The attach job reads the field definitions, so it has to run after the row is inserted and
    // before udf_shoe is first set.
    ASSERT_EQ(0u, Contact::onAttach(nullptr));
    Contact c;
    c.set("udf_shoe", ZKString("10 wide"));
    ASSERT_TRUE(c.save(false));
    Contact read;
    ASSERT_TRUE(read.load(c.id()));
    EXPECT_EQ("10 wide", read.getString("udf_shoe").toUtf8());
    zeviq::ZKValue value;
    ASSERT_TRUE(read.get("udf_shoe", value));
    EXPECT_EQ("10 wide", value.toString().toUtf8());
    // The first save stored a new value. This one changes a value that is already there, and the
    // contact loaded last must see 11.
    read.set("udf_shoe", ZKString("11"));
    ASSERT_TRUE(read.save(false));
    Contact again;
    ASSERT_TRUE(again.load(c.id()));
    EXPECT_EQ("11", again.getString("udf_shoe").toUtf8());
}

TEST_P(Contacts, OpenJobCopiesCodesAndFillsDeletedMarksOnce)
{
    row(30);
    row(31, "KEEP31");
    exec("insert into scancode (code, type, objid) values ('SC30', 2, 30)");
    exec("update contact set deleted = null");
    // Both steps run only while their stored level is below the target, so levels left by an
    // earlier attach have to be removed for the job to do anything here.
    db.removeOption("tablecheck", "ContactCodeCheck");
    db.removeOption("tablecheck", "ContactDeleteFlag");
    ASSERT_EQ(0u, Contact::onAttach(nullptr));
    Contact c30, c31;
    ASSERT_TRUE(c30.load(30));
    ASSERT_TRUE(c31.load(31));
    // Contact 30 has no code and takes the one from its scan-code row. Contact 31 has a code and
    // keeps it.
    EXPECT_EQ("SC30", c30.code().toUtf8());
    EXPECT_EQ("KEEP31", c31.code().toUtf8());
    EXPECT_EQ(0, count("select count(*) from contact where deleted is null"));
    EXPECT_EQ(2, db.getOptionInteger("tablecheck", "ContactCodeCheck", 0));
    EXPECT_EQ(1, db.getOptionInteger("tablecheck", "ContactDeleteFlag", 0));
}

// Workstations creating contacts at once while counter 1 lags behind the table.
TEST_P(Contacts, WorkstationsSavingAtOnceGetDistinctIdsAndCodes)
{
    for (int id = 1; id <= 50; ++id)
        row(id);
    // Ids 1 to 50 are taken while the counter stands at 1, so the workstations meet the lagging
    // counter together, and the first id to be given out is 51.
    ASSERT_EQ(0u, db.setNextID(Contact::IdCounter, "", 1));
    const int workstations = isSqlite() ? 4 : 8;
    const int each = 250;
    std::vector<std::unique_ptr<zktest::ChildProcess>> stations;
    for (int i = 0; i < workstations; ++i) {
        stations.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_RECORDS_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8(),
            "contacts", std::to_string(each), "W" + std::to_string(i)}));
        ASSERT_TRUE(stations.back()->started());
        // Each program reports that it is ready and then waits for a line. The word go is sent
        // only when all have reported, so the saves overlap and are not spread out by the time
        // each program takes to start.
        ASSERT_EQ("ready", stations.back()->readLine());
    }
    for (auto &s : stations)
        s->write("go\n");
    for (auto &s : stations)
        EXPECT_EQ(0, s->wait()) << "every save of every workstation succeeded";
    const int made = workstations * each;
    // Every id above 50 comes from these saves, 1000 on SQLite and 2000 elsewhere. The counts of
    // distinct ids and codes must match, since a lost or repeated number would make one of them
    // smaller.
    EXPECT_EQ(made, count("select count(*) from contact where id > 50"));
    EXPECT_EQ(made + 50, count("select count(distinct id) from contact"));
    EXPECT_EQ(made, count("select count(distinct code) from contact where id > 50"));
    EXPECT_EQ(made, count("select count(*) from scancode where type = 2"));
    EXPECT_EQ(0, count("select count(*) from scancode s where type = 2 and not exists (select 1 "
                       "from contact c where c.id = s.objid and c.code = s.code)"))
        << "every scan code points at its contact";
}

DABRIK_ENGINE_TESTS(Contacts);

} // namespace
