// Tests of values, data objects, flags, ids and loadable modules.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "zeviq/ZKDataObject.h"
#include "zeviq/ZKFlags32.h"
#include "zeviq/ZKUUID.h"
#include "zeviq/ZKValue.h"

using namespace zeviq;

TEST(Values, TypeCodesAndTextForms)
{
    // Each row gives a value, its type code and its text. Money is held in hundredths, so -123456
    // reads -1234.56; a time is held in microseconds, so 1500000 reads 1.5. The id goes in with
    // capitals and comes out in small letters, and the buffer's bytes 01 and AB become the hex
    // text 01ab.
    struct Case {
        ZKValue value;
        int type;
        const char *text;
    } cases[] = {
        {ZKValue(), 0x00, ""},
        {ZKValue(true), 0x01, "1"},
        {ZKValue(static_cast<signed char>(-5)), 0x11, "-5"},
        {ZKValue(static_cast<short>(-300)), 0x12, "-300"},
        {ZKValue(-70000), 0x14, "-70000"},
        {ZKValue(int64_t{-5000000000}), 0x18, "-5000000000"},
        {ZKValue(static_cast<unsigned char>(200)), 0x21, "200"},
        {ZKValue(static_cast<unsigned short>(60000)), 0x22, "60000"},
        {ZKValue(4000000000u), 0x24, "4000000000"},
        {ZKValue(std::numeric_limits<uint64_t>::max()), 0x28, "18446744073709551615"},
        {ZKValue(1.5f), 0x30, "1.5"},
        {ZKValue(0.1), 0x31, "0.1"},
        {ZKValue("text"), 0x42, "text"},
        {ZKValue(ZKString::fromUtf8("caf\xC3\xA9")), 0x42, "caf\xC3\xA9"},
        {ZKValue(ZKBuffer("\x01\xAB", 2)), 0x51, "01ab"},
        {ZKValue(ZKUUID(ZKString("C90C9F88-B42C-40FC-A4FE-0AF48F23BDCA"))), 0x52,
         "c90c9f88-b42c-40fc-a4fe-0af48f23bdca"},
        {ZKValue(ZKDate(29, 2, 2024)), 0x80, "2024-02-29"},
        {ZKValue(ZKMoney(int64_t{-123456})), 0x82, "-1234.56"},
        {ZKValue(ZKTime::fromMicroseconds(1500000)), 0x83, "1.5"},
    };
    for (const Case &c : cases) {
        // The row's text is added to the message, since the line number is the same for every row.
        EXPECT_EQ(c.value.type(), c.type) << c.text;
        EXPECT_EQ(c.value.toString().toUtf8(), c.text);
    }
    // Single-digit parts are padded to two places: 2, 5 and 9 give 02, 05 and 09.
    EXPECT_EQ(ZKValue(ZKLocalTime(2024, 2, 29, 13, 5, 9)).type(), 0x81);
    EXPECT_EQ(ZKValue(ZKLocalTime(2024, 2, 29, 13, 5, 9)).toString(), "2024-02-29 13:05:09");
}

