// The kiosk view on a real offscreen window and a SQLite file: state switches and pending
// transitions, the input line and its keys, the scanner pause, function keys, the bar buttons,
// the footer and header measured on fixed text metrics, and the colours of a window grab.
#include <thread>

#include <QAction>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "CChildView.h"
#include "CMainFrame.h"
#include "FixedMetricsDC.h"
#include "KioskSound.h"
#include "MainApp.h"
#include "dabrik/VisitSession.h"
#include "dorvex/DBDatabase.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "lintrel/XDC.h"
#include "mfc/CMenu.h"
#include "screens/StateHandler.h"

using zeviq::ZKString;

namespace {

// A screen that keeps what it is offered; its activation sets the line settings it is given.
class RecordingScreen : public StateHandler {
public:
    RecordingScreen(CChildView *view, int index) : StateHandler(view, index) {}

    void draw(XDC &, CRect &) override {}
    // Keeps the line before calling onLine, so it is recorded even when the callback switches to
    // another screen.
    bool onInput(const ZKString &line) override
    {
        lines.push_back(line.toUtf8());
        // Calling an empty std::function throws, and most cases set none.
        if (onLine) {
            onLine(line);
        }
        return true;
    }
    // Copies the screen's settings into the view after the base class has run. A case that changes
    // maxLength or its neighbours must therefore switch to the screen again before typing.
    bool activate(int param) override
    {
        StateHandler::activate(param);
        ++activations;
        m_view->m_maxInputLength = maxLength;
        m_view->m_caseFolding = caseFolding;
        m_view->m_inputMode = inputMode;
        m_view->m_allowedChars = allowed;
        return true;
    }
    // Read when Cancel is pressed, so a case can flip the flag while the screen is showing.
    bool canCancel() override { return cancellable; }

    std::vector<std::string> lines;
    std::function<void(const ZKString &)> onLine;
    int activations = 0;
    // The longest line the view accepts; 0 sets no limit.
    int maxLength = 0;
    // 1 folds typed letters to upper case, 2 to lower case, and 0 leaves them as typed.
    int caseFolding = 0;
    // 3 accepts digits only; 0 lets letters through as well.
    int inputMode = 0;
    ZKString allowed;
    bool cancellable = true;
};

// Fixture for a view on its own installation and database. SetUp puts the options at known values,
// a case changes those it needs, and open() then makes the window. Options changed after open()
// may need createButtons(), refreshTotals() or an options message before the view shows them.
class KioskView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a configuration.
        ASSERT_TRUE(theAppConfig.init(MainApp::ProgramId, nullptr, true, true))
            << db::DBDatabase::lastErrorText().toUtf8();
        theApp.loadStyles();
        // theApp is global and outlives a case, so the options that cases change are put back here
        // and not left to the case before.
        theApp.m_handleNonStdScanner = false;
        theApp.m_interactiveMode = 0;
        theApp.m_displayTitle = true;
        theApp.m_displayLocation = false;
        theApp.m_displayMode = true;
        theApp.m_displayOnScreenKeyboard = false;
        theApp.m_doorReleaseEnabled = false;
        theApp.m_title = "Front Desk";
        theApp.m_facility.clear();
        // Sessions and guest counts in these cases are stored for facility 3, so the view has to
        // stand for the same one.
        theApp.m_facility.id(3);
        theApp.m_organisation.clear();
        theApp.m_backgroundImage = ZKString();
        install.module(MainApp::ModuleGuests, true);
        install.module(MainApp::ModuleVisitors, false);
        install.module(MainApp::ModuleDoorRelease, false);
    }

    void TearDown() override
    {
        // Cases that fail before open() have no window. Where there is one, it goes before the
        // database is closed.
        if (view.IsWindow()) {
            view.DestroyWindow();
        }
        theAppConfig.closeDatabase();
    }

    // The view on a shown offscreen window; screen 6 and 15 are recording screens.
    void open(int width = 800, int height = 600)
    {
        ASSERT_TRUE(
            view.Create(nullptr, ZKString(), WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0));
        // Both recording screens go in before the setState below, so the scan screen it activates
        // is already the recording one.
        scan = install6(CChildView::StateScanCard);
        form = install6(CChildView::StateSelfRegistration);
        view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
        view.m_hWnd->show();
        // Key clicks and window grabs in the cases need a window that is really exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.m_hWnd));
    }

    // Puts a recording screen in the given slot. The view takes ownership, and the plain pointer
    // taken before the move stays valid only until that slot is given another handler.
    RecordingScreen *install6(int index)
    {
        auto screen = std::make_unique<RecordingScreen>(&view, index);
        RecordingScreen *raw = screen.get();
        view.setHandler(index, std::move(screen));
        return raw;
    }

    // Feeds characters straight to the view, past the window's key events that QTest::keyClick
    // goes through. The cast keeps bytes above 127 from turning negative.
    void type(const char *text)
    {
        for (const char *p = text; *p; ++p) {
            view.typeCharacter(static_cast<unsigned char>(*p));
        }
    }

    // Stores members as one session row apiece and guests as a single count. It returns void
    // because the ASSERT macros leave the function with a bare return.
    void addSessions(int members, int guests)
    {
        for (int i = 0; i < members; ++i) {
            VisitSession row;
            // Different numbers from 100 up keep the members apart.
            row.member(100 + i);
            row.logcode(1);
            row.guests(0);
            row.setStandardLoggingParams(1, 3, "desk", "host", 0, 0, MainApp::ProgramId);
            ASSERT_TRUE(row.save());
        }
        // Without guests no count is stored, so the view must also cope with its absence.
        if (guests > 0) {
            ASSERT_TRUE(VisitSession::changeGuests(1, 3, guests));
        }
    }

    turneltest::KioskInstallation install;
    CChildView view;
    RecordingScreen *scan = nullptr;
    RecordingScreen *form = nullptr;
};

