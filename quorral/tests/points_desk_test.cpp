// The points desk on a real database (SQLite and the test server), driven through its form as
// an operator drives it: the operators' rights choose the modes and the transactions listed,
// a sales value books the points shown and follows the facility's ratio, a redemption with a
// money value stops at the balance, one beyond the balance asks, the menu's switches are
// written at once, today's list shows each action in its colour; amounts below 1 and text that
// is no amount are never booked, and typed codes show as text.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "DeskTestSupport.h"
#include "MainFrame.h"
#include "QMX.h"
#include "dabrik/Facility.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "dabrik/Member.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/CColorStatic.h"
#include "mfc/CDocument.h"
#include "points/LogLoyaltyPointsView.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKRegistry.h"

using zeviq::ZKString;
using V = LogLoyaltyPointsView;

namespace {

// Drives the points desk through its form and checks each booking against the database as well as
// the screen. A test makes a member, sets the rights, ratios or options it needs and then calls
// open, because the desk is expected to show them from the start; book then verifies the code,
// picks the mode, types the amount and clicks. The balance and the entries are read with SQL, so
// they do not depend on what the desk shows. The fixture runs once for each database engine, and a
// derived one runs two bookers at once on the server only.
class PointsDesk : public quorraltest::DeskTest {
protected:
    V *open()
    {
        theApp.OpenPointsLog();
        QApplication::processEvents();
        // Exactly one document with a view is accepted. A desk left over from an earlier round
        // gives null, which the tests stop on.
        const auto docs = theApp.pointsLogTemplate()->documents();
        if (docs.size() != 1 || docs.front()->views().empty())
            return nullptr;
        return dynamic_cast<V *>(docs.front()->views().front());
    }
    void close()
    {
        // A copy of the list, so that closing a document cannot disturb the loop over it.
        const auto docs = theApp.pointsLogTemplate()->documents();
        for (CDocument *doc : docs)
            doc->OnCloseDocument();
        QApplication::processEvents();
    }
    void verify(V *view, const std::string &code)
    {
        type(view, V::IDC_MEMBER_CODE, code);
        click(view, V::IDC_VERIFY_MEMBER);
    }
    // Verifies, types the amount in the mode and books it; the question's or message's text.
    std::string book(V *view, const std::string &code, int mode, const std::string &amount,
                     const char *answer = nullptr)
    {
        verify(view, code);
        click(view, mode == 0 ? V::IDC_ADD : V::IDC_REDEEM);
        type(view, V::IDC_AMOUNT, amount);
        // Without an answer no box is expected, and the result is empty; with one, the click has
        // to bring up a box, whose text is returned.
        if (answer)
            return clickAnswering(view, V::IDC_BOOK, answer);
        click(view, V::IDC_BOOK);
        return std::string();
    }
    long long balance(int id)
    {
        // Read from the member's own record, which may go below zero; the single bookings are
        // counted apart by entries.
        return number("select amount from loyaltypoints where id = " + std::to_string(id));
    }
    long long entries(int id)
    {
        // Action 1 is an addition and 2 a redemption; entries of other kinds are left out of the
        // count.
        return number("select count(*) from loyaltypointsentry where member = " +
                      std::to_string(id) + " and action in (1, 2)");
    }
    void setOption(const char *key, int value)
    {
        // A failed ASSERT in a helper leaves only the helper: the test is marked as failed but
        // runs on.
        ASSERT_EQ(0u, theAppDB.setOptionInteger("options", key, value));
    }
    static bool checked(V *view, int id)
    {
        auto *b = qobject_cast<QAbstractButton *>(view->GetDlgItem(id)->m_hWnd);
        return b && b->isChecked();
    }
    COLORREF textColour(V *view, int id)
    {
        auto *label = dynamic_cast<CColorStatic *>(CWnd::FromHandlePermanent(control(view, id)));
        // A COLORREF keeps its top byte at 0, so this value equals no real text colour and a
        // control of the wrong type fails the comparison.
        return label ? label->GetTextColor() : 0xFFFFFFFF;
    }
};

// All three operators book one point for the same member, each in the mode the desk starts in. The
// first two see just their own row; the third, with right 76, sees all three.
TEST_P(PointsDesk, OperatorsRightsChooseTheModesAndTheTransactionsListed)
{
    const int id = member("RIGHTS01", 100);
    const struct {
        const char *name;
        std::initializer_list<int> rights;
        bool add, redeem; // enabled
        int mode;         // the mode it starts in
        int rowsListed;   // after its own booking
    } cases[] = {
        {"adding only", {66}, true, false, 0, 1},
        {"redeeming only", {67}, false, true, 1, 1},
        {"both, and seeing every transaction", {66, 67, 76}, true, true, 0, 3},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new name each round makes a new operator; with the same one, the second round would
        // list the first booking too.
        logIn("clerk" + std::to_string(n++), c.rights);
        V *view = open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(enabled(view, V::IDC_ADD), c.add);
        EXPECT_EQ(enabled(view, V::IDC_REDEEM), c.redeem);
        EXPECT_TRUE(checked(view, c.mode == 0 ? V::IDC_ADD : V::IDC_REDEEM));
        verify(view, "RIGHTS01");
        type(view, V::IDC_AMOUNT, "1");
        click(view, V::IDC_BOOK);
        EXPECT_EQ(view->list().GetItemCount(), c.rowsListed);
        EXPECT_EQ(view->list().GetItemText(0, 4),
                  theFennick.getOperatorName(theAppConfig.getOperatorID()));
        // The next operator needs a desk opened under their own rights.
        close();
    }
    EXPECT_EQ(balance(id), 100 + 1 - 1 + 1);
}

TEST_P(PointsDesk, ASalesValueBooksThePointsShownByTheFacilitysRatio)
{
    Facility pool, gym;
    pool.id(11);
    pool.name("Pool");
    ASSERT_TRUE(pool.save(false));
    gym.id(12);
    gym.name("Gym");
    ASSERT_TRUE(gym.save(false));
    // The ids are looked up by name instead of relying on the 11 and 12 set above, since the
    // ratios and the booked entry have to refer to the stored rows.
    const int poolId = static_cast<int>(number("select id from facility where name = 'Pool'"));
    const int gymId = static_cast<int>(number("select id from facility where name = 'Gym'"));
    ASSERT_GT(poolId, 0);
    ASSERT_GT(gymId, 0);
    // Hundredths of the sales value per point: 1.00 a point at the gym, 0.50 at the pool.
    LoyaltyPointsRatio::setDefaultAmount(LoyaltyPointsRatio::AddSalesValue, organisation, gymId, 0,
                                         100);
    // The same 25.00, or 2500 hundredths, thus gives 2500 / 100 = 25 points at the gym and 2500 /
    // 50 = 50 at the pool.
    LoyaltyPointsRatio::setDefaultAmount(LoyaltyPointsRatio::AddSalesValue, organisation, poolId, 0,
                                         50);
    // Set before the desk opens, which then starts with the sales value switched on.
    setOption("PointsAutoAddFromValue", 1);
    const int id = member("SALES001", 0);
    V *view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(checked(view, V::IDC_SALES_VALUE));
    auto *facility = qobject_cast<QComboBox *>(control(view, V::IDC_FACILITY));
    ASSERT_NE(facility, nullptr);
    // The picks below go by index, so the order in the box is pinned first.
    ASSERT_EQ(facility->itemText(1), "Pool");
    ASSERT_EQ(facility->itemText(2), "Gym");
    const auto pick = [&](int index) {
        facility->setCurrentIndex(index);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand.
        emit facility->activated(index);
    };
    pick(2);
    verify(view, "SALES001");
    type(view, V::IDC_AMOUNT, "25.00");
    EXPECT_EQ(text(view, V::IDC_CONVERTED), "No. of points: 25");
    // A COLORREF is laid out as blue, green, red from the high byte down: this is green, and the
    // 0x0000FF of a redemption is red.
    EXPECT_EQ(textColour(view, V::IDC_CONVERTED), 0x00C800u);
    EXPECT_EQ(text(view, V::IDC_AMOUNT_LABEL), "Sales value:");
    // The amount is not typed again: changing the facility alone has to convert the 25.00 anew.
    pick(1);
    EXPECT_EQ(text(view, V::IDC_CONVERTED), "No. of points: 50");
    click(view, V::IDC_BOOK);
    EXPECT_EQ(balance(id), 50);
    EXPECT_EQ(number("select facility from loyaltypointsentry where member = " +
                     std::to_string(id) + " and action = 1"),
              poolId);
    // The option puts "Sales value" back after the booking.
    EXPECT_TRUE(checked(view, V::IDC_SALES_VALUE));

    // Text that is no amount of money, or more than the points can count, gives no points.
    verify(view, "SALES001");
    // The points expected for 12.345 come from the ratio's own function with facility 0, so the
    // test asks that the desk agree with it and does not fix how the third decimal is treated.
    const struct {
        const char *typed;
        int points;
    } values[] = {
        {"0", 0},
        {"abc", 0},
        {"99999999999", 0},
        {"12.345", LoyaltyPointsRatio::getPointsForSalesValue(organisation, 0, 0,
                                                              zeviq::ZKMoney(ZKString("12.345")))},
    };
    for (const auto &v : values) {
        SCOPED_TRACE(v.typed);
        type(view, V::IDC_AMOUNT, v.typed);
        EXPECT_EQ(view->amount(), v.points);
        EXPECT_EQ(enabled(view, V::IDC_BOOK), v.points != 0);
    }
    // A sales value of 0 empties the field once the form is written.
    type(view, V::IDC_AMOUNT, "0");
    // Clicking the switch makes the desk write its form; the second click puts the switch back as
    // it was.
    click(view, V::IDC_SALES_VALUE);
    click(view, V::IDC_SALES_VALUE);
    EXPECT_EQ(text(view, V::IDC_AMOUNT), "");
    EXPECT_EQ(balance(id), 50);
}

TEST_P(PointsDesk, ARedemptionWithItsMoneyValueStopsAtTheBalanceWithoutAsking)
{
    // Each redeemed point is worth 5 hundredths, so the 300 points that can be redeemed make 1500,
    // the value expected in the label below.
    LoyaltyPointsRatio::setDefaultAmount(LoyaltyPointsRatio::RedeemSalesValue, organisation, 0, 0,
                                         5);
    setOption("PointsReedemHasValue", 1);
    const int id = member("VALUE001", 300);
    V *view = open();
    ASSERT_NE(view, nullptr);
    verify(view, "VALUE001");
    click(view, V::IDC_REDEEM);
    type(view, V::IDC_AMOUNT, "500");
    // The amount is cut to the balance as it is typed, before anything is booked, so the label
    // already shows the value of 300 points and not of 500.
    EXPECT_EQ(view->amount(), 300);
    EXPECT_EQ(text(view, V::IDC_CONVERTED),
              "Sales value: " + zeviq::ZKMoney(1500).toString(0).toUtf8());
    EXPECT_EQ(textColour(view, V::IDC_CONVERTED), 0x0000FFu);
    click(view, V::IDC_BOOK); // no question: a box would stay open and fail the test's end
    EXPECT_EQ(balance(id), 0);
    EXPECT_EQ(number("select amount from loyaltypointsentry where member = " + std::to_string(id) +
                     " and action = 2"),
              300);
}

TEST_P(PointsDesk, ARedemptionBeyondTheBalanceAsksAndYesBooksItWhole)
{
    const int id = member("OVER0001", 300);
    V *view = open();
    ASSERT_NE(view, nullptr);
    // No option gives the points a money value here, so the 500 are not cut to 300 and the desk
    // has to ask. No writes nothing and clears the code, which is why the second try verifies the
    // member again.
    const std::string question = book(view, "OVER0001", 1, "500", "No");
    EXPECT_NE(question.find("more points than this member actually has"), std::string::npos)
        << question;
    EXPECT_EQ(balance(id), 300);
    EXPECT_EQ(entries(id), 0);
    EXPECT_EQ(text(view, V::IDC_MEMBER_CODE), "");

    EXPECT_FALSE(book(view, "OVER0001", 1, "500", "Yes").empty());
    // The whole 500 is booked, not just the part covered: 300 - 500 = -200, in a single entry.
    EXPECT_EQ(balance(id), -200);
    EXPECT_EQ(entries(id), 1);
}

TEST_P(PointsDesk, TheMenusSwitchesAreWrittenAtOnceAndARequiredLocationGreysTheBooking)
{
    member("PLACE001", 10);
    V *view = open();
    ASSERT_NE(view, nullptr);
    const auto stored = [](const char *key) {
        // The default of -1 tells a switch that was never written from one written as 0.
        return theAppConfig.getRegistryInteger("qmx/views", key, -1, zeviq::ZKRegistryCurrentUser);
    };
    // The before column is the state on a fresh installation, where nothing has been stored yet;
    // each command must turn it into 1 - before.
    const struct {
        UINT id;
        const char *key;
        int before;
    } switches[] = {
        {LogDeskView::IdSetOrganisationDefault, "DefaultOrganisationAfterEntry", 1},
        {LogDeskView::IdSetFacilityDefault, "DefaultFacilityAfterEntry", 1},
        {LogDeskView::IdSetLocationDefault, "DefaultLocationAfterEntry", 1},
        {LogDeskView::IdClearLocation, "ClearLocationAfterEntry", 0},
        {LogDeskView::IdRequireLocation, "RequireLocation", 0},
    };
    // The switches stay flipped after the loop, and the rest of the test builds on that: the
    // location is now required, and it is cleared after an entry.
    for (const auto &s : switches) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(commandState(s.id).checked, s.before == 1);
        command(s.id);
        // Read while the desk is still open, so a value saved only on closing would fail.
        EXPECT_EQ(stored(s.key), 1 - s.before);
        EXPECT_EQ(commandState(s.id).checked, s.before == 0);
    }
    // Clearing the location leaves no default location to set.
    EXPECT_FALSE(commandState(LogDeskView::IdSetLocationDefault).enabled);
    EXPECT_FALSE(commandState(LogDeskView::IdSetLocationDefault).checked);
    EXPECT_TRUE(commandState(LogDeskView::IdClearLocation).enabled);
    // Commands are told apart by their number alone, so two that shared one would reach the same
    // handler.
    EXPECT_NE(LogDeskView::IdClearLocation, QMX::IdDesigner);

