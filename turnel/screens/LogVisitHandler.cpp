// The log-visit screen: the decision of step 0, the interactive steps, the refusal and the
// logging with door, sound and notification, its colours and its drawing.
#include "screens/LogVisitHandler.h"

#include <algorithm>

#include "CChildView.h"
#include "DoorRelease.h"
#include "KioskSound.h"
#include "MainApp.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/Facility.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "dabrik/Member.h"
#include "dabrik/VisitSession.h"
#include "dorvex/DBDatabase.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/CPicture.h"
#include "lintrel/XDC.h"
#include "screens/ScreenText.h"
#include "zeviq/ZKStringArray.h"

using zeviq::ZKString;

namespace {

// Ids that module() checks. With a module off, its questions are not asked and logVisit() passes
// zero or an empty code in place of its value.
constexpr int SessionsModule = 10004;
constexpr int LoyaltyModule = 10005;
constexpr int GuestsModule = 10011;
constexpr int QuotasModule = 10033;
constexpr int FreeVisitRatio = 4;
// Each number serves twice: as the id onClick() switches on and as the string id of the button's
// caption.
constexpr int AddGuestButton = 20095;
constexpr int RemoveGuestButton = 20096;
// The guest count a kiosk takes: digits only, at most this many.
constexpr int GuestDigits = 3;

bool module(int id) { return theAppConfig.isEnabled(id); }

bool option(const char *key)
{
    // An unset key reads as 0, so an option is off until it is stored.
    return theAppConfig.getRegistryInteger("turnel/options", key, 0,
                                           zeviq::ZKRegistryCurrentUser) != 0;
}

// Plays the sound of an event when its switch is on; whether it was asked to play.
bool sound(const char *flag, const char *file)
{
    // The result tells that the switch was on, not that the file could be played; logVisit() uses
    // it to decide whether the ordinary entry sound is still due.
    if (!option(flag))
        return false;
    KioskSound::play(theAppConfig.getRegistryString("turnel/options", file, ZKString(),
                                                    zeviq::ZKRegistryCurrentUser));
    return true;
}

int terminalId()
{
    return theAppConfig.getRegistryInteger("common/info", "TerminalID", 0,
                                           zeviq::ZKRegistryLocalMachine);
}

bool isDigits(const ZKString &text)
{
    // Empty text passes, which onInput() relies on to read a bare Enter as no guests. A sign, a
    // space or a non-ASCII digit fails.
    for (int i = 0; i < text.length(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

ZKString elapsedText(int64_t minutes)
{
    // 125 minutes give 2 and 5, so "2 hours 5 minutes"; 60 give "1 hour" without a minutes part.
    // Below one minute the text stays empty, and draw() then leaves the line out.
    const int64_t hours = minutes / 60;
    const int64_t rest = minutes % 60;
    ZKString text;
    if (hours > 0)
        text = ZKString::format("%lld hour%s", static_cast<long long>(hours), hours > 1 ? "s" : "");
    if (rest > 0)
        text += ZKString::format("%s%lld minute%s", hours > 0 ? " " : "",
                                 static_cast<long long>(rest), rest > 1 ? "s" : "");
    return text;
}

void openDoor() { theApp.m_doorRelease.release(theApp.m_doorReleaseTimeMS); }

} // namespace

void LogVisitHandler::reportNotLogged(StateHandler &screen, const ZKString &code, const char *what)
{
    // A closed database gets its own wording, and an open one that reports no text is logged as
    // "no reason given", so the log line does not end blank.
    const ZKString reason =
        theAppDB.isOpen() ? db::DBDatabase::lastErrorText() : ZKString("the database is not open");
    MainApp::logError(ZKString::format("%s for card code %s: %s", what, code,
                                       reason.isEmpty() ? ZKString("no reason given") : reason));
    screen.setState(2, 0, "The visit could not be logged - please try again", 6, 0,
                    theApp.getDisplayTimeout());
    sound("PlaySoundsError", "SoundError");
}

bool LogVisitHandler::guestsAsked() const { return module(GuestsModule) && theApp.m_guestMode; }

bool LogVisitHandler::sessionAsked() const
{
    // The module enables sessions while the second setting enables only the question. With
    // prompting off, an exit still carries the code loaded from the member's open visit.
    return module(SessionsModule) && theApp.m_promptForSessionCode;
}

bool LogVisitHandler::activate(int param)
{
    // A result shown after a visit was logged comes with the totals read after it. The
    // decision reads them only where it weighs them: every way out of it reads them again.
    if (param != Result && param != Warned && param != Decide) {
        // The two counts are only there to receive the results; nothing below uses them.
        int members = 0, guests = 0;
        m_view->updateTotals(members, guests);
    }
    m_step = param;
    m_param = param;
    m_buttons.clear();
    showButton(CChildView::ButtonVisitorIn, false);
    showButton(CChildView::ButtonVisitorOut, false);
    showButton(CChildView::ButtonCancel, true);
    // The count of guests is typed in digits and kept short; other steps take text.
    m_view->m_inputMode = m_step == AskGuests ? CChildView::InputDigits : CChildView::InputText;
    m_view->m_maxInputLength = m_step == AskGuests ? GuestDigits : 0;
    // The decision moves the screen on by itself, to a step or to a result.
    if (m_step == Decide) {
        // The count restarts only here. A retry from logVisit() calls decide() directly, so it
        // goes on counting towards the limit for the same scan.
        m_decidedAgain = 0;
        decide();
        return true;
    }
    if (m_step == ConfirmEntry || m_step == ConfirmExit || m_step == OfferFreeVisit) {
        setYesNoButtons();
        // setYesNoButtons() has to run first: the guest buttons copy the font of the first button
        // it adds.
        const GFont font = m_buttons[0].m_font;
        if (guestsAsked()) {
            m_buttons.add(TextButton(ScreenText::string(AddGuestButton, "+Guest"), AddGuestButton,
                                     0xC800C8, 0x000064, font));
            m_buttons.add(TextButton(ScreenText::string(RemoveGuestButton, "-Guest"),
                                     RemoveGuestButton, 0x00C8C8, 0x000064, font));
        }
    }
    return true;
}

// Settles whether this scan is an entry (1), an exit (2) or neither (-1). In interactive mode it
// ends by entering a question or refusing; otherwise it goes straight on to logVisit() or
// refuse(). It reads presence and checks afresh each time, because logVisit() calls it again when
// the presence has changed.
void LogVisitHandler::decide()
{
    Member &member = m_view->m_member;
    const int organisation = theApp.m_organisation.id();
    const int facility = theApp.m_facility.id();
    const bool interactive = theApp.m_interactiveMode != 0;
    // Everything a previous decision left is cleared first, since a second run for the same scan
    // may come out the other way, for example an exit that has become an entry.
    m_elapsed = ZKString();
    m_session.clear();
    m_logCode = -1;
    m_guests = 0;
    m_freeVisitCost = 0;
    m_freeVisitAvailable = false;
    m_useFreeVisit = false;
    m_overstay = 0;
    const int mode = m_view->m_mode;
    // Only the interactive steps offer a free visit.
    if (module(LoyaltyModule) && interactive)
        m_freeVisitCost = LoyaltyPointsRatio::getCurrentAmount(FreeVisitRatio, organisation,
                                                               facility, member.type());
    VisitSession session;
    // This answer is kept because logVisit() hands it over as the presence that must still hold
    // when the visit is written.
    m_present = theFennick.isMemberPresent(member.id(), organisation, facility, &session);
    ZKString text;
    if (m_present) {
        // The open visit's own code supplies the duration for the overstay below, and is what the
        // exit is logged and shown with.
        m_session.load(session.session());
        const int64_t minutes =
            zeviq::ZKTime::secondsBetween(session.logtime().time(), DabrikClock::nowTime()) / 60;
        m_elapsed = elapsedText(minutes);
        // Minutes are whole, the remainder dropped: 5459 seconds make 90, and a 60-minute session
        // is then overstayed by 30. A duration of 0 sets no limit, so no overstay is counted.
        if (m_session.duration() > 0 && minutes > m_session.duration())
            m_overstay = static_cast<int>(minutes - m_session.duration());
        // The exit starts from the guest count of the entry; on the confirming step the guest
        // buttons can still change it.
        m_guests = session.guests();
        // Here the person confirms the exit, so the view's mode is not consulted.
        if (interactive) {
            m_logCode = 2;
            enter(ConfirmExit, 0, 0);
            return;
        }
        // In mode 1 a present member is not logged out: the scan is denied, or else logged as a
        // second entry. m_present stays true in that case, which is how logVisit() recognises the
        // duplicate.
        if (mode != 1)
            m_logCode = 2;
        else if (theApp.m_denyAccessDuplicateVisits)
            text = "ENTRY DENIED - Member already present";
        else
            m_logCode = 1;
    } else {
        zeviq::ZKStringArray names;
        const int status = theFennick.checkMemberVisit(member, facility, &names);
        // A status equal to VisitWarningFlag alone lets the member through; other non-zero values
        // refuse. Names that come with it are added on a second line, separated by commas.
        if (status != 0 && status != Fennick::VisitWarningFlag) {
            text = theFennick.getVisitStatusAsString(status);
            if (names.size() > 0)
                text += ":\n" + names.join(", ");
            refuse(text);
            return;
        }
        const int maximum = theApp.m_facility.maxVisitors();
        // Only an unattended kiosk refuses for lack of space; in interactive mode draw() shows the
        // excess and leaves the choice to the person. A maximum of 0 or less means no limit.
        if (!interactive && maximum > 0) {
            int members = 0, guests = 0;
            m_view->updateTotals(members, guests);
            // The 1 is the member now entering. With a maximum of 50, 49 people inside still allow
            // the entry (50 is not below 50), while 50 inside refuse it (50 is below 51).
            if (maximum < members + guests + 1) {
                refuse("Insufficient space available at this facility");
                return;
            }
        }
        // The cost stays 0 outside interactive mode, so the balance is then not read. A balance
        // exactly equal to the cost is enough.
        if (module(LoyaltyModule) && m_freeVisitCost > 0) {
            LoyaltyPoints points;
            if (points.load(member.id(), organisation))
                m_freeVisitAvailable = points.amount() >= m_freeVisitCost;
        }
        if (interactive) {
            // Set before the first question so that draw() can already title the screen as an
            // entry and check the room.
            m_logCode = 1;
            // The questions come in the order guests, session code, confirmation, and those
            // switched off are skipped. onChar() walks the same order backwards, so a change here
            // needs one there.
            enter(guestsAsked() ? AskGuests : sessionAsked() ? AskSession : ConfirmEntry, 0, 0);
            return;
        }
        // Mode 2 takes exits only, so an absent member is refused instead of being logged in.
        if (mode != 2)
            m_logCode = 1;
        else
            text = "Member NOT present";
        // An entry that passed so far is withdrawn for a member with the error flag, unless the
        // kiosk ignores member status. Resetting the code to -1 sends it to refuse() below.
        if (m_logCode > 0 && member.hasErrorFlag(false) && !theApp.m_ignoreMemberStatus) {
            m_logCode = -1;
            text = ZKString("ENTRY DENIED") + " - " + member.getString("status");
        }
    }
    // The branches that set a refusal text leave the code at -1, so exactly one of the two calls
    // follows.
    if (m_logCode > 0)
        logVisit();
    else
        refuse(text);
}

// Records the refusal as a visit with log code 3, without guests or points, and shows it
// afterwards. If that record cannot be written, the database error replaces the refusal and no
// notification is sent.
void LogVisitHandler::refuse(const ZKString &text)
{
    Member &member = m_view->m_member;
    const ZKString session = module(SessionsModule) ? m_session.code() : ZKString();
    if (!theFennick.logMemberVisit(member.id(), member.type(), 3, theApp.m_organisation.id(),
                                   theApp.m_facility.id(), theApp.m_location, theApp.m_hostName,
                                   terminalId(), theAppConfig.getOperatorID(), 0, session, 0,
                                   nullptr, true)) {
        reportNotLogged(*this, m_view->m_member.contact().code());
        return;
    }
    showRefusal(text);
}

// Kept apart from refuse() so that logVisit() can show a visit turned down for its quota without
// writing a code 3 record as well.
void LogVisitHandler::showRefusal(const ZKString &text)
{
    Member &member = m_view->m_member;
    // Outside interactive mode the parameter Refused travels along, the step for which colours()
    // picks the error style.
    if (theApp.m_interactiveMode)
        setState(2, 0, text, 6, 0, theApp.getDisplayTimeout());
    else
        setState(7, Refused, text, 6, 0, theApp.getDisplayTimeout());
    sound("PlaySoundsError", "SoundError");
    if (option("NotifyError"))
        theApp.sendNotification(7, member.id(), member.contact().code(),
                                member.contact().fullname(ZKString()), text);
}

void LogVisitHandler::logVisit()
{
    Member &member = m_view->m_member;
    const bool interactive = theApp.m_interactiveMode != 0;
    // These are the values for a plain accepted visit; the duplicate, error and warning branches
    // below replace both together.
    int state = interactive ? 4 : 7;
    int param = interactive ? 0 : Result;
    const int guests = module(GuestsModule) ? m_guests : 0;
    const ZKString session = module(SessionsModule) ? m_session.code() : ZKString();
    // Points are charged only after a Yes to the free visit; the offer alone costs nothing.
    const int points = m_freeVisitCost > 0 && m_useFreeVisit ? m_freeVisitCost : 0;
    // The entry or exit is logged only while the member's presence is still the one decided
    // on, and an entry only with a visit left; both are settled in the same step.
    if (!theFennick.logMemberVisit(
            member.id(), member.type(), m_logCode, theApp.m_organisation.id(),
            theApp.m_facility.id(), theApp.m_location, theApp.m_hostName, terminalId(),
            theAppConfig.getOperatorID(), guests, session, points, nullptr, true,
            m_present ? Fennick::Presence::Present : Fennick::Presence::Absent)) {
        // Read straight after the failed call, before another call can replace the status.
        const unsigned status = zk_status_getLastError();
        if (status == FENNICK_STATUS_VISIT_REFUSED)
            showRefusal(theFennick.getVisitStatusAsString(Fennick::VisitQuotaEmpty));
        else if (status == FENNICK_STATUS_PRESENCE_CHANGED && ++m_decidedAgain <= 3)
            decide();
        else
            reportNotLogged(*this, m_view->m_member.contact().code());
        return;
    }
    // Shows what the visit changed without reading the member again: an entry counted a
    // positive quota down by one, and the balance is fetched anew when it is shown.
    Member updated = member;
    // A quota of 5 becomes 4 on entry; one of 0 or below is left as it is, and exits do not touch
    // it.
    if (m_logCode == 1 && module(QuotasModule) && updated.visitquota() > 0)
        updated.visitquota(updated.visitquota() - 1);
    member = updated;
    const ZKString name = member.contact().fullname(ZKString());
    const ZKString code = member.contact().code();
    ZKString text;
    if (m_logCode == 1) {
        // The door is released only now that the visit has been written, and before the sounds and
        // notifications.
        if (theApp.m_doorReleaseOnEntry)
            openDoor();
        // These record whether a special sound or notification has replaced the ordinary one. They
        // are independent: with NotifyErrorEntry off and NotifyEntry on, the ordinary notification
        // is still sent even if the error sound was played.
        bool played = false, notified = false;
        // A duplicate entry comes before the member's own status, so a flagged member who is
        // already present gets the duplicate message.
        if (m_present && theApp.m_warnDuplicateVisits) {
            text = "ENTRY ACCEPTED - Member already present";
            state = interactive ? 3 : 7;
            param = interactive ? 0 : Warned;
            played = sound("PlaySoundsErrorEntry", "SoundErrorEntry");
            if ((notified = option("NotifyErrorEntry")))
                theApp.sendNotification(3, member.id(), code, name, text);
        } else {
            text = "Member Entry Accepted";
            // A flagged member gets this far after a Yes in interactive mode or when the kiosk
            // ignores member status. The entry stands, but it is shown as an error; the warning
            // flag is looked at only without an error.
            if (member.hasErrorFlag(false)) {
                state = interactive ? 2 : 7;
                param = interactive ? 0 : Refused;
                text += " - " + member.getString("status");
                played = sound("PlaySoundsErrorEntry", "SoundErrorEntry");
                if ((notified = option("NotifyErrorEntry")))
                    theApp.sendNotification(5, member.id(), code, name, text);
            } else if (member.contact().hasWarningFlag()) {
                state = interactive ? 3 : 7;
                param = interactive ? 0 : Warned;
                text += " - " + member.getString("status");
                played = sound("PlaySoundsWarning", "SoundWarning");
                if ((notified = option("NotifyWarning")))
                    theApp.sendNotification(3, member.id(), code, name, text);
            }
        }
        if (!played)
            sound("PlaySoundsEntry", "SoundEntry");
        if (!notified && option("NotifyEntry"))
            theApp.sendNotification(
                1, member.id(), code, name,
                ZKString::format(theFennick.loadString("Message", "memberentered", ZKString()),
                                 member.id(), name));
    } else {
        if (theApp.m_doorReleaseOnExit)
            openDoor();
        sound("PlaySoundsExit", "SoundExit");
        if (option("NotifyExit"))
            theApp.sendNotification(
                2, member.id(), code, name,
                ZKString::format(theFennick.loadString("Message", "memberexited", ZKString()),
                                 member.id(), name));
        text = "Member Exit Accepted";
    }
    // The totals are read before the change of state because activate() skips them for Result and
    // Warned.
    m_view->refreshTotals();
    setState(state, param, text, 6, 0, theApp.getDisplayTimeout());
}

void LogVisitHandler::cancelVisit()
{
    // The visit is written only by a Yes, so there is nothing to undo here.
    setState(3, 0, "Member Visit Cancelled", 6, 0, theApp.getDisplayTimeout());
}

int LogVisitHandler::stepAfterGuests() const { return sessionAsked() ? AskSession : ConfirmEntry; }

bool LogVisitHandler::onInput(const ZKString &line)
{
    m_view->refreshTotals();
    switch (m_step) {
    case AskGuests:
        // A function key's text bypasses the line's digit mode, so the count is checked here.
        if (line.length() > GuestDigits || !isDigits(line)) {
            // The question is put again and the earlier guest count is kept.
            enter(AskGuests, 0, 0);
            break;
        }
        // An empty line means no guests. With at most three digits the value is 999 or less, so
        // the conversion cannot overflow.
        m_guests = line.isEmpty() ? 0 : line.toInt32();
        enter(stepAfterGuests(), 0, 0);
        break;
    case AskSession:
        // The code must exist and be of the session type. Another kind of code may have loaded, so
        // it is cleared before the error is shown, and no later step can log it.
        if (m_session.load(line) && m_session.type() == TransactionCode::TypeSession) {
            enter(module(LoyaltyModule) && m_freeVisitAvailable ? OfferFreeVisit : ConfirmEntry, 0,
                  0);
        } else {
            m_session.clear();
            setState(2, 0, "Invalid session code", 7, AskSession, theApp.getDisplayTimeout());
        }
        break;
    case ConfirmEntry:
    case ConfirmExit:
    case OfferFreeVisit:
        // Text that is neither Yes nor No repeats the step, so a typing slip neither logs nor
        // cancels the visit.
        if (theFennick.isYes(line))
            answer(true);
        else if (theFennick.isNo(line))
            answer(false);
        else
            enter(m_step, 0, 0);
        break;
    default: break;
    }
    return true;
}

void LogVisitHandler::answer(bool yes)
{
    // Yes and No both go on to the confirmation here: No only declines the use of points, and the
    // visit itself is still to be accepted.
    if (m_step == OfferFreeVisit) {
        m_useFreeVisit = yes;
        enter(ConfirmEntry, 0, 0);
    } else if (yes) {
        logVisit();
    } else {
        cancelVisit();
    }
}

bool LogVisitHandler::onClick(int x, int y)
{
    // Only these steps have buttons; activate() empties the list on the others.
    if (m_step != ConfirmEntry && m_step != ConfirmExit && m_step != OfferFreeVisit)
        return false;
    const TextButton *button = buttonAt(m_buttons, x, y);
    if (!button)
        return false;
    switch (button->id()) {
    case YesId: answer(true); break;
    case NoId: answer(false); break;
    case AddGuestButton:
        ++m_guests;
        // A repaint is enough, because draw() works out the guest line and the room warning from
        // m_guests each time.
        m_view->Invalidate(FALSE);
        break;
    case RemoveGuestButton:
        // The count stops at 0, so the totals and the logged visit never get a negative number
        // from this button.
        if (m_guests >= 1)
            --m_guests;
        m_view->Invalidate(FALSE);
        break;
    default: return false;
    }
    return true;
}

bool LogVisitHandler::onChar(UINT ch)
{
    // 27 is Escape, which goes back one question, or leaves for state 6 from the first. Other
    // characters are left to the caller.
    if (ch != 27)
        return false;
    switch (m_step) {
    case AskGuests: setState(6, 0, ZKString(), 0, 0, 0); break;
    case AskSession:
        if (guestsAsked())
            enter(AskGuests, 0, 0);
        else
            setState(6, 0, ZKString(), 0, 0, 0);
        break;
    case ConfirmEntry:
    case ConfirmExit:
        // An exit has no questions before its confirmation, so Escape leaves at once. An entry
        // returns to the last question asked: the free visit if it was offered, else the session
        // code, else the guests.
        if (m_present)
            setState(6, 0, ZKString(), 0, 0, 0);
        else if (sessionAsked())
            enter(module(LoyaltyModule) && m_freeVisitAvailable ? OfferFreeVisit : AskSession, 0,
                  0);
        else if (guestsAsked())
            enter(AskGuests, 0, 0);
        else
            setState(6, 0, ZKString(), 0, 0, 0);
        break;
    // The offer follows an accepted session code, so that is the step before it.
    case OfferFreeVisit: enter(AskSession, 0, 0); break;
    default: break;
    }
    return true;
}

void LogVisitHandler::colours(COLORREF &background, COLORREF &text)
{
    // Both keep this value when none of the cases below applies.
    background = text = 0xFF000000;
    // The result style is only a starting point: an error, a warning or the member's own status
    // colour, in that order, replaces it below.
    if (m_step == Result) {
        const TextStyle &style =
            theApp.m_styles[m_logCode == 2 ? TextStyle::Exit : TextStyle::Entry];
        background = style.background;
        text = style.font.color();
    }
    Member &member = m_view->m_member;
    // The member's flag counts on each step, so the colours already warn while questions are being
    // asked; the step covers refusals of members without the flag.
    if (member.hasErrorFlag(false) || m_step == Refused) {
        background = theApp.m_styles[TextStyle::Error].background;
        text = theApp.m_styles[TextStyle::Error].font.color();
    } else if (member.contact().hasWarningFlag() || m_step == Warned) {
        background = theApp.m_styles[TextStyle::Warning].background;
        // A status colour of 0 counts as none, which leaves the values set above.
        text = theApp.m_styles[TextStyle::Warning].font.color();
    } else if (const unsigned status = member.getStatusColor()) {
        background = status;
        text = 0xFFFFFF;
    }
}

COLORREF LogVisitHandler::getBackgroundColor()
{
    COLORREF background, text;
    colours(background, text);
    return background;
}

COLORREF LogVisitHandler::getTextColor()
{
    COLORREF background, text;
    colours(background, text);
    return text;
}

// Draws from top to bottom with y as the running position: each part moves it down by the space it
// takes. It also lays out the buttons, so their places follow from what was drawn above them.
void LogVisitHandler::draw(XDC &dc, CRect &area)
{
    Member &member = m_view->m_member;
    const COLORREF ink = m_view->m_textColor;
    const GFont name = ScreenText::font(TextStyle::FieldName, ink);
    const GFont value = ScreenText::font(TextStyle::FieldValue, ink);
    const GFont heading = ScreenText::font(TextStyle::Heading, ink);
    const GFont message = ScreenText::font(TextStyle::Message, ink);
    const int nameLine = ScreenText::lineHeight(dc, name);
    const int valueLine = ScreenText::lineHeight(dc, value);
    const int headingLine = ScreenText::lineHeight(dc, heading);
    const bool interactive = theApp.m_interactiveMode != 0;
    int y = area.top;

    ScreenText::drawCentred(
        dc, heading, ZKString("Log Member ") + (m_logCode == 2 ? " Exit" : " Entry"), area, y);
    y += headingLine;
    if (!m_view->m_stateText.isEmpty())
        y += std::max(headingLine,
                      ScreenText::drawCentred(dc, message, m_view->m_stateText, area, y));

    y += nameLine;
    // The stored height is held between 32 and 1024: 5 becomes 32 and 5000 becomes 1024, so a bad
    // setting can neither hide the picture nor push the text far away.
    const int pictureHeight =
        std::clamp(theAppConfig.getRegistryInteger("turnel/options", "pictureheight", 100,
                                                   zeviq::ZKRegistryCurrentUser),
                   32, 1024);
    if (theApp.m_displayMembershipCard) {
        // The front at its real size from the area's corner, kept inside the area.
        CDC &cdc = dc;
        const CRect picture(area.left, y, area.right, y + pictureHeight);
        // The clip region has to be restored after the card, otherwise the text below would be cut
        // to the picture's rectangle.
        const int saved = cdc.SaveDC();
        cdc.IntersectClipRect(&picture);
        m_view->card().Render(0, cdc, picture, 1.0);
        cdc.RestoreDC(saved);
    } else if (const CPicture *photo = m_view->photo()) {
        const CSize size = photo->GetImageSize(dc);
        // An empty image is skipped, as its size is the divisor below.
        if (size.cx > 0 && size.cy > 0) {
            // Scaled to fit the area, aspect kept, centred across and at the top.
            const double scale = std::min(static_cast<double>(area.Width()) / size.cx,
                                          static_cast<double>(pictureHeight) / size.cy);
            // The smaller ratio wins. A 200 by 400 photo in an area 300 wide with height 100 has
            // ratios 1.5 and 0.25, so it is drawn 50 by 100 with 125 free on each side.
            const int w = static_cast<int>(size.cx * scale);
            const int h = static_cast<int>(size.cy * scale);
            const int left = area.left + (area.Width() - w) / 2;
            photo->Render(dc, CRect(left, y, left + w, y + h));
        }
    }
    // The space is taken with or without a picture, so the text below keeps its place.
    y += pictureHeight + 1;

    ScreenText::drawCentred(dc, name, member.getString("fullname"), area, y);
    y += nameLine;
    y += std::max(valueLine, ScreenText::drawCentred(
                                 dc, value, "Member type: " + member.getString("type"), area, y));
    ZKString status = member.getString("status");
    // With a status the expiry continues the sentence, as in "Active, expires: ..."; without one
    // it starts with a capital.
    if (!member.doesNotExpire())
        status += (status.isEmpty() ? "Expires: " : ", expires: ") + member.getString("expires");
    y += ScreenText::drawCentred(dc, message, status, area, y);
    if (theApp.m_displayVisitCount)
        y += ScreenText::drawCentred(
            dc, value, ZKString::format("Previous Visits: %d", m_view->m_previousVisits), area, y);

    const int maximum = theApp.m_facility.maxVisitors();
    if (interactive && m_logCode == 1 && maximum > 0) {
        int members = 0, guests = 0;
        m_view->getTotals(members, guests);
        // Counts the member, the guests coming along and everyone inside: 2 + 45 + 3 + 1 makes 51,
        // one over a maximum of 50. This only informs; the visit can still be confirmed.
        const int total = m_guests + members + guests + 1;
        if (total > maximum) {
            ScreenText::drawCentred(
                dc, value,
                ZKString::format(
                    "Total no. of visitors (%d) will exceed facility maximum (%d) by %d visitors",
                    total, maximum, total - maximum),
                area, y);
            y += 2 * valueLine;
        }
    }

    if (m_step == AskGuests || m_step == AskSession) {
        y += ScreenText::drawCentred(dc, value,
                                     m_step == AskGuests ? "Please enter the number of guests"
                                                         : "Please enter the session code:",
                                     area, y);
        // The box is as wide as 20 spaces in the value font, so it does not grow or shift while
        // someone types.
        const int width = ScreenText::extent(dc, value, ZKString(20, u' '), 0).cx;
        CRect box(area.left + (area.Width() - width) / 2, y, 0, y + valueLine);
        box.right = box.left + width;
        dc.FillRect(&box, 0xC8C8C8);
        dc.drawText(m_view->m_input, box, XDC::CenterH | XDC::CenterV | XDC::SingleLine, value, 0);
        // The typed steps end here, without the summary, the question or the buttons.
        return;
    }

    ZKString line;
    // Once the free visit is accepted, its wording takes the place of the price inside the
    // brackets.
    if (interactive && sessionAsked())
        line = ZKString::format("Session: %s (%d mins, ", m_session.code(), m_session.duration()) +
               (m_useFreeVisit
                    ? ScreenText::string(20097, "FREE SESSION")
                    : theAppConfig.getCurrencyString() + m_session.amountAsMoney().toString()) +
               ")";
    if (interactive && guestsAsked())
        line += (line.isEmpty() ? "" : "    ") + ZKString::format("No. of Guests: %d", m_guests);
    if (!line.isEmpty()) {
        ScreenText::drawCentred(dc, value, line, area, y);
        y += 2 * valueLine;
    }
    if (m_step == ConfirmExit) {
        if (!m_elapsed.isEmpty())
            y += ScreenText::drawCentred(dc, value, "Elapsed time: " + m_elapsed, area, y);
        if (m_overstay > 0)
            y += ScreenText::drawCentred(
                dc, value, ZKString::format("**** Overstayed by %d minutes ****", m_overstay), area,
                y);
        y += 2 * valueLine;
    }
    if (m_step == ConfirmEntry || m_step == ConfirmExit) {
        // The wording follows the presence found by decide(), which enters ConfirmExit only for a
        // present member and leads to ConfirmEntry only for an absent one.
        ScreenText::drawCentred(dc, name,
                                (m_present ? ScreenText::string(20040, "Accept Exit?")
                                           : ScreenText::string(20039, "Accept Entry?")) +
                                    " " + m_view->m_input,
                                area, y);
        y += 2 * nameLine;
        // The buttons are placed during drawing, below text of varying height, so onClick() tests
        // against the layout of the last paint.
        layoutButtons(m_buttons, dc, CRect(area.left, y, area.right, area.bottom), CenterH, 20, 20);
    } else if (m_step == OfferFreeVisit) {
        const TextStyle &alert = theApp.m_styles[TextStyle::Alert];
        const ZKString offer =
            ScreenText::string(20510, "A free visit is available - do you want to use it?");
        // The text is measured 24 narrower than the area and the box adds 24 again, leaving 12 on
        // each side. For an area of 400 and text of 300 the box is 324 wide and starts 38 from the
        // left.
        const CSize text = ScreenText::extent(dc, alert.font, offer, area.Width() - 24);
        const int left = area.left + (area.Width() - text.cx - 24) / 2;
        const CRect box(left, y, left + text.cx + 24, y + text.cy + 24);
        dc.drawBox(box, alert.border, 1, alert.background, 5);
        CRect inside = box;
        dc.drawText(offer, inside, XDC::CenterH | XDC::CenterV, alert.font, XDC::KeepTextColor);
        // The gap below the box is half its height, so it grows with an offer that wraps over
        // several lines.
        layoutButtons(m_buttons, dc,
                      CRect(area.left, box.bottom + box.Height() / 2, area.right, area.bottom),
                      CenterH, 20, 20);
    }
}
