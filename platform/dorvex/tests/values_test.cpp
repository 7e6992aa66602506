// Values at the edges of their types written by insertRecord and read back by every way of
// reading rows, and record sets that read their rows once, on every engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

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

struct EdgeCase {
    const char *what;
    const char *column;
    ZKValue value;
    bool odbc; // false where the ODBC driver is known to lose it (it cuts text at a NUL)
};

std::vector<EdgeCase> edgeCases()
{
    const char16_t withNul[] = {u'a', 0, u'b'};
    const uint8_t bytes[] = {0, 0xFF, 0x27, 0x5C, 0, 0x80};
    return {
        {"text with NUL", "name", ZKValue(ZKString(withNul, 3)), false},
        {"empty text", "name", ZKValue(ZKString("")), true},
        {"UTF-8 beyond the BMP", "notes", ZKValue(ZKString("Zoë – 日本 😀")), true},
        {"largest 64-bit", "big", ZKValue(static_cast<long long>(INT64_MAX)), true},
        {"smallest 64-bit", "big", ZKValue(static_cast<long long>(INT64_MIN)), true},
        {"smallest 32-bit", "number", ZKValue(INT32_MIN), true},
        {"large money", "balance", ZKValue(zeviq::ZKMoney(-9000000000000000000LL)), true},
        {"huge double", "ratio", ZKValue(1e300), true},
        {"third", "ratio", ZKValue(1.0 / 3), true},
        {"first date", "birthday", ZKValue(zeviq::ZKDate(1, 1, 1000)), true},
        {"last date", "birthday", ZKValue(zeviq::ZKDate(31, 12, 9999)), true},
        {"time before 1970", "created", ZKValue(zeviq::ZKLocalTime(1969, 12, 31, 23, 59, 59)),
         true},
        {"time after 2038", "created", ZKValue(zeviq::ZKLocalTime(2038, 1, 19, 3, 14, 8)), true},
        {"no bytes", "photo", ZKValue(zeviq::ZKBuffer()), true},
        {"bytes with NUL", "photo", ZKValue(zeviq::ZKBuffer(bytes, sizeof bytes)), true},
        {"boolean", "flag", ZKValue(true), true},
    };
}

class ValuesTest : public zktest::DbEngineTest {};

TEST_P(ValuesTest, EdgeValuesComeBackAsTheyWent)
{
    EveryType proto;
    ASSERT_EQ(0u, db.checkTable(proto)) << db::DBDatabase::lastErrorText().toUtf8();
    for (const EdgeCase &c : edgeCases()) {
        if (GetParam() == "odbc" && !c.odbc)
            continue;
        SCOPED_TRACE(c.what);
        EveryType r;
        r.set(c.column, c.value);
        r.set("ratio", ZKValue()); // NULL beside it, unless the case is about ratio
        if (ZKString(c.column) == ZKString("ratio"))
            r.set("ratio", c.value);
        ASSERT_EQ(0u, db.insertRecord(r)) << db::DBDatabase::lastErrorText().toUtf8();
        const ZKString where = ZKString::format("where id = %d", r.getInt32("id"));

        EveryType one;
        ASSERT_EQ(0u, db.getRecord(one, where)) << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_TRUE(one.contains(c.column));
        EXPECT_EQ(c.value, one.getValue(c.column)) << one.getValue(c.column).toString().toUtf8();
        if (ZKString(c.column) != ZKString("ratio")) {
            EXPECT_FALSE(one.contains("ratio")) << "NULL reads as no value";
        }

        for (const auto reading : {db::DBRecordSet::ReadInFull, db::DBRecordSet::ReadOnce}) {
            db::DBRecordSet rows(reading);
            ASSERT_EQ(0u,
                      db.execute("select * from " + db.sqlIdentifier("order") + " " + where, rows))
                << db::DBDatabase::lastErrorText().toUtf8();
            ASSERT_TRUE(rows.next());
            EveryType loaded;
            ASSERT_TRUE(loaded.loadCurrentRecord(rows));
            EXPECT_EQ(c.value, loaded.getValue(c.column)) << "reading " << reading;
            EXPECT_FALSE(rows.next());
        }
        ASSERT_EQ(0u, db.execute("delete from " + db.sqlIdentifier("order")));
    }
}

TEST_P(ValuesTest, ReadOnceSetsGoRowByRow)
{
    Coded proto;
    ASSERT_EQ(0u, db.checkTable(proto));
    for (int i = 0; i < 5; ++i) {
        Coded c;
        c.set("code", ZKString::format("c%d", i));
        c.set("n", i);
        ASSERT_EQ(0u, db.insertRecord(c)) << db::DBDatabase::lastErrorText().toUtf8();
    }
    db::DBRecordSet rows(db::DBRecordSet::ReadOnce);
    ASSERT_EQ(0u, db.execute("select n, code from coded order by n", rows))
        << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(db::DBRecordSet::ReadOnce, rows.reading());
    EXPECT_EQ(2, rows.columnCount());
    EXPECT_EQ(1, rows.columnIndex("CODE"));
    EXPECT_EQ(0, rows.rowCount()) << "no row is read before the first next()";
    EXPECT_FALSE(rows.hasCurrent());
    int seen = 0;
    auto it = rows.iterator();
    while (it.hasNext()) {
        EXPECT_TRUE(it.hasNext()) << "looking ahead twice reads no row";
        const db::DBRecord &row = it.next();
        EXPECT_EQ(seen, row.getInt64(0));
        EXPECT_EQ(ZKString::format("c%d", seen), row.getString(1));
        EXPECT_EQ(seen + 1, rows.rowCount());
        if (seen == 2) {
            const db::DBRecordSet copy(rows);
            EXPECT_EQ(2, copy.current().getInt64(0)) << "a copy has the current row";
            db::DBRecordSet again(copy);
            EXPECT_FALSE(again.next()) << "and no further rows";
        }
        ++seen;
    }
    EXPECT_EQ(5, seen);
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.hasCurrent());
    EXPECT_TRUE(rows.current().isNull(0)) << "past the end no column has a value";

    // Reused for a second query, the set keeps its way of reading.
    ASSERT_EQ(0u, db.execute("select count(*) from coded", rows));
    EXPECT_EQ(db::DBRecordSet::ReadOnce, rows.reading());
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(5, rows.current().getInt64(0));

    EXPECT_NE(0u, db.execute("select * from nosuchtable", rows));
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(db::DBDatabase::lastErrorText().isEmpty());

    // A name given twice is one value of the record, the later column's.
    db::DBRecordSet twice;
    ASSERT_EQ(0u, db.execute("select n, code, n + 10 as n from coded order by n", twice))
        << db::DBDatabase::lastErrorText().toUtf8();
    for (int i = 0; i < 2; ++i) { // the second row reuses what the first worked out
        ASSERT_TRUE(twice.next());
        db::DBGenericDataObject generic;
        ASSERT_TRUE(generic.loadCurrentRecord(twice));
        EXPECT_EQ(2, generic.count());
        EXPECT_EQ(i + 10, generic.getInt32("n"));
    }

    // NULL reads as the default given, whatever the column's type.
    for (const char *sql : {"select null", "select max(n) from coded where n < 0",
                            "select max(code) from coded where n < 0"}) {
        SCOPED_TRACE(sql);
        db::DBRecordSet one;
        ASSERT_EQ(0u, db.execute(sql, one)) << db::DBDatabase::lastErrorText().toUtf8();
        ASSERT_TRUE(one.next());
        EXPECT_TRUE(one.current().isNull(0));
        EXPECT_EQ(-7, one.current().getInt64(0, -7));
        EXPECT_EQ(2.5, one.current().getDouble(0, 2.5));
        EXPECT_TRUE(one.current().getString(0).isEmpty());
        zeviq::ZKValue v;
        EXPECT_FALSE(one.current().getValue(0, v));
    }

    // A set read in full keeps its rows after the database has gone.
    db::DBRecordSet full;
    ASSERT_EQ(0u, db.execute("select n from coded order by n", full));
    db.close();
    EXPECT_EQ(5, full.rowCount());
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(full.next());
        EXPECT_EQ(i, full.current().getInt64(0));
    }
}

