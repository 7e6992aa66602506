// The progress box, offscreen: what its bar shows for the bounds it is given, Cancel, and the
// calls made before it exists.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fennick/Fennick.h"
#include "fennick/ProgressDialog.h"

namespace {

// Needs a box that has been shown: progressBox() is null until then. The bar is looked up on each
// call, so no pointer is kept from one showing to the next.
QProgressBar *bar()
{
    return qobject_cast<QProgressBar *>(theFennick.progressBox()->GetDlgItem(1533)->m_hWnd);
}

QPushButton *cancel()
{
    return qobject_cast<QPushButton *>(theFennick.progressBox()->GetDlgItem(2)->m_hWnd);
}

class ProgressBox : public ::testing::Test {
protected:
    // The box's window goes while the application stands, as at a library's exit.
    void TearDown() override { theFennick.ExitInstance(); }
};

// Both single updates, the combined one and the hide must do nothing, and none of them may create
// the box.
TEST_F(ProgressBox, BeforeItExistsNothingChanges)
{
    EXPECT_FALSE(theFennick.isProgressBoxCancelled());
    theFennick.updateProgressBox("text");
    theFennick.updateProgressBox(3);
    theFennick.updateProgressBox("text", 3);
    theFennick.hideProgressBox();
    EXPECT_EQ(nullptr, theFennick.progressBox());
}

TEST_F(ProgressBox, TheBarShowsThePositionWithinTheBounds)
{
    struct Case {
        int flags, position, upper, maximum, shown;
    };
    // A position of 5 with an upper bound of 0 becomes 1 of 1, because Qt draws a bar whose range
    // is 0 to 0 as a busy indicator. A position of 150 with a bound of 100 is held at 100.
    const Case cases[] = {
        {4, 5, 0, 1, 1}, // equal bounds: a full bar
        {7, 30, 100, 100, 30},
        {7, 150, 100, 100, 100},
        {4, 0, 10, 10, 0},
    };
    for (const Case &c : cases) {
        theFennick.showProgressBox("Importing contacts", c.flags, c.position, c.upper, nullptr);
        // Runs the event loop until the bar has caught up or the wait times out; the checks after
        // it then report the actual values.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return bar()->maximum() == c.maximum && bar()->value() == c.shown; }));
        EXPECT_EQ(c.maximum, bar()->maximum()) << c.position << " of " << c.upper;
        EXPECT_EQ(c.shown, bar()->value()) << c.position << " of " << c.upper;
        EXPECT_EQ("Importing contacts", bar()->text().toStdString());
    }
    // The bounds are still those of the last case, 0 to 10, so 5 lies within them. QProgressBar
    // gives a percent sign in its format a meaning, so the text has to come through unchanged.
    theFennick.updateProgressBox("100% done", 5);
    EXPECT_TRUE(QTest::qWaitFor([] { return bar()->value() == 5; }));
    EXPECT_EQ(5, bar()->value());
    EXPECT_EQ("100% done", bar()->text().toStdString());
    EXPECT_TRUE(theFennick.progressBox()->IsWindowVisible());
    theFennick.hideProgressBox();
    EXPECT_FALSE(theFennick.progressBox()->IsWindowVisible());
}

TEST_F(ProgressBox, CancelKeepsTheBoxWithItsButtonDisabledUntilItIsHidden)
{
    theFennick.showProgressBox("Working", 7, 1, 10, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return cancel()->isVisible(); }));
    ASSERT_TRUE(cancel()->isVisible());
    ASSERT_TRUE(cancel()->isEnabled());
    // The click only records the cancel and disables the button; closing the box is left to the
    // caller, who learns of it through isProgressBoxCancelled().
    QTest::mouseClick(cancel(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return !cancel()->isEnabled(); }));
    EXPECT_TRUE(theFennick.isProgressBoxCancelled());
    EXPECT_TRUE(theFennick.progressBox()->IsWindowVisible());
    EXPECT_FALSE(cancel()->isEnabled());
    theFennick.hideProgressBox();
    EXPECT_FALSE(theFennick.progressBox()->IsWindowVisible());
    // Shown again, the box starts without the cancel.
    theFennick.showProgressBox("Again", 3, 0, 10, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return cancel()->isEnabled(); }));
    EXPECT_FALSE(theFennick.isProgressBoxCancelled());
    EXPECT_TRUE(cancel()->isEnabled());
    // Without bit 0 there is no Cancel button.
    theFennick.showProgressBox("No cancel", 4, 0, 10, nullptr);
    // 4 is binary 100 and has bit 0 clear, whereas the 7 and 3 used above have it set.
    EXPECT_TRUE(QTest::qWaitFor([] { return !cancel()->isVisible(); }));
    EXPECT_FALSE(cancel()->isVisible());
}

} // namespace

namespace {

TEST(MessageProcessing, HandlesTheEventsWaiting)
{
    bool ran = false;
    // A timer of 0 ms fires only once events are processed, so ran can become true only inside the
    // call below.
    QTimer::singleShot(0, [&ran] { ran = true; });
    theFennick.doMessageProcessing();
    EXPECT_TRUE(ran);
}

} // namespace