    verify(view, "PLACE001");
    type(view, V::IDC_AMOUNT, "3");
    // With the member verified and an amount typed, the empty location is the one thing left that
    // can grey the button.
    type(view, V::IDC_LOCATION, "");
    EXPECT_FALSE(enabled(view, V::IDC_BOOK));
    type(view, V::IDC_LOCATION, "Front desk");
    EXPECT_TRUE(enabled(view, V::IDC_BOOK));
    click(view, V::IDC_BOOK);
    // Cleared after the entry, as switched.
    EXPECT_EQ(text(view, V::IDC_LOCATION), "");
}

TEST_P(PointsDesk, TodaysListShowsEachActionInItsColour)
{
    const int id = member("COLOUR01", 10);
    V *view = open();
    ASSERT_NE(view, nullptr);
    // Added first and redeemed second, yet the redemption is expected in row 0: the list shows the
    // newest entry on top.
    book(view, "COLOUR01", 0, "5");
    book(view, "COLOUR01", 1, "2");
    CColorListCtrl &list = view->list();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 8).toUtf8(), "REDEEM");
    EXPECT_EQ(list.GetItemText(0, 9).toUtf8(), "2");
    EXPECT_EQ(list.GetItemText(1, 8).toUtf8(), "ADD");
    EXPECT_EQ(list.GetItemText(1, 5).toUtf8(), std::to_string(id));
    EXPECT_EQ(list.GetItemText(1, 6).toUtf8(), "Ann Lee COLOUR01");

    QTableView *table = list.view();
    ASSERT_NE(table, nullptr);
    // A selected row is painted in the selection's colour, which would hide the colour of its
    // action; the events are processed so that the picture shows the repainted table.
    table->clearSelection();
    QApplication::processEvents();
    const QImage shot = table->viewport()->grab().toImage();
    // Looks along the row's middle line from column 0 to column 10. Text and grid lines interrupt
    // the background, so a quarter of the width is enough: a row 800 pixels wide needs more than
    // 200 matching ones.
    const auto rowHas = [&](int row, QColor colour) {
        const QRect r = table->visualRect(table->model()->index(row, 0))
                            .united(table->visualRect(table->model()->index(row, 10)));
        int found = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            if (shot.pixelColor(x, r.center().y()) == colour)
                ++found;
        return found > r.width() / 4;
    };
    EXPECT_TRUE(rowHas(0, QColor(255, 235, 235)));
    EXPECT_TRUE(rowHas(1, QColor(235, 255, 235)));
    // The two tints are close, so the redemption's row is also checked not to have the addition's.
    EXPECT_FALSE(rowHas(0, QColor(235, 255, 235)));
}

