// Tests of text to integer and of code page conversions.
#include "trevik/zk_status.h"
#include "trevik/zk_string.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <locale.h>
#include <string>

namespace {

// For ASCII text only: each byte becomes one unit. Going through unsigned char keeps a byte above
// 127 from turning into a large unit by sign extension.
std::u16string toU16(const char *ascii)
{
    std::u16string s;
    for (const char *p = ascii; *p != '\0'; ++p)
        s += static_cast<char16_t>(static_cast<unsigned char>(*p));
    return s;
}

} // namespace

TEST(TextToInteger, Rules)
{
    struct Case {
        const char *text;
        int32_t base;
        bool unsignedMode;
        // The result type is unsigned in both modes, so a negative result appears as its two's
        // complement bits: -12 is 0xFFFFFFF4.
        uint32_t expected;
    };
    // Base 0 picks the base from the prefix, so "017" is 8 + 7 = 15. Bases outside 2 to 36 give 0.
    // Out-of-range values stop at the limit of the mode: 2147483648 stays at 0x7FFFFFFF when
    // signed, and 4294967296 at 0xFFFFFFFF when unsigned. Reading ends at the first character that
    // is no digit, which is why "0X1A" in base 16 gives 0.
    const Case cases[] = {
        {"  -12", 10, false, static_cast<uint32_t>(-12)},
        {"  -12", 10, true, static_cast<uint32_t>(-12)},
        {"\t\n\v\f\r+7", 10, false, 7},
        {"0x1A", 0, false, 26},
        {"0X1A", 0, false, 26},
        {"017", 0, false, 15},
        {"19", 0, false, 19},
        {"0x1A", 16, false, 26},
        {"0X1A", 16, false, 0}, // only a lower-case prefix is skipped there
        {"1a", 16, false, 26},
        {"z", 36, false, 35},
        {"Z", 36, false, 35},
        {"12", 37, false, 0},
        {"12", 1, false, 0},
        {"12", -5, false, 0},
        {"101102", 2, false, 22},
        {"", 10, false, 0},
        {"abc", 10, true, 0},
        {"4294967295", 10, true, 0xFFFFFFFF},
        {"4294967296", 10, true, 0xFFFFFFFF},
        {"4294967296", 10, false, 0x7FFFFFFF},
        {"-4294967296", 10, false, 0x80000000},
        {"2147483647", 10, false, 0x7FFFFFFF},
        {"2147483648", 10, false, 0x7FFFFFFF},
        {"-2147483648", 10, false, 0x80000000},
        {"-2147483649", 10, false, 0x80000000},
        {"-99999999999", 10, false, 0x80000000},
        {"-1", 10, true, 0xFFFFFFFF},
        {"3000000000", 10, true, 3000000000u},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(zk_string_convertStringToULong(c.text, c.base, c.unsignedMode), c.expected)
            << '"' << c.text << "\" base " << c.base;
        // The wide functions must follow the same rules, so each row runs through both.
        const std::u16string wide = toU16(c.text);
        EXPECT_EQ(zk_string_convertWStringToULong(wide.c_str(), c.base, c.unsignedMode), c.expected)
            << "wide \"" << c.text << "\" base " << c.base;
    }
    EXPECT_EQ(zk_string_convertStringToULong(nullptr, 10, false), 0u);
    // Called without arguments, both functions give 0.
    EXPECT_EQ(zk_string_convertToULong(), 0u);
    EXPECT_EQ(zk_string_convertToUInt64(), 0u);
}

TEST(TextToInteger, SixtyFourBits)
{
    struct Case {
        const char *text;
        bool unsignedMode;
        uint64_t expected;
    };
    // The same limits at 64 bits. 4294967296, which the 32-bit functions cut to their limit, comes
    // back exact here.
    const Case cases[] = {
        {"18446744073709551615", true, ~0ull},
        {"18446744073709551616", true, ~0ull},
        {"18446744073709551616", false, 0x7FFFFFFFFFFFFFFFull},
        {"9223372036854775808", false, 0x7FFFFFFFFFFFFFFFull},
        {"-9223372036854775808", false, 0x8000000000000000ull},
        {"-9223372036854775809", false, 0x8000000000000000ull},
        {"-99999999999999999999", false, 0x8000000000000000ull},
        {"-1", true, ~0ull},
        {"4294967296", false, 4294967296ull},
        {"0xFFFFFFFFFFFFFFFF", true, ~0ull},
    };
    for (const Case &c : cases) {
        // Only the row with a prefix needs base 0, which detects it. The others are decimal.
        const int32_t base = std::strncmp(c.text, "0x", 2) == 0 ? 0 : 10;
        EXPECT_EQ(zk_string_convertStringToUInt64(c.text, base, c.unsignedMode), c.expected)
            << c.text;
        const std::u16string wide = toU16(c.text);
        EXPECT_EQ(zk_string_convertWStringToUInt64(wide.c_str(), base, c.unsignedMode), c.expected)
            << c.text;
    }
}

