// The HTML label's renderer on the fixed-metrics device (a 13-pixel font: every character 6
// wide, lines 16 high): tags, entities, sizes, colours, wrapping, measuring and link regions;
// and the label as a widget, with its cursors and clicks handed to a test opener.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "FixedMetricsDC.h"
#include "TempFolder.h"
#include "lintrel/CHtmlStatic.h"
#include "lintrel/HtmlLink.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

// The base font of the renderer tests. Its height of -13 and its face are what the checks expect
// wherever a tag changes nothing.
LOGFONT font13()
{
    LOGFONT lf;
    lf.lfHeight = -13;
    SetFaceName(lf, "Liberation Sans");
    return lf;
}

struct Measured {
    CSize size;
    int lines = 0;
};

// The size goes both ways: the width to wrap at goes in and the measured size comes out. Wrapping
// alone uses the width, so the one-line cases leave it at 0.
Measured measure(const ZKString &text, CHtmlStatic::MeasureMode mode, int width = 0)
{
    zktest::FixedMetricsDC dc;
    CHtmlStatic label;
    Measured m;
    m.size = CSize(width, 0);
    label.measureText(dc, font13(), text, m.size, m.lines, mode);
    return m;
}

// What one drawing pass drew: each text piece with its cell and font.
struct Drawing {
    // The device and the label stay with the drawing, because tests go on to ask the label for its
    // links and lines and measure again on the same device.
    zktest::FixedMetricsDC dc;
    CHtmlStatic label;
    std::vector<CDC::Drawn> texts;

    // The default width holds 100 characters of 6, so short samples break only where a tag breaks
    // them.
    explicit Drawing(const ZKString &text, int width = 600, int height = 400)
    {
        CRect rect(0, 0, width, height);
        label.paintText(dc, rect, font13(), text);
        texts = dc.texts();
    }
    // Joins the pieces with bars, so an expected string shows where the text was split as well as
    // what was drawn.
    std::string shown() const
    {
        std::string out;
        for (const auto &t : texts) {
            out += (out.empty() ? "" : "|") + t.text.toStdString();
        }
        return out;
    }
};

} // namespace

TEST(HtmlRender, TagsMovePenAndChangeFont)
{
    struct Case {
        const char *html;
        const char *shown;
        // Characters are 6 wide, so in "one <i>two</i> three" the first piece, with its blank,
        // takes 24, "two" starts at 24 and the last piece at 42, beginning with its own blank.
        std::vector<int> x; // left of each piece
        // A line is 16 high with 1 below it, so <br> moves the pen 17 down and <p> 34. In
        // "a<BR>b<P>c" the tops are therefore 0, 17 and 17 + 34 = 51. "<br/>" counts as an unknown
        // tag and moves nothing.
        std::vector<int> y; // top of each piece
        // Counts the empty line of a <p> too, so "a<p>b" has 3 lines with two of them drawn. In "a
        // < b" the text from the opener on is swallowed as an unclosed tag.
        int lines;
    } cases[] = {
        {"plain", "plain", {0}, {0}, 1},
        {"a<b>b</b>c", "a|b|c", {0, 6, 12}, {0, 0, 0}, 1},
        {"one <i>two</i> three", "one |two| three", {0, 24, 42}, {0, 0, 0}, 1},
        {"a<br>b<br>c", "a|b|c", {0, 0, 0}, {0, 17, 34}, 3},
        {"a<p>b", "a|b", {0, 0}, {0, 34}, 3},
        {"a<BR>b<P>c", "a|b|c", {0, 0, 0}, {0, 17, 51}, 4},
        {"x<br/>y", "x|y", {0, 6}, {0, 0}, 1},
        {"<unknown>a</unknown>b", "a|b", {0, 6}, {0, 0}, 1},
        {"  \t lead and\ttab\r\nend  ", " lead and tab end", {0}, {0}, 1},
        {"shown <b hidden", "shown ", {0}, {0}, 1},
        {"a < b", "a ", {0}, {0}, 1},
        {"a > b", "a > b", {0}, {0}, 1},
    };
    for (const auto &c : cases) {
        Drawing d(c.html);
        EXPECT_EQ(d.shown(), c.shown) << c.html;
        // Stops the test on a wrong number of pieces, since the loop below indexes both lists
        // together.
        ASSERT_EQ(d.texts.size(), c.x.size()) << c.html;
        for (size_t i = 0; i < c.x.size(); ++i) {
            EXPECT_EQ(d.texts[i].rect.left, c.x[i]) << c.html << " piece " << i;
            EXPECT_EQ(d.texts[i].rect.top, c.y[i]) << c.html << " piece " << i;
        }
        EXPECT_EQ(d.label.lineCount(), c.lines) << c.html;
    }
}