// Statements run again by their text: each run reads its own rows, the columns as the table
// has them now, and a run left unfinished keeps no other writer out.
// A reader that keeps what it made of a row knows the row read again by its image, whichever
// way it reads, and a change in any one column, a NULL for an empty text among them, loses it.
TEST_P(ValuesTest, ARowReadAgainHasItsImageAndAChangedRowHasNot)
{
    EveryType proto;
    ASSERT_EQ(0u, db.checkTable(proto)) << db::DBDatabase::lastErrorText().toUtf8();
    const uint8_t bytes[] = {0, 0xFF, 0x27};
    const auto insert = [&](const ZKString &name) {
        EveryType r;
        r.set("flag", ZKValue(true));
        r.set("number", 7);
        r.set("big", ZKValue(static_cast<long long>(INT64_MIN)));
        r.set("ratio", 0.5);
        r.set("birthday", ZKValue(zeviq::ZKDate(14, 3, 1990)));
        r.set("created", ZKValue(zeviq::ZKLocalTime(2026, 3, 14, 6, 0, 0)));
        r.set("name", name);
        r.set("notes", ZKString(""));
        r.set("balance", ZKValue(zeviq::ZKMoney(1250)));
        r.set("photo", ZKValue(zeviq::ZKBuffer(bytes, sizeof bytes)));
        EXPECT_EQ(0u, db.insertRecord(r)) << db::DBDatabase::lastErrorText().toUtf8();
        return r.getInt32("id");
    };
    const int ann = insert("Zoë 😀");
    const int twin = insert("Zoë 😀");
    const ZKString table = db.sqlIdentifier("order");
    const auto read = [&](int id, db::DBRecordSet::Reading reading, const char *columns = "*") {
        db::DBRecordSet rows(reading);
        EXPECT_EQ(0u, db.execute(ZKString("select ") + columns + " from " + table +
                                     ZKString::format(" where id = %d", id),
                                 rows))
            << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_TRUE(rows.next());
        return rows;
    };
    const db::DBRecordSet first = read(ann, db::DBRecordSet::ReadInFull);
    const std::string image = first.current().image();
    ASSERT_FALSE(image.empty());
    EXPECT_TRUE(first.current().hasImage(image));
    for (const auto reading : {db::DBRecordSet::ReadInFull, db::DBRecordSet::ReadOnce}) {
        const db::DBRecordSet again = read(ann, reading);
        EXPECT_TRUE(again.current().hasImage(image)) << "read again";
        EXPECT_EQ(again.current().image(), image);
    }
    EXPECT_FALSE(read(twin, db::DBRecordSet::ReadInFull).current().hasImage(image))
        << "another row, alike but for its id";
    EXPECT_FALSE(read(ann, db::DBRecordSet::ReadInFull, "*, 1 as more").current().hasImage(image))
        << "a column more";
    EXPECT_FALSE(read(ann, db::DBRecordSet::ReadInFull).current().hasImage(std::string()));
    EXPECT_FALSE(db::DBRecordSet().current().hasImage(image)) << "no row";
    EXPECT_TRUE(db::DBRecordSet().current().image().empty());

    const struct {
        const char *what;
        const char *set;
    } changes[] = {
        {"a flag", "flag = 0"},
        {"a number", "number = 8"},
        {"a 64-bit number", "big = big + 1"},
        {"a fraction", "ratio = 0.25"},
        {"a date", "birthday = '1990-03-15'"},
        {"a time", "created = '2026-03-14 06:00:01'"},
        {"the last character", "name = 'Zoë 😁'"},
        {"a character more", "name = 'Zoë 😀 '"},
        {"an empty text made NULL", "notes = NULL"},
        {"a NULL made an empty text", "password = ''"},
        {"an amount", "balance = 1251"},
        {"bytes", "photo = NULL"},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0u, db.execute("update " + table + " set " + c.set +
                                 ZKString::format(" where id = %d", ann)))
            << db::DBDatabase::lastErrorText().toUtf8();
        const db::DBRecordSet changed = read(ann, db::DBRecordSet::ReadInFull);
        EXPECT_FALSE(changed.current().hasImage(image));
        EXPECT_NE(changed.current().image(), image);
        // Back as it was, the row has its image again.
        db::DBRecordSet original = read(twin, db::DBRecordSet::ReadInFull);
        ASSERT_EQ(0u, db.execute("delete from " + table + ZKString::format(" where id = %d", ann)));
        EveryType copy;
        copy.loadCurrentRecord(original);
        copy.set("id", ann);
        ASSERT_EQ(0u, db.insertRecord(copy)) << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_TRUE(read(ann, db::DBRecordSet::ReadInFull).current().hasImage(image));
    }
}

