// The stock item record with its scan code and custom values, and the variation and map
// records with their group operations.
#include "dabrik/StockItem.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/RecordGroup.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/ScanCode.h"
#include "dabrik/ScanCodePrefix.h"
#include "dabrik/StoredCode.h"
#include "trevik/zk_status.h"

using zeviq::ZKString;

// Stores stock items, their variations and the maps of variations, with the SQL to read, save and
// delete them. StockItem::save opens a transaction, and writeRow then changes the item row and its
// scan code row inside it, so both are kept or neither is. m_savedId and m_savedCode hold the key
// as last read or written; updates and deletes look for that key, not for the current fields,
// which lets a code be renamed. Each path that loads or saves an item must therefore end in
// saveIdentifier. Variations and maps are handled as groups belonging to one master item, without
// scan codes.
db::db_fielddef StockItem::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"code", db::DB_TYPE_TEXT, ScanCode::CodeLength, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"masteritem", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},
    {"title", db::DB_TYPE_TEXT, 128, 0},
    {"description", db::DB_TYPE_TEXT, 4096, 0},
    {"keywords", db::DB_TYPE_TEXT, 256, 0},
    {"active", db::DB_TYPE_BOOLEAN, 1, 0},
    {"online", db::DB_TYPE_BOOLEAN, 1, 0},
    {"master", db::DB_TYPE_BOOLEAN, 1, 0},
    {"stockchecked", db::DB_TYPE_BOOLEAN, 1, 0},
    {"brand", db::DB_TYPE_INT32, 4, 0},
    {"partno", db::DB_TYPE_TEXT, 32, 0},
    {"minorder", db::DB_TYPE_INT32, 4, 0},
    {"maxorder", db::DB_TYPE_INT32, 4, 0},
    {"multiple", db::DB_TYPE_INT32, 4, 0},
    {"custominfo", db::DB_TYPE_TEXT, 1024, 0},
    {"datafilesize", db::DB_TYPE_INT32, 4, 0},
    {"shippingweight", db::DB_TYPE_INT32, 4, 0},
    {"vatcode", db::DB_TYPE_TEXT, 4, 0},
    {"fgcolor", db::DB_TYPE_INT32, 4, 0},
    {"bgcolor", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef StockItem::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "code", 1},
    {nullptr, nullptr, 0},
};

// Ids of variations come from the autoincrement column, while a stock item takes its id from
// IdCounter in writeRow.
db::db_fielddef StockVariation::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"item", db::DB_TYPE_INT32, 4, 0},
    {"name", db::DB_TYPE_TEXT, 16, 0},
    {"code", db::DB_TYPE_TEXT, 4, 0},
    {"title", db::DB_TYPE_TEXT, 16, 0},
    {"price", db::DB_TYPE_DOUBLE, 8, 0},
    {"shippingprice", db::DB_TYPE_DOUBLE, 8, 0},
    {"shippingweight", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef StockVariation::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "item", 0},
    {nullptr, nullptr, 0},
};

db::db_fielddef StockVariationMap::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"masteritem", db::DB_TYPE_INT32, 4, 0},
    {"vid1", db::DB_TYPE_INT32, 4, 0},
    {"vid2", db::DB_TYPE_INT32, 4, 0},
    {"vid3", db::DB_TYPE_INT32, 4, 0},
    {"item", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef StockVariationMap::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "masteritem", 0},
    {nullptr, nullptr, 0},
};

namespace {

// Runs inside the transaction that the caller has opened, so a false result here must make the
// caller fail too and roll the item row back.
bool saveScanCode(const ZKString &code, int objid)
{
    ScanCode scan;
    scan.code(code);
    scan.type(ScanCode::TypeStock);
    scan.objid(objid);
    return scan.save(false);
}

// The value goes into the SQL as it stands: text must come in already quoted, as remove does, and
// a number as plain digits. The type condition keeps the scan codes of other kinds of record out
// of reach, since an objid of 12 may belong to a transaction code as well.
ZKString scanCodeWhere(const ZKString &column, const ZKString &value)
{
    return " where " + DataObject::identifier(column) + " = " + value +
           ZKString::format(" and %s = %d", DataObject::identifier("type"),
                            static_cast<int>(ScanCode::TypeStock));
}

} // namespace

void StockItem::clear()
{
    DataRecord::clear();
    // Forgetting the saved key keeps a reused object from updating or deleting the row it held
    // before.
    m_savedCode.clear();
    m_savedId = 0;
    fgcolor(0);
    bgcolor(0xFFFFFF);
    minorder(1);
    maxorder(0);
    multiple(1);
    active(true);
    masteritem(0);
    master(false);
    online(true);
    stockchecked(false);
    // Comes last so that the defaults set above do not leave an empty record marked as changed.
    setChanged(false);
}

// To be called once the fields match the row in the table; called earlier, it would lose the old
// code that writeRow needs to find a rename.
void StockItem::saveIdentifier()
{
    DataRecord::saveIdentifier();
    m_savedCode = code();
    m_savedId = id();
}