TEST(HtmlRender, AClosingTagPopsTheLastPushWhateverItsName)
{
    // "</b>" here ends the italic and leaves the bold, "</i>" then ends the bold, and "</u>" finds
    // nothing to end and changes nothing. The five pieces are thus bold, bold italic, bold, plain
    // and plain.
    Drawing d("<b>b<i>bi</b>after b</i>plain</u>still plain");
    ASSERT_EQ(d.texts.size(), 5u);
    auto style = [&](size_t i) {
        // The italic flag is a byte. As an int it fits the expected pairs and prints as a number
        // when a check fails.
        return std::make_pair(d.texts[i].font.lfWeight, static_cast<int>(d.texts[i].font.lfItalic));
    };
    EXPECT_EQ(style(0), std::make_pair(FW_BOLD, 0));
    EXPECT_EQ(style(1), std::make_pair(FW_BOLD, 1));
    EXPECT_EQ(style(2), std::make_pair(FW_BOLD, 0));
    EXPECT_EQ(style(3), std::make_pair(FW_NORMAL, 0));
    EXPECT_EQ(style(4), std::make_pair(FW_NORMAL, 0));

    Drawing u("<u>u</u><i>i</i>");
    EXPECT_TRUE(u.texts[0].font.lfUnderline);
    EXPECT_FALSE(u.texts[1].font.lfUnderline);
    EXPECT_TRUE(u.texts[1].font.lfItalic);
}

// Names match in either case. A name the renderer doesn't know disappears with its ampersand and
// semicolon, as "&D;" does, while an ampersand with no semicolon after it is ordinary text. The
// result is read once: "&amp;lt;" gives "&lt;" and not "<", and a decoded "<b>" is shown instead
// of becoming a tag.
TEST(HtmlRender, Entities)
{
    struct Case {
        const char *html;
        const char *shown;
    } cases[] = {
        {"a&amp;b", "a&b"},
        {"a&AMP;b &Lt;&gT; &QUOT;", "a&b <> \""},
        {"&lt;b&gt;not bold&lt;/b&gt;", "<b>not bold</b>"},
        {"&copy;2026", "2026"},
        {"fish & chips", "fish & chips"},
        {"R&D; then", "R then"},
        {"a&nbsp;b", "a b"},
        {"&amp;lt;", "&lt;"},
    };
    for (const auto &c : cases) {
        Drawing d(c.html);
        EXPECT_EQ(d.shown(), c.shown) << c.html;
    }
}

TEST(HtmlRender, NoBreakSpaceIsNeverAPlaceToBreak)
{
    // 70 wide: "one two" and its blank (48) fit, "one two three" (78) does not.
    Drawing plain("one two three", 70);
    EXPECT_EQ(plain.shown(), "one two|three");
    // The one break left is after "one". "two three" has 9 characters, so it takes 54 of the 70
    // and moves to the second line whole.
    Drawing joined("one two&nbsp;three", 70);
    EXPECT_EQ(joined.shown(), "one|two three");
    EXPECT_EQ(joined.texts[1].rect.top, 17);
}

