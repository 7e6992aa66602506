// The options sheet offscreen on a SQLite file: the pages the module switches allow, the two
// save passes and the pages that save nothing unless shown, each page's values and enabling
// rules, its file, font and colour dialogs, and the kiosk taking the new options at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <fstream>

#include "AdvertNotifier.h"
#include "AppTestSupport.h"
#include "Eventually.h"
#include "MainApp.h"
#include "MessageServer.h"
#include "ModalAnswer.h"
#include "brisco/ZKAdvert.h"
#include "dabrik/Facility.h"
#include "dabrik/MemberType.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "options/OptionsWizard.h"
#include "options/OptionsWizardDisplay.h"
#include "options/OptionsWizardDoorRelease.h"
#include "options/OptionsWizardGuests.h"
#include "options/OptionsWizardNotify.h"
#include "options/OptionsWizardProgram.h"
#include "options/OptionsWizardRegistration.h"
#include "options/OptionsWizardSound.h"
#include "options/OptionsWizardStyles.h"
#include "options/OptionsWizardVisitors.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKResource.h"

using turneltest::KioskInstallation;
using zeviq::toQString;
using zeviq::ZKString;

namespace {

constexpr const char *Options = "turnel/options";

// The kiosk's installation with its database open, the program's strings searched first, and
// every module the sheet asks about off.
class OptionsSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration comes first, since the path of the strings file is asked from it and
        // the module switches below are set in it.
        ASSERT_TRUE(theAppConfig.init(MainApp::ProgramId, nullptr, true, true));
        ASSERT_TRUE(strings.load(theAppConfig.getResourceFile("turnel/Turnel.strings")));
        zeviq::ZKResource::insertModule(&strings, 0);
        for (int module :
             {MainApp::ModuleGuests, MainApp::ModuleVisitors, MainApp::ModulePreRegistration,
              MainApp::ModuleSelfRegistration, MainApp::ModuleDoorRelease, 10004}) {
            setModule(module, false);
        }
    }
    void TearDown() override
    {
        // The resource list was given the address of strings, a fixture member, so the module is
        // taken out before the fixture is destroyed.
        zeviq::ZKResource::removeModule(&strings);
        theAppConfig.closeDatabase();
    }

    // Also the modules an installation cannot switch off.
    void setModule(int id, bool on)
    {
        // Has to come before the switch: a module marked as one that cannot be disabled would
        // otherwise stay on when a test wants it off.
        theAppConfig.findOrCreateModule(id)->canBeDisabled(true);
        install.module(id, on);
    }

    // Every module that adds a page, and the door release installed.
    void allModules()
    {
        for (int module :
             {MainApp::ModuleGuests, MainApp::ModuleVisitors, MainApp::ModulePreRegistration,
              MainApp::ModuleSelfRegistration, MainApp::ModuleDoorRelease}) {
            setModule(module, true);
        }
        // The door page needs both its module and an installed door release;
        // PagesFollowTheModuleSwitches shows that one of the two is not enough.
        install.machine("common/doorrelease", "Enabled", 1);
    }

    // Tells a missing key from one stored with an empty text. The default starts with a control
    // character that the tests store in no option, so getting it back means that the key is not
    // there.
    static bool stored(const char *key)
    {
        const ZKString missing("\x01missing");
        return theAppConfig.getRegistryString(Options, key, missing,
                                              zeviq::ZKRegistryCurrentUser) != missing;
    }
    // A missing key reads as -12345. An expected 0 therefore proves that the key was written, not
    // just that nothing was found.
    static int storedInt(const char *key)
    {
        return theAppConfig.getRegistryInteger(Options, key, -12345, zeviq::ZKRegistryCurrentUser);
    }
    // A missing key reads as "(none)", so a test can tell it from a key that was stored with an
    // empty text.
    static std::string storedText(const char *key)
    {
        return theAppConfig
            .getRegistryString(Options, key, ZKString("(none)"), zeviq::ZKRegistryCurrentUser)
            .toUtf8();
    }

    KioskInstallation install;
    zeviq::ZKResourceModule strings;
};

// Delivers what is already posted and then handles the remaining pending events, so that a page
// change, a click or typed text has had its effect before the test looks at the controls.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Opens the options as the application's Options command does (the sheet made, loaded, run
// and, after OK, saved once more) with drive acting on the sheet once it shows; drive ends
// it by pressing a button.
INT_PTR runOptions(const std::function<void(OptionsWizard &)> &drive)
{
    OptionsWizard sheet;
    sheet.LoadData();
    // Queued before DoModal(), which does not return until the sheet ends; the timer fires inside
    // its event loop. The references stay good for that reason, and a drive that presses no button
    // would leave the loop running.
    QTimer::singleShot(0, [&] {
        settle();
        drive(sheet);
    });
    const INT_PTR result = sheet.DoModal();
    if (result == IDOK) {
        // The second pass. The button press inside drive made the first one, which covers the
        // pages that were shown; this one goes over the pages again, as the application does after
        // OK.
        sheet.SaveData();
    }
    return result;
}

// The page of that template, made the active one so that its controls exist.
template <typename Page>
Page &show(OptionsWizard &sheet)
{
    // Found by the template number, not by position, because the position moves with the modules
    // switched on. The page belongs to the sheet, so the reference is good only inside drive.
    auto *page = dynamic_cast<Page *>(sheet.GetPageID(Page::IDD));
    EXPECT_NE(page, nullptr);
    sheet.SetActivePage(page);
    settle();
    return *page;
}

// The Qt widget behind a control, for the QTest calls and casts below. A number the page does not
// have fails the test with that number named and gives null.
QWidget *control(CWnd &page, int id)
{
    CWnd *wnd = page.GetDlgItem(id);
    EXPECT_NE(wnd, nullptr) << "no control " << id;
    return wnd ? wnd->m_hWnd : nullptr;
}

// Clicks a button; a check box or radio button on its box, which a wide one's middle may miss.
void click(CWnd &page, int id)
{
    // A check box 200 pixels wide is clicked 6 pixels from its left edge, on the box itself, not
    // at 100, where there may be neither box nor label. A push button is clicked in its middle.
    QWidget *button = control(page, id);
    const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      box ? QPoint(6, button->height() / 2) : button->rect().center());
    settle();
}

// The cast is to the common base of check boxes and radio buttons, so one helper reads both kinds.
bool ticked(CWnd &page, int id)
{
    return qobject_cast<QAbstractButton *>(control(page, id))->isChecked();
}

bool enabled(CWnd &page, int id) { return control(page, id)->isEnabled(); }

// Read through the window, not through a Qt class, so the same call serves labels and edits.
QString text(CWnd &page, int id) { return toQString(page.GetDlgItem(id)->GetWindowText()); }

// Replaces an edit's text as typing over its selected text would.
void type(CWnd &page, int id, const QString &value)
{
    // Key presses make the edit report an edit by the user, which setText() would not do, and
    // pages may mark themselves changed by it. The fatal check is possible because this helper
    // returns nothing.
    auto *edit = qobject_cast<QLineEdit *>(control(page, id));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, value);
    settle();
}

// A function of its own so that runOptions(ok) can take it as a complete drive: open the sheet and
// press OK, with no page shown by the test.
void ok(OptionsWizard &sheet) { sheet.PressButton(IDOK); }

