// The record base on a real database: the standard and variant loads, saves and removes,
// refused where texts, and the display texts of columns.
#include "DabrikTestSupport.h"

#include "zeviq/ZKMoney.h"

using dabriktest::EngineTest;
using zeviq::ZKString;

namespace {

// Gives each test an attached database whose dabrikprobe table holds three rows, ids 1 to 3 with
// codes A to C. The row counts in the tests build on these three.
class Records : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        theDabrik.attachDB(&db, false);
        // Inserted as 3, 1, 2, so that a load in id order cannot pass merely by returning the rows
        // as they were written.
        for (const auto &[id, code] : {std::pair{3, "C"}, {1, "A"}, {2, "B"}})
            exec("insert into dabrikprobe (id, code, title) values (" + std::to_string(id) + ", '" +
                 code + "', 'title " + code + "')");
    }
    // Keeps the order of the records, so comparing the result checks the sorting as well as the
    // selection.
    std::vector<int> ids(const zeviq::ZKArray<ProbeRecord> &records)
    {
        std::vector<int> out;
        for (const ProbeRecord &r : records)
            out.push_back(r.id());
        return out;
    }
};

// Runs each pair of clauses through both the array and the list overload. A text that does not
// begin with the word where, or that carries a second statement, must make the load return false.
TEST_P(Records, LoadRecordsClausesAndBadWhereTexts)
{
    struct Case {
        const char *name, *where, *order;
        bool ok;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"all in id order", "", "", true, {1, 2, 3}},
        {"where and order", "where id > 1", "order by id desc", true, {3, 2}},
        {"quoted text", "where code = 'B'", "", true, {2}},
        {"no match", "where id = 99", "", true, {}},
        {"without the word where", "id = 2", "", false, {}},
        {"a bare word", "x", "", false, {}},
        {"not a where clause", "order by id", "", false, {}},
        {"a second statement", "where id = 1; delete from dabrikprobe", "", false, {}},
        {"a second statement in the order", "", "order by id; delete from dabrikprobe", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zeviq::ZKArray<ProbeRecord> array;
        // The record put in beforehand must be gone after the call: a successful load replaces the
        // contents, and a refused one leaves the container empty, as the cases with ok false
        // expect no ids.
        array.add(ProbeRecord());
        EXPECT_EQ(c.ok, ProbeRecord::loadRecords(array, c.where, c.order));
        EXPECT_EQ(c.ids, ids(array));
        zeviq::ZKList<ProbeRecord> list;
        list.add(ProbeRecord());
        EXPECT_EQ(c.ok, ProbeRecord::loadRecords(list, c.where, c.order));
        EXPECT_EQ(static_cast<int>(c.ids.size()), list.size());
        // Still three rows after the cases that carry a delete, so the text behind the semicolon
        // was not executed.
        EXPECT_EQ(3, db.getRecordCount("dabrikprobe", "")) << "nothing else ran";
    }
    zeviq::ZKArray<ProbeRecord> array;
    ASSERT_TRUE(ProbeRecord::loadRecords(array, "", ""));
    EXPECT_TRUE(array[0].isLoaded());
    EXPECT_FALSE(array[0].isChanged());
    EXPECT_EQ("title A", array[0].title());
}

TEST_P(Records, QuoteKeepsTextAsData)
{
    // Holds a quote, a backslash, a semicolon and a comment mark, each of which could end or alter
    // the literal if quote passed it through unchanged.
    const ZKString tricky = "O'B\\'; delete from probe; --";
    exec("insert into dabrikprobe (id, code) values (7, " + DataObject::quote(tricky).toUtf8() +
         ")");
    zeviq::ZKArray<ProbeRecord> found;
    ASSERT_TRUE(
        ProbeRecord::loadRecords(found, ZKString("where code = ") + DataObject::quote(tricky), ""));
    ASSERT_EQ(1, found.size());
    EXPECT_EQ(tricky, found[0].code());
    ProbeRecord byCode;
    // loadCode gets the raw text, while the where clause above needed quote to be called by hand.
    EXPECT_TRUE(byCode.loadCode(tricky));
    EXPECT_EQ(7, byCode.id());
    EXPECT_EQ(4, db.getRecordCount("dabrikprobe", ""));
}