TEST(CodePages, RoundTrips)
{
    struct Case {
        uint32_t codePage;
        std::string narrow;
        std::u16string wide;
    };
    // Code page 0 is handled as UTF-8. The first row has 15 bytes but 9 units, because the emoji
    // takes four bytes and a surrogate pair, so the two lengths must not be mixed up.
    const Case cases[] = {
        {0, "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80", u"grüß € 😀"},
        {65001, "\xE6\x97\xA5\xE6\x9C\xAC", u"日本"},
        {1252, "\x80 caf\xE9 \xA3", u"€ café £"},
        {1250, "\x8A\xE8", u"Šč"},
        {850, "\x82\x81\x9C", u"éü£"},
        {437, "\xC9\xCD\xBB", u"╔═╗"},
        {28591, "\xE9\xFF", u"éÿ"},
        {28605, "\xA4", u"€"},
        {20127, "plain", u"plain"},
    };
    for (const Case &c : cases) {
        char16_t wide[64];
        const int64_t units = zk_mbstowcs(wide, c.narrow.c_str(), 64, c.codePage);
        ASSERT_EQ(units, static_cast<int64_t>(c.wide.size())) << c.codePage;
        EXPECT_EQ(std::u16string(wide), c.wide) << c.codePage;
        // Without an output the call only measures, and the count leaves out the terminator. A
        // caller that allocates from it must add one unit.
        EXPECT_EQ(zk_mbstowcs(nullptr, c.narrow.c_str(), 0, c.codePage), units) << c.codePage;

        char narrow[64];
        // Filled so that a terminator written behind the text would show up at narrow[bytes].
        std::memset(narrow, 'x', sizeof narrow);
        const int64_t bytes = zk_wcstombs(narrow, c.wide.c_str(), 64, c.codePage);
        ASSERT_EQ(bytes, static_cast<int64_t>(c.narrow.size())) << c.codePage;
        // Built with an explicit length, since the narrow output has no terminator to stop at.
        EXPECT_EQ(std::string(narrow, static_cast<size_t>(bytes)), c.narrow) << c.codePage;
        EXPECT_EQ(narrow[bytes], 'x') << "never terminated";
        EXPECT_EQ(zk_wcstombs(nullptr, c.wide.c_str(), 0, c.codePage), bytes);

        // The copies, unlike zk_wcstombs, are terminated. They belong to the caller, who releases
        // them with free.
        char16_t *wideCopy = wcsCopyString(c.narrow.c_str(), c.codePage);
        ASSERT_NE(wideCopy, nullptr);
        EXPECT_EQ(std::u16string(wideCopy), c.wide);
        char *narrowCopy = strCopyWString(wideCopy, c.codePage);
        ASSERT_NE(narrowCopy, nullptr);
        EXPECT_EQ(std::string(narrowCopy), c.narrow);
        std::free(wideCopy);
        std::free(narrowCopy);
    }
}

