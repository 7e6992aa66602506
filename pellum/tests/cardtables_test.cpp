// The card tables on a real database: the attach that makes them, the card data rows with
// their size limit and listing, and the card fields.
#include <gtest/gtest.h>

#include <string>

#include "PellumEngineTest.h"
#include "TempFolder.h"
#include "pellum/CardData.h"
#include "pellum/CardDesign.h"
#include "pellum/CardField.h"
#include "pellum/Pellum.h"

using zeviq::ZKString;

namespace {

// Each case runs once per database engine, on the db that the base fixture opens and attaches to
// thePellum. The helpers build records and count rows past the record classes.
class CardTables : public pellumtest::PellumEngineTest {
protected:
    // A failed statement gives -1, which no real count can equal, so a missing table is not
    // mistaken for an empty one.
    long long count(const std::string &sql)
    {
        zeviq::ZKValue value;
        if (db.execute(ZKString(sql), value) != 0)
            return -1;
        return value.toInt64();
    }
    // Sets the key and the name and does not save. The order here is type, id, while load() takes
    // id, type.
    static CardData row(int type, int id, const ZKString &name)
    {
        CardData data;
        data.type(type);
        data.id(id);
        data.name(name);
        return data;
    }
    static zeviq::ZKBuffer bytes(size_t size, char fill = 'x')
    {
        const std::string text(size, fill);
        return zeviq::ZKBuffer(text.data(), text.size());
    }
};

TEST_P(CardTables, AttachMakesEveryColumnOfTheThreeTablesAndKeepsTheirRows)
{
    CardData data;
    CardField field;
    CardDesign design;
    // The records are reached through their common base, so one loop compares what each declares
    // with what the database has. A field declared in a class but absent from its table fails by
    // name.
    for (db::DBDataObject *record :
         {static_cast<db::DBDataObject *>(&data), static_cast<db::DBDataObject *>(&field),
          static_cast<db::DBDataObject *>(&design)}) {
        const ZKString table = record->tableName();
        SCOPED_TRACE(table.toUtf8());
        ASSERT_TRUE(db.tableExists(table));
        zeviq::ZKArray<db::DBTableField> fields;
        ASSERT_TRUE(record->getTableFieldDefs(fields));
        for (int i = 0; i < fields.size(); ++i)
            EXPECT_TRUE(db.tableHasField(table, fields[i].name)) << fields[i].name.toUtf8();
    }

    ASSERT_TRUE(row(1, 3, "Gold").save(false));
    // A second attach finds the tables already there and must neither recreate nor empty them: the
    // row saved just before is still counted.
    thePellum.attachDB(&db);
    EXPECT_EQ(1, count("select count(*) from carddata"));
    EXPECT_EQ(&db, thePellum.getDB());
}

TEST_P(CardTables, NothingLoadsOrSavesWithoutADatabase)
{
    // With no database the calls return false rather than fail hard, for single records and for
    // lists alike.
    thePellum.detachDB();
    CardData data = row(1, 1, "Gold");
    EXPECT_FALSE(data.save(false));
    EXPECT_FALSE(data.load(1, 1));
    zeviq::ZKArray<CardData> rows;
    EXPECT_FALSE(CardData::loadRecordsWithoutData(rows, ""));
    CardField field;
    field.type(1);
    field.name("grade");
    EXPECT_FALSE(field.save(false));
    EXPECT_FALSE(field.load("grade", 1));
    zeviq::ZKArray<CardField> fields;
    EXPECT_FALSE(CardField::loadRecords(fields, ""));

    // Attaching null leaves the same state as detaching.
    thePellum.attachDB(nullptr);
    EXPECT_EQ(nullptr, thePellum.getDB());
    EXPECT_FALSE(data.save(false));
}

TEST_P(CardTables, DataSavesUpToItsLimitAndNotOneByteMore)
{
    struct Case {
        const char *name;
        size_t size;
        bool saved;
    };
    const Case cases[] = {
        {"empty", 0, true},
        {"at the limit", CardData::MaxDataSize, true},
        {"one byte over", CardData::MaxDataSize + 1, false},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each size gets an id of its own, so a refusal can come from the size and not from a key
        // already in use.
        CardData data = row(1, ++id, "Gold");
        data.data(bytes(c.size));
        EXPECT_EQ(c.saved, data.save(false));
        CardData back;
        // A refused save must leave no row behind, not even one with shortened data, so the load
        // has to fail exactly where the save did.
        EXPECT_EQ(c.saved, back.load(id, 1));
        EXPECT_EQ(c.saved, back.isLoaded());
        if (c.saved)
            EXPECT_EQ(c.size, back.data().size());
    }
}

TEST_P(CardTables, ALoadedRowIsUpdatedByItsTypeAndIdAndTheKeyIsUnique)
{
    CardData member = row(1, 7, "Gold");
    member.data(bytes(10, 'a'));
    ASSERT_TRUE(member.save(false));
    ASSERT_TRUE(row(2, 7, "Day pass").save(false)) << "the same id of another card type";
    // A fresh record is inserted and runs into the existing key (1, 7). The record loaded below is
    // updated instead, which is why its save succeeds with the same key.
    EXPECT_FALSE(row(1, 7, "Gold again").save(false)) << "type and id are the key";

    CardData loaded;
    ASSERT_TRUE(loaded.load(7, 1));
    const zeviq::ZKLocalTime created = loaded.getTime("created");
    loaded.name("Platinum");
    ASSERT_TRUE(loaded.save(false));
    // Two rows: (1, 7) and (2, 7). Neither the refused save nor the update added one.
    EXPECT_EQ(2, count("select count(*) from carddata"));
    CardData back;
    ASSERT_TRUE(back.load(7, 1));
    EXPECT_EQ("Platinum", back.name());
    // Changing the name alone must keep the stored bytes and the creation time of the first save.
    EXPECT_EQ(bytes(10, 'a'), back.data());
    EXPECT_EQ(created, back.getTime("created"));
    CardData pass;
    ASSERT_TRUE(pass.load(7, 2));
    EXPECT_EQ("Day pass", pass.name());

    CardData missing;
    EXPECT_FALSE(missing.load(8, 1));
    EXPECT_FALSE(missing.isLoaded());
}

TEST_P(CardTables, RowsAreListedWithoutTheirDataByTypeAndId)
{
    // Saved in the order 2-1, 1-9, 1-2, so the listing cannot come out sorted by type and then id
    // just by following insertion.
    for (const auto &[type, id] : {std::pair{2, 1}, {1, 9}, {1, 2}}) {
        CardData data = row(type, id, ZKString::format("%d-%d", type, id));
        data.data(bytes(100));
        ASSERT_TRUE(data.save(false));
    }
    zeviq::ZKArray<CardData> rows;
    ASSERT_TRUE(CardData::loadRecordsWithoutData(rows, ""));
    ASSERT_EQ(3, rows.size());
    const char *names[] = {"1-2", "1-9", "2-1"};
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(ZKString(names[i]), rows[i].name());
        EXPECT_TRUE(rows[i].isLoaded());
        // The data field is absent from the record, not merely empty, so a listed row can be told
        // from one whose data has no bytes.
        EXPECT_FALSE(rows[i].contains("data"));
    }
    // The second argument is a whole clause including "where". The array is refilled: it holds 1
    // row afterwards, not 3 + 1.
    ASSERT_TRUE(CardData::loadRecordsWithoutData(rows, "where type = 2"));
    ASSERT_EQ(1, rows.size());
    EXPECT_EQ("2-1", rows[0].name());
}