TEST(Values, Conversions)
{
    // An empty value converts without failing to the neutral value of the type asked for: empty
    // text, zero, false or an empty date.
    const ZKValue empty;
    EXPECT_EQ(empty.toString(), "");
    EXPECT_EQ(empty.toInt32(), 0);
    EXPECT_EQ(empty.toDouble(), 0.0);
    EXPECT_FALSE(empty.toBoolean());
    EXPECT_TRUE(empty.toDate().isEmpty());

    // Number texts may have blanks around them, lose their fraction when read as an integer, and
    // give 0 when they hold no number.
    EXPECT_EQ(ZKValue("42").toInt32(), 42);
    EXPECT_EQ(ZKValue(" -7 ").toInt32(), -7);
    EXPECT_EQ(ZKValue("12.7").toInt32(), 12);
    EXPECT_EQ(ZKValue("junk").toInt32(), 0);
    EXPECT_DOUBLE_EQ(ZKValue("2.5").toDouble(), 2.5);
    EXPECT_TRUE(ZKValue("true").toBoolean());
    EXPECT_TRUE(ZKValue("1").toBoolean());
    EXPECT_FALSE(ZKValue("0").toBoolean());
    // A double is cut toward zero, not rounded, so 3.99 gives 3. One beyond the range, such as
    // 1e30, stops at the largest value instead of wrapping.
    EXPECT_EQ(ZKValue(3.99).toInt32(), 3);
    EXPECT_EQ(ZKValue(1e30).toInt64(), std::numeric_limits<int64_t>::max());

    // A status travels as a signed 32-bit field and comes back unchanged.
    const uint32_t status = ZK_STATUS_NOT_CONNECTED;
    // The cast keeps the 32 bits, so a status with its top bit set becomes a negative number here
    // and must regain its unsigned value on the way back.
    const ZKValue asSigned(static_cast<int32_t>(status));
    EXPECT_EQ(asSigned.toUInt32(), status);
    EXPECT_EQ(ZKValue(status).toInt32(), static_cast<int32_t>(status));
    EXPECT_EQ(ZKValue("4294967295").toUInt32(), 0xFFFFFFFFu);

    // Money counts hundredths: the text 19.99 becomes 1999 and the whole number 5 becomes 500.
    // Going back, 1999 is 19.99 as a double and 19 as an integer, its fraction dropped.
    EXPECT_EQ(ZKValue("19.99").toMoney().value(), 1999);
    EXPECT_EQ(ZKValue(5).toMoney().value(), 500);
    EXPECT_EQ(ZKValue(ZKMoney(int64_t{1999})).toDouble(), 19.99);
    EXPECT_EQ(ZKValue(ZKMoney(int64_t{1999})).toInt32(), 19);

    EXPECT_EQ(ZKValue("2024-02-29").toDate(), ZKDate(29, 2, 2024));
    // A text with a time of day still gives its date; the time part is left out.
    EXPECT_EQ(ZKValue("2024-02-29 10:11:12").toDate(), ZKDate(29, 2, 2024));
    // 2023 is not a leap year, so its 29 February is refused with an empty date and not moved to 1
    // March.
    EXPECT_TRUE(ZKValue("2023-02-29").toDate().isEmpty());
    const ZKLocalTime lt = ZKValue("2024-02-29 10:11:12").toLocalTime();
    EXPECT_EQ(lt.date(), ZKDate(29, 2, 2024));
    EXPECT_EQ(lt.hour(), 10);
    EXPECT_EQ(lt.minute(), 11);
    EXPECT_EQ(lt.second(), 12);
    EXPECT_EQ(ZKValue(lt.toString()).toLocalTime(), lt);
    // The inner value turns the time into text and the outer one reads it back, so sign and
    // fraction must both survive: -2500000 microseconds is minus two and a half seconds.
    EXPECT_EQ(
        ZKValue(ZKValue(ZKTime::fromMicroseconds(-2500000)).toString()).toTime().microseconds(),
        -2500000);
    // Times too far out for 64 bits of microseconds: no overflow, the text is refused and
    // a number of seconds stops at the end of the range.
    EXPECT_EQ(ZKValue("9223372036854.775807").toTime().microseconds(), INT64_MAX);
    EXPECT_TRUE(ZKValue("9223372036854.775808").toTime().isEmpty());
    EXPECT_TRUE(ZKValue("9223372036859").toTime().isEmpty());
    // Read as seconds, INT64_MAX is far beyond the range, and the result stops at 9223372036854
    // whole seconds.
    EXPECT_EQ(ZKValue(static_cast<long long>(INT64_MAX)).toTime().seconds(), INT64_MAX / 1000000);

    const ZKUUID id = ZKUUID::generate();
    // An id must come back equal through both of its other forms, text and raw bytes.
    EXPECT_EQ(ZKValue(id.toString()).toUUID(), id);
    EXPECT_EQ(ZKValue(ZKValue(id).toBuffer()).toUUID(), id);
}

