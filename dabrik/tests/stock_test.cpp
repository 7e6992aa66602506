// The stock catalogue on a real database: items with their scan codes and custom values,
// variation groups and maps, and stock levels booked under the code's lock, by one program
// and by several at once.
#include <chrono>
#include <climits>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "DabrikTestSupport.h"
#include "FailingStatements.h"

#include "dabrik/LoyaltyReward.h"
#include "dabrik/ScanCode.h"
#include "dabrik/ScanCodePrefix.h"
#include "dabrik/Stock.h"
#include "dabrik/StockItem.h"
#include "dorvex/DBStatus.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

// One fixture serves three suites. The aliases StockItems, StockLevels and StockStatements give it
// separate suite names, which lets each be instantiated for engines of its own.
class StockTest : public AttachedEngineTest {
protected:
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
    // The object of a stock scan code; -1 when there is none of that kind.
    int scanObject(const ZKString &code)
    {
        ScanCode scan;
        if (!scan.load(code) || scan.type() != ScanCode::TypeStock)
            return -1;
        return scan.objid();
    }
    // Makes the database refuse one kind of statement on a table, and returns an error text that
    // is empty on success. With a column and a value only the rows holding that value are refused.
    // The refusal lasts until its trigger is dropped, so the statements that must work come before
    // it.
    std::string failing(const std::string &table, const std::string &event,
                        const std::string &column = "", int value = 0)
    {
        return dabriktest::failStatements(db, *scratch, table, event, column, value);
    }
    // Starts the helper program on this case's scratch database and waits for its "ready". Its
    // start-up is then over, and it begins to work when the caller writes "go". The caller owns
    // the child.
    std::unique_ptr<zktest::ChildProcess> station(const std::string &job, int count,
                                                  const std::string &name)
    {
        auto child = std::make_unique<zktest::ChildProcess>(
            std::vector<std::string>{DABRIK_RECORDS_HELPER, std::to_string(scratch->type()),
                                     scratch->params().toUtf8(), job, std::to_string(count), name});
        // These checks are EXPECT and not ASSERT because a fatal googletest assertion can stand
        // only in a function that returns void.
        EXPECT_TRUE(child->started());
        EXPECT_EQ("ready", child->readLine(120000));
        return child;
    }
    // A program that holds the lock of a code until it is killed or its input ends.
    std::unique_ptr<zktest::ChildProcess> holder(const std::string &code)
    {
        // The answer "held" is read before returning, so the lock is already taken when the caller
        // tries its next booking.
        auto child = station("holdstock", 1, code);
        child->write("go\n");
        EXPECT_EQ("held", child->readLine(120000));
        return child;
    }
    // Builds an item without saving it. An empty code leaves the choice of a code to save.
    static StockItem item(const ZKString &code, const ZKString &title)
    {
        StockItem i;
        i.code(code);
        i.title(title);
        i.type(StockItem::TypeStock);
        return i;
    }
};

using StockItems = StockTest;
using StockLevels = StockTest;

