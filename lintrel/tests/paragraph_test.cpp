// Paragraphs on the fixed-metrics device (a 10-point font at 96 dpi: every character 6 wide,
// ascent 13, lines 16 high): words from texts, line breaking with the first and last bits, a
// moved word's width, alignment, fonts along a line and over a range of lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawnTexts.h"
#include "FixedMetricsDC.h"
#include "lintrel/GParagraph.h"

using zeviq::ZKString;

namespace {

const GFont Ten(u"Arial", 10);
const GFont Twenty(u"Arial", 20); // 27 high characters: 13 wide, 33 high lines

struct Fitted {
    zktest::FixedMetricsDC dc;
    GParagraph paragraph;

    explicit Fitted(int width = 600) : width(width) { paragraph.setDefaultFont(Ten); }
    void fit() { paragraph.fit(&dc, CRect(0, 0, width, 1000)); }
    // The texts drawn by a draw into the fitted width, as "text@left,top".
    std::vector<std::string> drawn(int first = 0, int last = 99, int align = 0)
    {
        dc.clearRecord();
        paragraph.setHAlign(align);
        paragraph.draw(&dc, CRect(0, 0, width, 1000), first, last);
        return placedTexts(dc);
    }
    int width;
};

std::vector<std::string> words(GParagraph &p)
{
    std::vector<std::string> out;
    for (GObject *child : p.children()) {
        if (auto *s = dynamic_cast<GString *>(child)) {
            out.push_back(((s->flags() & GObject::PrecededBySpace) ? "_" : "") +
                          s->text().toUtf8());
        } else if (dynamic_cast<GNewLine *>(child)) {
            out.push_back("NL");
        } else if (dynamic_cast<GSelectFont *>(child)) {
            out.push_back("FONT");
        } else if (dynamic_cast<GSelectDefaultFont *>(child)) {
            out.push_back("DEFAULT");
        }
    }
    return out;
}

TEST(Paragraphs, TextsBecomeWordsBreaksAndFontSwitches)
{
    struct Case {
        const char *text;
        bool whole;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"a  b", false, {"a", "_b"}},
        {" lead\ttab", false, {"_lead", "_tab"}},
        {"one\n\ntwo", false, {"one", "NL", "NL", "two"}},
        {"end \nnext", false, {"end", "NL", "next"}},
        {"kept  whole", true, {"kept  whole"}},
        {"", false, {}},
    };
    for (const Case &c : cases) {
        GParagraph p;
        p.addString(ZKString(c.text), c.whole);
        EXPECT_EQ(words(p), c.words) << c.text;
    }
    GParagraph p;
    p.addString(u"in font", Twenty);
    EXPECT_EQ(words(p), (std::vector<std::string>{"FONT", "in", "_font", "DEFAULT"}));
}

TEST(Paragraphs, LinesBreakWithTheirFirstAndLastBits)
{
    Fitted f(30); // five characters
    f.paragraph.addString(u"ab abcdefghij cd");
    f.fit();
    ASSERT_EQ(f.paragraph.linecount(), 3u);
    // The long word moved with the width it measured with its blank, and fills its line alone.
    EXPECT_EQ(f.paragraph.line(0)->width(), 12);
    EXPECT_EQ(f.paragraph.line(1)->width(), 66);
    EXPECT_EQ(f.paragraph.line(2)->width(), 12);
    const auto &c = f.paragraph.children();
    EXPECT_TRUE(c[0]->isFirst());
    EXPECT_TRUE(c[0]->isLast());
    EXPECT_TRUE(c[1]->isFirst());
    EXPECT_TRUE(c[1]->isLast());
    EXPECT_TRUE(c[2]->isFirst());
    EXPECT_FALSE(c[2]->isLast());
    EXPECT_EQ(f.paragraph.size(), CSize(66, 48));
    EXPECT_EQ(f.drawn(), (std::vector<std::string>{"ab@0,0", "abcdefghij@0,16", "cd@0,32"}));
    // Right-aligned, the moved word is placed by its measured width.
    EXPECT_EQ(f.drawn(0, 99, GObject::AlignRight),
              (std::vector<std::string>{"ab@18,0", "abcdefghij@-36,16", "cd@18,32"}));
    EXPECT_EQ(f.drawn(0, 99, GObject::AlignCentre),
              (std::vector<std::string>{"ab@9,0", "abcdefghij@-18,16", "cd@9,32"}));
}

TEST(Paragraphs, AFirstWordWiderThanTheWidthGetsALineOfItsOwn)
{
    Fitted f(30);
    f.paragraph.addString(u"abcdefghij ok");
    f.fit();
    ASSERT_EQ(f.paragraph.linecount(), 2u);
    EXPECT_TRUE(f.paragraph.children()[0]->isFirst());
    EXPECT_TRUE(f.paragraph.children()[0]->isLast());
    EXPECT_EQ(f.drawn(), (std::vector<std::string>{"abcdefghij@0,0", "ok@0,16"}));
}

TEST(Paragraphs, EmptyLinesShortTextsAndRanges)
{
    Fitted f(600);
    f.paragraph.addString(u"one\n\ntwo");
    f.fit();
    ASSERT_EQ(f.paragraph.linecount(), 3u);
    EXPECT_EQ(f.paragraph.line(1)->height(), 16) << "as high as a blank";
    // Never narrower than the available width.
    EXPECT_EQ(f.paragraph.size(), CSize(600, 48));

    Fitted five;
    five.paragraph.addString(u"1\n2\n3\n4\n5");
    five.fit();
    ASSERT_EQ(five.paragraph.linecount(), 5u);
    EXPECT_EQ(five.drawn(3, 99), (std::vector<std::string>{"4@0,0", "5@0,16"}));
    EXPECT_EQ(five.drawn(-2, 0), (std::vector<std::string>{"1@0,0"}));
    EXPECT_EQ(five.paragraph.line(5), nullptr);
}

TEST(Paragraphs, WordsInTwoFontsShareTheLinesTopAndARangeStartsInItsOwnFont)
{
    Fitted f(100);
    f.paragraph.addString(u"small");
    f.paragraph.addString(u"BIG ONES HERE", Twenty);
    f.paragraph.addString(u"tail");
    f.fit();
    // "small BIG" (30 + 52), then "ONES", "HERE tail"...
    ASSERT_GE(f.paragraph.linecount(), 3u);
    EXPECT_EQ(f.paragraph.line(0)->height(), 33);
    f.dc.clearRecord();
    f.paragraph.draw(&f.dc, CRect(0, 0, 100, 1000));
    const auto texts = f.dc.texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].rect.top, 0);
    EXPECT_EQ(texts[1].rect.top, 0) << "each word at the top plus its own ascent";
    EXPECT_EQ(texts[0].font.lfHeight, -13);
    EXPECT_EQ(texts[1].font.lfHeight, -27);

    // A range that starts inside the switch is drawn in the switched font, whatever the last
    // traversal left current.
    f.dc.clearRecord();
    f.paragraph.draw(&f.dc, CRect(0, 0, 100, 1000), 1, 1);
    ASSERT_FALSE(f.dc.texts().empty());
    EXPECT_EQ(f.dc.texts()[0].text.toStdString(), "ONES");
    EXPECT_EQ(f.dc.texts()[0].font.lfHeight, -27);
}

} // namespace
