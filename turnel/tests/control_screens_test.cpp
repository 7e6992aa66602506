// The control screens on a real offscreen view and a SQLite file: the confirmations typed,
// clicked and escaped, the mode, the exit program's requests to a stand-in session control,
// clearing the session and logging everybody out, the door commands and quitting the window.
#include <functional>
#include <string>

#include <QApplication>
#include <QTest>

#include "FixedMetricsDC.h"
#include "MainApp.h"
#include "ScreensTestSupport.h"
#include "fennick/AppDatabase.h"
#include "mfc/CWinApp.h"
#include "screens/ConfirmationHandler.h"
#include "screens/TextButton.h"

using turneltest::KioskScreens;
using turneltest::SessionStandIn;
using zeviq::ZKString;

namespace {

class ControlScreens : public KioskScreens {
public:
    void SetUp() override
    {
        start();
        // A fatal assertion inside start() only returns from start(), so it has to be asked for
        // here before the view is used.
        if (HasFatalFailure())
            return;
        // A known mode to begin with: AUTOMODE is then refused as already set, and ENTRYMODE is a
        // real change.
        view.m_mode = CChildView::ModeAuto;
    }

    void home() { view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0); }

    // repaint() draws at once, where update() would only queue it, so the button's rectangle is
    // read after the present screen was drawn. A missing button ends only this helper; the calling
    // test goes on to its own checks.
    void click(int id)
    {
        view.m_hWnd->repaint();
        TextButton *button = view.currentHandler()->findButton(id);
        ASSERT_NE(nullptr, button) << id;
        const CPoint centre = button->m_rect.CenterPoint();
        QTest::mouseClick(view.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(centre.x, centre.y));
    }

    // Being a member of the derived class, it is installed before SetUp runs and removed before
    // the base's view is destroyed.
    SessionStandIn session;
};

struct AnswerCase {
    const char *name;
    const char *code;
    // How the question is answered.
    std::function<void(ControlScreens &)> answer;
    bool accept; // what the stand-in answers
    int state;
    const char *text;
    int logOffs, reboots, powerOffs;
};

TEST_F(ControlScreens, TheExitScreenAsksAndOnlyYesActs)
{
    // The inner lambda copies the pointer, not the text, so it may only be given strings that
    // outlive the table, such as literals.
    const auto typed = [](const char *line) { return [line](ControlScreens &t) { t.scan(line); }; };
    const AnswerCase cases[] = {
        {"LOGOFF then No typed", "LOGOFF", typed("No"), true, 6, "", 0, 0, 0},
        {"LOGOFF then No clicked", "LOGOFF", [](ControlScreens &t) { t.click(StateHandler::NoId); },
         true, 6, "", 0, 0, 0},
        {"LOGOFF then Escape", "LOGOFF", [](ControlScreens &t) { t.view.typeCharacter(27); }, true,
         6, "", 0, 0, 0},
        {"any other text counts as No", "LOGOFF", typed("maybe"), true, 6, "", 0, 0, 0},
        {"LOGOFF then Yes", "LOGOFF", typed("Yes"), true, 1, "Initiating logoff ...", 1, 0, 0},
        {"the first letter of yes", "LOGOFF", typed("y"), true, 1, "Initiating logoff ...", 1, 0,
         0},
        {"a log-off refused", "LOGOFF", typed("yes"), false, 3, "Failed to initiate logoff ...", 1,
         0, 0},
        {"REBOOT clicked Yes", "REBOOT", [](ControlScreens &t) { t.click(StateHandler::YesId); },
         true, 1, "REBOOT requested", 0, 1, 0},
        {"SHUTDOWN refused", "SHUTDOWN", typed("yes"), false, 3, "SHUTDOWN request failed", 0, 0,
         1},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.name);
        home();
        session.logOffs = session.reboots = session.powerOffs = 0;
        session.accept = c.accept;
        scan(c.code);
        // Stops the test here, since an answer given on another screen would be taken for
        // something else.
        ASSERT_EQ(CChildView::StateExitProgram, state());
        c.answer(*this);
        EXPECT_EQ(c.state, state());
        EXPECT_EQ(c.text, text());
        EXPECT_EQ(c.logOffs, session.logOffs);
        EXPECT_EQ(c.reboots, session.reboots);
        EXPECT_EQ(c.powerOffs, session.powerOffs);
        EXPECT_TRUE(view.IsWindow());
    }
}

TEST_F(ControlScreens, WhatIsTypedAsTheAnswerShowsAsItIsTyped)
{
    for (const char *code : {"QUIT", "ENTRYMODE", "CLEARSESSION"}) {
        SCOPED_TRACE(code);
        home();
        scan(code);
        // Typed without Enter, so the answer is still pending when the screen is painted.
        type("ADULT001");
        zktest::FixedMetricsDC dc(96, false, CSize(1024, 768));
        view.paint(dc);
        bool shown = false;
        for (const auto &drawn : dc.texts())
            shown = shown || drawn.text == "ADULT001";
        EXPECT_TRUE(shown);
        // Escape leaves the question before the next code is tried.
        view.typeCharacter(27);
    }
}