TEST_P(ValuesTest, AStatementRunAgainReadsItsOwnRows)
{
    Coded proto;
    ASSERT_EQ(0u, db.checkTable(proto));
    for (int i = 0; i < 3; ++i) {
        Coded c;
        c.set("code", ZKString::format("c%d", i));
        c.set("n", i);
        ASSERT_EQ(0u, db.insertRecord(c)) << db::DBDatabase::lastErrorText().toUtf8();
    }
    const char *sql = "select * from coded order by n";

    // The same text run again while a read-once set still reads its rows (the text has run
    // before, so that the set reads by a statement kept from then).
    for (int i = 0; i < 2; ++i) {
        db::DBRecordSet before;
        ASSERT_EQ(0u, db.execute(sql, before)) << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(3, before.rowCount());
    }
    db::DBRecordSet outer(db::DBRecordSet::ReadOnce);
    ASSERT_EQ(0u, db.execute(sql, outer)) << db::DBDatabase::lastErrorText().toUtf8();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(outer.next());
        EXPECT_EQ(i, outer.current().getInt64(outer.columnIndex("n")));
        db::DBRecordSet inner(db::DBRecordSet::ReadOnce);
        ASSERT_EQ(0u, db.execute(sql, inner)) << db::DBDatabase::lastErrorText().toUtf8();
        int rows = 0;
        while (inner.next())
            EXPECT_EQ(rows++, inner.current().getInt64(inner.columnIndex("n")));
        EXPECT_EQ(3, rows);
    }
    EXPECT_FALSE(outer.next());

    // A column added since the text last ran is among its columns.
    ASSERT_EQ(0u, db.execute("alter table coded add column extra integer"));
    ASSERT_EQ(0u, db.execute("update coded set extra = n * 10"));
    db::DBRecordSet wider;
    ASSERT_EQ(0u, db.execute(sql, wider)) << db::DBDatabase::lastErrorText().toUtf8();
    ASSERT_EQ(3, wider.columnCount());
    ASSERT_EQ(2, wider.columnIndex("extra"));
    ASSERT_TRUE(wider.next());
    ASSERT_TRUE(wider.next());
    EXPECT_EQ(10, wider.current().getInt64(2));

    // A read-once set given up after its first row leaves the table to another writer.
    {
        db::DBRecordSet once(db::DBRecordSet::ReadOnce);
        ASSERT_EQ(0u, db.execute(sql, once));
        ASSERT_TRUE(once.next());
    }
    db::DBDatabase other;
    ASSERT_EQ(0u, other.open(scratch->type(), scratch->params()));
    EXPECT_EQ(0u, other.execute("update coded set n = n + 1"))
        << db::DBDatabase::lastErrorText().toUtf8();
    db::DBRecordSet after;
    ASSERT_EQ(0u, db.execute(sql, after));
    ASSERT_TRUE(after.next());
    EXPECT_EQ(1, after.current().getInt64(after.columnIndex("n")));

    // More texts run in between than a connection keeps statements for: the text still runs.
    for (int i = 0; i < 300; ++i) {
        db::DBRecordSet one;
        ASSERT_EQ(0u, db.execute(ZKString::format("select n from coded where n = %d", i), one));
    }
    db::DBRecordSet later;
    ASSERT_EQ(0u, db.execute(sql, later)) << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(3, later.rowCount());
}

// Rows 0 .. count - 1 in coded, each with a code long enough that together they are more
// than a client takes off the network at once.
void fillCoded(db::DBGeneralDatabase &db, int count)
{
    Coded proto;
    ASSERT_EQ(0u, db.checkTable(proto)) << db::DBDatabase::lastErrorText().toUtf8();
    std::string sql = "insert into coded (code, n) values ";
    for (int i = 0; i < count; ++i)
        sql += (i ? ",('" : "('") + std::string(150, 'c') + std::to_string(i) + "'," +
               std::to_string(i) + ")";
    ASSERT_EQ(0u, db.execute(ZKString(sql.c_str()))) << db::DBDatabase::lastErrorText().toUtf8();
}

// Reads the rest of a read-once set of coded's rows, which must go on from row `next`;
// returns the number of the row after the last.
int readOn(db::DBRecordSet &rows, int next)
{
    while (rows.next())
        EXPECT_EQ(next++, rows.current().getInt64(0));
    return next;
}

constexpr int kManyRows = 2000;
const char *const kAllCoded = "select n, code from coded order by n";