TEST_P(StockItems, CodesComeFromTheKindSevenPrefixAndMoveWithTheItem)
{
    // With the prefixes in place, id 42 becomes STK000042: the prefix followed by the id in six
    // digits.
    ASSERT_EQ(0u, ScanCodePrefix::onAttach(nullptr));
    ASSERT_EQ(0u, db.setNextID(StockItem::IdCounter, "", 42));
    StockItem first = item("", "Towel");
    ASSERT_TRUE(first.save());
    EXPECT_EQ(42, first.id());
    EXPECT_EQ("STK000042", first.code());
    EXPECT_TRUE(first.isLoaded());
    EXPECT_EQ(42, scanObject("STK000042"));

    // The next save must notice this deletion at once. A prefix remembered from the first save
    // would give STK000043.
    exec("delete from scancodeprefix where type = 7");
    StockItem second = item("", "Cap");
    ASSERT_TRUE(second.save());
    EXPECT_EQ("000043", second.code()) << "no prefix: the id in six digits";
    EXPECT_EQ(43, scanObject("000043"));
    EXPECT_EQ(1, count("scancode", "where code = '000043' and type = 7 and objid = 43"));

    // A changed code renames the scan code; an unchanged one runs no scan-code statement.
    StockItem loaded;
    ASSERT_TRUE(loaded.load(43));
    // The trailing blank and the small letters are there on purpose: save turns the text into
    // CAP-BLUE and puts that form back into the object as well.
    loaded.code("cap-blue ");
    ASSERT_TRUE(loaded.save());
    EXPECT_EQ("CAP-BLUE", loaded.code()) << "codes are kept in their stored form";
    // A rename moves the scan code instead of adding a second one, so the old code no longer leads
    // to item 43.
    EXPECT_EQ(-1, scanObject("000043"));
    EXPECT_EQ(43, scanObject("CAP-BLUE"));
    // From here on every update of a scan code is refused. The save below can succeed only if it
    // runs none.
    ASSERT_EQ("", failing("scancode", "update"));
    loaded.title("Blue cap");
    EXPECT_TRUE(loaded.save()) << "no scan-code update for an unchanged code";

    // A copy carries the remembered code and id, so it saves into its source's row.
    StockItem copy = loaded;
    copy.title("Copied");
    EXPECT_TRUE(copy.save());
    EXPECT_EQ(2, count("stockitem"));
    EXPECT_EQ(1, count("stockitem", "where id = 43 and title = 'Copied'"));

    StockItem byCode;
    // The code to look up is brought into its stored form too, so small letters find CAP-BLUE.
    EXPECT_TRUE(byCode.load("cap-blue"));
    EXPECT_EQ(43, byCode.id());
    // An empty code, one of 33 characters and one with a control character find nothing.
    for (const char *bad : {"", "abcdefghijklmnopqrstuvwxyz0123456", "TAB\tCODE"}) {
        SCOPED_TRACE(bad);
        StockItem none;
        EXPECT_FALSE(none.load(ZKString(bad)));
    }
}

TEST_P(StockItems, TheRowAndItsScanCodeAreWrittenAndRemovedTogether)
{
    // Scan codes are shared by every kind of object, so a code held by a contact is not free for a
    // stock item.
    ScanCode contact;
    contact.code("TAKEN");
    contact.type(ScanCode::TypeContact);
    contact.objid(5);
    ASSERT_TRUE(contact.save(false));

    // The small letters must still meet the stored TAKEN. After the refusal the id is back at 0
    // and the item counts as not loaded, so a later save with another code would start as a new
    // record.
    StockItem clash = item("taken", "Clash");
    EXPECT_FALSE(clash.save()) << "another object's code";
    EXPECT_EQ(0, count("stockitem"));
    EXPECT_EQ(0, clash.id()) << "the record is as it was given";
    EXPECT_FALSE(clash.isLoaded());

    StockItem towel = item("TOWEL", "Towel");
    ASSERT_TRUE(towel.save());
    towel.code("TAKEN");
    towel.title("Renamed");
    EXPECT_FALSE(towel.save());
    EXPECT_EQ(1, count("stockitem", "where code = 'TOWEL' and title = 'Towel'"))
        << "a refused rename leaves the row as it was";
    EXPECT_EQ(towel.id(), scanObject("TOWEL"));
    // A refused rename does not cut the object off from its row: with its old code back, the same
    // object saves again, this time with the new title.
    towel.code("TOWEL");
    ASSERT_TRUE(towel.save());

    for (const char *bad : {"abcdefghijklmnopqrstuvwxyz0123456", "BELL\a"}) {
        SCOPED_TRACE(bad);
        StockItem refused = item(ZKString(bad), "Bad");
        // The last error is cleared first, so that the status read below comes from this save and
        // not from an earlier failure.
        zk_status_setLastError(0);
        EXPECT_FALSE(refused.save());
        EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, zk_status_getLastError());
    }
    EXPECT_EQ(1, count("stockitem"));

    StockItem never = item("NEVER", "Never loaded");
    // Removing an item that was never loaded succeeds without deleting a row, and it sets the
    // object back to a new one's values.
    EXPECT_TRUE(never.remove());
    EXPECT_EQ("", never.code()) << "cleared";
    EXPECT_EQ(1, never.minorder()) << "with its defaults";
    EXPECT_EQ(1, count("stockitem"));

    // A scan code that cannot be deleted keeps the row too, and remove says so.
    ASSERT_EQ("", failing("scancode", "delete"));
    // The failing removal is tried on a copy, which leaves towel loaded for the removal that has
    // to work once the trigger is gone.
    StockItem copy = towel;
    EXPECT_FALSE(copy.remove());
    EXPECT_EQ(1, count("stockitem"));
    EXPECT_EQ(towel.id(), scanObject("TOWEL"));
    exec("drop trigger zkfail_scancode_delete");
    EXPECT_TRUE(towel.remove());
    EXPECT_EQ(0, count("stockitem"));
    EXPECT_EQ(-1, scanObject("TOWEL"));
    EXPECT_FALSE(towel.isLoaded());
}

