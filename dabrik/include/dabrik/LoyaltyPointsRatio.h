// Loyalty points ratios: the configurable rules of the points scheme, the look-up of the rule
// in force at a moment, the conversions between sales values and points built on it, and
// the job that turns the options of older installations into rules.
#ifndef DABRIK_LOYALTYPOINTSRATIO_H
#define DABRIK_LOYALTYPOINTSRATIO_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

class LoyaltyPointsRatio : public DataRecord<LoyaltyPointsRatio> {
public:
    static constexpr const char *TableName = "loyaltypointsratio";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    enum Type { AddSalesValue = 1, RedeemSalesValue = 2, PointsPerVisit = 3, PointsFreeVisit = 4 };

    // A new rule applies at all dates, days and times.
    LoyaltyPointsRatio();

    // Forgets the saved id too.
    void clear() override;
    // Remembers the id the row was read with, by which an update finds it.
    void saveIdentifier() override;

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int organisation() const { return getInt32(zeviq::zkName<"organisation">(), 0); }
    void organisation(int value) { set(zeviq::zkName<"organisation">(), value); }
    int facility() const { return getInt32(zeviq::zkName<"facility">(), 0); }
    void facility(int value) { set(zeviq::zkName<"facility">(), value); }
    int membertype() const { return getInt32(zeviq::zkName<"membertype">(), 0); }
    void membertype(int value) { set(zeviq::zkName<"membertype">(), value); }
    bool allDates() const { return getBoolean(zeviq::zkName<"alldates">(), false); }
    void allDates(bool value) { set(zeviq::zkName<"alldates">(), value); }
    bool allTimes() const { return getBoolean(zeviq::zkName<"alltimes">(), false); }
    void allTimes(bool value) { set(zeviq::zkName<"alltimes">(), value); }
    bool allDays() const { return getBoolean(zeviq::zkName<"alldays">(), false); }
    void allDays(bool value) { set(zeviq::zkName<"alldays">(), value); }
    int amount() const { return getInt32(zeviq::zkName<"amount">(), 0); }
    void amount(int value) { set(zeviq::zkName<"amount">(), value); }
    zeviq::ZKDate startdate() const { return getDate(zeviq::zkName<"startdate">()); }
    void startdate(const zeviq::ZKDate &value) { set(zeviq::zkName<"startdate">(), value); }
    zeviq::ZKDate enddate() const { return getDate(zeviq::zkName<"enddate">()); }
    void enddate(const zeviq::ZKDate &value) { set(zeviq::zkName<"enddate">(), value); }
    int starttime() const { return getInt32(zeviq::zkName<"starttime">(), 0); }
    void starttime(int value) { set(zeviq::zkName<"starttime">(), value); }
    int endtime() const { return getInt32(zeviq::zkName<"endtime">(), 0); }
    void endtime(int value) { set(zeviq::zkName<"endtime">(), value); }
    // Weekdays from 0 (Sunday) to 6 (Saturday).
    bool weekday(int day) const;
    void weekday(int day, bool value);
    bool sunday() const { return weekday(0); }
    void sunday(bool value) { weekday(0, value); }
    bool monday() const { return weekday(1); }
    void monday(bool value) { weekday(1, value); }
    bool tuesday() const { return weekday(2); }
    void tuesday(bool value) { weekday(2, value); }
    bool wednesday() const { return weekday(3); }
    void wednesday(bool value) { weekday(3, value); }
    bool thursday() const { return weekday(4); }
    void thursday(bool value) { weekday(4, value); }
    bool friday() const { return weekday(5); }
    void friday(bool value) { weekday(5, value); }
    bool saturday() const { return weekday(6); }
    void saturday(bool value) { weekday(6, value); }

    static bool loadRecords(zeviq::ZKArray<LoyaltyPointsRatio> &records,
                            const zeviq::ZKString &where, const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<LoyaltyPointsRatio> &records,
                            const zeviq::ZKString &where, const zeviq::ZKString &order);
    // The first row of a whole where clause.
    bool load(const zeviq::ZKString &where);
    bool load(int id);
    // Inserts when new or forced (the database gives the id), else updates the row the record
    // was read from.
    bool save(bool force = false);
    // Deletes the row of the record's id, loaded or not; the record keeps its values.
    bool remove();

    zeviq::ZKString typeAsString() const { return typeAsString(type()); }
    static zeviq::ZKString typeAsString(int type);

    // Whether the rule applies on the date (empty: any) at the minute of the day (outside
    // 0 to 3599: any).
    bool appliesAt(const zeviq::ZKDate &date, int minuteOfDay) const;

    // The amount of the most specific rule of the kind in force; 0 when none is or the query
    // fails. Organisation, facility and member type 0 mean none was given.
    static int getAmountForDateAndTime(int type, int organisation, int facility, int membertype,
                                       const zeviq::ZKDate &date, int minuteOfDay);
    static int getAmountForTimestamp(int type, int organisation, int facility, int membertype,
                                     const zeviq::ZKLocalTime &time);
    static int getCurrentAmount(int type, int organisation, int facility, int membertype);
    // Points for a sales value by the AddSalesValue rule now in force, truncated towards 0;
    // 0 when its amount is not positive.
    static int getPointsForSalesValue(int organisation, int facility, int membertype,
                                      const zeviq::ZKMoney &value);
    // The sales value of points by the RedeemSalesValue rule now in force, multiplied in 64
    // bits.
    static zeviq::ZKMoney getSalesValueForPoints(int organisation, int facility, int membertype,
                                                 int points);
    // The amount of the rule of exactly this kind and scope that always applies; 0 when none.
    static int getDefaultAmount(int type, int organisation, int facility, int membertype);
    // Makes or changes that rule; returns the amount given.
    static int setDefaultAmount(int type, int organisation, int facility, int membertype,
                                int amount);

    // The open job "checkLoyaltyRatioInfo": on an empty table, the options "PointsAddValue"
    // and "PointsRedeemValue" become an AddSalesValue and a RedeemSalesValue rule.
    static unsigned checkLoyaltyRatioInfo(void *argument);

private:
    static zeviq::ZKString defaultWhere(int type, int organisation, int facility, int membertype);
    int m_savedId = 0;
};

#endif