// Whatever else the thread runs on its connection while a read-once set is part way through
// its rows, the set still gives every row, in order.
TEST_P(ValuesTest, AReadOnceSetGivesEveryRowWhateverRunsBesideIt)
{
    fillCoded(db, kManyRows);
    EveryType other;
    ASSERT_EQ(0u, db.checkTable(other));
    const ZKString order = db.sqlIdentifier("order");
    auto insert = [&] {
        EveryType r;
        r.set("name", "beside");
        return db.insertRecord(r);
    };
    auto inTransaction = [&](bool commit) {
        if (unsigned status = db.beginTransaction())
            return status;
        if (unsigned status = insert()) {
            db.rollbackTransaction();
            return status;
        }
        return commit ? db.commitTransaction() : db.rollbackTransaction();
    };
    const std::vector<std::pair<const char *, std::function<unsigned()>>> beside = {
        {"statement", [&] { return db.execute("insert into " + order + " (name) values ('s')"); }},
        {"record insert", insert},
        {"value",
         [&] {
             ZKValue v;
             return db.execute("select count(*) from coded", v);
         }},
        {"record",
         [&] {
             Coded c;
             return db.getRecord(c, "where n = 7");
         }},
        {"set read in full",
         [&] {
             db::DBRecordSet s;
             const unsigned status = db.execute(kAllCoded, s);
             EXPECT_EQ(kManyRows, s.rowCount());
             return status;
         }},
        {"read-once set read through",
         [&] {
             db::DBRecordSet s(db::DBRecordSet::ReadOnce);
             const unsigned status = db.execute(kAllCoded, s);
             EXPECT_EQ(kManyRows, readOn(s, 0));
             return status;
         }},
        {"transaction", [&] { return inTransaction(true); }},
        {"rolled back transaction", [&] { return inTransaction(false); }},
        {"table check", [&] { return db.checkTable(other); }},
        {"counter", [&] { return db.getNextID(1, "", true) > 0 ? 0u : zk_status_getLastError(); }},
    };
    // Before the first row is taken, part way, and after the last row before the end is seen.
    for (const auto &[what, call] : beside)
        for (const int at : {-1, 1, kManyRows - 1}) {
            SCOPED_TRACE(std::string(what) + " after row " + std::to_string(at));
            db::DBRecordSet rows(db::DBRecordSet::ReadOnce);
            ASSERT_EQ(0u, db.execute(kAllCoded, rows)) << db::DBDatabase::lastErrorText().toUtf8();
            int next = 0;
            for (; next <= at; ++next) {
                ASSERT_TRUE(rows.next());
                ASSERT_EQ(next, rows.current().getInt64(0));
            }
            ASSERT_EQ(0u, call()) << db::DBDatabase::lastErrorText().toUtf8();
            if (at >= 0) {
                EXPECT_EQ(at, rows.current().getInt64(0)) << "the current row stays";
                EXPECT_EQ(ZKString(std::string(150, 'c').c_str()) + ZKString::format("%d", at),
                          rows.current().getString(1));
            }
            EXPECT_EQ(kManyRows, readOn(rows, next));
        }

    // Two read-once sets read in turn.
    db::DBRecordSet first(db::DBRecordSet::ReadOnce), second(db::DBRecordSet::ReadOnce);
    ASSERT_EQ(0u, db.execute(kAllCoded, first)) << db::DBDatabase::lastErrorText().toUtf8();
    ASSERT_TRUE(first.next());
    ASSERT_EQ(0u, db.execute("select n from coded order by n desc", second))
        << db::DBDatabase::lastErrorText().toUtf8();
    for (int i = 0; i < kManyRows; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(second.next());
        EXPECT_EQ(kManyRows - 1 - i, second.current().getInt64(0));
        if (i > 0) {
            ASSERT_TRUE(first.next());
        }
        EXPECT_EQ(i, first.current().getInt64(0));
    }
    EXPECT_FALSE(first.next());
    EXPECT_FALSE(second.next());
}

// A read-once set given up part way, or left to outlive its database, lets the connection
// go on and frees what it holds.
TEST_P(ValuesTest, AReadOnceSetGivenUpOrOutlivingItsDatabase)
{
    fillCoded(db, kManyRows);
    const std::vector<std::pair<const char *, std::function<void(db::DBRecordSet &)>>> endings = {
        {"gone", [](db::DBRecordSet &rows) { rows = db::DBRecordSet(); }},
        {"cleared", [](db::DBRecordSet &rows) { rows.clear(); }},
        {"run again",
         [&](db::DBRecordSet &rows) {
             ASSERT_EQ(0u, db.execute(kAllCoded, rows));
             EXPECT_EQ(kManyRows, readOn(rows, 0));
         }},
    };
    for (const auto &[what, end] : endings)
        for (const int read : {0, 1, kManyRows / 2}) {
            SCOPED_TRACE(std::string(what) + " after " + std::to_string(read) + " rows");
            db::DBRecordSet rows(db::DBRecordSet::ReadOnce);
            ASSERT_EQ(0u, db.execute(kAllCoded, rows)) << db::DBDatabase::lastErrorText().toUtf8();
            for (int i = 0; i < read; ++i)
                ASSERT_TRUE(rows.next());
            end(rows);
            ZKValue count;
            ASSERT_EQ(0u, db.execute("select count(*) from coded", count))
                << db::DBDatabase::lastErrorText().toUtf8();
            EXPECT_EQ(kManyRows, count.toInt32());
        }

    for (const auto reading : {db::DBRecordSet::ReadInFull, db::DBRecordSet::ReadOnce})
        for (const bool readRest : {true, false}) {
            SCOPED_TRACE(std::to_string(reading) + (readRest ? " read on" : " given up"));
            db::DBRecordSet rows(reading);
            {
                db::DBDatabase own;
                ASSERT_EQ(0u, own.open(scratch->type(), scratch->params()));
                ASSERT_EQ(0u, own.execute(kAllCoded, rows))
                    << db::DBDatabase::lastErrorText().toUtf8();
                ASSERT_TRUE(rows.next());
                own.close();
            }
            if (readRest) {
                EXPECT_EQ(kManyRows, readOn(rows, 1));
            }
        }
}

TEST_P(ValuesTest, RecordsOfDifferentClassesSaveTheirOwnKeys)
{
    EveryType every;
    Coded coded;
    ASSERT_EQ(0u, db.checkTable(every));
    ASSERT_EQ(0u, db.checkTable(coded));
    every.set("name", "e");
    ASSERT_EQ(0u, db.insertRecord(every)) << db::DBDatabase::lastErrorText().toUtf8();
    coded.set("code", "k1");
    coded.set("n", 4);
    ASSERT_EQ(0u, db.insertRecord(coded)) << db::DBDatabase::lastErrorText().toUtf8();
    for (int round = 0; round < 2; ++round) { // a class seen before, after another
        EveryType e;
        ASSERT_EQ(0u, db.getRecord(e, ""));
        EXPECT_EQ(every.getInt32("id"), e.getSavedIdentifier("id").toInt32());
        EXPECT_TRUE(e.getSavedIdentifier("code").isEmpty());
        Coded c;
        ASSERT_EQ(0u, db.getRecord(c, ""));
        EXPECT_EQ(ZKString("k1"), c.getSavedIdentifier("code").toString());
        EXPECT_TRUE(c.getSavedIdentifier("id").isEmpty());
        EXPECT_EQ(1, c.savedIdentifier().count());
    }
    // A generic row keeps "id" when it has one.
    zeviq::ZKArray<db::DBGenericDataObject> rows;
    ASSERT_EQ(0u, db.execute("select id, name from " + db.sqlIdentifier("order"), rows));
    ASSERT_EQ(1, rows.size());
    EXPECT_EQ(every.getInt32("id"), rows[0].getSavedIdentifier("id").toInt32());
}

