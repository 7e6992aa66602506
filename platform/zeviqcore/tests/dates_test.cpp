// Tests of dates, local times and moments.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include <cstdlib>
#include <ctime>

#include "zeviq/ZKDate.h"
#include "zeviq/ZKException.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKLocale.h"
#include "zeviq/ZKTime.h"

using namespace zeviq;

TEST(Dates, JulianDayNumbersAcrossLeapYears)
{
    struct Case {
        int d, m, y;
        int32_t julian;
        int weekday; // 0 Sunday
    } cases[] = {
        {1, 1, 1, 1721426, 1},      // first valid date, a Monday
        {15, 10, 1582, 2299161, 5}, // first day of the Gregorian calendar, a Friday
        {1, 1, 1970, 2440588, 4},   {28, 2, 1900, 2415079, 3},
        {1, 3, 1900, 2415080, 4},  // 1900 is no leap year
        {29, 2, 2000, 2451604, 2}, // 2000 is
        {1, 1, 2000, 2451545, 6},   {29, 2, 2024, 2460370, 4},
        {31, 12, 9999, 5373484, 5}, // last valid date
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZKDate::dayMonthYearToJulian(c.d, c.m, c.y), c.julian)
            << c.d << "/" << c.m << "/" << c.y;
        int d, m, y;
        ZKDate::julianToDayMonthYear(c.julian, d, m, y);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(y, c.y);
        const ZKDate date(c.d, c.m, c.y);
        EXPECT_EQ(date.dayNumber(), c.julian);
        EXPECT_EQ(date.dayOfWeek(), c.weekday);
        EXPECT_EQ(ZKDate(c.julian, true), date);
    }
    // Every day of four centuries goes there and back.
    for (int32_t jd = ZKDate::dayMonthYearToJulian(1, 1, 1899);
         jd < ZKDate::dayMonthYearToJulian(1, 1, 2301); ++jd) {
        int d, m, y;
        ZKDate::julianToDayMonthYear(jd, d, m, y);
        ASSERT_TRUE(ZKDate::isValid(d, m, y)) << jd;
        ASSERT_EQ(ZKDate::dayMonthYearToJulian(d, m, y), jd);
    }
}

TEST(Dates, ValidationRefusesImpossibleDates)
{
    struct Case {
        int d, m, y;
        bool valid;
    } cases[] = {
        {29, 2, 2023, false}, {29, 2, 2024, true},  {29, 2, 1900, false}, {29, 2, 2000, true},
        {31, 4, 2024, false}, {30, 4, 2024, true},  {0, 1, 2024, false},  {1, 0, 2024, false},
        {1, 13, 2024, false}, {32, 1, 2024, false}, {1, 1, 0, false},     {1, 1, 10000, false},
        {31, 12, 9999, true}, {1, 1, 1, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZKDate::isValid(c.d, c.m, c.y), c.valid) << c.d << "/" << c.m << "/" << c.y;
        if (c.valid) {
            EXPECT_NO_THROW(ZKDate(c.d, c.m, c.y, true));
        } else {
            zk_status_setLastError(ZK_STATUS_SUCCESS);
            try {
                ZKDate(c.d, c.m, c.y, true);
                ADD_FAILURE() << "accepted " << c.d << "/" << c.m << "/" << c.y;
            } catch (const ZKException &e) {
                EXPECT_STREQ(e.typeName(), "ZKIllegalArgumentException");
                EXPECT_EQ(e.status(), ZK_STATUS_INVALID_ARGUMENT);
            }
        }
    }
    ZKDate kept(1, 2, 2020);
    EXPECT_THROW(kept.set(30, 2, 2020, true), ZKException);
    EXPECT_EQ(kept, ZKDate(1, 2, 2020)); // a refused set leaves the date alone
}

