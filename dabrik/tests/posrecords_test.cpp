// The point-of-sale records on a real database: pages, buttons and page maps with their
// remembered ids, the receipt templates with the default layout an empty table gets, and the
// terminal states with their payment slots and whole 64-bit totals.
#include "DabrikTestSupport.h"

#include "dabrik/PosPage.h"
#include "dabrik/PosReceipt.h"
#include "dabrik/PosTerminalState.h"
#include "trevik/zk_status.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKMoney;
using zeviq::ZKString;

namespace {

// Checks how the point-of-sale records are stored and found again, and how type numbers are turned
// into words. Pages, buttons and page maps remember the id they were loaded with, so an update
// finds its row after the id has been changed; pages and buttons draw new ids from a counter,
// while page maps and terminal states keep the caller's. Receipt texts are keyed by receipt id and
// part name, and an empty table is filled with a default layout. Terminal states are written and
// read back whole to show that no slot or large total is lost.
class PosRecords : public AttachedEngineTest {
protected:
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
};

// Runs once per process: the string tables it adds stay in the library's list.
TEST(PosTypes, TypeWordsComeFromTheStringTablesAndOnlyFittingTextsAreFormats)
{
    // These checks have to come before the first file is added, because the tables answer from
    // then on. Without tables an item type gives empty text, while page types such as 3 and -1
    // still get a text with their number.
    for (int type : {-1, 0, 7, 14, 15})
        EXPECT_EQ("", PosItem::typeAsString(type).toUtf8()) << "no string table: " << type;
    EXPECT_EQ("", PosPage::typeAsString(0).toUtf8());
    EXPECT_EQ("", PosPage::typeAsString(1).toUtf8());
    EXPECT_EQ("Page Type 3", PosPage::typeAsString(3).toUtf8());
    EXPECT_EQ("Page Type -1", PosPage::typeAsString(-1).toUtf8());

    zktest::TempFolder tmp;
    struct Case {
        const char *unknown;
        const char *for15;
    };
    // The text for an unknown type is used as a format only if it takes exactly one plain integer.
    // Type 15 turns "Button %04d" into "Button 0015", while a string, a second number, a
    // positional argument or %n gives empty text, since formatting one int with those would be
    // undefined.
    const Case cases[] = {
        {"Unknown (%d)", "Unknown (15)"}, {"%s%n", ""}, {"%d%d", ""}, {"%1$d", ""}, {"%n", ""},
        {"Button %04d", "Button 0015"},
    };
    int file = 0;
    for (const Case &c : cases) {
        // Each round writes a file of its own, strings1.ini, strings2.ini and so on, because the
        // tables added earlier stay in the list.
        const std::string name = "strings" + std::to_string(++file) + ".ini";
        tmp.write(name, std::string("[PosItem]\nunknown = ") + c.unknown +
                            "\nlogvisit = Log a visit\n[PosPage]\nstocklist = Stock\n");
        // Each file goes before those added earlier, so its texts answer.
        theDabrik.addStringTable(ZKString(tmp.file(name)), false);
        EXPECT_EQ(c.for15, PosItem::typeAsString(15).toUtf8()) << c.unknown;
        // The second call must give the same text as the first, so the answer may not depend on
        // having been asked before.
        EXPECT_EQ(c.for15, PosItem::typeAsString(15).toUtf8()) << c.unknown;
    }
    EXPECT_EQ("Log a visit", PosItem::typeAsString(7).toUtf8());
    // Type 14 has a key of its own that these files do not contain, so it gives empty text; the
    // text for unknown types is used only for a number such as 15.
    EXPECT_EQ("", PosItem::typeAsString(14).toUtf8()) << "a key the tables lack";
    EXPECT_EQ("Stock", PosPage::typeAsString(2).toUtf8());
}

TEST_P(PosRecords, PagesButtonsAndMapsKeepTheIdTheyWereLoadedWith)
{
    ASSERT_EQ(0u, db.setNextID(PosPage::IdCounter, "", 10));
    PosPage page;
    EXPECT_EQ(0xFFFFFF, page.bgcolor());
    EXPECT_EQ(0, page.stockzone());
    page.id(99);
    page.title("Drinks");
    page.usepagecolors(true);
    ASSERT_TRUE(page.save(false));
    EXPECT_EQ(10, page.id()) << "a new page takes the counter's id whatever it held";
    PosPage read;
    // Set to true before the load so that the false afterwards can only come from the load itself,
    // which resets what the table does not hold.
    read.usepagecolors(true);
    ASSERT_TRUE(read.load(10));
    EXPECT_FALSE(read.usepagecolors()) << "never stored";
    EXPECT_EQ("Drinks", read.title().toUtf8());

    // Three buttons go on page 5 with one of page 6 between them, so the load has to filter by
    // page and still return the rest in ascending id order.
    const int pages[] = {5, 6, 5, 5};
    for (int p : pages) {
        PosItem button;
        button.page(p);
        button.title("B");
        ASSERT_TRUE(button.save(false));
    }
    zeviq::ZKArray<PosItem> items;
    ASSERT_TRUE(PosItem::loadRecordsForPage(5, items, ""));
    ASSERT_EQ(3, items.size());
    EXPECT_LT(items[0].id(), items[1].id());
    EXPECT_LT(items[1].id(), items[2].id());

    PosItem forced;
    // Loading a row and forcing the save makes a copy of the button: four rows become five. The
    // remove then deletes only the copy, because the record remembers the new id after the insert.
    ASSERT_TRUE(forced.load(items[0].id()));
    ASSERT_TRUE(forced.save(true));
    EXPECT_NE(items[0].id(), forced.id()) << "a forced insert gets an id of its own";
    EXPECT_EQ(5, count("positem"));
    ASSERT_TRUE(forced.remove());
    EXPECT_EQ(0, forced.rememberedId());
    EXPECT_EQ("", forced.title().toUtf8()) << "cleared";
    EXPECT_EQ(4, count("positem"));

    // A page map takes the id the caller gives; one whose id was changed updates the row of
    // the id it was loaded with, and a later remove deletes by the new id.
    PosMap zero;
    zero.id(0);
    zero.page(3);
    ASSERT_TRUE(zero.save(false));
    PosMap map;
    map.id(4);
    map.page(10);
    ASSERT_TRUE(map.save(false));
    EXPECT_EQ(1, count("posmap", "where id = 4 and page = 10"));
    PosMap moved;
    ASSERT_TRUE(moved.load(4));
    // The update looks for the remembered id 4 and writes 900 into that row, so the number of maps
    // stays at two. The remembered id must then follow to 900, or the next save or remove would
    // look for a row that no longer exists.
    moved.id(900);
    ASSERT_TRUE(moved.save(false));
    EXPECT_EQ(1, count("posmap", "where id = 900 and page = 10"));
    EXPECT_EQ(2, count("posmap"));
    EXPECT_EQ(900, moved.rememberedId());
    // A copy carries the remembered id along, so it refers to the same row as the object it was
    // made from.
    PosMap copy = moved;
    EXPECT_EQ(900, copy.rememberedId());
    ASSERT_TRUE(moved.remove());
    EXPECT_EQ(0, count("posmap", "where id = 900"));
    EXPECT_TRUE(PosMap().remove());
    EXPECT_EQ(0, count("posmap")) << "the row of id 0 went too";

    // A title one character over its column is refused before any statement.
    PosItem longer;
    longer.title(ZKString(std::string(65, 'x')));
    EXPECT_FALSE(longer.save(false));
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, zk_status_getLastError());
    // The error text names table and column, which tells the caller which field was too long.
    EXPECT_NE(std::string::npos, db::DBDatabase::lastErrorText().toUtf8().find("positem.title"));
    EXPECT_EQ(4, count("positem"));
    // Exactly 64 characters still fit, and the object that was refused can be saved once its title
    // is shortened.
    longer.title(ZKString(std::string(64, 'x')));
    EXPECT_TRUE(longer.save(false));
}

