// Calendar dates: day numbers, validation, arithmetic and text patterns.
#include "zeviq/ZKDate.h"

#include <ctime>

#include "zeviq/ZKException.h"

namespace zeviq {

namespace {

// Holds a calendar date as one day number in m_day, with 0 for the empty date, and converts to
// day, month and year only when asked. Setters check their input with isValid() and store the
// result of dayMonthYearToJulian(); the getters and toString() go back through
// julianToDayMonthYear(). With `validate` on, bad input ends in refuse(), which sets the last
// status and throws before m_day is changed. With it off, the outcome is a carried date or an
// empty one.
[[noreturn]] void refuse(const char *file, int line, const ZKString &what)
{
    zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
    throw ZKIllegalArgumentException(file, line, what);
}

} // namespace

// Zero is accepted as the empty date even with validation on. Without validation a number out of
// range is dropped, not moved to the nearest limit.
ZKDate::ZKDate(int32_t dayNumber, bool validate)
{
    if (dayNumber == 0)
        return;
    if (dayNumber < FirstDayNumber || dayNumber > LastDayNumber) {
        if (validate)
            refuse(__FILE__, __LINE__, ZKString::format("day number %d out of range", dayNumber));
        return;
    }
    m_day = dayNumber;
}

ZKDate::ZKDate(int day, int month, int year, bool validate) { set(day, month, year, validate); }

ZKDate ZKDate::today()
{
    ZKDate d;
    d.update();
    return d;
}

// Takes the date in the local time zone. The tm fields count months from 0 and years from 1900, so
// tm_mon 0 with tm_year 100 is January 2000.
void ZKDate::update()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    m_day = dayMonthYearToJulian(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
}

// Returns true only for a real date. Without validation other input is carried over and still
// returns false, although m_day may be set: 31/2/2023 becomes 1 February plus 30 days, 3 March
// 2023. With validation even 0/0/0 throws.
bool ZKDate::set(int day, int month, int year, bool validate)
{
    const bool valid = isValid(day, month, year);
    if (valid) {
        m_day = dayMonthYearToJulian(day, month, year);
        return true;
    }
    if (validate)
        refuse(__FILE__, __LINE__, ZKString::format("no date %d/%d/%d", day, month, year));
    if (day == 0 && month == 0 && year == 0) {
        m_day = 0;
        return false;
    }
    // Carry the month into the year, then the day through the day numbers.
    // In 64 bits, and only near the range of dates, so that no count can overflow.
    const int64_t m0 = static_cast<int64_t>(month) - 1;
    // Division is made to round down for negative months, as plain integer division would round
    // toward zero. Month 0 of 2024 has m0 = -1, giving year 2023 and month 12; month 14 of 2023
    // gives February 2024.
    const int64_t y = year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    const int m = static_cast<int>((m0 % 12 + 12) % 12 + 1);
    // Years 0 and 10000 pass because the day can still carry the result back: 0/1/10000 is the day
    // before 1 January 10000, so 31 December 9999.
    if (y < 0 || y > 10000) {
        m_day = 0;
        return false;
    }
    const int64_t dn =
        static_cast<int64_t>(dayMonthYearToJulian(1, m, static_cast<int>(y))) + day - 1;
    m_day = dn < FirstDayNumber || dn > LastDayNumber ? 0 : static_cast<int32_t>(dn);
    return false;
}

// Blank text is a valid way to give the empty date and returns true. Fields missing from the
// pattern stay 0 and so fail isValid(), which means a pattern needs day, month and year.
bool ZKDate::set(const ZKString &text, const ZKString &pattern, bool validate)
{
    if (text.stripped().isEmpty()) {
        m_day = 0;
        return true;
    }
    const std::u16string &s = text.u16();
    const std::u16string &p = pattern.u16();
    size_t ti = 0, pi = 0;
    int day = 0, month = 0, year = 0;
    bool twoDigitYear = false, ok = true;
    // Skips blanks, then takes up to maxDigits digits; fewer will do, so 5/3/2024 fits DD/MM/YYYY.
    // The upper limit is what splits text without separators, such as 05032024 for DDMMYYYY.
    auto readNumber = [&](int maxDigits, int &out) {
        while (ti < s.size() && (s[ti] == u' ' || s[ti] == u'\t'))
            ++ti;
        int digits = 0, value = 0;
        while (ti < s.size() && digits < maxDigits && s[ti] >= u'0' && s[ti] <= u'9') {
            value = value * 10 + (s[ti++] - u'0');
            ++digits;
        }
        out = value;
        return digits > 0;
    };
    auto at = [&](const char16_t *token) {
        return p.compare(pi, std::char_traits<char16_t>::length(token), token) == 0;
    };
    while (pi < p.size() && ok) {
        // YYYY must be tried before YY, which would match its first half.
        if (at(u"YYYY")) {
            ok = readNumber(4, year);
            twoDigitYear = false;
            pi += 4;
        } else if (at(u"YY")) {
            ok = readNumber(2, year);
            twoDigitYear = true;
            pi += 2;
        } else if (at(u"MM")) {
            ok = readNumber(2, month);
            pi += 2;
        } else if (at(u"DD")) {
            ok = readNumber(2, day);
            pi += 2;
        } else {
            // A separator of the pattern matches any one character that is not a digit.
            ok = ti < s.size() && !(s[ti] >= u'0' && s[ti] <= u'9');
            ++ti;
            ++pi;
        }
    }
    while (ok && ti < s.size() && (s[ti] == u' ' || s[ti] == u'\t'))
        ++ti;
    // Text left over after the pattern makes the whole reading fail.
    ok = ok && ti >= s.size();
    if (ok && twoDigitYear) {
        // Puts a two-digit year in the current century, then moves it by 100 if it lies more than
        // 50 years away. In 2024, 74 stays 2074 while 75 becomes 1975; in 2060, 05 becomes 2105.
        const int current = today().year();
        year += current / 100 * 100;
        if (year - current > 50)
            year -= 100;
        else if (current - year > 50)
            year += 100;
    }
    if (ok && isValid(day, month, year)) {
        m_day = dayMonthYearToJulian(day, month, year);
        return true;
    }
    if (validate)
        refuse(__FILE__, __LINE__, "not a date in pattern " + pattern + ": " + text);
    m_day = 0;
    return false;
}

int ZKDate::day() const
{
    int d = 0, m = 0, y = 0;
    if (m_day)
        julianToDayMonthYear(m_day, d, m, y);
    return d;
}

int ZKDate::month() const
{
    int d = 0, m = 0, y = 0;
    if (m_day)
        julianToDayMonthYear(m_day, d, m, y);
    return m;
}

int ZKDate::year() const
{
    int d = 0, m = 0, y = 0;
    if (m_day)
        julianToDayMonthYear(m_day, d, m, y);
    return y;
}

// Sunday is 0 and Saturday 6; the empty date gives -1. Day number 2451545, 1 January 2000, gives
// 2451546 % 7 = 6, a Saturday.
int ZKDate::dayOfWeek() const { return m_day ? (m_day + 1) % 7 : -1; }

// Counts from 1, so 1 February is 32. The empty date gives 0.
int ZKDate::dayOfYear() const { return m_day ? m_day - dayMonthYearToJulian(1, 1, year()) + 1 : 0; }

// An empty date stays empty. The sum is made in 64 bits so that it cannot overflow before the
// range check, and the date is unchanged when this throws.
ZKDate &ZKDate::addDays(int days)
{
    if (m_day == 0)
        return *this;
    const int64_t dn = static_cast<int64_t>(m_day) + days;
    if (dn < FirstDayNumber || dn > LastDayNumber) {
        zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
        ZK_THROW(ZKIllegalArgumentException, "date out of range");
    }
    m_day = static_cast<int32_t>(dn);
    return *this;
}

ZKString ZKDate::toString(const ZKString &pattern) const
{
    if (m_day == 0)
        return ZKString();
    int d, m, y;
    julianToDayMonthYear(m_day, d, m, y);
    const std::u16string &p = pattern.u16();
    ZKString out;
    auto two = [&](int v) {
        out.append(static_cast<char16_t>(u'0' + v / 10 % 10));
        out.append(static_cast<char16_t>(u'0' + v % 10));
    };
    for (size_t i = 0; i < p.size();) {
        // The longer token comes first here too. Anything that is not a token is copied as it
        // stands, including a single D or M.
        if (p.compare(i, 4, u"YYYY") == 0) {
            out += ZKString::format("%04d", y);
            i += 4;
        } else if (p.compare(i, 2, u"YY") == 0) {
            two(y % 100);
            i += 2;
        } else if (p.compare(i, 2, u"MM") == 0) {
            two(m);
            i += 2;
        } else if (p.compare(i, 2, u"DD") == 0) {
            two(d);
            i += 2;
        } else {
            out.append(p[i++]);
        }
    }
    return out;
}

// Splits the gap into whole years, months and days, measured from the earlier date to the later
// one whichever way round they are given. Only the result tells the order.
int ZKDate::compareDates(const ZKDate &a, const ZKDate &b, int &years, int &months, int &days)
{
    const int result = compare(a, b);
    const ZKDate &from = result <= 0 ? a : b;
    const ZKDate &to = result <= 0 ? b : a;
    int fd, fm, fy, td, tm, ty;
    julianToDayMonthYear(from.m_day, fd, fm, fy);
    julianToDayMonthYear(to.m_day, td, tm, ty);
    years = ty - fy;
    months = tm - fm;
    days = td - fd;
    // Borrows a month when the later day of the month is smaller. From 20/12/2023 to 5/1/2024 the
    // raw parts are 1, -11 and -15; December leaves 11 days, plus 5 makes 16, and the year
    // borrowed below brings the months to 0. From 31/1 to 1/3/2023 February leaves none, giving 1
    // month and 1 day.
    if (days < 0) {
        --months;
        const int pm = tm == 1 ? 12 : tm - 1;
        const int py = tm == 1 ? ty - 1 : ty;
        // Days left in the month before `to` after the start day, plus the days into `to`'s month.
        const int left = daysInMonth(pm, py) - fd;
        days = (left > 0 ? left : 0) + td;
    }
    if (months < 0) {
        --years;
        months += 12;
    }
    return result;
}

bool ZKDate::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A month outside 1 to 12 gives 0, so no day can be valid in it.
int ZKDate::daysInMonth(int month, int year)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

bool ZKDate::isValid(int day, int month, int year)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(month, year);
}