TEST_F(KioskView, FooterCountsThePeoplePresentAndTheRoomLeft)
{
    struct Case {
        int members;
        int guests;
        // 0 means no maximum, and the footer then says nothing about room.
        int maximum;
        bool guestsModule;
        const char *text;
    };
    // Members and guests count together against the maximum: 10 - 7 leaves 3 spaces, while 8 + 3 =
    // 11 of 10 reads FULL and not a negative number. A count of one takes the singular.
    const Case cases[] = {
        {1, 0, 0, true, "1 member, 0 guests"},
        {0, 1, 0, true, "0 members, 1 guest"},
        {2, 0, 0, false, "2 members"},
        {10, 0, 10, true, "10 members, 0 guests - FULL"},
        {7, 0, 10, true, "7 members, 0 guests - 3 spaces available"},
        {9, 0, 10, true, "9 members, 0 guests - 1 space available"},
        {8, 3, 10, true, "8 members, 3 guests - FULL"},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Sessions of the previous case would otherwise add to this one's.
        ASSERT_TRUE(VisitSession::removeRecords(0, 0));
        addSessions(c.members, c.guests);
        install.module(MainApp::ModuleGuests, c.guestsModule);
        theApp.m_facility.maxVisitors(c.maximum);
        // Sessions, module and maximum are in place before this call, and the text is read after
        // it.
        view.refreshTotals();
        EXPECT_EQ(c.text, view.totalsText().toUtf8());

        zktest::FixedMetricsDC dc(96, false, CSize(800, 600));
        view.paint(dc);
        // The checks in the loop run only on a matching text, so the flag catches a footer that
        // was not drawn.
        bool drawn = false;
        for (const auto &item : dc.texts()) {
            if (item.text == QString::fromUtf8(c.text)) {
                drawn = true;
                EXPECT_EQ(800, item.rect.right);
                EXPECT_EQ(view.footerRect().bottom, item.rect.bottom);
            }
        }
        EXPECT_TRUE(drawn);
    }
}

