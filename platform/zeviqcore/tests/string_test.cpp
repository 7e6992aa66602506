// Tests of text: UTF-8, formatting, searches, edits and numbers.
#include "zeviq/ZKString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

using zeviq::ZKString;

TEST(ZKString, Utf8RoundTripKeepsAccentsAndAstralCharacters)
{
    const char *text = "Caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC";
    ZKString s(text);
    EXPECT_EQ(s.length(), 9); // the emoji is two UTF-16 code units
    EXPECT_EQ(s.toUtf8(), text);
    EXPECT_EQ(s.toUtf32().size(), 8u);
}

TEST(ZKString, Utf8KeepsALeadingByteOrderMarkAndMarksBadBytes)
{
    // The mark stays in the text as an ordinary character, so that converting back gives the same
    // three bytes.
    const ZKString withMark("\xEF\xBB\xBFx");
    EXPECT_EQ(withMark.length(), 2);
    EXPECT_EQ(withMark.charAt(0), u'\uFEFF');
    EXPECT_EQ(withMark.toUtf8(), "\xEF\xBB\xBFx");
    // C3 announces a second byte, but 28 is a plain parenthesis. Only C3 is replaced; the
    // parenthesis must not be swallowed with it.
    EXPECT_EQ(ZKString("\xC3\x28").u16(), std::u16string(u"\uFFFD("));
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(ZKString(lone).toUtf8(), "a?b");
}

TEST(ZKString, Utf8ConversionsCharacterByCharacter)
{
    // Text that is not UTF-8 comes in with one U+FFFD for every byte that belongs to no
    // well-formed sequence; the rest stays as it was.
    struct In {
        // Some literals are split because a hex escape takes in every hex digit after it: without
        // the split, the b after \xFF would become part of the escape.
        const char *bytes;
        // The marks count bytes, not broken sequences: E2 82 before an x gives two, where many
        // decoders give one for the whole cut sequence.
        std::u16string text;
    } in[] = {
        {"", u""},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", u"\u00E9t\u00E9 \u20AC \U0001F600"},
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\uFFFF\U0010FFFF"},
        {"\x80", u"\uFFFD"},
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xE2\x82x", u"\uFFFD\uFFFDx"},                   // cut short
        {"\xF0\x9F\x98", u"\uFFFD\uFFFD\uFFFD"},           // cut short at the end
        {"\xC0\x80", u"\uFFFD\uFFFD"},                     // overlong
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"0123456789abcdef\xC3\xA9"
         "0123456789abcdef",
         u"0123456789abcdef\u00E90123456789abcdef"},
    };
    for (const In &c : in)
        EXPECT_EQ(ZKString(c.bytes).u16(), c.text) << c.bytes;

    // Out: a surrogate without its partner becomes '?', a pair one 4-byte sequence.
    struct Out {
        // Order matters for a pair: DC00 followed by D800 is two lone halves and gives two
        // question marks, while DBFF followed by DFFF is U+10FFFF. A lone half must not take the
        // next character with it, so the x after D800 stays.
        std::u16string text;
        std::string bytes;
    } out[] = {
        {u"\u00E9\u07FF\u0800\uFFFF", "\xC3\xA9\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string{u'a', char16_t(0xDC00), char16_t(0xD800)}, "a??"},
        {std::u16string{char16_t(0xD800), u'x', char16_t(0xDBFF), char16_t(0xDFFF)},
         "?x\xF4\x8F\xBF\xBF"},
        {u"12345678\u00E9abcdefgh", "12345678\xC3\xA9"
                                    "abcdefgh"},
    };
    for (const Out &c : out)
        EXPECT_EQ(ZKString(c.text).toUtf8(), c.bytes) << c.bytes;
}

