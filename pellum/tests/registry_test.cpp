// Card types and the template registry: names, folders, look-ups, use counts, and threads
// sharing the registry.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TempFolder.h"
#include "pellum/CardTemplate.h"
#include "pellum/CardType.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"

using zeviq::ZKString;

namespace {

// Checks what a card type makes of its number, id and name. With an empty name, id -1 gives a
// "Default" name and -5 a "New" one, both with default.card as the file; a type outside 1 to 3 is
// "Unknown" and has no folder of its own.
TEST(CardType, NamesFoldersAndFileNames)
{
    zktest::TempFolder tmp;
    const std::string cards = tmp.file("cards");
    thePellumConfig.setCardsDir(ZKString(cards));
    // In file names a slash, a backslash, a percent sign, controls and a leading dot become % and
    // two hex digits, while later dots and spaces stay. So "../evil" becomes "%2E.%2Fevil", and
    // name() still returns the text as given.
    struct Case {
        int type, id;
        const char *name, *expectName, *file, *typestr, *idstr;
    } cases[] = {
        {2, -1, "", "Default Pass card", "/pass/default.card", "Pass Card", ""},
        {3, -5, "", "New Custom card", "/custom/default.card", "Custom Card", ""},
        {1, 4, "Gold", "Gold", "/member/Gold.card", "Member Card", "4"},
        {1, 0, "Gold Member", "Gold Member", "/member/Gold Member.card", "Member Card", "0"},
        {7, -1, "", "Default Unknown card", "/default.card", "Unknown Card", ""},
        // Names that would leave the folder, hide the file or carry controls.
        {1, 1, "../evil", "../evil", "/member/%2E.%2Fevil.card", "Member Card", "1"},
        {1, 1, "a\\b%c\x01\x7F", "a\\b%c\x01\x7F", "/member/a%5Cb%25c%01%7F.card", "Member Card",
         "1"},
        {1, 1, ".hidden.x", ".hidden.x", "/member/%2Ehidden.x.card", "Member Card", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expectName);
        CardType type(c.type, c.id, c.name);
        EXPECT_EQ(ZKString(c.expectName), type.name());
        EXPECT_EQ(ZKString(cards + c.file), type.filename());
        EXPECT_EQ(ZKString(c.typestr), type.typestr());
        EXPECT_EQ(ZKString(c.idstr), type.idstr());
        // The target starts with another type, id and name, so the assignment has to replace all
        // that the file name is made of.
        CardType copy(7, 1, "x");
        copy = type;
        EXPECT_EQ(type.filename(), copy.filename());
    }
    EXPECT_EQ(ZKString(cards), CardType::folderForType(0));
    EXPECT_EQ(ZKString(cards + "/pass"), CardType(2).dir());
    thePellumConfig.setCardsDir("");
}

// Each case takes its own names, since registry entries stay for the process.
TEST(TemplateRegistry, FindsByExactTypeAndNameAndCountsUses)
{
    CardTemplate *gold = thePellum.createTemplate(1, "RegGold");
    EXPECT_EQ(gold, thePellum.findTemplate(1, "RegGold"));
    EXPECT_EQ(nullptr, thePellum.findTemplate(1, "reggold"));
    EXPECT_EQ(nullptr, thePellum.findTemplate(2, "RegGold"));

    // The count is taken relative to this point, because other tests leave their entries in the
    // same registry. Two calls for one pair may add just one.
    const int before = thePellum.templateCount();
    CardTemplate *a = thePellum.findOrCreateTemplate(2, "RegSwim");
    EXPECT_EQ(a, thePellum.findOrCreateTemplate(2, "RegSwim"));
    EXPECT_EQ(before + 1, thePellum.templateCount());

    // Creating or finding a template does not count as a use, and a detach without an attach
    // leaves the count at 0 instead of going below it.
    EXPECT_TRUE(thePellum.detachTemplate(a));
    EXPECT_EQ(0, a->useCount());
    EXPECT_TRUE(thePellum.attachTemplate(a));
    EXPECT_TRUE(thePellum.attachTemplate(a));
    EXPECT_TRUE(thePellum.detachTemplate(a));
    EXPECT_EQ(1, a->useCount());
    EXPECT_TRUE(thePellum.detachTemplate(a));
    // The entry survives its last detach, so the pointer stays valid for later look-ups.
    EXPECT_EQ(a, thePellum.findTemplate(2, "RegSwim"));
    EXPECT_FALSE(thePellum.attachTemplate(nullptr));
    EXPECT_FALSE(thePellum.detachTemplate(nullptr));

    // A new template measures 86 x 54 mm, a cleared one 85 x 55 mm.
    EXPECT_DOUBLE_EQ(86.0, a->layout(0).width());
    EXPECT_DOUBLE_EQ(54.0, a->layout(1).height());
    a->clear();
    EXPECT_DOUBLE_EQ(85.0, a->layout(0).width());
    EXPECT_DOUBLE_EQ(55.0, a->layout(1).height());
}

TEST(TemplateRegistry, EightThreadsShareOneEntryPerPair)
{
    constexpr int threads = 8, rounds = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < rounds; ++i) {
                // Every thread meets the same pairs, and two threads each a pair of their own.
                const ZKString name = ZKString::format("Thread%d", (i + t) % 4);
                const int type = 1 + (t % 2);
                CardTemplate *tmpl = thePellum.findOrCreateTemplate(type, name);
                thePellum.attachTemplate(tmpl);
                EXPECT_EQ(tmpl, thePellum.findTemplate(type, name));
                thePellum.detachTemplate(tmpl);
                CardTemplate *own = thePellum.findOrCreateTemplate(3, ZKString::format("Own%d", t));
                thePellum.attachTemplate(own);
                thePellum.detachTemplate(own);
            }
        });
    }
    // All workers must have ended before the counts are read. Every attach had its detach by then,
    // so a count other than 0 would mean a lost update.
    for (std::thread &w : workers)
        w.join();
    for (int type = 1; type <= 2; ++type)
        for (int n = 0; n < 4; ++n) {
            CardTemplate *tmpl = thePellum.findTemplate(type, ZKString::format("Thread%d", n));
            ASSERT_NE(nullptr, tmpl);
            EXPECT_EQ(0, tmpl->useCount());
        }
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(0, thePellum.findTemplate(3, ZKString::format("Own%d", t))->useCount());
    // One entry per pair: 8 shared pairs and 8 own ones, created nowhere else.
    int entries = 0;
    // Looks up 3 types x 2 prefixes x 8 numbers = 48 pairs. A template filed under a wrong type or
    // name would change the total.
    for (int type = 1; type <= 3; ++type)
        for (const char *prefix : {"Thread", "Own"})
            for (int n = 0; n < 8; ++n)
                if (thePellum.findTemplate(type, ZKString::format("%s%d", prefix, n)))
                    ++entries;
    EXPECT_EQ(16, entries);
}

} // namespace
