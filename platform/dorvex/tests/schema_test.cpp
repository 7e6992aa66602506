// Tables from definitions, and records written and read through them, on every engine.
#include <gtest/gtest.h>

#include "DbTestEngines.h"
#include "TestRecords.h"
#include "dorvex/DBGeneralDatabase.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

using zeviq::ZKString;
using zeviq::ZKValue;

namespace {

// Takes record classes from their column definitions to a table and back: checkTable() makes or
// widens the table, insertRecord() stores a record, and getRecord() or execute() reads it again
// for comparison. fill() supplies the stored values and the expectations repeat its arithmetic, so
// the two have to change together. The SchemaTest cases work through the inherited db on the
// engine given as parameter, and later counts in a test build on the rows its earlier steps left.
// The DataObjectTest cases use no database and follow a record's flags and saved key through
// changes and copies.
zeviq::ZKBuffer everyByte()
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    // With this last 0 the buffer has 257 bytes and a NUL at both ends, so a value cut at a NUL or
    // stripped of a trailing one compares unequal.
    bytes.push_back(0);
    return zeviq::ZKBuffer(bytes);
}

// Sets neither "id", which the database is to give, nor the "select" column of the extended
// definitions. Only number, big, ratio and name depend on n; for n = 1 they are 1999999999,
// 9000000000000000001, 1.1 and "name 1".
void fill(EveryType &r, int n)
{
    r.set("flag", true);
    r.set("tiny", static_cast<signed char>(-5));
    r.set("small", static_cast<short>(-300));
    r.set("number", 2000000000 - n);
    r.set("big", 9000000000000000000LL + n);
    r.set("ratio", 0.1 + n);
    r.set("birthday", zeviq::ZKDate(29, 2, 2024));
    r.set("created", zeviq::ZKLocalTime(2026, 12, 27, 23, 59, 58));
    r.set("name", ZKString::format("name %d", n));
    r.set("notes", ZKString(std::string(20000, 'x')) + "Zoë");
    r.set("password", "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    r.set("balance", zeviq::ZKMoney(-123456789012LL));
    r.set("photo", everyByte());
}

} // namespace

// The tests count on starting without rows of their own tables: TransactionsRollBack, for one,
// expects 0 rows in coded after its first rollback.
class SchemaTest : public zktest::DbEngineTest {};

