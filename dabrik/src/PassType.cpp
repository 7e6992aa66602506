// The pass type record: its table, storage by id, validity periods and their texts, the pass
// codes of its prefix and the sale price.
#include "dabrik/PassType.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/TransactionCode.h"
#include "pellum/CardData.h"

using zeviq::ZKDate;
using zeviq::ZKString;

db::db_fielddef PassType::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"prefix", db::DB_TYPE_TEXT, 4, 0},
    {"description", db::DB_TYPE_TEXT, 32, 0}, {"entrycount", db::DB_TYPE_INT32, 4, 0},
    {"expirycount", db::DB_TYPE_INT32, 4, 0}, {"expiryunit", db::DB_TYPE_INT8, 1, 0},
    {"owneronly", db::DB_TYPE_BOOLEAN, 1, 0}, {"assignment", db::DB_TYPE_INT8, 1, 0},
    {"tcpurchase", db::DB_TYPE_TEXT, 16, 0},  {"entryvalue", db::DB_TYPE_MONEY, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef PassType::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

void PassType::clear()
{
    DataRecord::clear();
    m_price = zeviq::ZKMoney();
    m_priceKnown = false;
}

void PassType::tcPurchase(const ZKString &value)
{
    set("tcpurchase", value);
    m_price = zeviq::ZKMoney();
    m_priceKnown = false;
}

bool PassType::save(bool force)
{
    if (!saveRow(force))
        return false;
    CardData card;
    if (!card.load(id(), CardType)) {
        card.id(id());
        card.type(CardType);
    }
    card.name(description());
    card.save(false);
    return true;
}

bool PassType::saveRow(bool force)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    const zeviq::ZKLocalTime now = DabrikClock::now();
    set("updated", now);
    if (!isLoaded() || force) {
        set("created", now);
        if (id() == 0) {
            const int next = db->getNextID(IdCounter, ZKString(), true);
            if (next == 0)
                return false;
            id(next);
        }
        return db->insertRecord(*this) == 0;
    }
    return db->updateRecord(*this, whereId()) == 0;
}

bool PassType::remove() { return removeRecord(RemoveKeepRecord); }

bool PassType::loadRecords(zeviq::ZKArray<PassType> &records, const ZKString &where,
                           const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool PassType::loadRecords(zeviq::ZKList<PassType> &records, const ZKString &where,
                           const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

ZKString PassType::expiryAsString() const
{
    const int count = expiryCount();
    if (count < 0)
        return ZKString::fromResource(20117); // "Does not expire"
    unsigned singular = 20000;                // "%d day"
    switch (expiryUnit()) {
    case Weeks: singular = 20004; break;
    case Months: singular = 20002; break;
    case Years: singular = 20006; break;
    default: break;
    }
    return ZKString::format(count == 1 ? singular : singular + 1, count);
}

ZKString PassType::entryCountAsString() const
{
    return entryCount() < 0 ? ZKString::fromResource(20174) // "Unlimited"
                            : ZKString::format("%d", entryCount());
}

ZKDate PassType::getExpiryDate() const { return getExpiryDate(DabrikClock::today()); }

ZKDate PassType::getExpiryDate(const ZKDate &start) const
{
    const int count = expiryCount();
    if (count < 0)
        return ZKDate();
    const ZKDate today = DabrikClock::today();
    const ZKDate base = start > today ? start : today;
    // The base day in a later month, or that month's last day when it is shorter.
    const auto sameDayIn = [&base](int month, int year) {
        const int last = ZKDate::daysInMonth(month, year);
        return ZKDate(base.day() < last ? base.day() : last, month, year);
    };
    switch (expiryUnit()) {
    case Days: return base + (count - 1);
    case Weeks: return base + (7 * count - 1);
    case Months: {
        const int months = base.month() - 1 + count;
        return sameDayIn(months % 12 + 1, base.year() + months / 12);
    }
    case Years: return sameDayIn(base.month(), base.year() + count);
    default: return base;
    }
}

ZKString PassType::getNextCode(bool take) const
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return ZKString();
    const int next = db->getNextID(CodeCounter, prefix(), take);
    if (next == 0)
        return ZKString();
    return ZKString::format("%s%06d", prefix(), next);
}

zeviq::ZKMoney PassType::feePurchase()
{
    if (!m_priceKnown) {
        m_price = zeviq::ZKMoney();
        TransactionCode sale;
        if (!tcPurchase().isEmpty() && sale.load(tcPurchase()))
            m_price = sale.amountAsMoney();
        m_priceKnown = true;
    }
    return m_price;
}