// Counts the year from March, so that a leap day falls at its end: January and February become
// months 10 and 11 of the year before. For 1/1/2000 that is a = 1, y = 6799, m = 10, and the sum
// is 2451545. The arguments are not checked here.
int32_t ZKDate::dayMonthYearToJulian(int day, int month, int year)
{
    const int64_t a = (14 - month) / 12;
    const int64_t y = static_cast<int64_t>(year) + 4800 - a;
    const int64_t m = month + 12 * a - 3;
    return static_cast<int32_t>(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 -
                                32045);
}

// Reverses the sum above: b is the century, d the year within it, e the day counted from 1 March
// and m the month from March. 2451545 gives b = 67, d = 99, e = 306, m = 10, which is 1/1/2000.
void ZKDate::julianToDayMonthYear(int32_t julian, int &day, int &month, int &year)
{
    const int64_t a = static_cast<int64_t>(julian) + 32044;
    const int64_t b = (4 * a + 3) / 146097;
    const int64_t c = a - 146097 * b / 4;
    const int64_t d = (4 * c + 3) / 1461;
    const int64_t e = c - 1461 * d / 4;
    const int64_t m = (5 * e + 2) / 153;
    day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    month = static_cast<int>(m + 3 - 12 * (m / 10));
    year = static_cast<int>(100 * b + d - 4800 + m / 10);
}

} // namespace zeviq
