// The visit logger's application object: options gated by modules and machine values, text
// styles, function keys, the command line's mode, placeholder names and notification texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <functional>
#include <string>

#include "AppTestSupport.h"
#include "Eventually.h"
#include "MainApp.h"
#include "dabrik/Facility.h"
#include "dabrik/Organisation.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

using turneltest::KioskInstallation;
using zeviq::ZKString;

namespace {

// Writes settings into a KioskInstallation, has the global theApp read them, then compares its
// fields, returned texts and saved values with the expected ones. The order matters: arrange, then
// loadOptions or loadStyles, then check, because the checks see what the latest load left behind.
// theApp is shared and outlives each test, so a test that depends on options loads them itself.
// The door test adds a relay and polls it, since a thread does that work. Facility, organisation
// and notification body tests use AppOnDatabase, which opens the configuration first and shuts
// theFennick down afterwards.
class AppOptions : public ::testing::Test {
protected:
    KioskInstallation install;
};

// One row of the table: arrange stores settings before the load, check reads the application
// object after it, and name labels a failure. Both functions take their object as a parameter, so
// a row needs no access to the fixture.
struct GatingCase {
    const char *name;
    std::function<void(KioskInstallation &)> arrange;
    std::function<void(const MainApp &)> check;
};

TEST_F(AppOptions, ModulesAndMachineValuesGateWhatIsLoaded)
{
    // Most rows store an option that its module or machine value should overrule, so a zero in the
    // check comes from the gate and not from a missing option.
    const GatingCase cases[] = {
        {"door not installed: the door values are 0 whatever the options hold",
         [](KioskInstallation &i) {
             // The machine value outranks the options: with Enabled at 0, the stored 3000 loads as
             // 0, not as 3000 and not as the default of 2000.
             i.machine("common/doorrelease", "Enabled", 0);
             i.option("DoorReleaseEnabled", 1);
             i.option("DoorReleaseOnEntry", 1);
             i.option("DoorReleaseTimeMS", 3000);
         },
         [](const MainApp &a) {
             EXPECT_FALSE(a.m_doorReleaseEnabled);
             EXPECT_FALSE(a.m_doorReleaseOnEntry);
             // Neither this option nor the one for codes is stored in this row. The codes option
             // defaults to on when the door is installed, so false here shows that the gate covers
             // defaults too.
             EXPECT_FALSE(a.m_doorReleaseOnExit);
             EXPECT_FALSE(a.m_doorReleaseOnCodes);
             EXPECT_EQ(a.m_doorReleaseTimeMS, 0);
         }},
        {"door installed: the options and their defaults",
         [](KioskInstallation &i) {
             i.machine("common/doorrelease", "Enabled", 1);
             i.option("DoorReleaseEnabled", 1);
             // A stored 0 must be told apart from an absent key: this option stays off, while the
             // entry and codes options, which are not stored, come out on.
             i.option("DoorReleaseOnExit", 0);
         },
         [](const MainApp &a) {
             EXPECT_TRUE(a.m_doorReleaseEnabled);
             EXPECT_TRUE(a.m_doorReleaseOnEntry);
             EXPECT_FALSE(a.m_doorReleaseOnExit);
             EXPECT_TRUE(a.m_doorReleaseOnCodes);
             EXPECT_EQ(a.m_doorReleaseTimeMS, 2000);
         }},
        {"guests module off: no guests whatever the registry holds",
         [](KioskInstallation &i) {
             i.module(MainApp::ModuleGuests, false);
             i.option("GuestMode", 1);
         },
         [](const MainApp &a) { EXPECT_EQ(a.m_guestMode, 0); }},
        {"guests module on, neither key: 1",
         [](KioskInstallation &i) { i.module(MainApp::ModuleGuests, true); },
         [](const MainApp &a) { EXPECT_EQ(a.m_guestMode, 1); }},
        {"guests module on, only the older key: its value",
         [](KioskInstallation &i) {
             i.module(MainApp::ModuleGuests, true);
             // With GuestMode absent the older key decides. Its 0 has to win over the default of 1
             // that the previous row gets when both keys are absent.
             i.option("PromptForGuestCount", 0);
         },
         [](const MainApp &a) { EXPECT_EQ(a.m_guestMode, 0); }},
        {"visitors module off: both values 0",
         [](KioskInstallation &i) {
             i.module(MainApp::ModuleVisitors, false);
             i.option("VisitorMode", 1);
             i.option("VisitorMemberType", 4);
         },
         [](const MainApp &a) {
             EXPECT_EQ(a.m_visitorMode, 0);
             EXPECT_EQ(a.m_visitorMemberType, 0);
         }},
        {"visitors module on: the defaults and the type",
         [](KioskInstallation &i) {
             i.module(MainApp::ModuleVisitors, true);
             // Only the type is stored, so VisitorMode falls back to 1 while the type keeps its 4.
             // The row before stores the same 4 and gets 0, because there the module is off.
             i.option("VisitorMemberType", 4);
         },
         [](const MainApp &a) {
             EXPECT_EQ(a.m_visitorMode, 1);
             EXPECT_EQ(a.m_visitorMemberType, 4);
         }},
        {"registration on, self-registration off, pre-registration on",
         [](KioskInstallation &i) {
             // One of the two registration modules is enough to keep registration itself on.
             // Everything that belongs to self-registration still falls away, including the prefix
             // limit and its list, although all of them are stored.
             i.module(MainApp::ModuleSelfRegistration, false);
             i.module(MainApp::ModulePreRegistration, true);
             i.option("EnableMemberRegistration", 1);
             i.option("EnableMemberSelfRegistration", 1);
             i.option("LimitRegistrationCodePrefixes", 1);
             i.option("LimitRegistrationCodePrefixList", "AB,CD");
             i.option("EnableMemberPreRegistration", 1);
             i.option("MemberPreRegistrationMemberType", 3);
         },
         [](const MainApp &a) {
             EXPECT_EQ(a.m_enableMemberRegistration, 1);
             EXPECT_EQ(a.m_enableMemberSelfRegistration, 0);
             EXPECT_EQ(a.m_limitRegistrationCodePrefixes, 0);
             EXPECT_TRUE(a.m_limitRegistrationCodePrefixList.isEmpty());
             EXPECT_EQ(a.m_enableMemberPreRegistration, 1);
             EXPECT_EQ(a.m_memberPreRegistrationMemberType, 3);
         }},
        {"neither registration module: registration off",
         [](KioskInstallation &i) {
             // The counterpart of the row above: the same stored EnableMemberRegistration of 1
             // loads as 0 once both modules are off.
             i.module(MainApp::ModuleSelfRegistration, false);
             i.module(MainApp::ModulePreRegistration, false);
             i.option("EnableMemberRegistration", 1);
         },
         [](const MainApp &a) { EXPECT_EQ(a.m_enableMemberRegistration, 0); }},
        {"nothing stored: the table's defaults", [](KioskInstallation &) {},
         [](const MainApp &a) {
             EXPECT_TRUE(a.m_displayTitle);
             EXPECT_TRUE(a.m_denyAccessDuplicateVisits);
             EXPECT_TRUE(a.m_promptForSessionCode);
             EXPECT_FALSE(a.m_hideMouse);
             EXPECT_EQ(a.m_displayTimeout, 10000);
             EXPECT_EQ(a.getDisplayTimeout(), 10000);
             EXPECT_EQ(a.m_title.str(),
                       theAppConfig.getProductString("PRODUCT_TITLE").str() + " - Virir Uvovod");
             EXPECT_EQ(a.m_welcome.str(), "Welcome");
             EXPECT_FALSE(a.m_fullScreen);
         }},
    };
    for (const GatingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own installation, so that settings arranged by one row do not decide
        // the next. The last row depends on this, since it expects the defaults with nothing
        // stored.
        KioskInstallation fresh;
        c.arrange(fresh);
        // Must come after arrange: theApp still holds the values of the previous row until this
        // load replaces them.
        theApp.loadOptions();
        c.check(theApp);
    }
}

TEST_F(AppOptions, AnInstalledDoorThatIsNoLongerEnabledOnlyChangesAtTheNextLoad)
{
    install.machine("common/doorrelease", "Enabled", 1);
    install.option("DoorReleaseOnCodes", 1);
    theApp.loadOptions();
    ZKString text;
    EXPECT_TRUE(theApp.releaseDoor(text));
    EXPECT_EQ(text.str(), "Door Released");

    install.machine("common/doorrelease", "Enabled", 0);
    theApp.loadOptions();
    // Filled beforehand so that the check below can tell a refused command that empties the text
    // from one that leaves it untouched.
    text = "left over";
    EXPECT_FALSE(theApp.releaseDoor(text));
    EXPECT_TRUE(text.isEmpty());
}

TEST(AppDoorCommands, EachSaysWhatItDidAndNothingWhenCodesAreOff)
{
    KioskInstallation install;
    install.machine("common/doorrelease", "Enabled", 1);
    using Command = bool (MainApp::*)(ZKString &);
    // Pointers to member functions let one loop run all four commands through the same two checks.
    const struct {
        Command command;
        const char *text;
    } cases[] = {{&MainApp::releaseDoor, "Door Released"},
                 {&MainApp::enableDoorAccess, "Door Access Enabled"},
                 {&MainApp::disableDoorAccess, "Door Access Disabled"},
                 {&MainApp::unlockDoor, "Door Unlocked"}};
    // Codes on comes first, then off on the same installation, so the second pass also shows that
    // a reload takes back a permission given earlier.
    for (int codes : {1, 0}) {
        install.option("DoorReleaseOnCodes", codes);
        theApp.loadOptions();
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.text) + (codes ? " on" : " off"));
            ZKString text = "old";
            // The return value follows DoorReleaseOnCodes alone here, as DoorReleaseEnabled is
            // never stored. When refused, the "old" text must become empty.
            EXPECT_EQ((theApp.*c.command)(text), codes != 0);
            EXPECT_EQ(text.str(), codes ? c.text : "");
        }
    }
}