TEST_F(OptionsSheet, PagesFollowTheModuleSwitches)
{
    struct Case {
        const char *name;
        std::vector<int> modules;
        int doorInstalled;
        std::vector<UINT> pages;
    };
    // The pages 801, 807, 803 and 802 come in every row, the first two ahead of the module pages
    // and the last two behind them. Either registration module alone brings page 811, and both
    // together bring it once.
    const Case cases[] = {
        {"no module", {}, 1, {801, 807, 803, 802}},
        {"every module",
         {MainApp::ModuleGuests, MainApp::ModuleVisitors, MainApp::ModulePreRegistration,
          MainApp::ModuleSelfRegistration, MainApp::ModuleDoorRelease},
         1,
         {801, 807, 806, 810, 809, 811, 803, 802}},
        {"door module without the door installed",
         {MainApp::ModuleDoorRelease},
         0,
         {801, 807, 803, 802}},
        {"door installed without the module", {}, 1, {801, 807, 803, 802}},
        {"pre-registration alone", {MainApp::ModulePreRegistration}, 0, {801, 807, 811, 803, 802}},
        {"self-registration alone",
         {MainApp::ModuleSelfRegistration},
         0,
         {801, 807, 811, 803, 802}},
    };
    for (const Case &c : cases) {
        for (int module : c.modules) {
            setModule(module, true);
        }
        // Written before the sheet is made: its constructor picks the pages, as they are counted
        // here without LoadData() or DoModal().
        install.machine("common/doorrelease", "Enabled", c.doorInstalled);
        OptionsWizard sheet;
        std::vector<UINT> pages;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            pages.push_back(sheet.GetPage(i)->templateId());
        }
        EXPECT_EQ(pages, c.pages) << c.name;
        EXPECT_EQ(toQString(sheet.GetCaption()), "Options Wizard") << c.name;
        // Off again, so that the next row starts with no module and its list of pages depends on
        // its own switches alone.
        for (int module : c.modules) {
            setModule(module, false);
        }
    }
}

