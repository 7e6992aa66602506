// The scan-card screen on a real offscreen view and a SQLite file: command codes, the member
// look-up by code and by number, the registration offer under the prefix rules, the invalid
// code, the line settings it sets, and what a scanner sending garbage leaves.
#include <functional>
#include <string>

#include "KioskSound.h"
#include "MainApp.h"
#include "ScreensTestSupport.h"
#include "fennick/AppConfig.h"

using turneltest::KioskScreens;
using zeviq::ZKString;

namespace {

// Fixture with one stored member, CARD7. Each test calls arrange() before it scans, which sets the
// options and opens the scan-card screen.
class ScanCard : public KioskScreens {
public:
    void SetUp() override
    {
        start();
        if (HasFatalFailure())
            return;
        member = addMember("CARD7");
    }

    // The options every case starts from, then the case's own.
    void arrange(const std::function<void(ScanCard &)> &before)
    {
        install.option("OnlyAcceptMemberCodes", 0);
        install.option("EnableMemberRegistration", 0);
        install.option("LimitRegistrationCodePrefixes", 0);
        install.option("LimitRegistrationCodePrefixList", "");
        install.option("DoorReleaseEnabled", 0);
        install.machine("common/doorrelease", "Enabled", 0);
        install.module(MainApp::ModuleDoorRelease, false);
        // An empty function stands for the plain options; calling it would throw.
        if (before)
            before(*this);
        reload();
        view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
    }

