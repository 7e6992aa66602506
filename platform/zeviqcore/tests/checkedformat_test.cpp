// Texts of string tables used as formats: only a text whose conversions fit the arguments
// is formatted; any other gives the fallback.
#include <gtest/gtest.h>

#include <vector>

#include "zeviq/ZKCheckedFormat.h"

using zeviq::ZKString;

// Each pattern is checked against the kinds of the arguments actually passed. A refusal shows as
// the fallback text, not as an error.
TEST(CheckedFormat, OnlyConversionsThatFitTheArgumentsAreFormatted)
{
    struct Case {
        const char *pattern;
        const char *withNumber; // formatted with the one number 15
    };
    // "%05d%%" uses up the single number: 15 is padded to 00015, and "%%" writes a percent sign
    // without taking an argument. "%d%d" asks for a second number that is not there, so it is
    // refused.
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
    // "%d" meets a text, so the pattern is refused. The fallback is then formatted with the same
    // arguments, which puts "h" in place of its "%s".
    EXPECT_EQ("Waiting on h",
              zeviq::zk_formatChecked("%d %s", "Waiting on %s", ZKString("h")).toUtf8());
}

TEST(CheckedFormat, PatternsMustFitTheirArguments)
{
    using zeviq::ZKFormatArgKind;
    const auto N = ZKFormatArgKind::Number;
    const auto T = ZKFormatArgKind::Text;
    // Arguments left over do no harm: "on server %s" fits {T, N} with the number unused. A
    // conversion without an argument, or with one of the other kind, does not fit.
    const struct {
        const char *pattern;
        std::vector<ZKFormatArgKind> args;
        bool fits;
    } cases[] = {
        {"on server %s", {T, N}, true},
        {"%s:%d", {T, N}, true},
        {"%d of %d", {N, N}, true},
        {"%-5d%%", {N}, true},
        {"100%", {}, true},
        {"no placeholder", {N, T}, true},
        {"%d", {T}, false},
        {"%s", {N}, false},
        {"%s %s", {T}, false},
        {"%n", {N}, false},
        {"%p", {T}, false},
        {"%*d", {N, N}, false},
        {"%1$s", {T}, false},
        {"%ld items", {N}, true},
        {"%.3s", {T}, true},
    };
    for (const auto &c : cases) {
        std::initializer_list<ZKFormatArgKind> list = {};
        bool fits;
        // An initializer_list cannot be built from a vector of run-time length, so each count has
        // its own call. The default branch reads two entries, so a row may hold at most two.
        switch (c.args.size()) {
        case 0: fits = zeviq::zk_formatPatternFits(c.pattern, list); break;
        case 1: fits = zeviq::zk_formatPatternFits(c.pattern, {c.args[0]}); break;
        default: fits = zeviq::zk_formatPatternFits(c.pattern, {c.args[0], c.args[1]}); break;
        }
        EXPECT_EQ(fits, c.fits) << c.pattern;
    }
    EXPECT_EQ(zeviq::zk_formatChecked("%s %s %n", "Waiting on %s", ZKString("h"), 5).toUtf8(),
              "Waiting on h");
    EXPECT_EQ(zeviq::zk_formatChecked("%d of %d", "%d/%d", 2, 1).toUtf8(), "2 of 1");
}
