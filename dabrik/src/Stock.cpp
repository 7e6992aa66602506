// The stock level record: its table (the code is unique, so one row per code), the load,
// save and remove by code, and the bookings made under the code's record lock.
#include "dabrik/Stock.h"

#include <climits>

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/ScanCode.h"
#include "dabrik/StoredCode.h"
#include "dorvex/DBStatus.h"

using zeviq::ZKString;

db::db_fielddef Stock::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"item", db::DB_TYPE_INT32, 4, 0},
    {"code", db::DB_TYPE_TEXT, 32, 0},
    {"created", db::DB_TYPE_DATE, 4, 0},
    {"updated", db::DB_TYPE_DATE, 4, 0},
    {"stocklevel", db::DB_TYPE_INT32, 4, 0},
    {"stockreserved", db::DB_TYPE_INT32, 4, 0},
    {"orderedonrequest", db::DB_TYPE_BOOLEAN, 1, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef Stock::IndexDefs[] = {
    {"primary", "id", 1},
    {"code", "code", 1},
    {nullptr, nullptr, 0},
};

Stock::Stock()
{
    level(0);
    reserved(0);
    setChanged(false);
}

bool Stock::loadRecords(zeviq::ZKArray<Stock> &records, const ZKString &where,
                        const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by code") : order);
}

bool Stock::loadRecords(zeviq::ZKList<Stock> &records, const ZKString &where, const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by code") : order);
}

ZKString Stock::whereCode() const { return "where " + identifier("code") + " = " + quote(code()); }

bool Stock::load(const ZKString &value)
{
    const ZKString stored = dabrik::storedCode(value, ScanCode::CodeLength);
    code(stored.isEmpty() ? value : stored);
    if (stored.isEmpty()) {
        setLoaded(false);
        return false;
    }
    return loadWhere(whereCode());
}

bool Stock::save(bool forceInsert)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    const zeviq::ZKDate today = DabrikClock::today();
    set("updated", today);
    if (!isLoaded() || forceInsert) {
        set("created", today);
        return db->insertRecord(*this) == 0;
    }
    // DB_STATUS_NO_ROW too: a level booked against no row is no booking.
    return db->updateRecord(*this, whereCode()) == 0;
}

bool Stock::remove()
{
    if (!isLoaded())
        return true;
    return removeRecord(RemoveKeepRecord, whereCode());
}

namespace {

constexpr int StockLock = 5;

// The outcome of a step under the lock: what the caller answers, and the status it leaves.
struct Outcome {
    int64_t result = 0;
    unsigned status = 0;
};

Outcome refused(unsigned status) { return Outcome{0, status}; }

// Runs step on the code's row (loaded into a working record when there is one) while holding
// the code's lock; the lock is given up on every path that took it.
template <class Step>
int64_t underLock(const ZKString &code, Step step)
{
    const ZKString stored = dabrik::storedCode(code, ScanCode::CodeLength);
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (stored.isEmpty() || !db) {
        zk_status_setLastError(stored.isEmpty() ? ZK_STATUS_INVALID_ARGUMENT : ZK_STATUS_NOT_OPEN);
        return 0;
    }
    if (!db->lockRecord(stored, StockLock, false)) {
        // The database library said why: DB_STATUS_LOCKED for another holder.
        return 0;
    }
    Stock row;
    zk_status_setLastError(0);
    const bool loaded = row.load(stored);
    const unsigned readStatus = loaded ? 0u : zk_status_getLastError();
    // A read that failed tells nothing about the row: no step may take it for a missing one.
    const Outcome outcome =
        readStatus == 0 || readStatus == DB_STATUS_NO_ROW ? step(row, loaded) : refused(readStatus);
    db->unlockRecord(stored, StockLock);
    zk_status_setLastError(outcome.status);
    return outcome.result;
}

bool fits(int64_t value) { return value >= INT_MIN && value <= INT_MAX; }

// Stores a changed working record: true only when the database took it.
Outcome storeRow(Stock &row)
{
    if (row.save(false))
        return Outcome{1, 0};
    const unsigned status = zk_status_getLastError();
    return refused(status != 0 ? status : DB_STATUS_SQL_ERROR);
}

// Gives a missing row its item and code, so that the save inserts it.
void makeRow(Stock &row, bool loaded, int item, const ZKString &code)
{
    if (loaded)
        return;
    row.item(item);
    row.code(dabrik::storedCode(code, ScanCode::CodeLength));
}

bool refuseArgument()
{
    zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
    return false;
}

} // namespace

int Stock::getItemForCode(const ZKString &code)
{
    return static_cast<int>(underLock(code, [](Stock &row, bool loaded) {
        return loaded ? Outcome{row.item(), 0} : refused(DB_STATUS_NO_ROW);
    }));
}

int Stock::available(int, const ZKString &code)
{
    return static_cast<int>(underLock(code, [](Stock &row, bool loaded) {
        return loaded ? Outcome{row.available(), 0} : refused(DB_STATUS_NO_ROW);
    }));
}

