// zeviq::ZKDate: a calendar date as its day number.
#ifndef ZEVIQ_ZKDATE_H
#define ZEVIQ_ZKDATE_H

#include <compare>
#include <cstdint>

#include "zeviq/ZKString.h"

namespace zeviq {

// A calendar date held as its day number: the Julian day number of the (proleptic
// Gregorian) date. Day number 0 is the empty date. Valid dates run from 1 January of
// year 1 to 31 December 9999.
class ZKDate {
public:
    // The empty date.
    ZKDate() = default;
    // From a day number; 0 gives the empty date. With `validate` a day number outside the
    // valid range throws ZKIllegalArgumentException; without, it gives the empty date.
    ZKDate(int32_t dayNumber, bool validate);
    // From day, month and year, as set(day, month, year, validate) takes them.
    ZKDate(int day, int month, int year, bool validate = true);

    static ZKDate today();
    // Becomes today's local date.
    void update();

    // With `validate`, a combination that is no date throws ZKIllegalArgumentException and
    // leaves the date as it was. Without, an out-of-range day or month is carried over
    // (day 0 is the last day of the month before, month 13 January of the next year), and
    // the result is whether the combination was a date as given. 0/0/0 gives the empty date.
    bool set(int day, int month, int year, bool validate = true);
    // Reads `text` written in `pattern` (tokens DD, MM, YYYY, YY; other pattern characters
    // stand for themselves and match any one non-digit). Numbers may have fewer digits than
    // their token. A two-digit year is taken within 50 years of the current year. Empty
    // text gives the empty date and true. A text that does not fit the pattern, or names
    // no date, throws ZKIllegalArgumentException with `validate`, and otherwise gives false
    // and the empty date.
    bool set(const ZKString &text, const ZKString &pattern, bool validate = true);
    void setDayNumber(int32_t dayNumber) { *this = ZKDate(dayNumber, false); }
    void clear() { m_day = 0; }

    bool isEmpty() const { return m_day == 0; }
    int32_t dayNumber() const { return m_day; }
    // Day (1-31), month (1-12) and year of the date; 0 for the empty date.
    int day() const;
    int month() const;
    int year() const;
    // 0 Sunday to 6 Saturday; -1 for the empty date.
    int dayOfWeek() const;
    // 1 to 366; 0 for the empty date.
    int dayOfYear() const;

    ZKDate &addDays(int days);
    // Days from `other` to this date (this minus other).
    int daysSince(const ZKDate &other) const { return m_day - other.m_day; }

    // The pattern with DD, MM, YYYY and YY replaced by the two-digit day and month, the
    // four- and two-digit year; the empty date gives empty text.
    ZKString toString(const ZKString &pattern = "YYYY-MM-DD") const;

    // <0, 0, >0 as a lies before, on or after b.
    static int compare(const ZKDate &a, const ZKDate &b)
    {
        return a.m_day < b.m_day ? -1 : a.m_day > b.m_day;
    }
    // compare(a, b), and the whole years, months and days from the earlier to the later of
    // the two. A day that the later month lacks counts to its end: from 29 February a year
    // is complete on 1 March.
    static int compareDates(const ZKDate &a, const ZKDate &b, int &years, int &months, int &days);

    static bool isLeapYear(int year);
    static int daysInMonth(int month, int year);
    static bool isValid(int day, int month, int year);
    // Julian day number of a Gregorian date, and back. The conversion is arithmetic and
    // takes any values; callers that need a real date check it with isValid.
    static int32_t dayMonthYearToJulian(int day, int month, int year);
    static void julianToDayMonthYear(int32_t julian, int &day, int &month, int &year);

    ZKDate operator+(int days) const { return ZKDate(*this).addDays(days); }
    ZKDate operator-(int days) const { return ZKDate(*this).addDays(-days); }
    int operator-(const ZKDate &other) const { return daysSince(other); }
    friend bool operator==(const ZKDate &, const ZKDate &) = default;
    friend auto operator<=>(const ZKDate &, const ZKDate &) = default;

    static constexpr int32_t FirstDayNumber = 1721426; // 1 January 1
    static constexpr int32_t LastDayNumber = 5373484;  // 31 December 9999

private:
    int32_t m_day = 0;
};

} // namespace zeviq

#endif