TEST_P(SchemaTest, TableFromDefinitionsGrowsWithoutLosingRows)
{
    // Only lends its definitions to checkTable(); it is never stored.
    EveryType proto;
    ASSERT_EQ(0u, db.checkTable(proto)) << db::DBDatabase::lastErrorText().toUtf8();
    ASSERT_TRUE(db.tableExists("order"));
    ASSERT_EQ(0u, db.checkTable(proto)) << "a second check of an unchanged table changes nothing";

    db::DBFieldInfo info;
    ASSERT_EQ(0u, db.getFieldInfo("order", "id", info));
    EXPECT_TRUE(info.isAutoIncrement());
    ASSERT_EQ(0u, db.getFieldInfo("order", "name", info));
    EXPECT_FALSE(info.isAutoIncrement());
    EXPECT_EQ(db::DB_TYPE_TEXT, info.type);
    EXPECT_NE(0u, db.getFieldInfo("order", "nosuchcolumn", info));
    // The same question is answered with true further down, once the extended definitions have
    // added the column.
    EXPECT_FALSE(db.tableHasField("order", "select"));

    // Every type goes in and comes back as it was; the ids come from the database.
    std::vector<int> ids;
    for (int n = 0; n < 3; ++n) {
        EveryType r;
        fill(r, n);
        ASSERT_EQ(0u, db.insertRecord(r)) << db::DBDatabase::lastErrorText().toUtf8();
        // fill() set no id, so this value was put into the record by insertRecord().
        ids.push_back(r.getInt32("id"));
        EXPECT_GT(ids.back(), 0);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);

    EveryType r;
    // The middle row, filled with n = 1; the expectations below are fill()'s values for that n.
    ASSERT_EQ(0u, db.getRecord(r, ZKString::format("where id = %d", ids[1])))
        << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_TRUE(r.isLoaded());
    EXPECT_FALSE(r.isChanged());
    EXPECT_EQ(ids[1], r.getSavedIdentifier("id").toInt32());
    EXPECT_TRUE(r.getBoolean("flag"));
    EXPECT_EQ(-5, r.getInt32("tiny"));
    EXPECT_EQ(-300, r.getInt32("small"));
    EXPECT_EQ(2000000000 - 1, r.getInt32("number"));
    // Too large for a double to hold exactly: a value that passed through one on its way would
    // lose the final 1.
    EXPECT_EQ(9000000000000000001LL, r.getInt64("big"));
    EXPECT_DOUBLE_EQ(1.1, r.getDouble("ratio"));
    EXPECT_EQ(zeviq::ZKDate(29, 2, 2024), r.getDate("birthday"));
    EXPECT_EQ(zeviq::ZKLocalTime(2026, 12, 27, 23, 59, 58), r.getTime("created"));
    EXPECT_EQ(ZKString("name 1"), r.getString("name"));
    EXPECT_EQ(ZKString(std::string(20000, 'x')) + "Zoë", r.getString("notes"));
    EXPECT_EQ(zeviq::ZKMoney(-123456789012LL), r.getMoney("balance"));
    EXPECT_EQ(everyByte(), r.getValue("photo").toBuffer());

    // An update reports the rows it changed; one that matches nothing says so.
    r.set("name", "renamed");
    // An empty value is written as NULL, which the read into "again" confirms by finding no ratio
    // in the record.
    r.set("ratio", ZKValue());
    ASSERT_EQ(0u, db.updateRecord(r, ZKString::format("where id = %d", ids[1])));
    EXPECT_EQ(1, db.changedRowCount());
    ASSERT_EQ(0u, db.updateRecord(r, ZKString::format("where id = %d", ids[1])))
        << "the same values again";
    // The row counts because the where clause matched it, though no stored value differs from the
    // new one. An engine that counts only altered rows would give 0 here.
    EXPECT_EQ(1, db.changedRowCount());
    EXPECT_EQ(DB_STATUS_NO_ROW, db.updateRecord(r, "where id = -1"));
    EveryType again;
    ASSERT_EQ(0u, db.getRecord(again, "where name = " + db.sqlQuote("renamed")));
    EXPECT_EQ(ids[1], again.getInt32("id"));
    EXPECT_FALSE(again.contains("ratio")) << "a NULL column reads as no value";
    EXPECT_EQ(DB_STATUS_NO_ROW, db.getRecord(again, "where id = -1"));
    // Text after the semicolon makes a second statement, which is refused with a status of its
    // own. The count of 3 that follows shows that the delete did not run.
    EXPECT_EQ(DB_STATUS_MULTIPLE_STATEMENTS,
              db.getRecord(again, "where id = 1; delete from \"order\""));

    // The dialect's other literals work in where clauses.
    EXPECT_EQ(3, db.getRecordCount("order", "where flag = " + db.sqlBooleanString(true)));
    EXPECT_EQ(0, db.getRecordCount("order", "where flag = " + db.sqlBooleanString(false)));
    EXPECT_EQ(3, db.getRecordCount("order", "where birthday = " +
                                                db.sqlDateString(zeviq::ZKDate(29, 2, 2024))));
    // The column stands once on each side of a strict comparison: 28 February < 29 February < 1
    // March 2024, so the literals have to compare as dates in both places.
    EXPECT_EQ(3, db.getRecordCount(
                     "order", "where birthday < " + db.sqlDateString(zeviq::ZKDate(1, 3, 2024)) +
                                  " and " + db.sqlDateString(zeviq::ZKDate(28, 2, 2024)) +
                                  " < birthday"));
    // The literal of an empty date still makes a valid clause: the result is 0 rows, not the -1
    // that a failed count gives.
    EXPECT_EQ(0,
              db.getRecordCount("order", "where birthday = " + db.sqlDateString(zeviq::ZKDate())));
    EXPECT_EQ(1, db.getRecordCount("order", "where name like " +
                                                db.sqlQuote("renamed" + db.sqlLikeWildcard())));
    // Two, since the row filled with n = 1 is now "renamed" and only "name 0" and "name 2" still
    // match.
    EXPECT_EQ(2, db.getRecordCount("order", "where name like " +
                                                db.sqlQuote("name " + db.sqlLikeWildcard())));

    // An explicit id is kept.
    EveryType given;
    fill(given, 9);
    given.set("id", 5000);
    ASSERT_EQ(0u, db.insertRecord(given)) << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(5000, given.getInt32("id"));

    // The extended definitions add a column (a reserved word) and a unique index named "key".
    EveryType extended;
    // extend() is called on each object that is to use the new column, as kept and clash do below.
    extended.extend();
    ASSERT_EQ(0u, db.checkTable(extended)) << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_TRUE(db.tableHasField("order", "select"));
    ASSERT_EQ(0u, db.checkTable(extended));
    db::DBRecordSet rows;
    ASSERT_EQ(0u, db.execute("select count(*) from " + db.sqlIdentifier("order"), rows));
    ASSERT_TRUE(rows.next());
    // The three filled rows and the one with id 5000 are all still there after the table was
    // widened.
    EXPECT_EQ(4, rows.current().getInt64(0));
    EveryType kept;
    kept.extend();
    ASSERT_EQ(0u, db.getRecord(kept, ZKString::format("where id = %d", ids[2])));
    EXPECT_EQ(ZKString("name 2"), kept.getString("name"));
    EXPECT_EQ(everyByte(), kept.getValue("photo").toBuffer());
    // Gives a stored row the value that clash repeats below; without it the refused insert would
    // have no duplicate to meet.
    kept.set("select", "one");
    ASSERT_EQ(0u, db.updateRecord(kept, ZKString::format("where id = %d", ids[2])));
    EveryType clash;
    clash.extend();
    fill(clash, 7);
    clash.set("select", "one");
    EXPECT_NE(0u, db.insertRecord(clash)) << "the new unique index is in force";
}