TEST(AppDoor, TheOptionsStartAndStopTheThreadAndTheCommandsReachTheRelay)
{
    using turneltest::LockBytes;
    using turneltest::UnlockBytes;
    KioskInstallation install;
    // Stands in for the door's device. Its name is stored as DeviceName below, so the bytes that
    // the application sends can be read back here.
    turneltest::RelayPty relay;
    // Fatal on failure, because every later wait depends on this relay being there.
    ASSERT_TRUE(relay.ok());
    install.module(MainApp::ModuleDoorRelease, true);
    install.machine("common/doorrelease", "Enabled", 1);
    install.machine("common/doorrelease", "DeviceName", relay.name());
    install.option("DoorReleaseEnabled", 1);
    install.option("DoorReleaseTimeMS", 300);
    // The application object outlives the tests before: its door starts as a fresh one.
    theApp.m_doorRelease.disableAccess(false);
    // This load starts the thread, so the module, the machine values and the options all have to
    // be stored before it.
    theApp.loadOptions();
    ASSERT_TRUE(theApp.m_doorRelease.running());
    EXPECT_TRUE(relay.waitFor(LockBytes)); // known from the start

    ZKString text;
    // Drops the bytes received so far. Without this, the lock bytes from the start could satisfy a
    // later wait and hide a command that sent nothing.
    relay.clear();
    ASSERT_TRUE(theApp.releaseDoor(text));
    // A release is a pair: unlock followed by lock, without a second command. Unlocking below
    // sends the unlock bytes and the state then stays at 1 until access is enabled again.
    EXPECT_TRUE(relay.waitFor(UnlockBytes + LockBytes));
    relay.clear();
    ASSERT_TRUE(theApp.unlockDoor(text));
    EXPECT_TRUE(relay.waitFor(UnlockBytes));
    // Polled rather than read once, because the bytes can arrive before the state is seen to
    // change.
    EXPECT_TRUE(zktest::eventually([] { return theApp.m_doorRelease.getState() == 1; }));
    relay.clear();
    ASSERT_TRUE(theApp.enableDoorAccess(text));
    EXPECT_TRUE(relay.waitFor(LockBytes));
    EXPECT_TRUE(zktest::eventually([] { return theApp.m_doorRelease.getState() == 2; }));

    // Switched off in the options: the thread stops and leaves the door locked.
    install.option("DoorReleaseEnabled", 0);
    // The same load that started the thread also stops it when the option is off. The door was
    // last put in state 2, and that state has to survive the stop.
    theApp.loadOptions();
    EXPECT_TRUE(zktest::eventually([] { return !theApp.m_doorRelease.running(); }));
    EXPECT_EQ(theApp.m_doorRelease.getState(), 2);

    // Without the module the options start nothing.
    install.module(MainApp::ModuleDoorRelease, false);
    // The option is set back to 1 so that only the missing module can be what keeps the thread
    // from starting.
    install.option("DoorReleaseEnabled", 1);
    theApp.loadOptions();
    EXPECT_FALSE(theApp.m_doorRelease.running());
}