TEST_P(StockItems, CustomValuesTypeWordsAndDefaults)
{
    struct Case {
        // The rules behind the table: names match in any letter case and keep their stored
        // spelling, a new name goes to the end, and an empty value takes out a name that is there
        // but adds "a=" when it is not. A part without "=" is dropped on rewriting. A name that is
        // empty or holds ";" or "=" is refused, and so is a value with ";", while "=" within a
        // value is allowed.
        const char *info, *name, *value, *expected;
    };
    const Case cases[] = {
        {"colour=red;size=L", "SIZE", "XL", "colour=red;size=XL"},
        {"colour=red;size=L", "weight", "2", "colour=red;size=L;weight=2"},
        {"colour=red;size=L", "colour", "", "size=L"},
        {"junk;a=1", "b", "2", "a=1;b=2"},
        {"", "a", "", "a="},
        {"a=1", "a;b", "2", "a=1"},
        {"a=1", "a=b", "2", "a=1"},
        {"a=1", "", "2", "a=1"},
        {"a=1", "b", "2;c=3", "a=1"},
        {"a=1", "b", "x=y", "a=1;b=x=y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.info) + " / " + c.name + " / " + c.value);
        StockItem i;
        i.custominfo(c.info);
        zk_status_setLastError(0);
        i.setCustomValue(c.name, zeviq::ZKValue(ZKString(c.value)));
        EXPECT_EQ(c.expected, i.custominfo());
        // A case counts as refused when its text is expected back unchanged, as "a=1" is for the
        // name "a;b". A valid change that leaves the text as it was would therefore not fit this
        // table.
        const bool refused = std::string(c.info) == c.expected && std::string(c.info) != "";
        EXPECT_EQ(refused ? ZK_STATUS_INVALID_ARGUMENT : 0u, zk_status_getLastError());
    }
    StockItem i;
    i.custominfo("colour=red;size=L");
    zeviq::ZKValue value;
    EXPECT_TRUE(i.getCustomValue("Colour", value));
    EXPECT_EQ("red", value.toString());
    EXPECT_FALSE(i.getCustomValue("x", value));
    // A name that is not found empties the value, so "red" from the look-up before does not
    // linger.
    EXPECT_TRUE(value.isEmpty());

    EXPECT_EQ("Stock", StockItem::typeAsString(1));
    EXPECT_EQ("Non-stock", StockItem::typeAsString(2));
    EXPECT_EQ("????", StockItem::typeAsString(0));
    EXPECT_EQ("????", StockItem::typeAsString(3));
    i.type(2);
    EXPECT_EQ("Non-stock", i.typeAsString());

    StockItem fresh;
    EXPECT_EQ(0xFFFFFF, fresh.bgcolor());
    EXPECT_EQ(1, fresh.multiple());
    EXPECT_TRUE(fresh.active());
    EXPECT_TRUE(fresh.online());
    EXPECT_FALSE(fresh.master());
    fresh.shippingWeight(250);
    // An item without code or title can be saved. It gets a code from its id, and that code is
    // used to read it back.
    ASSERT_TRUE(fresh.save());
    StockItem read;
    ASSERT_TRUE(read.load(fresh.code()));
    EXPECT_EQ(250, read.shippingWeight());
    EXPECT_EQ(0xFFFFFF, read.bgcolor());
}

TEST_P(StockItems, VariationGroupsAndMapsAreReplacedWhole)
{
    // The weight is what lets a trigger further down pick out a single row of a group.
    auto variation = [](const char *title, int weight) {
        StockVariation v;
        v.title(title);
        v.shippingWeight(weight);
        v.price(1.5);
        return v;
    };
    zeviq::ZKStringArray names;
    // Finding no groups is a success with an empty list, not an error.
    EXPECT_TRUE(StockVariation::loadNamesForMasterItem(names, 9));
    EXPECT_EQ(0, names.size());

    zeviq::ZKArray<StockVariation> sizes{variation("S", 1), variation("M", 2), variation("L", 4)};
    ASSERT_TRUE(StockVariation::saveRecordsForMasterItem(sizes, 9, "size"));
    zeviq::ZKArray<StockVariation> colours{variation("red", 0)};
    ASSERT_TRUE(StockVariation::saveRecordsForMasterItem(colours, 9, "colour"));
    EXPECT_TRUE(StockVariation::loadNamesForMasterItem(names, 9));
    ASSERT_EQ(2, names.size());
    // The names come back sorted, although "size" was stored first.
    EXPECT_EQ("colour", names[0]);
    EXPECT_EQ("size", names[1]);

    // One changed, one kept, one gone, one new.
    const int keptId = sizes[1].id();
    zeviq::ZKArray<StockVariation> next{sizes[0], sizes[1], variation("XL", 5)};
    next[0].title("XS");
    // Rows are matched by id: one with a stored id is updated, one with id 0 is inserted, and a
    // stored row missing from the array, here "L", is deleted. The save writes the new ids into
    // the caller's array.
    ASSERT_TRUE(StockVariation::saveRecordsForMasterItem(next, 9, "size"));
    zeviq::ZKArray<StockVariation> stored;
    ASSERT_TRUE(StockVariation::loadRecordsForMasterItem(stored, 9, "size"));
    ASSERT_EQ(3, stored.size());
    EXPECT_EQ("XS", stored[0].title());
    EXPECT_EQ(sizes[0].id(), stored[0].id()) << "updated in place";
    EXPECT_EQ(keptId, stored[1].id());
    EXPECT_EQ("XL", stored[2].title());
    EXPECT_EQ(next[2].id(), stored[2].id());
    // A group is an item together with a name, so replacing the sizes leaves the colours of the
    // same item alone.
    EXPECT_EQ(1, count("stockvariation", "where item = 9 and name = 'colour'"));

    // A group whose third row is refused stays as it was, and so do the rows given.
    ASSERT_EQ("", failing("stockvariation", "insert", "shippingweight", 7));
    zeviq::ZKArray<StockVariation> refused{stored[0], variation("new", 6), variation("bad", 7)};
    refused[0].title("changed");
    EXPECT_FALSE(StockVariation::saveRecordsForMasterItem(refused, 9, "size"));
    // The new row's id is back at 0. Had it kept an id, a second attempt would take it for a
    // stored row.
    EXPECT_EQ(0, refused[1].id());
    zeviq::ZKArray<StockVariation> after;
    ASSERT_TRUE(StockVariation::loadRecordsForMasterItem(after, 9, "size"));
    ASSERT_EQ(3, after.size());
    EXPECT_EQ("XS", after[0].title());
    EXPECT_EQ(0, count("stockvariation", "where title in ('new', 'changed')"));

    // Saving an empty array is the way to clear a group, and it counts as a success.
    zeviq::ZKArray<StockVariation> none;
    ASSERT_TRUE(StockVariation::saveRecordsForMasterItem(none, 9, "size"));
    EXPECT_EQ(0, count("stockvariation", "where name = 'size'"));
    EXPECT_TRUE(StockVariation::removeRecordsForMasterItem(9, "colour"));
    EXPECT_EQ(0, count("stockvariation"));

    // The 2 only reserves room; the array starts empty and grows with add.
    zeviq::ZKArray<StockVariationMap> map(2);
    for (int vid : {11, 12}) {
        StockVariationMap row;
        row.vid1(vid);
        row.set("vid3", vid + 100);
        row.item(vid * 10);
        map.add(row);
    }
    ASSERT_TRUE(StockVariationMap::saveRecordsForItem(map, 9));
    map.remove(0);
    // After the removal, index 0 is the row made for 12. Its item goes from 120 to 500, its vid3
    // stays 112, and it keeps its id because it was saved before.
    map[0].item(500);
    ASSERT_TRUE(StockVariationMap::saveRecordsForItem(map, 9));
    zeviq::ZKArray<StockVariationMap> rows;
    ASSERT_TRUE(StockVariationMap::loadRecordsForItem(rows, 9));
    ASSERT_EQ(1, rows.size());
    EXPECT_EQ(map[0].id(), rows[0].id());
    EXPECT_EQ(500, rows[0].item());
    EXPECT_EQ(112, rows[0].getInt32("vid3", 0));
    EXPECT_TRUE(StockVariationMap::removeRecordsForItem(9));
    EXPECT_EQ(0, count("stockvariationmap"));
}

TEST_P(StockLevels, BookingsAndWhyTheyFail)
{
    // The status belongs to the latest call that set it, so it is read directly after the call
    // being checked.
    auto status = [] { return zk_status_getLastError(); };
    EXPECT_FALSE(Stock::setLevel(7, "A", -1));
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, status());
    // A booking in adds at least one piece. A negative quantity is refused and not turned into a
    // use.
    for (int quantity : {0, -1}) {
        EXPECT_FALSE(Stock::add(7, "A", quantity));
        EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, status());
    }
    for (const char *bad : {"abcdefghijklmnopqrstuvwxyz0123456", "A\nB", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Stock::add(7, bad, 1));
        EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, status());
    }
    EXPECT_EQ(0, count("dblock")) << "refused before any lock";

    // The number 0 alone does not tell an empty stock from a missing row; the status does.
    EXPECT_EQ(0, Stock::available(7, "A"));
    EXPECT_EQ(DB_STATUS_NO_ROW, status());
    EXPECT_EQ(0, Stock::level(7, "A"));
    EXPECT_TRUE(Stock::isAvailable(7, "A", 0));
    EXPECT_FALSE(Stock::isAvailable(7, "A", 1));
    // Using or reserving needs an existing row, while add, setLevel and orderedOnRequest create
    // one.
    EXPECT_FALSE(Stock::use(7, "A", 1, false));
    EXPECT_EQ(DB_STATUS_NO_ROW, status());
    EXPECT_FALSE(Stock::reserve(7, "A", 1));
    EXPECT_EQ(DB_STATUS_NO_ROW, status());

    ASSERT_TRUE(Stock::add(7, "a", 5));
    EXPECT_EQ(1, count("stock", "where item = 7 and code = 'A' and stocklevel = 5 and "
                                "stockreserved = 0"));
    EXPECT_EQ(7, Stock::getItemForCode("A"));
    EXPECT_FALSE(Stock::use(7, "A", 6, true));
    EXPECT_EQ(DABRIK_STATUS_NOT_ENOUGH_STOCK, status());
    ASSERT_TRUE(Stock::setLevel(7, "A", 10));
    ASSERT_TRUE(Stock::reserve("A", 2));
    // Worked through: level 10 with 2 reserved. Using 5 with the last argument true lowers the
    // level to 5 and the reservation by 5 as well, stopping at 0, so 5 - 0 = 5 are available. The
    // calls without an item number find the row by its code.
    ASSERT_TRUE(Stock::use("A", 5, true));
    EXPECT_EQ(5, Stock::level(7, "A"));
    EXPECT_EQ(5, Stock::available(7, "A")) << "the reservation went with the use, not below 0";

    ASSERT_TRUE(Stock::setLevel(7, "A", 10));
    ASSERT_TRUE(Stock::reserve(7, "A", 7));
    EXPECT_FALSE(Stock::reserve(7, "A", 4)) << "3 available";
    EXPECT_EQ(DABRIK_STATUS_NOT_ENOUGH_STOCK, status());
    // Taking 9 off a reservation of 7 leaves 0. A reservation of -2 would make 12 pieces available
    // out of 10.
    ASSERT_TRUE(Stock::reserve(7, "A", -9));
    EXPECT_EQ(10, Stock::available(7, "A")) << "a negative reservation stops at 0";

    EXPECT_FALSE(Stock::orderedOnRequest(7, "A"));
    ASSERT_TRUE(Stock::orderedOnRequest(8, "B", true));
    EXPECT_TRUE(Stock::orderedOnRequest(8, "B"));
    EXPECT_EQ(8, Stock::getItemForCode("B"));

    // Levels near the 32-bit limit: refused, never wrapped.
    ASSERT_TRUE(Stock::setLevel(7, "A", INT_MAX - 1));
    // The last piece that fits takes the level to INT_MAX exactly, and one more is refused with
    // the level unchanged.
    EXPECT_TRUE(Stock::add(7, "A", 1));
    EXPECT_FALSE(Stock::add(7, "A", 1));
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, status());
    // Subtracting INT_MIN would add 2147483648 to the level, beyond what 32 bits hold, so this
    // quantity is refused.
    EXPECT_FALSE(Stock::use(7, "A", INT_MIN, false));
    EXPECT_EQ(INT_MAX, Stock::level(7, "A"));
    ASSERT_TRUE(Stock::reserve(7, "A", INT_MAX));
    // Setting the level does not touch the reservation, so the available number may fall below
    // zero: 0 - INT_MAX is -INT_MAX, which still fits into 32 bits.
    ASSERT_TRUE(Stock::setLevel(7, "A", 0));
    EXPECT_EQ(-INT_MAX, Stock::available(7, "A"));
    EXPECT_FALSE(Stock::reserve(7, "A", 1));
    EXPECT_EQ(DABRIK_STATUS_NOT_ENOUGH_STOCK, status());

    // A change the database does not take is no booking.
    ASSERT_TRUE(Stock::setLevel(7, "A", 3));
    // The level is set to 3 before this line because setLevel on an existing row is an update too,
    // and would now fail.
    ASSERT_EQ("", failing("stock", "update"));
    EXPECT_FALSE(Stock::add(7, "A", 1));
    EXPECT_FALSE(Stock::use(7, "A", 1, false));
    EXPECT_FALSE(Stock::reserve(7, "A", 1));
    EXPECT_FALSE(Stock::setLevel(7, "A", 1));
    EXPECT_FALSE(Stock::orderedOnRequest(7, "A", true));
    EXPECT_EQ(3, Stock::level(7, "A"));
    EXPECT_EQ(0, count("dblock")) << "every lock was given up";

    // A removal deletes the row and does not update it, so it works while updates are still
    // refused.
    EXPECT_TRUE(Stock::remove(7, "A"));
    EXPECT_EQ(0, count("stock", "where code = 'A'"));
    Stock never;
    EXPECT_TRUE(never.remove());
}

