// Transaction and VAT codes on a real database: ids from a lagging counter, the row and its
// scan code written and removed together, prices, type words and colours, the job that gives
// ids to rows without one, workstations saving codes at once, and the VAT rates.
#include "ChildProcess.h"
#include "DabrikTestSupport.h"
#include "FailingStatements.h"

#include "dabrik/ScanCode.h"
#include "dabrik/TransactionCode.h"
#include "dabrik/VATCode.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

class TransactionCodes : public AttachedEngineTest {
protected:
    // The table and the clause are joined as they stand, so the caller writes "where" itself and
    // can give the table an alias, as the workstation test does.
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
    // The object id of the transaction scan code of a code; -1 when it has none.
    int scanObject(const ZKString &code)
    {
        ScanCode scan;
        // A scan code of another type counts as none, so a contact's code is not mistaken for the
        // transaction code's own.
        if (!scan.load(code) || scan.type() != ScanCode::TypeTransaction)
            return -1;
        return scan.objid();
    }
    // The code is kept as given; it is put in upper case only by a successful save, so "day"
    // becomes "DAY" then. No id is set, so save has to take one.
    static TransactionCode newCode(const ZKString &code)
    {
        TransactionCode c;
        c.code(code);
        c.description("Day ticket");
        c.type(TransactionCode::TypeEntry);
        return c;
    }
    // The last argument makes this a look at the counter that does not advance it: after it
    // answers 7 below, the next save still gets 7.
    int nextId() { return db.getNextID(TransactionCode::IdCounter, "", false); }
};

TEST_P(TransactionCodes, ANewCodeTakesAFreeIdWhenTheCounterLags)
{
    for (int id = 1; id <= 5; ++id)
        exec("insert into transactioncode (id, code) values (" + std::to_string(id) + ", 'OLD" +
             std::to_string(id) + "')");
    // Ids 1 to 5 are taken but the counter stands at 3, so the id it offers is already in use.
    // Save goes to 5 + 1 = 6 and leaves the counter at 7.
    ASSERT_EQ(0u, db.setNextID(TransactionCode::IdCounter, "", 3));
    TransactionCode code = newCode("day");
    ASSERT_TRUE(code.save(false));
    EXPECT_EQ(6, code.id()) << "the largest id plus 1";
    EXPECT_EQ(7, nextId()) << "the counter then gives the largest plus 2";
    EXPECT_EQ("DAY", code.code());
    EXPECT_EQ(6, scanObject("DAY"));
    EXPECT_FALSE(code.isLoaded()) << "save leaves the loaded flag alone";

    // The counter has caught up, so this save takes its 7 directly.
    TransactionCode next = newCode("NEXT");
    ASSERT_TRUE(next.save(false));
    EXPECT_EQ(7, next.id());

    TransactionCode read;
    // The lower-case key finds the row stored as DAY.
    ASSERT_TRUE(read.load("day"));
    EXPECT_EQ(6, read.id());
    EXPECT_EQ("Day ticket", read.description());
    EXPECT_EQ(0, count("transactioncode", "where created is not null or updated is not null"))
        << "the stamps are never written";
}

TEST_P(TransactionCodes, RenameMovesTheScanCodeWithTheRow)
{
    ASSERT_TRUE(newCode("OLD").save(false));
    TransactionCode code;
    ASSERT_TRUE(code.load("OLD"));
    // The id is kept to show that the rename moves the scan code to the new name without changing
    // the object it points to.
    const int id = code.id();
    code.code("NEW");
    ASSERT_TRUE(code.save(false));
    EXPECT_EQ(0, count("transactioncode", "where code = 'OLD'"));
    EXPECT_EQ(1, count("transactioncode", "where code = 'NEW'"));
    EXPECT_EQ(-1, scanObject("OLD"));
    EXPECT_EQ(id, scanObject("NEW"));
    // The first save must have changed the remembered key from OLD to NEW, or this update would
    // look for a row that is no longer there.
    code.description("changed");
    ASSERT_TRUE(code.save(false)) << "the second save finds the row under the new code";
    EXPECT_EQ(1, count("transactioncode", "where description = 'changed'"));

    // A row stored without an id gets one, and its scan code, when saved.
    exec("insert into transactioncode (id, code) values (0, 'NOID')");
    TransactionCode noId;
    ASSERT_TRUE(noId.load("NOID"));
    // Set explicitly, so that save meets a record without an id whatever the load made of the
    // stored 0. The row came in by SQL and has no scan code yet, so save must make one too.
    noId.id(0);
    ASSERT_TRUE(noId.save(false));
    EXPECT_NE(0, noId.id());
    EXPECT_EQ(noId.id(), scanObject("NOID"));
}