TEST(ZKString, Utf8OfEveryShortLengthWithOneCharacterBeyondAscii)
{
    // ASCII goes a word at a time, the words overlapping at the end of the text: a character
    // beyond ASCII anywhere in text of up to a few words, or none, must come through. The
    // string decoded into keeps the room of longer text before it.
    ZKString into(std::string(64, 'x'));
    // Lengths 1 to 40 with each position, and all ASCII once per length, make 860 texts. They put
    // the accented character at the start, inside and at the end of a word, and in the stretch
    // where the last two words overlap.
    for (size_t n = 1; n <= 40; ++n)
        for (size_t at = 0; at <= n; ++at) { // at == n: all ASCII
            std::string bytes;
            std::u16string text;
            for (size_t i = 0; i < n; ++i) {
                if (i == at) {
                    bytes += "\xC3\xA9";
                    text += u'\u00E9';
                } else {
                    // Neighbouring letters differ, so a word copied to the wrong place or twice
                    // changes the text and is noticed.
                    bytes += static_cast<char>('a' + i % 26);
                    text += static_cast<char16_t>('a' + i % 26);
                }
            }
            // Decoding into the same object each time also checks that the length is set anew;
            // otherwise the tail of an earlier text would show.
            into.assignUtf8(bytes);
            EXPECT_EQ(into.u16(), text) << bytes;
            EXPECT_EQ(ZKString(text).toUtf8(), bytes) << bytes;
        }
}