// A caller's text that is the very text of the library's insert runs as a statement prepared
// afresh would: its placeholders are NULL, not the values the last insert bound.
TEST_P(ValuesTest, ACallersTextLikeAnInsertBindsNoneOfItsValues)
{
    if (GetParam() != "sqlite") // only there a caller's text shares the insert's statement
        return;
    EveryType proto;
    ASSERT_EQ(0u, db.checkTable(proto));
    for (int i = 0; i < 2; ++i) { // the insert's statement is kept from its second run on
        EveryType e;
        e.set("name", ZKString::format("inserted %d", i));
        ASSERT_EQ(0u, db.insertRecord(e)) << db::DBDatabase::lastErrorText().toUtf8();
    }
    const ZKString insert = "INSERT INTO " + db.sqlIdentifier("order") + " (" +
                            db.sqlIdentifier("name") + ") VALUES (?)";
    db::DBRecordSet none;
    ASSERT_EQ(0u, db.execute(insert, none)) << db::DBDatabase::lastErrorText().toUtf8();
    zeviq::ZKValue count;
    ASSERT_EQ(
        0u, db.execute("select count(*) from " + db.sqlIdentifier("order") + " where name is null",
                       count));
    EXPECT_EQ(1, count.toInt32());
    ASSERT_EQ(0u, db.execute("select count(*) from " + db.sqlIdentifier("order") +
                                 " where name = 'inserted 1'",
                             count));
    EXPECT_EQ(1, count.toInt32());
}

// One record loaded row after row, as callers walk a set, holds each row's values and no
// other: not a value of an earlier row where this one is NULL, nor an earlier, longer text,
// nor a value under the name an earlier row's column had at its place.
TEST_P(ValuesTest, ARecordRefilledRowAfterRowHoldsOnlyThatRow)
{
    Coded proto;
    ASSERT_EQ(0u, db.checkTable(proto));
    struct Row {
        const char *code;
        int n; // 0: NULL
    };
    const Row table[] = {{"a long code of many letters", 1}, {"b", 0}, {"c", 3}, {"d", 0}};
    for (const Row &r : table) {
        Coded c;
        c.set("code", r.code);
        if (r.n)
            c.set("n", r.n);
        ASSERT_EQ(0u, db.insertRecord(c)) << db::DBDatabase::lastErrorText().toUtf8();
    }
    for (const auto reading : {db::DBRecordSet::ReadOnce, db::DBRecordSet::ReadInFull}) {
        SCOPED_TRACE(reading);
        db::DBRecordSet rows(reading);
        // "other" has a value exactly where n has none, so each row's second value is of
        // another column than the row before's.
        ASSERT_EQ(0u, db.execute("select code, n, case when n is null then code else null end "
                                 "as other from coded order by code",
                                 rows))
            << db::DBDatabase::lastErrorText().toUtf8();
        Coded c;
        db::DBGenericDataObject generic;
        for (const Row &r : table) {
            SCOPED_TRACE(r.code);
            ASSERT_TRUE(rows.next());
            ASSERT_TRUE(c.loadCurrentRecord(rows));
            ASSERT_TRUE(generic.loadCurrentRecord(rows));
            EXPECT_EQ(ZKString(r.code), c.getString("code"));
            EXPECT_EQ(ZKString(r.code), c.getSavedIdentifier("code").toString());
            EXPECT_EQ(r.n != 0, c.contains("n"));
            EXPECT_EQ(r.n, c.getInt32("n", 0));
            EXPECT_EQ(2, c.count()) << "code, and n or other";
            EXPECT_EQ(r.n ? ZKString() : ZKString(r.code), generic.getString("other"));
            EXPECT_EQ(r.n == 0, generic.contains("other"));
            EXPECT_EQ(r.n != 0, generic.contains("n"));
            const db::DBGenericDataObject copy(generic);
            EXPECT_EQ(generic.count(), copy.count());
            EXPECT_EQ(generic.names().toVector(), copy.names().toVector());
        }
        EXPECT_FALSE(rows.next());
    }
}

// Records read from one set hold their values as if each cell were stored in turn after the
// values their clear() gives: those first, a cell of the same name replacing its value, a NULL
// one leaving it, then the other cells in column order. That holds through changes after the
// read, in copies, and after the set is gone.
TEST_P(ValuesTest, RecordsOfOneSetKeepTheirValuesInStoringOrder)
{
    struct Defaulted : EveryType {
        void clear() override
        {
            EveryType::clear();
            set("number", 42);
            set("notes", "none");
            set("extra", 5);
        }
    };
    EveryType proto;
    ASSERT_EQ(0u, db.checkTable(proto)) << db::DBDatabase::lastErrorText().toUtf8();
    struct Row {
        int number; // 0: NULL
        const char *notes;
        const char *name;
    };
    const Row table[] = {{7, "seven", "a"},
                         {0, nullptr, "b"},
                         {9, nullptr, nullptr},
                         {0, "ten", "d"},
                         {7, "again", "e"}};
    for (const Row &r : table) {
        EveryType e;
        e.set("flag", true);
        if (r.number)
            e.set("number", r.number);
        if (r.notes)
            e.set("notes", r.notes);
        if (r.name)
            e.set("name", r.name);
        ASSERT_EQ(0u, db.insertRecord(e)) << db::DBDatabase::lastErrorText().toUtf8();
    }
    // Beyond 16 values, so that names are found by their index rather than by a scan.
    const std::vector<std::string> columns = {"id", "flag", "number", "notes", "name",
                                              "a1", "a2",   "a3",     "a4",    "a5",
                                              "a6", "a7",   "a8",     "a9",    "a10"};
    std::string sql = "select id, flag, number, notes, name";
    for (int k = 1; k <= 10; ++k)
        sql += zeviq::ZKString::format(", id + %d as a%d", 100 * k, k).toUtf8();
    sql += " from " + db.sqlIdentifier("order").toUtf8() + " order by id";
    for (const auto reading : {db::DBRecordSet::ReadInFull, db::DBRecordSet::ReadOnce}) {
        SCOPED_TRACE(reading);
        std::vector<Defaulted> kept;
        {
            db::DBRecordSet rows(reading);
            ASSERT_EQ(0u, db.execute(ZKString(sql), rows))
                << db::DBDatabase::lastErrorText().toUtf8();
            Defaulted refilled;
            for (size_t i = 0; i < std::size(table); ++i) {
                ASSERT_TRUE(rows.next());
                ASSERT_TRUE(refilled.loadCurrentRecord(rows));
                kept.push_back(refilled);
            }
        }
        for (size_t i = 0; i < kept.size(); ++i) {
            const Row &r = table[i];
            SCOPED_TRACE(i);
            Defaulted &d = kept[i];
            std::vector<ZKString> names = {"number", "notes", "extra"};
            for (const std::string &c : columns)
                if (c != "number" && c != "notes" && (c != "name" || r.name))
                    names.push_back(ZKString(c.c_str()));
            EXPECT_EQ(names, d.names().toVector());
            EXPECT_EQ(r.number ? r.number : 42, d.getInt32("number"));
            EXPECT_EQ(ZKString(r.notes ? r.notes : "none"), d.getString("notes"));
            EXPECT_EQ(5, d.getInt32("extra"));
            EXPECT_EQ(r.name != nullptr, d.contains("name"));
            const int id = d.getInt32("id");
            EXPECT_EQ(id + 1000, d.getInt32("a10"));
            EXPECT_EQ(id, d.getSavedIdentifier("id").toInt32());
            // Moved, as a growing array moves its records, it keeps names, values and key.
            Defaulted taken(d);
            const Defaulted moved(std::move(taken));
            EXPECT_EQ(names, moved.names().toVector());
            EXPECT_EQ(id + 1000, moved.getInt32("a10"));
            EXPECT_EQ(id, moved.getSavedIdentifier("id").toInt32());
            EXPECT_EQ(0, taken.count());

            const Defaulted before(d);
            d.set("a3", -3);
            d.set("fresh", 1);
            for (int k = 0; k < 20; ++k) // past the values a scan finds
                d.set(ZKString::format("more%d", k), k);
            EXPECT_TRUE(d.remove("notes"));
            EXPECT_FALSE(d.contains("notes"));
            EXPECT_EQ(-3, d.getInt32("a3"));
            EXPECT_EQ(1, d.getInt32("fresh"));
            EXPECT_EQ(19, d.getInt32("more19"));
            EXPECT_EQ(id + 1000, d.getInt32("a10"));
            EXPECT_EQ(static_cast<int>(names.size()) + 20, d.count());
            EXPECT_EQ(id + 300, before.getInt32("a3"));
            EXPECT_FALSE(before.contains("fresh"));
            EXPECT_EQ(names, before.names().toVector());
        }
    }
}