TEST_P(PosRecords, AnEmptyReceiptTableGetsTheDefaultLayoutOnce)
{
    // In the order the layout is written; the footer's pieces are joined by line feeds.
    const std::pair<const char *, const char *> layout[] = {
        {"footer", "<br><b>Facility</b> ${fid} - ${facilityname}<br>\n<b>Location</b> "
                   "${location}<br><b>Hostname</b> ${hostname}<br>\n<b>Terminal</b> ${terminal}"},
        {"header", "<font face=\"Arial\" size=\"14\" bold=1>Halvern Development</font><br>"
                   "${tstamp}<br>"},
        {"change", "<font face=\"Lucida Console\" size=\"8.0\"><br>${\"Change\":30}<b>"
                   "${change:8:right}</b><br></font>"},
        {"loyalty", ""},
        {"preitems", "<font face=\"Lucida Console\" size=\"8.0\"><br>"},
        {"postitems", "${\"Total charge\":30}<b>${totalcharge:8:right}</b><br></font>"},
        {"prepayments", "<font face=\"Lucida Console\" size=\"8.0\"><br>"},
        {"postpayments", "${\"Total payment\":30}<b>${totalpayment:8:right}</b><br></font>"},
        {"item", "<i>${code:10}</i>${description:20}<b>${amount:8:right}</b><br>"},
        {"payment", "${description:30}<b>${amount:8:right}</b><br>"},
        {"notes", "<font size=7.0 italic=1>${description}</font><br>"},
    };
    // This test has stored nothing yet: the eleven parts of receipt 0 are already there when the
    // set-up is done.
    EXPECT_EQ(11, count("posreceipt"));
    EXPECT_EQ(11, count("posreceipt", "where id = 0"));
    for (const auto &[param, text] : layout) {
        // The marker matters for the loyalty part, whose text is empty: with an empty string here,
        // a getText that wrote nothing would pass.
        ZKString stored("not read");
        EXPECT_TRUE(PosReceipt::getText(0, param, stored)) << param;
        EXPECT_EQ(text, stored.toUtf8()) << param;
    }
    // Only SQLite has the implicit rowid, which here gives the order in which the rows were
    // inserted, so the writing order is checked on that engine alone.
    if (GetParam() == "sqlite") {
        db::DBRecordSet rows;
        ASSERT_EQ(0u, db.execute("select param from posreceipt order by rowid", rows));
        std::vector<std::string> order;
        for (auto it = rows.iterator(); it.hasNext();) {
            order.push_back(it.next().getString(0).toUtf8());
        }
        std::vector<std::string> expected;
        for (const auto &part : layout)
            expected.push_back(part.first);
        EXPECT_EQ(expected, order);
    }

    // With any row of any receipt the job writes nothing.
    PosReceipt::removeRecordsForId(0);
    EXPECT_EQ(0, count("posreceipt"));
    // The apostrophe in the key has to be quoted or bound correctly in each statement that uses
    // it. A single row under receipt 5 is also enough to keep the job from filling in receipt 0.
    PosReceipt::setText(5, "it's", "apostrophe");
    EXPECT_EQ(0u, PosReceipt::checkPosReceipt(nullptr));
    EXPECT_EQ(1, count("posreceipt"));
    ZKString text;
    EXPECT_TRUE(PosReceipt::getText(5, "it's", text));
    EXPECT_EQ("apostrophe", text.toUtf8());
    // A part that is not found gives false and empties the output, so the text of the previous
    // call does not linger in it.
    EXPECT_FALSE(PosReceipt::getText(5, "it", text));
    EXPECT_EQ("", text.toUtf8());
    // Setting a part that exists replaces its text; the table still holds one row, now with the
    // new text.
    PosReceipt::setText(5, "it's", "changed");
    EXPECT_EQ(1, count("posreceipt", "where vtext = 'changed'"));
    PosReceipt::removeRecordsForId(5);
    EXPECT_EQ(0u, PosReceipt::checkPosReceipt(nullptr));
    EXPECT_EQ(11, count("posreceipt", "where id = 0"));

    // A loaded part updates the row of the key it was loaded with.
    PosReceipt part;
    ASSERT_TRUE(part.load(0, "header"));
    // The part name belongs to the key, so the save has to search for the old name, header, while
    // it writes the new one.
    part.param("heading");
    ASSERT_TRUE(part.save(false));
    EXPECT_EQ(1, count("posreceipt", "where param = 'heading'"));
    EXPECT_EQ(0, count("posreceipt", "where param = 'header'"));
    EXPECT_TRUE(part == part);
    // This object is never given a text, yet it equals the loaded part: equality goes by receipt
    // id and part name alone.
    PosReceipt other;
    other.id(0);
    other.param("heading");
    EXPECT_TRUE(other == part);
}