TEST(HtmlRender, FontAttributes)
{
    struct Case {
        const char *html;
        // Plain sizes 0 to 9 each have a height; 12 and -1 are outside and leave the label's 13.
        // Point sizes become pixels at 96 to 72, so 13pt gives 17 and 7.5pt gives 10. They are
        // held between 1 pixel and 1,000 points, which is why the huge size gives 1333 and "-3pt"
        // gives 1.
        LONG height;
        // Three digits are doubled, so "#f00" equals "#ff0000". Names may hold blanks, as "Dark
        // Olive Green" does. Five digits, a bare "#" and an unknown name leave the label's own
        // colour, 0 here.
        COLORREF color;
        const char *face;
    } cases[] = {
        {"<font size=0>x</font>", -11, 0, "Liberation Sans"},
        {"<font size=1>x</font>", -12, 0, "Liberation Sans"},
        {"<font size=2>x</font>", -13, 0, "Liberation Sans"},
        {"<font size=3>x</font>", -15, 0, "Liberation Sans"},
        {"<font size=4>x</font>", -16, 0, "Liberation Sans"},
        {"<font size=5>x</font>", -19, 0, "Liberation Sans"},
        {"<font size=6>x</font>", -24, 0, "Liberation Sans"},
        {"<font size=7>x</font>", -32, 0, "Liberation Sans"},
        {"<font size=8>x</font>", -48, 0, "Liberation Sans"},
        {"<font size=9>x</font>", -64, 0, "Liberation Sans"},
        {"<font size=12>x</font>", -13, 0, "Liberation Sans"},
        {"<font size=-1>x</font>", -13, 0, "Liberation Sans"},
        {"<font size=\"13pt\">x</font>", -17, 0, "Liberation Sans"},
        {"<font size=7.5pt>x</font>", -10, 0, "Liberation Sans"},
        {"<font size=777777713pt>x</font>", -1333, 0, "Liberation Sans"},
        {"<font size=-3pt>x</font>", -1, 0, "Liberation Sans"},
        {"<font size=pt>x</font>", -1, 0, "Liberation Sans"},
        {"<font color=\"#f00\">x</font>", -13, RGB(255, 0, 0), "Liberation Sans"},
        {"<font color=#ff0000>x</font>", -13, RGB(255, 0, 0), "Liberation Sans"},
        {"<font color=#00FF80>x</font>", -13, RGB(0, 255, 0x80), "Liberation Sans"},
        {"<font color=#12345>x</font>", -13, 0, "Liberation Sans"},
        {"<font color=#>x</font>", -13, 0, "Liberation Sans"},
        {"<font color=blue>x</font>", -13, RGB(0, 0, 255), "Liberation Sans"},
        {"<font color=\"Dark Olive Green\">x</font>", -13, RGB(85, 107, 47), "Liberation Sans"},
        {"<font color=NoSuchColour>x</font>", -13, 0, "Liberation Sans"},
        {"<FONT COLOR=\"#0f0\" FACE=\"DejaVu Serif\" SIZE=6>x</FONT>", -24, RGB(0, 255, 0),
         "DejaVu Serif"},
        {"<font face=Mono size=1 color=#00f >x</font>", -12, RGB(0, 0, 255), "Mono"},
        {"<font nonsense noequals =x>x</font>", -13, 0, "Liberation Sans"},
    };
    for (const auto &c : cases) {
        Drawing d(c.html, 2000); // wide enough for a character of 1,000 points
        // The checks below read the first piece, so there must be exactly one.
        ASSERT_EQ(d.texts.size(), 1u) << c.html;
        EXPECT_EQ(d.texts[0].font.lfHeight, c.height) << c.html;
        EXPECT_EQ(d.texts[0].color, c.color) << c.html;
        EXPECT_EQ(GetFaceName(d.texts[0].font), ZKString(c.face)) << c.html;
    }
    // After the font ends, the text is the label's again.
    Drawing after("<font color=#f00 size=7>big</font>small");
    EXPECT_EQ(after.texts[1].font.lfHeight, -13);
    EXPECT_EQ(after.texts[1].color, 0u);
}

TEST(HtmlRender, MeasuringOnOneLineAndWrapped)
{
    struct Case {
        const char *html;
        CHtmlStatic::MeasureMode mode;
        int width;
        // On one line the width is that of the widest line: "one<br>three" gives 5 characters or
        // 30. Wrapped at 60, "three four" is exactly 60 and still fits. At 50 the widest row is
        // "one two" with its blank, 48. At width 5 not one character fits and the result is 0.
        // Draw mode measures nothing and leaves size and lines as they were.
        CSize size;
        // Counts lines made by tags, not by wrapping: at width 60 the text takes two rows, 34
        // high, and still reports 1.
        int lines;
    } cases[] = {
        {"", CHtmlStatic::MeasureLine, 0, CSize(0, 0), 1},
        {"abc", CHtmlStatic::MeasureLine, 0, CSize(18, 17), 1},
        {"one two three four", CHtmlStatic::MeasureLine, 0, CSize(108, 17), 1},
        {"one<br>three", CHtmlStatic::MeasureLine, 0, CSize(30, 34), 2},
        {"a<p>b", CHtmlStatic::MeasureLine, 0, CSize(6, 51), 3},
        {"<font size=6>a</font>", CHtmlStatic::MeasureLine, 0, CSize(12, 31), 1},
        {"one two three four", CHtmlStatic::MeasureWrapped, 200, CSize(108, 17), 1},
        {"one two three four", CHtmlStatic::MeasureWrapped, 60, CSize(60, 34), 1},
        {"one two three four", CHtmlStatic::MeasureWrapped, 50, CSize(48, 51), 1},
        {"one two three four", CHtmlStatic::MeasureWrapped, 30, CSize(30, 85), 1},
        {"abcdefghij", CHtmlStatic::MeasureWrapped, 30, CSize(30, 51), 1},
        {"abc", CHtmlStatic::MeasureWrapped, 5, CSize(0, 17), 1},
        {"Draw", CHtmlStatic::Draw, 0, CSize(0, 0), 0},
    };
    for (const auto &c : cases) {
        Measured m = measure(c.html, c.mode, c.width);
        EXPECT_EQ(m.size, c.size) << c.html << " at " << c.width;
        EXPECT_EQ(m.lines, c.lines) << c.html;
    }
}

