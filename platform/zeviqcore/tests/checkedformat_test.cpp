// Texts of string tables used as formats: only a text whose conversions fit the arguments
// is formatted; any other gives the fallback.
#include <gtest/gtest.h>

#include "zeviq/ZKCheckedFormat.h"

using zeviq::ZKString;

TEST(CheckedFormat, OnlyConversionsThatFitTheArgumentsAreFormatted)
{
    struct Case {
        const char *pattern;
        const char *withNumber; // formatted with the one number 15
    };
    const Case cases[] = {
        {"Unknown (%d)", "Unknown (15)"},
        {"%05d%%", "00015%"},
        {"no conversion", "no conversion"},
        {"%s%n", ""},
        {"%d%d", ""},
        {"%1$d", ""},
        {"%*d", ""},
        {"%n", ""},
        {"%s", ""},
        {"%p", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.withNumber, zeviq::zk_formatChecked(ZKString(c.pattern), "", 15).toUtf8())
            << c.pattern;
    EXPECT_EQ("h 5", zeviq::zk_formatChecked("%s %d", "", ZKString("h"), 5).toUtf8());
    EXPECT_EQ("Waiting on h",
              zeviq::zk_formatChecked("%d %s", "Waiting on %s", ZKString("h")).toUtf8());
}
