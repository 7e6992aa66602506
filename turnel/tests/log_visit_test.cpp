// The log-visit screen on a real offscreen view and a SQLite file: the decision of a scan as a
// table of cases (modes, presence, visit checks, flags and room) with the texts, colours and
// rows each gives; the interactive road by typed lines and by clicks on the laid-out buttons,
// the guest count, session codes, free visits and the overstay on a stand-in clock.
#include <functional>
#include <string>

#include <QTest>

#include "FixedMetricsDC.h"
#include "KioskSound.h"
#include "MainApp.h"
#include "ScreensTestSupport.h"
#include "dabrik/ContactFlag.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/InsuranceCategory.h"
#include "dabrik/InsuranceRequirement.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "screens/LogVisitHandler.h"
#include "screens/TextButton.h"

using turneltest::KioskScreens;
using zeviq::ZKString;

namespace {

// Contact flags are a bit mask, and definition 3 takes the value 1 << 3 = 8. Change this together
// with the id saved in SetUp.
constexpr int WarningFlagBit = 8; // flag definition 3

// Each test goes through arrange(), which puts the options and tables into a known state, then
// adds its rows, scans codes and reads the outcome twice: on the view (state, step, text, colours)
// and in the database (visits, quota, points). Members are not deleted between the cases of one
// test, so a loop needs a fresh code per case.
class LogVisit : public KioskScreens {
public:
    void SetUp() override
    {
        start();
        // A fatal assertion inside start() returns from start() alone, so SetUp has to look for it
        // before it goes on.
        if (HasFatalFailure())
            return;
        // With the time fixed, elapsed times come out exact: a session begun 95 minutes ago must
        // read as 1 hour 35 minutes.
        DabrikClock::set(zeviq::ZKLocalTime(zeviq::ZKDate(10, 3, 2026), 9, 0, 0));
        ContactFlag warning;
        warning.id(3);
        warning.type(ContactFlag::Warning);
        warning.text("Watch");
        ASSERT_TRUE(warning.save(false));
        // The definition is saved after start(), so this update has to follow the save, when the
        // row is there to be found.
        theDabrik.updateContactFlags();
    }

    // The options every case starts from: automatic, not interactive.
    void arrange(int mode, const std::function<void(LogVisit &)> &before)
    {
        // Rows of the previous case would decide the next one: a session left over makes a member
        // present, and a requirement left over refuses the entry.
        for (const char *table : {"visitlog", "visitsession", "insurancerequirement"})
            ASSERT_EQ(0u, theAppDB.execute(ZKString("delete from ") + table));
        install.option("InteractiveMode", 0);
        install.option("DenyAccessDuplicateVisits", 1);
        install.option("WarnDuplicateVisits", 1);
        install.option("IgnoreMemberStatus", 0);
        // A maximum of 0 sets no limit; the cases that test the room set their own in their
        // callback.
        setMaximum(0);
        // The callback runs after the defaults, so that a case can override them, and before
        // reload(), so that its options are loaded too.
        if (before)
            before(*this);
        reload();
        view.m_mode = mode;
        // The previous case may have left its result screen up; each case has to begin at the scan
        // screen.
        view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
    }

    // Writes the facility's row directly. As the helper returns void, a failed assertion ends only
    // the helper and the calling test goes on, marked as failed.
    void setMaximum(int maximum)
    {
        ASSERT_EQ(0u,
                  theAppDB.execute(ZKString::format(
                      "update facility set maxvisitors = %d where id = %d", maximum, FacilityId)));
    }

    // The style whose colours the view paints in now.
    void expectStyle(int style)
    {
        // The colours come from the handler in charge at this moment, so call this while the
        // result is still up, before timeOut().
        const TextStyle &s = theApp.m_styles[style];
        StateHandler *screen = view.currentHandler();
        EXPECT_EQ(s.background, screen->getBackgroundColor());
        EXPECT_EQ(s.font.color(), screen->getTextColor());
    }

    // The view painted on fixed metrics; every text drawn, one per line.
    std::string painted()
    {
        zktest::FixedMetricsDC dc(96, false, CSize(1024, 768));
        view.paint(dc);
        std::string out;
        for (const auto &drawn : dc.texts())
            out += drawn.text.toStdString() + "\n";
        return out;
    }

