// The scan-card screen: the command codes, the member look-up with its visit count, the
// registration offer under the prefix rules, the invalid-code screen, and its drawing.
#include "screens/ScanCardHandler.h"

#include <vector>

#include "CChildView.h"
#include "KioskSound.h"
#include "MainApp.h"
#include "dabrik/Member.h"
#include "dorvex/DBStatus.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "lintrel/XDC.h"
#include "screens/LogVisitHandler.h"
#include "screens/ScreenText.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKStringArray.h"

using zeviq::ZKString;

namespace {

// Turns one submitted line into the next screen. onInput tries its cases in a fixed order: empty
// line, command code, damaged settings, member look-up, database failure, registration offer,
// invalid code. Each case returns, so the first that fits wins and a later one may rely on the
// earlier having failed. The view's member is cleared for each line that is not empty, and then
// carries the loaded member, or just the unknown code, to the next screen.
struct Command {
    const char *code;
    int state;
    int param;
    bool door;
};

// state is an index of the screen table, so 8 opens SetModeHandler and 11 DoorControlHandler;
// param is passed to that screen. door marks the codes that work only while doorCodesAllowed
// agrees.
const Command Commands[] = {
    {"ENTRYMODE", 8, 1, false},   {"EXITMODE", 8, 2, false},    {"AUTOMODE", 8, 0, false},
    {"EXIT", 9, 0, false},        {"QUIT", 9, 0, false},        {"SHUTDOWN", 9, 3, false},
    {"REBOOT", 9, 2, false},      {"LOGOFF", 9, 1, false},      {"CLEARSESSION", 10, 0, false},
    {"LOGEXITALL", 10, 1, false}, {"DOORRELEASE", 11, 0, true}, {"DOORENABLE", 11, 1, true},
    {"DOORDISABLE", 11, 2, true}, {"DOORUNLOCK", 11, 3, true},
};

constexpr int DoorReleaseModule = 10026;

// Needs both the enabled module and the machine-wide setting; the setting defaults to 0, so a
// kiosk without it takes no door codes.
bool doorCodesAllowed()
{
    return theAppConfig.isEnabled(DoorReleaseModule) &&
           theAppConfig.getRegistryInteger("common/doorrelease", "Enabled", 0,
                                           zeviq::ZKRegistryLocalMachine) != 0;
}

} // namespace

bool ScanCardHandler::findCommand(const ZKString &line, int &state, int &param)
{
    // Every scan is tried against the codes: they are made texts once.
    static const std::vector<ZKString> codes = [] {
        // Kept in the order of Commands, because the search below uses one index for both.
        std::vector<ZKString> made;
        for (const Command &command : Commands)
            made.emplace_back(command.code);
        return made;
    }();
    for (size_t i = 0; i < codes.size(); ++i) {
        const Command &command = Commands[i];
        // Case folding keeps a text's length, so a line of another length is no code.
        if (line.length() != codes[i].length() || !line.equalsIgnoreCase(codes[i]))
            continue;
        // With door codes off the line is no command, and onInput goes on to look it up as a card
        // code. state and param are written only on a match.
        if (command.door && !doorCodesAllowed())
            return false;
        state = command.state;
        param = command.param;
        return true;
    }
    return false;
}

bool ScanCardHandler::mayRegister(const ZKString &code)
{
    if (!theApp.m_enableMemberRegistration)
        return false;
    if (!theApp.m_limitRegistrationCodePrefixes)
        return true;
    zeviq::ZKStringArray prefixes;
    // A list such as "12, AB;77" gives 12, AB and 77, so ab901 passes through AB. SkipEmpty
    // matters: the comma and blank together leave an empty piece, and an empty prefix would fit
    // any code.
    prefixes.convertFromString(theApp.m_limitRegistrationCodePrefixList, u" \t\n\r,;:", ZKString(),
                               0, zeviq::ZKStringArray::SkipEmpty);
    for (int i = 0; i < prefixes.size(); ++i) {
        if (code.startsWith(prefixes[i], ZKString::IgnoreCase))
            return true;
    }
    // Also reached with an empty list: with the limit on and no prefixes, no code may be
    // registered.
    return false;
}

bool ScanCardHandler::activate(int param)
{
    m_param = param;
    // Folding and length limit are kept in the view, not in this screen, so they are set again at
    // each activation.
    m_view->m_caseFolding = CChildView::FoldUpper;
    m_view->m_maxInputLength = 16;
    return true;
}

bool ScanCardHandler::onChar(UINT ch)
{
    // Backspace, Enter and Escape lie below 0x20 and would count as control characters; they are
    // let through by name. False passes a key on, true swallows it.
    const bool editing = ch == 8 || ch == 13 || ch == 27;
    const bool control = ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
    // Surrogate halves are refused one by one, so a character outside the basic plane cannot be
    // entered either. A tab (0x09) fails the control test above, while 0x41, the letter A, passes
    // both.
    const bool notText = (ch >= 0xD800 && ch <= 0xDFFF) || ch == 0xFFFD || ch >= 0xFFFE;
    if (editing || (!control && !notText))
        return false;
    KioskSound::beep();
    return true;
}