// Follows one row from insert through update to removal. The clock is fixed so that created and
// updated can be compared exactly, and the counter is set so that the new id is known.
TEST_P(Records, LoadSaveAndRemove)
{
    const zeviq::ZKLocalTime moment(2026, 5, 4, 10, 30, 0);
    DabrikClock::set(moment);
    ASSERT_EQ(0u, db.setNextID(ProbeRecord::IdCounter, "", 40));

    ProbeRecord fresh;
    fresh.title("new");
    ASSERT_TRUE(fresh.save(false));
    EXPECT_EQ(40, fresh.id()) << "a new record takes the counter's next id";
    EXPECT_FALSE(fresh.isLoaded()) << "save leaves the loaded flag alone";
    ProbeRecord read;
    ASSERT_TRUE(read.load(40));
    EXPECT_TRUE(read.isLoaded());
    EXPECT_EQ("new", read.title());
    EXPECT_EQ(moment, read.created());
    EXPECT_EQ(moment, read.updated());

    // One minute in milliseconds: the update must move updated from 10:30 to 10:31 and leave
    // created at 10:30.
    DabrikClock::advance(60 * 1000);
    read.title("changed");
    ASSERT_TRUE(read.save(false));
    ProbeRecord again;
    ASSERT_TRUE(again.load(40));
    EXPECT_EQ("changed", again.title());
    EXPECT_EQ(moment, again.created());
    EXPECT_EQ(zeviq::ZKLocalTime(2026, 5, 4, 10, 31, 0), again.updated());
    EXPECT_EQ(4, db.getRecordCount("dabrikprobe", ""));

    // Forced: a loaded record goes in as a new row with the id it holds.
    again.id(50);
    ASSERT_TRUE(again.save(true));
    EXPECT_EQ(5, db.getRecordCount("dabrikprobe", ""));
    // The first save took 40 and left the counter at 41; the forced insert used its own id 50 and
    // must not have moved it.
    EXPECT_EQ(41, db.getNextID(ProbeRecord::IdCounter, "", false)) << "no id was taken";

    ProbeRecord never;
    // Row 1 exists, so the refusal comes from the record not being loaded and not from a missing
    // row.
    never.id(1);
    EXPECT_FALSE(never.remove());
    EXPECT_EQ(5, db.getRecordCount("dabrikprobe", ""));
    ASSERT_TRUE(read.remove());
    EXPECT_TRUE(read.isLoaded()) << "the record keeps its values and flag";
    EXPECT_EQ("changed", read.title());
    EXPECT_FALSE(ProbeRecord().load(40));
    // Of the five rows only 40 is gone: the three from SetUp and the forced row 50 remain.
    EXPECT_EQ(4, db.getRecordCount("dabrikprobe", ""));
}