bool StockItem::load(const ZKString &value)
{
    // The lookup uses the same stored form that save writes. A value with no such form cannot
    // match a row, so the record is marked as not loaded without a query.
    const ZKString stored = dabrik::storedCode(value, ScanCode::CodeLength);
    if (stored.isEmpty()) {
        setLoaded(false);
        return false;
    }
    if (!loadByKey("code", stored))
        return false;
    saveIdentifier();
    return true;
}

bool StockItem::load(int value)
{
    if (!loadById(value))
        return false;
    saveIdentifier();
    return true;
}

// Brings the code to its stored form, writes within a transaction and takes over the new key only
// after the commit. An empty code is let through, as writeRow makes one for a new item; a code
// that cannot be stored fails with ZK_STATUS_INVALID_ARGUMENT before the table is touched.
bool StockItem::save()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    const ZKString given = code();
    if (!given.isEmpty()) {
        const ZKString stored = dabrik::storedCode(given, ScanCode::CodeLength);
        if (stored.isEmpty()) {
            zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
            return false;
        }
        code(stored);
    }
    // The id and the code as the caller gave them are kept, because writeRow may replace both
    // before a later step fails.
    const zeviq::ZKValue givenId = getValue("id");
    RecordTransaction transaction;
    if (transaction.isOpen() && writeRow(*db) && transaction.commit()) {
        setLoaded(true);
        saveIdentifier();
        return true;
    }
    // Nothing was written: an id taken from the counter went back with the rollback.
    set("id", givenId);
    code(given);
    return false;
}

// Must run inside save's transaction, as it may take an id and change two tables. A record that
// was not loaded is inserted; a loaded one is updated where its saved id stands.
bool StockItem::writeRow(db::DBGeneralDatabase &db)
{
    const zeviq::ZKLocalTime now = DabrikClock::now();
    set("updated", now);
    if (!isLoaded()) {
        set("created", now);
        // The id is taken before the insert because a generated code is built from it. A counter
        // that yields 0 ends the save.
        const int next = db.getNextID(IdCounter, ZKString(), true);
        if (next == 0)
            return false;
        id(next);
        if (code().isEmpty())
            code(ScanCodePrefix::generateCode(next, ScanCode::TypeStock, 0));
        return db.insertRecord(*this) == 0 && saveScanCode(code(), id());
    }
    // Status calls on the database give 0 for success, unlike the bool results of the record
    // methods.
    if (db.updateRecord(*this, ZKString::format("where %s = %d", identifier("id"), m_savedId)) != 0)
        return false;
    // A row read without an id has no scan code that could be found by objid, so one is added
    // instead of updated.
    if (m_savedId == 0)
        return saveScanCode(code(), id());
    if (code() == m_savedCode)
        return true;
    // A rename that finds no scan code would leave the item without one.
    return db.execute("update " + identifier(ScanCode::TableName) + " set " + identifier("code") +
                      " = " + quote(code()) +
                      scanCodeWhere("objid", ZKString::valueOf(m_savedId))) == 0 &&
           (db.changedRowCount() > 0 || saveScanCode(code(), id()));
}

// Deletes by the saved id and code, so edits made since loading do not point it at other rows. A
// record that was never loaded counts as removed, and the object ends up cleared on every path.
bool StockItem::remove()
{
    if (!isLoaded()) {
        clear();
        return true;
    }
    db::DBGeneralDatabase *db = theDabrik.getDB();
    bool done = false;
    if (db) {
        RecordTransaction transaction;
        done = transaction.isOpen() &&
               db->execute(ZKString::format("delete from %s where %s = %d", identifier(TableName),
                                            identifier("id"), m_savedId)) == 0 &&
               db->execute("delete from " + identifier(ScanCode::TableName) +
                           scanCodeWhere("code", quote(m_savedCode))) == 0 &&
               transaction.commit();
    }
    clear();
    return done;
}