TEST_P(TransactionCodes, AFailedScanCodeLeavesNothingWritten)
{
    // A contact holds the scan code TAKEN, so a transaction code of that name cannot get its own
    // and its save must fail part of the way through.
    ScanCode contact;
    contact.code("TAKEN");
    contact.type(ScanCode::TypeContact);
    contact.objid(1);
    ASSERT_TRUE(contact.save(false));

    // An insert whose scan code is refused: no row, and the id goes back to the counter.
    const int before = nextId();
    // Lower case on purpose: it collides with TAKEN only once save has put it in upper case, and
    // the record must show "taken" again after the refusal.
    TransactionCode fresh = newCode("taken");
    EXPECT_FALSE(fresh.save(false));
    EXPECT_EQ(0, count("transactioncode"));
    EXPECT_EQ(0, fresh.id()) << "the record keeps the id it had";
    EXPECT_EQ("taken", fresh.code()) << "and the code it was given";
    EXPECT_EQ(before, nextId()) << "the id taken was rolled back with the rest";

    // A rename whose scan-code update is refused: the row keeps its old code.
    ASSERT_TRUE(newCode("MINE").save(false));
    TransactionCode code;
    ASSERT_TRUE(code.load("MINE"));
    code.code("TAKEN");
    // The new name is free in transactioncode but not in scancode, so the change of the row has to
    // be undone along with the refused scan code.
    EXPECT_FALSE(code.save(false));
    EXPECT_EQ(1, count("transactioncode", "where code = 'MINE'"));
    EXPECT_EQ(code.id(), scanObject("MINE"));
    // The failed save must not have moved the remembered key to TAKEN. Saving under a third name
    // works only if the record still looks for MINE.
    code.code("FREE");
    ASSERT_TRUE(code.save(false)) << "still saved under its old code";
    EXPECT_EQ(code.id(), scanObject("FREE"));
    // One row in all: the refused insert left none, and MINE became FREE without a second row.
    EXPECT_EQ(1, count("transactioncode"));
}

TEST_P(TransactionCodes, RemoveTakesTheRowAndItsScanCodeOrNeither)
{
    ASSERT_TRUE(newCode("KEEP").save(false));
    ASSERT_TRUE(newCode("GONE").save(false));
    // This record carries the code of a stored row but was not loaded. Its remove answers true
    // without deleting, whereas a TextInfo that was not loaded answers false.
    TransactionCode never = newCode("KEEP");
    EXPECT_TRUE(never.remove()) << "never loaded: true, and nothing deleted";
    EXPECT_EQ(2, count("transactioncode"));
    // One scan code for each of the two rows, so the remove above took neither the row nor its
    // scan code.
    EXPECT_EQ(2, count("scancode"));

    TransactionCode gone;
    ASSERT_TRUE(gone.load("GONE"));
    ASSERT_TRUE(gone.remove());
    EXPECT_EQ(0, count("transactioncode", "where code = 'GONE'"));
    EXPECT_EQ(-1, scanObject("GONE"));
    EXPECT_TRUE(gone.isLoaded()) << "the loaded flag stays";

    TransactionCode keep;
    ASSERT_TRUE(keep.load("KEEP"));
    // From here on the database refuses deletes on transactioncode. This comes after GONE was
    // removed, because that delete had to succeed.
    ASSERT_EQ("", dabriktest::failStatements(db, *scratch, "transactioncode", "delete"));
    EXPECT_FALSE(keep.remove()) << "a refused row delete is a failure";
    EXPECT_EQ(1, count("transactioncode"));
    // Whichever of the two deletes runs first, the scan code must still be there once the row's
    // delete has failed.
    EXPECT_EQ(keep.id(), scanObject("KEEP")) << "and the scan code stays with its row";
}