    // Clicks the screen's button of that id where the last paint of the window put it.
    void click(int id)
    {
        // repaint() paints at once, where update() would only queue it. The button rectangles must
        // be those of the real window, and painted() may just have laid the same screen out for
        // 1024 by 768.
        view.m_hWnd->repaint();
        TextButton *button = view.currentHandler()->findButton(id);
        // A missing button ends only this helper: the test runs on without the click, and its
        // later checks may fail as a consequence.
        ASSERT_NE(nullptr, button) << id;
        const CPoint centre = button->m_rect.CenterPoint();
        QTest::mouseClick(view.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(centre.x, centre.y));
    }

    // Only sets options, so it belongs in the callback of arrange(), whose reload() then loads
    // them. An entry now asks for guests, then a session code, then a confirmation.
    void interactive()
    {
        install.option("InteractiveMode", 1);
        install.option("GuestMode", 1);
        install.option("PromptForSessionCode", 1);
    }

    // Counts up over the whole test and is never reset, giving M1, M2 and so on, because members
    // stay in the database from case to case.
    int codes = 0;
    std::string nextCode() { return "M" + std::to_string(++codes); }
};

// One row of the decision table: the mode and the rows to prepare, then the step, text, colours
// and log row that a single scan must give.
struct VisitCase {
    const char *name;
    int mode;
    // Options and rows; the member to scan from the code given.
    std::function<void(LogVisit &, const std::string &code)> before;
    int param;         // of state 7
    const char *text;  // the text shown; a trailing "*" stands for the member's status
    int style;         // the colours
    const char *visit; // the rows written, "code guests"
};

// The cases run in one database, one after another. Each gets a new code, is arranged, scanned
// once and compared on the screen and in the visit log.
TEST_F(LogVisit, EachScanIsDecidedLoggedAndShownAsItShould)
{
    // A quota of -1 means unlimited visits, so the quota decides nothing unless a case asks for
    // it.
    const auto member = [](LogVisit &t, const std::string &code, int quota = -1,
                           const std::function<void(Member &)> &adjust = {}) {
        return t.addMember(code, quota, adjust);
    };
    // Makes the member present: a session without guests that began 30 minutes ago.
    const auto present = [member](LogVisit &t, const std::string &code) {
        t.addSession(member(t, code), 0, 30);
    };
    const VisitCase cases[] = {
        {"an entry at once", 0, [member](LogVisit &t, const std::string &c) { member(t, c); },
         LogVisitHandler::Result, "Member Entry Accepted", TextStyle::Entry, "1 0"},
        {"the member present leaves", 0, present, LogVisitHandler::Result, "Member Exit Accepted",
         TextStyle::Exit, "2 0"},
        {"entry only refuses a member present", 1, present, LogVisitHandler::Refused,
         "ENTRY DENIED - Member already present", TextStyle::Error, "3 0"},
        {"entry only lets a second entry in with a warning", 1,
         [present](LogVisit &t, const std::string &c) {
             // Overrides the default of 1 that arrange() has just set; the same presence that was
             // refused in the case above now gives only a warning.
             t.install.option("DenyAccessDuplicateVisits", 0);
             present(t, c);
         },
         LogVisitHandler::Warned, "ENTRY ACCEPTED - Member already present", TextStyle::Warning,
         "1 0"},
        {"exit only refuses a member not present", 2,
         [member](LogVisit &t, const std::string &c) { member(t, c); }, LogVisitHandler::Refused,
         "Member NOT present", TextStyle::Error, "3 0"},
        {"a banned member", 0,
         [member](LogVisit &t, const std::string &c) {
             member(t, c, -1, [](Member &m) { m.banned(true); });
         },
         LogVisitHandler::Refused, "Member banned, Member flagged", TextStyle::Error, "3 0"},
        {"missing requirements, and no room check after them", 0,
         [member](LogVisit &t, const std::string &c) {
             // The category is saved first because the requirement refers to it by the id that the
             // save gives.
             InsuranceCategory cover;
             cover.name("Cover");
             ASSERT_TRUE(cover.save());
             InsuranceRequirement r;
             r.set("category", cover.id());
             r.set("unittype", 12);
             r.set("unitid", FacilityId);
             ASSERT_TRUE(r.save());
             // One visitor against a maximum of 1 leaves no room either, so the text proves that
             // the missing requirement is reported alone and the scan stops there.
             t.setMaximum(1);
             t.addSession(t.addMember(t.nextCode()), 0, 5);
             member(t, c);
         },
         LogVisitHandler::Refused, "Missing requirements:\nCover", TextStyle::Error, "3 0"},
        {"a warning flag alone lets the member in", 0,
         [member](LogVisit &t, const std::string &c) {
             member(t, c, -1, [](Member &m) { m.contact().flags(WarningFlagBit); });
         },
         LogVisitHandler::Warned, "Member Entry Accepted - *", TextStyle::Warning, "1 0"},
        {"a suspended member is refused by the visit check", 0,
         [member](LogVisit &t, const std::string &c) {
             member(t, c, -1, [](Member &m) { m.suspended(true); });
         },
         LogVisitHandler::Refused, "Member flagged", TextStyle::Error, "3 0"},
        {"a full facility", 0,
         [member](LogVisit &t, const std::string &c) {
             // 19 members and one guest without a member make 20 present, exactly the maximum, so
             // the scanned member would be the 21st.
             t.setMaximum(20);
             for (int i = 0; i < 19; ++i)
                 t.addSession(t.addMember(t.nextCode()), 0, 5);
             t.addSession(0, 1, 5);
             member(t, c);
         },
         LogVisitHandler::Refused, "Insufficient space available at this facility",
         TextStyle::Error, "3 0"},
    };
    for (const VisitCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string code = nextCode();
        arrange(c.mode, [&](LogVisit &t) { c.before(t, code); });
        scan(code);
        EXPECT_EQ(CChildView::StateLogVisit, state());
        EXPECT_EQ(c.param, param());
        std::string expected = c.text;
        // The status is read from the view's member, which the scan has loaded, so the expected
        // text can only be completed after the scan.
        if (!expected.empty() && expected.back() == '*')
            expected = expected.substr(0, expected.size() - 1) +
                       view.m_member.getString("status").toUtf8();
        EXPECT_EQ(expected, text());
        expectStyle(c.style);
        EXPECT_EQ(CChildView::StateScanCard, view.nextStateIndex());
        const std::string rows = visits();
        // Compares the end of the list, where the newest row stands.
        EXPECT_EQ(c.visit, rows.substr(rows.size() - std::string(c.visit).size()));
    }
}

TEST_F(LogVisit, TheSameMemberScannedAgainLeaves)
{
    arrange(0, nullptr);
    addMember("ANN1", 8);
    scan("ANN1");
    EXPECT_EQ("Member Entry Accepted", text());
    timeOut();
    scan("ANN1");
    EXPECT_EQ("Member Exit Accepted", text());
    expectStyle(TextStyle::Exit);
    EXPECT_EQ("1 0; 2 0", visits());
    // The entry takes one visit, 8 to 7, and the exit takes none.
    EXPECT_EQ(7, count("select visitquota from member where visitquota >= 0"));
}

// The quota before and after one entry, with the status text the result screen shows for it.
struct QuotaCase {
    const char *name;
    bool quotas; // the Visit Quotas module
    int before;
    int after;
    const char *status;
};

TEST_F(LogVisit, TheResultOfAnEntryShowsTheQuotaAsTheEntryLeftIt)
{
    const QuotaCase cases[] = {
        {"counted down", true, 6, 5, "Only 5 visits remaining"},
        {"the last visit", true, 1, 0, "No visits remaining"},
        {"unlimited", true, -1, -1, ""},
        {"quotas off", false, 3, 3, "Only 3 visits remaining"},
    };
    for (const QuotaCase &c : cases) {
        SCOPED_TRACE(c.name);
        // With the module off the quota is not counted down, yet the status still tells the visits
        // left: 3 stays 3.
        arrange(0, [&c](LogVisit &t) { t.install.module(10033, c.quotas); });
        const std::string code = nextCode();
        const int id = addMember(code, c.before);
        scan(code);
        EXPECT_EQ("Member Entry Accepted", text());
        EXPECT_EQ(
            c.after,
            count(ZKString::format("select visitquota from member where id = %d", id).toUtf8()));
        // The view's own member must agree with the stored row: a copy read before the entry would
        // still show 6 instead of 5.
        EXPECT_EQ(c.after, view.m_member.visitquota());
        EXPECT_EQ(c.status, view.m_member.getString("status").toUtf8());
        // An empty text is found in every string, so searching for it would prove nothing.
        if (*c.status)
            EXPECT_NE(std::string::npos, painted().find(c.status)) << painted();
    }
}

TEST_F(LogVisit, AnInteractiveEntryTakesGuestsASessionCodeAndAClickedYes)
{
    arrange(0, [](LogVisit &t) { t.interactive(); });
    addSessionCode("SWIM", 60, 4.5);
    addMember("ANN2");
    scan("ANN2");
    EXPECT_EQ(LogVisitHandler::AskGuests, param());
    type("2");
    view.typeCharacter(13);
    EXPECT_EQ(LogVisitHandler::AskSession, param());
    scan("SWIM");
    EXPECT_EQ(LogVisitHandler::ConfirmEntry, param());
    EXPECT_NE(std::string::npos, painted().find("No. of Guests: 2"));
    // Button 20095 adds a guest to the 2 typed, and 20096 takes one away.
    click(20095);
    EXPECT_EQ(3, logVisit().guests());
    // Four clicks from 3 guests go 2, 1, 0 and 0 again: the count stops at zero. The two clicks
    // that follow bring it to the 2 that is logged.
    for (int i = 0; i < 4; ++i)
        click(20096);
    EXPECT_EQ(0, logVisit().guests());
    click(20095);
    click(20095);
    click(StateHandler::YesId);
    EXPECT_EQ(CChildView::StateSuccess, state());
    EXPECT_EQ("Member Entry Accepted", text());
    EXPECT_EQ("1 2", visits());
    EXPECT_EQ(1, count("select count(*) from visitlog where session = 'SWIM'"));
}

TEST_F(LogVisit, NoOnTheConfirmationCancelsAndEscapeWalksTheStepsBack)
{
    arrange(0, [](LogVisit &t) { t.interactive(); });
    addSessionCode("SWIM", 60, 4.5);
    addMember("ANN3");
    scan("ANN3");
    scan("1");
    scan("SWIM");
    // Each Escape (27) goes back one step: from the confirmation to the session code, to the
    // guests, to the scan screen.
    view.typeCharacter(27);
    EXPECT_EQ(LogVisitHandler::AskSession, param());
    view.typeCharacter(27);
    EXPECT_EQ(LogVisitHandler::AskGuests, param());
    view.typeCharacter(27);
    EXPECT_EQ(CChildView::StateScanCard, state());
    scan("ANN3");
    scan("1");
    scan("SWIM");
    click(StateHandler::NoId);
    EXPECT_EQ(CChildView::StateWarning, state());
    EXPECT_EQ("Member Visit Cancelled", text());
    // Neither the walk back nor the No may leave a row; the visit is written only on a Yes.
    EXPECT_EQ("", visits());
}

TEST_F(LogVisit, TheGuestCountTakesThreeDigitsAtMost)
{
    arrange(0, [](LogVisit &t) {
        t.interactive();
        // The letters make this text useless as a count; it is there to reach the guest step by a
        // function key instead of typing.
        t.install.user("turnel/FunctionKeys", "F5", "12ab");
    });
    addMember("ANN4");
    scan("ANN4");
    ASSERT_EQ(LogVisitHandler::AskGuests, param());
    const int beeps = KioskSound::beepCount();
    type("a-1234");
    EXPECT_EQ("123", view.m_input.toUtf8());
    // The beep count is a running total, so only the difference matters: "a", "-" and the fourth
    // digit "4" are refused with one beep each, while 1, 2 and 3 are taken.
    EXPECT_EQ(beeps + 3, KioskSound::beepCount());
    view.typeCharacter(27);
    ASSERT_EQ(CChildView::StateScanCard, state());
    scan("ANN4");
    // A function key's text reaches the line without the line's rules.
    view.functionKey(116, false, false);
    EXPECT_EQ(LogVisitHandler::AskGuests, param());
    EXPECT_EQ(0, logVisit().guests());
    // The refused key text must be gone from the line, or it would be joined to these digits. 999
    // is the largest count three digits allow.
    scan("999");
    EXPECT_EQ(LogVisitHandler::AskSession, param());
    EXPECT_EQ(999, logVisit().guests());
}

TEST_F(LogVisit, AnUnknownSessionCodeComesBackToTheSameStep)
{
    arrange(0, [](LogVisit &t) { t.interactive(); });
    addSessionCode("SWIM", 60, 4.5);
    addMember("ANN5");
    scan("ANN5");
    scan("0");
    scan("NOPE");
    EXPECT_EQ(CChildView::StateError, state());
    EXPECT_EQ("Invalid session code", text());
    // When the error's time is up, the visit goes on at the session code and not at the scan
    // screen, so the member need not scan again.
    timeOut();
    EXPECT_EQ(CChildView::StateLogVisit, state());
    EXPECT_EQ(LogVisitHandler::AskSession, param());
}

TEST_F(LogVisit, APresentMemberPastTheSessionsLengthIsShownTheOverstay)
{
    arrange(0, [](LogVisit &t) { t.interactive(); });
    addSessionCode("SWIM", 60, 4.5);
    // The session started 95 minutes ago and SWIM lasts 60, so the overstay is 95 - 60 = 35
    // minutes.
    addSession(addMember("ANN6"), 0, 95, "SWIM");
    scan("ANN6");
    // A member who is present goes straight to the exit's confirmation; guests and session code
    // are asked only on an entry.
    EXPECT_EQ(LogVisitHandler::ConfirmExit, param());
    EXPECT_EQ("1 hour 35 minutes", logVisit().elapsedTime().toUtf8());
    EXPECT_EQ(35, logVisit().overstay());
    const std::string texts = painted();
    EXPECT_NE(std::string::npos, texts.find("Elapsed time: 1 hour 35 minutes"));
    EXPECT_NE(std::string::npos, texts.find("**** Overstayed by 35 minutes ****"));
    scan("yes");
    EXPECT_EQ("Member Exit Accepted", text());
    EXPECT_EQ("2 0", visits());
}

TEST_F(LogVisit, AnInteractiveEntryBeyondTheMaximumIsOfferedWithAWarning)
{
    arrange(0, [](LogVisit &t) {
        t.interactive();
        t.setMaximum(20);
    });
    // The 19 members, the one guest and the member being scanned make 21, one above 20. The
    // automatic mode refuses this same situation; here the entry goes on to the guest step under a
    // warning.
    for (int i = 0; i < 19; ++i)
        addSession(addMember(nextCode()), 0, 5);
    addSession(0, 1, 5);
    addMember("ANN7");
    scan("ANN7");
    EXPECT_EQ(LogVisitHandler::AskGuests, param());
    EXPECT_NE(std::string::npos,
              painted().find(
                  "Total no. of visitors (21) will exceed facility maximum (20) by 1 visitors"));
}

struct FreeVisitCase {
    const char *name;
    const char *answer;
    int balance;
};

// The free visit costs 50 points of a balance of 80: taken, it leaves 30; declined, it leaves 80.
// The points go when the entry is confirmed, not when the offer is answered.
TEST_F(LogVisit, AFreeVisitTakenRedeemsItsPointsAndOneDeclinedNone)
{
    const FreeVisitCase cases[] = {{"taken", "yes", 30}, {"declined", "no", 80}};
    for (const FreeVisitCase &c : cases) {
        SCOPED_TRACE(c.name);
        // arrange() does not empty this table, so the rule of the first round would still be there
        // beside that of the second.
        ASSERT_EQ(0u, theAppDB.execute("delete from loyaltypointsratio"));
        arrange(0, [](LogVisit &t) { t.interactive(); });
        LoyaltyPointsRatio rule;
        rule.type(LoyaltyPointsRatio::PointsFreeVisit);
        rule.organisation(0);
        rule.facility(0);
        rule.membertype(0);
        rule.allDates(true);
        rule.allTimes(true);
        rule.allDays(true);
        rule.amount(50);
        ASSERT_TRUE(rule.save(false));
        addSessionCode(nextCode(), 60, 4.5);
        // Rebuilds the code just given to the session from the counter, so it must come before the
        // next nextCode().
        const std::string session = "M" + std::to_string(codes);
        const std::string code = nextCode();
        const int id = addMember(code);
        LoyaltyPoints balance;
        balance.id(id);
        balance.organisation(organisation);
        balance.amount(80);
        ASSERT_TRUE(balance.save());
        scan(code);
        scan("0");
        scan(session);
        ASSERT_EQ(LogVisitHandler::OfferFreeVisit, param());
        scan(c.answer);
        ASSERT_EQ(LogVisitHandler::ConfirmEntry, param());
        // A balance read before the entry is not the one shown after it.
        EXPECT_EQ(80, view.m_member.points());
        scan("yes");
        EXPECT_EQ("Member Entry Accepted", text());
        EXPECT_EQ(c.balance, view.m_member.points());
        // The stored balance is checked as well as the one shown, so that a change on the screen
        // alone does not pass.
        EXPECT_EQ(c.balance, count(ZKString::format("select amount from loyaltypoints where id = "
                                                    "%d",
                                                    id)
                                       .toUtf8()));
    }
}

} // namespace