TEST_P(SchemaTest, QuotedKeysFindTheirRows)
{
    Coded proto;
    ASSERT_EQ(0u, db.checkTable(proto));
    // Each code would break a literal that is quoted carelessly: an inner quote, a backslash right
    // before the closing quote, a NUL, a quote followed by another statement, and characters of
    // several UTF-8 bytes. The NUL text is built with its length, 6, because a plain C string
    // would end after "nul".
    const std::vector<ZKString> codes = {
        ZKString("O'Brien"), ZKString("back\\slash\\"), ZKString(std::string("nul\0in", 6)),
        ZKString("a';drop table coded;--"), ZKString("日本 😀 Zoë")};
    for (size_t i = 0; i < codes.size(); ++i) {
        Coded c;
        c.set("code", codes[i]);
        c.set("n", static_cast<int>(i));
        ASSERT_EQ(0u, db.insertRecord(c)) << db::DBDatabase::lastErrorText().toUtf8();
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        Coded c;
        ASSERT_EQ(0u, db.getRecord(c, "where code = " + db.sqlQuote(codes[i]))) << i;
        // n is the code's index, so it proves that the right row was found even where the text
        // itself is not compared.
        EXPECT_EQ(static_cast<int>(i), c.getInt32("n"));
        if (!(GetParam() == "odbc" && codes[i].find(u'\0') >= 0)) { // see the text test
            EXPECT_EQ(codes[i], c.getString("code"));
        }
        // Compared with the text as read, not with codes[i], so it also holds on odbc where the
        // comparison above is left out.
        EXPECT_EQ(c.getString("code"), c.getSavedIdentifier("code").toString());
    }
    zeviq::ZKArray<db::DBGenericDataObject> rows;
    ASSERT_EQ(0u, db.execute("select code, n from coded order by n", rows));
    ASSERT_EQ(static_cast<int>(codes.size()), rows.size());
    EXPECT_EQ(4, rows[4].getInt32("n"));
    EXPECT_TRUE(rows[4].isLoaded());
    EXPECT_EQ(codes[4], rows[4].getString("code"));
    ZKValue count;
    ASSERT_EQ(0u, db.execute("select count(*) from coded", count));
    EXPECT_EQ(5, count.toInt32());
    // count still holds 5 from the query before; a query without rows has to empty it rather than
    // leave the old value.
    EXPECT_EQ(DB_STATUS_NO_ROW, db.execute("select n from coded where n = 99", count));
    EXPECT_TRUE(count.isEmpty());
    EXPECT_EQ(5, db.getRecordCount("coded", ""));
    // Of the values 0 to 4 only 4 is greater than 3.
    EXPECT_EQ(1, db.getRecordCount("coded", "where n > " + ZKString::valueOf(3)));
    // The clause must bring its own "where". A count that can't be made is -1, which keeps it
    // apart from a count of 0.
    EXPECT_EQ(-1, db.getRecordCount("coded", "n > 3"));
    EXPECT_EQ(-1, db.getRecordCount("coded; drop table coded", ""));
}