    int member = 0;
};

struct LineCase {
    const char *name;
    std::function<void(ScanCard &)> before;
    std::string line; // "#" stands for the member's id
    // The view's state as a bare number: 6 is the scan-card screen, where an empty line stays, and
    // 14 the registration.
    int state;
    int param;
    const char *text;
};

TEST_F(ScanCard, EachLineGoesWhereItShould)
{
    // The door command needs both the module and the machine's own setting; arrange() switches
    // both off again.
    const auto doorsInstalled = [](ScanCard &t) {
        t.install.module(MainApp::ModuleDoorRelease, true);
        t.install.machine("common/doorrelease", "Enabled", 1);
    };
    // The list has a blank after its comma and the scan is in small letters, yet "cd123" has to
    // match "CD".
    const auto registration = [](ScanCard &t) {
        t.install.option("EnableMemberRegistration", 1);
        t.install.option("LimitRegistrationCodePrefixes", 1);
        t.install.option("LimitRegistrationCodePrefixList", "AB, CD");
    };
    // The order matters, because the cases share one database: the member's code logs an entry, so
    // the same member's number in the next row logs an exit.
    const LineCase cases[] = {
        {"quit in small letters", nullptr, "quit", 9, 0, ""},
        {"Quit", nullptr, "Quit", 9, 0, ""},
        {"QUIT", nullptr, "QUIT", 9, 0, ""},
        {"QUIT and a blank is a code", nullptr, "QUIT ", 2, 0, "QUIT  - Invalid ID/Code"},
        {"an empty line does nothing", nullptr, "", 6, 0, ""},
        {"LOGEXITALL", nullptr, "LOGEXITALL", 10, 1, ""},
        {"SHUTDOWN", nullptr, "SHUTDOWN", 9, 3, ""},
        {"door code without the module is a code", nullptr, "DOORRELEASE", 2, 0,
         "DOORRELEASE - Invalid ID/Code"},
        {"door code with the module and the relay", doorsInstalled, "DOORRELEASE", 1, 0,
         "Door Released"},
        {"the member's code", nullptr, "card7", 7, 6, "Member Entry Accepted"},
        {"the member's number", nullptr, "#", 7, 6, "Member Exit Accepted"},
        {"the number with member codes only",
         [](ScanCard &t) { t.install.option("OnlyAcceptMemberCodes", 1); }, "#", 2, 0,
         "# - Invalid ID/Code"},
        {"an unknown code with a listed prefix", registration, "cd123", 14, 0, ""},
        {"an unknown code without one", registration, "XY1", 2, 0, "XY1 - Invalid ID/Code"},
        {"registration without prefix limit",
         [](ScanCard &t) { t.install.option("EnableMemberRegistration", 1); }, "XY1", 14, 0, ""},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        arrange(c.before);
        std::string line = c.line, text = c.text;
        if (line == "#")
            line = std::to_string(member);
        // True just for a text that begins with "# ". With member id 5, "# - Invalid ID/Code"
        // becomes "5 - Invalid ID/Code"; the id is not known until the fixture has run.
        if (text.rfind("# ", 0) == 0)
            text = std::to_string(member) + text.substr(1);
        scan(line);
        EXPECT_EQ(c.state, state());
        EXPECT_EQ(c.param, param());
        // The local variable hides the fixture's text(), hence this->.
        EXPECT_EQ(text, this->text());
        // A refused code has to lead back to scanning and leave no member of an earlier case in
        // the view.
        if (c.state == 2) {
            EXPECT_EQ(CChildView::StateScanCard, view.nextStateIndex());
            EXPECT_EQ(0, view.m_member.id());
        }
    }
}

TEST_F(ScanCard, AnInvalidCodePlaysItsSoundWhenAsked)
{
    arrange([](ScanCard &t) { t.install.option("SoundInvalidCode", "/nowhere/invalid.wav"); });
    sounds.clear();
    // Scanned with the sound option not yet set. The single comparison at the end covers both
    // scans: a sound played here would add a second name.
    scan("NOBODY");
    install.option("PlaySoundsInvalidCode", 1);
    view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
    scan("NOBODY");
    EXPECT_EQ("invalid.wav", sounds.names());
}

TEST_F(ScanCard, RegistrationStartsFromTheScannedCode)
{
    arrange([](ScanCard &t) { t.install.option("EnableMemberRegistration", 1); });
    scan("new42");
    EXPECT_EQ(CChildView::StateRegistration, state());
    // The line turns letters into capitals, so "new42" reaches the registration as "NEW42".
    EXPECT_EQ("NEW42", view.m_member.contact().code().toUtf8());
}

TEST_F(ScanCard, TheLineShowsSixteenCapitalsUntilEscapeResetsIt)
{
    arrange(nullptr);
    const int beeps = KioskSound::beepCount();
    // Seventeen letters for a line of sixteen: the "q" is dropped and gives the one beep counted
    // below.
    type("abcdefghijklmnopq");
    EXPECT_EQ("ABCDEFGHIJKLMNOP", view.m_input.toUtf8());
    EXPECT_EQ(beeps + 1, KioskSound::beepCount());
    // Escape drops the line's capitals setting along with its text, so the next letters stay
    // small.
    view.typeCharacter(27);
    type("abc");
    EXPECT_EQ("abc", view.m_input.toUtf8());
    // Passing through another state makes the scan-card screen start anew, which brings the
    // capitals back.
    view.setState(CChildView::StateLogVisit, 0, ZKString(), 0, 0, 0);
    view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
    type("abc");
    EXPECT_EQ("ABC", view.m_input.toUtf8());
}

struct GarbageCase {
    const char *name;
    // UTF-16 units, so that a case can hold half a surrogate pair, which is no character.
    std::u16string typed;
    int refused; // the characters that beep
    int state;
    // Empty means the text is not compared, unlike in LineCase.
    const char *text;
};

TEST_F(ScanCard, AScannerSendingGarbageBeepsAndGivesNoCommand)
{
    // Some literals are split because a hex escape takes in every hex digit that follows:
    // "\x02card7" in one piece would read "ca" as part of the escape. In the overlong case 20
    // letters are typed, 16 fit and 4 beep.
    const GarbageCase cases[] = {
        {"control characters around a code",
         u"\x02"
         u"card7\x03\x07",
         3, 7, ""},
        {"framing around a command leaves the exact command", u"\x02QU\x01IT\x03", 3, 9, ""},
        {"text that is no text",
         u"CA\xFFFD"
         u"RD\xD800"
         u"7",
         2, 7, ""},
        {"a command longer than the line", u"LOGEXITALLLOGEXITALL", 4, 2,
         "LOGEXITALLLOGEXI - Invalid ID/Code"},
        {"a command with more after it", u"EXITX", 0, 2, "EXITX - Invalid ID/Code"},
        {"delete and C1 controls", u"QUIT\x7f\x85", 2, 9, ""},
    };
    for (const GarbageCase &c : cases) {
        SCOPED_TRACE(c.name);
        arrange(nullptr);
        // The beep count runs on through the whole program, so each case measures from its own
        // start.
        const int beeps = KioskSound::beepCount();
        for (const char16_t ch : c.typed)
            view.typeCharacter(ch);
        view.typeCharacter(13);
        EXPECT_EQ(beeps + c.refused, KioskSound::beepCount());
        EXPECT_EQ(c.state, state());
        if (*c.text) {
            EXPECT_EQ(c.text, text());
        }
    }
}

} // namespace