TEST(Dates, UnvalidatedSetCarriesOver)
{
    ZKDate d;
    EXPECT_FALSE(d.set(0, 3, 2024, false)); // day 0: the last of the month before
    EXPECT_EQ(d, ZKDate(29, 2, 2024));
    EXPECT_FALSE(d.set(31, 2, 2023, false));
    EXPECT_EQ(d, ZKDate(3, 3, 2023));
    EXPECT_FALSE(d.set(1, 13, 2023, false));
    EXPECT_EQ(d, ZKDate(1, 1, 2024));
    EXPECT_FALSE(d.set(1, 0, 2024, false));
    EXPECT_EQ(d, ZKDate(1, 12, 2023));
    EXPECT_TRUE(d.set(5, 6, 2024, false));
    EXPECT_FALSE(d.set(0, 0, 0, false));
    EXPECT_TRUE(d.isEmpty());
    // Carries far outside the calendar give the empty date, never a wrapped-around one.
    for (auto [day, month, year] : {std::tuple{1, 13, INT_MAX},
                                    {1, INT_MAX, 2024},
                                    {1, INT_MIN, 2024},
                                    {INT_MAX, 1, 2024},
                                    {1, 1, INT_MIN},
                                    {1, 1, 10000}}) {
        EXPECT_FALSE(d.set(day, month, year, false));
        EXPECT_TRUE(d.isEmpty()) << day << "/" << month << "/" << year;
    }
    EXPECT_FALSE(d.set(-5, 1, 10000, false)); // back into the last year
    EXPECT_EQ(d, ZKDate(26, 12, 9999));
}

TEST(Dates, EmptyDateIsDayZero)
{
    const ZKDate empty(0, true);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.dayNumber(), 0);
    EXPECT_EQ(empty, ZKDate());
    EXPECT_EQ(empty.toString("DD/MM/YYYY"), "");
    EXPECT_EQ(empty.day(), 0);
    EXPECT_EQ(empty.dayOfWeek(), -1);
    EXPECT_LT(empty, ZKDate(1, 1, 1));
    EXPECT_THROW(ZKDate(5, true), ZKIllegalArgumentException); // not a day number of a valid date
    EXPECT_TRUE(ZKDate(5, false).isEmpty());
}

TEST(Dates, PatternsWriteAndRead)
{
    const ZKDate d(5, 3, 2009);
    EXPECT_EQ(d.toString("DD/MM/YYYY"), "05/03/2009");
    EXPECT_EQ(d.toString("MM-DD-YY"), "03-05-09");
    EXPECT_EQ(d.toString("YYYY.MM.DD"), "2009.03.05");
    EXPECT_EQ(d.toString(), "2009-03-05");
    EXPECT_EQ(ZKDate(1, 1, 999).toString("DD/MM/YYYY"), "01/01/0999");

    struct Case {
        const char *text, *pattern;
        bool ok;
        ZKDate date;
    } cases[] = {
        {"05/03/2009", "DD/MM/YYYY", true, ZKDate(5, 3, 2009)},
        {"5/3/2009", "DD/MM/YYYY", true, ZKDate(5, 3, 2009)},
        {"12/31/2014", "MM/DD/YYYY", true, ZKDate(31, 12, 2014)},
        {"12/31/2014", "DD/MM/YYYY", false, ZKDate()},
        {"2024-02-29", "YYYY-MM-DD", true, ZKDate(29, 2, 2024)},
        {"2023-02-29", "YYYY-MM-DD", false, ZKDate()},
        {"05.03.2009", "DD/MM/YYYY", true, ZKDate(5, 3, 2009)}, // any separator matches a separator
        {"05/03", "DD/MM/YYYY", false, ZKDate()},
        {"05/03/2009x", "DD/MM/YYYY", false, ZKDate()},
        {"", "DD/MM/YYYY", true, ZKDate()},
    };
    for (const Case &c : cases) {
        ZKDate got(1, 1, 2000);
        EXPECT_EQ(got.set(c.text, c.pattern, false), c.ok) << c.text << " " << c.pattern;
        EXPECT_EQ(got, c.date) << c.text;
        if (!c.ok) {
            ZKDate kept(1, 1, 2000);
            EXPECT_THROW(kept.set(c.text, c.pattern, true), ZKIllegalArgumentException) << c.text;
        }
    }
    // Two-digit years land within 50 years of now.
    ZKDate two;
    ASSERT_TRUE(two.set("01/02/03", "DD/MM/YY", true));
    EXPECT_LE(std::abs(two.year() - ZKDate::today().year()), 50);
    EXPECT_EQ(two.year() % 100, 3);
}