TEST_P(SchemaTest, BoundValuesNeverShowInErrorTexts)
{
    Coded proto;
    ASSERT_EQ(0u, db.checkTable(proto));
    // All three contain 4711, so one search finds even a part of the value in a message, whatever
    // became of its quotes.
    for (const char *secret : {"secret-4711", "O'Secret-4711", "secret-4711'"}) {
        SCOPED_TRACE(secret);
        Coded c;
        c.set("code", secret);
        ASSERT_EQ(0u, db.insertRecord(c)) << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_NE(0u, db.insertRecord(c)) << "the unique index refuses the second";
        const std::string text = db::DBDatabase::lastErrorText().toUtf8();
        // An empty text would pass the search below without proving anything.
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(std::string::npos, text.find("4711")) << text;
        Coded other;
        other.set("code", "another");
        ASSERT_EQ(0u, db.insertRecord(other));
        // Here the duplicate comes from an update: c would give the row "another" the code that
        // its first insert already stored.
        EXPECT_NE(0u, db.updateRecord(c, "where code = 'another'"));
        EXPECT_EQ(std::string::npos, db::DBDatabase::lastErrorText().toUtf8().find("4711"))
            << db::DBDatabase::lastErrorText().toUtf8();
        // Empties the table so that the next round can insert "another" again.
        ASSERT_EQ(0u, db.execute("delete from coded"));
    }
}

TEST_P(SchemaTest, TransactionsRollBack)
{
    Coded proto;
    ASSERT_EQ(0u, db.checkTable(proto));
    ASSERT_EQ(0u, db.beginTransaction());
    Coded c;
    c.set("code", "kept?");
    ASSERT_EQ(0u, db.insertRecord(c));
    ASSERT_EQ(0u, db.rollbackTransaction());
    EXPECT_EQ(0, db.getRecordCount("coded", ""));
    ASSERT_EQ(0u, db.beginTransaction());
    ASSERT_EQ(0u, db.insertRecord(c));
    ASSERT_EQ(0u, db.commitTransaction());
    EXPECT_EQ(1, db.getRecordCount("coded", ""));
    // The transaction has just been committed, so there is none left to commit.
    EXPECT_NE(0u, db.commitTransaction());

    // An inner rollback undoes the whole.
    ASSERT_EQ(0u, db.beginTransaction());
    c.set("code", "outer");
    ASSERT_EQ(0u, db.insertRecord(c));
    ASSERT_EQ(0u, db.beginTransaction());
    c.set("code", "inner");
    ASSERT_EQ(0u, db.insertRecord(c));
    ASSERT_EQ(0u, db.rollbackTransaction());
    EXPECT_NE(0u, db.commitTransaction());
    // The one row is "kept?" from the earlier commit; "outer" went together with "inner".
    EXPECT_EQ(1, db.getRecordCount("coded", ""));
}

ZK_DB_ENGINE_TESTS(SchemaTest);

namespace {

// arg must point to an int that outlives the job's registration, as the static runs does.
unsigned countingJob(void *arg)
{
    ++*static_cast<int *>(arg);
    return 0;
}

unsigned failingJob(void *) { return 0xC1000042u; }

} // namespace

TEST_P(SchemaTest, RegisteredClassesAndJobs)
{
    // Registration takes addresses and this body runs once for each engine, so the objects are
    // static: the pointers stay valid after the test, and each run registers the same ones again.
    static EveryType every;
    static Coded coded;
    ASSERT_EQ(0u, db::DBGeneralDatabase::registerDataObject("EveryType", &every));
    ASSERT_EQ(0u, db::DBGeneralDatabase::registerDataObject("Coded", &coded));
    EXPECT_NE(0u, db::DBGeneralDatabase::registerDataObject("Nothing", nullptr));
    ASSERT_EQ(0u, db.checkTables()) << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_TRUE(db.tableExists("order"));
    EXPECT_TRUE(db.tableExists("coded"));

    static int runs = 0;
    static db::DBGeneralDatabaseJob counting(countingJob, &runs);
    static db::DBGeneralDatabaseJob failing(failingJob, nullptr);
    // Keeps a later engine's run from registering the jobs a second time; the counts below need
    // counting to run once for each call.
    static bool registered = false;
    if (!registered) {
        db::DBGeneralDatabase::registerOpenJob(&counting);
        db::DBGeneralDatabase::registerOpenJob(&failing);
        db::DBGeneralDatabase::registerCloseJob(&counting);
        registered = true;
    }
    // runs is static and carries over from one engine to the next, so only its growth is compared.
    const int before = runs;
    EXPECT_EQ(0xC1000042u, db.runOpenJobs()) << "the failure is reported after every job ran";
    EXPECT_EQ(before + 1, runs);
    // Only counting was registered for closing, so no failure is reported here.
    EXPECT_EQ(0u, db.runCloseJobs());
    EXPECT_EQ(before + 2, runs);
}