TEST_F(KioskView, TypingFollowsTheLineSettings)
{
    struct Case {
        const char *name;
        int maxLength;
        int caseFolding;
        int inputMode;
        const char *allowed;
        const char *keys;
        const char *line;
        // One beep for each key that was refused.
        int beeps;
    };
    // A refused key is dropped and typing goes on: "12a3" gives "123" and one beep. A blank is
    // refused only at the start of the line, so " A B" keeps its second one. A semicolon starts a
    // stripe, whose characters stay out of the line.
    const Case cases[] = {
        {"scan card: a 17th character beeps", 16, 1, 0, "", "abcdefghijklmnopq", "ABCDEFGHIJKLMNOP",
         1},
        {"scan card: upper case", 16, 1, 0, "", "abc", "ABC", 0},
        {"lower case", 0, 2, 0, "", "AbC", "abc", 0},
        {"digits only", 0, 0, 3, "", "12a3", "123", 1},
        {"digits at their limit", 2, 0, 3, "", "123", "12", 1},
        {"allowed characters", 0, 0, 0, "AB", "ABCA", "ABA", 1},
        {"a blank first", 0, 0, 0, "", " A B", "A B", 1},
        {"a tab first", 0, 0, 0, "", "\tA", "A", 1},
        {"a stripe holds its blanks", 0, 0, 0, "", ";A B", "", 0},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scan->maxLength = c.maxLength;
        scan->caseFolding = c.caseFolding;
        scan->inputMode = c.inputMode;
        scan->allowed = c.allowed;
        // Going to the error screen and back activates the scan screen afresh, which brings this
        // case's settings into the view and starts with an empty line.
        view.setState(CChildView::StateError, 0, ZKString(), 0, 0, 0);
        view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
        // The beep count runs on across cases, so only the difference matters.
        const int before = KioskSound::beepCount();
        type(c.keys);
        EXPECT_EQ(c.line, view.m_input.toUtf8());
        EXPECT_EQ(c.beeps, KioskSound::beepCount() - before);
    }
    // The last case ended without Enter, so its stripe is still held, with its semicolon and its
    // blank.
    EXPECT_EQ(";A B", view.stripeBuffer().toUtf8());
}

TEST_F(KioskView, AStripeIsCapturedAndSubmittedParsed)
{
    open();
    // Only the part between the start sign and the separator is submitted: ";1234=99?" gives
    // "1234".
    type(";1234=99?");
    EXPECT_TRUE(view.isCapturingStripe());
    EXPECT_EQ("", view.m_input.toUtf8());
    // 13 is the Enter key, which ends the capture as well as submitting.
    view.typeCharacter(13);
    EXPECT_EQ(std::vector<std::string>{"1234"}, scan->lines);
    EXPECT_FALSE(view.isCapturingStripe());

    // Backspace on an empty stripe buffer ends the capture.
    type(";");
    // The first backspace (8) removes the semicolon and leaves an empty buffer with the capture
    // still on; the second one ends it.
    view.typeCharacter(8);
    EXPECT_TRUE(view.isCapturingStripe());
    view.typeCharacter(8);
    EXPECT_FALSE(view.isCapturingStripe());
    // With the capture over, characters go to the input line again.
    type("A");
    EXPECT_EQ("A", view.m_input.toUtf8());
}

TEST_F(KioskView, EscapeEmptiesTheLineAndItsSettings)
{
    open();
    scan->maxLength = 16;
    scan->caseFolding = 1;
    // Activating again brings the limit and the folding into the view, so that Escape has
    // something to clear.
    view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
    type("ab");
    // 27 is Escape. It clears the view's copies; the screen keeps its 16 and 1 for the next
    // activation.
    view.typeCharacter(27);
    EXPECT_EQ("", view.m_input.toUtf8());
    EXPECT_EQ(0, view.m_maxInputLength);
    EXPECT_EQ(0, view.m_caseFolding);
    EXPECT_TRUE(scan->lines.empty());
}