TEST_P(PointsDesk, AmountsBelowOneAndTextThatIsNoNumberAreNeverBooked)
{
    const int id = member("NEGATIVE", 50);
    // Each operator has one right only. A negative amount would turn it into the other: adding -5
    // would take points away, redeeming -5 would give them.
    const struct {
        const char *name;
        std::initializer_list<int> rights;
        int mode;
    } cases[] = {
        {"adding a negative amount with the add right only", {66}, 0},
        {"redeeming a negative amount with the redeem right only", {67}, 1},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logIn("desk" + std::to_string(n++), c.rights);
        V *view = open();
        ASSERT_NE(view, nullptr);
        // Minus five can be read as a number, so the button stays enabled and the refusal comes as
        // a message after the click. The texts further down give an amount of 0 and grey the
        // button instead.
        const std::string message = book(view, "NEGATIVE", c.mode, "-5", "OK");
        EXPECT_NE(message.find("at least 1"), std::string::npos) << message;
        EXPECT_EQ(balance(id), 50);
        EXPECT_EQ(entries(id), 0);
        // The entry stays for the operator to put right.
        EXPECT_EQ(text(view, V::IDC_MEMBER_CODE), "NEGATIVE");
        // The member's code is still in the form from the refused booking. An exponent, a number
        // too large for the points and an empty field all count as no amount.
        for (const char *typed : {"abc", "1e5", "99999999999", ""}) {
            SCOPED_TRACE(typed);
            type(view, V::IDC_AMOUNT, typed);
            EXPECT_EQ(view->amount(), 0);
            EXPECT_FALSE(enabled(view, V::IDC_BOOK));
        }
        close();
    }
}

