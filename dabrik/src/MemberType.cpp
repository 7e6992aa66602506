// The member type record: its table, storage by id with its card-data row, the expiry rules
// and their texts, the fees from transaction codes, the process-wide cache and the open job.
#include "dabrik/MemberType.h"

#include <algorithm>

#include "TypeCache.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/TransactionCode.h"
#include "pellum/CardData.h"
#include "zeviq/ZKLocale.h"

using zeviq::ZKDate;
using zeviq::ZKString;

db::db_fielddef MemberType::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"name", db::DB_TYPE_TEXT, 32, 0},
    {"expirytype", db::DB_TYPE_INT8, 1, 0},
    {"expirycount", db::DB_TYPE_INT32, 4, 0},
    {"expiryunit", db::DB_TYPE_INT8, 1, 0},
    {"expiryday", db::DB_TYPE_INT8, 1, 0},
    {"expirymonth", db::DB_TYPE_INT8, 1, 0},
    {"visitquotatype", db::DB_TYPE_INT8, 1, 0},
    {"visitquotaamount", db::DB_TYPE_INT32, 4, 0},
    {"tcnew", db::DB_TYPE_TEXT, 16, 0},
    {"tcrenew", db::DB_TYPE_TEXT, 16, 0},
    {"tcsession", db::DB_TYPE_TEXT, 16, 0},
    {"tcentry", db::DB_TYPE_TEXT, 16, 0},
    {"enrollment", db::DB_TYPE_INT32, 4, 0},
    {"entrypointstype", db::DB_TYPE_INT8, 1, 0},
    {"entrypointsamount", db::DB_TYPE_INT32, 4, 0},
    {"freevisittype", db::DB_TYPE_INT8, 1, 0},
    {"freevisitpoints", db::DB_TYPE_INT32, 4, 0},
    {"pointsaddtype", db::DB_TYPE_INT8, 1, 0},
    {"pointsaddvalue", db::DB_TYPE_INT32, 4, 0},
    {"pointsredeemtype", db::DB_TYPE_INT8, 1, 0},
    {"pointsredeemvalue", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef MemberType::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

namespace {

// The column of each fee kind's transaction code.
const char *const FeeColumns[] = {"tcnew", "tcrenew", "tcentry", "tcsession"};

// Guards the index into FeeColumns and m_fees, so the 4 must grow with them. A kind is a position
// in FeeColumns, where tcentry comes before tcsession, the reverse of the field table.
bool isFeeKind(int kind) { return kind >= 0 && kind < 4; }

} // namespace

void MemberType::clear()
{
    DataRecord::clear();
    m_selected = false;
    // The fees were worked out from the codes just cleared; resetting them makes the next question
    // look them up again.
    for (Fee &fee : m_fees)
        fee = Fee();
}

bool MemberType::load(int id)
{
    m_selected = false;
    return loadById(id);
}

bool MemberType::save(bool force)
{
    // The type is stored first because a new one gets its id here, and the card row needs that id.
    if (!saveRecord(SaveStandard, IdCounter, force))
        return false;
    CardData card;
    // The card row shares the type's id and carries a copy of its name. If there is none yet, the
    // keys are set so that the save below creates it. The result of save() speaks for the type
    // alone.
    if (!card.load(id(), CardType)) {
        card.id(id());
        card.type(CardType);
    }
    card.name(name());
    card.save(false);
    return true;
}

bool MemberType::remove() { return removeRecord(RemoveKeepRecord); }

bool MemberType::loadRecords(zeviq::ZKArray<MemberType> &records, const ZKString &where,
                             const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool MemberType::loadRecords(zeviq::ZKList<MemberType> &records, const ZKString &where,
                             const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

// Keeps the month usable in dates and names: an unset 0 becomes January and 13 becomes December.
int MemberType::expiryMonth() const { return std::clamp(getInt32("expirymonth", 0), 1, 12); }

ZKString MemberType::expiryAsString() const
{
    const auto monthName = [this] {
        // The locale counts months from 0, the column from 1.
        return zeviq::ZKLocale::getCurrentLocale().monthName(expiryMonth() - 1,
                                                             zeviq::ZKLocale::LongName);
    };
    switch (expiryType()) {
    case Period: {
        unsigned singular = 20000; // "%d day"
        switch (expiryUnit()) {
        case Weeks: singular = 20004; break;
        case Months: singular = 20002; break;
        case Years: singular = 20006; break;
        default: break;
        }
        const int count = expiryCount();
        // Each plural text sits one number above its singular: 1 month uses 20002 and 3 months use
        // 20003. An unknown unit is shown as days.
        return ZKString::format(count == 1 ? singular : singular + 1, count);
    }
    case EndOfMonth: return ZKString::fromResource(20121);
    case EndOfYear: return ZKString::fromResource(20123);
    case EndOfGivenMonth: return ZKString::format(20122, monthName());
    case GivenDay: return ZKString::format(20120, expiryDay(), monthName());
    default: return ZKString::fromResource(20117); // "Does not expire"
    }
}

ZKDate MemberType::getExpiryDate() const { return getExpiryDate(DabrikClock::today(), false); }

// Only the Period rule looks at start and exact; the other rules work from today's date.
ZKDate MemberType::getExpiryDate(const ZKDate &start, bool exact) const
{
    const ZKDate today = DabrikClock::today();
    // A day of a month, or the month's last day when it is shorter.
    const auto dayIn = [](int day, int month, int year) {
        return ZKDate(std::clamp(day, 1, ZKDate::daysInMonth(month, year)), month, year);
    };
    switch (expiryType()) {
    case Period: {
        // A start still ahead is kept, so renewing early loses no time. A past start counts from
        // today unless exact is set: with start 1 March and today 10 March the base is 10 March,
        // or 1 March when exact.
        const ZKDate base = exact || start > today ? start : today;
        const int count = expiryCount();
        switch (expiryUnit()) {
        // The base day counts as the first: 10 days from 1 May end on 10 May, and 2 weeks on 14
        // May.
        case Days: return base + (count - 1);
        case Weeks: return base + (7 * count - 1);
        case Months: {
            // Months are counted from 0 so that division gives the years to carry. From 30
            // November 2023, 3 months make 10 + 3 = 13, which is month 2 of the next year; dayIn()
            // then cuts 30 down to 29 February 2024.
            const int months = base.month() - 1 + count;
            return dayIn(base.day(), months % 12 + 1, base.year() + months / 12);
        }
        // dayIn() is needed for leap days: 29 February 2024 plus one year gives 28 February 2025.
        case Years: return dayIn(base.day(), base.month(), base.year() + count);
        default: return base;
        }
    }
    case EndOfMonth:
        return ZKDate(ZKDate::daysInMonth(today.month(), today.year()), today.month(),
                      today.year());
    case EndOfYear: return ZKDate(31, 12, today.year());
    case EndOfGivenMonth: {
        const int month = expiryMonth();
        // The current month still counts as this year's. In June, month 6 gives 30 June of this
        // year and month 3 gives 31 March of the next.
        const int year = month >= today.month() ? today.year() : today.year() + 1;
        return ZKDate(ZKDate::daysInMonth(month, year), month, year);
    }
    case GivenDay: {
        // The day of this year while it is still to come (today included), else next year's.
        const ZKDate thisYear = dayIn(expiryDay(), expiryMonth(), today.year());
        // The day is worked out afresh for next year, as February's length may differ between the
        // two.
        return thisYear < today ? dayIn(expiryDay(), expiryMonth(), today.year() + 1) : thisYear;
    }
    // An empty date means no expiry, which is how Member::expiredOnDate() reads it.
    default: return ZKDate();
    }
}

void MemberType::setFeeCode(int kind, const ZKString &code)
{
    set(FeeColumns[kind], code);
    // Refreshes the kept fee at once, or the getters would go on giving the amount of the old
    // code.
    updateFee(kind);
}

void MemberType::updateFee(int kind)
{
    if (!isFeeKind(kind))
        return;
    Fee &fee = m_fees[kind];
    const ZKString code = getString(FeeColumns[kind], ZKString());
    // No code means no charge: a zero amount and an empty text, not a formatted zero.
    if (code.isEmpty()) {
        fee.amount = zeviq::ZKMoney();
        fee.text = ZKString();
    } else {
        TransactionCode transaction;
        if (transaction.load(code)) {
            fee.amount = transaction.amountAsMoney();
            fee.text = fee.amount.toString(zeviq::ZKMoney::Display);
        }
    }
    // Set even when the code wasn't found, so that a failed lookup isn't repeated on each
    // question.
    fee.known = true;
}

zeviq::ZKMoney MemberType::feeAsMoney(int kind)
{
    // A kind outside 0 to 3 gives a zero amount. For the others the transaction code is loaded on
    // first use and the amount kept.
    if (!isFeeKind(kind))
        return zeviq::ZKMoney();
    if (!m_fees[kind].known)
        updateFee(kind);
    return m_fees[kind].amount;
}

ZKString MemberType::feeAsString(int kind)
{
    if (!isFeeKind(kind))
        return ZKString();
    if (!m_fees[kind].known)
        updateFee(kind);
    return m_fees[kind].text;
}

namespace {

dabrik::TypeCache<MemberType> &memberTypeCache()
{
    // One cache serves the whole process and is built on first use. The callback names a
    // placeholder after its id, so id 7 reads "MemberType #7".
    static dabrik::TypeCache<MemberType> cache([](MemberType &placeholder, int id) {
        placeholder.name(ZKString::format("MemberType #%d", id));
    });
    return cache;
}

} // namespace

MemberType *MemberType::findOrCreate(int id) { return memberTypeCache().find(id); }

ZKString MemberType::getName(int id)
{
    // Id 0 stands for no type and gives empty text; without this test it would go to the cache
    // like a real id.
    if (id == 0)
        return ZKString();
    // The cache never changes an object it has handed out.
    return findOrCreate(id)->name();
}

void MemberType::loadCachedRecords(zeviq::ZKArray<MemberType> &records)
{
    memberTypeCache().load(records);
}

void MemberType::forgetCachedRecords() { memberTypeCache().forget(); }

void MemberType::releaseCache() { memberTypeCache().release(); }

unsigned MemberType::checkMemberTypeInfo(void *)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    // Acts only on an empty table, so types that users have set up are never added to and a second
    // run changes nothing.
    if (!db || db->getRecordCount(TableName, ZKString()) != 0)
        return 0;
    MemberType standard;
    standard.name("Standard");
    // One year from the base date: a membership begun on 5 May ends on 5 May of the next year.
    standard.expiryType(Period);
    standard.expiryCount(1);
    standard.expiryUnit(Years);
    standard.save(false);
    return 0;
}
