// Tests of ini documents.
#include "zeviq/ZKIniFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeviq;

TEST(ZKIniFile, ParsesSectionsCommentsQuotesAndDuplicates)
{
    ZKIniFile ini;
    ini.loadFromString(
        "top=1\r\n; comment\n# also\n[General]\n  name =  Club  \nquoted=\"  padded \"\n"
        "name=second\nnoequals\n[ Colours ]\nred = #ff0000\n[general]\nlate=x\n");
    // Keys in front of the first header belong to the section with the empty name. This line ended
    // in "\r\n", and the value must not keep the "\r".
    EXPECT_EQ(ini.getString("", "top"), "1");
    // The name occurs twice in this section, and the first value counts, not "second".
    EXPECT_EQ(ini.getString("General", "name"), "Club");
    // Blanks around a value are trimmed, those within quotes are kept, and the quotes themselves
    // are taken off.
    EXPECT_EQ(ini.getString("General", "quoted"), "  padded ");
    // A line without "=" is still stored as a key.
    EXPECT_TRUE(ini.hasKey("General", "noequals"));
    EXPECT_EQ(ini.getString("Colours", "red"), "#ff0000");
    EXPECT_EQ(ini.getString("colours", "red", "none"), "none"); // exact names by default
    // Sections come in the order of their first appearance. The blanks inside "[ Colours ]" are
    // trimmed, and "General" and "general" stay two sections.
    EXPECT_EQ(ini.sections(), (std::vector<ZKString>{"", "General", "Colours", "general"}));

    // The switch applies to a document that is already loaded; nothing is parsed again.
    ini.setIgnoreCase(true);
    EXPECT_EQ(ini.getString("COLOURS", "RED"), "#ff0000");
    EXPECT_EQ(ini.getString("general", "late", "missing"), "missing"); // the first section counts
}

TEST(ZKIniFile, TypedValuesAndDefaults)
{
    ZKIniFile ini;
    ini.loadFromString("[n]\ni=42\nbad=4x\nd=2.5\nb=Yes\nneg=-7\n");
    EXPECT_EQ(ini.getInteger("n", "i", -1), 42);
    EXPECT_EQ(ini.getInteger("n", "neg", 0), -7);
    // The whole value has to be a number: "4x" gives the default, not 4.
    EXPECT_EQ(ini.getInteger("n", "bad", -1), -1);
    EXPECT_EQ(ini.getInteger("n", "missing", 9), 9);
    EXPECT_DOUBLE_EQ(ini.getDouble("n", "d", 0), 2.5);
    EXPECT_TRUE(ini.getBoolean("n", "b", false));
    EXPECT_TRUE(ini.getBoolean("n", "i", true)); // not a boolean word: default
}

TEST(ZKIniFile, SaveAndLoadRoundTrip)
{
    zktest::TempFolder tmp;
    ZKIniFile ini;
    // The values are picked to be hard to store: an "=" inside, blanks at both ends, and quotes of
    // their own. Written plainly, the last two would come back trimmed or without their quotes.
    ini.setString("a", "plain", "text with = sign");
    ini.setString("a", "blanks", "  kept  ");
    ini.setString("a", "quotes", "\"q\"");
    ini.setInteger("b", "n", -12);
    // This key is set after the sections exist, yet it has to be written above the first header,
    // or it would be read back as part of a section.
    ini.setString("", "first", "before any section");
    ini.setString("a", "plain", "replaced = again");
    ASSERT_EQ(ini.save(tmp.file("x.ini")), 0u);

    ZKIniFile back(tmp.file("x.ini"), true, false);
    ASSERT_TRUE(back.isLoaded());
    EXPECT_EQ(back.getString("a", "plain"), "replaced = again");
    EXPECT_EQ(back.getString("a", "blanks"), "  kept  ");
    EXPECT_EQ(back.getString("a", "quotes"), "\"q\"");
    EXPECT_EQ(back.getInteger("b", "n"), -12);
    EXPECT_EQ(back.getString("", "first"), "before any section");
    // Setting "plain" twice must have left one key: a second copy would survive this removal and
    // appear in the list below.
    EXPECT_TRUE(back.removeKey("a", "plain"));
    EXPECT_TRUE(back.removeSection("b"));
    EXPECT_EQ(back.keys("a"), (std::vector<ZKString>{"blanks", "quotes"}));

    // A file that is not there leaves an empty document that can still be asked, and isLoaded
    // tells the difference.
    ZKIniFile missing(tmp.file("none.ini"));
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_TRUE(missing.sections().empty());
}