TEST_P(PosRecords, TerminalStatesKeepSixteenSlotsAndWholeTotals)
{
    PosTerminalState state;
    state.id(7);
    state.setStandardLoggingParams(1, 2, "Bar", "till-1", 3, 4, 20005);
    state.setPaymentState(3, 2, ZKMoney(12, 50));
    // 30,000,000.00 is 3,000,000,000 hundredths, above the 2,147,483,647 that a signed 32-bit
    // number can hold.
    const ZKMoney big(30000000LL, 0); // beyond what 32 bits hold in hundredths
    state.totalcharge(big);
    state.setPaymentState(15, 1, big);
    // Slots run from 0 to 15. Writing to 16 or -1 is ignored and must not touch a neighbouring
    // slot or field.
    state.setPaymentState(16, 9, ZKMoney(1, 0));
    state.setPaymentState(-1, 9, ZKMoney(1, 0));
    // Both outputs start with values that are not zero, so the checks show that reading a slot out
    // of range sets them to zero rather than leaving them alone.
    int slotCount = -5;
    ZKMoney total(7, 0);
    state.getPaymentState(16, slotCount, total);
    EXPECT_EQ(0, slotCount);
    EXPECT_EQ(ZKMoney(), total);
    ASSERT_TRUE(state.save(false));
    EXPECT_EQ(7, state.id()) << "the caller's id";

    PosTerminalState read;
    ASSERT_TRUE(read.load(7));
    // The same two variables serve each slot in turn. Slot 0 comes right after the filled slot 15,
    // so a read that failed to reset them would still show 1 and the large total.
    for (int slot : {3, 15, 0, -1, 16}) {
        read.getPaymentState(slot, slotCount, total);
        const std::pair<int, ZKMoney> expected = slot == 3    ? std::make_pair(2, ZKMoney(12, 50))
                                                 : slot == 15 ? std::make_pair(1, big)
                                                              : std::make_pair(0, ZKMoney());
        EXPECT_EQ(expected.first, slotCount) << slot;
        EXPECT_EQ(expected.second, total) << slot;
    }
    EXPECT_EQ(big, read.totalcharge());
    // The lambda stores the negative total through the loaded record and returns what a fresh
    // object reads back; -3,000,000,000 hundredths lies below the 32-bit range as well. As the
    // record was loaded, this is an update and the table keeps one row.
    EXPECT_EQ(-big, [&] {
        read.totalpayment(-big);
        EXPECT_TRUE(read.save(false));
        PosTerminalState again;
        EXPECT_TRUE(again.load(7));
        return again.totalpayment();
    }());
    EXPECT_EQ(4, read.operatorID());
    EXPECT_EQ(20005, read.softwareID());
    EXPECT_EQ("till-1", read.hostname().toUtf8());
    EXPECT_EQ(1, count("posterminalstate"));
    ASSERT_TRUE(read.remove());
    EXPECT_EQ(0, count("posterminalstate"));
}

DABRIK_ENGINE_TESTS(PosRecords);

} // namespace