TEST_F(KioskView, AKeyDuringAResultReturnsToTheScanScreenFirst)
{
    open();
    // Taken after open(), which has already activated the scan screen.
    const int activations = scan->activations;
    // Ten seconds is long enough that the key, and not the timer, brings the scan screen back.
    view.setState(CChildView::StateError, 0, "Invalid ID/Code", CChildView::StateScanCard, 0,
                  10000);
    EXPECT_TRUE(view.isTimerRunning(CChildView::TimerState));
    QTest::keyClick(view.m_hWnd, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(CChildView::StateScanCard, view.stateIndex());
    EXPECT_EQ(activations + 1, scan->activations);
    // The key that ends the result is not lost: it becomes the first character of the new line.
    EXPECT_EQ("x", view.m_input.toUtf8());
    EXPECT_EQ("", view.m_stateText.toUtf8());
    // A timer left running would later switch screens under someone who is typing.
    EXPECT_FALSE(view.isTimerRunning(CChildView::TimerState));
}

TEST_F(KioskView, AResultReturnsHomeAfterItsTimeout)
{
    open();
    view.setState(CChildView::StateSuccess, 0, "Member Entry Accepted", CChildView::StateScanCard,
                  0, 50);
    EXPECT_EQ(CChildView::StateSuccess, view.stateIndex());
    // qWaitFor runs the event loop, without which the 50 ms timer could not fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.stateIndex() == CChildView::StateScanCard; }));
    EXPECT_FALSE(view.isTimerRunning(CChildView::TimerState));
}

TEST_F(KioskView, AnEmptySlotKeepsThePreviousScreen)
{
    open();
    view.setHandler(CChildView::StateVisitorIn, nullptr);
    view.setState(CChildView::StateVisitorIn, 0, ZKString(), 0, 0, 0);
    // The state number moves on although the slot is empty, while input and drawing stay with the
    // last screen that had a handler.
    EXPECT_EQ(CChildView::StateVisitorIn, view.stateIndex());
    EXPECT_EQ(scan, view.currentHandler());
}

TEST_F(KioskView, TheScannerPauseSubmitsOnTheScanScreenOnly)
{
    theApp.m_handleNonStdScanner = true;
    open();
    // The scan-card screen goes on to the form, where a name is typed slowly.
    scan->onLine = [&](const ZKString &) {
        view.setState(CChildView::StateSelfRegistration, 0, ZKString(), 0, 0, 0);
    };
    // No Enter follows, so only the pause after the last key can submit the code.
    QTest::keyClicks(view.m_hWnd, "ab12");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scan->lines.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"ab12"}, scan->lines);
    // The rest of the case is about the form and means nothing on another screen.
    ASSERT_EQ(CChildView::StateSelfRegistration, view.stateIndex());

    QTest::keyClicks(view.m_hWnd, "Jo");
    // Four times the scanner's pause, so a timer still active on the form would have submitted
    // "Jo" by now.
    QTest::qWait(4 * CChildView::ScannerMs);
    EXPECT_TRUE(form->lines.empty());
    EXPECT_EQ("Jo", view.m_input.toUtf8());
    QTest::keyClick(view.m_hWnd, Qt::Key_Return);
    EXPECT_EQ(std::vector<std::string>{"Jo"}, form->lines);
}

TEST_F(KioskView, WithoutTheScannerOptionACodeStaysInTheLine)
{
    open();
    QTest::keyClicks(view.m_hWnd, "ab12");
    // Long enough for the pause to pass; SetUp has switched the scanner option off.
    QTest::qWait(2 * CChildView::ScannerMs);
    EXPECT_TRUE(scan->lines.empty());
    EXPECT_EQ("ab12", view.m_input.toUtf8());
}