// Covers the forms that differ from the plain save and remove: saving by the key that was read,
// always taking a new id for an insert, ids given by the database, and the four ways to remove.
TEST_P(Records, VariantForms)
{
    // Keyed: the row is found by the key it was read with, so the key itself can change.
    ProbeRecord keyed;
    ASSERT_TRUE(keyed.loadCode("B"));
    keyed.code("B2");
    keyed.id(2);
    ASSERT_TRUE(keyed.saveKeyed(false));
    EXPECT_EQ(1, db.getRecordCount("dabrikprobe", "where code = 'B2'"));
    // Three rows as before, so the changed code went into the existing row and no second one was
    // added.
    EXPECT_EQ(3, db.getRecordCount("dabrikprobe", ""));

    // Taking a new id: also when one is set; the loaded flag follows the insert.
    ASSERT_EQ(0u, db.setNextID(ProbeRecord::IdCounter, "", 60));
    ProbeRecord taking;
    // Id 3 belongs to a row from SetUp; the save must ignore it and take 60 from the counter.
    taking.id(3);
    ASSERT_TRUE(taking.saveTakingNewId());
    EXPECT_EQ(60, taking.id());
    EXPECT_TRUE(taking.isLoaded());
    taking.title("second save updates");
    ASSERT_TRUE(taking.saveTakingNewId());
    EXPECT_EQ(1, db.getRecordCount("dabrikprobe", "where title = 'second save updates'"));

    // The database gives the id of an auto-increment table; no counter is used.
    AttachProbe first, second;
    ASSERT_TRUE(first.save(false));
    ASSERT_TRUE(second.save(false));
    EXPECT_GT(first.getInt32("id", 0), 0);
    // Both ids are read from the records without a reload, so save itself has to put the generated
    // id into the record. They are consecutive because nothing else inserts into that table in
    // between.
    EXPECT_EQ(first.getInt32("id", 0) + 1, second.getInt32("id", 0));

    // loaded says whether the record is read first or merely given the id; expected is both the
    // return value and whether the row disappears. loadedAfter and valuesAfter describe the record
    // afterwards, the latter judged by its id alone.
    struct Case {
        const char *name;
        DataObject::RemoveForm form;
        bool loaded, expected, loadedAfter, valuesAfter;
    };
    // RemoveLoadedOnly refuses a record that was not loaded, while RemoveKeepRecord deletes by the
    // id alone. RemoveClearLoaded drops only the flag and leaves id 70; RemoveClearRecord drops
    // the id as well.
    const Case cases[] = {
        {"loaded only, not loaded", DataObject::RemoveLoadedOnly, false, false, false, true},
        {"keep record, not loaded", DataObject::RemoveKeepRecord, false, true, false, true},
        {"clear loaded", DataObject::RemoveClearLoaded, true, true, false, true},
        {"clear record", DataObject::RemoveClearRecord, true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The refused case leaves row 70 behind, so it is deleted before the next case inserts its
        // own.
        exec("delete from dabrikprobe where id = 70");
        exec("insert into dabrikprobe (id, title) values (70, 'doomed')");
        ProbeRecord r;
        if (c.loaded)
            ASSERT_TRUE(r.load(70));
        else
            r.id(70);
        EXPECT_EQ(c.expected, r.removeBy(c.form));
        EXPECT_EQ(c.expected ? 0 : 1, db.getRecordCount("dabrikprobe", "where id = 70"));
        EXPECT_EQ(c.loadedAfter, r.isLoaded());
        EXPECT_EQ(c.valuesAfter, r.id() == 70);
    }
}

// The records reach the database through theDabrik, so detaching it there is enough to make every
// call fail, although db itself is not closed.
TEST_P(Records, SaveFailsWithoutInsertingWhenNoDatabase)
{
    theDabrik.attachDB(nullptr, false);
    ProbeRecord r;
    r.title("nowhere");
    EXPECT_FALSE(r.save(false));
    EXPECT_FALSE(r.load(1));
    zeviq::ZKArray<ProbeRecord> all;
    EXPECT_FALSE(ProbeRecord::loadRecords(all, "", ""));
    EXPECT_EQ("", DataObject::quote("x"));
}

// Formats come from the configuration and replacement texts from the string resources, so both are
// set up before the first column is read.
TEST_P(Records, DisplayTexts)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig cfg(tmp);
    zeviq::zk_registry_setString(zeviq::ZKRegistryCurrentUser, "Software/Halvern/DabrikTest",
                                 "dateformat", "DD.MM.YYYY");
    zeviq::zk_registry_setString(zeviq::ZKRegistryCurrentUser, "Software/Halvern/DabrikTest",
                                 "timeformat", "HH:mm");
    cfg.config->init("DabrikTest");
    theDabrik.attachAppConfig(cfg.config.get());
    zeviq::ZKResourceModule strings;
    // 20131 has a text, 20500 is present but empty, and 20999, used below, is absent.
    strings.loadFromString("20131 = Never\n20500 =\n");
    zeviq::ZKResourceGuard guard(&strings);

    ProbeRecord r;
    r.set("birthday", zeviq::ZKDate(9, 7, 1990));
    // The number counts hundredths: 123456 is shown as 1,234.56.
    r.set("amount", zeviq::ZKMoney(123456));
    r.set("seen", zeviq::ZKLocalTime(2026, 1, 2, 14, 5, 9));
    // The column has a value, so neither the resource text nor the default x may appear.
    EXPECT_EQ("09.07.1990", r.getDateString("birthday", 20131, "x").toUtf8());
    EXPECT_EQ("14:05", r.getTimeString("seen").toUtf8());
    EXPECT_EQ("1,234.56", r.getMoneyString("amount").toUtf8());

    struct Case {
        unsigned id;
        const char *expected;
    };
    // updated is not set on r, so every case shows the replacement: the resource text if there is
    // one, otherwise the default. Id 0, an empty text and a missing text all lead to the default.
    const Case cases[] = {{20131, "Never"}, {0, "default"}, {20500, "default"}, {20999, "default"}};
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, r.getDateString("updated", c.id, "default").toUtf8()) << c.id;
    EXPECT_EQ("", r.getMoneyString("nothing").toUtf8());
    EXPECT_EQ("", r.getTimeString("nothing").toUtf8());

    // Stored and read back, the values give the same texts.
    r.id(80);
    ASSERT_TRUE(r.save(false));
    ProbeRecord back;
    ASSERT_TRUE(back.load(80));
    EXPECT_EQ("09.07.1990", back.getDateString("birthday", 0, "").toUtf8());
    EXPECT_EQ("14:05", back.getTimeString("seen").toUtf8());
    EXPECT_EQ("1,234.56", back.getMoneyString("amount").toUtf8());
    // cfg is local to this test and theDabrik outlives it, so the pointer to its configuration
    // must be given up before the test returns.
    theDabrik.detachAppConfig();
}

DABRIK_ENGINE_TESTS(Records);

} // namespace
