// Colour names against the system's own colour list, the helpers' cases, and the colour
// dialog answered as a user would.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include "lintrel/Colors.h"

namespace {

// Read as a COLORREF this is red 3, green 2, blue 1. It equals none of the real colours expected
// below, so a lookup that returns it can only have fallen back.
constexpr COLORREF kDefault = 0x010203;

TEST(ColorNames, TableHoldsTheListInGroups)
{
    EXPECT_EQ(lintrel::colorNameCount(), 750);
    EXPECT_EQ(lintrel::colorNameGroupCount(), 20);
    // Grouped by first letter, sorted without regard to case inside a group.
    for (int i = 1; i < lintrel::colorNameCount(); ++i) {
        const zeviq::ZKString a = lintrel::colorNameAt(i - 1).lower(),
                              b = lintrel::colorNameAt(i).lower();
        // The comparison is strict, so two neighbours that differ only in case fail as well.
        // Passing for each pair therefore means that all the names are distinct without regard to
        // case.
        EXPECT_LT(a.compareTo(b), 0) << i;
    }
}

TEST(ColorNames, EveryNameOfTheSystemListIsFound)
{
    std::ifstream in("/etc/X11/rgb.txt");
    ASSERT_TRUE(in) << "the colour list of x11-common";
    std::string line;
    int found = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '!') {
            continue;
        }
        // A line holds three decimal numbers and then a name that may contain spaces, as in "47 79
        // 79 dark slate gray". Reading word by word and joining with single spaces drops the
        // padding between the columns.
        std::istringstream fields(line);
        int r, g, b;
        fields >> r >> g >> b;
        std::string name, word;
        while (fields >> word) {
            name += (name.empty() ? "" : " ") + word;
        }
        const zeviq::ZKString n(name.c_str());
        // These names stand in the system list but not in the table, so the fallback is expected.
        // The continue also keeps them out of the count below.
        if (n.compareNoCase(u"gray100") == 0 || n.compareNoCase(u"grey100") == 0 ||
            n.compareNoCase(u"DebianRed") == 0) {
            EXPECT_EQ(GetColorByName(n, kDefault), kDefault) << name;
            continue;
        }
        EXPECT_EQ(GetColorByName(n, kDefault), RGB(r, g, b)) << name;
        EXPECT_EQ(GetColorByName(n.upper(), kDefault), RGB(r, g, b)) << name;
        ++found;
    }
    // This counts matching lines, not distinct names. A system list with more or fewer names fails
    // here or in the lookups above.
    EXPECT_EQ(found, 750);
}

TEST(ColorNames, ByName)
{
    struct Case {
        const char16_t *name;
        COLORREF expected;
    };
    // Three digits are doubled one by one, so #abc becomes AA, BB, CC. With seven digits the
    // leading one falls away: 0x1234567 leaves 0x234567. "redd" and "re" show that a name must
    // match whole, not by its beginning.
    const Case cases[] = {
        {u"#FFF", RGB(255, 255, 255)},
        {u"#ffffff", RGB(255, 255, 255)},
        {u"#123456", RGB(0x12, 0x34, 0x56)},
        {u"#abc", RGB(0xAA, 0xBB, 0xCC)},
        {u"#1234567", RGB(0x23, 0x45, 0x67)}, // low 24 bits
        {u"NONE", 0xFFFFFFFF},
        {u"none", 0xFFFFFFFF},
        {u"DarkSlateGray", RGB(47, 79, 79)},
        {u"dark slate gray", RGB(47, 79, 79)},
        {u"navy", RGB(0, 0, 128)},
        {u"gray100", kDefault},
        {u"1red", kDefault},
        {u"", kDefault},
        {u"redd", kDefault},
        {u"re", kDefault},
        // Not hexadecimal after the hash: an unknown name.
        {u"#12zz56", kDefault},
        {u"#", kDefault},
        {u"#xyz", kDefault},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetColorByName(c.name, kDefault), c.expected) << zeviq::ZKString(c.name).toUtf8();
    }
    // The array has no terminating null, so its length must be passed. The lookup has to see all
    // four characters and not take the string for "red".
    const char16_t withNull[] = {u'\0', u'r', u'e', u'd'};
    EXPECT_EQ(GetColorByName(zeviq::ZKString(withNull, 4), kDefault), kDefault);
}

TEST(ColorNames, NameOfAColour)
{
    struct Case {
        COLORREF colour;
        bool hex;
        const char *expected;
    };
    // With hex false a listed colour gives its name and another gives its digits; with hex true
    // the digits come even for black. 0xFFFFFFFF is "none" by name, but its low 24 bits print as
    // #ffffff.
    const Case cases[] = {
        {RGB(255, 255, 255), false, "white"},
        {RGB(0, 0, 0), false, "black"},
        {RGB(0, 0, 0x80), false, "navy"},
        {RGB(47, 79, 79), false, "DarkSlateGray"},
        {RGB(0x12, 0x34, 0x56), false, "#123456"},
        {RGB(0, 0, 0), true, "#000000"},
        {RGB(255, 0, 0), true, "#ff0000"},
        {0xFFFFFFFF, false, "none"},
        {0xFFFFFFFF, true, "#ffffff"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetColorName(c.colour, c.hex).toUtf8(), c.expected);
    }
}

TEST(ColorHelpers, GreyAndShade)
{
    // Pure red gives 76 and pure blue 28, so the channels carry different weights, while white
    // must stay exactly 255.
    EXPECT_EQ(GetGrayscale(RGB(255, 0, 0)), RGB(76, 76, 76));
    EXPECT_EQ(GetGrayscale(RGB(255, 255, 255)), RGB(255, 255, 255));
    EXPECT_EQ(GetGrayscale(RGB(0, 0, 255)), RGB(28, 28, 28));
    // Each channel is multiplied and then limited to 0..255: 200 * 1.5 = 300 becomes 255, and a
    // negative factor ends at black.
    EXPECT_EQ(GetShade(RGB(200, 100, 50), 1.5), RGB(255, 150, 75));
    EXPECT_EQ(GetShade(RGB(200, 100, 50), -1), RGB(0, 0, 0));
    EXPECT_EQ(GetShade(RGB(200, 100, 50), 0.5), RGB(100, 50, 25));
}

TEST(ColorDialog, OkGivesTheChosenColourCancelKeepsIt)
{
    for (bool ok : {true, false}) {
        COLORREF colour = RGB(10, 20, 30);
        QColor preset;
        // SelectColor blocks until the dialog closes, so the answer is queued first and runs
        // inside the dialog's own event loop. The captured locals outlive it because the call
        // returns only afterwards.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            preset = dialog->currentColor();
            // The colour is changed in both rounds, so the cancelled round shows that a choice
            // already made in the dialog is dropped.
            dialog->setCurrentColor(QColor(200, 100, 50));
            ok ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(SelectColor(colour), ok);
        EXPECT_EQ(preset, QColor(10, 20, 30));
        EXPECT_EQ(colour, ok ? RGB(200, 100, 50) : RGB(10, 20, 30));
    }
}

} // namespace