int Stock::level(int, const ZKString &code)
{
    return static_cast<int>(underLock(code, [](Stock &row, bool loaded) {
        return loaded ? Outcome{row.level(), 0} : refused(DB_STATUS_NO_ROW);
    }));
}

bool Stock::isAvailable(int, const ZKString &code, int quantity)
{
    // A code without a row has no pieces, so a quantity of 0 is there.
    return underLock(code, [quantity](Stock &row, bool loaded) {
               const int64_t have = loaded ? int64_t(row.level()) - row.reserved() : 0;
               return have >= quantity ? Outcome{1, 0} : refused(DABRIK_STATUS_NOT_ENOUGH_STOCK);
           }) != 0;
}

bool Stock::setLevel(int item, const ZKString &code, int value)
{
    if (value < 0)
        return refuseArgument();
    return underLock(code, [&](Stock &row, bool loaded) {
               makeRow(row, loaded, item, code);
               row.level(value);
               return storeRow(row);
           }) != 0;
}

bool Stock::add(int item, const ZKString &code, int quantity)
{
    if (quantity <= 0)
        return refuseArgument();
    return underLock(code, [&](Stock &row, bool loaded) {
               const int64_t level = int64_t(row.level()) + quantity;
               if (!fits(level))
                   return refused(ZK_STATUS_INVALID_ARGUMENT);
               makeRow(row, loaded, item, code);
               row.level(static_cast<int>(level));
               return storeRow(row);
           }) != 0;
}

bool Stock::reserve(int, const ZKString &code, int quantity)
{
    return underLock(code, [quantity](Stock &row, bool loaded) {
               if (!loaded)
                   return refused(DB_STATUS_NO_ROW);
               if (int64_t(row.level()) - row.reserved() < quantity)
                   return refused(DABRIK_STATUS_NOT_ENOUGH_STOCK);
               const int64_t reserved = std::max<int64_t>(0, int64_t(row.reserved()) + quantity);
               if (!fits(reserved))
                   return refused(ZK_STATUS_INVALID_ARGUMENT);
               row.reserved(static_cast<int>(reserved));
               return storeRow(row);
           }) != 0;
}

bool Stock::reserve(const ZKString &code, int quantity)
{
    const int item = getItemForCode(code);
    if (item == 0 && zk_status_getLastError() != 0)
        return false;
    return reserve(item, code, quantity);
}

bool Stock::use(int, const ZKString &code, int quantity, bool alsoReserved)
{
    return underLock(code, [quantity, alsoReserved](Stock &row, bool loaded) {
               if (!loaded)
                   return refused(DB_STATUS_NO_ROW);
               if (row.level() < quantity)
                   return refused(DABRIK_STATUS_NOT_ENOUGH_STOCK);
               const int64_t level = std::max<int64_t>(0, int64_t(row.level()) - quantity);
               const int64_t reserved =
                   alsoReserved ? std::max<int64_t>(0, int64_t(row.reserved()) - quantity)
                                : row.reserved();
               if (!fits(level) || !fits(reserved))
                   return refused(ZK_STATUS_INVALID_ARGUMENT);
               row.level(static_cast<int>(level));
               row.reserved(static_cast<int>(reserved));
               return storeRow(row);
           }) != 0;
}

bool Stock::use(const ZKString &code, int quantity, bool alsoReserved)
{
    const int item = getItemForCode(code);
    if (item == 0 && zk_status_getLastError() != 0)
        return false;
    return use(item, code, quantity, alsoReserved);
}

bool Stock::orderedOnRequest(int item, const ZKString &code, bool flag)
{
    return underLock(code, [&](Stock &row, bool loaded) {
               makeRow(row, loaded, item, code);
               row.set("orderedonrequest", flag);
               return storeRow(row);
           }) != 0;
}

bool Stock::orderedOnRequest(int, const ZKString &code)
{
    return underLock(code, [](Stock &row, bool loaded) {
               if (!loaded)
                   return refused(DB_STATUS_NO_ROW);
               return row.getBoolean("orderedonrequest", false) ? Outcome{1, 0} : Outcome{0, 0};
           }) != 0;
}

bool Stock::remove(int, const ZKString &code)
{
    return underLock(code, [](Stock &row, bool) {
               db::DBGeneralDatabase *db = theDabrik.getDB();
               if (db->execute("delete from " + identifier(TableName) + " " + row.whereCode()) == 0)
                   return Outcome{1, 0};
               return refused(zk_status_getLastError());
           }) != 0;
}

bool Stock::saveChanges(const Stock &asLoaded, const Stock &edited)
{
    return underLock(edited.code(), [&](Stock &row, bool loaded) {
               makeRow(row, loaded, edited.item(), edited.code());
               if (edited.item() != asLoaded.item())
                   row.item(edited.item());
               if (edited.level() != asLoaded.level())
                   row.level(edited.level());
               if (edited.reserved() != asLoaded.reserved())
                   row.reserved(edited.reserved());
               const bool flag = edited.getBoolean("orderedonrequest", false);
               if (flag != asLoaded.getBoolean("orderedonrequest", false))
                   row.set("orderedonrequest", flag);
               return storeRow(row);
           }) != 0;
}