TEST(Values, CompareTo)
{
    // Results are exactly -1, 0 or 1. An empty value sorts before a 0 and equals another empty
    // one. Numbers of different types compare by value: -1 stays below the largest unsigned 64-bit
    // number, though a plain conversion to unsigned would make the two equal, and 250 hundredths
    // of money equal 2.5. The texts 2 and 10 go the other way from the numbers, as the character 2
    // sorts after 1.
    struct Case {
        ZKValue a, b;
        bool ignoreCase;
        int result;
    } cases[] = {
        {ZKValue(), ZKValue(), false, 0},
        {ZKValue(), ZKValue(0), false, -1},
        {ZKValue(0), ZKValue(), false, 1},
        {ZKValue(2), ZKValue(10), false, -1},
        {ZKValue("2"), ZKValue("10"), false, 1}, // texts compare as texts
        {ZKValue(-1), ZKValue(std::numeric_limits<uint64_t>::max()), false, -1},
        {ZKValue(std::numeric_limits<uint64_t>::max()), ZKValue(-1), false, 1},
        {ZKValue(5u), ZKValue(5), false, 0},
        {ZKValue(2.5), ZKValue(2), false, 1},
        {ZKValue(ZKMoney(int64_t{250})), ZKValue(2.5), false, 0},
        {ZKValue("abc"), ZKValue("ABC"), false, 1},
        {ZKValue("abc"), ZKValue("ABC"), true, 0},
        {ZKValue(ZKDate(1, 1, 2020)), ZKValue(ZKDate(2, 1, 2020)), false, -1},
        {ZKValue(true), ZKValue(false), false, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.a.compareTo(c.b, c.ignoreCase), c.result)
            << c.a.toString() << " vs " << c.b.toString();
    EXPECT_EQ(ZKValue(5), ZKValue(5));
    EXPECT_FALSE(ZKValue(5) == ZKValue(5u)); // equal value, other type

    // Equality is the same type and compareTo's 0, whichever way the values are held.
    const ZKLocalTime noon(2024, 2, 29, 12, 0, 0);
    // The list mixes values equal in number but not in type (5 as int, long long and unsigned),
    // texts that differ in case alone, and local times one second apart, so a shortcut in the
    // equality operator that disagrees with compareTo shows up.
    const ZKValue values[] = {ZKValue(),
                              ZKValue(0),
                              ZKValue(5),
                              ZKValue(5LL),
                              ZKValue(5u),
                              ZKValue(-1),
                              ZKValue(""),
                              ZKValue("abc"),
                              ZKValue("ABC"),
                              ZKValue("5"),
                              ZKValue(2.5),
                              ZKValue(noon),
                              ZKValue(ZKLocalTime(2024, 2, 29, 12, 0, 1)),
                              ZKValue(ZKLocalTime(false)),
                              ZKValue(ZKLocalTime(ZKTime::fromMicroseconds(0))),
                              ZKValue(ZKDate(29, 2, 2024))};
    // Each of the 16 values meets all 16, itself included, so 256 pairs are checked, with unequal
    // values in both orders.
    for (const ZKValue &a : values)
        for (const ZKValue &b : values)
            EXPECT_EQ(a == b, a.type() == b.type() && a.compareTo(b) == 0)
                << a.toString() << " vs " << b.toString();
    EXPECT_EQ(ZKValue(noon), ZKValue(ZKLocalTime(2024, 2, 29, 12, 0, 0)));
    // A value made from a literal and one made from a string object must be equal, however each
    // stores its text.
    EXPECT_EQ(ZKValue("abc"), ZKValue(ZKString("abc")));
}

TEST(Values, DataObjectNamedValuesWithDefaults)
{
    ZKDataObject o;
    o.set("id", 7);
    o.set("name", "Smith");
    o.set("price", ZKMoney(int64_t{1050}));
    o.set("birthday", ZKDate(1, 4, 1990));
    o.set("flags", 0x5u);
    o.set("id", 8); // keeps its place

    // The second set of this name replaced the 7, and the number can be read as text too.
    EXPECT_EQ(o.getInt32("id"), 8);
    EXPECT_EQ(o.getString("id"), "8");
    EXPECT_EQ(o.getString("name"), "Smith");
    // A missing name gives the caller's default, or the type's neutral value when none is passed.
    EXPECT_EQ(o.getString("missing", "none"), "none");
    EXPECT_EQ(o.getString("missing"), "");
    EXPECT_EQ(o.getInt32("missing", -1), -1);
    EXPECT_EQ(o.getUInt32("missing", 9), 9u);
    EXPECT_EQ(o.getDouble("missing", 1.5), 1.5);
    EXPECT_TRUE(o.getBoolean("missing", true));
    EXPECT_EQ(o.getMoney("price").toString(0), "10.50");
    EXPECT_EQ(o.getDate("birthday"), ZKDate(1, 4, 1990));
    EXPECT_TRUE(o.getDate("missing").isEmpty());
    EXPECT_TRUE(o.getTime("missing").isEmpty());
    EXPECT_TRUE(o.getValue("missing").isEmpty());
    EXPECT_EQ(o.getValue("name").type(), ZKValue::TypeText);

    // 0x5 is binary 101, so bits 0 and 2 are set and bit 1 is not.
    EXPECT_TRUE(o.isFlagSet("flags", 0));
    EXPECT_FALSE(o.isFlagSet("flags", 1));
    EXPECT_TRUE(o.isFlagSet("flags", 2));
    // Setting bit 1 turns 5 into 7, then clearing bit 0 turns 7 into 6. The value stored under the
    // name is changed in place.
    o.setFlag("flags", 1, true);
    o.setFlag("flags", 0, false);
    EXPECT_EQ(o.getUInt32("flags"), 0x6u);
    // Starts as true so that a failed lookup that wrote false to the output would be noticed.
    bool on = true;
    EXPECT_FALSE(o.getFlag("missing", 0, on));
    EXPECT_TRUE(on);

    // Names come in the order of their first set, so id leads although it was set again last. The
    // parentheses around the expected vector keep the macro from splitting its list at the commas.
    EXPECT_EQ(o.names().toVector(),
              (std::vector<ZKString>{"id", "name", "price", "birthday", "flags"}));
    // The copy is taken before the clear and must keep all five values, so the two objects share
    // no state that clearing would empty.
    ZKDataObject copy(o);
    o.clear();
    EXPECT_EQ(o.count(), 0);
    EXPECT_EQ(copy.count(), 5);
    EXPECT_EQ(copy.getInt32("id"), 8);
}

// Few values are found by a scan, many through an index: both keep order and answers across
// overwrites, removals and copies.
TEST(Values, DataObjectFindsNamesAtEverySize)
{
    for (const int size : {2, 16, 17, 40}) {
        SCOPED_TRACE(size);
        ZKDataObject o;
        std::vector<ZKString> expected;
        // Each value equals the number in its name, so an answer taken from a wrong place shows as
        // a wrong number.
        for (int i = 0; i < size; ++i) {
            o.set(ZKString::format("n%d", i), i);
            expected.push_back(ZKString::format("n%d", i));
        }
        o.set("n0", 100); // keeps its place
        EXPECT_EQ(size, o.count());
        EXPECT_EQ(100, o.getInt32("n0"));
        // The default of -1 is no stored value, so a lookup that misses cannot pass for one that
        // hits.
        EXPECT_EQ(size - 1, o.getInt32(ZKString::format("n%d", size - 1), -1));
        EXPECT_FALSE(o.contains("N0")) << "names compare exactly";
        // Removing from the front moves every later value down a place.
        EXPECT_TRUE(o.remove("n0"));
        EXPECT_FALSE(o.remove("n0"));
        expected.erase(expected.begin());
        EXPECT_EQ(expected, o.names().toVector());
        // Every remaining name has moved down one place, so a lookup that still used the old
        // places would give a neighbour's number or miss the last name.
        for (int i = 1; i < size; ++i)
            EXPECT_EQ(i, o.getInt32(ZKString::format("n%d", i), -1)) << i;
        o.set("again", 7);
        // Taken before the clear, the copy must answer from its own values; the checks below read
        // it after the original has been emptied.
        const ZKDataObject copy(o);
        o.clear();
        EXPECT_FALSE(o.contains("again"));
        EXPECT_EQ(7, copy.getInt32("again"));
        EXPECT_EQ(size - 1, copy.getInt32(ZKString::format("n%d", size - 1), -1));
        ASSERT_NE(nullptr, copy.find("again"));
        EXPECT_EQ(ZKValue(7), *copy.find("again"));
        EXPECT_EQ(nullptr, copy.find("n0"));

        // A move takes the values with their order and index, and leaves an empty object that
        // takes values anew; a move over an object replaces what it held.
        ZKDataObject taken(copy);
        // The move empties taken, a copy made for this purpose, since the const copy cannot be
        // moved from. The checks rely on the class leaving an empty, usable object, which is more
        // than C++ asks of a moved-from object in general.
        ZKDataObject moved(std::move(taken));
        EXPECT_EQ(0, taken.count());
        EXPECT_FALSE(taken.contains("again"));
        taken.set("fresh", 1);
        EXPECT_EQ(1, taken.count());
        EXPECT_EQ(1, taken.getInt32("fresh"));
        ZKDataObject over;
        over.set("gone", 3);
        over = std::move(moved);
        EXPECT_FALSE(over.contains("gone"));
        EXPECT_EQ(0, moved.count());
        // The name set after the removal belongs at the end: for size 2 the order is n1, again.
        expected.push_back("again");
        EXPECT_EQ(expected, over.names().toVector());
        EXPECT_EQ(7, over.getInt32("again"));
        EXPECT_EQ(size - 1, over.getInt32(ZKString::format("n%d", size - 1), -1));
    }
}

// Names are compared a word at a time: names of one length that differ in a single unit,
// wherever it is, are different names, at every length a word compare takes or leaves.
TEST(Values, DataObjectTellsApartNamesThatDifferInOneUnit)
{
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        // For n = 3 the object holds aaa, baa, aba and aab, so n + 1 values in all. If two names
        // were taken for the same one, a later set would overwrite an earlier value and the count
        // would fall short.
        ZKDataObject o;
        const std::u16string base(static_cast<size_t>(n), u'a');
        o.set(base, -1);
        for (int at = 0; at < n; ++at) {
            std::u16string name = base;
            name[static_cast<size_t>(at)] = u'b';
            o.set(name, at);
        }
        EXPECT_EQ(n + 1, o.count());
        EXPECT_EQ(-1, o.getInt32(base));
        for (int at = 0; at < n; ++at) {
            std::u16string name = base;
            name[static_cast<size_t>(at)] = u'b';
            // The base name holds -1 and the default is -2, so a failure tells a name mistaken for
            // the base from one that was not found.
            EXPECT_EQ(at, o.getInt32(name, -2)) << at;
        }
    }
}