TEST(HtmlRender, WrappedNeverWiderThanAskedUnlessOneCharacterIs)
{
    const char *text =
        "The <b>membership</b> of <font color=red>Anna Berg</font> ends on 31 December; "
        "renew at the desk or <a href=\"https://club.example/renew\">online</a> before then.";
    // Starts at 6, the width of one character, since nothing narrower could hold text. The step of
    // 7 gives widths with each remainder against 6, so rows that fill exactly and rows with space
    // left over are both tried.
    for (int width = 6; width <= 500; width += 7) {
        Measured m = measure(text, CHtmlStatic::MeasureWrapped, width);
        EXPECT_LE(m.size.cx, width) << width;
        EXPECT_GT(m.size.cy, 0) << width;
    }
}

TEST(HtmlRender, LinksAndTheirRegions)
{
    Drawing d("Go <a class=\"x\" href=\"Http://Club.Example/Path\">to the club</a> or "
              "<a title=none>nowhere</a><A HREF=/Help/Index.html>help</A>");
    // An <a> without an address still makes a link, with an empty target, so the three entries
    // match the three tags in order. Targets keep their case, though the attribute name is found
    // in either case.
    ASSERT_EQ(d.label.links().size(), 3u);
    EXPECT_EQ(d.label.links()[0]->target(), ZKString("Http://Club.Example/Path"));
    EXPECT_TRUE(d.label.links()[1]->target().isEmpty());
    EXPECT_EQ(d.label.links()[2]->target(), ZKString("/Help/Index.html"));
    // Link text is blue and underlined; the text after it is not.
    EXPECT_EQ(d.texts[1].color, RGB(0, 0, 255));
    EXPECT_TRUE(d.texts[1].font.lfUnderline);
    EXPECT_FALSE(d.texts[2].font.lfUnderline);
    // "Go " is 3 characters, so the link starts at x 18. The region is 16 high and includes its
    // left and top edge but not its bottom one: 17 lies before it and y 16 below it.
    EXPECT_EQ(d.label.findLink(CPoint(18, 5)), d.label.links()[0].get());
    EXPECT_EQ(d.label.findLink(CPoint(17, 5)), nullptr);
    EXPECT_EQ(d.label.findLink(CPoint(18, 16)), nullptr);

    // A link wrapped over two lines covers both of its pieces and nothing between.
    Drawing wrapped("see <a href=\"http://club.example/\">the club pages</a>", 60);
    ASSERT_EQ(wrapped.label.links().size(), 1u);
    const CHtmlHyperlink &link = *wrapped.label.links()[0];
    // After "see " there is room up to 60 for "the" and its blank, 24 to 48. "club pages" then
    // fills the second line from 0 to 60.
    EXPECT_EQ(wrapped.shown(), "see |the|club pages");
    EXPECT_EQ(link.rectCount(), 2);
    CRect box;
    link.region().GetRgnBox(&box);
    // The second piece runs from 17 to 17 + 16 = 33. The box alone would also cover the space left
    // of "the", so the single points are checked as well.
    EXPECT_EQ(box, CRect(0, 0, 60, 33));
    // The corner pixels of both pieces; 47 belongs to the blank after "the", which is part of the
    // link.
    for (CPoint in : {CPoint(24, 0), CPoint(47, 15), CPoint(0, 17), CPoint(59, 32)}) {
        EXPECT_TRUE(link.contains(in)) << in.x << "," << in.y;
    }
    // One step outside the pieces, with (30, 16) in the one-pixel gap between the two lines.
    for (CPoint out :
         {CPoint(23, 5), CPoint(48, 5), CPoint(30, 16), CPoint(60, 20), CPoint(2, 33)}) {
        EXPECT_FALSE(link.contains(out)) << out.x << "," << out.y;
    }

    // Measuring makes no links and leaves those of the last painting.
    CSize size(0, 0);
    int lines = 0;
    // Uses the label that was just painted, so its one link would be replaced or joined by a
    // second if measuring kept links.
    wrapped.label.measureText(wrapped.dc, font13(), "<a href=x>y</a>", size, lines,
                              CHtmlStatic::MeasureLine);
    EXPECT_EQ(wrapped.label.links().size(), 1u);
}