// The application's Options command: the sheet it opens saves on OK and writes nothing on
// Cancel.
TEST_F(OptionsSheet, TheOptionsCommandSavesOnOkOnly)
{
    const struct {
        UINT button;
        // Cancel comes first, because both rows look at the same key: after OK the title is
        // stored, and a Cancel that wrote nothing could no longer be told from one that did.
        bool saved;
    } cases[] = {{IDCANCEL, false}, {IDOK, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        bool answered = false;
        // The answer is arranged before the command runs, since OnOptions() returns only when the
        // sheet has been closed. The flag set inside shows afterwards that a sheet really came up.
        zktest::answerModal([&](QWidget *modal) {
            auto *sheet = dynamic_cast<OptionsWizard *>(CWnd::FromHandlePermanent(modal));
            ASSERT_NE(sheet, nullptr);
            answered = true;
            sheet->PressButton(c.button);
        });
        theApp.OnOptions();
        EXPECT_TRUE(answered);
        // The title serves as the witness: OK writes it even though nobody changed it, while after
        // Cancel the key is still missing.
        EXPECT_EQ(storedText("Title") != "(none)", c.saved);
    }
}

// The main window's stand-in: it hears the close the kiosk's Exit sends and stays, so that
// the application does not end for the tests that follow.
class ClosedWindow : public CWnd {
public:
    bool closed = false;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            closed = true;
            // Handled here and not passed on, so the base class does not get to act on the close
            // and the window stays until the test destroys it.
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(OptionsSheet, AnEndingSignalClosesTheOpenSheetUnsavedAndThenTheKiosk)
{
    ClosedWindow window;
    ASSERT_TRUE(window.Create(nullptr, "kiosk", 0, CRect(0, 0, 10, 10), nullptr, 1));
    theApp.m_pMainWnd = &window;
    bool asked = false;
    zktest::answerModal([&](QWidget *modal) {
        ASSERT_NE(dynamic_cast<OptionsWizard *>(CWnd::FromHandlePermanent(modal)), nullptr);
        asked = true;
        // What the program does on SIGTERM or SIGINT.
        theApp.endOnSignal();
    });
    theApp.OnOptions();
    EXPECT_TRUE(asked);
    EXPECT_EQ(storedText("Title"), "(none)");
    EXPECT_TRUE(zktest::eventually([&] {
        QApplication::processEvents();
        return window.closed;
    }));
    // The window is a local object. The application's pointer is cleared before it is destroyed,
    // so that later tests do not reach a window that is gone.
    theApp.m_pMainWnd = nullptr;
    window.DestroyWindow();
}

TEST_F(OptionsSheet, OkWithoutChangesKeepsEveryOptionOfTheKiosk)
{
    allModules();
    theApp.loadOptions();
    // A copy of the title before the sheet runs, because saving makes the kiosk load its options
    // again and replaces its own.
    const ZKString title = theApp.m_title;
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(runOptions([](OptionsWizard &sheet) {
                  // Each page is made the active one, so the pages that save only when shown write
                  // their values too. What is checked below are the defaults, which have to
                  // survive being loaded into controls and stored again.
                  for (int i = 0; i < sheet.GetPageCount(); ++i) {
                      sheet.SetActivePage(i);
                      settle();
                  }
                  ok(sheet);
              }),
              IDOK);
    EXPECT_EQ(theApp.m_title.toUtf8(), title.toUtf8());
    EXPECT_EQ(storedText("Title"), title.toUtf8());
    EXPECT_TRUE(theApp.m_displayTitle);
    EXPECT_TRUE(theApp.m_displayWelcome);
    EXPECT_EQ(theApp.m_welcome.toUtf8(), "Welcome");
    EXPECT_EQ(theApp.m_displayTimeout, 10000);
    EXPECT_TRUE(theApp.m_denyAccessDuplicateVisits);
    EXPECT_TRUE(theApp.m_promptForSessionCode);
    EXPECT_EQ(theApp.m_guestMode, 1);
    EXPECT_EQ(theApp.m_visitorMode, 1);
    EXPECT_TRUE(theApp.m_doorReleaseOnEntry);
    EXPECT_EQ(theApp.m_doorReleaseTimeMS, 2000);
}

TEST_F(OptionsSheet, TheDoorPageNamesTheDoorCommandCodes)
{
    allModules();
    runOptions([](OptionsWizard &sheet) {
        auto &door = show<OptionsWizardDoorRelease>(sheet);
        const QString label = text(door, OptionsWizardDoorRelease::IDC_ON_CODES);
        for (const char *code : {"DOORRELEASE", "DOORENABLE", "DOORDISABLE", "DOORUNLOCK"}) {
            EXPECT_TRUE(label.contains(code)) << code << " in " << label.toStdString();
        }
        // Words that read like door commands but are none; the label must not offer them to the
        // user.
        for (const char *unknown : {"OPENDOOR", "CLOSEDOOR", "RELEASEDOOR"}) {
            EXPECT_FALSE(label.contains(unknown)) << unknown;
        }
        sheet.PressButton(IDCANCEL);
    });
}

// Display saved in the first pass reaches the kiosk only through the Program page's reload in
// the second; the pages never shown save what they loaded, except the three that save only
// when shown.
TEST_F(OptionsSheet, OkSavesTheShownPagesThenEveryPageAgain)
{
    allModules();
    // The older key of the guests option. That page is never shown here, so the key has to be left
    // in place, unlike in GuestsPageSavedRemovesTheOlderKey.
    install.option("PromptForGuestCount", 0);
    install.option("Location", "Front desk");
    theApp.loadOptions();
    ASSERT_EQ(theApp.m_displayTimeout, 10000);
    ASSERT_EQ(theApp.m_location.toUtf8(), "Front desk");
    EXPECT_EQ(runOptions([](OptionsWizard &sheet) {
                  auto &program = show<OptionsWizardProgram>(sheet);
                  type(program, OptionsWizardProgram::IDC_LOCATION, "Gate 2");
                  auto &display = show<OptionsWizardDisplay>(sheet);
                  // The box takes seconds and the option holds milliseconds, so 4 has to reach the
                  // kiosk as 4000.
                  type(display, OptionsWizardDisplay::IDC_TIMEOUT_SECONDS, "4");
                  ok(sheet);
              }),
              IDOK);
    EXPECT_EQ(theApp.m_location.toUtf8(), "Gate 2");
    EXPECT_EQ(theApp.m_displayTimeout, 4000);
    // Pages never shown: the door and sound pages write their loaded values ...
    EXPECT_EQ(storedInt("DoorReleaseTimeMS"), 2000);
    EXPECT_EQ(storedInt("PlaySoundsEntry"), 0);
    // ... the guests, visitors and registration pages nothing.
    for (const char *key : {"GuestMode", "VisitorMode", "VisitorMemberType",
                            "EnableMemberRegistration", "MemberSelfRegistrationGender"}) {
        EXPECT_FALSE(stored(key)) << key;
    }
    EXPECT_EQ(storedInt("PromptForGuestCount"), 0);
}

TEST_F(OptionsSheet, CancelWritesNothing)
{
    allModules();
    install.option("Location", "Front desk");
    EXPECT_EQ(runOptions([](OptionsWizard &sheet) {
                  auto &program = show<OptionsWizardProgram>(sheet);
                  type(program, OptionsWizardProgram::IDC_LOCATION, "Gate 2");
                  // Shown as well, because this page saves only when shown: without the visit a
                  // missing GuestMode would prove nothing about Cancel.
                  show<OptionsWizardGuests>(sheet);
                  sheet.PressButton(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(storedText("Location"), "Front desk");
    // One key from each kind of page: title, timeout and sounds belong to pages that save even
    // when not shown, GuestMode to one that was shown.
    for (const char *key : {"Title", "DisplayTimeout", "GuestMode", "PlaySoundsEntry"}) {
        EXPECT_FALSE(stored(key)) << key;
    }
}

TEST_F(OptionsSheet, GuestsPageSavedRemovesTheOlderKey)
{
    setModule(MainApp::ModuleGuests, true);
    // Without any key the guest mode is on, as OkWithoutChangesKeepsEveryOptionOfTheKiosk shows.
    // The 0 in the older key is what turns the default off, so the box starts unticked and one
    // click ticks it.
    install.option("PromptForGuestCount", 0);
    // The guest mode box is enabled only in interactive mode; without this the click would have no
    // effect.
    install.option("InteractiveMode", 1);
    runOptions([](OptionsWizard &sheet) {
        auto &guests = show<OptionsWizardGuests>(sheet);
        // The older key gives the default.
        EXPECT_FALSE(ticked(guests, OptionsWizardGuests::IDC_GUEST_MODE));
        click(guests, OptionsWizardGuests::IDC_GUEST_MODE);
        ok(sheet);
    });
    EXPECT_EQ(storedInt("GuestMode"), 1);
    EXPECT_FALSE(stored("PromptForGuestCount"));
    EXPECT_EQ(theApp.m_guestMode, 1);
}

struct DisplayCase {
    const char *name;
    // Puts options in place before the sheet opens, so it tests loading. Null means that the row
    // starts from the defaults.
    std::function<void(KioskInstallation &)> stored;
    // Acts on the open page as the user would, so it tests saving. Null means that OK is pressed
    // on what was loaded.
    std::function<void(CWnd &)> change;
    int shownField;
    // What the box holds just before OK. It may differ from the value saved, because a bound can
    // be applied when the page saves.
    QString shown;
    const char *key;
    std::string saved;
};

TEST_F(OptionsSheet, DisplayPageHoldsItsValuesInBounds)
{
    using D = OptionsWizardDisplay;
    // The height is held between 32 and 1024 on both ways: a stored 2000 already shows as 1024,
    // while a typed 5000 stays in the box and is cut to 1024 when saved. The timeout goes between
    // seconds and milliseconds, 2.5 becoming 2500. Unticking stores 0 or an empty text, though the
    // box beside the tick keeps its value.
    const DisplayCase cases[] = {
        {"photo height above the bound",
         [](KioskInstallation &i) { i.option("pictureheight", 2000); }, nullptr,
         D::IDC_PHOTO_HEIGHT, "1024", "pictureheight", "1024"},
        {"photo height below the bound", [](KioskInstallation &i) { i.option("pictureheight", 0); },
         nullptr, D::IDC_PHOTO_HEIGHT, "32", "pictureheight", "32"},
        {"photo height typed above the bound", nullptr,
         [](CWnd &p) { type(p, D::IDC_PHOTO_HEIGHT, "5000"); }, D::IDC_PHOTO_HEIGHT, "5000",
         "pictureheight", "1024"},
        {"timeout unticked", nullptr, [](CWnd &p) { click(p, D::IDC_TIMEOUT); },
         D::IDC_TIMEOUT_SECONDS, "10", "DisplayTimeout", "0"},
        {"timeout of a fraction of seconds", nullptr,
         [](CWnd &p) { type(p, D::IDC_TIMEOUT_SECONDS, "2.5"); }, D::IDC_TIMEOUT_SECONDS, "2.5",
         "DisplayTimeout", "2500"},
        {"stored timeout in seconds",
         [](KioskInstallation &i) { i.option("DisplayTimeout", 7500); }, nullptr,
         D::IDC_TIMEOUT_SECONDS, "7.5", "DisplayTimeout", "7500"},
        {"background unticked with a file named",
         [](KioskInstallation &i) { i.option("BackgroundImage", "/srv/kiosk/back.png"); },
         [](CWnd &p) { click(p, D::IDC_BACKGROUND); }, D::IDC_BACKGROUND_IMAGE,
         "/srv/kiosk/back.png", "BackgroundImage", ""},
        {"background kept", [](KioskInstallation &i) { i.option("BackgroundImage", "/srv/b.png"); },
         nullptr, D::IDC_BACKGROUND_IMAGE, "/srv/b.png", "BackgroundImage", "/srv/b.png"},
    };
    for (const DisplayCase &c : cases) {
        // Removes the values saved by the row before, which would otherwise take the place of the
        // defaults this row counts on.
        theAppConfig.removeRegistryKey(Options, zeviq::ZKRegistryCurrentUser);
        if (c.stored) {
            c.stored(install);
        }
        QString shown;
        runOptions([&](OptionsWizard &sheet) {
            auto &display = show<OptionsWizardDisplay>(sheet);
            if (c.change) {
                c.change(display);
            }
            // Read before OK, while the page and its controls still exist and the saved value has
            // not been worked out.
            shown = text(display, c.shownField);
            ok(sheet);
        });
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(storedText(c.key), c.saved) << c.name;
    }
}

TEST_F(OptionsSheet, InteractiveModeMovesWhatTheOtherPagesOffer)
{
    allModules();
    // Both turns end with Cancel, so the second one again finds interactive mode off and a single
    // click switches it on. The other pages thus have to follow the box on the Program page, as
    // nothing has been stored.
    for (bool interactive : {false, true}) {
        runOptions([&](OptionsWizard &sheet) {
            auto &program = show<OptionsWizardProgram>(sheet);
            if (interactive) {
                click(program, OptionsWizardProgram::IDC_INTERACTIVE);
            }
            auto &guests = show<OptionsWizardGuests>(sheet);
            EXPECT_EQ(enabled(guests, OptionsWizardGuests::IDC_GUEST_MODE), interactive);
            auto &visitors = show<OptionsWizardVisitors>(sheet);
            EXPECT_EQ(enabled(visitors, OptionsWizardVisitors::IDC_VISITOR_MODE), interactive);
            EXPECT_EQ(enabled(visitors, OptionsWizardVisitors::IDC_MEMBER_TYPE), interactive);
            auto &registration = show<OptionsWizardRegistration>(sheet);
            // Registration goes the other way round: it is offered only while interactive mode is
            // off.
            EXPECT_EQ(enabled(registration, OptionsWizardRegistration::IDC_REGISTRATION),
                      !interactive);
            sheet.PressButton(IDCANCEL);
        });
    }
}

TEST_F(OptionsSheet, ProgramPageEnablesByInteractiveModeDuplicatesAndSessions)
{
    using P = OptionsWizardProgram;
    struct Case {
        const char *name;
        bool sessions;
        // The boxes to click, in this order. A click turns a box round, so naming one that is
        // ticked by default, as IDC_DENY_DUPLICATES is, unticks it.
        std::vector<int> tick;
        std::vector<int> on;
    };
    // The enabled controls are collected in this order and compared without sorting, so the lists
    // in the rows have to keep the same order.
    const std::vector<int> all = {
        P::IDC_MODE_GROUP,    P::IDC_AUTO_MODE,       P::IDC_ENTRY_MODE,      P::IDC_EXIT_MODE,
        P::IDC_IGNORE_STATUS, P::IDC_DENY_DUPLICATES, P::IDC_WARN_DUPLICATES, P::IDC_SESSION_CODE};
    // The duplicate warning needs duplicates to be allowed. Interactive mode switches off the
    // mode, status and duplicate controls, and leaves the session code, which in turn needs the
    // sessions module: with it one control stays on, without it none.
    const Case cases[] = {
        // Duplicates are denied by default, so the warning waits for that to be unticked.
        {"defaults",
         true,
         {},
         {P::IDC_MODE_GROUP, P::IDC_AUTO_MODE, P::IDC_ENTRY_MODE, P::IDC_EXIT_MODE,
          P::IDC_IGNORE_STATUS, P::IDC_DENY_DUPLICATES}},
        {"duplicates allowed",
         true,
         {P::IDC_DENY_DUPLICATES},
         {P::IDC_MODE_GROUP, P::IDC_AUTO_MODE, P::IDC_ENTRY_MODE, P::IDC_EXIT_MODE,
          P::IDC_IGNORE_STATUS, P::IDC_DENY_DUPLICATES, P::IDC_WARN_DUPLICATES}},
        {"interactive with sessions",
         true,
         {P::IDC_DENY_DUPLICATES, P::IDC_INTERACTIVE},
         {P::IDC_SESSION_CODE}},
        {"interactive without sessions", false, {P::IDC_INTERACTIVE}, {}},
    };
    for (const Case &c : cases) {
        // Set before the sheet is made, and on each turn, so that the row before does not decide
        // whether sessions are there.
        setModule(10004, c.sessions);
        std::vector<int> on;
        runOptions([&](OptionsWizard &sheet) {
            auto &program = show<P>(sheet);
            for (int id : c.tick) {
                click(program, id);
            }
            for (int id : all) {
                if (enabled(program, id)) {
                    on.push_back(id);
                }
            }
            sheet.PressButton(IDCANCEL);
        });
        EXPECT_EQ(on, c.on) << c.name;
    }
}

TEST_F(OptionsSheet, RegistrationPageEnablesByModulesAndItsChecks)
{
    using R = OptionsWizardRegistration;
    const std::vector<int> all = {R::IDC_REGISTRATION,
                                  R::IDC_SELF_REGISTRATION,
                                  R::IDC_LIMIT_PREFIXES,
                                  R::IDC_PREFIX_LIST,
                                  R::IDC_SELF_MEMBER_TYPE,
                                  R::IDC_SELF_MEMBER_TYPE_LABEL,
                                  R::IDC_FIELDS_GROUP,
                                  R::IDC_GENDER,
                                  R::IDC_BIRTHDAY,
                                  R::IDC_ADDRESS,
                                  R::IDC_PHONE,
                                  R::IDC_MOBILE,
                                  R::IDC_EMAIL,
                                  R::IDC_PRE_REGISTRATION,
                                  R::IDC_PRE_MEMBER_TYPE,
                                  R::IDC_PRE_MEMBER_TYPE_LABEL};
    const std::vector<int> fields = {R::IDC_GENDER, R::IDC_BIRTHDAY, R::IDC_ADDRESS,
                                     R::IDC_PHONE,  R::IDC_MOBILE,   R::IDC_EMAIL};
    // Takes the first list by value, so each row gets a list of its own to extend with the field
    // boxes.
    auto with = [](std::vector<int> ids, const std::vector<int> &more) {
        ids.insert(ids.end(), more.begin(), more.end());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    struct Case {
        const char *name;
        bool self, pre, interactive;
        // Options stored as 1 before the page opens. The row thus tests what the page enables from
        // loaded values, without a click.
        std::vector<const char *> ticked;
        std::vector<int> on;
    };
    // Interactive mode leaves nothing enabled, and registration switched off leaves only its own
    // box. The field boxes need the self-registration module: with both modules ticking
    // pre-registration is enough to enable them, with the pre-registration module alone it is not.
    // The prefix list is enabled in the row that also ticks the prefix limit.
    const Case cases[] = {
        {"both modules, registration off", true, true, false, {}, {R::IDC_REGISTRATION}},
        {"interactive mode", true, true, true, {"EnableMemberRegistration"}, {}},
        {"self-registration module, registration on",
         true,
         false,
         false,
         {"EnableMemberRegistration"},
         {R::IDC_REGISTRATION, R::IDC_SELF_REGISTRATION, R::IDC_LIMIT_PREFIXES}},
        {"self-registration with prefixes",
         true,
         false,
         false,
         {"EnableMemberRegistration", "EnableMemberSelfRegistration",
          "LimitRegistrationCodePrefixes"},
         with({R::IDC_REGISTRATION, R::IDC_SELF_REGISTRATION, R::IDC_LIMIT_PREFIXES,
               R::IDC_PREFIX_LIST, R::IDC_SELF_MEMBER_TYPE, R::IDC_SELF_MEMBER_TYPE_LABEL,
               R::IDC_FIELDS_GROUP},
              fields)},
        {"pre-registration module alone",
         false,
         true,
         false,
         {"EnableMemberRegistration", "EnableMemberPreRegistration"},
         {R::IDC_REGISTRATION, R::IDC_SELF_REGISTRATION, R::IDC_PRE_REGISTRATION,
          R::IDC_PRE_MEMBER_TYPE, R::IDC_PRE_MEMBER_TYPE_LABEL}},
        {"both modules, pre-registration ticked",
         true,
         true,
         false,
         {"EnableMemberRegistration", "EnableMemberPreRegistration"},
         with({R::IDC_REGISTRATION, R::IDC_SELF_REGISTRATION, R::IDC_LIMIT_PREFIXES,
               R::IDC_PRE_REGISTRATION, R::IDC_PRE_MEMBER_TYPE, R::IDC_PRE_MEMBER_TYPE_LABEL},
              fields)},
    };
    for (const Case &c : cases) {
        // Comes before the options of the row are written, since it clears the key they are stored
        // under.
        theAppConfig.removeRegistryKey(Options, zeviq::ZKRegistryCurrentUser);
        setModule(MainApp::ModuleSelfRegistration, c.self);
        setModule(MainApp::ModulePreRegistration, c.pre);
        install.option("InteractiveMode", c.interactive ? 1 : 0);
        for (const char *key : c.ticked) {
            install.option(key, 1);
        }
        std::vector<int> on;
        runOptions([&](OptionsWizard &sheet) {
            auto &page = show<R>(sheet);
            for (int id : all) {
                if (enabled(page, id)) {
                    on.push_back(id);
                }
            }
            sheet.PressButton(IDCANCEL);
        });
        // Both lists are sorted before they are compared, because the rows name the controls in a
        // readable order and not in that of their numbers.
        std::sort(on.begin(), on.end());
        std::vector<int> expected = c.on;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(on, expected) << c.name;
    }
}

TEST_F(OptionsSheet, ListsOfferNoneAndTheRecordsAndSaveTheirIds)
{
    allModules();
    // Saved with the higher id first, and the names sort the other way round from the ids. The
    // expected order Pool, Gym can therefore come only from the ids 3 and 5, not from the order of
    // saving or from the names.
    for (auto [id, name] : {std::pair{5, "Gym"}, std::pair{3, "Pool"}}) {
        Facility facility;
        facility.id(id);
        facility.name(name);
        ASSERT_TRUE(facility.save(false));
    }
    MemberType visitor;
    visitor.name("Day visitor");
    ASSERT_TRUE(visitor.save(false));
    install.option("Facility", 5);
    // The visitors page enables its member type list only in interactive mode.
    install.option("InteractiveMode", 1);
    // A member type that is gone shows "None".
    install.option("VisitorMemberType", 999);
    QStringList facilities, types;
    int chosenFacility = -1, chosenType = -1;
    runOptions([&](OptionsWizard &sheet) {
        auto &program = show<OptionsWizardProgram>(sheet);
        auto *list =
            qobject_cast<QComboBox *>(control(program, OptionsWizardProgram::IDC_FACILITY));
        for (int i = 0; i < list->count(); ++i) {
            facilities << list->itemText(i);
        }
        chosenFacility = list->currentIndex();
        // Entry 0 is "None", so entry 1 is Pool with the id 3. The saved value has to be that id,
        // not the position in the list.
        list->setCurrentIndex(1);
        auto &visitors = show<OptionsWizardVisitors>(sheet);
        auto *typeList =
            qobject_cast<QComboBox *>(control(visitors, OptionsWizardVisitors::IDC_MEMBER_TYPE));
        for (int i = 0; i < typeList->count(); ++i) {
            types << typeList->itemText(i);
        }
        chosenType = typeList->currentIndex();
        ok(sheet);
    });
    EXPECT_EQ(facilities, QStringList({"None", "Pool", "Gym"}));
    // The stored facility 5 is Gym, the third entry: the page looks up the position for the id.
    EXPECT_EQ(chosenFacility, 2);
    EXPECT_EQ(storedInt("Facility"), 3);
    EXPECT_EQ(theApp.m_facility.id(), 3);
    zeviq::ZKArray<MemberType> all;
    // The expected names are read from the database, not written out, so that member types the
    // installation brings along do no harm. The check for the new name makes sure that the list is
    // not just "None".
    ASSERT_TRUE(MemberType::loadRecords(all, "", ""));
    QStringList expectedTypes = {"None"};
    for (const MemberType &type : all) {
        expectedTypes << toQString(type.name());
    }
    EXPECT_TRUE(expectedTypes.contains("Day visitor"));
    EXPECT_EQ(types, expectedTypes);
    EXPECT_EQ(chosenType, 0);
    // The id 999 has no record, so the list stood on "None" and OK replaces the stale number with
    // 0.
    EXPECT_EQ(storedInt("VisitorMemberType"), 0);
}

// Answers the next modal file dialog with the file, put in its name box as a user types it:
// selectFile leaves that box alone while it has the focus, and the dialog then opens nothing.
void chooseFile(const QString &path)
{
    // The path is captured by value, because the answer runs only when a dialog opens, after this
    // function has returned.
    zktest::answerModal([path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        zktest::chooseInFileDialog(dialog, path);
    });
}

TEST_F(OptionsSheet, DisplayBrowseTakesThePictureChosen)
{
    const std::string picture = install.folder().file("back.png");
    std::ofstream(picture) << "png";
    QString shown;
    bool modified = false;
    runOptions([&](OptionsWizard &sheet) {
        auto &display = show<OptionsWizardDisplay>(sheet);
        // Browse waits for the background to be ticked, so the click on the tick has to come
        // first.
        EXPECT_FALSE(enabled(display, OptionsWizardDisplay::IDC_BROWSE));
        click(display, OptionsWizardDisplay::IDC_BACKGROUND);
        // Arranged before the click on Browse, which does not return until the dialog has been
        // closed.
        chooseFile(QString::fromStdString(picture));
        click(display, OptionsWizardDisplay::IDC_BROWSE);
        shown = text(display, OptionsWizardDisplay::IDC_BACKGROUND_IMAGE);
        // Asked before OK, while the page still exists; a file chosen in the dialog has to count
        // as a change.
        modified = display.IsModified();
        ok(sheet);
    });
    EXPECT_EQ(shown.toStdString(), picture);
    EXPECT_TRUE(modified);
    EXPECT_EQ(storedText("BackgroundImage"), picture);
    EXPECT_EQ(theApp.m_backgroundImage.toUtf8(), picture);
}

TEST_F(OptionsSheet, SoundRowsOfferPlayOnlyForAFileThatExists)
{
    using S = OptionsWizardSound;
    const S::Row &entry = S::rows()[0];
    const S::Row &exit = S::rows()[1];
    const std::string wave = install.folder().file("in.wav");
    const std::string chosen = install.folder().file("out.wav");
    // Four letters are enough: the page asks only whether the file exists, and the player is
    // replaced below, so nothing tries to play it.
    std::ofstream(wave) << "RIFF";
    std::ofstream(chosen) << "RIFF";
    install.option("PlaySoundsEntry", 1);
    install.option("SoundEntry", install.folder().file("missing.wav"));
    std::vector<std::string> played;
    const S::Player realPlayer = S::player();
    S::player() = [&](const ZKString &path) { played.push_back(path.toUtf8()); };
    runOptions([&](OptionsWizard &sheet) {
        auto &sounds = show<S>(sheet);
        EXPECT_TRUE(enabled(sounds, entry.browse));
        // The entry sound is switched on, but its stored file does not exist: browsing is offered,
        // playing is not.
        EXPECT_FALSE(enabled(sounds, entry.play));
        EXPECT_FALSE(enabled(sounds, exit.browse));
        EXPECT_FALSE(enabled(sounds, exit.play));
        // Typing the path is enough to offer Play; the page looks for the file again when the text
        // changes.
        type(sounds, entry.edit, QString::fromStdString(wave));
        EXPECT_TRUE(enabled(sounds, entry.play));
        // A click takes the values without marking the page.
        sounds.SetModified(false);
        click(sounds, entry.play);
        EXPECT_FALSE(sounds.IsModified());
        click(sounds, exit.check);
        EXPECT_FALSE(sounds.IsModified());
        chooseFile(QString::fromStdString(chosen));
        // The file dialog opens on the exit row, which the click before has ticked. Unlike that
        // click, a chosen file marks the page as changed.
        click(sounds, exit.browse);
        EXPECT_EQ(text(sounds, exit.edit).toStdString(), chosen);
        EXPECT_TRUE(enabled(sounds, exit.play));
        EXPECT_TRUE(sounds.IsModified());
        ok(sheet);
    });
    S::player() = realPlayer;
    // One entry exactly: Play was clicked once, and choosing the exit sound must not play it.
    EXPECT_EQ(played, std::vector<std::string>{wave});
    EXPECT_EQ(storedText("SoundEntry"), wave);
    EXPECT_EQ(storedInt("PlaySoundsExit"), 1);
    EXPECT_EQ(storedText("SoundExit"), chosen);
    EXPECT_EQ(storedInt("PlaySoundsWarning"), 0);
}

TEST_F(OptionsSheet, PlayReturnsOnceTheSoundHasEnded)
{
    // With or without a sound device the play ends by itself.
    OptionsWizardSound::playAndWait(ZKString(ZK_RESOURCE_DIR "/click.wav"));
    // A file that is not there has to let the call return as well, or the page would hang on it.
    OptionsWizardSound::playAndWait(install.folder().file("missing.wav"));
}

// The style list's item of a style, chosen as the user would.
void chooseStyle(OptionsWizardStyles &page, int index)
{
    // The position in the list is the number of the style, so the TextStyle constants can be used
    // for it directly. Setting it raises the same change signal as a choice by the user.
    auto *list = qobject_cast<QComboBox *>(control(page, OptionsWizardStyles::IDC_STYLE));
    list->setCurrentIndex(index);
    settle();
}

TEST_F(OptionsSheet, StylesPageOffersWhatEachStyleAllows)
{
    using St = OptionsWizardStyles;
    // The expected colours, sizes and texts are taken from the application's styles, so these have
    // to be loaded before the sheet opens.
    theApp.loadStyles();
    struct Case {
        int style;
        bool font, text, background;
    };
    // Error offers its two colours but no font of its own, Title a font but no colours; the other
    // four listed here offer everything.
    const Case cases[] = {
        {TextStyle::Error, false, true, true},       {TextStyle::Title, true, false, false},
        {TextStyle::ActionButton, true, true, true}, {TextStyle::EditButton, true, true, true},
        {TextStyle::Alert, true, true, true},        {TextStyle::Normal, true, true, true},
    };
    runOptions([&](OptionsWizard &sheet) {
        auto &styles = show<St>(sheet);
        auto *list = qobject_cast<QComboBox *>(control(styles, St::IDC_STYLE));
        EXPECT_EQ(list->count(), TextStyle::Count);
        EXPECT_EQ(list->currentIndex(), 0);
        for (const Case &c : cases) {
            chooseStyle(styles, c.style);
            const TextStyle &style = theApp.m_styles[c.style];
            EXPECT_EQ(enabled(styles, St::IDC_FONT), c.font) << c.style;
            EXPECT_EQ(enabled(styles, St::IDC_TEXT_COLOUR), c.text) << c.style;
            EXPECT_EQ(enabled(styles, St::IDC_BACKGROUND_COLOUR), c.background) << c.style;
            // The sample is found as the window object behind the widget, because its colours and
            // font are asked from that class and not from Qt.
            auto *sample = dynamic_cast<CColorStatic *>(
                CWnd::FromHandlePermanent(control(styles, St::IDC_SAMPLE)));
            ASSERT_NE(sample, nullptr);
            EXPECT_EQ(sample->GetWindowText().toUtf8(), (style.name + " Sample").toUtf8());
            EXPECT_EQ(sample->GetBackgroundColor(), style.background) << c.style;
            EXPECT_EQ(sample->GetTextColor(), style.font.color()) << c.style;
            EXPECT_EQ(sample->font().size(), style.font.size()) << c.style;
            EXPECT_EQ(text(styles, St::IDC_DESCRIPTION).toStdString(), style.description.toUtf8());
        }
        sheet.PressButton(IDCANCEL);
    });
}

TEST_F(OptionsSheet, StylesPageTakesWholePointsAndColoursAndSavesEveryStyle)
{
    using St = OptionsWizardStyles;
    theApp.loadStyles();
    // Qt's dialog offers whole points only; a font of a fraction comes from the stand-in.
    const St::FontChooser systemDialog = St::fontChooser();
    QFont offered;
    St::fontChooser() = [&](CWnd *, QFont &font) {
        // What the page hands to the dialog is kept, to check later that it was the built-in title
        // font: Arial, 24 points, bold.
        offered = font;
        font = QFont("Liberation Serif");
        font.setPointSizeF(10.5);
        font.setItalic(true);
        font.setStrikeOut(true);
        return true;
    };
    runOptions([&](OptionsWizard &sheet) {
        auto &styles = show<St>(sheet);
        chooseStyle(styles, TextStyle::Title);
        click(styles, St::IDC_FONT);
        EXPECT_TRUE(styles.IsModified());
        St::fontChooser() = systemDialog;
        chooseStyle(styles, TextStyle::Heading);
        // Each answer serves one dialog and is arranged just before the click that opens it. The
        // first expectation inside checks that the dialog starts from the style's present value.
        zktest::answerModal([](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->currentFont().pointSize(), 18);
            QFont font("Liberation Sans");
            font.setPointSize(26);
            dialog->setCurrentFont(font);
            dialog->accept();
        });
        click(styles, St::IDC_FONT);
        chooseStyle(styles, TextStyle::Error);
        zktest::answerModal([](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->currentColor(), QColor(255, 0, 0));
            dialog->setCurrentColor(QColor(10, 20, 30));
            dialog->accept();
        });
        click(styles, St::IDC_BACKGROUND_COLOUR);
        zktest::answerModal([](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            // A colour is picked and the dialog then cancelled, so the error style's text has to
            // stay white.
            dialog->setCurrentColor(QColor(1, 2, 3));
            dialog->reject();
        });
        click(styles, St::IDC_TEXT_COLOUR);
        ok(sheet);
    });
    St::fontChooser() = systemDialog;
    EXPECT_EQ(offered.family(), "Arial");
    EXPECT_EQ(offered.pointSize(), 24);
    EXPECT_TRUE(offered.bold());
    EXPECT_EQ(theApp.m_styles[TextStyle::Heading].font.size(), 26);
    EXPECT_EQ(theApp.m_styles[TextStyle::Heading].font.style(), 0);
    const TextStyle &title = theApp.m_styles[TextStyle::Title];
    // A size of 10.5 points is kept as 10: the fraction is dropped. Of the chosen style only
    // italic remains; strike-out is not kept, and bold has gone with the old font.
    EXPECT_EQ(title.font.size(), 10);
    EXPECT_EQ(title.font.style(), GFont::Italic);
    EXPECT_EQ(title.font.name().toUtf8(), "Liberation Serif");
    const TextStyle &error = theApp.m_styles[TextStyle::Error];
    EXPECT_EQ(error.background, RGB(10, 20, 30));
    EXPECT_EQ(error.font.color(), 0xFFFFFFu);
    // Reads one stored value of a style from its own key. A missing one gives -1, which is none of
    // the values expected here.
    auto styleValue = [](int index, const char *name) {
        return theAppConfig.getRegistryInteger(ZKString("turnel/style/") +
                                                   TextStyle::builtIn(index).registryName,
                                               name, -1, zeviq::ZKRegistryCurrentUser);
    };
    EXPECT_EQ(styleValue(TextStyle::Title, "style"), GFont::Italic);
    // RGB() puts red in the lowest byte, so the stored number is 10 + 20 * 256 + 30 * 65536 =
    // 1971210.
    EXPECT_EQ(styleValue(TextStyle::Error, "bgcolor"), static_cast<int>(RGB(10, 20, 30)));
    // Every style is written, also those not changed.
    for (int i = 0; i < TextStyle::Count; ++i) {
        // Only the title and the heading were given new sizes; the other styles have to be stored
        // with their built-in ones.
        const int size = i == TextStyle::Title     ? 10
                         : i == TextStyle::Heading ? 26
                                                   : TextStyle::builtIn(i).size;
        EXPECT_EQ(styleValue(i, "size"), size) << i;
    }
}

// The door page's save makes the kiosk load its options again, which starts the door thread
// and, once the door release is unticked, stops it.
TEST_F(OptionsSheet, TheDoorPageStartsAndStopsTheDoorThread)
{
    allModules();
    theApp.loadOptions();
    ASSERT_FALSE(theApp.m_doorRelease.running());
    // On comes before off, and each turn is a single click. The second turn starts from what the
    // first one saved, which is why the box is expected to be ticked already.
    for (bool on : {true, false}) {
        runOptions([&](OptionsWizard &sheet) {
            auto &door = show<OptionsWizardDoorRelease>(sheet);
            EXPECT_EQ(ticked(door, OptionsWizardDoorRelease::IDC_ENABLED), !on);
            click(door, OptionsWizardDoorRelease::IDC_ENABLED);
            ok(sheet);
        });
        EXPECT_EQ(storedInt("DoorReleaseEnabled"), on ? 1 : 0);
        // The thread starts and stops in its own time, so the state is waited for and not read
        // once.
        EXPECT_TRUE(zktest::eventually([&] { return theApp.m_doorRelease.running() == on; })) << on;
    }
    // Makes sure that no door thread goes on into the next test, also when an expectation above
    // has failed.
    theApp.m_doorRelease.stop(true);
}

TEST_F(OptionsSheet, TheDoorPageRefusesAReleaseTimeBeyondItsBound)
{
    allModules();
    using P = OptionsWizardDoorRelease;
    const std::string longest = std::to_string(DoorRelease::MaxReleaseMs);
    // The largest signed 32-bit number and a value far closer to the bound: both have to be
    // refused, not cut down or wrapped into the permitted range.
    for (const char *typed : {"2147483647", "60001"}) {
        SCOPED_TRACE(typed);
        // The release time of the first turn is removed together with the enabled switch, so the
        // click below ticks the box in both turns.
        theAppConfig.removeRegistryKey(Options, zeviq::ZKRegistryCurrentUser);
        QString refusal;
        runOptions([&](OptionsWizard &sheet) {
            auto &door = show<P>(sheet);
            click(door, P::IDC_ENABLED);
            type(door, P::IDC_RELEASE_TIME, typed);
            // Arranged before OK, because the refusal comes in a message box that holds up the
            // button press until it is answered.
            zktest::answerModal([&](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                ASSERT_NE(box, nullptr);
                refusal = box->text();
                box->accept();
            });
            ok(sheet);
            // Refused: the sheet stays open on the page, and the bound itself is taken.
            ASSERT_TRUE(sheet.m_hWnd->isVisible());
            type(door, P::IDC_RELEASE_TIME, QString::fromStdString(longest));
            // This second OK ends the sheet. After the refusal it is still open, and DoModal()
            // would not return without another button.
            ok(sheet);
        });
        EXPECT_TRUE(refusal.contains(QString::fromStdString(longest))) << refusal.toStdString();
        // The bound itself was accepted, so it is still a permitted value.
        EXPECT_EQ(storedText("DoorReleaseTimeMS"), longest);
    }
    theApp.m_doorRelease.stop(true);
}

// The sheet while the application base follows the message-server stand-in, announced by the
// advert stand-in, offering e-mail and SMS as the test asks.
class NotifyPage : public OptionsSheet {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because it opens the configuration and puts the modules
        // off. The listener starts only after the port is in the environment, and an advert is
        // announced only once it has subscribed.
        OptionsSheet::SetUp();
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(notifier.start());
        setenv("ZK_ADVERT_NOTIFY_PORT", std::to_string(notifier.notifyPort()).c_str(), 1);
        theFennick.listenForService(Fennick::MessagingServiceId);
        theFennick.startServiceListener();
        ASSERT_TRUE(zktest::eventually([&] { return notifier.subscriberCount() == 1; }));
    }
    void TearDown() override
    {
        theFennick.shutdown();
        unsetenv("ZK_ADVERT_NOTIFY_PORT");
        OptionsSheet::TearDown();
    }
    void connect(bool email = true, bool sms = true)
    {
        // The features are set before the server is announced, so that the first question about
        // them already gets the answer the test wants.
        server.setFeature(OptionsWizardNotify::FeatureEmail, email);
        server.setFeature(OptionsWizardNotify::FeatureSms, sms);
        util::ZKAdvert advert;
        advert.uuid(zeviq::ZKUUID(ZKString(Fennick::MessagingServiceId)));
        advert.connection(ZKString("tcp:127.0.0.1:" + std::to_string(server.port())));
        notifier.announce(advert);
        // The features are asked once the connection is up.
        ASSERT_TRUE(zktest::eventually([&] {
            settle();
            return theFennick.isMessagingEnabled() &&
                   server.requests(zktest::MessageServer::IsEnabled).size() == 2 &&
                   theFennick.isMessagingFeatureEnabled(OptionsWizardNotify::FeatureEmail) ==
                       email &&
                   theFennick.isMessagingFeatureEnabled(OptionsWizardNotify::FeatureSms) == sms;
        }));
    }

    zktest::MessageServer server;
    zktest::AdvertNotifier notifier;
};

constexpr const char *NotifyKeys[] = {
    "NotifyByEMail", "NotifyToEMail", "NotifyBySms",   "NotifyToMobile",   "NotifyEntry",
    "NotifyExit",    "NotifyError",   "NotifyWarning", "NotifyErrorEntry", "NotifyInvalidCode"};

// No message server, no page, and nothing of it written; with one, the page comes last and,
// never shown, saves what it loaded.
TEST_F(NotifyPage, ComesWithTheMessageServerAndSavesWhatItLoaded)
{
    install.option("NotifyToEMail", "desk@example.org");
    install.option("NotifyExit", 1);
    {
        OptionsWizard sheet;
        // The block ends the sheet before the next one is made; its pages were picked while no
        // message server was known.
        EXPECT_EQ(sheet.GetPageID(OptionsWizardNotify::IDD), nullptr);
    }
    EXPECT_EQ(runOptions(ok), IDOK);
    for (const char *key : NotifyKeys) {
        // The two keys left out were stored by the test itself. The comparison goes through
        // std::string, so it compares the texts and not the pointers.
        if (key != std::string("NotifyToEMail") && key != std::string("NotifyExit")) {
            EXPECT_FALSE(stored(key)) << key;
        }
    }

    ASSERT_NO_FATAL_FAILURE(connect());
    {
        OptionsWizard sheet;
        // The four pages that come without any module and the notification page behind them, at
        // position 4.
        ASSERT_EQ(sheet.GetPageCount(), 5);
        CPropertyPage *last = sheet.GetPage(4);
        EXPECT_EQ(last->templateId(), OptionsWizardNotify::IDD);
        EXPECT_EQ(sheet.GetPageID(OptionsWizardNotify::IDD), last);
    }
    EXPECT_EQ(runOptions(ok), IDOK);
    EXPECT_EQ(storedText("NotifyToEMail"), "desk@example.org");
    EXPECT_EQ(storedInt("NotifyExit"), 1);
    // An empty text, not "(none)": the page has written the key although there was nothing to load
    // for it.
    EXPECT_EQ(storedText("NotifyToMobile"), "");
    for (const char *key : {"NotifyByEMail", "NotifyBySms", "NotifyEntry", "NotifyError",
                            "NotifyWarning", "NotifyErrorEntry", "NotifyInvalidCode"}) {
        EXPECT_EQ(storedInt(key), 0) << key;
    }
}

// The page's values in and out: clicks take them without marking the page, typing marks it,
// both passes write the ten keys, and the kiosk's next notification goes to what was typed.
TEST_F(NotifyPage, SavesItsTenKeysAndTheNextNotificationFollowsThem)
{
    using N = OptionsWizardNotify;
    install.option("NotifyBySms", 1);
    install.option("NotifyToMobile", "+447700900123");
    install.option("NotifyError", 1);
    ASSERT_NO_FATAL_FAILURE(connect());
    theFennick.setMailSenderAddr("kiosk@example.org");
    EXPECT_EQ(runOptions([](OptionsWizard &sheet) {
                  auto &page = show<N>(sheet);
                  EXPECT_EQ(toQString(page.caption()), "Notification");
                  EXPECT_FALSE(ticked(page, N::IDC_BY_EMAIL));
                  EXPECT_TRUE(ticked(page, N::IDC_BY_SMS));
                  EXPECT_EQ(text(page, N::IDC_MOBILE_NUMBER), "+447700900123");
                  EXPECT_TRUE(ticked(page, N::IDC_ERROR));
                  EXPECT_FALSE(enabled(page, N::IDC_EMAIL_ADDRESS));
                  click(page, N::IDC_BY_EMAIL);
                  EXPECT_TRUE(enabled(page, N::IDC_EMAIL_ADDRESS));
                  click(page, N::IDC_BY_SMS);
                  EXPECT_FALSE(enabled(page, N::IDC_MOBILE_NUMBER));
                  // The event boxes need one ticked target, so they stay enabled after SMS is
                  // unticked because e-mail was ticked first.
                  EXPECT_TRUE(enabled(page, N::IDC_ENTRY)) << "e-mail still ticked";
                  click(page, N::IDC_ENTRY);
                  click(page, N::IDC_ERROR);
                  EXPECT_FALSE(page.IsModified()) << "clicks do not mark the page";
                  type(page, N::IDC_EMAIL_ADDRESS, "desk@example.org");
                  EXPECT_TRUE(page.IsModified());
                  ok(sheet);
              }),
              IDOK);
    EXPECT_EQ(storedInt("NotifyByEMail"), 1);
    EXPECT_EQ(storedText("NotifyToEMail"), "desk@example.org");
    EXPECT_EQ(storedInt("NotifyBySms"), 0);
    // Unticking SMS keeps the number, so that it is there again when the switch is turned back on.
    EXPECT_EQ(storedText("NotifyToMobile"), "+447700900123");
    EXPECT_EQ(storedInt("NotifyEntry"), 1);
    EXPECT_EQ(storedInt("NotifyError"), 0);
    for (const char *key :
         {"NotifyExit", "NotifyWarning", "NotifyErrorEntry", "NotifyInvalidCode"}) {
        EXPECT_EQ(storedInt(key), 0) << key;
    }

    // No loadOptions() here: saving the sheet has already made the kiosk take the new options, and
    // that is what this call tests.
    theApp.sendNotification(MainApp::NotifyEntry, 42, "AB12345678", "Ann Smith", "Entry");
    ASSERT_TRUE(zktest::eventually([&] { return server.messageCount() >= 1; }));
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u) << "no SMS any more";
    ASSERT_EQ(messages[0].to.size(), 1u);
    // Type 1 is the e-mail; the mobile number is still stored, but its switch is off.
    EXPECT_EQ(messages[0].type, 1);
    EXPECT_EQ(messages[0].to[0].str(), "desk@example.org");
}

// What the page enables, by the features the server offers and the two target checks as
// stored.
struct NotifyEnabling {
    const char *name;
    bool email, sms;    // offered
    // The two switches as stored before the sheet opens, independent of what is offered.
    int byEmail, bySms; // ticked
    // What has to be enabled then: the check and the edit of each target, and the six event boxes
    // as one group.
    bool emailCheck, emailEdit, smsCheck, smsEdit, events;
};

// GoogleTest finds this by the type of its argument and prints the row's name in a failure
// message, not the bytes of the structure.
void PrintTo(const NotifyEnabling &c, std::ostream *out) { *out << c.name; }

// Adds the parameter to a fixture that TEST_F uses as it is, so the tests on NotifyPage itself run
// once and need no row.
class NotifyPageEnabling : public NotifyPage,
                           public ::testing::WithParamInterface<NotifyEnabling> {};

TEST_P(NotifyPageEnabling, FollowsTheOfferedFeaturesAndTheTargetChecks)
{
    using N = OptionsWizardNotify;
    const NotifyEnabling &c = GetParam();
    install.option("NotifyByEMail", c.byEmail);
    install.option("NotifyBySms", c.bySms);
    // Returns only when the features have their final state, so the sheet opened next cannot be
    // built on an answer still to come.
    ASSERT_NO_FATAL_FAILURE(connect(c.email, c.sms));
    runOptions([&](OptionsWizard &sheet) {
        auto &page = show<N>(sheet);
        EXPECT_EQ(enabled(page, N::IDC_BY_EMAIL), c.emailCheck);
        EXPECT_EQ(enabled(page, N::IDC_EMAIL_ADDRESS), c.emailEdit);
        EXPECT_EQ(enabled(page, N::IDC_BY_SMS), c.smsCheck);
        EXPECT_EQ(enabled(page, N::IDC_MOBILE_NUMBER), c.smsEdit);
        for (int id : {N::IDC_ENTRY, N::IDC_EXIT, N::IDC_ERROR, N::IDC_WARNING, N::IDC_ERROR_ENTRY,
                       N::IDC_INVALID_CODE}) {
            EXPECT_EQ(enabled(page, id), c.events) << id;
        }
        sheet.PressButton(IDCANCEL);
    });
}

// A target's check follows its feature, and its edit needs the feature and the tick. The events
// need a ticked target and at least one feature, not necessarily the same one: with only e-mail
// offered and only SMS ticked they are enabled, though both edits are not. The names become part
// of the test names, so they have to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotifyPageEnabling,
    ::testing::Values(
        NotifyEnabling{"BothOfferedNoneTicked", true, true, 0, 0, true, false, true, false, false},
        NotifyEnabling{"BothOfferedEMailTicked", true, true, 1, 0, true, true, true, false, true},
        NotifyEnabling{"BothOfferedSmsTicked", true, true, 0, 1, true, false, true, true, true},
        NotifyEnabling{"EMailOnlyWithSmsTicked", true, false, 0, 1, true, false, false, false,
                       true},
        NotifyEnabling{"SmsOnlyWithEMailTicked", false, true, 1, 0, false, false, true, false,
                       true},
        NotifyEnabling{"NeitherOfferedBothTicked", false, false, 1, 1, false, false, false, false,
                       false}),
    [](const ::testing::TestParamInfo<NotifyEnabling> &info) { return info.param.name; });

} // namespace