TEST_P(StockLevels, AHeldLockRefusesAtOnceUntilItsHolderIsGone)
{
    // The level is set before the other program takes the lock, since setLevel needs that same
    // lock.
    ASSERT_TRUE(Stock::setLevel(7, "HELD", 4));
    auto held = holder("HELD");
    auto locked = [] { return zk_status_getLastError() == DB_STATUS_LOCKED; };
    EXPECT_FALSE(Stock::add(7, "HELD", 1));
    EXPECT_TRUE(locked());
    EXPECT_FALSE(Stock::use(7, "HELD", 1, false));
    EXPECT_TRUE(locked());
    EXPECT_FALSE(Stock::reserve(7, "HELD", 1));
    EXPECT_TRUE(locked());
    // The row holds 4, yet the answer is 0. A caller has to look at the status before believing a
    // zero.
    EXPECT_EQ(0, Stock::level(7, "HELD"));
    EXPECT_TRUE(locked());
    EXPECT_EQ(0, Stock::getItemForCode("HELD"));
    EXPECT_TRUE(locked());
    // Asking for 0 pieces is true even for a code without a row, but under a foreign lock the
    // answer is false.
    EXPECT_FALSE(Stock::isAvailable(7, "HELD", 0));
    EXPECT_TRUE(locked());
    EXPECT_FALSE(Stock::remove(7, "HELD"));
    EXPECT_TRUE(Stock::add(7, "OTHER", 1)) << "other codes are free";

    // A reward whose stock row is locked elsewhere is not saved at all.
    LoyaltyReward reward;
    reward.description("Towel");
    reward.code("HELD");
    // The change makes the stock row part of the reward's save. As that row cannot be locked,
    // neither the reward nor the reservation is written.
    reward.stock()->reserved(1);
    EXPECT_FALSE(reward.save());
    EXPECT_EQ(0, count("loyaltyreward"));
    EXPECT_EQ(1, count("stock", "where code = 'HELD' and stocklevel = 4 and stockreserved = 0"));

    // The holder is killed and not asked to finish, so it has no chance to give the lock up
    // itself.
    held->kill();
    held->wait();
    // The server may take a moment to see the killed program's session end.
    bool booked = false;
    // Up to 600 attempts with pauses of 200 ms allow about two minutes. Only a lock still held
    // justifies another attempt; any other failure ends the case.
    for (int attempt = 0; attempt < 600 && !booked; ++attempt) {
        booked = Stock::add(7, "HELD", 1);
        if (!booked) {
            ASSERT_TRUE(locked()) << zk_status_getLastError();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    EXPECT_TRUE(booked);
    // 4 + 1 = 5: the bookings refused while the lock was held left no trace.
    EXPECT_EQ(5, Stock::level(7, "HELD"));
}

TEST_P(StockLevels, WorkstationsBookingOneCodeAtOnceLoseAndDoubleNothing)
{
    // Enough pieces for the workstations to meet at the lock many times, few enough to keep the
    // case well inside its time on a loaded machine whose one server every case shares.
    const bool sqlite = scratch->engine() == "sqlite";
    const int stations = sqlite ? 4 : 8, each = sqlite ? 150 : 45;
    // The low starting level lets uses run into an empty shelf, so refusals for lack of stock are
    // counted too.
    const int start = 3;
    ASSERT_TRUE(Stock::setLevel(7, "RACE", start));
    std::vector<std::unique_ptr<zktest::ChildProcess>> started;
    for (int i = 0; i < stations; ++i)
        started.push_back(station("stock", each, "RACE"));
    // Every workstation has reported ready before the first one is told to go, which makes their
    // bookings overlap.
    for (auto &s : started)
        s->write("go\n");
    long long added = 0, used = 0, refusedUses = 0;
    for (auto &s : started) {
        std::istringstream line(s->readLine(280000));
        // An empty answer leaves these at -1. Their sum is then -3, which cannot equal the number
        // of bookings asked for.
        long long a = -1, u = -1, shortUses = -1, locks = -1;
        line >> a >> u >> shortUses >> locks;
        EXPECT_EQ(each, a + u + shortUses) << "every booking answered once";
        added += a;
        used += u;
        refusedUses += shortUses;
        EXPECT_EQ(0, s->wait());
    }
    // Every third booking is a use.
    EXPECT_EQ(stations * (each - each / 3), added);
    // With 8 workstations of 45 bookings, 240 are adds and 120 are uses; with 4 of 150 it is 400
    // and 200. How many uses find stock depends on the order in which they meet, so only taken and
    // refused together are fixed.
    EXPECT_EQ(stations * (each / 3), used + refusedUses);
    // A lost booking or one booked twice would break this sum.
    EXPECT_EQ(start + added - used, Stock::level(7, "RACE"));
    EXPECT_GE(Stock::level(7, "RACE"), 0);
    EXPECT_EQ(0, count("dblock"));
}

TEST_P(StockLevels, ARewardWritesOnlyWhatItChangedInItsStock)
{
    LoyaltyReward reward;
    reward.description("Towel");
    reward.code("TOWEL");
    reward.stock()->level(100);
    ASSERT_TRUE(reward.save());

    LoyaltyReward edited;
    ASSERT_TRUE(edited.load("TOWEL"));
    // Loading the reward loads its stock as well, so the object holds 100 from before the other
    // workstation's bookings.
    ASSERT_EQ(100, edited.stock()->level());
    // Another workstation books while the reward is open for editing.
    auto other = station("stock", 30, "TOWEL");
    other->write("go\n");
    // 20 pieces added, 10 used, none short and none locked out, so the level in the database is
    // now 100 + 20 - 10 = 110.
    EXPECT_EQ("20 10 0 0", other->readLine(120000));
    EXPECT_EQ(0, other->wait());
    // Only the reservation is changed in the object. A save that wrote the whole stock row would
    // put the old 100 back over the 110.
    edited.stock()->reserved(5);
    edited.description("Big towel");
    ASSERT_TRUE(edited.save());
    EXPECT_EQ(1, count("stock", "where code = 'TOWEL' and stocklevel = 110 and "
                                "stockreserved = 5"))
        << "the pieces booked meanwhile stay";
    EXPECT_EQ(1, count("loyaltyreward", "where description = 'Big towel'"));
}

DABRIK_ENGINE_TESTS(StockItems);
DABRIK_ENGINE_TESTS(StockLevels);

// The server counts the statements of the calling thread's session; a reading counts itself.
using StockStatements = StockTest;

// A booking takes the free lock, reads the row, writes it and gives the lock up: four
// statements, for a code's first booking as for every later one.
TEST_P(StockStatements, ABookingUnderAFreeLockRunsFourStatements)
{
    struct Case {
        const char *what;
        int quantity, level;
    };
    // The first booking creates the row with 1 piece, and the second adds 2 to make 3. Both have
    // to cost the same number of statements.
    for (const Case &c : {Case{"a code without a row", 1, 1}, Case{"a code with a row", 2, 3}}) {
        SCOPED_TRACE(c.what);
        const long long resets = zktest::sessionStatus(db, "COM_STMT_RESET");
        const long long before = zktest::serverStatements(db);
        ASSERT_TRUE(Stock::add(7, "COUNTED", c.quantity));
        // The second reading is itself among the statements counted, hence the 1 taken off: from
        // 100, four statements and the reading make 105, and 105 - 100 - 1 = 4.
        EXPECT_EQ(4, zktest::serverStatements(db) - before - 1);
        // A reset of a prepared statement would be a round trip of its own.
        EXPECT_EQ(resets, zktest::sessionStatus(db, "COM_STMT_RESET"));
        EXPECT_EQ(c.level, Stock::level(7, "COUNTED"));
    }
    // The bookings of other codes run the statements already prepared: the read's and the
    // update's codes are bound, not written into their texts.
    const long long prepares = zktest::sessionStatus(db, "COM_STMT_PREPARE");
    // Each code is booked as a new row and again as an existing one, 2 + 3 = 5. The quote and the
    // backslash would need escaping if codes were written into the statement text.
    for (const char *code : {"OTHER1", "OTHER2", "OTHER'3", "OTHER\\4"}) {
        ASSERT_TRUE(Stock::add(7, code, 2)) << code;
        ASSERT_TRUE(Stock::add(7, code, 3)) << code;
        EXPECT_EQ(5, Stock::level(7, code)) << code;
    }
    EXPECT_EQ(prepares, zktest::sessionStatus(db, "COM_STMT_PREPARE"));
}

// The COM_ counters are session status values of the MariaDB server, so these cases run on that
// engine alone.
INSTANTIATE_TEST_SUITE_P(Engines, StockStatements, ::testing::Values(std::string("mariadb")),
                         ::dabriktest::engineName);

} // namespace