TEST(HtmlRender, BadHtmlIsDrawnAndMeasuredWithoutHarm)
{
    // Leaves the 10,000 tags unclosed, so the renderer must also finish with all its pushes still
    // open.
    std::string nested;
    for (int i = 0; i < 10000; ++i) {
        nested += "<b>";
    }
    nested += "deep";
    std::string attributes = "<font";
    for (int i = 0; i < 1000; ++i) {
        // Each attribute has its own name, so none can replace another and the colour really comes
        // after 1,000 others.
        attributes += " a" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
    }
    attributes += " color=#00f>many</font>";
    std::u16string withNul = u"a";
    withNul.push_back(u'\0');
    withNul += u"b<b\0>c";
    struct Case {
        const char *what;
        ZKString html;
    } cases[] = {
        {"200 KB without a blank", ZKString(std::string(200 * 1024, 'w'))},
        {"200 KB of ampersands", ZKString(std::string(200 * 1024, '&'))},
        {"200 KB of tag openers", ZKString(std::string(200 * 1024, '<'))},
        {"200 KB of empty tags", ZKString([] {
             std::string s;
             for (int i = 0; i < 50 * 1024; ++i) {
                 s += "<br>";
             }
             return s;
         }())},
        {"10,000 nested b", ZKString(nested)},
        {"stray > and &", ZKString("> a > b & c && d &; e ;& >>")},
        {"ampersand without semicolon", ZKString("Tom & Jerry &amp Co &nbsp")},
        {"1,000 attributes", ZKString(attributes)},
        {"NUL characters", ZKString(withNul)},
        {"unclosed quotes", ZKString("<a href=\"http://x.example>x</a><font face=\">y")},
        {"empty tags and values", ZKString("<><font><font color=><a href=>z</a>")},
    };
    for (auto &c : cases) {
        for (auto mode : {CHtmlStatic::MeasureLine, CHtmlStatic::MeasureWrapped}) {
            Measured m = measure(c.html, mode, 300);
            EXPECT_GE(m.size.cy, 0) << c.what;
            if (mode == CHtmlStatic::MeasureWrapped) {
                EXPECT_LE(m.size.cx, 300) << c.what;
            }
        }
        Drawing d(c.html, 300, 200);
        EXPECT_GE(d.label.lineCount(), 1) << c.what;
    }
    // The many attributes still give the one that counts.
    Drawing many{ZKString(attributes)};
    ASSERT_EQ(many.texts.size(), 1u);
    EXPECT_EQ(many.texts[0].color, RGB(0, 0, 255));
}