// Definitions a class makes again in the same place, with other columns or types, are matched
// again: a set of the same select read after the change reads by the new definitions.
TEST_P(ValuesTest, DefinitionsMadeAgainInPlaceAreMatchedAgain)
{
    static db::db_fielddef defs[] = {{"code", db::DB_TYPE_TEXT, 200, 0},
                                     {"n", db::DB_TYPE_INT32, 4, 0},
                                     {nullptr, db::DB_TYPE_END, 0, 0}};
    struct Remade : Coded {
        bool getTableFieldDefs(db::db_fielddef *&d) const override
        {
            d = defs;
            return true;
        }
        using Coded::getTableFieldDefs;
    };
    Coded proto;
    ASSERT_EQ(0u, db.checkTable(proto));
    Coded row;
    row.set("code", "a");
    row.set("n", 7);
    ASSERT_EQ(0u, db.insertRecord(row)) << db::DBDatabase::lastErrorText().toUtf8();
    const auto typeOfN = [&] {
        db::DBRecordSet rows;
        Remade r;
        if (db.execute("select code, n from coded", rows) != 0 || !rows.next() ||
            !r.loadCurrentRecord(rows))
            return -1;
        return r.getValue("n").type();
    };
    EXPECT_EQ(zeviq::ZKValue::TypeInt32, typeOfN());
    EXPECT_EQ(zeviq::ZKValue::TypeInt32, typeOfN());
    defs[1].type = db::DB_TYPE_TEXT;
    EXPECT_EQ(zeviq::ZKValue::TypeText, typeOfN());
    defs[1].type = db::DB_TYPE_INT32;

    // Names compare ignoring case, all of them and only whole.
    const struct {
        const char *name;
        bool field;
    } names[] = {{"code", true}, {"CODE", true},   {"cOdE", true}, {"N", true},
                 {"cod", false}, {"codes", false}, {"", false},    {"c\u00f6de", false}};
    for (const auto &n : names)
        EXPECT_EQ(n.field, proto.isTableField(ZKString(n.name))) << n.name;
}

ZK_DB_ENGINE_TESTS(ValuesTest);

// Texts that another program left in date and time columns, which SQLite keeps as written.
class StampTexts : public zktest::DbEngineTest {};

TEST_P(StampTexts, DateAndTimeTextsReadAsTheirDigitsSay)
{
    using zeviq::ZKDate;
    using zeviq::ZKLocalTime;
    struct Case {
        const char *text;
        ZKValue stamp; // as "created" reads it; empty: no value
        ZKValue date;  // as "birthday" reads it
    };
    const ZKValue none;
    const ZKValue june(ZKDate(1, 6, 2026));
    const auto juneAt = [](int h, int m, int s) {
        return ZKValue(ZKLocalTime(2026, 6, 1, h, m, s));
    };
    const Case cases[] = {
        {"2026-06-01 12:34:56", juneAt(12, 34, 56), june},
        {"  2026-06-01 12:34:56\t", juneAt(12, 34, 56), june},
        {"2026-06-01T12:34:56.789Z", juneAt(12, 34, 56), june},
        {"2026-06-01", juneAt(0, 0, 0), june},
        {"2026-06-01 12:34", juneAt(0, 0, 0), june},
        {"2026-06-01 1x:34:56", juneAt(0, 34, 56), june},
        {"2026-06-01 12:34:56 \xc3\xbc", juneAt(12, 34, 56), june},
        {"2024-02-29 23:59:59", ZKValue(ZKLocalTime(2024, 2, 29, 23, 59, 59)),
         ZKValue(ZKDate(29, 2, 2024))},
        {"2026-02-29 10:00:00", none, none},
        {"2026-13-01", none, none},
        {"2026-6-1", none, none},
        {"01.06.2026", none, none},
    };
    EveryType proto;
    ASSERT_EQ(0u, db.checkTable(proto)) << db::DBDatabase::lastErrorText().toUtf8();
    EveryType r;
    r.set("name", "x");
    ASSERT_EQ(0u, db.insertRecord(r)) << db::DBDatabase::lastErrorText().toUtf8();
    const int id = r.getInt32("id");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const ZKString text = ZKString::fromUtf8(c.text);
        ASSERT_EQ(0u, db.execute(ZKString::format("update %s set created = %s, birthday = %s "
                                                  "where id = %d",
                                                  db.sqlIdentifier("order"), db.sqlQuote(text),
                                                  db.sqlQuote(text), id)))
            << db::DBDatabase::lastErrorText().toUtf8();
        EveryType one;
        ASSERT_EQ(0u, db.getRecord(one, ZKString::format("where id = %d", id)));
        db::DBRecordSet rows;
        ASSERT_EQ(0u, db.execute(ZKString::format("select * from %s where id = %d",
                                                  db.sqlIdentifier("order"), id),
                                 rows));
        ASSERT_TRUE(rows.next());
        EveryType fromSet;
        ASSERT_TRUE(fromSet.loadCurrentRecord(rows));
        for (const EveryType *read : {&one, &fromSet}) {
            EXPECT_EQ(c.stamp, read->getValue("created")) << read->getString("created").toUtf8();
            EXPECT_EQ(!c.stamp.isEmpty(), read->contains("created"));
            EXPECT_EQ(c.date, read->getValue("birthday")) << read->getString("birthday").toUtf8();
        }
    }
}

