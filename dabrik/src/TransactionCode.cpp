// The transaction code record: its table, price accessors, type words and colours, the save
// and remove that keep the row and its scan code together, and the job that mends rows
// without an id.
#include "dabrik/TransactionCode.h"

#include "dabrik/Dabrik.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/ScanCode.h"
#include "dabrik/StoredCode.h"

using zeviq::ZKString;

// Keeps transaction codes with their price, type and scan code. Saving runs in one transaction:
// save brings the code to its stored form, writeRow gives an id where none is set and writes the
// row, and then the matching scan code is added or renamed. The code is the key of the row, while
// the scan code points back by id, so the record remembers both as they were last read.
// checkTransactionCodes sends rows without an id through the same save, which gives them an id and
// a scan code.
db::db_fielddef TransactionCode::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"code", db::DB_TYPE_TEXT, ScanCode::CodeLength, 0},
    {"created", db::DB_TYPE_DATE, 8, 0},      {"updated", db::DB_TYPE_DATE, 8, 0},
    {"description", db::DB_TYPE_TEXT, 80, 0}, {"amount", db::DB_TYPE_MONEY, 8, 0},
    {"amount2", db::DB_TYPE_DOUBLE, 8, 0},    {"amounttype", db::DB_TYPE_INT8, 1, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},        {"duration", db::DB_TYPE_INT32, 4, 0},
    {"vatcode", db::DB_TYPE_INT32, 4, 0},     {"vatflag", db::DB_TYPE_BOOLEAN, 1, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

// The second index's name is spelled as existing databases have it.
db::db_indexdef TransactionCode::IndexDefs[] = {
    {"primary", "code", 1},
    {"seoncdary", "id", 1},
    {nullptr, nullptr, 0},
};

namespace {

db::DBGeneralDatabase *database() { return theDabrik.getDB(); }

// The next id of the counter that no row has yet. A counter that lags behind the table is
// moved past its largest id before the id is taken again; the caller's transaction holds the
// counter's row from the first take, so no other workstation takes an id in between.
int nextFreeId(db::DBGeneralDatabase &db)
{
    const ZKString table = db.sqlIdentifier(TransactionCode::TableName);
    const ZKString id = db.sqlIdentifier("id");
    int next = db.getNextID(TransactionCode::IdCounter, ZKString(), true);
    zeviq::ZKValue used;
    if (next == 0 ||
        db.execute(ZKString::format("select count(*) from %s where %s = %d", table, id, next),
                   used) != 0)
        return 0;
    if (used.toInt32() == 0)
        return next;
    zeviq::ZKValue highest;
    if (db.execute(ZKString::format("select max(%s) from %s", id, table), highest) != 0 ||
        db.setNextID(TransactionCode::IdCounter, ZKString(), highest.toInt32() + 1) != 0)
        return 0;
    return db.getNextID(TransactionCode::IdCounter, ZKString(), true);
}

// Adds a new scan code row; renames do not come here but update the existing row in writeRow.
bool saveScanCode(const ZKString &code, int objid)
{
    ScanCode scan;
    scan.code(code);
    scan.type(ScanCode::TypeTransaction);
    scan.objid(objid);
    return scan.save(false);
}

} // namespace

// The saved key is taken again from the emptied record, so that m_savedNumber does not keep the id
// of the row held before.
void TransactionCode::clear()
{
    DataRecord::clear();
    saveIdentifier();
}

// An id that is null in the table is remembered as 0, which writeRow reads as having no scan code
// yet.
void TransactionCode::saveIdentifier()
{
    DataRecord::saveIdentifier();
    m_savedNumber = getInt32("id", 0);
}

// An empty code or one that cannot be stored is refused, as no code is generated here. The
// caller's code and id come back after a failure, so the object looks as it did before the call,
// apart from what the write itself touched.
bool TransactionCode::save(bool force)
{
    db::DBGeneralDatabase *db = database();
    const ZKString stored = dabrik::storedCode(code(), ScanCode::CodeLength);
    if (!db || stored.isEmpty())
        return false;
    const ZKString given = code();
    const int givenId = id();
    // Set before writeRow, so that the row and the scan code get the same spelling.
    code(stored);
    RecordTransaction transaction;
    const bool done = transaction.isOpen() && writeRow(*db, force) && transaction.commit();
    if (done) {
        saveIdentifier();
        return true;
    }
    // Nothing was written: an id taken from the counter went back with the rollback.
    if (id() != givenId)
        id(givenId);
    if (given != stored)
        code(given);
    return false;
}

// Expects an open transaction, which nextFreeId relies on to hold the counter. With force, even a
// loaded record is inserted as a new row.
bool TransactionCode::writeRow(db::DBGeneralDatabase &db, bool force)
{
    // Also reached by loaded rows that lack an id, not just by new ones.
    if (id() == 0) {
        const int next = nextFreeId(db);
        if (next == 0)
            return false;
        id(next);
    }
    if (!isLoaded() || force)
        return db.insertRecord(*this) == 0 && saveScanCode(code(), id());
    // Looks for the row by the code it was read with, so a changed code renames the row instead of
    // missing it.
    if (db.updateRecord(*this, whereSavedKey()) != 0)
        return false;
    // The row had no id when it was read, so no scan code can be found by objid and a new one is
    // added.
    if (m_savedNumber == 0)
        return saveScanCode(code(), id());
    if (getSavedIdentifier("code").toString() == code())
        return true;
    // Found by the old id, because the code is the very value being changed. The type keeps
    // records of other kinds with the same objid as they are.
    return db.execute(ZKString("update ") + identifier(ScanCode::TableName) + " set " +
                      identifier("code") + " = " + quote(code()) +
                      ZKString::format(" where %s = %d and %s = %d", identifier("objid"),
                                       m_savedNumber, identifier("type"),
                                       static_cast<int>(ScanCode::TypeTransaction))) == 0;
}

// A record that is not loaded has nothing to delete and gives true, even without a database.
// Otherwise the row and its scan code go together, and the record keeps its values.
bool TransactionCode::remove()
{
    db::DBGeneralDatabase *db = database();
    if (!isLoaded())
        return true;
    if (!db)
        return false;
    // Uses the code from the table, not the current one, which may have been edited since.
    const ZKString saved = quote(getSavedIdentifier("code").toString());
    RecordTransaction transaction;
    return transaction.isOpen() && removeRecord(RemoveKeepRecord, whereSavedKey()) &&
           db->execute(ZKString("delete from ") + identifier(ScanCode::TableName) + " where " +
                       identifier("code") + " = " + saved +
                       ZKString::format(" and %s = %d", identifier("type"),
                                        static_cast<int>(ScanCode::TypeTransaction))) == 0 &&
           transaction.commit();
}

// amounttype tells which column holds the price: 1 for amount, kept as money, and 2 for amount2,
// kept as a double. Any other value gives a zero price, whatever the columns hold.
zeviq::ZKMoney TransactionCode::amountAsMoney() const
{
    switch (amounttype()) {
    case 1: return getMoney("amount");
    case 2: return getValue("amount2").toMoney();
    default: return zeviq::ZKMoney();
    }
}

double TransactionCode::amountAsDouble() const
{
    switch (amounttype()) {
    case 1: return getMoney("amount").toDouble();
    case 2: return getDouble("amount2", 0.0);
    default: return 0.0;
    }
}

// Sets the type along with the value, since the readers look at the type first. The other column
// keeps its old content, which is then ignored.
void TransactionCode::amount(const zeviq::ZKMoney &value)
{
    amounttype(1);
    set("amount", value);
}

void TransactionCode::amount(double value)
{
    amounttype(2);
    set("amount2", value);
}

bool TransactionCode::loadRecords(zeviq::ZKArray<TransactionCode> &records, const ZKString &where,
                                  const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by code") : order);
}

bool TransactionCode::loadRecords(zeviq::ZKList<TransactionCode> &records, const ZKString &where,
                                  const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by code") : order);
}

bool TransactionCode::load(const ZKString &code)
{
    const ZKString stored = dabrik::storedCode(code, ScanCode::CodeLength);
    if (stored.isEmpty()) {
        setLoaded(false);
        return false;
    }
    return loadByKey("code", stored);
}

// Two records are equal when their codes are the same by the rules of sameCode; price, type and id
// play no part.
bool TransactionCode::operator==(const TransactionCode &other) const
{
    return dabrik::sameCode(code(), other.code(), ScanCode::CodeLength);
}

ZKString TransactionCode::getTypeString(int type)
{
    // Indexed by the distance from TypeStandard, so the order must follow the type constants up to
    // TypeCustom.
    static const char *const keys[] = {
        "STANDARD", "ENTRY",          "NEW_MEMBERSHIP", "RENEW_MEMBERSHIP",
        "SESSION",  "BARCODED_GOODS", "PASS",           "CUSTOM"};
    if (type >= TypeStandard && type <= TypeCustom)
        return theDabrik.loadString("TransactionCodeType", keys[type - TypeStandard], ZKString());
    return theDabrik.loadString("General", "UNKNOWN", ZKString());
}

unsigned long TransactionCode::typeColor() const
{
    switch (type()) {
    case TypeStandard: return 0x000000;
    case TypeEntry: return 0x007800;
    case TypeNewMembership: return 0x780000;
    case TypeRenewMembership: return 0x787800;
    case TypeSession: return 0x780078;
    case TypeBarcodedGoods: return 0x007878;
    case TypePass: return 0xC80064;
    case TypeCustom: return 0x0064C8;
    default: return 0x0000FF;
    }
}

// Runs once per database: the option written at the end makes later calls return at once.
unsigned TransactionCode::checkTransactionCodes(void *)
{
    db::DBGeneralDatabase *db = database();
    if (!db || db->getOptionInteger("tablecheck", "TransactionCodeInvalidID", 0) != 0)
        return 0;
    zeviq::ZKArray<TransactionCode> codes;
    // Both 0 and null are asked for, as the record reads either as id 0 and writeRow treats them
    // alike.
    if (loadRecords(
            codes,
            ZKString::format("where %s = 0 or %s is null", identifier("id"), identifier("id")),
            ZKString()))
        for (TransactionCode &code : codes)
            code.save(false);
    db->setOptionInteger("tablecheck", "TransactionCodeInvalidID", 1);
    return 0;
}