TEST_P(TransactionCodes, CheckJobGivesIdsOnce)
{
    exec("insert into transactioncode (id, code) values (0, 'ZERO')");
    exec("insert into transactioncode (code) values ('NULL')");
    exec("insert into transactioncode (id, code) values (3, 'THREE')");
    // The counter offers 3, which row THREE already has, so the job must step past it to find free
    // ids.
    ASSERT_EQ(0u, db.setNextID(TransactionCode::IdCounter, "", 3));
    // The first attach has already set this level to 1, so it is put back to 0 to let the job run
    // again.
    ASSERT_EQ(0u, db.setOptionInteger("tablecheck", "TransactionCodeInvalidID", 0));
    EXPECT_EQ(0u, TransactionCode::checkTransactionCodes(nullptr));
    EXPECT_EQ(0, count("transactioncode", "where id = 0 or id is null"));
    // THREE keeps its 3, and the other two rows get 4 and 5. Which of them gets which is left
    // open.
    EXPECT_EQ(3, count("transactioncode", "where id in (3, 4, 5)"));
    // 'NULL' is an ordinary code text; it is the id of that row that is null, since the insert
    // left the column out.
    TransactionCode zero, null;
    ASSERT_TRUE(zero.load("ZERO"));
    ASSERT_TRUE(null.load("NULL"));
    EXPECT_EQ(zero.id(), scanObject("ZERO"));
    EXPECT_EQ(null.id(), scanObject("NULL"));
    EXPECT_EQ(1, db.getOptionInteger("tablecheck", "TransactionCodeInvalidID", 0));

    // This row needs an id too, but the level is now 1. The equal snapshots show that the job
    // leaves it, and everything else, as it is.
    exec("insert into transactioncode (id, code) values (0, 'LATE')");
    const std::string before = dabriktest::snapshot(db);
    EXPECT_EQ(0u, TransactionCode::checkTransactionCodes(nullptr));
    EXPECT_EQ(before, dabriktest::snapshot(db)) << "once per database";
}

TEST_P(TransactionCodes, TheFirstAttachSetsTheJobLevelWithNothingToMend)
{
    // The level is set even when the table is empty, so rows without an id that arrive later are
    // not mended by an attach.
    EXPECT_EQ(1, db.getOptionInteger("tablecheck", "TransactionCodeInvalidID", 0));
    EXPECT_EQ(0, count("transactioncode"));
}

TEST_P(TransactionCodes, WorkstationsSavingAtOnceWithALaggingCounterGetDistinctIds)
{
    for (int id = 1; id <= 20; ++id)
        exec("insert into transactioncode (id, code) values (" + std::to_string(id) + ", 'OLD" +
             std::to_string(id) + "')");
    // With ids 1 to 20 in use and the counter at 1, the stations must all get past the same taken
    // ids while they compete for new ones.
    ASSERT_EQ(0u, db.setNextID(TransactionCode::IdCounter, "", 1));
    constexpr int Workstations = 4, Each = 25;
    std::vector<std::unique_ptr<zktest::ChildProcess>> stations;
    for (int i = 0; i < Workstations; ++i) {
        // Each station gets a prefix of its own, W0X to W3X, so the codes cannot clash and a
        // collision can only be one of ids.
        stations.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_RECORDS_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8(),
            "transactioncodes", std::to_string(Each), "W" + std::to_string(i) + "X"}));
        ASSERT_TRUE(stations.back()->started());
        // A station reports ready before the next is started, which keeps start-up time out of the
        // race.
        ASSERT_EQ("ready", stations.back()->readLine());
    }
    // All stations are released before the first wait below. Waiting in this loop would let each
    // finish before the next began.
    for (auto &s : stations)
        s->write("go\n");
    for (auto &s : stations)
        EXPECT_EQ(0, s->wait()) << "every save of every workstation succeeded";
    // 20 old rows and 4 * 25 new ones make 120. As many distinct ids as rows means that no id was
    // given twice.
    EXPECT_EQ(20 + Workstations * Each, count("transactioncode"));
    EXPECT_EQ(20 + Workstations * Each,
              dabriktest::number(db, "select count(distinct id) from transactioncode"));
    // Only the 100 saved codes have scan codes; the 20 old rows were inserted by SQL, which makes
    // none.
    EXPECT_EQ(Workstations * Each, count("scancode", "where type = 4"));
    // Counts the scan codes for which no row has both the same id and the same code, so one that
    // points to another station's row is found as well.
    EXPECT_EQ(0, count("scancode s",
                       "where not exists (select 1 from transactioncode t where t.id = s.objid "
                       "and t.code = s.code)"))
        << "each scan code names its own row";
}

