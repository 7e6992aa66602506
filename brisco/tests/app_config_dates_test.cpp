// Tests of a configuration's date patterns: conversions and the forms they take.
#include "brisco/ZKAppConfig.h"

#include "zeviq/ZKRegistry.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace zeviq;
using util::ZKAppConfig;

namespace {

// Today is fixed at 15 June 2014 and the locale at British English, so the century chosen for a
// two-digit year does not depend on the clock or the machine. The moved registry is built from the
// temporary folder, so tmp has to be declared before it.
class DatePatterns : public ::testing::Test {
protected:
    zktest::TempFolder tmp;
    zktest::MovedRegistry moved{tmp};
    const ZKDate today{15, 6, 2014};
    const ZKLocale english{"en_GB.UTF-8"};

    // A configuration whose stored patterns are the given ones.
    static ZKAppConfig *config(const char *date, const char *time = "HH:mm:ss",
                               const char *stamp = nullptr)
    {
        // The patterns have to be stored before the object is made, and below the same last key
        // part, "Dates", that its constructor is given.
        zk_registry_setString(ZKRegistryCurrentUser, "Software/Halvern/Dates", "dateformat", date);
        zk_registry_setString(ZKRegistryCurrentUser, "Software/Halvern/Dates", "timeformat", time);
        // With a null stamp nothing is written, so a stamp stored by an earlier call in the same
        // test would stay in force.
        if (stamp)
            zk_registry_setString(ZKRegistryCurrentUser, "Software/Halvern/Dates",
                                  "timestampformat", stamp);
        // The caller owns the result; the tests put it straight into a unique_ptr.
        return new ZKAppConfig("Dates");
    }
};

} // namespace

TEST_F(DatePatterns, ConversionTable)
{
    // Seen from 15 June 2014, year 85 is 1985 for DateNearest (29 years back, not 71 ahead) but
    // 2085 for DateNotPast, and year 20 is 2020 for DateNearest but 1920 for DateNotFuture. A
    // missing year becomes the current one, and a four-digit year such as 1850 is kept. The
    // pattern fixes the order of the parts, so 12/31 is refused under DD/MM and not swapped. Full
    // month names match in small or capital letters, the short form Mar does not, and a part after
    // the year is dropped.
    struct Case {
        const char *pattern, *typed;
        ZKAppConfig::DateHint hint;
        bool ok;
        const char *written; // the text afterwards
        int day, month, year;
    } cases[] = {
        {"DD/MM/YYYY", "5.3.09", ZKAppConfig::DateNearest, true, "05/03/2009", 5, 3, 2009},
        {"DD/MM/YYYY", "1/2/85", ZKAppConfig::DateNearest, true, "01/02/1985", 1, 2, 1985},
        {"DD/MM/YYYY", "1/2/85", ZKAppConfig::DateNotFuture, true, "01/02/1985", 1, 2, 1985},
        {"DD/MM/YYYY", "1/2/85", ZKAppConfig::DateNotPast, true, "01/02/2085", 1, 2, 2085},
        {"DD/MM/YYYY", "1/2/20", ZKAppConfig::DateNotFuture, true, "01/02/1920", 1, 2, 1920},
        {"DD/MM/YYYY", "1/2/20", ZKAppConfig::DateNearest, true, "01/02/2020", 1, 2, 2020},
        {"DD/MM/YYYY", "14/3", ZKAppConfig::DateNearest, true, "14/03/2014", 14, 3, 2014},
        {"DD/MM/YYYY", "1,2,1850", ZKAppConfig::DateNearest, true, "01/02/1850", 1, 2, 1850},
        {"MM/DD/YYYY", "12/31/2014", ZKAppConfig::DateNearest, true, "12/31/2014", 31, 12, 2014},
        {"DD/MM/YYYY", "12/31/2014", ZKAppConfig::DateNearest, false, "12/31/2014", 0, 0, 0},
        {"YYYY-MM-DD", "2014-6-1", ZKAppConfig::DateNearest, true, "2014-06-01", 1, 6, 2014},
        {"DD.MM.YYYY", "1/march/2014", ZKAppConfig::DateNearest, true, "01.03.2014", 1, 3, 2014},
        {"DD.MM.YYYY", "1/MARCH/14", ZKAppConfig::DateNearest, true, "01.03.2014", 1, 3, 2014},
        {"DD/MM/YYYY", "1/Mar/2014", ZKAppConfig::DateNearest, false, "1/Mar/2014", 0, 0, 0},
        {"DD/MM/YYYY", "31/2/2014", ZKAppConfig::DateNearest, false, "31/2/2014", 0, 0, 0},
        {"DD/MM/YYYY", "x/y", ZKAppConfig::DateNearest, false, "x/y", 0, 0, 0},
        {"DD/MM/YYYY", "7/7/2014/extra", ZKAppConfig::DateNearest, true, "07/07/2014", 7, 7, 2014},
    };
    for (const Case &k : cases) {
        std::unique_ptr<ZKAppConfig> c(config(k.pattern));
        ZKString text = k.typed;
        // No row expects this date, so it shows up both when a refused text writes to the date and
        // when an accepted one fails to.
        ZKDate date(1, 1, 2000);
        // The text is input and output: "5.3.09" comes back as "05/03/2009", while a refused text
        // keeps its typed form.
        ASSERT_EQ(c->convertStringToDate(text, date, k.hint, today, english), k.ok)
            << k.pattern << " " << k.typed;
        EXPECT_EQ(text, k.written) << k.typed;
        if (k.ok) {
            EXPECT_EQ(date, ZKDate(k.day, k.month, k.year)) << k.typed;
        } else {
            EXPECT_EQ(date, ZKDate(1, 1, 2000))
                << "a refused text leaves the date alone: " << k.typed;
        }
    }

    // Empty text counts as a valid entry for "no date": the call succeeds and clears the date,
    // which is filled beforehand to make the clearing visible.
    std::unique_ptr<ZKAppConfig> c(config("DD/MM/YYYY"));
    ZKString empty;
    ZKDate date(1, 1, 2000);
    EXPECT_TRUE(c->convertStringToDate(empty, date, ZKAppConfig::DateNearest, today, english));
    EXPECT_TRUE(date.isEmpty());
    EXPECT_TRUE(empty.isEmpty());

    // Month names are those of the locale given.
    ZKString german = "1/M\xC3\xA4rz/2014";
    // The date is still empty from the step above, so the value checked next can only come from
    // this call.
    EXPECT_TRUE(c->convertStringToDate(german, date, ZKAppConfig::DateNearest, today,
                                       ZKLocale("de_DE.UTF-8")));
    EXPECT_EQ(date, ZKDate(1, 3, 2014));
}