TEST_F(KioskView, FunctionKeysSubmitTheirTexts)
{
    // A key's text is stored under its name, with any modifiers in front.
    install.user("turnel/FunctionKeys", "F5", "PLAIN");
    install.user("turnel/FunctionKeys", "Shift_Ctrl_F5", "BOTH");
    // The key table is filled here, so the texts have to be stored before it.
    theApp.loadFunctionKeys(0, theApp.m_functionKeys);
    open();
    type("x");
    // F4 has no text, so it neither submits nor disturbs the line.
    QTest::keyClick(view.m_hWnd, Qt::Key_F4);
    EXPECT_TRUE(scan->lines.empty());
    EXPECT_EQ("x", view.m_input.toUtf8());
    // The key's text is added to what was typed and the whole is submitted: "x" and "PLAIN" give
    // "xPLAIN". The line is then empty, so the next key submits "BOTH" alone.
    QTest::keyClick(view.m_hWnd, Qt::Key_F5);
    QTest::keyClick(view.m_hWnd, Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
    // The extra parentheses keep the macro from splitting its arguments at the commas in the
    // braces.
    EXPECT_EQ((std::vector<std::string>{"xPLAIN", "BOTH"}), scan->lines);
}

TEST_F(KioskView, TheModeCommandsChangeTheModeAndGreyTheCurrentOne)
{
    open();
    // SendMessage returns after the command has been handled, so the mode can be checked at once.
    view.SendMessage(WM_COMMAND, CChildView::CommandEntryMode, 0);
    EXPECT_EQ(CChildView::ModeEntry, view.m_mode);
    EXPECT_FALSE(view.IsCommandEnabled(CChildView::CommandEntryMode));
    EXPECT_TRUE(view.IsCommandEnabled(CChildView::CommandExitMode));
    EXPECT_EQ("Entry Mode", view.modeText().toUtf8());
    view.SendMessage(WM_COMMAND, CChildView::CommandExitMode, 0);
    EXPECT_EQ("Exit Mode", view.modeText().toUtf8());
    // The interactive option takes over the mode text, whatever mode was chosen before.
    theApp.m_interactiveMode = 1;
    EXPECT_EQ("Interactive Mode", view.modeText().toUtf8());
}

TEST_F(KioskView, TheMemberCommandsOfTheContextMenuShowDisabled)
{
    open();
    for (UINT id : {CChildView::CommandSelectMember, CChildView::CommandSearchMember}) {
        EXPECT_FALSE(view.IsCommandEnabled(id)) << id;
        // The context menu's item, updated as the menu does before it opens.
        CMainFrame::addResources();
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(129));
        CMenu *popup = menu.GetSubMenu(0);
        ASSERT_NE(nullptr, popup);
        QAction *item = popup->findItem(id);
        // A null item would be dereferenced below, so the case stops here if the menu lacks the
        // command.
        ASSERT_NE(nullptr, item);
        CCmdUI ui(id, item);
        // The update message lets the view's handler enable or disable the item through ui, so the
        // menu is checked along with IsCommandEnabled.
        view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
        EXPECT_FALSE(item->isEnabled()) << id;
    }
}

TEST_F(KioskView, CancelLeavesOnlyAScreenThatAllowsIt)
{
    open();
    RecordingScreen *visit = install6(CChildView::StateLogVisit);
    visit->cancellable = false;
    view.setState(CChildView::StateLogVisit, 0, ZKString(), 0, 0, 0);
    // The screen refuses, so the view must stay where it is.
    view.onButton(CChildView::ButtonCancel);
    EXPECT_EQ(CChildView::StateLogVisit, view.stateIndex());
    // The flag changes without a new activation, so the view has to ask the screen again on the
    // next Cancel.
    visit->cancellable = true;
    view.onButton(CChildView::ButtonCancel);
    EXPECT_EQ(CChildView::StateScanCard, view.stateIndex());
}

TEST_F(KioskView, TheBarAndTheHeaderFollowTheOptionsAndTheModules)
{
    struct Case {
        int interactive;
        bool guests;
        bool visitors;
        bool location;
        // Button ids in the order of the bar.
        std::vector<int> bar;
    };
    // Without interactive mode there is no bar, whichever modules are on. Otherwise 1, the Cancel
    // button, comes last; the guests module puts 2 and 3 before it, and the visitors module adds 4
    // and 5 after those.
    const Case cases[] = {
        {0, true, true, false, {}},
        {0, true, true, true, {}},
        {1, false, false, false, {1}},
        {1, true, false, true, {2, 3, 1}},
        {1, true, true, false, {2, 3, 4, 5, 1}},
    };
    theApp.m_location = "Main entrance";
    open();
    for (const Case &c : cases) {
        // The options read as four digits, so the fourth case is traced as 1101.
        SCOPED_TRACE(c.interactive * 1000 + c.guests * 100 + c.visitors * 10 + c.location);
        theApp.m_interactiveMode = c.interactive;
        theApp.m_displayLocation = c.location;
        install.module(MainApp::ModuleGuests, c.guests);
        install.module(MainApp::ModuleVisitors, c.visitors);
        // As after an options load.
        view.SendMessage(WM_OPTIONSLOADED, 0, 0);
        std::vector<int> ids;
        for (const Button *b : view.bar()) {
            ids.push_back(b->m_id);
        }
        EXPECT_EQ(c.bar, ids);

        // The header on fixed metrics: the title (24 points, 40 pixels), the location line
        // (16 points, 26 pixels) and the tallest button face.
        zktest::FixedMetricsDC dc(96, false, CSize(800, 600));
        view.paint(dc);
        // The front button gives the height of the row, and without a bar the row takes none.
        const int buttons = c.bar.empty() ? 0 : view.bar().front()->size().cy;
        // The location line adds its 26 only when shown, so the first case measures 40 and the
        // second 66.
        EXPECT_EQ(40 + (c.location ? 26 : 0) + buttons, view.headerRect().Height());
        bool cancelDrawn = false;
        bool locationDrawn = false;
        for (const auto &item : dc.texts()) {
            cancelDrawn = cancelDrawn || item.text == "Cancel";
            locationDrawn = locationDrawn || item.text == "Main entrance";
        }
        EXPECT_EQ(!c.bar.empty(), cancelDrawn);
        EXPECT_EQ(c.location, locationDrawn);
    }
}