bool ScanCardHandler::onInput(const ZKString &line)
{
    // An Enter with nothing typed is no code: it must not raise an error screen.
    if (line.isEmpty())
        return true;
    Member &member = m_view->m_member;
    member.clear();
    int state = 0, param = 0;
    // Commands come before the settings check, so that the exit and restart codes still work when
    // the settings file is damaged.
    if (findCommand(line, state, param)) {
        setState(state, param, ZKString(), 0, 0, 0);
        return true;
    }
    // On defaults the door would stay shut on an entry logged as accepted.
    if (!theApp.settingsUsable()) {
        MainApp::logError(ZKString::format("Visit not logged for card code %s: the settings file "
                                           "is damaged",
                                           line));
        setState(2, 0, MainApp::SettingsDamagedText, 6, 0, theApp.getDisplayTimeout());
        return true;
    }
    // A look-up that finds nothing leaves "no row" as the thread's last status; anything else
    // means the database did not answer, and then nobody may be turned away or let in.
    zk_status_setLastError(ZK_STATUS_SUCCESS);
    const int organisation = theAppConfig.getDefaultOrganisationID();
    // The last status was reset just above, so what is read after a failed load comes from this
    // look-up and not from an older call.
    if (member.load(line, organisation, !theApp.m_onlyAcceptMemberCodes)) {
        if (theApp.m_displayVisitCount) {
            zeviq::ZKValue count;
            // The count is for display only: if the query fails it becomes 0 and the visit goes
            // on.
            m_view->m_previousVisits =
                theAppDB.execute(ZKString::format("select count(*) from visitlog where member = "
                                                  "%d and organisation = %d and logcode = %d",
                                                  member.id(), organisation, 1),
                                 count) == 0
                    ? count.toInt32()
                    : 0;
        }
        setState(7, 0, ZKString(), 0, 0, 0);
        m_view->loadPicture();
        return true;
    }
    // Read straight after the load, before another database call can replace it.
    const zk_status_t status = zk_status_getLastError();
    // Only "success" or "no row" from an open database proves the code unknown. Any other outcome
    // is reported as a visit not logged, and neither registration nor the invalid-code screen is
    // offered.
    if (!theAppDB.isOpen() || (status != ZK_STATUS_SUCCESS && status != DB_STATUS_NO_ROW)) {
        LogVisitHandler::reportNotLogged(*this, line, "Member not looked up");
        member.clear();
        return true;
    }
    if (mayRegister(line)) {
        setState(14, 0, ZKString(), 0, 0, 0);
        // The pre-registration screen later reads this code back from the contact before it clears
        // the member, so the card stays tied to the new registration.
        member.contact().code(line);
        return true;
    }
    showInvalidCode(line);
    return true;
}

// The error screen is set first; sound and notification follow only if their options, read per
// user and off by default, are on. The notification carries the text shown on the screen.
void ScanCardHandler::showInvalidCode(const ZKString &line)
{
    const ZKString text = line + " - " + ScreenText::string(20098, "Invalid ID/Code");
    setState(2, 0, text, 6, 0, theApp.getDisplayTimeout());
    if (theAppConfig.getRegistryInteger("turnel/options", "PlaySoundsInvalidCode", 0,
                                        zeviq::ZKRegistryCurrentUser) != 0)
        KioskSound::play(theAppConfig.getRegistryString("turnel/options", "SoundInvalidCode",
                                                        ZKString(), zeviq::ZKRegistryCurrentUser));
    if (theAppConfig.getRegistryInteger("turnel/options", "NotifyInvalidCode", 0,
                                        zeviq::ZKRegistryCurrentUser) != 0)
        theApp.sendNotification(0, 0, line, ZKString(), text);
}

void ScanCardHandler::draw(XDC &dc, CRect &area)
{
    const COLORREF ink = m_view->m_textColor;
    const GFont name = ScreenText::font(TextStyle::FieldName, ink);
    const GFont value = ScreenText::font(TextStyle::FieldValue, ink);
    const GFont heading = ScreenText::font(TextStyle::Heading, ink);
    int y = area.top + ScreenText::lineHeight(dc, heading);
    if (theApp.m_displayWelcome && !theApp.m_welcome.isEmpty())
        y += ScreenText::drawCentred(dc, ScreenText::font(TextStyle::Welcome, ink),
                                     theApp.m_welcome, area, y);
    const int nameLine = ScreenText::lineHeight(dc, name);
    y += 2 * nameLine;
    y += ScreenText::drawCentred(
             dc, name, ScreenText::string(20054, "Please scan your member card"), area, y) +
         nameLine;

    // Forty blanks wide, one line high, centred: the box the code is typed into.
    const int width = ScreenText::extent(dc, name, ZKString(40, u' '), 0).cx;
    // The right edge is a placeholder until the next line: in an area from 0 to 1000 with 400 for
    // the blanks, the box runs from 300 to 700.
    CRect box(area.left + (area.Width() - width) / 2, y, 0, y + nameLine);
    box.right = box.left + width;
    dc.FillRect(&box, 0xC8C8C8);
    dc.drawText(m_view->m_input, box, XDC::CenterH | XDC::CenterV | XDC::SingleLine, value, 0);
    // Shown under the box whenever the screen is drawn with damaged settings, so the state is
    // visible before a card is scanned.
    if (theApp.m_settingsDamaged)
        ScreenText::drawCentred(dc, ScreenText::font(TextStyle::Error, ink),
                                MainApp::SettingsDamagedText, area, box.bottom + 2 * nameLine);
}