TEST_F(DatePatterns, DatesOfBirth)
{
    std::unique_ptr<ZKAppConfig> c(config("DD/MM/YYYY"));
    ZKDate date;
    ZKString tomorrow = "16/6/2014";
    // The range check follows the conversion, so a false result here still leaves the text
    // rewritten, unlike a text that cannot be read at all.
    EXPECT_FALSE(c->convertStringToDateOfBirth(tomorrow, date, 100, today, english));
    EXPECT_EQ(tomorrow, "16/06/2014"); // the conversion itself went through
    // Today itself is the latest birth date allowed.
    ZKString todayText = "15/6/2014";
    EXPECT_TRUE(c->convertStringToDateOfBirth(todayText, date, 100, today, english));

    // The age limit counts years of 365 days: 10 years are 3650 days, which gives 17 June 2004 and
    // not 15 June, because two leap days fall in between. That day is still accepted and the day
    // before it is not.
    const ZKDate limit(today.dayNumber() - 10 * 365, true);
    ZKString atLimit = limit.toString("DD/MM/YYYY");
    EXPECT_TRUE(c->convertStringToDateOfBirth(atLimit, date, 10, today, english));
    ZKString beyond = ZKDate(limit.dayNumber() - 1, true).toString("DD/MM/YYYY");
    EXPECT_FALSE(c->convertStringToDateOfBirth(beyond, date, 10, today, english));

    ZKString twoDigits = "1/2/20"; // a birth year is never in the future
    EXPECT_TRUE(c->convertStringToDateOfBirth(twoDigits, date, 120, today, english));
    EXPECT_EQ(date.year(), 1920);
    // Unlike the plain conversion, a date of birth may not be left empty.
    ZKString empty;
    EXPECT_FALSE(c->convertStringToDateOfBirth(empty, date, 120, today, english));
}

TEST_F(DatePatterns, StrftimeForms)
{
    // The first three members are the stored patterns and the three ending in 1 their strftime
    // forms. Letter case matters: MM is the month and mm the minute, H and HH give the 24-hour %k
    // and %H, h and hh the 12-hour %l and %I, and tt gives %P where t gives %p. Single m and s
    // have no form of their own and become %M and %S.
    struct Case {
        const char *date, *time, *stamp;
        const char *date1, *time1, *stamp1;
    } cases[] = {
        {"DD/MM/YYYY", "H:mm tt", "DD/MM/YYYY HH:mm", "%d/%m/%Y", "%k:%M %P", "%d/%m/%Y %H:%M"},
        {"MM-DD-YY", "hh:m:s t", "YY.MM.DD h:mm:ss tt", "%m-%d-%y", "%I:%M:%S %p",
         "%y.%m.%d %l:%M:%S %P"},
        {"YYYY.MM.DD", "HH:mm:ss", "MM/DD/YYYY hh:mm", "%Y.%m.%d", "%H:%M:%S", "%m/%d/%Y %I:%M"},
    };
    for (const Case &k : cases) {
        std::unique_ptr<ZKAppConfig> c(config(k.date, k.time, k.stamp));
        EXPECT_EQ(c->getDateFormat(ZKAppConfig::FormatStrftime), k.date1);
        EXPECT_EQ(c->getTimeFormat(ZKAppConfig::FormatStrftime), k.time1);
        EXPECT_EQ(c->getTimestampFormat(ZKAppConfig::FormatStrftime), k.stamp1);
        EXPECT_EQ(c->getTimeFormat(ZKAppConfig::FormatStored), k.time);
        EXPECT_EQ(c->getTimeFormat(static_cast<ZKAppConfig::FormatType>(7)),
                  k.time); // anything but 1 is 0
    }
}