DABRIK_ENGINE_TESTS(TransactionCodes);

// A plain TEST without a database: the prices are worked out from the record's fields alone.
TEST(TransactionCodePrices, FromTheColumnTheTypeNames)
{
    TransactionCode code;
    // Both columns are filled by name with different prices, so the result shows which one was
    // read. The amount setters are avoided here because they also change amounttype.
    code.set("amount", zeviq::ZKMoney(1250));
    code.set("amount2", 3.5);
    struct Case {
        int amounttype;
        long long money;
        double value;
    };
    // Type 1 reads amount, where 1250 is 12.5 as a double. Type 2 reads amount2, where 3.5 is 350
    // as money. Types 0 and 3 name no column and give 0, though both hold a price.
    const Case cases[] = {{0, 0, 0.0}, {1, 1250, 12.5}, {2, 350, 3.5}, {3, 0, 0.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amounttype);
        code.amounttype(c.amounttype);
        EXPECT_EQ(c.money, code.amountAsMoney().value());
        EXPECT_DOUBLE_EQ(c.value, code.amountAsDouble());
    }
    // The double setter switches the type to 2, so the new 7.25 is what both getters now read, as
    // money 725.
    code.amount(7.25);
    EXPECT_EQ(2, code.amounttype());
    EXPECT_EQ(725, code.amountAsMoney().value());
    code.amount(zeviq::ZKMoney(990));
    EXPECT_EQ(1, code.amounttype()) << "the money setter switches back to amount";
    EXPECT_DOUBLE_EQ(9.9, code.amountAsDouble());
}