namespace {

// A label on a real widget under the offscreen platform, with a test opener in place.
class HtmlLabel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setting an opener returns the one it replaces. TearDown must put that back, because this
        // one refers to the fixture and would outlive it.
        previous = setHtmlLinkOpener([this](const QUrl &url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
        // The file is really written, because a link to a local file is opened only if the file is
        // there, as the Missing.html case shows. The folder is then named as one that links may
        // point into.
        folder.write("help/Guide.html", "<p>help</p>");
        setHtmlLinkFolders({ZKString(folder.file("help"))});
        parent.Create(nullptr, CString("labels"), WS_VISIBLE, CRect(0, 0, 600, 200), nullptr, 0);
        // Set before the window exists and used for each text shown later; show changes the text
        // alone.
        label.setFont(font13());
    }
    void TearDown() override
    {
        setHtmlLinkOpener(previous);
        setHtmlLinkFolders({});
    }
    // Creates the label on the first call and changes its text on later ones, so a test can go
    // through many texts with one window. The ASSERT leaves this function only, not the calling
    // test.
    void show(const ZKString &html)
    {
        if (!label.m_hWnd) {
            ASSERT_TRUE(label.Create(u"STATIC", html, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 100),
                                     &parent, 5));
        } else {
            label.SetWindowText(html);
        }
        QWidget *w = label.m_hWnd;
        // Painting is what makes the links and their regions, so links() and centre() describe the
        // new text only after this.
        w->repaint();
        QApplication::processEvents();
    }
    // Meant for links on one line. For a wrapped one the middle of the box can miss the link: the
    // box (0, 0, 60, 33) from the region test has its middle at (30, 16), in the gap between the
    // lines.
    static QPoint centre(const CHtmlHyperlink &link)
    {
        CRect box;
        link.region().GetRgnBox(&box);
        return QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    }
    // The shape the cursor has over p once the mouse moved there.
    Qt::CursorShape cursorAt(QPoint p)
    {
        // The label picks the cursor in answer to the movement, so the shape is read after the
        // events have run.
        QTest::mouseMove(label.m_hWnd, p);
        QApplication::processEvents();
        return label.m_hWnd->cursor().shape();
    }
    void click(QPoint p)
    {
        QTest::mouseClick(label.m_hWnd, Qt::LeftButton, Qt::NoModifier, p);
        QApplication::processEvents();
    }

    zktest::TempFolder folder;
    // Declared before the label, so the label, its child, is destroyed first.
    CWnd parent;
    CHtmlStatic label;
    std::vector<std::string> opened;
    HtmlLinkOpener previous;
};

} // namespace

TEST_F(HtmlLabel, CursorsShowWhatALinkWouldDo)
{
    show("Go <a href=\"http://club.example/\">to the club</a> or <a name=x>nowhere</a>");
    ASSERT_EQ(label.links().size(), 2u);
    EXPECT_EQ(cursorAt(centre(*label.links()[0])), Qt::PointingHandCursor);
    EXPECT_EQ(cursorAt(QPoint(1, 5)), Qt::ArrowCursor);
    // A link without an address is marked as one that leads nowhere, instead of looking like plain
    // text or like a link that works.
    EXPECT_EQ(cursorAt(centre(*label.links()[1])), Qt::ForbiddenCursor);
    EXPECT_EQ(cursorAt(QPoint(590, 90)), Qt::ArrowCursor);
}