TEST(AppStyles, BuiltInRowsRegistryValuesAndSavedSizesInWholePoints)
{
    KioskInstallation install;
    // Only the background and the font name are stored for this style. The size is left out on
    // purpose for the check further down.
    install.user("turnel/style/Entry", "bgcolor", 0x123456);
    install.user("turnel/style/Entry", "name", "DejaVu Sans");
    theApp.loadStyles();

    const TextStyle &title = theApp.m_styles[TextStyle::Title];
    EXPECT_EQ(title.font.name().str(), "Arial");
    EXPECT_EQ(title.font.size(), 24);
    EXPECT_EQ(title.font.style(), GFont::Bold);
    EXPECT_EQ(title.background, 0xFFFFFFu);
    EXPECT_EQ(title.editable, 4);
    EXPECT_EQ(title.border, 0u);
    EXPECT_EQ(theApp.m_styles[TextStyle::Heading].name.str(), "Page Heading");
    EXPECT_EQ(theApp.m_styles[TextStyle::Error].font.color(), 0xFFFFFFu);
    EXPECT_EQ(theApp.m_styles[TextStyle::Error].background, 0x0000FFu);
    EXPECT_EQ(theApp.m_styles[TextStyle::Message].font.style(), GFont::Italic);
    const TextStyle &entry = theApp.m_styles[TextStyle::Entry];
    EXPECT_EQ(entry.font.name().str(), "DejaVu Sans");
    EXPECT_EQ(entry.background, 0x123456u);
    // Not stored, so it comes from the built-in row: each value falls back on its own, and a
    // partly stored style does not lose the rest.
    EXPECT_EQ(entry.font.size(), 20);

    // A copy, so the changes below reach the application's table only through saveStyle.
    TextStyle changed = theApp.m_styles[TextStyle::Warning];
    // The half point is there to show the rounding: 10.5 is written to the registry as 10, and 10
    // is what the next load gives back.
    changed.font.size(10.5);
    changed.font.style(GFont::Bold | GFont::Underline);
    changed.font.color(0x010203);
    changed.background = 0x0A0B0C;
    changed.border = 0x777777;
    theApp.saveStyle(TextStyle::Warning, changed);
    EXPECT_EQ(theApp.m_styles[TextStyle::Warning].border, 0x777777u); // the copy is whole
    EXPECT_EQ(theAppConfig.getRegistryInteger("turnel/style/Warning", "size", 0,
                                              zeviq::ZKRegistryCurrentUser),
              10);
    // The border is kept in memory but not written. The fallback "none" coming back proves that
    // the key is absent.
    EXPECT_EQ(theAppConfig
                  .getRegistryString("turnel/style/Warning", "bordercolor", "none",
                                     zeviq::ZKRegistryCurrentUser)
                  .str(),
              "none");

    // Replaces the styles in memory with what was really stored, so the checks below test the
    // saved form and not the copy handed to saveStyle.
    theApp.loadStyles();
    const TextStyle &warning = theApp.m_styles[TextStyle::Warning];
    EXPECT_EQ(warning.font.size(), 10);
    EXPECT_EQ(warning.font.style(), GFont::Bold | GFont::Underline);
    EXPECT_EQ(warning.font.color(), 0x010203u);
    EXPECT_EQ(warning.background, 0x0A0B0Cu);
    // Never changed in this test, so it shows that saving and loading leave the built-in value in
    // place.
    EXPECT_EQ(warning.editable, 3);
}