TEST(ZKIniFile, KeysStayFoundAfterRemovalsAndCaseSwitches)
{
    ZKIniFile ini;
    // With exact names, "Key" and "key" are two separate keys.
    ini.loadFromString("[s]\nKey=first\nkey=second\nb=2\nc=3\n");
    EXPECT_EQ(ini.keys("s"), (std::vector<ZKString>{"Key", "key", "b", "c"}));
    EXPECT_EQ(ini.getString("s", "key"), "second");
    ini.setIgnoreCase(true);
    EXPECT_EQ(ini.getString("s", "KEY"), "first"); // of names now equal, the first counts
    // The first match is changed; no third key "kEy" is added, as the final list shows.
    ini.setString("s", "kEy", "changed");
    EXPECT_EQ(ini.getString("s", "Key"), "changed");
    // One call removes one key, even where two names are equal under the current rule.
    EXPECT_TRUE(ini.removeKey("s", "KEY"));
    EXPECT_EQ(ini.getString("s", "key"), "second"); // the other spelling is still there
    EXPECT_EQ(ini.getString("s", "C"), "3");
    // Lookups must follow the exact spelling again, without a trace of the names matched while
    // case was ignored.
    ini.setIgnoreCase(false);
    EXPECT_FALSE(ini.hasKey("s", "C"));
    EXPECT_EQ(ini.getString("s", "c"), "3");
    ini.setString("s", "d", "4");
    EXPECT_EQ(ini.keys("s"), (std::vector<ZKString>{"key", "b", "c", "d"}));
}

TEST(ZKIniFile, ManyRemovalsAndSectionsKeepTheDocument)
{
    ZKIniFile ini;
    ZKString text;
    for (int s = 0; s < 300; ++s) {
        // Each value is its section number times ten plus its key number, so a lookup that lands
        // in the wrong place is seen: k2 of section299 must be 2992.
        text += ZKString("[section") + ZKString::valueOf(s) + "]\n";
        for (int k = 0; k < 3; ++k)
            text +=
                ZKString("k") + ZKString::valueOf(k) + "=" + ZKString::valueOf(s * 10 + k) + "\n";
    }
    // The header is repeated before each of the 500 keys, and they must all gather in one section.
    // That makes 300 + 1 = 301 sections.
    for (int k = 0; k < 500; ++k)
        text += ZKString("[big]\nkey") + ZKString::valueOf(k) + "=" + ZKString::valueOf(k) + "\n";
    ini.loadFromString(text);
    EXPECT_EQ(ini.sections().size(), 301u);
    EXPECT_EQ(ini.getInteger("section299", "k2"), 2992);
    EXPECT_EQ(ini.getInteger("section0", "k0"), 0);

    // Every other key goes, then one comes back at the end.
    std::vector<ZKString> kept;
    for (int k = 0; k < 500; ++k) {
        const ZKString key = ZKString("key") + ZKString::valueOf(k);
        // The even keys go, which leaves 250 of 500. Each removal moves the later keys one place
        // forward, and they must still be found by name.
        if (k % 2 == 0)
            EXPECT_TRUE(ini.removeKey("big", key));
        else
            kept.push_back(key);
    }
    EXPECT_FALSE(ini.removeKey("big", "key0"));
    EXPECT_EQ(ini.keys("big"), kept);
    // A key that comes back goes to the end, not to its former first place.
    ini.setString("big", "key0", "again");
    kept.push_back("key0");
    EXPECT_EQ(ini.keys("big"), kept);
    EXPECT_EQ(ini.getInteger("big", "key499"), 499);
    EXPECT_FALSE(ini.hasKey("big", "key498"));

    ZKIniFile reread;
    // Writing and reading again must keep the order of the keys, and a second writing must give
    // the same text.
    reread.loadFromString(ini.toString());
    EXPECT_EQ(reread.keys("big"), kept);
    EXPECT_EQ(reread.toString(), ini.toString());

    EXPECT_TRUE(ini.removeSection("section5"));
    EXPECT_FALSE(ini.hasSection("section5"));
    // Sections behind the removed one have moved up and must still lead to their own keys: 6 * 10
    // + 1 = 61.
    EXPECT_EQ(ini.getInteger("section6", "k1"), 61);
    EXPECT_EQ(ini.sections().size(), 300u);
    ini.setIgnoreCase(true);
    EXPECT_EQ(ini.getInteger("SECTION7", "K1"), 71);
    ini.setString("", "top", "1"); // a section of its own before all others
    EXPECT_EQ(ini.sections().front(), "");
    // The new section in front has moved the others back by one, and lookups must have followed.
    EXPECT_EQ(ini.getInteger("Section8", "k0"), 80);
    EXPECT_EQ(ini.getInteger("", "TOP"), 1);
}