TEST(Dates, ArithmeticAndDifferences)
{
    ZKDate d(28, 2, 2024);
    d.addDays(1);
    EXPECT_EQ(d, ZKDate(29, 2, 2024));
    d.addDays(1);
    EXPECT_EQ(d, ZKDate(1, 3, 2024));
    EXPECT_EQ(ZKDate(1, 3, 2023) - ZKDate(28, 2, 2023), 1);
    EXPECT_EQ(ZKDate(1, 1, 2025) - ZKDate(1, 1, 2024), 366);
    EXPECT_EQ((ZKDate(31, 12, 2023) + 1), ZKDate(1, 1, 2024));
    EXPECT_THROW(ZKDate(31, 12, 9999).addDays(1), ZKIllegalArgumentException);

    struct Case {
        ZKDate from, to;
        int result, years, months, days;
    } cases[] = {
        {ZKDate(15, 6, 1980), ZKDate(15, 6, 2020), -1, 40, 0, 0}, // birthday today: complete
        {ZKDate(16, 6, 1980), ZKDate(15, 6, 2020), -1, 39, 11, 30},
        {ZKDate(29, 2, 2000), ZKDate(28, 2, 2001), -1, 0, 11, 30}, // leap day: not yet
        {ZKDate(29, 2, 2000), ZKDate(1, 3, 2001), -1, 1, 0, 1},
        {ZKDate(31, 1, 2023), ZKDate(1, 3, 2023), -1, 0, 1, 1},
        {ZKDate(1, 1, 2020), ZKDate(1, 1, 2020), 0, 0, 0, 0},
        {ZKDate(1, 1, 2021), ZKDate(1, 1, 2020), 1, 1, 0, 0}, // later first: same span, sign 1
    };
    for (const Case &c : cases) {
        int y = -1, m = -1, dd = -1;
        EXPECT_EQ(ZKDate::compareDates(c.from, c.to, y, m, dd), c.result)
            << c.from.toString() << " " << c.to.toString();
        EXPECT_EQ(y, c.years) << c.from.toString() << " " << c.to.toString();
        EXPECT_EQ(m, c.months) << c.from.toString() << " " << c.to.toString();
        EXPECT_EQ(dd, c.days) << c.from.toString() << " " << c.to.toString();
    }
}

TEST(Dates, TodayAndLocalTimeAgree)
{
    const ZKLocalTime now;
    ZKDate today;
    today.update();
    // Around midnight the two readings may fall on neighbouring days.
    EXPECT_LE(std::abs(today - now.date()), 1);
    EXPECT_GE(now.hour(), 0);
    EXPECT_LE(now.hour(), 23);
    EXPECT_TRUE(ZKTime(false).isEmpty());
    EXPECT_FALSE(ZKTime().isEmpty());
}

TEST(Times, LocalTimeFieldsAndFormats)
{
    setenv("TZ", "UTC", 1);
    tzset();
    const ZKLocalTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.date(), ZKDate(29, 2, 2024));
    EXPECT_EQ(t.hour(), 13);
    EXPECT_EQ(t.minute(), 5);
    EXPECT_EQ(t.second(), 9);
    EXPECT_EQ(t.time().seconds(), 1709211909);
    EXPECT_EQ(t.toString("%d/%m/%Y %H:%M"), "29/02/2024 13:05");
    EXPECT_EQ(ZKLocalTime(false).toString("%Y"), "");
    EXPECT_THROW(ZKLocalTime(2023, 2, 29, 0, 0, 0), ZKIllegalArgumentException);
    // Half a second before 1970: the fields and the text name the same second.
    const ZKLocalTime early(ZKTime::fromMicroseconds(-500000));
    EXPECT_EQ(early.hour(), 23);
    EXPECT_EQ(early.millisecond(), 500);
    EXPECT_EQ(early.toString("%Y-%m-%d %H:%M:%S"), "1969-12-31 23:59:59");

    const ZKTime a = ZKTime::fromSeconds(1000), b = ZKTime::fromSeconds(1090);
    EXPECT_EQ(ZKTime::secondsBetween(a, b), 90);
    EXPECT_EQ(ZKTime::secondsBetween(b, a), -90);
    EXPECT_EQ(ZKTime::millisecondsBetween(a, b), 90000);
    unsetenv("TZ");
    tzset();
}

namespace {

// The moment the C library's mktime gives for local fields, in the zone set now.
std::time_t systemMoment(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return mktime(&tm);
}

} // namespace