TEST_P(PointsDesk, ACodeThatFindsNoMemberIsShownAsText)
{
    V *view = open();
    ASSERT_NE(view, nullptr);
    type(view, V::IDC_MEMBER_CODE, "<b>x</b>\"'");
    const std::string message = clickAnswering(view, V::IDC_VERIFY_MEMBER, "OK");
    // The desk turns the code into capitals, so the escaped form is looked for in capitals too; an
    // unescaped tag could be taken by the box as formatting and vanish from the text.
    EXPECT_NE(message.find("&lt;B&gt;X&lt;/B&gt;"), std::string::npos) << message;
    EXPECT_EQ(message.find("<B>"), std::string::npos) << message;
    EXPECT_EQ(text(view, V::IDC_MEMBER_CODE), "");
    // Beyond the emptied field, no code may be left behind as verified, or a booking could still
    // go to it.
    EXPECT_TRUE(view->verifiedCode().isEmpty());
}

TEST_P(PointsDesk, TheListFollowsTheWindowsRightAndBottomEdgesButNoSmallerThan100Pixels)
{
    V *view = open();
    ASSERT_NE(view, nullptr);
    QWidget *list = control(view, V::IDC_LIST);
    ASSERT_NE(list, nullptr);
    // Only the size follows the window; the upper left corner has to stay here at both sizes.
    const QPoint at = list->pos();
    QWidget *window = office->frame()->m_hWnd;
    // The large size tests the stretching, the small one the lower limit.
    for (const QSize size : {QSize(1000, 900), QSize(300, 300)}) {
        window->resize(size);
        QApplication::processEvents();
        const QSize client = view->m_hWnd->size();
        SCOPED_TRACE(client.width());
        // The window's size reached the desk: wide enough for the list, or too low for it.
        EXPECT_EQ(client.width() > 600, size.width() == 1000);
        // Without these two checks a window that refused the new size would let the rest pass
        // without reaching the lower limit.
        EXPECT_EQ(client.height() < at.y() + 100, size.height() == 300);
        EXPECT_EQ(list->pos(), at);
        // Ten pixels stay free on the right and none at the bottom: with the list at x = 10 and a
        // client width of 900, the list is 880 wide.
        EXPECT_EQ(list->width(), std::max(100, client.width() - 10 - at.x()));
        EXPECT_EQ(list->height(), std::max(100, client.height() - at.y()));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PointsDesk, ::testing::Values("sqlite", "mariadb"));

// Two desks booking points for one member at once: the balance is the sum of both.
class PointsAtOnce : public PointsDesk {};

// One booker uses the form and the other calls the booking function directly from a second thread.
// If either wrote back a balance it had read before the other's booking, points would be missing
// at the end.
TEST_P(PointsAtOnce, TwoDesksBookingForOneMemberLoseNothing)
{
    const int id = member("TWODESKS", 0);
    V *view = open();
    ASSERT_NE(view, nullptr);
    // Holds the second thread back until the form is about to book, so that it cannot finish its
    // four bookings while it is still being set up.
    std::latch started(1);
    // Captures the test's locals by reference and must be joined before they go. Nothing up to the
    // join may leave the test early, since destroying a thread that is still joinable ends the
    // program.
    std::thread other([&] {
        started.wait();
        for (int i = 0; i < 4; ++i)
            theFennick.logMemberPoints(id, organisation, 0, "other", "other", 2, 0, 1, 1,
                                       "other desk");
    });
    started.count_down();
    for (int i = 0; i < 3; ++i)
        book(view, "TWODESKS", 0, "10");
    other.join();
    // Three bookings of 10 from the form and four of 1 from the thread make 34 points in seven
    // entries. The entries are counted as well, so a lost booking can be told from a lost update
    // of the balance.
    EXPECT_EQ(balance(id), 3 * 10 + 4);
    EXPECT_EQ(entries(id), 7);
}

// A class of its own gives this test its own list of engines, here just the server; the tests of
// the base fixture are not run again for it.
INSTANTIATE_TEST_SUITE_P(Engines, PointsAtOnce, ::testing::Values("mariadb"));

} // namespace
