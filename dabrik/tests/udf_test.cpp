// User-defined fields on a real database: the data table's columns from the definition rows,
// rows that may not become columns, the values' round trip, and a field dropped again.
#include "ContactTestSupport.h"

#include <thread>

#include "dabrik/UDFData.h"
#include "dabrik/UDFObject.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

// Runs user-defined fields against a real database, from definition row to dropped column. The
// tests insert rows with define(), have ContactData or VehicleData read them through onAttach or
// loadUserDefinedFields, and compare what a record reports through columns() with what is
// expected. Definition rows have no effect until such a load. The loaded list belongs to the
// class, not to a record, so it would reach into the next test if TearDown did not empty it.
class UserFields : public ContactTest {
protected:
    void TearDown() override
    {
        ContactData::unloadUserDefinedFields();
        VehicleData::unloadUserDefinedFields();
        ContactTest::TearDown();
    }
    void define(const char *table, const char *name, int type, int size, const char *desc = "")
    {
        // The name goes through sqlQuote because some tests pass backticks, semicolons and spaces
        // that must reach the row unchanged. desc is put between plain quotes, so it must not hold
        // a single quote.
        exec(std::string("insert into ") + table +
             " (fieldname, fieldtype, fieldsize, fielddesc) values (" +
             db.sqlQuote(ZKString(name)).toUtf8() + ", " + std::to_string(type) + ", " +
             std::to_string(size) + ", '" + desc + "')");
    }
    static std::vector<std::string> columns(const db::DBDataObject &record)
    {
        zeviq::ZKArray<db::DBTableField> fields;
        record.getTableFieldDefs(fields);
        std::vector<std::string> names;
        for (const db::DBTableField &f : fields)
            names.push_back(f.name.toUtf8());
        return names;
    }
};

TEST_P(UserFields, DataColumnsFollowTheDefinitionsByName)
{
    // udf_shoe is inserted before udf_birth, yet udf_birth is expected first: the order is by
    // name, not by insertion.
    define("contactudf", "udf_shoe", db::DB_TYPE_TEXT, 10, "Shoe size");
    define("contactudf", "udf_birth", db::DB_TYPE_DATE, 8, "Birth place date");
    EXPECT_EQ((std::vector<std::string>{"id", "created", "updated"}), columns(ContactData()))
        << "nothing loaded yet";
    ASSERT_EQ(0u, ContactData::onAttach(nullptr));
    const std::vector<std::string> expected = {"id", "created", "updated", "udf_birth", "udf_shoe"};
    EXPECT_EQ(expected, columns(ContactData()));
    for (const std::string &column : expected)
        EXPECT_TRUE(db.tableHasField("contactdata", ZKString(column))) << column;

    // Loaded again, the same columns; a record made before sees the new list.
    ContactData before;
    define("contactudf", "udf_age", db::DB_TYPE_INT32, 4);
    // The second load must replace the list, not add to it, or udf_age and the others would appear
    // twice.
    ContactData::loadUserDefinedFields(nullptr);
    ContactData::loadUserDefinedFields(nullptr);
    EXPECT_EQ(
        (std::vector<std::string>{"id", "created", "updated", "udf_age", "udf_birth", "udf_shoe"}),
        columns(before));
    ContactData::unloadUserDefinedFields();
    EXPECT_FALSE(ContactData::hasUserDefinedFields());
    EXPECT_EQ((std::vector<std::string>{"id", "created", "updated"}), columns(before));

    // The vehicle fields are a list of their own.
    define("vehicleudf", "udf_colour", db::DB_TYPE_TEXT, 20);
    ASSERT_EQ(0u, VehicleData::onAttach(nullptr));
    EXPECT_EQ((std::vector<std::string>{"id", "created", "updated", "udf_colour"}),
              columns(VehicleData()));
    EXPECT_TRUE(db.tableHasField("vehicledata", "udf_colour"));
    VehicleData::onDetach(nullptr);
    EXPECT_FALSE(VehicleData::hasUserDefinedFields());

    zeviq::ZKArray<ContactUDF> defs;
    ASSERT_TRUE(ContactUDF::loadRecords(defs, "", ""));
    ASSERT_EQ(3, defs.size());
    EXPECT_EQ("udf_age", defs[0].fieldname().toUtf8());
    EXPECT_EQ("udf_shoe", defs[2].fieldname().toUtf8());
    EXPECT_EQ("Shoe size", defs[2].fielddesc().toUtf8());
}

