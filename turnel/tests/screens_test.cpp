// The screen base on fixed text metrics: finding, drawing and laying out text buttons, the
// confirmation buttons and the drawing of a message screen.
#include <QTest>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "CChildView.h"
#include "FixedMetricsDC.h"
#include "MainApp.h"
#include "lintrel/XDC.h"
#include "screens/MessageHandler.h"
#include "screens/StateHandler.h"

using zeviq::ZKString;

namespace {

// Checks the button helpers of StateHandler and the drawing of a message screen without opening a
// window. Drawing goes through an XDC wrapped around a FixedMetricsDC, which measures text by
// fixed sizes and keeps what was drawn, so the cases can compare exact rectangles and colours. The
// button cases build their buttons with button() and hand them to a PlainScreen or straight to the
// static layout functions. The message cases also read theApp.m_styles, so their fixture loads the
// styles first.
class PlainScreen : public StateHandler {
public:
    using StateHandler::StateHandler;
    void draw(XDC &, CRect &) override {}
};

// A 10-point font measures 6 pixels a character and 16 high on fixed metrics at 96 dpi.
GFont tenPoints(COLORREF colour = 0xFFFFFF) { return GFont("Arial", 10, 0, colour); }

// Colours are COLORREF values, 0x00BBGGRR, so the defaults are a green of 200 with a border of
// 100. A value of -1 leaves the fill or the frame undrawn.
TextButton button(const char *text, int value, int bg = 0x00C800, int border = 0x006400)
{
    return TextButton(text, value, bg, border, tenPoints());
}

TEST(TextButtons, FindButtonAnswersTheFirstWithTheValue)
{
    // The view is null because looking up a button needs only the screen's own list.
    PlainScreen screen(nullptr, 3);
    EXPECT_EQ(nullptr, screen.findButton(20094));
    screen.buttons().add(button("One", 20094));
    // A second button with the same value must not hide the first: the lookup stops at "One".
    screen.buttons().add(button("Two", 20094));
    screen.buttons().add(button("Three", 7));
    ASSERT_NE(nullptr, screen.findButton(20094));
    EXPECT_EQ("One", screen.findButton(20094)->m_text.toUtf8());
    EXPECT_EQ("Three", screen.findButton(7)->m_text.toUtf8());
    EXPECT_EQ(nullptr, screen.findButton(8));
}

TEST(TextButtons, DrawingFollowsTheColoursAndTheEnabledFlag)
{
    struct Case {
        const char *name;
        int bg;
        int border;
        bool enabled;
        std::vector<COLORREF> fills;
        std::vector<COLORREF> frames;
        COLORREF text;
    };
    // Disabling swaps the colours for greys, 0xC8C8C8 for the fill and 0x646464 for frame and
    // text. It does not bring back a part set to -1, as the last row shows.
    const Case cases[] = {
        {"enabled", 0x00C800, 0x006400, true, {0x00C800}, {0x006400}, 0xFFFFFF},
        {"disabled", 0x00C800, 0x006400, false, {0xC8C8C8}, {0x646464}, 0x646464},
        {"not filled", -1, 0x006400, true, {}, {0x006400}, 0xFFFFFF},
        {"no frame, disabled", 0x0000C8, -1, false, {0xC8C8C8}, {}, 0x646464},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zktest::FixedMetricsDC fixed;
        XDC dc(fixed);
        TextButton b = button("Yes", 1, c.bg, c.border);
        b.m_enabled = c.enabled;
        // The button remembers this rectangle in m_rect. "Yes" is 18 pixels wide, so its text
        // starts at 10 + (100 - 18) / 2 = 51 across and 10 + (40 - 16) / 2 = 22 down.
        b.draw(dc, CRect(10, 10, 110, 50));
        EXPECT_EQ(CRect(10, 10, 110, 50), b.m_rect);
        // Collecting the colours in order checks the number of fills too: an empty list means that
        // none was drawn.
        std::vector<COLORREF> fills;
        for (const auto &item : fixed.drawn(CDC::Drawn::Fill)) {
            fills.push_back(item.color);
        }
        std::vector<COLORREF> frames;
        for (const auto &item : fixed.drawn(CDC::Drawn::Frame)) {
            frames.push_back(item.color);
        }
        EXPECT_EQ(c.fills, fills);
        EXPECT_EQ(c.frames, frames);
        const auto texts = fixed.texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(c.text, texts[0].color);
        // Centred on one line: 3 characters of 6 pixels, 16 high.
        EXPECT_EQ(CRect(51, 22, 69, 38), texts[0].rect);
    }
}

TEST(TextButtons, LayoutPlacesCellsAndShiftsTheBlock)
{
    struct Case {
        const char *name;
        unsigned flags;
        CRect area;
        std::vector<CRect> cells;
        // Height of the block of cells alone, without the shift from alignment: a row moved to the
        // bottom still answers 24.
        int height;
    };
    // "Yes" 18 x 16 and "Cancel" 36 x 16: cells 44 x 24, gaps 20 and 10.
    const Case cases[] = {
        {"rows from the corner",
         0,
         CRect(0, 0, 300, 200),
         {CRect(0, 0, 44, 24), CRect(64, 0, 108, 24), CRect(128, 0, 172, 24)},
         24},
        {"a centred row",
         StateHandler::CenterH,
         CRect(0, 0, 300, 200),
         {CRect(64, 0, 108, 24), CRect(128, 0, 172, 24), CRect(192, 0, 236, 24)},
         24},
        {"aligned right and bottom",
         StateHandler::AlignRight | StateHandler::AlignBottom,
         CRect(0, 0, 300, 200),
         {CRect(128, 176, 172, 200), CRect(192, 176, 236, 200), CRect(256, 176, 300, 200)},
         24},
        {"wrapping rows",
         0,
         CRect(0, 0, 120, 200),
         {CRect(0, 0, 44, 24), CRect(64, 0, 108, 24), CRect(0, 34, 44, 58)},
         58},
        {"columns",
         StateHandler::ByColumn,
         CRect(0, 0, 300, 60),
         {CRect(0, 0, 44, 24), CRect(0, 34, 44, 58), CRect(64, 0, 108, 24)},
         58},
        {"centred vertically",
         StateHandler::CenterV,
         CRect(0, 0, 300, 100),
         {CRect(0, 38, 44, 62), CRect(64, 38, 108, 62), CRect(128, 38, 172, 62)},
         24},
    };
    // Three cells and two gaps take 3 * 44 + 2 * 20 = 172 pixels. In a width of 300 the centred
    // row starts at (300 - 172) / 2 = 64 and the right-aligned one at 128. In a width of 120 the
    // third cell would end at 172, so it wraps to 24 + 10 = 34 down.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zktest::FixedMetricsDC fixed;
        XDC dc(fixed);
        zeviq::ZKArray<TextButton> buttons;
        buttons.add(button("Yes", 1));
        buttons.add(button("Cancel", 2));
        buttons.add(button("No", 3));
        EXPECT_EQ(c.height, StateHandler::layoutButtons(buttons, dc, c.area, c.flags, 20, 10));
        // The cells share the size of the widest text, so "No" gets 44 pixels as "Cancel" does.
        for (size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(c.cells[i], buttons[static_cast<int>(i)].m_rect) << i;
        }
        // The answer points into the array itself, so it is compared by address and not by text.
        EXPECT_EQ(&buttons[1],
                  StateHandler::buttonAt(buttons, c.cells[1].left + 1, c.cells[1].top + 1));
    }
}

