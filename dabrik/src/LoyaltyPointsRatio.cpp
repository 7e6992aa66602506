// The points ratio record: its table, the rule look-up with its date, weekday and time tests,
// the conversions between sales values and points, and the job for older options.
#include "dabrik/LoyaltyPointsRatio.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"

using zeviq::ZKString;

db::db_fielddef LoyaltyPointsRatio::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"type", db::DB_TYPE_INT8, 1, 0},
    {"organisation", db::DB_TYPE_INT32, 4, 0},
    {"facility", db::DB_TYPE_INT32, 4, 0},
    {"membertype", db::DB_TYPE_INT32, 4, 0},
    {"alldates", db::DB_TYPE_BOOLEAN, 1, 0},
    {"alltimes", db::DB_TYPE_BOOLEAN, 1, 0},
    {"alldays", db::DB_TYPE_BOOLEAN, 1, 0},
    {"amount", db::DB_TYPE_INT32, 4, 0},
    {"startdate", db::DB_TYPE_DATE, 4, 0},
    {"enddate", db::DB_TYPE_DATE, 4, 0},
    {"starttime", db::DB_TYPE_INT16, 2, 0},
    {"endtime", db::DB_TYPE_INT16, 2, 0},
    {"sunday", db::DB_TYPE_BOOLEAN, 1, 0},
    {"monday", db::DB_TYPE_BOOLEAN, 1, 0},
    {"tuesday", db::DB_TYPE_BOOLEAN, 1, 0},
    {"wednesday", db::DB_TYPE_BOOLEAN, 1, 0},
    {"thursday", db::DB_TYPE_BOOLEAN, 1, 0},
    {"friday", db::DB_TYPE_BOOLEAN, 1, 0},
    {"saturday", db::DB_TYPE_BOOLEAN, 1, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

// The key is not unique, because several rules may share type, organisation and facility and
// differ in member type, dates, days or times. Its columns are the first three that the rule
// look-up filters on.
db::db_indexdef LoyaltyPointsRatio::IndexDefs[] = {
    {"ftidx", "type,organisation,facility", 0},
    {nullptr, nullptr, 0},
};

namespace {

// The position is the weekday number, with Sunday as 0. appliesAt passes the result of dayOfWeek()
// straight to weekday(), so both must count the days in the same way.
const char *const WeekdayColumns[] = {"sunday",   "monday", "tuesday", "wednesday",
                                      "thursday", "friday", "saturday"};

// A minute of the day that bounds a window: 0 to 3599, compared as unsigned so that a
// negative value is no bound.
bool isMinute(int minute) { return static_cast<unsigned>(minute) <= 3599u; }

// A 0 in a rule's column means that the rule holds for every value. Looking up organisation 5 thus
// finds the rules of 0 and of 5, while looking up 0 finds the general rules only.
ZKString scope(const char *column, int value)
{
    const ZKString name = DataObject::identifier(column);
    if (value == 0)
        return ZKString::format(" AND %s = 0", name);
    return ZKString::format(" AND (%s = 0 OR %s = %d)", name, name, value);
}

} // namespace

LoyaltyPointsRatio::LoyaltyPointsRatio()
{
    // A new rule has no limits of date, time or day. setDefaultAmount relies on this: it sets none
    // of the three flags itself, and defaultWhere finds a rule only if all three are true.
    allDates(true);
    allTimes(true);
    allDays(true);
}

void LoyaltyPointsRatio::clear()
{
    m_savedId = 0;
    DataRecord::clear();
}

// The id is noted apart from the field because save() finds the row to update by it. A record
// whose id field was changed afterwards still updates the row it came from.
void LoyaltyPointsRatio::saveIdentifier()
{
    DataRecord::saveIdentifier();
    m_savedId = id();
}

bool LoyaltyPointsRatio::weekday(int day) const
{
    // A day outside 0 to 6 counts as not set, as does a column without a value; the setter ignores
    // such a day.
    return day >= 0 && day < 7 && getBoolean(WeekdayColumns[day], false);
}

void LoyaltyPointsRatio::weekday(int day, bool value)
{
    if (day >= 0 && day < 7)
        set(WeekdayColumns[day], value);
}

bool LoyaltyPointsRatio::loadRecords(zeviq::ZKArray<LoyaltyPointsRatio> &records,
                                     const ZKString &where, const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool LoyaltyPointsRatio::loadRecords(zeviq::ZKList<LoyaltyPointsRatio> &records,
                                     const ZKString &where, const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool LoyaltyPointsRatio::load(const ZKString &where)
{
    // Text that is no where clause runs no query. The loaded mark is taken off, so that a record
    // loaded earlier is not mistaken for the result and updated by a later save.
    if (!isWhereClause(where)) {
        setLoaded(false);
        return false;
    }
    return loadWhere(where);
}

bool LoyaltyPointsRatio::load(int id) { return loadById(id); }

// With force a loaded record is inserted as a further row, with a new id and a new creation time;
// without it, the row it was loaded from is updated.
bool LoyaltyPointsRatio::save(bool force)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    // One reading of the clock serves both stamps, so a newly inserted row has equal created and
    // updated times.
    const zeviq::ZKLocalTime now = DabrikClock::now();
    set("updated", now);
    if (isLoaded() && !force)
        return db->updateRecord(
                   *this, ZKString::format("where %s = %d", identifier("id"), m_savedId)) == 0;
    set("created", now);
    // The row's id is the database's, also for a loaded record inserted again.
    const zeviq::ZKValue given = getValue("id");
    id(0);
    if (db->insertRecord(*this) == 0)
        return true;
    set("id", given);
    // After a failed insert the record has its former id back in place of the 0 set for the
    // insert.
    return false;
}

bool LoyaltyPointsRatio::remove() { return removeRecord(RemoveKeepRecord); }

ZKString LoyaltyPointsRatio::typeAsString(int type)
{
    static const char *const keys[] = {"AddSalesValue", "RedeemSalesValue", "PointsPerVisit",
                                       "PointsFreeVisit"};
    // The index is the type less 1, so AddSalesValue must be 1 and the types must follow in the
    // order of the keys.
    const char *key = type >= AddSalesValue && type <= PointsFreeVisit ? keys[type - 1] : "Unknown";
    return theDabrik.loadString("LoyaltyPointsRatio", key, ZKString());
}

// A test is left out if the rule is not limited in that respect or if the caller gives no usable
// value: an empty date passes the date and weekday tests, and a minute out of range passes the
// time test.
bool LoyaltyPointsRatio::appliesAt(const zeviq::ZKDate &date, int minuteOfDay) const
{
    if (!allDates() && !date.isEmpty()) {
        // Both ends belong to the period, and an empty end leaves that side open.
        const zeviq::ZKDate start = startdate(), end = enddate();
        if ((!start.isEmpty() && date < start) || (!end.isEmpty() && date > end))
            return false;
    }
    if (!allDays() && !date.isEmpty() && !weekday(date.dayOfWeek()))
        return false;
    if (!allTimes() && isMinute(minuteOfDay)) {
        // The bounds are inclusive here too: a rule from 600 to 720 applies at 10:00 and at 12:00,
        // but not at minute 721.
        if ((isMinute(starttime()) && minuteOfDay < starttime()) ||
            (isMinute(endtime()) && minuteOfDay > endtime()))
            return false;
    }
    return true;
}

int LoyaltyPointsRatio::getAmountForDateAndTime(int type, int organisation, int facility,
                                                int membertype, const zeviq::ZKDate &date,
                                                int minuteOfDay)
{
    const ZKString where = ZKString::format("where %s = %d", identifier("type"), type) +
                           scope("organisation", organisation) + scope("facility", facility) +
                           scope("membertype", membertype);
    zeviq::ZKArray<LoyaltyPointsRatio> rules;
    // The order decides which rule wins, as the first that applies is taken. Descending ids put a
    // rule for a given organisation before the general one with 0, and the organisation outweighs
    // the facility: a rule for organisation 3 and facility 0 comes before one for organisation 0
    // and facility 7. Among equals, rules limited by date, day or time come before unlimited ones.
    if (!loadRecords(rules, where,
                     "order by organisation desc, facility desc, membertype desc, alldates, "
                     "alldays, alltimes, startdate desc, starttime desc"))
        return 0;
    for (const LoyaltyPointsRatio &rule : rules)
        if (rule.appliesAt(date, minuteOfDay))
            return rule.amount();
    // A failed query, no matching rule and a rule with the amount 0 all give the same result.
    return 0;
}

int LoyaltyPointsRatio::getAmountForTimestamp(int type, int organisation, int facility,
                                              int membertype, const zeviq::ZKLocalTime &time)
{
    // 14:30 becomes minute 870. The seconds are dropped, so a rule that ends at 870 still applies
    // at 14:30:59.
    return getAmountForDateAndTime(type, organisation, facility, membertype, time.date(),
                                   time.hour() * 60 + time.minute());
}

int LoyaltyPointsRatio::getCurrentAmount(int type, int organisation, int facility, int membertype)
{
    return getAmountForTimestamp(type, organisation, facility, membertype, DabrikClock::now());
}

int LoyaltyPointsRatio::getPointsForSalesValue(int organisation, int facility, int membertype,
                                               const zeviq::ZKMoney &value)
{
    const int amount = getCurrentAmount(AddSalesValue, organisation, facility, membertype);
    // The amount is what one point costs, in the units of ZKMoney::value(). Without a rule it is
    // 0, and this test then keeps the division from dividing by zero.
    if (amount <= 0)
        return 0;
    // Fractions of a point are cut off: a value of 2550 at 100 a point gives 25 points, and a
    // value of 99 gives none.
    return static_cast<int>(value.value() / amount);
}

zeviq::ZKMoney LoyaltyPointsRatio::getSalesValueForPoints(int organisation, int facility,
                                                          int membertype, int points)
{
    const int amount = getCurrentAmount(RedeemSalesValue, organisation, facility, membertype);
    // The cast comes before the multiplication, so the product is formed in 64 bits and large
    // point counts do not overflow an int. An amount of 5 and 300 points give 1500; without a rule
    // the value is zero.
    return zeviq::ZKMoney(static_cast<int64_t>(amount) * points);
}

// Unlike the look-up by date, this matches each column exactly: asking for organisation 3 does not
// fall back to the rule of organisation 0.
ZKString LoyaltyPointsRatio::defaultWhere(int type, int organisation, int facility, int membertype)
{
    const ZKString yes = sqlBoolean(true);
    return ZKString::format("WHERE type = %d AND organisation = %d AND facility = %d AND "
                            "membertype = %d AND alldates = %s AND alltimes = %s AND alldays = %s",
                            type, organisation, facility, membertype, yes, yes, yes);
}

int LoyaltyPointsRatio::getDefaultAmount(int type, int organisation, int facility, int membertype)
{
    LoyaltyPointsRatio rule;
    return rule.load(defaultWhere(type, organisation, facility, membertype)) ? rule.amount() : 0;
}

int LoyaltyPointsRatio::setDefaultAmount(int type, int organisation, int facility, int membertype,
                                         int amount)
{
    LoyaltyPointsRatio rule;
    if (!rule.load(defaultWhere(type, organisation, facility, membertype))) {
        // A fresh object replaces whatever the failed load left and brings the three flags set to
        // true, so that the next call finds this row and updates it instead of adding another.
        rule = LoyaltyPointsRatio();
        rule.type(type);
        rule.organisation(organisation);
        rule.facility(facility);
        rule.membertype(membertype);
    }
    rule.amount(amount);
    rule.save(false);
    return amount;
}

unsigned LoyaltyPointsRatio::checkLoyaltyRatioInfo(void *)
{
    // The old options are taken over only into an empty table, so rules that exist already are
    // never added to or overridden by them.
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db || db->getRecordCount(TableName, "") != 0)
        return 0;
    const struct {
        const char *key;
        Type type;
    } options[] = {{"PointsAddValue", AddSalesValue}, {"PointsRedeemValue", RedeemSalesValue}};
    for (const auto &option : options) {
        const int value = db->getOptionInteger("options", option.key, 0);
        if (value == 0)
            continue;
        LoyaltyPointsRatio rule;
        rule.type(option.type);
        // Zeros in all three columns make the rule general, so it holds wherever no narrower rule
        // applies.
        rule.organisation(0);
        rule.facility(0);
        rule.membertype(0);
        rule.amount(value);
        rule.save(false);
    }
    // Both options go, also one that was 0 and made no rule. If they stayed, a table emptied later
    // would be filled from them again.
    for (const auto &option : options)
        db->removeOption("options", option.key);
    return 0;
}