TEST_F(KioskView, TheCancelButtonStartsDisabledAndTheDoorButtonsNeedTheRelay)
{
    // Set before open(), so the bar already exists when the window is made.
    theApp.m_interactiveMode = 1;
    open();
    ASSERT_NE(nullptr, view.findButton(CChildView::ButtonCancel));
    // On the scan screen there is nothing to cancel.
    EXPECT_FALSE(view.findButton(CChildView::ButtonCancel)->m_enabled);
    EXPECT_EQ(nullptr, view.findButton(CChildView::ButtonReleaseDoor));
    install.module(MainApp::ModuleDoorRelease, true);
    install.machine("common/doorrelease", "Enabled", 1);
    // The bar is built from module and settings at this moment, so it has to be made again after
    // they change.
    view.createButtons();
    ASSERT_NE(nullptr, view.findButton(CChildView::ButtonReleaseDoor));
    EXPECT_EQ(CChildView::ButtonReleaseDoor, view.bar().front()->m_id);
}

TEST_F(KioskView, GuestButtonsCountGuestsNeverBelowNoneAndLogEachOne)
{
    theApp.m_interactiveMode = 1;
    // Guests are counted by organisation and facility, here 1 and 3, the pair the record is loaded
    // with below.
    theApp.m_organisation.id(1);
    open();
    // The count runs 1, 2, 1, 0, 0, 1. If it went below none, the last guest would bring it to 0
    // and not to 1.
    for (int id :
         {CChildView::ButtonGuestIn, CChildView::ButtonGuestIn, CChildView::ButtonGuestOut,
          CChildView::ButtonGuestOut, CChildView::ButtonGuestOut, CChildView::ButtonGuestIn}) {
        view.onButton(id);
    }
    VisitSession guests;
    ASSERT_TRUE(guests.load(0, 1, 3));
    EXPECT_EQ(1, guests.guests());
    // Neither total can really be -1, so a value that getTotals did not fill in would show.
    int members = -1;
    int present = -1;
    view.getTotals(members, present);
    EXPECT_EQ(0, members);
    EXPECT_EQ(1, present);
    db::DBRecordSet rows;
    // Ordering by id returns the log in the order the buttons were pressed.
    ASSERT_EQ(0u, theAppDB.execute("select member, logcode, guests, organisation, facility, "
                                   "software from visitlog order by id",
                                   rows));
    std::string logged;
    // Joins the columns with blanks and ends a row with "; ", so the whole log is compared as one
    // text.
    for (auto it = rows.iterator(); it.hasNext();) {
        const db::DBRecord &row = it.next();
        for (int c = 0; c < row.columnCount(); ++c) {
            logged += row.getString(c).toUtf8() + (c + 1 < row.columnCount() ? " " : "; ");
        }
    }
    // The second column is 1 for a guest in and 2 for one out. The third guest out is logged as
    // well, although the count was already at none.
    EXPECT_EQ("0 1 1 1 3 20002; 0 1 1 1 3 20002; 0 2 1 1 3 20002; 0 2 1 1 3 20002; "
              "0 2 1 1 3 20002; 0 1 1 1 3 20002; ",
              logged);
}

TEST_F(KioskView, TheDoorStateArrivesFromAnotherThread)
{
    // The mode text names the door only for a kiosk that has door release enabled.
    theApp.m_doorReleaseEnabled = true;
    open();
    // The post only queues the message. Even after the thread has been joined, the state changes
    // when this thread handles its events, hence the wait below.
    std::thread door([&] { view.PostMessage(WM_DOORSTATE, 2, 0); });
    door.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.doorState() == 2; }));
    EXPECT_EQ("Auto Mode, Door Locked", view.modeText().toUtf8());
}