TEST(TextButtons, MeasuringOnlyDrawsNothing)
{
    zktest::FixedMetricsDC fixed;
    XDC dc(fixed);
    zeviq::ZKArray<TextButton> buttons;
    buttons.add(button("Yes", 1));
    buttons.add(button("No", 2));
    // Cells are 18 + 8 = 26 wide here. Two with their gap need 72 pixels of the 60, so they stack:
    // 24 + 10 + 24 = 58.
    EXPECT_EQ(58, StateHandler::layoutButtons(buttons, dc, CRect(0, 0, 60, 200),
                                              StateHandler::MeasureOnly, 20, 10));
    EXPECT_TRUE(fixed.drawn(CDC::Drawn::Fill).empty());
    EXPECT_TRUE(fixed.texts().empty());
    // The point would lie in the first cell had the layout placed it, so a null answer shows that
    // measuring leaves the rectangles alone.
    EXPECT_EQ(nullptr, StateHandler::buttonAt(buttons, 5, 5));
    zeviq::ZKArray<TextButton> none;
    // No buttons take no height, not even a gap.
    EXPECT_EQ(0, StateHandler::layoutButtons(none, dc, CRect(0, 0, 60, 200), 0, 20, 10));
}

class MessageScreens : public ::testing::Test {
protected:
    // The installation is a member, so it exists before the styles are loaded.
    void SetUp() override { theApp.loadStyles(); }