TEST_F(HtmlLabel, ClicksHandOnlySafeTargets)
{
    const std::string guide = folder.file("help/Guide.html");
    struct Case {
        std::string target;
        // Web and mail addresses arrive as written, with case and query kept, and the existing
        // file in the help folder arrives as a file address. The script, the bare file name, the
        // missing file and the empty target are not handed over, so their lists stay empty.
        std::vector<std::string> opened;
    } cases[] = {
        {"http://club.example/Fees?Year=2027", {"http://club.example/Fees?Year=2027"}},
        {"https://club.example/", {"https://club.example/"}},
        {"mailto:desk@club.example", {"mailto:desk@club.example"}},
        {guide, {QUrl::fromLocalFile(QString::fromStdString(guide)).toString().toStdString()}},
        {"javascript:alert(1)", {}},
        {"Guide.html", {}},
        {folder.file("help/Missing.html"), {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        opened.clear();
        show(ZKString("<a href=\"" + c.target + "\">link</a> after"));
        ASSERT_EQ(label.links().size(), 1u);
        click(centre(*label.links()[0]));
        // The list is compared after both clicks, so an address opened from beside the link would
        // show up as a second entry.
        click(QPoint(590, 90)); // beside the link
        EXPECT_EQ(opened, c.opened) << c.target;
    }
    // A disabled label opens nothing.
    show("<a href=\"http://club.example/\">link</a>");
    opened.clear();
    label.m_hWnd->setEnabled(false);
    // The link's region is still there from the last painting, so the click goes to the right
    // place and it is the disabled state that stops it.
    click(centre(*label.links()[0]));
    EXPECT_TRUE(opened.empty());
}

TEST_F(HtmlLabel, PaintedTextIsCentredVerticallyWithTheStyle)
{
    CHtmlStatic centred;
    centred.setFont(font13());
    ASSERT_TRUE(centred.Create(u"STATIC", "<a href=\"http://x.example/\">x</a>",
                               WS_CHILD | WS_VISIBLE | 0x200, CRect(0, 100, 200, 200), &parent, 6));
    QApplication::processEvents();
    centred.m_hWnd->repaint();
    QApplication::processEvents();
    ASSERT_EQ(centred.links().size(), 1u);
    CRect box;
    // The link region is one pixel lower than its line, so that pixel is taken off as well: a
    // region 16 high would start at (100 - 16 - 1) / 2 = 41. The tolerance of 1 allows for
    // rounding.
    centred.links()[0]->region().GetRgnBox(&box);
    // One line in the middle of 100.
    EXPECT_NEAR(box.top, (100 - box.Height() - 1) / 2, 1);
}

namespace {

// A QRgb holds red above blue and a COLORREF the other way round, so the parts are put together
// anew before colours are compared.
COLORREF pixelAt(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The bounding box of the pixels of one colour.
QRect inkOf(const QImage &image, COLORREF colour)
{
    // An empty rectangle united with a pixel gives just that pixel, so the first match needs no
    // case of its own. Without a match the box stays empty, which the test uses to show that a
    // colour is absent. Smoothed letter edges have mixed colours and don't count.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pixelAt(image, x, y) == colour) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

} // namespace

// The label is a coloured label: its background, border and padding frame the text, its own
// font is the one drawn, its links lie where the padded text is, and disabled text is embossed.
TEST_F(HtmlLabel, ColoursBorderPaddingOwnFontAndTheDisabledLookComeFromTheColouredLabel)
{
    constexpr COLORREF green = RGB(0, 128, 0);
    constexpr COLORREF red = RGB(255, 0, 0);
    CHtmlStatic boxed(RGB(0, 0, 0), green, CColorStatic::Flat);
    boxed.SetBorderStyle(CColorStatic::Flat, red);
    // With the border of 1 this puts the text at 13 from the edges, the number the checks on text
    // and link region use.
    boxed.SetPadding(12);
    boxed.SetFontInfo(u"Arial", 16, GFont::Bold);
    ASSERT_TRUE(boxed.Create(u"STATIC", "Open <a href=\"http://x.example/\">here</a>",
                             WS_CHILD | WS_VISIBLE, CRect(0, 100, 300, 160), &parent, 7));
    QImage picture = boxed.m_hWnd->grab().toImage();
    // The label is 300 by 60, so (299, 59) is its last pixel. The pairs of points show that the
    // border is one pixel thick: at 0 it is red, at 1 already background.
    EXPECT_EQ(pixelAt(picture, 0, 30), red);
    EXPECT_EQ(pixelAt(picture, 299, 59), red);
    EXPECT_EQ(pixelAt(picture, 1, 30), green);
    EXPECT_EQ(pixelAt(picture, 298, 58), green);
    // The plain words are black and the link blue, so colour alone separates the two.
    const QRect text = inkOf(picture, RGB(0, 0, 0));
    const QRect link = inkOf(picture, RGB(0, 0, 255));
    ASSERT_FALSE(text.isEmpty());
    ASSERT_FALSE(link.isEmpty());
    EXPECT_GE(text.left(), 13);
    EXPECT_GE(text.top(), 13);
    EXPECT_GT(text.height(), 12) << "the 16-point bold font, not the window's";
    ASSERT_EQ(boxed.links().size(), 1u);
    CRect region;
    boxed.links()[0]->region().GetRgnBox(&region);
    EXPECT_EQ(region.top, 13);
    // Letters don't fill their cells to the edge, so the region may be wider than the ink but must
    // enclose it. A region that ignored the padding would start too far left to reach the link's
    // last letters.
    EXPECT_LE(region.left, link.left());
    EXPECT_GE(region.right, link.right());

    boxed.EnableWindow(FALSE);
    picture = boxed.m_hWnd->grab().toImage();
    // Plain text colour must be gone altogether, with the two system colours in its place: grey
    // for the letters and the highlight for the embossed edge.
    EXPECT_TRUE(inkOf(picture, RGB(0, 0, 0)).isEmpty());
    EXPECT_FALSE(inkOf(picture, GetSysColor(COLOR_GRAYTEXT)).isEmpty());
    EXPECT_FALSE(inkOf(picture, GetSysColor(COLOR_BTNHIGHLIGHT)).isEmpty());
    EXPECT_EQ(pixelAt(picture, 1, 30), green) << "the background stays";
}
