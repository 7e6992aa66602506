// The whole data model at once: a fresh database opened as a program opens it gets the table
// of every record class of the contacts, members, passes, visits, loyalty and finance, with
// the card tables and those of the stock the look-ups read, and a second opening writes
// nothing.
#include "DabrikTestSupport.h"

#include <algorithm>

#include "pellum/CardData.h"
#include "pellum/CardDesign.h"
#include "pellum/CardField.h"
#include "pellum/Pellum.h"

using dabriktest::EngineTest;
using zeviq::ZKString;

namespace {

class DataModel : public EngineTest {
protected:
    void TearDown() override
    {
        thePellum.detachDB();
        EngineTest::TearDown();
    }
    // The steps of a program's start, in their order.
    void open(util::ZKAppConfig *config, const ZKString &folder)
    {
        theDabrik.attachAppConfig(config);
        ASSERT_EQ(0u, theDabrik.preAttachDB(&db));
        thePellum.attachDB(&db);
        theDabrik.attachDB(&db, false);
        theDabrik.setDatabaseDir(folder);
    }
};

TEST_P(DataModel, EveryTableOfTheModelAtOnceAndASecondOpeningWritesNothing)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig cfg(tmp);
    open(cfg.config.get(), ZKString(tmp.file("data")));

    const char *const tables[] = {
        // Contacts and members.
        "address", "contact", "contactdata", "contactfile", "contactflag", "contactgroup",
        "contactgroupmap", "contactgroupnotes", "contactnotes", "contactphoto", "contactudf",
        "emergencycontact", "facility", "history", "insurancecategory", "insurancerequirement",
        "licencecategory", "licencerequirement", "member", "memberaccount", "memberinsurance",
        "memberlicence", "membertype", "operator", "organisation", "requirement", "textinfo",
        "vehicle", "vehicledata", "vehiclenotes", "vehicleudf",
        // Passes, visits, loyalty and finance.
        "invoice", "invoiceitem", "journal", "journalentry", "journalpayment", "loyaltypoints",
        "loyaltypointsentry", "loyaltypointsratio", "loyaltyreward", "loyaltyrewardentry", "pass",
        "passtype", "scancode", "scancodeprefix", "pendingprint", "visitlog", "visitguestlog",
        "visitsession", "qdxmonitorlog", "wzqdistance", "transactioncode", "vatcode",
        "pendingtransaction",
        // Stock as the look-ups and rewards read it, and the cards.
        "stock", "stockcategory", "carddata", "cardfield", "carddesign"};
    const std::vector<std::string> present = dabriktest::tableNames(db);
    for (const char *table : tables)
        EXPECT_NE(present.end(), std::find(present.begin(), present.end(), table)) << table;

    // Every column of the card tables too, from their definitions.
    CardData data;
    CardField field;
    CardDesign design;
    for (db::DBDataObject *record :
         {static_cast<db::DBDataObject *>(&data), static_cast<db::DBDataObject *>(&field),
          static_cast<db::DBDataObject *>(&design)}) {
        zeviq::ZKArray<db::DBTableField> fields;
        ASSERT_TRUE(record->getTableFieldDefs(fields));
        for (const db::DBTableField &f : fields)
            EXPECT_TRUE(db.tableHasField(record->tableName(), f.name))
                << record->tableName().toUtf8() << "." << f.name.toUtf8();
    }
    EXPECT_EQ(1, db.getRecordCount("membertype", ""));
    EXPECT_EQ(1, db.getRecordCount("carddata", "")) << "the first member type's card row";

    const std::string before = dabriktest::snapshot(db);
    open(cfg.config.get(), ZKString(tmp.file("data")));
    EXPECT_EQ(before, dabriktest::snapshot(db)) << "a second opening writes nothing";
}

DABRIK_ENGINE_TESTS(DataModel);

} // namespace