// A cleared object keeps room for the values that follow; none of the old ones shows again,
// by name, in its names, in a copy or after a removal.
TEST(Values, DataObjectRefilledAfterClearHoldsOnlyItsNewValues)
{
    for (const int size : {3, 20}) {
        SCOPED_TRACE(size);
        ZKDataObject o;
        for (int i = 0; i < size; ++i)
            o.set(ZKString::format("old%d", i), ZKString::format("a long old text %d", i));
        o.clear();
        std::vector<ZKString> expected;
        // One value fewer than before, so the last old place is not overwritten. For size 3, new0
        // and new1 follow old0 to old2, and old2 would be the one to reappear.
        for (int i = 0; i < size - 1; ++i) {
            o.set(ZKString::format("new%d", i), i);
            expected.push_back(ZKString::format("new%d", i));
        }
        EXPECT_EQ(size - 1, o.count());
        EXPECT_EQ(expected, o.names().toVector());
        EXPECT_FALSE(o.contains("old0"));
        EXPECT_FALSE(o.contains(ZKString::format("old%d", size - 1)));
        EXPECT_EQ(size - 2, o.getInt32(ZKString::format("new%d", size - 2), -1));

        ZKDataObject copy(o);
        ZKDataObject assigned;
        // The target holds a value of its own first, which the assignment has to replace: its
        // names must then equal the expected list, without this one.
        assigned.set("other", 1);
        assigned = o;
        for (const ZKDataObject *d : {&copy, &assigned}) {
            EXPECT_EQ(expected, d->names().toVector());
            EXPECT_FALSE(d->contains("old0"));
        }

        // A removal shifts the later values down and the next set uses the place set free, so both
        // steps run next to the old leftovers. One out and one in leaves the count at size - 1.
        EXPECT_TRUE(o.remove("new0"));
        expected.erase(expected.begin());
        EXPECT_EQ(expected, o.names().toVector());
        o.set("last", 9);
        EXPECT_EQ(9, o.getInt32("last"));
        EXPECT_FALSE(o.contains(ZKString::format("old%d", size - 1)));
        EXPECT_EQ(size - 1, o.count());

        // A value of the object's own, set under new names while the object grows.
        o.set("text", "a text longer than any short string");
        // The argument refers to a value stored inside the object being changed. If a set made
        // room by moving its values before copying the argument, the reference would be left
        // dangling, so the 40 sets are there to make the object grow with such a reference in
        // hand.
        for (int i = 0; i < 40; ++i)
            o.set(ZKString::format("copy%d", i), *o.find("text"));
        EXPECT_EQ(ZKString("a text longer than any short string"), o.getString("copy39"));
    }
}