TEST(CodePages, TerminatorAndCapacity)
{
    char16_t wide[4] = {u'?', u'?', u'?', u'?'};
    EXPECT_EQ(zk_mbstowcs(wide, "abc", 4, 0), 3);
    EXPECT_EQ(wide[3], 0); // room after the units: terminated
    // Refilled so that the terminator of the previous call cannot pass for one written by the
    // next.
    wide[0] = wide[1] = wide[2] = wide[3] = u'?';
    EXPECT_EQ(zk_mbstowcs(wide, "abc", 3, 0), 3);
    EXPECT_EQ(wide[2], u'c');
    EXPECT_EQ(wide[3], u'?'); // exactly full: no terminator
    // Text that does not fit is a failure and is not cut to the capacity.
    EXPECT_EQ(zk_mbstowcs(wide, "abcd", 3, 0), -1);
    EXPECT_EQ(wide[0], 0); // a failure leaves an empty text where there is room
    wide[0] = u'?';
    EXPECT_EQ(zk_mbstowcs(wide, "", 4, 0), 0);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(zk_mbstowcs(nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(zk_mbstowcs(nullptr, "", 4, 0), 0); // no output: only measures
    EXPECT_EQ(zk_mbstowcs(nullptr, "abc", 4, 0), 3);
    wide[0] = u'?';
    EXPECT_EQ(zk_mbstowcs(wide, "abc", 0, 0), 3); // a capacity of 0 only measures
    EXPECT_EQ(wide[0], u'?');

    char narrow[4] = {'?', '?', '?', '?'};
    // The narrow direction writes nothing at all for an empty text, while the wide one above still
    // writes its terminator.
    EXPECT_EQ(zk_wcstombs(narrow, u"", 4, 0), 0);
    EXPECT_EQ(narrow[0], '?');
    EXPECT_EQ(zk_wcstombs(narrow, u"abcde", 4, 0), -1);
    // A negative capacity is an error, and a capacity of 0 means measuring.
    EXPECT_EQ(zk_wcstombs(narrow, u"ab", -1, 0), -1);
    EXPECT_EQ(zk_wcstombs(narrow, u"ab", 0, 0), 2);
    EXPECT_EQ(narrow[0], '?');
    EXPECT_EQ(zk_wcstombs(narrow, u"\u20AC", 4, 0), 3);
    // The euro sign needs three bytes in UTF-8. With room for two the call fails and does not
    // report part of a character.
    EXPECT_EQ(zk_wcstombs(narrow, u"\u20AC", 2, 0), -1);
}

TEST(CodePages, BadInputFailsCleanly)
{
    // Half a surrogate pair stands for no character. The high half is followed by a plain letter,
    // so looking only for the end of the text would not catch it.
    const char16_t loneHigh[] = {u'a', 0xD800, u'b', 0};
    const char16_t loneLow[] = {0xDC00, 0};
    struct Narrow {
        uint32_t codePage;
        const char *text;
    };
    const Narrow badNarrow[] = {
        {0, "ab\xFF"},       // not UTF-8
        {0, "\xC3"},         // cut off
        {0, "\xC0\xAF"},     // overlong "/"
        {0, "\xED\xA0\x80"}, // an encoded surrogate
        {1252, "\x81"},      // unassigned in 1252
        {20127, "\x80"},     // not ASCII
        {99999, "abc"},      // no such code page
    };
    for (const Narrow &n : badNarrow) {
        // Only the first unit is set to '?', which is enough to see that the failing call emptied
        // the text.
        char16_t wide[8] = {u'?'};
        EXPECT_EQ(zk_mbstowcs(wide, n.text, 8, n.codePage), -1) << n.codePage;
        EXPECT_EQ(wide[0], 0);
        // Measuring checks the input as well, so a bad text is found before anything is allocated.
        EXPECT_EQ(zk_mbstowcs(nullptr, n.text, 0, n.codePage), -1);
        // The copying functions turn a failed conversion into an empty text, not null. Callers who
        // must tell bad input from empty input need zk_mbstowcs and its -1.
        char16_t *copy = wcsCopyString(n.text, n.codePage);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy[0], 0);
        std::free(copy);
    }
    struct Wide {
        uint32_t codePage;
        const char16_t *text;
    };
    // Characters missing from the code page make the whole call fail, with no substitute character
    // put in their place.
    const Wide badWide[] = {
        {0, loneHigh}, {0, loneLow}, {1252, u"日本"}, {437, u"€"}, {20127, u"é"}, {99999, u"abc"},
    };
    for (const Wide &w : badWide) {
        char narrow[16];
        EXPECT_EQ(zk_wcstombs(narrow, w.text, 16, w.codePage), -1) << w.codePage;
        EXPECT_EQ(zk_wcstombs(nullptr, w.text, 0, w.codePage), -1);
        char *copy = strCopyWString(w.text, w.codePage);
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy, "");
        std::free(copy);
    }
}

TEST(CodePages, CopiesAndNumbers)
{
    char *s = strCopyString("text");
    EXPECT_STREQ(s, "text");
    std::free(s);
    char16_t *w = wcsCopyWString(u"wide");
    EXPECT_EQ(std::u16string(w), u"wide");
    std::free(w);
    // A null input gives null back, so there is nothing to release.
    EXPECT_EQ(strCopyString(nullptr), nullptr);
    EXPECT_EQ(wcsCopyWString(nullptr), nullptr);
    char *empty = strCopyWString(u"", 1252);
    EXPECT_STREQ(empty, "");
    std::free(empty);

    // The number ends at the first character that cannot belong to it: -12.5e2 is -1250 and "xyz"
    // is ignored. Text without a number gives 0.
    EXPECT_DOUBLE_EQ(watof(u"  -12.5e2xyz"), -1250.0);
    EXPECT_DOUBLE_EQ(watof(u"+.25"), 0.25);
    EXPECT_DOUBLE_EQ(watof(u"abc"), 0.0);
    EXPECT_DOUBLE_EQ(watof(u""), 0.0);
    EXPECT_DOUBLE_EQ(watof(nullptr), 0.0);
    // The user's locale does not change the decimal point.
    const char *previous = setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text behind the pointer, and it is
    // needed to restore the locale.
    const std::string saved = previous != nullptr ? previous : "C";
    // Skipped where the German locale is not installed. With its decimal comma, a conversion that
    // followed the locale would stop at the point and give 3.
    if (setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_DOUBLE_EQ(watof(u"3.75"), 3.75);
        setlocale(LC_NUMERIC, saved.c_str());
    }
}

TEST(CodePages, NothingIsRecorded)
{
    // A marker that both calls below must leave alone, although the first gets invalid UTF-8 and
    // the second overflows. Their results are the only sign of trouble.
    zk_status_setLastError(ZK_STATUS_BUSY);
    char16_t wide[4];
    zk_mbstowcs(wide, "\xFF", 4, 0);
    zk_string_convertStringToULong("99999999999", 10, false);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_BUSY);
}