// Rows of one set that repeat a stamp, or differ from the last one in a single character or in
// length, each read as their own text says.
TEST_P(StampTexts, StampsRepeatedRowAfterRowReadAsEachRowSays)
{
    using zeviq::ZKLocalTime;
    struct Case {
        const char *text;
        ZKLocalTime stamp;
    };
    const Case cases[] = {
        {"2026-06-01 12:34:56", ZKLocalTime(2026, 6, 1, 12, 34, 56)},
        {"2026-06-01 12:34:56", ZKLocalTime(2026, 6, 1, 12, 34, 56)},
        {"2026-06-01 12:34:57", ZKLocalTime(2026, 6, 1, 12, 34, 57)},
        {"2026-06-01 12:34:56", ZKLocalTime(2026, 6, 1, 12, 34, 56)},
        {"2026-06-01 12:34", ZKLocalTime(2026, 6, 1, 0, 0, 0)},
        {"2026-06-01 12:34:56 ", ZKLocalTime(2026, 6, 1, 12, 34, 56)},
        {"2026-06-01", ZKLocalTime(2026, 6, 1, 0, 0, 0)},
        {"2027-06-01 12:34:56", ZKLocalTime(2027, 6, 1, 12, 34, 56)},
        {"2027-06-01 12:34:56", ZKLocalTime(2027, 6, 1, 12, 34, 56)},
        // Too long to be kept, then no text at all: no value.
        {"2027-06-01 12:34:56.123456789", ZKLocalTime(2027, 6, 1, 12, 34, 56)},
        {"", ZKLocalTime(false)},
    };
    EveryType proto;
    ASSERT_EQ(0u, db.checkTable(proto)) << db::DBDatabase::lastErrorText().toUtf8();
    for (const Case &c : cases)
        ASSERT_EQ(0u, db.execute(ZKString::format("insert into %s (name, created) values ('x', %s)",
                                                  db.sqlIdentifier("order"),
                                                  db.sqlQuote(ZKString::fromUtf8(c.text)))))
            << db::DBDatabase::lastErrorText().toUtf8();
    db::DBRecordSet rows;
    ASSERT_EQ(0u, db.execute(ZKString::format("select id, created from %s order by id",
                                              db.sqlIdentifier("order")),
                             rows));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(rows.next());
        EveryType r;
        ASSERT_TRUE(r.loadCurrentRecord(rows));
        const ZKValue expected = c.stamp.isEmpty() ? ZKValue() : ZKValue(c.stamp);
        EXPECT_EQ(expected, r.getValue("created")) << r.getString("created").toUtf8();
    }
}

// A stamp that the last row read holds only in the zone it was read in: read again after the
// zone changed, the same text is that zone's moment.
TEST_P(StampTexts, AStampReadAgainInAnotherZoneIsThatZonesMoment)
{
    using zeviq::ZKLocalTime;
    EveryType proto;
    ASSERT_EQ(0u, db.checkTable(proto)) << db::DBDatabase::lastErrorText().toUtf8();
    ASSERT_EQ(0u, db.execute(ZKString::format("insert into %s (name, created) values ('x', "
                                              "'2026-06-01 12:00:00')",
                                              db.sqlIdentifier("order"))))
        << db::DBDatabase::lastErrorText().toUtf8();
    const char *const zones[] = {"UTC", "America/New_York", "UTC", "Asia/Kolkata"};
    for (const char *zone : zones) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        db::DBRecordSet rows;
        ASSERT_EQ(0u, db.execute(
                          ZKString::format("select id, created from %s", db.sqlIdentifier("order")),
                          rows));
        ASSERT_TRUE(rows.next());
        EveryType r;
        ASSERT_TRUE(r.loadCurrentRecord(rows));
        EXPECT_EQ(ZKValue(ZKLocalTime(2026, 6, 1, 12, 0, 0)), r.getValue("created"));
    }
    unsetenv("TZ");
    tzset();
}

INSTANTIATE_TEST_SUITE_P(Engines, StampTexts, ::testing::Values("sqlite"), zktest::dbEngineName);

// The MariaDB client's two protocols: text, and binary for a prepared statement.
class MariaDbProtocols : public zktest::DbEngineTest {};