TEST_P(CardTables, DataGoesToAndComesFromFiles)
{
    zktest::TempFolder tmp;
    // The length is given because the content starts with a zero byte, where a plain literal would
    // end. The seven bytes are 0, 1, the four letters and 0xff.
    tmp.write("design.bin", std::string("\0\1card\xff", 7));
    CardData data;
    data.readFromFile(ZKString(tmp.file("design.bin")));
    EXPECT_EQ(7u, data.data().size());
    data.readFromFile(ZKString(tmp.file("missing.bin")));
    EXPECT_EQ(7u, data.data().size()) << "a file that cannot be read changes nothing";

    // The old content is longer than the 7 bytes to come, so a write that did not truncate would
    // leave its tail behind.
    tmp.write("out.bin", "older and longer content");
    data.writeToFile(ZKString(tmp.file("out.bin")));
    EXPECT_EQ(std::string("\0\1card\xff", 7), tmp.read("out.bin"));

    CardData empty;
    // A record without data creates no file at all, not an empty one.
    empty.writeToFile(ZKString(tmp.file("none.bin")));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("none.bin")));
}

TEST_P(CardTables, CardFieldsAreKeptByTypeAndName)
{
    CardField grade;
    grade.type(1);
    grade.name("grade");
    grade.description("Member's grade");
    ASSERT_TRUE(grade.save(false));
    CardField other;
    other.type(2);
    other.name("grade");
    other.description("Pass grade");
    ASSERT_TRUE(other.save(false));

    CardField loaded;
    // The name alone is not enough: type 2 holds a "grade" too, and the description shows which
    // row came back.
    ASSERT_TRUE(loaded.load("grade", 1));
    EXPECT_EQ("Member's grade", loaded.description());
    loaded.description("Grade");
    ASSERT_TRUE(loaded.save(false));

    zeviq::ZKArray<CardField> fields;
    ASSERT_TRUE(CardField::loadRecordsForType(fields, 1));
    ASSERT_EQ(1, fields.size());
    EXPECT_EQ("Grade", fields[0].description());

    // It carries the key of a stored row, so the refusal depends on the record not being loaded
    // and not on the row being absent.
    CardField never;
    never.type(2);
    never.name("grade");
    EXPECT_FALSE(never.remove()) << "a record that was never loaded deletes nothing";
    EXPECT_EQ(2, count("select count(*) from cardfield"));

    ASSERT_TRUE(loaded.remove());
    ASSERT_TRUE(CardField::loadRecords(fields, ""));
    ASSERT_EQ(1, fields.size());
    EXPECT_EQ(2, fields[0].type());
    EXPECT_FALSE(loaded.load("grade", 1));
}

TEST_P(CardTables, NamesWithQuotesAreFoundAsTheyAre)
{
    CardField field;
    field.type(1);
    // The value is o'brien\x with a single backslash. A quote ends an SQL string, and some engines
    // read a backslash as an escape, so both must survive saving, loading and deleting.
    field.name("o'brien\\x");
    ASSERT_TRUE(field.save(false));
    CardField back;
    EXPECT_TRUE(back.load("o'brien\\x", 1));
    EXPECT_FALSE(back.load("o'brien", 1));
    // Loaded first, since remove() works on a loaded record.
    ASSERT_TRUE(field.load("o'brien\\x", 1));
    EXPECT_TRUE(field.remove());
    EXPECT_EQ(0, count("select count(*) from cardfield"));
}

// Parameterized cases need an instantiation to run; this line gives the ones above their engines.
ZK_DB_ENGINE_TESTS(CardTables);

} // namespace