TEST(TransactionCodeTypes, WordsAndColours)
{
    // The library's string table, as attaching a configuration puts it in the search list.
    theDabrik.addStringTable(ZKString(ZK_RESOURCE_DIR "/Dabrik.ini"), true);
    struct Case {
        int type;
        const char *word;
        unsigned long colour;
    };
    // 1000 to 1007 have words and colours of their own. 999 and 1008 lie just outside, and 0 is
    // far off; all three fall back to "Unknown" and a colour that no named type uses.
    const Case cases[] = {
        {1000, "Standard", 0x000000},       {1001, "Entry", 0x007800},
        {1002, "New Membership", 0x780000}, {1003, "Renew Membership", 0x787800},
        {1004, "Session", 0x780078},        {1005, "Barcoded Goods", 0x007878},
        {1006, "Pass", 0xC80064},           {1007, "Custom", 0x0064C8},
        {1008, "Unknown", 0x0000FF},        {999, "Unknown", 0x0000FF},
        {0, "Unknown", 0x0000FF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        TransactionCode code;
        code.type(c.type);
        EXPECT_EQ(c.word, code.typeAsString().toUtf8());
        EXPECT_EQ(c.colour, code.typeColor());
    }
}

class VATCodes : public AttachedEngineTest {};

TEST_P(VATCodes, SaveLoadRenameAndRemove)
{
    VATCode standard;
    // Given in lower case; the code reads "S" after the save.
    standard.code("s");
    standard.description("Standard");
    standard.percentage(17.5);
    ASSERT_TRUE(standard.save(false));
    // A TransactionCode leaves its loaded flag alone on save. A VATCode sets it, to true here and
    // to false for the refused save further down.
    EXPECT_TRUE(standard.isLoaded()) << "the loaded flag becomes the result";
    EXPECT_EQ("S", standard.code());

    VATCode read;
    // Neither the lower case nor the trailing blank keeps the key from matching the stored "S".
    ASSERT_TRUE(read.load("s "));
    // The rate is held as a whole number of thousandths of a percent: 17.5 * 1000 = 17500.
    EXPECT_EQ(17500, read.percentageAsInteger());
    EXPECT_DOUBLE_EQ(17.5, read.percentageAsDouble());
    read.code("STD");
    read.percentage(ZKString("20"));
    ASSERT_TRUE(read.save(false)) << "a rename through the saved key";
    EXPECT_FALSE(VATCode().load("S"));
    // Succeeds only if the rename moved the remembered key from S to STD.
    ASSERT_TRUE(read.save(false)) << "then saved under the new code";

    VATCode tooLong;
    tooLong.code("STAND");
    EXPECT_FALSE(tooLong.save(false)) << "five characters in a column of four";
    VATCode again;
    // In upper case this is STD, the code that the renamed row now holds, so the insert is
    // refused.
    again.code("std");
    EXPECT_FALSE(again.save(false)) << "the same code in another case";
    EXPECT_FALSE(again.isLoaded());
    // Both refused saves left nothing behind; the one row is the renamed rate.
    EXPECT_EQ(1, dabriktest::number(db, "select count(*) from vatcode"));

    VATCode never;
    // As with a transaction code, removing a record that was not loaded is a success that deletes
    // nothing.
    EXPECT_TRUE(never.remove());
    ASSERT_TRUE(read.remove());
    // A successful remove clears the flag here, while a removed TransactionCode stays loaded.
    EXPECT_FALSE(read.isLoaded());
    EXPECT_EQ(0, dabriktest::number(db, "select count(*) from vatcode"));
}

TEST_P(VATCodes, ExactRatesSurviveTheRoundTrip)
{
    struct Case {
        const char *code;
        const char *text; // given to the text setter when not null
        double value;     // else given to the double setter
        int stored;
        const char *shown;
    };
    // Rates round to the nearest thousandth: "1.0005" is 1000.5 thousandths and gives 1001,
    // "1.0004" gives 1000, and 0.0005 gives 1. Rounding matters for doubles such as 2.03, which
    // have no exact binary form and could be cut to 2029. Blanks and a percent sign are accepted
    // around a number, while text that is not one number gives 0. Trailing zeros are not shown, so
    // 1000 reads "1%".
    const Case cases[] = {
        {"A", nullptr, 17.5, 17500, "17.5%"},
        {"B", "20", 0, 20000, "20%"},
        {"C", "0.005", 0, 5, "0.005%"},
        {"D", "12.34", 0, 12340, "12.34%"},
        {"E", "0", 0, 0, "0%"},
        {"F", "2.03", 0, 2030, "2.03%"},
        {"G", nullptr, 1.001, 1001, "1.001%"},
        {"H", nullptr, 2.03, 2030, "2.03%"},
        {"I", "7.25", 0, 7250, "7.25%"},
        {"J", " 7.25 % ", 0, 7250, "7.25%"},
        {"K", "1.0005", 0, 1001, "1.001%"},
        {"L", "1.0004", 0, 1000, "1%"},
        {"M", "abc", 0, 0, "0%"},
        {"N", "", 0, 0, "0%"},
        {"O", "1.2.3", 0, 0, "0%"},
        {"P", nullptr, 0.0005, 1, "0.001%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        VATCode rate;
        rate.code(c.code);
        // The test is for a null pointer, not for empty text, so case N with "" goes through the
        // text setter and only the nullptr cases use the double.
        if (c.text)
            rate.percentage(ZKString(c.text));
        else
            rate.percentage(c.value);
        // Checked before the save and again after the load, so a failure shows whether the setter
        // or the storage changed the rate.
        EXPECT_EQ(c.stored, rate.percentageAsInteger());
        ASSERT_TRUE(rate.save(false));
        VATCode read;
        ASSERT_TRUE(read.load(c.code));
        EXPECT_EQ(c.stored, read.percentageAsInteger());
        EXPECT_EQ(c.shown, read.percentageAsString(true).toUtf8());
        // The expected text without its last character, the percent sign, is what the getter must
        // give when asked for none.
        EXPECT_EQ(std::string(c.shown, std::strlen(c.shown) - 1),
                  read.percentageAsString(false).toUtf8());
    }
}

DABRIK_ENGINE_TESTS(VATCodes);

} // namespace