TEST_P(UserFields, DefinitionsThatMayNotBecomeColumnsAreSkippedAndLogged)
{
    struct Case {
        const char *name;
        int type, size;
    };
    // Each row breaks a rule for the name, the type or the size: a character outside lower-case
    // letters, digits and underscore, nothing or too much after udf_, no prefix, a type that is
    // not taken, or a text size of 0 or 100. Two of the names would drop the contact table if they
    // were put into a statement as they stand.
    const Case bad[] = {
        {"udf_x; drop table contact", db::DB_TYPE_TEXT, 10},
        {"udf_x` int,drop table contact", db::DB_TYPE_INT32, 4},
        {"udf_type17", db::DB_TYPE_BLOB, 0},
        {"udf_Upper", db::DB_TYPE_INT32, 4},
        {"udf_", db::DB_TYPE_INT32, 4},
        {"udf_abcdefghijklmnopqrstu", db::DB_TYPE_INT32, 4}, // 21 after the prefix
        {"shoe", db::DB_TYPE_INT32, 4},
        {"udf_money", db::DB_TYPE_MONEY, 8},
        {"udf_long", db::DB_TYPE_TEXT, 100},
        {"udf_empty", db::DB_TYPE_TEXT, 0},
    };
    for (const Case &c : bad)
        define("contactudf", c.name, c.type, c.size);
    // Sits on both limits at once: a to t is 20 letters, and 99 is one below the refused text size
    // of 100.
    define("contactudf", "udf_abcdefghijklmnopqrst", db::DB_TYPE_TEXT, 99); // 20: taken
    define("contactudf", "udf_ok_1", db::DB_TYPE_BOOLEAN, 1);

    exec("create table if not exists contact (id int)");
    ASSERT_EQ(0u, ContactData::onAttach(nullptr));
    EXPECT_EQ((std::vector<std::string>{"id", "created", "updated", "udf_abcdefghijklmnopqrst",
                                        "udf_ok_1"}),
              columns(ContactData()));
    EXPECT_TRUE(db.tableExists("contact"));
    const std::string log = logText();
    // The quotes around the name make the search exact: a bare udf_ would also be found inside the
    // longer names.
    for (const Case &c : bad)
        EXPECT_NE(std::string::npos, log.find(std::string("\"") + c.name + "\"")) << c.name;
    EXPECT_EQ(std::string::npos, log.find("udf_ok_1"));

    // Nothing but the two good columns was added to the data table.
    db::DBRecordSet rows;
    ASSERT_EQ(0u, db.execute("select * from contactdata", rows));
    EXPECT_EQ(5, rows.columnCount());
}

TEST_P(UserFields, ValuesRoundTripAndADroppedFieldIsGone)
{
    define("contactudf", "udf_shoe", db::DB_TYPE_TEXT, 10);
    define("contactudf", "udf_birth", db::DB_TYPE_DATE, 8);
    define("contactudf", "udf_member", db::DB_TYPE_BOOLEAN, 1);
    ASSERT_EQ(0u, ContactData::onAttach(nullptr));

    ContactData data;
    data.id(13);
    // Ten characters, the whole size of the field, but 11 bytes in UTF-8, with quotes that the
    // save has to escape.
    data.set("udf_shoe", ZKString("9 \u00bd 'wide'"));
    data.set("udf_member", true);
    ASSERT_TRUE(data.save());
    ContactData read;
    ASSERT_TRUE(read.load(13));
    EXPECT_EQ("9 \u00bd 'wide'", read.getString("udf_shoe").toUtf8());
    EXPECT_TRUE(read.getBoolean("udf_member"));
    EXPECT_EQ("", read.getString("udf_birth").toUtf8()) << "a date field without a date";
    read.set("udf_birth", zeviq::ZKDate(2, 3, 2001));
    ASSERT_TRUE(read.save());
    ContactData again;
    ASSERT_TRUE(again.load(13));
    EXPECT_EQ(zeviq::ZKDate(2, 3, 2001), again.getDate("udf_birth"));
    EXPECT_EQ(
        zeviq::ZKDate(2, 3, 2001).toString(config->getDateFormat(util::ZKAppConfig::FormatStored)),
        again.getString("udf_birth"));
    // Never loaded, so its save is an insert, and the row with id 13 is already there.
    ContactData other;
    other.id(13);
    EXPECT_FALSE(other.save()) << "a second row for one owner";

    // The administration program drops a field: its column and its definition go.
    exec("alter table contactdata drop column udf_shoe");
    // The reload takes its list from these rows, so the definition must be gone before it; a load
    // or save that still named the dropped column would fail.
    exec("delete from contactudf where fieldname = 'udf_shoe'");
    ContactData::loadUserDefinedFields(nullptr);
    ContactData gone;
    ASSERT_TRUE(gone.load(13));
    EXPECT_FALSE(gone.contains("udf_shoe"));
    EXPECT_TRUE(gone.getBoolean("udf_member"));
    gone.set("udf_member", false);
    EXPECT_TRUE(gone.save());
}

TEST_P(UserFields, RecordsKeepWorkingWhileTheListsAreReplaced)
{
    define("contactudf", "udf_a", db::DB_TYPE_INT32, 4);
    ASSERT_EQ(0u, ContactData::onAttach(nullptr));
    define("contactudf", "udf_b", db::DB_TYPE_INT32, 4);
    ASSERT_EQ(0u, ContactData::onAttach(nullptr));
    std::atomic<bool> stop{false};
    std::thread reloader([&] {
        // Each pass swaps the full list in and out while the other thread works with records. The
        // load after the loop leaves the list full before stop is set.
        for (int i = 0; i < 50; ++i) {
            ContactData::loadUserDefinedFields(nullptr);
            ContactData::unloadUserDefinedFields();
        }
        ContactData::loadUserDefinedFields(nullptr);
        stop = true;
    });
    int saved = 0;
    // Runs at least for ids 1 to 4, even when the reloader is done before the first pass.
    for (int id = 1; !stop || id < 5; ++id) {
        ContactData data;
        data.id(id);
        data.set("udf_a", id);
        saved += data.save() ? 1 : 0;
        const std::vector<std::string> names = columns(data);
        // Three names is the unloaded list and five is the one with udf_a and udf_b; four would be
        // a list seen half built.
        EXPECT_TRUE(names.size() == 3 || names.size() == 5) << names.size();
    }
    // The checks in the loop are EXPECT, not ASSERT: an early return would destroy a joinable
    // thread before this join and end the program.
    reloader.join();
    EXPECT_GT(saved, 0);
}

DABRIK_ENGINE_TESTS(UserFields);

} // namespace