bool StockItem::loadRecords(zeviq::ZKArray<StockItem> &records, const ZKString &where,
                            const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool StockItem::loadRecords(zeviq::ZKList<StockItem> &records, const ZKString &where,
                            const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

ZKString StockItem::typeAsString(int value)
{
    switch (value) {
    case TypeStock: return "Stock";
    case TypeNonStock: return "Non-stock";
    default: return "????";
    }
}

// Rebuilds custominfo, a list of name=value pairs joined by semicolons. Names match without regard
// to case and keep their stored spelling: with "a=1;b=2", setting B to 3 gives "a=1;b=3", and
// setting b to an empty text gives "a=1". An equals sign is allowed in the value, since only the
// first one in a pair splits it.
void StockItem::setCustomValue(const ZKString &name, const zeviq::ZKValue &value)
{
    const ZKString text = value.toString();
    // Such a pair would split differently when read back, and take its neighbours with it.
    if (name.isEmpty() || name.find(u'=') >= 0 || name.find(u';') >= 0 || text.find(u';') >= 0) {
        zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
        return;
    }
    ZKString result;
    bool found = false;
    for (const ZKString &token : custominfo().split(u';')) {
        const int equals = token.find(u'=');
        // Drops tokens with no equals sign or with nothing before it, so a rewrite also tidies the
        // text.
        if (equals <= 0)
            continue;
        const ZKString key = token.left(equals);
        ZKString pair = token.mid(equals + 1);
        if (key.equalsIgnoreCase(name)) {
            pair = text;
            found = true;
        }
        if (pair.isEmpty())
            continue;
        if (!result.isEmpty())
            result += ";";
        result += key + "=" + pair;
    }
    if (!found) {
        if (!result.isEmpty())
            result += ";";
        result += name + "=" + text;
    }
    custominfo(result);
}

// Reads the whole list, so of two pairs with the same name the last one wins. The value is reset
// first, and a missing name gives false with an empty value.
bool StockItem::getCustomValue(const ZKString &name, zeviq::ZKValue &value) const
{
    value = zeviq::ZKValue();
    bool hit = false;
    for (const ZKString &token : custominfo().split(u';')) {
        const int equals = token.find(u'=');
        if (equals > 0 && token.left(equals).equalsIgnoreCase(name)) {
            value = zeviq::ZKValue(token.mid(equals + 1));
            hit = true;
        }
    }
    return hit;
}

bool StockVariation::save() { return saveRecord(SaveStandard, 0, false); }

bool StockVariation::remove()
{
    const ZKString where = whereId();
    return removeRecord(RemoveClearRecord, where);
}

// Variations of one item can share a name, hence the distinct. The names are cleared before the
// query, so a failure leaves the array empty.
bool StockVariation::loadNamesForMasterItem(zeviq::ZKStringArray &names, int item)
{
    names.clear();
    db::DBRecordSet rows;
    if (!execute(ZKString::format("select distinct %s from %s where %s = %d order by %s",
                                  identifier("name"), identifier(TableName), identifier("item"),
                                  item, identifier("name")),
                 rows))
        return false;
    for (auto it = rows.iterator(); it.hasNext();)
        names.add(it.next().getString(0));
    return true;
}

bool StockVariation::loadRecordsForMasterItem(zeviq::ZKArray<StockVariation> &rows, int item,
                                              const ZKString &name)
{
    return loadRecords(
        rows,
        ZKString::format("where %s = %d and %s = ", identifier("item"), item, identifier("name")) +
            quote(name),
        ZKString());
}

// Reads the stored group first and stops if that fails, since replaceGroup needs it to compare
// with the new rows. The first function puts each row into this item and name, whatever the caller
// had set there; the second writes it.
bool StockVariation::saveRecordsForMasterItem(zeviq::ZKArray<StockVariation> &rows, int item,
                                              const ZKString &name)
{
    zeviq::ZKArray<StockVariation> stored;
    if (!loadRecordsForMasterItem(stored, item, name))
        return false;
    return dabrik::replaceGroup(
        rows, stored,
        [&](StockVariation &row) {
            row.item(item);
            row.name(name);
        },
        [](StockVariation &row) { return row.save(); });
}

// Takes the variations of every name; the overload below keeps to one name.
bool StockVariation::removeRecordsForMasterItem(int item)
{
    return execute(ZKString::format("delete from %s where %s = %d", identifier(TableName),
                                    identifier("item"), item));
}

bool StockVariation::removeRecordsForMasterItem(int item, const ZKString &name)
{
    return execute(ZKString::format("delete from %s where %s = %d and %s = ", identifier(TableName),
                                    identifier("item"), item, identifier("name")) +
                   quote(name));
}

bool StockVariationMap::save()
{
    // The table keeps no stamps; the record carries them as the variation's does.
    const zeviq::ZKLocalTime now = DabrikClock::now();
    set("updated", now);
    if (!isLoaded())
        set("created", now);
    return saveRecord(SaveStandard, 0, false);
}

bool StockVariationMap::remove()
{
    const ZKString where = whereId();
    return removeRecord(RemoveClearRecord, where);
}

bool StockVariationMap::loadRecordsForItem(zeviq::ZKArray<StockVariationMap> &rows, int masterItem)
{
    return loadRecords(
        rows, ZKString::format("where %s = %d", identifier("masteritem"), masterItem), ZKString());
}

// Works as the variations' group save does, with the master item alone as the key of the group.
bool StockVariationMap::saveRecordsForItem(zeviq::ZKArray<StockVariationMap> &rows, int masterItem)
{
    zeviq::ZKArray<StockVariationMap> stored;
    if (!loadRecordsForItem(stored, masterItem))
        return false;
    return dabrik::replaceGroup(
        rows, stored, [&](StockVariationMap &row) { row.masteritem(masterItem); },
        [](StockVariationMap &row) { return row.save(); });
}

bool StockVariationMap::removeRecordsForItem(int masterItem)
{
    return execute(ZKString::format("delete from %s where %s = %d", identifier(TableName),
                                    identifier("masteritem"), masterItem));
}
