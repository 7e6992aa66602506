// The on-screen keyboard offscreen with the shipped key images: both layouts' key rectangles,
// the drawing, the fitted fonts, and the keys it types into the focused widget.
#include <QApplication>
#include <QAudioDevice>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPainter>

#include "FennickTestSupport.h"
#include "RecordingDC.h"
#include "fennick/AppConfig.h"
#include "fennick/OnScreenKeyboard.h"
#include "zeviq/ZKQt.h"

namespace {

// Keeps the characters of the key presses it receives.
class KeySink : public QWidget {
public:
    // Shown, active and focused, as the window a user types into.
    KeySink()
    {
        setFocusPolicy(Qt::StrongFocus);
        show();
        // Focus takes effect only in an active window, so the activation comes before setFocus,
        // and the events are processed so that both have settled before the first key arrives.
        QApplication::setActiveWindow(this);
        setFocus();
        QApplication::processEvents();
    }

    // Control characters are kept as well, so Esc or Enter can be compared like letters.
    std::u16string typed;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // The text of a key event may be empty, which adds nothing, or hold several characters.
        for (QChar c : event->text())
            typed += c.unicode();
    }
};

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(theAppConfig.init(20002, nullptr, true, false));
        // The expected sizes come from the images themselves, so new artwork with other dimensions
        // needs no new numbers here.
        const QImage middle(QString(ZK_RESOURCE_DIR "/key-middle.jpg"));
        const QImage left(QString(ZK_RESOURCE_DIR "/key-left.jpg"));
        const QImage top(QString(ZK_RESOURCE_DIR "/key-top.jpg"));
        ASSERT_FALSE(middle.isNull());
        // One key unit with its borders, and the same with the spacing of 1 on each side.
        unitW = middle.width() + 2 * left.width();
        unitH = middle.height() + 2 * top.height();
        // A label has to fit into the middle image alone, without the borders.
        middleSize = QSize(middle.width(), middle.height());
    }
    // Draws the keyboard at (x, y) of an image and answers the image.
    QImage drawn(OnScreenKeyboard &keyboard, int x, int y)
    {
        // The image ends exactly at the keyboard's right and bottom edges, leaving white only to
        // the left and above. Drawing also sets the screenRect of each key, which press() needs.
        const CSize size = keyboard.size();
        QImage image(x + size.cx, y + size.cy, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDC dc(&painter);
        keyboard.draw(&dc, CRect(x, y, x + size.cx, y + size.cy));
        return image;
    }
    // Clicks the middle of the first key with that label.
    int press(OnScreenKeyboard &keyboard, const char *label)
    {
        // Keys are found by their unshifted label, even while Shift is on: "z" is the name to
        // press for a capital Z. Of the two Shift keys the first in the list is taken.
        for (const OnScreenKey &key : keyboard.keys())
            if (key.label.toUtf8() == label) {
                const CRect &r = key.screenRect;
                const int result = keyboard.onButtonClicked(
                    CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                QApplication::processEvents();
                return result;
            }
        // Records the failure without ending the test, so the presses that follow still run.
        ADD_FAILURE() << "no key " << label;
        return -1;
    }
    const OnScreenKey *find(const OnScreenKeyboard &keyboard, const char *label)
    {
        for (const OnScreenKey &key : keyboard.keys())
            if (key.label.toUtf8() == label)
                return &key;
        return nullptr;
    }

    // Constructed before SetUp runs, so the installation is there when init() needs it.
    fennicktest::Installation install;
    int unitW = 0, unitH = 0;
    QSize middleSize;
};

TEST_F(Keyboard, BothLayoutsPlaceTheirKeysByTheLayoutRules)
{
    const OnScreenKeyboard qwerty, keypad(OnScreenKeyboard::Keypad);
    // Widths and heights in units, with 5 pixels of margin and 1 of spacing on each side.
    const auto span = [](int units, int unit) { return units * unit + 2 * (units - 1); };
    // Each column takes its unit plus 1 pixel of spacing on both sides, and the margin of 5 is
    // added at each end.
    EXPECT_EQ(5 + 14 * (unitW + 2) + 5, qwerty.size().cx);
    EXPECT_EQ(5 + 5 * (unitH + 2) + 5, qwerty.size().cy);
    EXPECT_EQ(5 + 4 * (unitW + 2) + 5, keypad.size().cx);
    EXPECT_EQ(5 + 5 * (unitH + 2) + 5, keypad.size().cy);
    // One term per row: 53 keys for the full layout and 16 for the keypad.
    EXPECT_EQ(13 + 12 + 11 + 12 + 5, qwerty.keys().size());
    EXPECT_EQ(2 + 4 + 3 + 4 + 3, keypad.keys().size());
    struct Case {
        const OnScreenKeyboard *keyboard;
        const char *label;
        int column, row, width, height; // in units
    };
    const Case cases[] = {
        {&qwerty, "Esc", 0, 0, 1, 1},    {&qwerty, "1", 1, 0, 1, 1},
        {&qwerty, "Bksp", 12, 0, 2, 1},  {&qwerty, "q", 1, 1, 1, 1},
        {&qwerty, "Enter", 12, 1, 2, 2}, {&qwerty, "a", 1, 2, 1, 1},
        {&qwerty, "'", 12, 3, 1, 1},     {&qwerty, "S-Lock", 0, 4, 1, 1},
        {&qwerty, "Space", 3, 4, 8, 1},  {&keypad, "Bksp", 2, 0, 2, 1},
        {&keypad, "+", 3, 1, 1, 2},      {&keypad, "Enter", 3, 3, 1, 2},
        {&keypad, ".", 2, 4, 1, 1},
    };
    for (const Case &c : cases) {
        const OnScreenKey *key = find(*c.keyboard, c.label);
        ASSERT_NE(nullptr, key) << c.label;
        // The first key starts at 6, after margin and spacing. Enter, at column 12 and two units
        // wide, starts at 6 + 12 * (unitW + 2) and is 2 * unitW + 2 wide, since it also covers the
        // spacing between its two units.
        EXPECT_EQ(5 + 1 + c.column * (unitW + 2), key->rect.left) << c.label;
        EXPECT_EQ(5 + 1 + c.row * (unitH + 2), key->rect.top) << c.label;
        EXPECT_EQ(span(c.width, unitW), key->rect.Width()) << c.label;
        EXPECT_EQ(span(c.height, unitH), key->rect.Height()) << c.label;
    }
    // The second Shift and S-Lock close the last row.
    const OnScreenKey &last = qwerty.keys()[qwerty.keys().size() - 1];
    EXPECT_EQ(OnScreenKey::ShiftLock, last.kind);
    EXPECT_EQ(5 + 1 + 13 * (unitW + 2), last.rect.left);
}

TEST_F(Keyboard, EachKeysFontIsTheLargestInWhichBothLabelsFit)
{
    const OnScreenKeyboard qwerty;
    // Shows at the end that at least one font really was made smaller; otherwise the check of the
    // next larger size would never have run.
    bool reduced = false;
    for (const OnScreenKey &key : qwerty.keys()) {
        // Measured as the keyboard measures them, on the screen.
        const auto fits = [&](GFont font) {
            CDC screen;
            screen.CreateCompatibleDC(nullptr);
            font.select(screen);
            // Both labels share one font, so the longer of them decides and Shift does not change
            // the size.
            for (const zeviq::ZKString &text : {key.label, key.shiftedLabel}) {
                const CSize size = screen.GetTextExtent(CString(text));
                // A label exactly as wide or as high as the middle already counts as not fitting.
                if (size.cx >= middleSize.width() || size.cy >= middleSize.height())
                    return false;
            }
            return true;
        };
        EXPECT_EQ(key.font.weight(), FW_BOLD);
        EXPECT_EQ(key.font.name(), zeviq::ZKString(u"Arial"));
        const double points = key.font.size();
        EXPECT_LE(points, 16.0);
        EXPECT_GE(points, 4.0 - 1e-6);
        // Below the cap of 16 points, the next step up must be too large for one of the labels.
        // The small tolerance absorbs floating-point error in the size.
        if (points < 16.0 - 1e-6) {
            reduced = true;
            GFont larger = key.font;
            larger.height(key.font.height() + 2); // 0.2 points more
            EXPECT_FALSE(fits(larger)) << key.label.toUtf8();
        }
        // At the floor of 4 points a label is allowed not to fit, so that size is left out of the
        // check.
        if (points > 4.0 + 1e-6) {
            EXPECT_TRUE(fits(key.font)) << key.label.toUtf8();
        }
    }
    // "S-Lock" at 16 points bold is wider than a key's middle.
    EXPECT_TRUE(reduced);
}

TEST_F(Keyboard, DrawsItsBackgroundFrameAndKeysWhereAsked)
{
    OnScreenKeyboard keypad(OnScreenKeyboard::Keypad);
    const QImage image = drawn(keypad, 20, 10);
    // Three points, from outside to inside: (10, 5) lies before the keyboard's origin and stays
    // white, (20, 10) is the corner of the frame, and (22, 12) is background within the 5-pixel
    // margin.
    EXPECT_EQ(QColor(255, 255, 255), image.pixelColor(10, 5));
    EXPECT_EQ(QColor(0, 0, 128), image.pixelColor(20, 10));
    EXPECT_EQ(QColor(200, 200, 255), image.pixelColor(22, 12));
    const OnScreenKey *esc = find(keypad, "Esc");
    ASSERT_NE(nullptr, esc);
    // At full size, screenRect is rect moved by the drawing position.
    EXPECT_EQ(esc->rect.left + 20, esc->screenRect.left);
    EXPECT_EQ(esc->rect.top + 10, esc->screenRect.top);
    // Inside the key the images are drawn, not the background.
    EXPECT_NE(QColor(200, 200, 255),
              image.pixelColor(esc->screenRect.left + 2, esc->screenRect.top + unitH / 2));
}

TEST_F(Keyboard, ARectangleSmallerThanTheKeyboardGetsItScaledDownWithItsKeysAndFonts)
{
    struct Case {
        const char *name;
        int layout;
        int width, height; // of the rectangle, in parts of the keyboard's size
        double scale;
    };
    const Case cases[] = {
        {"larger", OnScreenKeyboard::Qwerty, 200, 150, 1.0},
        {"narrower", OnScreenKeyboard::Qwerty, 50, 100, 0.5},
        {"lower", OnScreenKeyboard::Keypad, 100, 40, 0.4},
        {"both", OnScreenKeyboard::Qwerty, 35, 60, 0.35},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OnScreenKeyboard keyboard(c.layout);
        const CSize full = keyboard.size();
        // The tighter direction sets the scale: 35% of the width and 60% of the height give 0.35.
        // Twice the width and one and a half times the height still give 1, as the keyboard is
        // never enlarged.
        const CRect rect(7, 9, 7 + full.cx * c.width / 100, 9 + full.cy * c.height / 100);
        EXPECT_NEAR(c.scale, keyboard.scaleToFit(rect.Width(), rect.Height()), 0.01);
        zktest::RecordingDC dc(QSize(rect.right, rect.bottom));
        keyboard.draw(&dc, rect);
        for (const OnScreenKey &key : keyboard.keys()) {
            const CRect &r = key.screenRect;
            EXPECT_GE(r.left, rect.left);
            EXPECT_GE(r.top, rect.top);
            EXPECT_LE(r.right, rect.right);
            EXPECT_LE(r.bottom, rect.bottom);
            // Pixel edges are whole numbers, so a scaled key may differ from the exact product by
            // a pixel or so.
            EXPECT_NEAR(key.rect.Width() * c.scale, r.Width(), 1.5) << key.label.toUtf8();
            EXPECT_NEAR(key.rect.Height() * c.scale, r.Height(), 1.5) << key.label.toUtf8();
        }
        // Each label is drawn within its key, so no two labels meet.
        for (const CDC::Drawn &d : dc.texts) {
            bool within = false;
            for (const OnScreenKey &key : keyboard.keys())
                within =
                    within ||
                    (d.rect.left >= key.screenRect.left && d.rect.right <= key.screenRect.right &&
                     d.rect.top >= key.screenRect.top && d.rect.bottom <= key.screenRect.bottom);
            EXPECT_TRUE(within) << d.text.toStdString();
        }
        // One text per key. Without this count, the loop above would also pass if nothing had been
        // drawn.
        EXPECT_EQ(static_cast<size_t>(keyboard.keys().size()), dc.texts.size());
    }
}

TEST_F(Keyboard, AScaledKeyboardTypesTheKeyDrawnWhereItIsClicked)
{
    OnScreenKeyboard qwerty;
    const CSize full = qwerty.size();
    QImage image(full.cx, full.cy, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    // Half the size in both directions, so the scale is 0.5 and the clicks below must follow the
    // smaller rectangles.
    qwerty.draw(&dc, CRect(0, 0, full.cx / 2, full.cy / 2));
    KeySink sink;
    for (const char *key : {"q", "Shift", "z", "Space"})
        press(qwerty, key);
    EXPECT_TRUE(sink.typed == u"qZ ");
    // Where the key lies at its own size, the half-size keyboard has another.
    const OnScreenKey *z = find(qwerty, "z");
    ASSERT_NE(nullptr, z);
    EXPECT_LT(z->screenRect.right, z->rect.left);
    // Finding no key here shows that clicks are matched against the drawn rectangles and not the
    // unscaled ones.
    EXPECT_EQ(OnScreenKeyboard::NoKey, qwerty.onButtonClicked(z->rect.CenterPoint()));
}

TEST_F(Keyboard, AClickBeforeTheFirstDrawHitsNothing)
{
    OnScreenKeyboard qwerty;
    // The rectangle is known before drawing, but only the draw makes it clickable. Drawn at (0, 0)
    // in full size, the key lies at this same place, so one point serves both clicks.
    const CRect r = find(qwerty, "a")->rect;
    EXPECT_EQ(OnScreenKeyboard::NoKey, qwerty.onButtonClicked(CPoint(r.left + 3, r.top + 3)));
    drawn(qwerty, 0, 0);
    EXPECT_EQ(OnScreenKeyboard::Typed, qwerty.onButtonClicked(CPoint(r.left + 3, r.top + 3)));
    // The point (2, 2) is inside the keyboard but in its margin, where there is no key.
    EXPECT_EQ(OnScreenKeyboard::NoKey, qwerty.onButtonClicked(CPoint(2, 2)));
}

TEST_F(Keyboard, TypesIntoTheFocusedWidget)
{
    struct Case {
        const char *name;
        std::vector<const char *> keys;
        std::u16string typed;
    };
    // In the punctuation row, Shift turns the backslash into "|" and is then used up, so the next
    // key gives a plain quote; a second Shift turns the quote into "#".
    const Case cases[] = {
        {"ShiftIsForOneKey", {"Shift", "a", "a"}, u"Aa"},
        {"ShiftLockStays", {"S-Lock", "a", "a", "S-Lock", "a"}, u"AAa"},
        {"TheShiftedThreeIsThePound", {"Shift", "3"}, u"\u00a3"},
        {"ControlKeys", {"Esc", "Bksp", "Enter", "Space"}, u"\x1b\x08\x0d "},
        {"Punctuation", {"Shift", "\\", "'", "Shift", "'"}, u"|'#"},
    };
    for (const Case &c : cases) {
        // A new keyboard for each case, so that no Shift or S-Lock carries over from the one
        // before.
        OnScreenKeyboard qwerty;
        drawn(qwerty, 0, 0);
        KeySink sink;
        for (const char *key : c.keys)
            press(qwerty, key);
        EXPECT_TRUE(sink.typed == c.typed) << c.name;
    }
    OnScreenKeyboard keypad(OnScreenKeyboard::Keypad);
    drawn(keypad, 0, 0);
    QLineEdit edit;
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(OnScreenKeyboard::Typed, press(keypad, "1"));
    // After the 1, the text grows to "12.5", Bksp removes the 5 and the 0 makes it "12.0". A real
    // edit field shows that Bksp works as an editing key and not just as a character.
    for (const char *key : {"2", ".", "5", "Bksp", "0"})
        press(keypad, key);
    EXPECT_EQ("12.0", edit.text().toStdString());
}

TEST_F(Keyboard, ShiftKeysAnswerThatTheKeyboardNeedsRedrawing)
{
    OnScreenKeyboard qwerty;
    drawn(qwerty, 0, 0);
    EXPECT_EQ(OnScreenKeyboard::ShiftChanged, press(qwerty, "Shift"));
    EXPECT_TRUE(qwerty.isShift());
    EXPECT_EQ(OnScreenKeyboard::ShiftChanged, press(qwerty, "S-Lock"));
    EXPECT_TRUE(qwerty.isShiftLock());
    // The letter answers Typed although it also ends the one-key Shift; S-Lock stays on until it
    // is pressed again.
    EXPECT_EQ(OnScreenKeyboard::Typed, press(qwerty, "b"));
    EXPECT_FALSE(qwerty.isShift());
    EXPECT_TRUE(qwerty.isShiftLock());
}

// Qt's message handler is a plain function that cannot carry state, so the messages are collected
// in a global list.
QStringList g_messages;
void keep(QtMsgType, const QMessageLogContext &, const QString &text) { g_messages << text; }

TEST_F(Keyboard, ClicksSoundOnlyWhenAskedAndLogWhenThereIsNoSoundDevice)
{
    OnScreenKeyboard qwerty;
    ASSERT_TRUE(qwerty.hasClickSound());
    drawn(qwerty, 0, 0);
    // Messages from the drawing or from earlier runs must not be counted.
    g_messages.clear();
    const QtMessageHandler before = qInstallMessageHandler(keep);
    press(qwerty, "a");
    // Counts only messages with this phrase, so unrelated Qt output does not disturb the result.
    const int silent = g_messages.filter("sound device").size();
    qwerty.click(true);
    press(qwerty, "a");
    const int asked = g_messages.filter("sound device").size();
    // The former handler is put back before the expectations, so their outcome cannot leave the
    // collecting one installed.
    qInstallMessageHandler(before);
    EXPECT_EQ(0, silent);
    // The expected count depends on the machine: one message where there is no audio output, none
    // where there is one.
    EXPECT_EQ(QMediaDevices::defaultAudioOutput().isNull() ? 1 : 0, asked);
}

} // namespace
