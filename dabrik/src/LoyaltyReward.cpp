// The loyalty reward record: its table, its scan code and stock record, and the save and
// remove that change the row, the code and the stock row together.
#include "dabrik/LoyaltyReward.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/ScanCodePrefix.h"

using zeviq::ZKString;

// The scan code has no column here: it is a ScanCode row that points to the reward by type and
// objid, and the stock row in turn is found by that code.
db::db_fielddef LoyaltyReward::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"pointsvalue", db::DB_TYPE_INT32, 4, 0},
    {"moneyvalue", db::DB_TYPE_MONEY, 8, 0},  {"description", db::DB_TYPE_TEXT, 64, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef LoyaltyReward::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

// The stock is held by a unique_ptr and is not copied. The new object reads it when its own
// stock() is first called, so unsaved stock changes stay with the source.
LoyaltyReward::LoyaltyReward(const LoyaltyReward &other)
    : DataRecord(other), m_code(other.m_code), m_codeRead(other.m_codeRead)
{
}

LoyaltyReward &LoyaltyReward::operator=(const LoyaltyReward &other)
{
    if (this != &other) {
        DataRecord::operator=(other);
        m_code = other.m_code;
        m_codeRead = other.m_codeRead;
    }
    return *this;
}

void LoyaltyReward::clear()
{
    DataRecord::clear();
    m_code.clear();
    // writeAll saves a code that is marked as changed, so clearing must not leave that mark
    // behind.
    m_code.setChanged(false);
    m_codeRead = false;
    m_stock.reset();
    m_stockAsLoaded = Stock();
}

ZKString LoyaltyReward::code() const
{
    // The code is read on first use, and the flag is set even if no code was found, so a reward
    // without one is not queried each time. With an id of 0 there is nothing to look up.
    if (!m_codeRead) {
        if (id() != 0)
            m_code.load(ScanCode::TypeLoyaltyReward, id());
        m_codeRead = true;
    }
    return m_code.code();
}

void LoyaltyReward::code(const ZKString &value)
{
    // A code read later would replace the one given.
    code();
    // Setting the new text on the code that was read keeps its saved identifier, from which
    // writeAll learns the old code and moves the stock row.
    m_code.code(value);
}

// The reward owns the stock it returns; clear(), and so load() by id, makes the pointer invalid.
Stock *LoyaltyReward::stock()
{
    if (!m_stock) {
        m_stock = std::make_unique<Stock>();
        const ZKString current = code();
        if (!current.isEmpty())
            m_stock->load(current);
        else
            m_stock->setChanged(false);
        // This copy is the state that saveChanges compares with the edited stock, so it is taken
        // before the caller can change anything.
        m_stockAsLoaded = *m_stock;
    }
    return m_stock.get();
}

bool LoyaltyReward::loadRecords(zeviq::ZKArray<LoyaltyReward> &records, const ZKString &where,
                                const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool LoyaltyReward::loadRecords(zeviq::ZKList<LoyaltyReward> &records, const ZKString &where,
                                const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool LoyaltyReward::load(int value)
{
    // Clearing first drops the code and stock of the reward held before, which would otherwise be
    // taken for those of the new one.
    clear();
    return loadById(value);
}

bool LoyaltyReward::load(const ZKString &value)
{
    ScanCode scan;
    if (!scan.load(value) || scan.type() != ScanCode::TypeLoyaltyReward)
        return isLoaded();
    if (load(scan.objid())) {
        // The code just scanned is kept, which spares code() a second read.
        m_code = scan;
        m_codeRead = true;
    }
    return isLoaded();
}

bool LoyaltyReward::save()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    // The code is read now so that the copy below holds it as it is in the database, together with
    // any change by the caller. The copies of id, code and stock are what a failed save goes back
    // to.
    code();
    const zeviq::ZKValue givenId = getValue("id");
    const ScanCode givenCode = m_code;
    const std::unique_ptr<Stock> givenStock = m_stock ? std::make_unique<Stock>(*m_stock) : nullptr;
    {
        RecordTransaction transaction;
        if (transaction.isOpen() && writeAll(*db) && transaction.commit()) {
            // The reward's, the code's and the stock's rows are there now: later saves update
            // them, instead of making a second reward under the same code.
            setLoaded(true);
            m_code.setLoaded(true);
            m_code.setChanged(false);
            // Stock without changes was not written, so it is not marked as loaded. Written stock
            // becomes the new base for the next comparison.
            if (m_stock && m_stock->isChanged()) {
                m_stock->setLoaded(true);
                m_stock->setChanged(false);
                m_stockAsLoaded = *m_stock;
            }
            return true;
        }
    }
    // Nothing was written: the record is as the caller left it.
    set("id", givenId);
    m_code = givenCode;
    if (givenStock)
        *m_stock = *givenStock;
    return false;
}

// The order matters: the id comes first because the default code and the code's objid are made
// from it. Each failure returns at once and leaves it to save() not to commit.
bool LoyaltyReward::writeAll(db::DBGeneralDatabase &db)
{
    if (!isLoaded()) {
        const int next = db.getNextID(IdCounter, ZKString(), true);
        if (next == 0)
            return false;
        id(next);
    }
    // A reward without a code gets the type's prefix and its id, padded to at least five digits:
    // id 42 ends in 00042, and 123456 keeps all six digits.
    if (m_code.code().isEmpty())
        m_code.code(ScanCodePrefix::getTypePrefix(ScanCode::TypeLoyaltyReward, 0) +
                    ZKString::format("%05d", id()));
    const zeviq::ZKLocalTime now = DabrikClock::now();
    updated(now);
    if (isLoaded()) {
        if (db.updateRecord(*this, whereId()) != 0)
            return false;
    } else {
        created(now);
        if (db.insertRecord(*this) != 0)
            return false;
    }
    if (!m_code.isChanged())
        return !m_stock || !m_stock->isChanged() || Stock::saveChanges(m_stockAsLoaded, *m_stock);
    // The stock row kept under the code the reward had goes with the new code.
    const ZKString oldCode =
        m_code.isLoaded() ? m_code.getSavedIdentifier("code").toString() : ZKString();
    m_code.type(ScanCode::TypeLoyaltyReward);
    m_code.objid(id());
    if (!m_code.save(false))
        return false;
    const ZKString newCode = m_code.code();
    // The row is moved in the database even if stock() was never called, so its contents are not
    // lost with a change of code. It comes before saveChanges, by which time the stock object
    // carries the new code as well.
    if (!oldCode.isEmpty() && oldCode != newCode &&
        db.execute("update " + identifier(Stock::TableName) + " set " + identifier("code") + " = " +
                   quote(newCode) + " where " + identifier("code") + " = " + quote(oldCode)) != 0)
        return false;
    if (!m_stock)
        return true;
    m_stock->code(newCode);
    return !m_stock->isChanged() || Stock::saveChanges(m_stockAsLoaded, *m_stock);
}

bool LoyaltyReward::remove()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    RecordTransaction transaction;
    // The steps run from left to right and the first failure skips the commit. id() is still read
    // after removeRecord, so the record must keep its fields. The type is part of the condition
    // because an objid is a plain number that codes of other types may use too.
    return transaction.isOpen() && removeRecord(RemoveKeepRecord) &&
           db->execute("delete from " + identifier(ScanCode::TableName) +
                       ZKString::format(" where %s = %d and %s = %d", identifier("type"),
                                        static_cast<int>(ScanCode::TypeLoyaltyReward),
                                        identifier("objid"), id())) == 0 &&
           transaction.commit();
}