TEST(AppFunctionKeys, EveryCombinationOfF1ToF24FindsItsOwnText)
{
    KioskInstallation install;
    // With both modifiers the name puts Shift before Ctrl. The table below then asks for F5 with
    // each combination, and only the two that are stored may give a text.
    install.user("turnel/FunctionKeys", "Shift_Ctrl_F5", "BOTH");
    install.user("turnel/FunctionKeys", "F5", "PLAIN");
    install.user("turnel/FunctionKeys", "Ctrl_F24", "LAST");
    theApp.loadOptions();

    // 24 keys times the four combinations of Shift and Ctrl makes 96 entries, with or without a
    // stored text.
    EXPECT_EQ(theApp.m_functionKeys.keys.size(), 96u);
    // Key codes run from 112 for F1 to 135 for F24, so F5 is 112 + 4 = 116. The codes 111 and 136
    // lie just outside the range and must give an empty text instead of reaching past the table.
    const struct {
        int key;
        bool shift, ctrl;
        const char *text;
    } cases[] = {{116, true, true, "BOTH"}, {116, false, false, "PLAIN"}, {116, true, false, ""},
                 {116, false, true, ""},    {135, false, true, "LAST"},   {112, false, false, ""},
                 {111, false, false, ""},   {136, false, false, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << c.shift << c.ctrl);
        EXPECT_EQ(theApp.getFunctionKeyText(c.key, c.shift, c.ctrl).str(), c.text);
    }
}