// Local fields become the same moment that the C library's mktime gives, in zones with and
// without summer time, on both sides of a change and far from 1970.
TEST(Times, LocalFieldsMatchTheSystemZoneRules)
{
    struct Case {
        const char *zone;
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {"UTC", 2024, 2, 29, 13, 5, 9},
        {"Europe/London", 2024, 3, 31, 0, 59, 59},  // last second of winter time
        {"Europe/London", 2024, 3, 31, 2, 0, 0},    // first hour of summer time
        {"Europe/London", 2024, 10, 27, 0, 59, 59}, // still summer time
        {"Europe/London", 2024, 10, 27, 2, 0, 0},   // winter time again
        {"Europe/London", 1969, 12, 31, 23, 59, 59},
        {"America/New_York", 2025, 7, 4, 12, 0, 0},
        {"America/New_York", 2025, 1, 1, 0, 0, 0},
        {"Australia/Adelaide", 2026, 4, 5, 1, 30, 0}, // half-hour offset
        {"Asia/Kolkata", 2038, 1, 19, 8, 44, 8},
        {"Europe/Berlin", 1901, 1, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        const std::time_t expected =
            systemMoment(c.year, c.month, c.day, c.hour, c.minute, c.second);
        const ZKLocalTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.year << "-" << c.month << "-" << c.day
                                        << " " << c.hour << ":" << c.minute);
        EXPECT_EQ(t.time().seconds(), static_cast<int64_t>(expected));
        EXPECT_EQ(t.date(), ZKDate(c.day, c.month, c.year));
        EXPECT_EQ(t.hour(), c.hour);
        EXPECT_EQ(t.minute(), c.minute);
        EXPECT_EQ(t.second(), c.second);
    }
    unsetenv("TZ");
    tzset();
}

// Times of one hour read one after another, as a list of time stamps is, give the moments the
// zone rules give, also when the zone changes between them and next to a change of offset.
TEST(Times, TimesOfOneHourInTurnFollowTheZoneRules)
{
    const char *zones[] = {"Europe/London", "America/New_York", "Asia/Kolkata",
                           "Australia/Adelaide", "UTC"};
    struct Hour {
        int year, month, day, hour;
    };
    const Hour hours[] = {
        {2025, 7, 4, 12},
        {2024, 10, 27, 0}, // London's last hour of summer time
        {2024, 3, 31, 0},  // London's last hour of winter time
        {2026, 1, 15, 23},
    };
    for (const Hour &h : hours) {
        for (const char *zone : zones) {
            setenv("TZ", zone, 1);
            tzset();
            for (const int minute : {0, 17, 59, 17}) {
                const std::time_t expected =
                    systemMoment(h.year, h.month, h.day, h.hour, minute, 30);
                const ZKLocalTime t(h.year, h.month, h.day, h.hour, minute, 30, 250);
                SCOPED_TRACE(testing::Message() << zone << " " << h.year << "-" << h.month << "-"
                                                << h.day << " " << h.hour << ":" << minute);
                EXPECT_EQ(t.time().seconds(), static_cast<int64_t>(expected));
                EXPECT_EQ(t.date(), ZKDate(h.day, h.month, h.year));
                EXPECT_EQ(t.hour(), h.hour);
                EXPECT_EQ(t.minute(), minute);
                EXPECT_EQ(t.millisecond(), 250);
            }
        }
    }
    unsetenv("TZ");
    tzset();
}

namespace {

// The fields the C library shows for a moment, in the zone set now, against ZKLocalTime's.
void expectShownAsTheSystemShows(int64_t seconds)
{
    const ZKLocalTime t(ZKTime::fromMicroseconds(seconds * 1000000 + 123456));
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm expected{};
    localtime_r(&moment, &expected);
    SCOPED_TRACE(testing::Message() << getenv("TZ") << " " << seconds);
    EXPECT_EQ(t.date(), ZKDate(expected.tm_mday, expected.tm_mon + 1, expected.tm_year + 1900));
    EXPECT_EQ(t.hour(), expected.tm_hour);
    EXPECT_EQ(t.minute(), expected.tm_min);
    EXPECT_EQ(t.second(), expected.tm_sec);
    EXPECT_EQ(t.millisecond(), 123);
}

} // namespace

// Moments shown one after another, as the clock is read, give the fields the zone rules give:
// each hour read several times, forwards and backwards across a change of offset (also one of
// half an hour, in the middle of a local hour), before 1970, and a zone changed between two
// readings of the same moment.
TEST(Times, MomentsShownInTurnFollowTheZoneRules)
{
    struct Change {
        const char *zone;
        int64_t at;
    };
    const Change changes[] = {
        {"Europe/London", 1711846800},       // 2024-03-31 01:00 UTC: clocks go forward
        {"Europe/London", 1729990800},       // 2024-10-27 01:00 UTC: and back
        {"Australia/Lord_Howe", 1728142200}, // 2024-10-06 02:00 local: half an hour forward
        {"Australia/Lord_Howe", 1712415600}, // 2024-04-07 02:00 local: half an hour back
        {"America/New_York", 1751630400},    // 2025-07-04 12:00 UTC, no change
        {"UTC", -3600},                      // an hour before 1970
    };
    for (const Change &c : changes) {
        setenv("TZ", c.zone, 1);
        tzset();
        for (int64_t s = c.at - 7200; s < c.at + 7200; s += 421)
            expectShownAsTheSystemShows(s);
        for (int64_t s = c.at + 7200; s > c.at - 7200; s -= 421)
            expectShownAsTheSystemShows(s);
    }
    for (const Change &c : changes) {
        setenv("TZ", "UTC", 1);
        tzset();
        expectShownAsTheSystemShows(c.at + 60);
        expectShownAsTheSystemShows(c.at + 120);
        setenv("TZ", "Asia/Kolkata", 1);
        tzset();
        expectShownAsTheSystemShows(c.at + 180);
    }
    unsetenv("TZ");
    tzset();
}

