// Contact flag definitions on a real database: bits by definition id, the refresh age of the
// cached list, saves, type words and colours, and the built-in flags.
#include "ContactTestSupport.h"

#include "dabrik/ContactFlag.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

class ContactFlags : public ContactTest {
protected:
    // Returns void because ASSERT_TRUE needs that. A failure ends this helper but not the calling
    // test, which goes on to its own checks.
    void addFlag(int id, const char *text, int type, unsigned color = 0)
    {
        ContactFlag f;
        f.id(id);
        f.text(text);
        f.type(type);
        f.color(color);
        ASSERT_TRUE(f.save(false));
    }
    // Reads through the cached list, so the result can lag behind the table. Each entry is
    // id:text:type. The call is checked with EXPECT because this function returns a value, which
    // ASSERT does not allow.
    std::vector<std::string> listed()
    {
        zeviq::ZKArray<ContactFlag> flags;
        EXPECT_TRUE(theDabrik.getContactFlags(flags));
        std::vector<std::string> out;
        for (const ContactFlag &f : flags)
            out.push_back(std::to_string(f.id()) + ":" + f.text().toUtf8() + ":" +
                          std::to_string(f.type()));
        return out;
    }
};

TEST_P(ContactFlags, BitNIsTheDefinitionWithIdN)
{
    addFlag(0, "Zero", ContactFlag::Information, 0x00FF00);
    addFlag(1, "One", ContactFlag::Warning);
    addFlag(3, "Three", ContactFlag::Error);
    // A row outside the 32 bits cannot be carried by a flags column.
    addFlag(40, "Forty", ContactFlag::Error);
    // The position in the list is the bit number, so the missing id 2 is filled with an empty
    // definition, shown as 2::0. Without it, definition 3 would move to position 2. Id 40 is left
    // out.
    EXPECT_EQ((std::vector<std::string>{"0:Zero:0", "1:One:1", "2::0", "3:Three:2"}), listed());
}

TEST_P(ContactFlags, TheListIsReadAgainOnlyWhenOlderThanThirtySeconds)
{
    // A set clock makes the age of the list depend on the advance calls alone.
    DabrikClock::set(zeviq::ZKLocalTime(zeviq::ZKDate(1, 3, 2026), 10, 0, 0));
    addFlag(0, "Zero", ContactFlag::Information);
    EXPECT_EQ(std::vector<std::string>{"0:Zero:0"}, listed());
    // Saving a definition does not drop the cached list, so the new flag stays invisible until the
    // list is too old: at 30000 ms it is still the old one, at 30001 ms it is read again.
    addFlag(1, "One", ContactFlag::Warning);
    DabrikClock::advance(30000);
    EXPECT_EQ(std::vector<std::string>{"0:Zero:0"}, listed()) << "exactly 30 s is not too old";
    DabrikClock::advance(1);
    EXPECT_EQ((std::vector<std::string>{"0:Zero:0", "1:One:1"}), listed());
}

TEST_P(ContactFlags, SaveInsertsUnderItsIdThenUpdatesWhenLoaded)
{
    addFlag(7, "Seven", ContactFlag::Warning);
    // Not loaded, so save tries to insert. The refusal must leave the existing row as it was,
    // which the load of "Seven" confirms.
    ContactFlag again;
    again.id(7);
    again.text("Again");
    EXPECT_FALSE(again.save(false)) << "a second insert of id 7 is refused";
    ContactFlag loaded;
    ASSERT_TRUE(loaded.load(7));
    EXPECT_EQ("Seven", loaded.text().toUtf8());
    loaded.text("Changed");
    // All 32 bits are set, so a colour column that cannot hold the full unsigned range would show
    // up when it is read back.
    loaded.color(0xFFFFFFFFu);
    EXPECT_TRUE(loaded.save(true)) << "force has no effect: the loaded definition is updated";
    ContactFlag read;
    ASSERT_TRUE(read.load(7));
    EXPECT_EQ("Changed", read.text().toUtf8());
    EXPECT_EQ(0xFFFFFFFFu, read.color());
    EXPECT_EQ(1, count("select count(*) from contactflag"));
}

TEST_P(ContactFlags, TypeWordsColoursAndBuiltInFlags)
{
    struct Case {
        int type;
        unsigned color;
        const char *word;
        unsigned typeColor;
    };
    // The type decides whether the definition's own colour counts. Information returns it
    // unchanged, Warning and Error replace 0x123456 by a fixed colour, and the unknown type 5
    // behaves like Information.
    const Case cases[] = {
        {0, 0, "Information", 0},        {0, 0x123456, "Information", 0x123456},
        {1, 0x123456, "Warning", 30920}, {2, 0x123456, "Error", 255},
        {5, 0x42, "Information", 0x42},
    };
    for (const Case &c : cases) {
        ContactFlag f;
        f.type(c.type);
        f.color(c.color);
        EXPECT_EQ(c.word, f.typeString().toUtf8()) << c.type;
        EXPECT_EQ(c.typeColor, f.typeColor()) << c.type;
    }

    const auto names = [](const zeviq::ZKArray<ContactFlag> &flags) {
        std::vector<std::string> out;
        for (const ContactFlag &f : flags)
            out.push_back(f.key().toUtf8() + "=" + f.text().toUtf8() + ":" +
                          std::to_string(f.type()));
        return out;
    };
    zeviq::ZKArray<ContactFlag> flags;
    // The number selects which flags are returned: 1 gives cancelled and hidden, 2 gives banned
    // and suspended. The value 3 below gives four names from cancelled to suspended, so the values
    // combine as bits.
    ASSERT_TRUE(theDabrik.getFixedFlags(flags, 1));
    EXPECT_EQ((std::vector<std::string>{"cancelled=Cancelled:2", "hidden=Hidden:0"}), names(flags));
    ASSERT_TRUE(theDabrik.getFixedFlags(flags, 2));
    EXPECT_EQ((std::vector<std::string>{"banned=Banned:2", "suspended=Suspended:2"}), names(flags));
    ASSERT_TRUE(theDabrik.getPseudoFlags(flags, 2));
    // A pseudo flag has no key, hence nothing before the equals sign.
    EXPECT_EQ(std::vector<std::string>{"=Expired:2"}, names(flags));
    ASSERT_TRUE(theDabrik.getPseudoFlags(flags, 1));
    // The array held the Expired flag before this call, so it must be emptied even when there is
    // nothing to return.
    EXPECT_TRUE(flags.isEmpty());
    zeviq::ZKStringArray params;
    ASSERT_TRUE(theDabrik.getFixedFlagParams(params, 3));
    ASSERT_EQ(4, params.size());
    EXPECT_EQ("cancelled", params[0].toUtf8());
    EXPECT_EQ("suspended", params[3].toUtf8());
}

DABRIK_ENGINE_TESTS(ContactFlags);

} // namespace