TEST(AppCommandLine, TheLastModeSwitchWinsInAnyCase)
{
    // Words are split at spaces, tabs and newlines, and case is ignored. With several switches the
    // last one counts: "--entrymode --automode" gives AutoMode. A word without both leading dashes
    // is no switch, so the default mode stays.
    const struct {
        const char *line;
        int defaultMode;
        int mode;
    } cases[] = {
        {"", MainApp::EntryMode, MainApp::EntryMode},
        {"--EXITMODE", MainApp::AutoMode, MainApp::ExitMode},
        {"--entrymode --automode", MainApp::ExitMode, MainApp::AutoMode},
        {"--automode\t--EntryMode\nother", MainApp::AutoMode, MainApp::EntryMode},
        {"--exitmode-please entrymode -entrymode", MainApp::ExitMode, MainApp::ExitMode},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(MainApp::modeFromCommandLine(c.line, c.defaultMode), c.mode);
    }
}

std::string localHostName()
{
    // The array is zeroed and one byte is held back from the call, because gethostname need not
    // terminate a name that it cuts short. The last byte therefore stays a terminator.
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, sizeof(name) - 1);
    return name;
}

// On a fresh embedded database, opened as the program opens it.
class AppOnDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a
        // configuration that did not open. TearDown still runs.
        ASSERT_TRUE(theAppConfig.init(MainApp::ProgramId, nullptr, true, true));
    }
    // Runs before the fixture's members are destroyed, so the library is shut down while the
    // installation still exists.
    void TearDown() override { theFennick.shutdown(); }

    KioskInstallation install;
};