TEST(ZKString, StrictUtf8Check)
{
    struct Case {
        const char *bytes;
        bool valid;
    };
    // Several cases lie right at a limit: F4 8F BF BF is U+10FFFF, the last code point, and F4 90
    // 80 80 the first value above it. ED A0 80 would be the surrogate D800, and the last case is a
    // whole euro sign followed by a continuation byte that belongs to nothing.
    const Case cases[] = {
        {"plain", true},
        {"caf\xC3\xA9", true},
        {"\xF4\x8F\xBF\xBF", true},
        {"caf\xE9", false},
        {"\xC3", false},
        {"\xC0\xAF", false},
        {"\xE0\x80\x80", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\xF0\x9F\x98", false},
        {"\xE2\x82\xAC\x80", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZKString::isValidUtf8(c.bytes), c.valid) << c.bytes;
}

// A text compared with a literal is equal exactly when it is equal to the text the literal
// makes, also where the literal goes beyond ASCII or holds bytes that are no UTF-8.
TEST(ZKString, ComparedWithALiteralAsWithItsText)
{
    // Every text meets every other in both orders. cod, code and codes catch a comparison that
    // stops at the end of the shorter one, and Code catches one that ignores case.
    const char *literals[] = {"",
                              "code",
                              "cod",
                              "codes",
                              "Code",
                              "M\xC3\xA4rz",
                              "M\xC3\xA4rzen",
                              "\xF0\x9F\x98\x80x",
                              "a\xFF"
                              "b",
                              "a\xC3"};
    for (const char *left : literals)
        for (const char *right : literals) {
            SCOPED_TRACE(testing::Message() << left << " / " << right);
            const ZKString text = ZKString::fromUtf8(left);
            EXPECT_EQ(text == right, text == ZKString(right));
            // Comparing bytes agrees with comparing texts only because no two literals here decode
            // to the same text. Adding a\xFEb would break this check, since it becomes the same
            // text as a\xFFb with other bytes.
            EXPECT_EQ(std::string(left) == right, text == right);
        }
    // The cast selects the comparison with a C string; a null pointer counts as equal to the empty
    // text and to no other.
    EXPECT_TRUE(ZKString() == static_cast<const char *>(nullptr));
    EXPECT_FALSE(ZKString("x") == static_cast<const char *>(nullptr));
}

TEST(ZKString, FormatIsTypeSafe)
{
    EXPECT_EQ(ZKString::format("%d-%s-%05.1f", 42, "x", 3.14159), ZKString("42-x-003.1"));
    // The argument's own width decides: -1 is a 32-bit int and prints as 2^32 - 1, not as 2^64 -
    // 1.
    EXPECT_EQ(ZKString::format("%u", -1), ZKString("4294967295"));
    EXPECT_EQ(ZKString::format("%08X", 0xC1001000u), ZKString("C1001000"));
    EXPECT_EQ(ZKString::format("%-4s|%4s|", "ab", "cd"), ZKString("ab  |  cd|"));
    EXPECT_EQ(ZKString::format("100%%"), ZKString("100%"));
    // Too few arguments: the conversion stays as written.
    EXPECT_EQ(ZKString::format("%s and %d", "one"), ZKString("one and %d"));
    // Mismatched arguments are shown for what they are, never reinterpreted.
    EXPECT_EQ(ZKString::format("%d", "text"), ZKString("text"));
    EXPECT_EQ(ZKString::format("%s", 12), ZKString("12"));
    // %c takes a whole code point, so one conversion may add two UTF-16 units.
    EXPECT_EQ(ZKString::format("%c%c", 'A', 0x1F600), ZKString("A\xF0\x9F\x98\x80"));
    // A trailing lone percent and unknown conversions are kept.
    EXPECT_EQ(ZKString::format("50%"), ZKString("50%"));
    // An unknown conversion uses up no argument, so "a" is still there for the %s.
    EXPECT_EQ(ZKString::format("%w %s", "a"), ZKString("%w a"));
    // The star takes 5 as the width before the d takes 42.
    EXPECT_EQ(ZKString::format("%*d", 5, 42), ZKString("   42"));
}

TEST(ZKString, WholeNumbersFormatAsPrintfDoes)
{
    const long long values[] = {0,
                                7,
                                -7,
                                42,
                                2147483647LL,
                                -2147483648LL,
                                4294967295LL,
                                std::numeric_limits<long long>::max(),
                                std::numeric_limits<long long>::min()};
    for (const char *spec : {"%d", "%i", "%5d", "%-5d|", "%+d", "% d", "%05d", "%.3d"})
        for (const long long v : values) {
            char want[64];
            std::string narrow(spec);
            // snprintf must be told that the argument is a long long, so %05d becomes %05lld for
            // it. ZKString::format gets the specification unchanged, because it knows the type
            // from the argument.
            narrow.insert(narrow.find_first_of("di"), "ll");
            std::snprintf(want, sizeof want, narrow.c_str(), v);
            EXPECT_EQ(ZKString::format(spec, v), ZKString(want)) << spec << " " << v;
        }
    // Unsigned arguments print as the signed number of their bits, as before.
    EXPECT_EQ(ZKString::format("%d", 18446744073709551615ULL), ZKString("-1"));
    // A 32-bit unsigned value fits into 64 signed bits and keeps its value; taken as a 32-bit int
    // it would print as -1294967296.
    EXPECT_EQ(ZKString::format("%d", 3000000000u), ZKString("3000000000"));
}

TEST(ZKString, FormatsByteCountsAsFileListsShowThem)
{
    // The unit is chosen by the rounded number: 1048575 bytes would round to 1024.0 KB and so show
    // as 1.0 MB, while 1048523 still rounds to 1023.9 KB. GB is the largest unit, so 5 * 2^40
    // bytes give 5120.0 GB.
    const std::pair<long long, const char *> cases[] = {
        {0, "0 bytes"},      {1, "1 byte"},          {512, "512 bytes"},       {1023, "1023 bytes"},
        {1024, "1.0 KB"},    {12800, "12.5 KB"},     {1048523, "1023.9 KB"},   {1048575, "1.0 MB"},
        {3565158, "3.4 MB"}, {1288490189, "1.2 GB"}, {5LL << 40, "5120.0 GB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(ZKString::format("%k", bytes), ZKString(text)) << bytes;
    // The width covers number and unit together: "512 bytes" has 9 characters and gets one space.
    EXPECT_EQ(ZKString::format("[%10k]", 512), ZKString("[ 512 bytes]"));
    // Not a number: the text shows as it is.
    EXPECT_EQ(ZKString::format("%k", "big"), ZKString("big"));
}

TEST(ZKString, SearchesAndEdits)
{
    ZKString s("Hello World");
    EXPECT_EQ(s.find("World"), 6);
    EXPECT_EQ(s.find("world"), -1);
    EXPECT_EQ(s.find("world", 0, ZKString::IgnoreCase), 6);
    // Any one character of the set counts as a match; here it is the space at index 5.
    EXPECT_EQ(s.firstOf("/.-, "), 5);
    EXPECT_EQ(s.mid(6, 100), ZKString("World"));
    // A negative start is moved to 0 without shortening the count, so two characters still come
    // back.
    EXPECT_EQ(s.mid(-3, 2), ZKString("He"));
    EXPECT_EQ(s.left(-1), ZKString(""));
    EXPECT_EQ(s.right(3), ZKString("rld"));

    ZKString r("a.b.c");
    // The result is the number of replacements made, not the new length.
    EXPECT_EQ(r.replaceAll(".", "::"), 2);
    EXPECT_EQ(r, ZKString("a::b::c"));
    EXPECT_EQ(ZKString("  x \t").stripped(), ZKString("x"));
    EXPECT_EQ(ZKString("  x ").stripped(ZKString::StripLeading), ZKString("x "));
    // The escape character is itself escaped as well as the quote, so a reader can tell a
    // backslash in the text from one that escapes.
    EXPECT_EQ(ZKString("a\"b\\c").quote(u'"', 0, u'\\'), ZKString("\"a\\\"b\\\\c\""));
    EXPECT_EQ(ZKString("\xC3\x89T\xC3\x89").compareTo("\xC3\xA9t\xC3\xA9", ZKString::IgnoreCase),
              0);
    // Upper case can be longer than the original: the sharp s becomes SS, and 6 characters turn
    // into 7.
    EXPECT_EQ(ZKString("stra\xC3\x9F"
                       "e")
                  .upper(),
              ZKString("STRASSE"));
}

TEST(ZKString, NumberConversions)
{
    bool ok = false;
    EXPECT_EQ(ZKString(" 123 ").toInt32(10, &ok), 123);
    EXPECT_TRUE(ok);
    // The digits before the first bad character still count; only ok tells that the text was not
    // read to its end.
    EXPECT_EQ(ZKString("12abc").toInt32(10, &ok), 12);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ZKString("ff").toUInt32(16), 255u);
    EXPECT_EQ(ZKString("0x1F").toUInt32(16), 31u);
    // A number out of range stops at the nearest limit instead of wrapping round, and ok becomes
    // false.
    EXPECT_EQ(ZKString("99999999999").toInt32(10, &ok), INT32_MAX);
    EXPECT_FALSE(ok);
    // The smallest value has no positive counterpart in 32 bits, so it must not be mistaken for an
    // overflow.
    EXPECT_EQ(ZKString("-2147483648").toInt32(10, &ok), INT32_MIN);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ZKString("2.5").toDouble(&ok), 2.5);
    EXPECT_TRUE(ok);
}

TEST(ZKString, BaseZeroTakesTheBaseFromTheText)
{
    // A leading 0x means base 16 and a leading 0 base 8, after spaces and sign: 017 is 8 + 7 = 15.
    // In 08 the 8 is no octal digit, so only the 0 is read and ok is false; 0x without a hex digit
    // likewise gives 0 and false.
    const struct {
        const char *text;
        int64_t value;
        bool ok;
    } cases[] = {
        {"0x1A", 26, true},
        {"0X1a", 26, true},
        {"017", 15, true},
        {"0", 0, true},
        {"56", 56, true},
        {" -0x10 ", -16, true},
        {"+010", 8, true},
        {"08", 0, false},
        {"0x", 0, false},
        {"0xg", 0, false},
        {"-2147483648", INT32_MIN, true},
        {"0x7FFFFFFF", INT32_MAX, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected answer, so a call that leaves it unwritten fails
        // the check.
        bool ok = !c.ok;
        EXPECT_EQ(ZKString(c.text).toInt32(0, &ok), c.value);
        EXPECT_EQ(ok, c.ok);
        ok = !c.ok;
        EXPECT_EQ(ZKString(c.text).toInt64(0, &ok), c.value);
        EXPECT_EQ(ok, c.ok);
        // Negative values are left out, as the table gives no unsigned result for them.
        if (c.value >= 0) {
            EXPECT_EQ(ZKString(c.text).toUInt32(0), static_cast<uint32_t>(c.value));
            EXPECT_EQ(ZKString(c.text).toUInt64(0), static_cast<uint64_t>(c.value));
        }
    }
    bool ok = false;
    // This needs all 64 bits, so a conversion by way of a signed number would not reach it.
    EXPECT_EQ(ZKString("0xFFFFFFFFFFFFFFFF").toUInt64(0, &ok), UINT64_MAX);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ZKString::valueOf(2.5), ZKString("2.5"));
    // The double nearest to 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
    EXPECT_EQ(ZKString::valueOf(1.005, 2), ZKString("1.00"));
}