// The two-digit fields a list writes itself, and every other pattern strftime's way.
TEST(Times, PatternsWriteWhatStrftimeWrites)
{
    const char *patterns[] = {
        "%H:%M:%S",          "%d/%m %H:%M", "%%H %H%%", "at %M past",       "",
        "%Y-%m-%d %H:%M:%S", "%A %d %B",    "%e %H",    "%H:%M Zo\xC3\xAB", "%H %"};
    for (const int64_t seconds : {int64_t(-3601), int64_t(0), int64_t(1711846799),
                                  int64_t(1751630400), int64_t(951782400)}) {
        const ZKLocalTime t(ZKTime::fromMicroseconds(seconds * 1000000 + 999999));
        const std::time_t moment = static_cast<std::time_t>(seconds);
        std::tm fields{};
        localtime_r(&moment, &fields);
        for (const char *pattern : patterns) {
            char written[128] = {};
            std::strftime(written, sizeof written, pattern, &fields);
            EXPECT_EQ(t.toString(ZKString(pattern)), ZKString(written))
                << pattern << " " << seconds;
        }
    }
}

// Unchecked fields that spill into the next day or hour, read just after the hour they land in,
// give the moment the zone rules give and show the fields of that moment.
TEST(Times, SpillingFieldsAfterTheHourTheyLandInFollowTheZoneRules)
{
    setenv("TZ", "Europe/London", 1);
    tzset();
    struct Spill {
        int year, month, day, hour;
    };
    // Each lands on 2026-03-02 00:00 or 2026-03-01 00:00.
    const Spill spills[] = {
        {2026, 2, 30, 0}, {2026, 3, 1, 24}, {2026, 2, 29, 0}, {2026, 2, 28, 24}};
    for (const Spill &s : spills) {
        SCOPED_TRACE(testing::Message()
                     << s.year << "-" << s.month << "-" << s.day << " " << s.hour);
        const std::time_t expected = systemMoment(s.year, s.month, s.day, s.hour, 5, 0);
        std::tm shown{};
        localtime_r(&expected, &shown);
        const ZKLocalTime landed(shown.tm_year + 1900, shown.tm_mon + 1, shown.tm_mday,
                                 shown.tm_hour, 1, 0);
        ASSERT_EQ(landed.time().seconds() + 240, static_cast<int64_t>(expected));
        const ZKLocalTime t(s.year, s.month, s.day, s.hour, 5, 0, 0, false);
        EXPECT_EQ(t.time().seconds(), static_cast<int64_t>(expected));
        EXPECT_EQ(t.date(), landed.date());
        EXPECT_EQ(t.hour(), landed.hour());
    }
    unsetenv("TZ");
    tzset();
}

TEST(Locale, NamesFromPosixLocales)
{
    const ZKLocale english("C");
    EXPECT_EQ(english.monthName(0), "January");
    EXPECT_EQ(english.monthName(11, 1), "Dec");
    EXPECT_EQ(english.monthName(12), "");
    EXPECT_EQ(english.dayName(0), "Sunday");
    EXPECT_EQ(english.dayName(6, 1), "Sat");
    EXPECT_EQ(english.dayName(7), "");

    const ZKLocale german("de_DE.UTF-8");
    EXPECT_EQ(german.code(), "de_DE");
    EXPECT_EQ(german.name(), "de-DE");
    EXPECT_EQ(german.monthName(2), ZKString::fromUtf8("M\xC3\xA4rz"));
    EXPECT_EQ(german.dayName(0), "Sonntag");
    EXPECT_NE(german.id(), english.id());
    EXPECT_EQ(german.id(), ZKLocale("de_DE").id());

    // The process-wide locales answer whatever the machine is set to.
    EXPECT_EQ(ZKLocale::getCurrentLocale().monthName(0).isEmpty(), false);
    EXPECT_FALSE(ZKLocale::getSystemLocale().code().isEmpty());
}
