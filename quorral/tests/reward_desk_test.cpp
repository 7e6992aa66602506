// The reward desk on a real database (SQLite and the test server) with real stock rows, driven
// through its form: too few points or too little stock books nothing and takes no stock; a
// redemption takes the stock, books the points once, writes a ledger row per reward and one
// journal; when the database refuses a part, nothing of it stays and the stock is as it was;
// fewer than one reward cannot be redeemed; codes show as text and an installation's text
// whose placeholders do not fit its arguments gives way to a fixed wording.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <thread>

#include <QApplication>
#include <QLineEdit>

#include "DeskTestSupport.h"
#include "Eventually.h"
#include "QMX.h"
#include "dabrik/LoyaltyReward.h"
#include "dabrik/Stock.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "mfc/CDocument.h"
#include "points/LogRewardView.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKRegistry.h"
#include "zeviq/ZKValue.h"

using zeviq::ZKString;
using V = LogRewardView;

namespace {

class RewardDesk : public quorraltest::DeskTest {
protected:
    V *open()
    {
        theApp.OpenRewardLog();
        QApplication::processEvents();
        const auto docs = theApp.rewardLogTemplate()->documents();
        if (docs.size() != 1 || docs.front()->views().empty())
            return nullptr;
        return dynamic_cast<V *>(docs.front()->views().front());
    }
    // A reward worth the points, with that many in stock; its code.
    std::string reward(const char *description, int points, int stock)
    {
        LoyaltyReward r;
        r.description(description);
        r.pointsvalue(points);
        r.moneyvalue(zeviq::ZKMoney(250));
        EXPECT_TRUE(r.save());
        const ZKString code = r.code();
        EXPECT_TRUE(Stock::setLevel(0, code, stock));
        return code.toUtf8();
    }
    void verifyBoth(V *view, const std::string &member, const std::string &reward)
    {
        type(view, V::IDC_MEMBER_CODE, member);
        click(view, V::IDC_VERIFY_MEMBER);
        type(view, V::IDC_REWARD_CODE, reward);
        click(view, V::IDC_VERIFY_REWARD);
    }
    int level(const std::string &code) { return Stock::level(0, ZKString::fromUtf8(code)); }
    // Balance, points entries, reward rows, journals and journal lines of the member.
    std::string booked(int id)
    {
        const std::string m = std::to_string(id);
        return std::to_string(number("select amount from loyaltypoints where id = " + m)) + " " +
               std::to_string(number("select count(*) from loyaltypointsentry where member = " + m +
                                     " and action = 2")) +
               " " +
               std::to_string(
                   number("select count(*) from loyaltyrewardentry where member = " + m)) +
               " " + std::to_string(number("select count(*) from journal where member = " + m)) +
               " " +
               std::to_string(number("select count(*) from journalentry where id in "
                                     "(select id from journal where member = " +
                                     m + ")"));
    }
};

TEST_P(RewardDesk, TooFewPointsOrTooLittleStockBooksNothingAndTakesNoStock)
{
    const std::string mug = reward("Mug", 50, 10);
    const std::string cap = reward("Cap", 100, 1);
    const int poor = member("POOR0001", 120);
    const int rich = member("RICH0001", 200);
    const int fresh = member("FRESH001", -1);
    V *view = open();
    ASSERT_NE(view, nullptr);
    const struct {
        const char *name;
        std::string member, reward;
        const char *count;
        const char *shown;
        int id;
        std::string after;
    } cases[] = {
        {"three mugs for 120 points", "POOR0001", mug, "3",
         "This redemption needs 150 points; the member has 120.", poor, "120 0 0 0 0"},
        {"two caps with one in stock", "RICH0001", cap, "2",
         "There is not enough stock available for this reward.", rich, "200 0 0 0 0"},
        {"a member without points", "FRESH001", mug, "1",
         "This redemption needs 50 points; the member has 0.", fresh, "0 0 0 0 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        verifyBoth(view, c.member, c.reward);
        type(view, V::IDC_COUNT, c.count);
        const std::string message = clickAnswering(view, V::IDC_BOOK, "OK");
        EXPECT_NE(message.find(c.shown), std::string::npos) << message;
        EXPECT_EQ(booked(c.id), c.after);
        // The form stays as it was.
        EXPECT_EQ(text(view, V::IDC_MEMBER_CODE), c.member);
    }
    EXPECT_EQ(level(mug), 10);
    EXPECT_EQ(level(cap), 1);
    // The member who had no balance has one now.
    EXPECT_EQ(number("select count(*) from loyaltypoints where id = " + std::to_string(fresh)), 1);
}

TEST_P(RewardDesk, ARedemptionTakesTheStockAndWritesThePointsTheLedgerAndOneJournal)
{
    const std::string mug = reward("Mug", 50, 5);
    const int id = member("TWOMUGS1", 130);
    V *view = open();
    ASSERT_NE(view, nullptr);
    verifyBoth(view, "TWOMUGS1", mug);
    EXPECT_NE(text(view, V::IDC_REWARD_INFO).find("Stock available: 5"), std::string::npos);
    type(view, V::IDC_COUNT, "2");
    click(view, V::IDC_BOOK);
    EXPECT_EQ(level(mug), 3);
    EXPECT_EQ(booked(id), "30 1 2 1 2");
    EXPECT_EQ(number("select amount from loyaltypointsentry where action = 2 and member = " +
                     std::to_string(id)),
              100);
    EXPECT_EQ(number("select count(*) from loyaltypointsentry where info = 'Mug x 2'"), 1);
    EXPECT_EQ(number("select count(*) from journalentry where entry = 1 and type = 12 and "
                     "points = 50 and code = '" +
                     mug + "'"),
              2);
    CColorListCtrl &list = view->list();
    ASSERT_EQ(list.GetItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(list.GetItemText(row, 7).toUtf8(), "REDEEM");
        EXPECT_EQ(list.GetItemText(row, 8).toUtf8(), mug);
        EXPECT_EQ(list.GetItemText(row, 9).toUtf8(), "50");
    }
    // Ready for the next member, one reward at a time.
    EXPECT_EQ(text(view, V::IDC_MEMBER_CODE), "");
    EXPECT_EQ(text(view, V::IDC_COUNT), "1");
    EXPECT_FALSE(enabled(view, V::IDC_BOOK));
}

TEST_P(RewardDesk, WhenTheDatabaseRefusesTheJournalNothingOfTheRedemptionStays)
{
    const std::string mug = reward("Mug", 50, 5);
    const int id = member("REFUSED1", 300);
    failStatements("journalentry", "insert");
    V *view = open();
    ASSERT_NE(view, nullptr);
    verifyBoth(view, "REFUSED1", mug);
    type(view, V::IDC_COUNT, "2");
    const std::string message = clickAnswering(view, V::IDC_BOOK, "OK");
    EXPECT_NE(message.find("could not be written"), std::string::npos) << message;
    EXPECT_EQ(level(mug), 5);
    EXPECT_EQ(booked(id), "300 0 0 0 0");
    EXPECT_EQ(view->list().GetItemCount(), 0);
    EXPECT_EQ(text(view, V::IDC_MEMBER_CODE), "REFUSED1");
}

TEST_P(RewardDesk, TheRedeemButtonNeedsBothVerifiedOneRewardAtLeastAndARequiredLocation)
{
    const std::string mug = reward("Mug", 10, 5);
    const std::string cap = reward("Cap", 10, 5);
    member("BUTTONS1", 100);
    V *view = open();
    ASSERT_NE(view, nullptr);
    verifyBoth(view, "BUTTONS1", mug);
    EXPECT_TRUE(enabled(view, V::IDC_BOOK));
    for (const char *count : {"0", ""}) {
        SCOPED_TRACE(count);
        type(view, V::IDC_COUNT, count);
        EXPECT_FALSE(enabled(view, V::IDC_BOOK));
    }
    type(view, V::IDC_COUNT, "1");
    EXPECT_TRUE(enabled(view, V::IDC_BOOK));

    // Another code forgets the verified reward until it is verified.
    type(view, V::IDC_REWARD_CODE, cap);
    EXPECT_FALSE(enabled(view, V::IDC_BOOK));
    EXPECT_EQ(text(view, V::IDC_REWARD_INFO), "");
    EXPECT_TRUE(enabled(view, V::IDC_VERIFY_REWARD));
    click(view, V::IDC_VERIFY_REWARD);
    EXPECT_TRUE(enabled(view, V::IDC_BOOK));

    command(LogDeskView::IdRequireLocation);
    EXPECT_TRUE(commandState(LogDeskView::IdRequireLocation).checked);
    type(view, V::IDC_LOCATION, "");
    EXPECT_FALSE(enabled(view, V::IDC_BOOK));
    type(view, V::IDC_LOCATION, "Shop");
    EXPECT_TRUE(enabled(view, V::IDC_BOOK));
    // The organisation switch is the points desk's alone.
    const auto before = theAppConfig.getRegistryInteger(
        "qmx/views", "DefaultOrganisationAfterEntry", -1, zeviq::ZKRegistryCurrentUser);
    command(LogDeskView::IdSetOrganisationDefault);
    EXPECT_EQ(theAppConfig.getRegistryInteger("qmx/views", "DefaultOrganisationAfterEntry", -1,
                                              zeviq::ZKRegistryCurrentUser),
              before);
}

TEST_P(RewardDesk, CodesAreShownAsTextAndAnUnfitInstallationTextGivesTheFixedWording)
{
    const std::string mug = reward("Mug", 50, 5);
    member("MEMBER01", 10);
    V *view = open();
    ASSERT_NE(view, nullptr);
    const struct {
        const char *name;
        int edit, button;
        std::string typed, shown;
    } codes[] = {
        {"a member code with markup", V::IDC_MEMBER_CODE, V::IDC_VERIFY_MEMBER, "<b>m</b>\"'",
         "No member found with membership ID &lt;B&gt;M&lt;/B&gt;"},
        {"a reward code with markup", V::IDC_REWARD_CODE, V::IDC_VERIFY_REWARD, "<b>r</b>\"'",
         "matching the code <b>&lt;B&gt;R&lt;/B&gt;"},
        {"a member's code as a reward code", V::IDC_REWARD_CODE, V::IDC_VERIFY_REWARD, "MEMBER01",
         "matching the code <b>MEMBER01</b>"},
    };
    for (const auto &c : codes) {
        SCOPED_TRACE(c.name);
        type(view, c.edit, c.typed);
        const std::string message = clickAnswering(view, c.button, "OK");
        EXPECT_NE(message.find(c.shown), std::string::npos) << message;
        EXPECT_EQ(text(view, c.edit), "");
    }

    // An installation's text with a "%s" where the number of points goes.
    const std::string table = install.folder().file("errors.ini");
    std::ofstream(table) << "[Errors]\nInsufficientPointsAvailable = Needs %s points, has %d.\n";
    theFennick.addStringTable(ZKString::fromUtf8(table), false);
    verifyBoth(view, "MEMBER01", mug);
    const std::string message = clickAnswering(view, V::IDC_BOOK, "OK");
    theFennick.removeStringTable(ZKString::fromUtf8(table));
    EXPECT_NE(message.find("This redemption needs 50 points; the member has 10."),
              std::string::npos)
        << message;
    EXPECT_EQ(level(mug), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, RewardDesk, ::testing::Values("sqlite", "mariadb"));

// The desk's connection to the server ended while the redemption is half written.
class RewardDeskOnServer : public RewardDesk {};

TEST_P(RewardDeskOnServer, AConnectionEndedInTheMiddleKeepsNothingOfTheRedemption)
{
    const std::string mug = reward("Mug", 50, 5);
    const int id = member("KILLED01", 300);
    // The journal's lines wait for a lock the test holds: by then the stock, the points and
    // the ledger rows are written in the desk's transaction.
    ASSERT_EQ(0u, theAppDB.execute("create trigger zkwait_journalentry before insert on "
                                   "journalentry for each row set new.description = "
                                   "if(get_lock('zkdeskwait', 280) = 1, new.description, "
                                   "new.description)"));
    // Of this test's database only: the server serves other tests at once.
    const ZKString waiting = "from information_schema.processlist where state = 'User lock' "
                             "and db = database() and info like 'insert%journalentry%'";
    std::latch held(1);
    bool locked = false, killed = false;
    std::thread killer([&] {
        zeviq::ZKValue got;
        locked =
            theAppDB.execute("select get_lock('zkdeskwait', 0)", got) == 0 && got.toInt64() == 1;
        held.count_down();
        if (!locked)
            return;
        const bool seen = zktest::eventually(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50)); // spares the server
                zeviq::ZKValue n;
                return theAppDB.execute("select count(*) " + waiting, n) == 0 && n.toInt64() == 1;
            },
            std::chrono::seconds(240));
        zeviq::ZKValue victim;
        if (seen && theAppDB.execute("select id " + waiting, victim) == 0)
            killed = theAppDB.execute(ZKString::format("kill %lld", victim.toInt64())) == 0;
        theAppDB.execute("select release_lock('zkdeskwait')", got);
    });
    held.wait();
    ASSERT_TRUE(locked) << "the test's lock";
    V *view = open();
    ASSERT_NE(view, nullptr);
    verifyBoth(view, "KILLED01", mug);
    type(view, V::IDC_COUNT, "2");
    const std::string message = clickAnswering(view, V::IDC_BOOK, "OK");
    killer.join();
    EXPECT_TRUE(killed);
    EXPECT_NE(message.find("could not be written"), std::string::npos) << message;
    // Read on a connection of its own: the desk's was ended.
    std::string after;
    int stock = -1;
    std::thread reader([&] {
        after = booked(id);
        stock = level(mug);
    });
    reader.join();
    EXPECT_EQ(after, "300 0 0 0 0");
    EXPECT_EQ(stock, 5);
    EXPECT_EQ(view->list().GetItemCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, RewardDeskOnServer, ::testing::Values("mariadb"));

} // namespace