TEST_F(AppOnDatabase, AFacilityOrOrganisationThatIsNotThereGetsAPlaceholderName)
{
    // Neither number has a record in the fresh database, which is what leads to the placeholder
    // names.
    install.option("Facility", 7);
    install.user("common/info", "Organisation", 9);
    theApp.loadOptions();
    // The two differ: a missing facility loses its id and keeps the 7 only in its name, while a
    // missing organisation keeps id 9. The body below has an organisation line but no facility
    // line, even though the facility has a placeholder name.
    EXPECT_EQ(theApp.m_facility.id(), 0);
    EXPECT_EQ(theApp.m_facility.name().str(), "Facility #7");
    EXPECT_EQ(theApp.m_organisation.id(), 9);
    EXPECT_EQ(theApp.m_organisation.name().str(), "Organisation #9");

    // An invalid code matching nobody: no facility, member or name line.
    EXPECT_EQ(theApp.notificationBody(0, "ZZ99", "", "ZZ99 - Invalid ID/Code").str(),
              "Organisation: Organisation #9\nComputer: " + localHostName() +
                  "\nCode: ZZ99\n\nZZ99 - Invalid ID/Code\n");
}

TEST_F(AppOnDatabase, TheNotificationBodyHasItsLinesInOrderAndTheCodeMasked)
{
    Facility facility;
    facility.id(3);
    facility.name("Pool");
    // Both records must be saved before loadOptions, which looks them up by the stored numbers.
    ASSERT_TRUE(facility.save(true));
    Organisation organisation;
    organisation.id(5);
    organisation.name("Riverside Club");
    ASSERT_TRUE(organisation.save(true));
    install.option("Facility", 3);
    install.option("Location", "Front desk");
    install.user("common/info", "Organisation", 5);
    install.machine("common/info", "TerminalID", 12);
    theApp.loadOptions();
    // Fatal, since without the real facility the comparison of the whole body could only fail in a
    // less clear way.
    ASSERT_EQ(theApp.m_facility.id(), 3);

    // The code has ten characters, so six are masked and 5678 remains. The optional lines absent
    // from the placeholder test (facility, location, terminal, member) all appear here, because
    // each has a value.
    EXPECT_EQ(theApp.notificationBody(42, "AB12345678", "Ann Smith", "Member Entry Accepted").str(),
              "Organisation: Riverside Club\nFacility: Pool\nLocation: Front desk\nComputer: " +
                  localHostName() +
                  "\nTerminal ID: 12\nMember ID: 42\nCode: ******5678\nMember Name: Ann "
                  "Smith\n\nMember Entry Accepted\n");
}

TEST(AppNotifications, SubjectsByTypeFromTheProgramsStringTable)
{
    // The subjects come from this table, so it has to be added before the first lookup.
    theFennick.addStringTable(ZK_RESOURCE_DIR "/turnel/messages.ini", true);
    // The last two rows are types without a subject, one of them negative. They must give an empty
    // text and not a neighbouring entry.
    const struct {
        int type;
        const char *subject;
    } cases[] = {{MainApp::NotifyInvalidCode, "Invalid card or code at the kiosk"},
                 {MainApp::NotifyEntry, "Member entry"},
                 {MainApp::NotifyExitWithError, "Member exit with an error flag"},
                 {MainApp::NotifyEntryDenied, "Member entry denied"},
                 {8, ""},
                 {-1, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(theApp.notificationSubject(c.type).str(), c.subject) << c.type;
    // The library's list outlives the case.
    theFennick.removeStringTable(ZK_RESOURCE_DIR "/turnel/messages.ini");
}

TEST(AppNotifications, CodesShowOnlyTheirLastFourCharacters)
{
    // A code of n characters, with n above four, shows n - 4 asterisks and then its last four:
    // 12345 becomes *2345, and sixteen characters give twelve asterisks. Codes of up to four
    // characters stay as they are, so the masked text always has the code's length.
    const struct {
        const char *code, *shown;
    } cases[] = {
        {"", ""}, {"1234", "1234"}, {"12345", "*2345"}, {"ABCDEFGHIJKLMNOP", "************MNOP"}};
    for (const auto &c : cases)
        EXPECT_EQ(MainApp::maskCode(c.code).str(), c.shown) << c.code;
}

} // namespace