// A query of many rows that the native client runs again, prepared and so read in the binary
// protocol, reads every kind of column as its first run read it in the text protocol.
TEST_P(MariaDbProtocols, AQueryRunAgainReadsTheSameValues)
{
    ASSERT_EQ(0u,
              db.execute("create table kinds (id int primary key, t tinyint, u bigint unsigned, "
                         "f float, d double, m decimal(14,3), dt date, ts datetime(3), "
                         "tm time, y year, b bit(8), txt text, bin blob, v varchar(20), "
                         "e enum('a','b'), n int)"))
        << db::DBDatabase::lastErrorText().toUtf8();
    // Texts longer than the room first made for a text column, the second longer again.
    for (const char *row :
         {"(1, -128, 18446744073709551615, 1.1, 0.1e0 + 0.2e0, -123456789.125, '1000-01-01', "
          "'2038-01-19 03:14:08.123', '-838:59:59', 1901, b'10100101', repeat('\u00fc', 3000), "
          "x'00ff275c0080', '', 'b', -2147483648)",
          "(2, 127, 0, -3.4e38, 1e300 / 3, 0.001, '9999-12-31', '1969-12-31 23:59:59', "
          "'00:00:00', 2155, b'0', repeat('x', 20000), x'', 'x', 'a', 0)",
          "(3, null, null, null, null, null, null, null, null, null, null, null, null, null, "
          "null, null)",
          "(4, 0, 1, 0, 0, 0, '2000-02-29', '2000-02-29 00:00:00.5', '12:00:00', 2000, b'1', "
          "'short', x'01', 'v', 'b', 1)"}) {
        ASSERT_EQ(0u, db.execute(ZKString("insert into kinds values ") + row))
            << db::DBDatabase::lastErrorText().toUtf8();
    }
    auto prepared = [&] {
        db::DBRecordSet status;
        EXPECT_EQ(0u, db.execute("show session status like 'Com_stmt_prepare'", status));
        return status.next() ? status.current().getInt64(1) : -1;
    };

    for (const auto reading : {db::DBRecordSet::ReadInFull, db::DBRecordSet::ReadOnce}) {
        SCOPED_TRACE(reading == db::DBRecordSet::ReadOnce ? "read once" : "read in full");
        // A thousand rows: each of the four a fourth of them.
        const ZKString sql = ZKString::format(
            "  Select k.* from kinds k, seq_1_to_250 s order by k.id, s.seq limit %d",
            1000 + static_cast<int>(reading));
        const int64_t before = prepared();
        db::DBRecordSet few(reading), text(reading), binary(reading), again(reading);
        ASSERT_EQ(0u, db.execute("select * from kinds", few));
        ASSERT_EQ(0u, db.execute("select * from kinds", few));
        EXPECT_EQ(before, prepared()) << "a query of few rows runs as it is";
        ASSERT_EQ(0u, db.execute(sql, text)) << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(before, prepared()) << "a query run once runs as it is";
        ASSERT_EQ(0u, db.execute(sql, binary)) << db::DBDatabase::lastErrorText().toUtf8();
        ASSERT_EQ(0u, db.execute(sql, again)) << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(before + 1, prepared()) << "run again, it is prepared once";
        ASSERT_EQ(16, binary.columnCount());
        for (int c = 0; c < 16; ++c)
            EXPECT_EQ(text.columnName(c), binary.columnName(c));
        int rows = 0;
        while (text.next()) {
            ASSERT_TRUE(binary.next());
            ++rows;
            for (int c = 0; c < 16; ++c) {
                SCOPED_TRACE(text.columnName(c).toUtf8() + " of row " + std::to_string(rows));
                ZKValue a, b;
                EXPECT_EQ(text.current().getValue(c, a), binary.current().getValue(c, b));
                EXPECT_EQ(a, b) << a.toString().toUtf8() << " against " << b.toString().toUtf8();
            }
            const int row = (rows - 1) / 250 + 1;
            if (row == 1) {
                EXPECT_EQ(3000, binary.current().getString(11).length());
                EXPECT_EQ(-1, binary.current().getInt64(2)) << "the bits of the largest unsigned";
                EXPECT_EQ(0.1 + 0.2, binary.current().getDouble(4));
            }
            if (row == 2) {
                EXPECT_EQ(20000, binary.current().getString(11).length());
            }
            if (row == 4) {
                EXPECT_EQ(ZKString("short"), binary.current().getString(11));
            }
        }
        EXPECT_EQ(1000, rows);
        EXPECT_FALSE(binary.next());
        for (int i = 0; i < 1000; ++i) {
            ASSERT_TRUE(again.next());
            EXPECT_EQ(i / 250 + 1, again.current().getInt64(0));
        }
        EXPECT_FALSE(again.next());
    }

    // A column added since the statement was prepared is among the columns of the next run.
    ASSERT_EQ(0u, db.execute("alter table kinds add column extra int default 7"));
    for (int run = 0; run < 2; ++run) {
        db::DBRecordSet wider;
        ASSERT_EQ(0u, db.execute("  Select k.* from kinds k, seq_1_to_250 s order by k.id, "
                                 "s.seq limit 1001",
                                 wider))
            << db::DBDatabase::lastErrorText().toUtf8();
        ASSERT_EQ(17, wider.columnCount());
        ASSERT_TRUE(wider.next());
        EXPECT_EQ(7, wider.current().getInt64(16));
    }
}

// Reads whose texts differ only in their compared values share one prepared statement, from
// their second run on, and each gives its own rows.
TEST_P(MariaDbProtocols, ReadsDifferingInTheirValuesArePreparedOnce)
{
    ASSERT_EQ(0u, db.execute("create table keyed (id int primary key, k varchar(40), n int)"));
    const char *const keys[] = {"a", "it's", "back\\slash\\", "\"x\"", "50%_", ""};
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(0u, db.execute(ZKString::format("insert into keyed values (%d, ", i) +
                                 db.sqlQuote(keys[i]) + ZKString::format(", %d)", 10 * i)));
    const long long before = zktest::sessionStatus(db, "COM_STMT_PREPARE");
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 6; ++i) {
            db::DBRecordSet rows;
            ASSERT_EQ(0u, db.execute("select n from keyed where k = " + db.sqlQuote(keys[i]) +
                                         ZKString::format(" and id >= %d", i),
                                     rows))
                << db::DBDatabase::lastErrorText().toUtf8();
            ASSERT_TRUE(rows.next()) << keys[i];
            EXPECT_EQ(10 * i, rows.current().getInt64(0)) << keys[i];
            EXPECT_FALSE(rows.next()) << keys[i];
        }
    EXPECT_EQ(before + 1, zktest::sessionStatus(db, "COM_STMT_PREPARE"));
    // A column added since the statement was prepared is among the columns of the next run.
    for (int columns : {3, 3, 4, 4}) {
        if (columns == 4) {
            ASSERT_EQ(0u, db.execute("alter table keyed add column if not exists extra int "
                                     "default 7"));
        }
        db::DBRecordSet all;
        ASSERT_EQ(0u, db.execute("select * from keyed where k = 'a'", all))
            << db::DBDatabase::lastErrorText().toUtf8();
        ASSERT_EQ(columns, all.columnCount());
        ASSERT_TRUE(all.next());
        if (columns == 4) {
            EXPECT_EQ(7, all.current().getInt64(3));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MariaDbProtocols, ::testing::Values("mariadb"),
                         zktest::dbEngineName);

} // namespace