TEST(Values, FlagsAndIds)
{
    // Bits 0 and 31 are the two ends of the range. Positions outside 0 to 31 read as false and are
    // ignored when set, where a bare shift by such a count would be undefined.
    ZKFlags32 f(0x80000001u);
    EXPECT_TRUE(f.getBit(0));
    EXPECT_TRUE(f.getBit(31));
    EXPECT_FALSE(f.getBit(1));
    EXPECT_FALSE(f.getBit(32));
    EXPECT_FALSE(f.getBit(-1));
    f.setBit(40); // ignored
    EXPECT_EQ(f.value(), 0x80000001u);

    const ZKUUID a = ZKUUID::generate(), b = ZKUUID::generate();
    EXPECT_NE(a, b);
    const ZKString text = a.toString();
    // 32 hex digits and four hyphens.
    EXPECT_EQ(text.length(), 36);
    EXPECT_EQ(text, text.lower());
    // Position 14 starts the third group, after eight digits, a hyphen, four digits and a hyphen.
    // It holds the version, 4 for a random id.
    EXPECT_EQ(text[14], u'4');
    ZKUUID back;
    // Reading is more lenient than writing: braces and capitals are accepted, though toString
    // gives neither.
    ASSERT_TRUE(ZKUUID::parse("{" + text.upper() + "}", back));
    EXPECT_EQ(back, a);
    // One digit short here, and a letter in a hyphen's place below: the parse refuses both.
    EXPECT_FALSE(ZKUUID::parse("c90c9f88-b42c-40fc-a4fe-0af48f23bdc", back));
    EXPECT_FALSE(ZKUUID::parse("c90c9f88xb42c-40fc-a4fe-0af48f23bdca", back));
    EXPECT_TRUE(ZKUUID().isNull());
}

#include "zeviq/ZKLoadableModule.h"

TEST(LoadableModule, OpensAndClosesASharedLibrary)
{
    zeviq::ZKLoadableModule m;
    EXPECT_EQ(m.close(), ZK_STATUS_NOT_OPEN);
    // A failed open reports the same status as closing an unopened module, leaves an error text,
    // and must leave the object able to open another library, as the next open shows.
    EXPECT_EQ(m.open("/nonexistent/libnothing.so"), ZK_STATUS_NOT_OPEN);
    EXPECT_FALSE(m.errorText().isEmpty());
    // An assertion that ends the test, since the symbol lookups below need an open module.
    ASSERT_EQ(m.open("libc.so.6"), 0u);
    EXPECT_NE(m.symbol("strlen"), nullptr);
    EXPECT_EQ(m.symbol("no_such_symbol_here"), nullptr);
    // Opening again is refused while a library is open, even for the same name, so one close is
    // enough afterwards.
    EXPECT_EQ(m.open("libc.so.6"), ZK_STATUS_ALREADY_OPEN);
    EXPECT_EQ(m.close(), 0u);
    EXPECT_FALSE(m.isOpen());
}