TEST_F(KioskView, AMessageScreenShowsItsStyleOnTheWindow)
{
    struct Case {
        int state;
        int style;
    };
    const Case cases[] = {
        {CChildView::StateInfo, TextStyle::Normal},
        {CChildView::StateError, TextStyle::Error},
        {CChildView::StateWarning, TextStyle::Warning},
        {CChildView::StateSuccess, TextStyle::Accepted},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        view.setState(c.state, 0, "Message", CChildView::StateScanCard, 0, 0);
        const QImage grab = view.m_hWnd->grab().toImage();
        const COLORREF bg = theApp.m_styles[static_cast<size_t>(c.style)].background;
        // The point lies near the left edge at half height, clear of the header, the footer and
        // the centred message. A COLORREF holds red in its low byte, so the parts are taken out
        // one by one.
        EXPECT_EQ(QColor(GetRValue(bg), GetGValue(bg), GetBValue(bg)), grab.pixelColor(5, 300));
    }
}

TEST_F(KioskView, TheBackgroundImageCoversTheWindowOrLeavesThePlainColour)
{
    struct Case {
        const char *file;
        // An invalid colour marks the case where the picture itself should show.
        QColor centre;
    };
    // The green face is (20, 150, 40) lit from the top: its middle row is a little lighter.
    const Case cases[] = {
        {ZK_RESOURCE_DIR "/turnel/Buttons/button-rectangle-green.png", QColor()},
        {ZK_RESOURCE_DIR "/turnel/Buttons/no-such-file.png", QColor(255, 255, 255)},
        {ZK_RESOURCE_DIR "/turnel/beep.wav", QColor(255, 255, 255)},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The grab paints anew and picks up the changed file name, so no options message is
        // needed.
        theApp.m_backgroundImage = c.file;
        const QColor pixel = view.m_hWnd->grab().toImage().pixelColor(400, 300);
        if (c.centre.isValid()) {
            EXPECT_EQ(c.centre, pixel);
        } else {
            // The plain green leads red by 130 and blue by 110, so a margin of 50 allows for the
            // lighting and still rules out white.
            EXPECT_GT(pixel.green(), pixel.red() + 50);
            EXPECT_GT(pixel.green(), pixel.blue() + 50);
        }
    }
}

TEST_F(KioskView, TheTextCursorIsPlacedShownAndBlinks)
{
    open();
    TextCursor &cursor = view.textCursor();
    ASSERT_TRUE(cursor.IsWindow());
    // Hidden until a form places it, although the view was shown after it was made.
    EXPECT_FALSE(cursor.IsWindowVisible());
    // The third value is the height, 18; the width is a single pixel.
    cursor.place(20, 30, 18, true);
    CRect rect;
    cursor.GetWindowRect(&rect);
    EXPECT_EQ(1, rect.Width());
    EXPECT_EQ(18, rect.Height());
    EXPECT_TRUE(cursor.IsWindowVisible());
    const bool first = cursor.blinkOn();
    // Waiting for a change and not for a given phase makes the check independent of where the
    // blinking started.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cursor.blinkOn() != first; }));
    // Escape resets the input, which hides the cursor.
    view.typeCharacter(27);
    EXPECT_FALSE(cursor.IsWindowVisible());
}

TEST_F(KioskView, ThePhotoLoaderDecodesOnItsOwnThread)
{
    open();
    struct Case {
        const char *file;
        bool loaded;
    };
    const Case cases[] = {
        {ZK_RESOURCE_DIR "/turnel/Buttons/button-rectangle-green.png", true},
        {ZK_RESOURCE_DIR "/turnel/Buttons/no-such-file.png", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        CPicture picture;
        // The picture starts out loaded, so a file that cannot be read has to clear it; an
        // untouched picture would fail the case.
        picture.Load(QImage(4, 4, QImage::Format_RGB32));
        // Declared after the picture it writes to, so it is destroyed first.
        PictureLoader loader(&view, &picture);
        // The name is set before the thread starts, so the thread finds it in place.
        loader.setFilename(c.file);
        ASSERT_TRUE(loader.start());
        // The picture is read only once the loader's thread has stopped writing to it.
        ASSERT_TRUE(loader.waitUntilStopped(10000));
        EXPECT_EQ(c.loaded, static_cast<bool>(picture.IsLoaded()));
    }
}

} // namespace