    turneltest::KioskInstallation install;
};

TEST_F(MessageScreens, YesAndNoAreGreenAndRedInTheFieldValueFace)
{
    PlainScreen screen(nullptr, 8);
    // This button must be gone afterwards: setYesNoButtons replaces the list and does not append
    // to it.
    screen.buttons().add(button("old", 1));
    screen.setYesNoButtons();
    ASSERT_EQ(2, screen.buttons().size());
    const TextButton &yes = screen.buttons()[0];
    const TextButton &no = screen.buttons()[1];
    EXPECT_EQ(StateHandler::YesId, yes.id());
    EXPECT_EQ(0x00C800, yes.m_bgColor);
    EXPECT_EQ(0x006400, yes.m_borderColor);
    EXPECT_EQ(StateHandler::NoId, no.id());
    EXPECT_EQ(0x0000C8, no.m_bgColor);
    EXPECT_EQ(0x000064, no.m_borderColor);
    const GFont &field = theApp.m_styles[TextStyle::FieldValue].font;
    // Face and size follow the field value style, while the text colour is white whatever that
    // style says.
    for (const TextButton *b : {&yes, &no}) {
        EXPECT_EQ(0xFFFFFFu, b->m_font.color());
        EXPECT_EQ(field.name(), b->m_font.name());
        EXPECT_EQ(field.size(), b->m_font.size());
    }
}

TEST_F(MessageScreens, TheStateTextIsCentredTwoLinesDownAndWrapped)
{
    CChildView view;
    turnel::ErrorMessageHandler screen(&view, CChildView::StateError);
    EXPECT_EQ(theApp.m_styles[TextStyle::Error].background, screen.getBackgroundColor());
    EXPECT_EQ(theApp.m_styles[TextStyle::Error].font.color(), screen.getTextColor());
    // A colour unlike the style's shows that the text is drawn in the view's colour.
    view.m_textColor = 0x123456;
    // The area starts away from the origin, so a position that ignored its corner would fail.
    CRect area(10, 100, 410, 500);
    {
        zktest::FixedMetricsDC fixed;
        XDC dc(fixed);
        // With no state text set the screen draws nothing at all.
        screen.draw(dc, area);
        EXPECT_TRUE(fixed.drawn().empty());
    }
    view.m_stateText = "Invalid ID/Code";
    {
        zktest::FixedMetricsDC fixed;
        XDC dc(fixed);
        screen.draw(dc, area);
        const auto texts = fixed.texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(0x123456u, texts[0].color);
        EXPECT_EQ(area.top + 2 * texts[0].rect.Height(), texts[0].rect.top);
        // Halving an odd remainder can move the centre by a pixel.
        EXPECT_NEAR(area.CenterPoint().x, texts[0].rect.CenterPoint().x, 1);
    }
    view.m_stateText = ZKString();
    // 200 characters, 1200 pixels at the 10-point width against an area of 400, so the text has to
    // wrap.
    for (int i = 0; i < 40; ++i) {
        view.m_stateText += "word ";
    }
    {
        zktest::FixedMetricsDC fixed;
        XDC dc(fixed);
        screen.draw(dc, area);
        const auto texts = fixed.texts();
        EXPECT_GT(texts.size(), 1u);
        for (const auto &t : texts) {
            EXPECT_GE(t.rect.left, area.left);
            EXPECT_LE(t.rect.right, area.right);
        }
    }
}

} // namespace