TEST(DataObjectTest, FlagsAndCopies)
{
    EveryType r;
    EXPECT_FALSE(r.isLoaded());
    EXPECT_FALSE(r.isChanged());
    r.set("name", "x");
    EXPECT_TRUE(r.isChanged());
    // The column is defined as "name": field names are found whatever their case.
    EXPECT_EQ(db::DB_TYPE_TEXT, r.getFieldType("NAME"));
    EXPECT_EQ(0, r.getFieldType("nosuch"));
    EXPECT_TRUE(r.isTableField("photo"));
    r.setLoaded(true);
    r.set("id", 3);
    // Has to follow the setting of id, since it saves the key as it is now; the copy below takes
    // over this 3.
    r.saveIdentifier();
    EveryType copy(r);
    EXPECT_TRUE(copy.isLoaded());
    EXPECT_EQ(3, copy.getSavedIdentifier("id").toInt32());
    EXPECT_EQ(zeviq::ZKString("x"), copy.getString("name"));
    copy.clear();
    EXPECT_FALSE(copy.isLoaded());
    EXPECT_FALSE(copy.contains("name"));
    zeviq::ZKArray<db::DBTableIndex> indexes;
    ASSERT_TRUE(r.getTableIndexDefs(indexes));
    EXPECT_EQ(2, indexes.size());
    EXPECT_EQ(zeviq::ZKString("name,birthday"), indexes[1].columns);
}

// The saved key is taken only when something could change it: whatever changes the record
// after saveIdentifier(), the saved key stays the key as it was, in the record and its copies.
TEST(DataObjectTest, TheSavedKeyIsTheKeyAsItWasWhateverChangesAfter)
{
    struct Change {
        const char *what;
        void (*apply)(Coded &);
        const char *saved; // the saved key after the change
    };
    const Change changes[] = {
        {"set", [](Coded &r) { r.set("code", "new"); }, "old"},
        {"flag", [](Coded &r) { r.setFlag("code", 3, true); }, "old"},
        {"remove", [](Coded &r) { r.remove("code"); }, "old"},
        {"clear", [](Coded &r) { r.clear(); }, "old"},
        {"a copy changed, then assigned back",
         [](Coded &r) {
             // Made after r's key was saved, the copy carries "old" as its saved key, and
             // assigning it back returns that key along with the new code.
             Coded copy(r);
             copy.set("code", "new");
             EXPECT_EQ(zeviq::ZKString("old"), copy.getSavedIdentifier("code").toString());
             r = copy;
         },
         "old"},
        {"another record assigned over",
         [](Coded &r) {
             // Assignment replaces the saved key too: r ends with "other", neither its own "old"
             // nor the record's current "changed".
             Coded other;
             other.set("code", "other");
             other.saveIdentifier();
             other.set("code", "changed");
             r = other;
         },
         "other"},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        // Asking for the saved key might itself settle it, so each change is tried both with and
        // without a reading before it.
        for (const bool askedFirst : {false, true}) {
            Coded r;
            r.set("code", "old");
            r.set("n", 1);
            r.saveIdentifier();
            if (askedFirst)
                EXPECT_EQ(zeviq::ZKString("old"), r.getSavedIdentifier("code").toString());
            c.apply(r);
            EXPECT_EQ(zeviq::ZKString(c.saved), r.getSavedIdentifier("code").toString());
            // The saved key holds code alone, although n was set when it was saved.
            EXPECT_EQ(1, r.savedIdentifier().count());
            // A new save replaces the old key, also in a record whose code was removed or cleared.
            r.set("code", "later");
            r.saveIdentifier();
            EXPECT_EQ(zeviq::ZKString("later"), r.getSavedIdentifier("code").toString());
        }
    }
}