TEST_F(ControlScreens, TheModeAlreadySetIsRefusedAndANewOneIsShownInTheFooter)
{
    scan("AUTOMODE");
    EXPECT_EQ(CChildView::StateError, state());
    EXPECT_EQ("Already in AUTO ENTRY/EXIT mode", text());
    EXPECT_EQ(CChildView::StateScanCard, view.nextStateIndex());
    home();
    scan("ENTRYMODE");
    EXPECT_EQ("Please confirm you wish to change to ENTRY ONLY Mode",
              static_cast<ConfirmationHandler *>(view.currentHandler())->prompt().toUtf8());
    scan("yes");
    EXPECT_EQ(CChildView::StateInfo, state());
    EXPECT_EQ("ENTRY ONLY Mode Set", text());
    EXPECT_EQ(CChildView::ModeEntry, view.m_mode);
    EXPECT_NE(std::string::npos, view.modeText().toUtf8().find("Entry Mode"));
}

TEST_F(ControlScreens, LogExitAllLogsAnExitForEveryoneHereAndClearOnlyEmpties)
{
    const int ann = addMember("ANN"), bob = addMember("BOB");
    addSession(ann, 0, 10);
    addSession(bob, 2, 10);
    scan("LOGEXITALL");
    scan("yes");
    EXPECT_EQ("Exit logged for all members in current session", text());
    // Bob came with 2 guests, yet his exit row carries 0, as Ann's does.
    EXPECT_EQ("2 0; 2 0", visits());
    EXPECT_EQ(0, count("select count(*) from visitsession"));

    home();
    addSession(ann, 0, 10);
    scan("CLEARSESSION");
    scan("yes");
    EXPECT_EQ("Current Session Data Cleared", text());
    EXPECT_EQ(0, count("select count(*) from visitsession"));
    // Still the two exits from before: clearing removed the session row without logging a visit.
    EXPECT_EQ(2, count("select count(*) from visitlog"));
}

TEST_F(ControlScreens, AClearingTheDatabaseRefusesIsReportedAsAnError)
{
    addSession(addMember("ANN"), 0, 10);
    scan("LOGEXITALL");
    // Closed between question and answer, so that it is the confirmed action that meets the closed
    // database.
    theAppDB.close();
    scan("yes");
    EXPECT_EQ(CChildView::StateError, state());
    EXPECT_EQ("Exits could not be logged - nothing was changed", text());
    ASSERT_EQ(0u, theAppDB.open());
    // Ann's session must have survived the failed attempt, as the message promises.
    EXPECT_EQ(1, count("select count(*) from visitsession"));
}

TEST_F(ControlScreens, DoorCommandsActAtOnceOnlyWhileCodesAreObeyed)
{
    install.module(MainApp::ModuleDoorRelease, true);
    install.machine("common/doorrelease", "Enabled", 1);
    install.option("DoorReleaseOnCodes", 0);
    // The changed options reach the running kiosk only through a reload.
    reload();
    scan("DOORUNLOCK");
    EXPECT_EQ(CChildView::StateWarning, state());
    EXPECT_EQ("Door access not available", text());
    install.option("DoorReleaseOnCodes", 1);
    reload();
    const std::pair<const char *, const char *> commands[] = {
        {"DOORRELEASE", "Door Released"},
        {"DOORENABLE", "Door Access Enabled"},
        {"DOORDISABLE", "Door Access Disabled"},
        {"DOORUNLOCK", "Door Unlocked"},
    };
    for (const auto &[code, message] : commands) {
        SCOPED_TRACE(code);
        home();
        // No answer follows: these codes act without a confirmation.
        scan(code);
        EXPECT_EQ(CChildView::StateInfo, state());
        EXPECT_EQ(message, text());
        EXPECT_EQ(CChildView::StateScanCard, view.nextStateIndex());
    }
}

TEST_F(ControlScreens, QuitAndYesCloseTheWindow)
{
    theApp.m_pMainWnd = &view;
    scan("QUIT");
    scan("yes");
    EXPECT_EQ("Shutting down", text());
    // Waits at most 50 times 20 ms, about a second, and runs the event loop meanwhile so that a
    // queued close can be handled.
    for (int i = 0; i < 50 && view.IsWindow(); ++i)
        QTest::qWait(20);
    // Reset before the fixture destroys the view, or the global application object would keep a
    // dangling pointer.
    theApp.m_pMainWnd = nullptr;
    EXPECT_FALSE(view.IsWindow());
}

} // namespace
