// The kiosk view: state switching, the input line and its keys, timers, the button bar, the
// session totals and the painting of header, footer and the current screen.
#include "CChildView.h"

#include <algorithm>
#include <cmath>

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

#include "CMainFrame.h"
#include "KioskSound.h"
#include "MainApp.h"
#include "dabrik/VisitLog.h"
#include "dabrik/VisitSession.h"
#include "dorvex/DBDatabase.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "fennick/OnScreenKeyboard.h"
#include "lintrel/CXMemDC.h"
#include "lintrel/XDC.h"
#include "mfc/CMenu.h"
#include "screens/ScreenTable.h"
#include "screens/StateHandler.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKRegistry.h"

using zeviq::ZKString;

namespace {

const char *const Options = "turnel/options";

// The popup is centred on the pointer.
constexpr UINT TpmCenterAlign = 0x0004;

// Indexes into m_timers, which holds the id of the timer running in each slot, or 0 when there is
// none.
enum TimerSlot { SlotState = 0, SlotScanner = 1, SlotTotals = 2 };

// Totals older than this are read again by the totals timer.
constexpr int TotalsMaxAgeSeconds = 5;
// How long a new photo load waits for the previous one.
constexpr int PhotoWaitMs = 250;

int optionInteger(const char *name, int def)
{
    return theAppConfig.getRegistryInteger(Options, name, def, zeviq::ZKRegistryCurrentUser);
}

// Needs both the licensed module and the setting of this machine. Building, updating and handling
// the door buttons all ask here, so they agree on whether the door can be used.
bool doorReleaseAvailable()
{
    return theAppConfig.isEnabled(MainApp::ModuleDoorRelease) &&
           theAppConfig.getRegistryInteger("common/doorrelease", "Enabled", 0,
                                           zeviq::ZKRegistryLocalMachine) != 0;
}

// The index is not checked, so callers must pass one of the TextStyle values.
const TextStyle &style(int index) { return theApp.m_styles[static_cast<size_t>(index)]; }

// A style's face, size and style in the colour given.
GFont styleFont(int index, COLORREF colour)
{
    // A copy, so that colouring it leaves the shared style as it is.
    GFont font = style(index).font;
    font.color(colour);
    return font;
}

// Adds an "s" for every count but 1: "0 guests", "1 guest", "2 guests".
ZKString plural(int n, const char *word)
{
    return ZKString::format("%d %s%s", n, word, n == 1 ? "" : "s");
}

} // namespace

CChildView::CChildView()
{
    AddCommand(CommandAutoMode, [this] { setMode(ModeAuto); });
    AddCommand(CommandEntryMode, [this] { setMode(ModeEntry); });
    AddCommand(CommandExitMode, [this] { setMode(ModeExit); });
    for (UINT id : {CommandAutoMode, CommandEntryMode, CommandExitMode}) {
        // The mode is worked out from the command's distance to CommandAutoMode, so the three ids
        // must be consecutive and in the order of the modes.
        const int mode = static_cast<int>(id - CommandAutoMode);
        AddCommandUpdate(id, [this, mode](CCmdUI *ui) { ui->Enable(m_mode != mode); });
    }
    // Shown, as the menu lists them, but greyed: choosing them must not look like it did
    // something.
    for (UINT id : {CommandSearchMember, CommandSelectMember})
        AddCommandUpdate(id, [](CCmdUI *ui) { ui->Enable(false); });
}

CChildView::~CChildView()
{
    // The loader works on m_photo, so it has to stop before the members are destroyed.
    m_loader.stop(true);
    // OnClose does the same. The comparison makes the second of the two do nothing, and it leaves
    // another view's registration alone.
    if (theApp.m_viewWindow == this) {
        theApp.m_viewWindow = nullptr;
        theApp.m_doorRelease.setWindow(nullptr);
    }
}

// Index 0 stands for no screen; it gives null, as does an index out of range or one whose screen
// has not been set.
StateHandler *CChildView::handler(int index) const
{
    return index > 0 && index < StateCount ? m_states[static_cast<size_t>(index)].get() : nullptr;
}

void CChildView::setHandler(int index, std::unique_ptr<StateHandler> handler)
{
    if (index <= 0 || index >= StateCount) {
        return;
    }
    auto &slot = m_states[static_cast<size_t>(index)];
    // The assignment below destroys the old handler, so the pointer to the current one is moved
    // over first and never dangles.
    if (m_handler == slot.get()) {
        m_handler = handler.get();
    }
    slot = std::move(handler);
}

// Null for an unknown layout, and for all three until initView has built them.
OnScreenKeyboard *CChildView::keyboard(int layout) const
{
    return layout >= 0 && layout < 3 ? m_keyboards[layout].get() : nullptr;
}

// The result points into m_buttons and is valid only until createButtons fills that list again.
Button *CChildView::findButton(int id)
{
    for (auto &button : m_buttons) {
        if (button.m_id == id) {
            return &button;
        }
    }
    return nullptr;
}

// While the loader runs the picture is its own, so painting is told that there is none.
const CPicture *CChildView::photo() const
{
    return !m_loader.running() && m_photo.IsLoaded() ? &m_photo : nullptr;
}

// ---- states ----

void CChildView::setState(int state, int param, const ZKString &text, int nextState, int nextParam,
                          int timeoutMs)
{
    // Input is dropped only on a real change of state. Entering the same state again, as
    // onOptionsLoaded does, keeps a half-typed line.
    if (state != m_state) {
        resetInput();
    }
    m_param = param;
    m_nextState = nextState;
    m_state = state;
    m_nextParam = nextParam;
    m_stateText = text;
    // A state without a screen of its own keeps the handler of the state before it.
    if (StateHandler *h = handler(state)) {
        m_handler = h;
    }
    // 0 starts no timer, but neither does it stop one that is already running. If that one fires
    // with no next state or parameter set, goToNextState does nothing.
    if (timeoutMs != 0) {
        startTimer(SlotState, TimerState, static_cast<UINT>(timeoutMs));
    }
    // Called once the fields are in place, so the handler finds the new state and the cleared
    // input and can set its own input rules.
    if (m_handler) {
        m_handler->activate(param);
    }
    Invalidate(FALSE);
}

bool CChildView::goToNextState()
{
    // 0 means "as now" for both values. With next state 5 and next parameter 0 the view moves to
    // state 5 and keeps its parameter; with both 0 there is nothing to move to.
    const int next = m_nextState ? m_nextState : m_state;
    const int nextParam = m_nextParam ? m_nextParam : m_param;
    if (next == m_state && nextParam == m_param) {
        // Nothing was pending and the input is untouched, which is why every key and click may
        // call this first.
        return false;
    }
    resetInput();
    m_param = nextParam;
    m_state = next;
    // Cleared before activate runs, so the move is made once and the handler may set a new one.
    m_nextState = 0;
    m_nextParam = 0;
    m_stateText = ZKString();
    if (StateHandler *h = handler(m_state)) {
        m_handler = h;
    }
    if (m_handler) {
        m_handler->activate(m_param);
    }
    Invalidate(FALSE);
    stopTimer(SlotState);
    return true;
}

void CChildView::setMode(int mode)
{
    if (mode != m_mode) {
        m_mode = mode;
        Invalidate(FALSE);
    }
}

// ---- input line ----

void CChildView::resetInput()
{
    // Puts the line back to free text without length limit, folding or list of allowed characters.
    // A screen that wants rules must set them after this, in its activate.
    m_cursor.hide();
    m_stripeCapture = 0;
    m_input = ZKString();
    m_stripe = ZKString();
    m_allowedChars = ZKString();
    m_caseFolding = FoldNone;
    m_maxInputLength = 0;
    m_inputMode = InputText;
}

bool CChildView::submitInput()
{
    // What the card gave replaces the typed input, once the raw stripe has been turned into the
    // code it holds.
    if (m_stripeCapture && !m_stripe.isEmpty()) {
        m_input = Fennick::parseMagneticStripeString(m_stripe);
        m_stripe = ZKString();
    }
    m_stripeCapture = 0;
    // The line is taken out and the input cleared before the handler sees it, because the handler
    // may change the state or start a new input of its own.
    const ZKString line = m_input;
    m_input = ZKString();
    m_stripe = ZKString();
    const db::DBBusyDeadline deadline(BusyWaitMs);
    // One line, one version of the settings: another program's change shows at the next line.
    const zeviq::ZKRegistryReadScope settings;
    // Compared after the handler has run: if it has already read the totals, they are not read
    // from the database a second time.
    const unsigned reads = m_totalsReads;
    if (m_handler) {
        m_handler->onInput(line);
    }
    if (m_totalsReads == reads) {
        refreshTotals();
    }
    return true;
}

void CChildView::typeCharacter(UINT ch)
{
    // A key pressed on a screen that is waiting to move on counts for the next screen, so the move
    // comes before the key is offered to anyone.
    const bool moved = goToNextState();
    bool used = m_handler && m_handler->onChar(ch);
    if (!used) {
        used = true;
        // Only keys the handler did not use get here. 8 is Backspace, 13 is Enter and 27 is
        // Escape.
        switch (ch) {
        case 8: deleteCharacter(); break;
        case 13: submitInput(); break;
        case 27:
            resetInput();
            refreshTotals();
            break;
        default: used = addCharacter(ch); break;
        }
    }
    if (used || moved) {
        Invalidate(FALSE);
    }
}

bool CChildView::addCharacter(UINT ch)
{
    const auto c = static_cast<char16_t>(ch);
    // A maximum of 0 means no limit.
    const bool atLimit = m_maxInputLength > 0 && m_input.length() >= m_maxInputLength;
    // Digit entry ends inside this block, so the allowed characters, card capture, case folding
    // and scanner timer below do not apply to it.
    if (m_inputMode == InputDigits) {
        if (c < u'0' || c > u'9' || atLimit) {
            beep();
            return false;
        }
        m_input += c;
        return true;
    }
    if (!m_allowedChars.isEmpty() && m_allowedChars.find(c) < 0) {
        beep();
        return false;
    }
    // No name, number or answer holds a control character.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
        beep();
        return false;
    }
    // Tested ahead of the length limit, so a stripe may be longer than the input the screen
    // allows.
    if (m_stripeCapture) {
        // A card's tracks may hold blanks (the holder's name); they belong to the stripe.
        m_stripe += c;
    } else if ((c == u' ' || c == u'\t') && m_input.isEmpty()) {
        beep();
        return false;
    } else if (m_state == StateScanCard && m_input.isEmpty() &&
               Fennick::isMagneticStripeDelimiter(c)) {
        // Cards are read on the scan screen only: elsewhere a "+" or "%" is what was typed.
        m_stripeCapture = ch;
        // The delimiter stays as the first character of the stripe, so the parser sees the track
        // as it was read.
        m_stripe = ZKString() + c;
    } else if (atLimit) {
        beep();
        return false;
    } else {
        m_input += c;
    }
    // Folds the typed input only; a stripe keeps the case the card gave it.
    if (m_caseFolding & FoldUpper) {
        m_input.toUpperCase();
    } else if (m_caseFolding & FoldLower) {
        m_input.toLowerCase();
    }
    // Scanners that end a code without Enter are served on the scan-card screen alone: on
    // the other screens people type names and answers, which a pause must never submit.
    if (theApp.m_handleNonStdScanner && m_state == StateScanCard) {
        // Each character starts the wait anew, so the timer fires only after a pause of ScannerMs.
        startTimer(SlotScanner, TimerScanner, ScannerMs);
    }
    return true;
}

void CChildView::deleteCharacter()
{
    if (m_inputMode == InputDigits) {
        if (!m_input.isEmpty()) {
            m_input.truncate(m_input.length() - 1);
        }
        return;
    }
    // Edits whichever text is being collected. After "%A" two deletions empty the stripe and a
    // third ends the capture, so that the next character is treated as typed input again.
    ZKString &text = m_stripeCapture ? m_stripe : m_input;
    if (text.isEmpty()) {
        m_stripeCapture = 0;
    } else {
        text.truncate(text.length() - 1);
    }
}

void CChildView::onScannerTimer()
{
    // One tick per pause: the next character starts the timer again.
    stopTimer(SlotScanner);
    if (m_state != StateScanCard || (m_input.isEmpty() && m_stripe.isEmpty())) {
        return;
    }
    goToNextState();
    // Takes the same path as Enter: the handler may use the key, and otherwise the line is
    // submitted.
    if (!m_handler || !m_handler->onChar(13)) {
        submitInput();
    }
    Invalidate(FALSE);
}

void CChildView::functionKey(UINT vk, bool shift, bool ctrl)
{
    goToNextState();
    const ZKString text = theApp.getFunctionKeyText(static_cast<int>(vk), shift, ctrl);
    if (!text.isEmpty()) {
        // The key's text is added to what was already typed and submitted at once. It comes from
        // the settings and does not pass through addCharacter, so length, folding and allowed
        // characters are not applied.
        m_input += text;
        submitInput();
        Invalidate(FALSE);
    }
}

void CChildView::beep() { KioskSound::beep(); }

// ---- totals ----

void CChildView::updateTotals(int &members, int &guests)
{
    // Reads the database first, where getTotals hands out the numbers of the last reading.
    refreshTotals();
    members = m_members;
    guests = m_guests;
}

void CChildView::getTotals(int &members, int &guests) const
{
    members = m_members;
    guests = m_guests;
}

void CChildView::refreshTotals()
{
    int members = 0;
    int guests = 0;
    // A failed reading leaves the former totals on show.
    if (VisitSession::getTotalsForFacility(theApp.m_facility.id(), members, guests)) {
        m_members = members;
        m_guests = guests;
    }
    // Stamped after a failure too, so the timer waits its usual time before trying again.
    m_totalsTime = zeviq::ZKTime::now();
    ++m_totalsReads;
}

ZKString CChildView::totalsText() const
{
    ZKString text = plural(m_members, "member");
    if (theAppConfig.isEnabled(MainApp::ModuleGuests)) {
        text += ", " + plural(m_guests, "guest");
    }
    // A maximum of 0 means no limit and adds no text. With 12 members, 1 guest and a maximum of 20
    // the line ends in "7 spaces available"; with a maximum of 13 or less it ends in "FULL".
    // Guests take up room even when the module that shows them is off.
    const int maximum = theApp.m_facility.maxVisitors();
    if (maximum != 0) {
        const int room = maximum - m_members - m_guests;
        text += " - ";
        text += room > 0 ? plural(room, "space") + " available" : ZKString("FULL");
    }
    return text;
}

ZKString CChildView::modeText() const
{
    ZKString text;
    if (theApp.m_interactiveMode) {
        text = "Interactive";
    } else {
        switch (m_mode) {
        case ModeAuto: text = "Auto"; break;
        case ModeEntry: text = "Entry"; break;
        case ModeExit: text = "Exit"; break;
        default: text = "Unknown"; break;
        }
    }
    text += " Mode";
    if (theApp.m_doorReleaseEnabled) {
        // Indexed by the door state. updateButtons relies on the same numbers: 0 and 1 are the
        // disabled states, 2 is locked and 3 is unlocked.
        static const char *const DoorTexts[] = {
            "Door Disabled (Locked)", "Door Disabled (Unlocked)", "Door Locked", "Door Unlocked"};
        text += ", ";
        if (m_doorState >= 0 && m_doorState < 4) {
            text += DoorTexts[m_doorState];
        }
    }
    return text;
}

// ---- photo ----

void CChildView::loadPicture()
{
    if (m_loader.running() && !m_loader.waitUntilStopped(PhotoWaitMs)) {
        // The loader still holds the photo; the one it is loading stays.
        return;
    }
    if (theApp.m_displayMembershipCard) {
        // The card shows the member record; the view keeps the record.
        m_card.clear();
        m_card.load(&m_member, false);
        return;
    }
    // The loader has stopped by now, so the old picture can be released here.
    m_photo.Unload();
    m_loader.setFilename(m_member.getPhotoFilename());
    // photo() gives null until the loader has finished; PhotoLoadedMessage then brings the
    // repaint.
    m_loader.start();
}

// ---- bar buttons ----

void CChildView::createButtons()
{
    // The bar holds pointers into m_buttons, so it is emptied before they lose their targets.
    m_bar.clear();
    m_buttons.clear();
    const GFont font("Arial", 8);
    const bool door = doorReleaseAvailable();
    struct Row {
        int id;
        const char *text;
        const char *image;
        bool built;
    };
    const Row rows[] = {
        {ButtonReleaseDoor, "Release Door", "button-rectangle-darkcyan.png", door},
        {ButtonActivateDoor, "Activate Door", "button-rectangle-green.png", door},
        {ButtonLockDoor, "Lock Door", "button-rectangle-red.png", door},
        {ButtonUnlockDoor, "Unlock Door", "button-rectangle-gold.png", door},
        {ButtonGuestIn, "Guest In", "button-rectangle-green.png", true},
        {ButtonGuestOut, "Guest Out", "button-rectangle-darkcyan.png", true},
        {ButtonVisitorIn, "Visitor In", "button-rectangle-magenta.png", true},
        {ButtonVisitorOut, "Visitor Out", "button-rectangle-lilac.png", true},
        {ButtonCancel, "Cancel", "button-rectangle-white.png", true},
    };
    m_buttons.reserve(std::size(rows));
    for (const Row &row : rows) {
        if (!row.built) {
            continue;
        }
        Button button;
        // The white cancel button gets black text and the coloured ones white; the grey face has
        // one text colour for all.
        button.setup(row.image, "button-rectangle-grey.png", row.text,
                     row.id == ButtonCancel ? 0 : 0xFFFFFF, 0xC8C8C8, font);
        button.m_id = row.id;
        // Cancel starts disabled. updateButtons does not touch it, so it changes only through a
        // call of showButton with its id.
        button.m_enabled = row.id != ButtonCancel;
        m_buttons.push_back(button);
    }
    // The buttons exist all the same, so showButton still finds them, but with an empty bar none
    // is drawn or reacts to the mouse.
    if (!theApp.m_interactiveMode) {
        return;
    }
    auto show = [this](int id) {
        if (Button *b = findButton(id)) {
            // The pointers are taken after the last button was added, as a growing vector could
            // move its elements.
            m_bar.push_back(b);
        }
    };
    for (int id : {ButtonReleaseDoor, ButtonActivateDoor, ButtonLockDoor, ButtonUnlockDoor}) {
        show(id);
    }
    if (theAppConfig.isEnabled(MainApp::ModuleGuests)) {
        show(ButtonGuestIn);
        show(ButtonGuestOut);
    }
    if (theAppConfig.isEnabled(MainApp::ModuleVisitors)) {
        show(ButtonVisitorIn);
        show(ButtonVisitorOut);
    }
    show(ButtonCancel);
}

void CChildView::showButton(int id, bool enabled)
{
    // Changes only whether the button is enabled, not its place in the bar. An id that was not
    // built is ignored.
    if (Button *b = findButton(id)) {
        b->m_enabled = enabled;
    }
}

void CChildView::updateButtons()
{
    if (doorReleaseAvailable()) {
        // Read at every paint, so a changed setting shows at the next one. A locked door, state 2,
        // enables release, lock and unlock; state 0 enables activate and unlock.
        const bool on = optionInteger("DoorReleaseEnabled", 0) != 0;
        showButton(ButtonReleaseDoor, on && m_doorState == 2);
        showButton(ButtonActivateDoor, on && (m_doorState == 0 || m_doorState == 1));
        showButton(ButtonLockDoor, on && m_doorState != 0);
        showButton(ButtonUnlockDoor, on && m_doorState != 1);
    }
    if (theAppConfig.isEnabled(MainApp::ModuleGuests)) {
        showButton(ButtonGuestIn, true);
        showButton(ButtonGuestOut, true);
    }
    if (theAppConfig.isEnabled(MainApp::ModuleVisitors)) {
        const bool visitorScreen = m_state == StateVisitorIn || m_state == StateVisitorOut;
        showButton(ButtonVisitorIn, !visitorScreen);
        showButton(ButtonVisitorOut, !visitorScreen);
    }
}

void CChildView::onButton(int id)
{
    switch (id) {
    case ButtonCancel:
        // A screen may refuse to be cancelled, for instance while it must not be left.
        if (m_handler && !m_handler->canCancel()) {
            return;
        }
        // The scan screen must not start with the member of the visit just cancelled.
        m_member.clear();
        setState(StateScanCard, 0, ZKString(), 0, 0, 0);
        break;
    case ButtonGuestIn:
    case ButtonGuestOut:
        if (theAppConfig.isEnabled(MainApp::ModuleGuests)) {
            guestButton(id == ButtonGuestIn);
        }
        break;
    case ButtonVisitorIn:
    case ButtonVisitorOut:
        if (theAppConfig.isEnabled(MainApp::ModuleVisitors)) {
            setState(id == ButtonVisitorIn ? StateVisitorIn : StateVisitorOut, 0, ZKString(), 0, 0,
                     0);
        }
        break;
    case ButtonReleaseDoor:
    case ButtonActivateDoor:
    case ButtonLockDoor:
    case ButtonUnlockDoor:
        if (doorReleaseAvailable()) {
            // The parameter is the button's distance from ButtonReleaseDoor: 0 for that one,
            // counting on through the ids. Changing the order of the ids changes what the door
            // screen is asked for.
            setState(StateDoorControl, id - ButtonReleaseDoor, ZKString(), 0, 0, 0);
        }
        break;
    default: break;
    }
}

void CChildView::guestButton(bool in)
{
    const int organisation = theApp.m_organisation.id();
    const int facility = theApp.m_facility.id();
    const int terminal = theAppConfig.getRegistryInteger("common/info", "TerminalID", 0,
                                                         zeviq::ZKRegistryLocalMachine);
    const int operatorId = theAppConfig.getOperatorID();
    const int software = MainApp::ProgramId;
    // The guest session changes in the database in one step, never below 0.
    VisitSession::changeGuests(organisation, facility, in ? 1 : -1, theApp.m_location,
                               theApp.m_hostName, terminal, operatorId, software);
    // Read again at once, so the footer shows the change without waiting for the timer.
    refreshTotals();
    if (in ? theApp.m_doorReleaseOnEntry : theApp.m_doorReleaseOnExit) {
        theApp.m_doorRelease.release(theApp.m_doorReleaseTimeMS);
    }
    VisitLog log;
    log.member(0);
    // The direction is held in this code alone, 1 for in and 2 for out; the number of guests below
    // is 1 both ways.
    log.logcode(in ? 1 : 2);
    log.logtime(zeviq::ZKLocalTime::now());
    log.setStandardLoggingParams(organisation, facility, theApp.m_location, theApp.m_hostName,
                                 terminal, operatorId, software);
    log.guests(1);
    log.save();
}

// ---- initialisation and options ----

void CChildView::initView()
{
    const bool clicks = optionInteger("KeyboardClick", 0) != 0;
    for (int layout = 0; layout < 3; ++layout) {
        m_keyboards[layout] = std::make_unique<OnScreenKeyboard>(layout);
        m_keyboards[layout]->click(clicks);
    }
    for (auto &t : m_timers) {
        t = 0;
    }
    m_stateText = ZKString();
    m_member.clear();
    resetInput();
    refreshTotals();
    // Starts at 1 because state 0 has no screen.
    for (int index = 1; index < StateCount; ++index) {
        m_states[static_cast<size_t>(index)] = createScreen(this, index);
    }
    // Any earlier handler was destroyed when the screens were replaced above, so the pointer is
    // dropped before setState could use it.
    m_handler = nullptr;
    createButtons();
    setState(StateScanCard, 0, ZKString(), 0, 0, 0);
    startTimer(SlotTotals, TimerTotals, TotalsMs);
    m_initialised = true;
}

void CChildView::onOptionsLoaded()
{
    SetCursor(QCursor(theApp.m_hideMouse ? Qt::BlankCursor : Qt::ArrowCursor));
    createButtons();
    // Enters the current state again so that its screen takes up the new options. The timeout of 0
    // lets a running state timer go on.
    setState(m_state, m_param, m_stateText, m_nextState, m_nextParam, 0);
    const bool clicks = optionInteger("KeyboardClick", 0) != 0;
    for (auto &keyboard : m_keyboards) {
        // The message may come before initView has built the keyboards.
        if (keyboard) {
            keyboard->click(clicks);
        }
    }
}

// ---- timers ----

void CChildView::startTimer(int slot, UINT_PTR id, UINT ms)
{
    SetTimer(id, ms);
    m_timers[slot] = id;
}

void CChildView::stopTimer(int slot)
{
    if (m_timers[slot]) {
        KillTimer(m_timers[slot]);
        m_timers[slot] = 0;
    }
}

bool CChildView::isTimerRunning(UINT_PTR id) const
{
    for (UINT_PTR t : m_timers) {
        if (t == id) {
            return true;
        }
    }
    return false;
}

void CChildView::OnTimer(UINT_PTR id)
{
    switch (id) {
    case TimerState:
        // The timer would go on firing, so it is stopped to act once.
        stopTimer(SlotState);
        goToNextState();
        break;
    case TimerScanner: onScannerTimer(); break;
    case TimerTotals:
        // Any reading counts, also one made for a submitted line, so a busy kiosk seldom reads
        // here. Exactly 5 seconds is not yet too old; it takes more.
        if (zeviq::ZKTime::secondsBetween(m_totalsTime, zeviq::ZKTime::now()) >
            TotalsMaxAgeSeconds) {
            refreshTotals();
            Invalidate(FALSE);
        }
        break;
    default: break;
    }
}

// ---- window messages ----

int CChildView::OnCreate()
{
    if (CWnd::OnCreate() != 0) {
        return -1;
    }
    // The keys of the on-screen keyboards go to the widget with the focus.
    m_hWnd->setFocusPolicy(Qt::StrongFocus);
    SetCursor(QCursor(theApp.m_hideMouse ? Qt::BlankCursor : Qt::ArrowCursor));
    // The screens and buttons are built before the view is registered below, so messages for the
    // registered window find a complete view.
    initView();
    theApp.m_viewWindow = this;
    theApp.m_doorRelease.setWindow(this);
    // The starting value is fetched here; later ones arrive with WM_DOORSTATE.
    m_doorState = theApp.m_doorRelease.getState();
    m_cursor.Create(nullptr, ZKString(), WS_CHILD, CRect(1, 1, 2, 11), this, 0);
    // A child widget shows with its parent unless it was hidden explicitly.
    m_cursor.hide();
    return 0;
}

void CChildView::OnClose()
{
    if (theApp.m_viewWindow == this) {
        theApp.m_viewWindow = nullptr;
        theApp.m_doorRelease.setWindow(nullptr);
    }
    for (int slot = 0; slot < 4; ++slot) {
        stopTimer(slot);
    }
    CWnd::OnClose();
}

LRESULT CChildView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DOORSTATE:
        // The message carries the door state in wParam, numbered as in modeText.
        m_doorState = static_cast<int>(wParam);
        Invalidate(FALSE);
        return 0;
    case WM_OPTIONSLOADED: onOptionsLoaded(); return 0;
    case PhotoLoadedMessage: Invalidate(FALSE); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CChildView::OnChar(UINT ch, UINT, UINT)
{
    // The layer marks an auto-repeated key with a count of 2; each event is one character.
    typeCharacter(ch);
}

void CChildView::OnKeyDown(UINT ch, UINT, UINT)
{
    // Covers F1 to F24. These keys do not reach the handler as keys; their configured text is
    // submitted instead.
    if (ch >= VK_F1 && ch < VK_F1 + 24) {
        const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
        functionKey(ch, mods & Qt::ShiftModifier, mods & Qt::ControlModifier);
        return;
    }
    // The range runs from Page Up through End and Home to the arrow keys. If the handler has no
    // use for the key and no move was made, it goes on to Default.
    if (ch >= VK_PRIOR && ch <= VK_DOWN) {
        const bool moved = goToNextState();
        if ((m_handler && m_handler->onKeyDown(ch)) || moved) {
            Invalidate(FALSE);
            return;
        }
    }
    Default();
}

void CChildView::OnLButtonDown(UINT, CPoint point)
{
    goToNextState();
    bool changed = false;
    for (Button *b : m_bar) {
        // A press only marks the button; the action follows in OnLButtonUp, if the pointer is
        // still on it.
        if (b->m_enabled && b->m_rect.PtInRect(point) && b->m_mouseState != Button::Pressed) {
            b->m_mouseState = Button::Pressed;
            changed = true;
        }
    }
    if (changed) {
        Invalidate(TRUE);
    }
}

void CChildView::OnMouseMove(UINT, CPoint point)
{
    bool changed = false;
    for (Button *b : m_bar) {
        if (!b->m_enabled) {
            continue;
        }
        const bool inside = b->m_rect.PtInRect(point);
        if (inside && b->m_mouseState == Button::Normal) {
            b->m_mouseState = Button::Hover;
            // Leaving the button also undoes a press, so letting go outside does nothing. Coming
            // back gives hover, and a new press is needed.
            changed = true;
        } else if (!inside && b->m_mouseState != Button::Normal) {
            b->m_mouseState = Button::Normal;
            changed = true;
        }
    }
    if (changed) {
        Invalidate(TRUE);
    }
}

void CChildView::OnLButtonUp(UINT, CPoint point)
{
    std::vector<int> pressed;
    for (Button *b : m_bar) {
        if (b->m_enabled && b->m_rect.PtInRect(point) && b->m_mouseState == Button::Pressed) {
            b->m_mouseState = Button::Hover;
            pressed.push_back(b->m_id);
        }
    }
    if (!pressed.empty()) {
        // An action may rebuild the bar, so the ids are collected first.
        for (int id : pressed) {
            onButton(id);
        }
        Invalidate(TRUE);
        // A click that went to a button is not passed on to the keyboard or the screen.
        return;
    }
    if (theApp.m_displayOnScreenKeyboard && m_handler) {
        // The handler's value doubles as the layout index of the keyboard.
        const int which = m_handler->getKeyboard();
        if (which == StateHandler::FullKeyboard || which == StateHandler::Keypad) {
            if (keyboard(which)->onButtonClicked(point) == OnScreenKeyboard::ShiftChanged) {
                Invalidate(FALSE);
            }
        }
    }
    if (m_handler) {
        // Limits how long database work done by the click may wait for a busy database.
        const db::DBBusyDeadline deadline(BusyWaitMs);
        m_handler->onClick(point.x, point.y);
    }
}

void CChildView::OnContextMenu(CWnd *, CPoint point)
{
    CMenu menu;
    if (!menu.LoadMenu(129)) {
        return;
    }
    if (CMenu *popup = menu.GetSubMenu(0)) {
        // The menu's commands go to the main window, and to the view itself when there is none.
        CWnd *owner = theApp.m_pMainWnd ? theApp.m_pMainWnd : this;
        popup->TrackPopupMenu(TpmCenterAlign | TPM_RIGHTBUTTON, point.x, point.y, owner);
    }
}

void CChildView::OnLButtonDblClk(UINT, CPoint)
{
    if (optionInteger("ToggleFullscreenOnDoubleClick", 0) != 0) {
        // The cast gives null when the main window is of another class, and the double click is
        // then ignored.
        if (auto *frame = dynamic_cast<CMainFrame *>(theApp.m_pMainWnd)) {
            frame->toggleFullScreen();
        }
    }
}

// Reports the background as erased without drawing it, since paint covers the whole client area;
// erasing first would only flicker.
BOOL CChildView::OnEraseBkgnd(CDC *) { return TRUE; }

// ---- painting ----

void CChildView::OnPaint()
{
    CPaintDC paintDC(this);
    // Declared after the paint context, so it is destroyed first, while its target still exists.
    CXMemDC memDC(&paintDC);
    paint(memDC);
}

void CChildView::paint(CDC &target)
{
    updateButtons();
    if (!m_initialised) {
        initView();
    }
    // The file is loaded only when its name changes. One that is missing leaves a null image, and
    // drawBackground then fills with the plain colour.
    if (theApp.m_backgroundImage != m_backgroundFile) {
        m_backgroundFile = theApp.m_backgroundImage;
        m_background = QImage();
        if (zeviq::ZKFileInfo::isFile(m_backgroundFile)) {
            m_background.load(zeviq::toQString(m_backgroundFile));
        }
    }
    // Worked out anew at each paint: the normal style gives the colours, and the current screen
    // may replace either one.
    m_bgColor = style(TextStyle::Normal).background;
    m_textColor = style(TextStyle::Normal).font.color();
    if (m_handler) {
        if (COLORREF c = m_handler->getBackgroundColor(); c != StateHandler::DefaultColor) {
            m_bgColor = c;
        }
        if (COLORREF c = m_handler->getTextColor(); c != StateHandler::DefaultColor) {
            m_textColor = c;
        }
    }
    CRect client;
    GetClientRect(&client);
    XDC dc(target);
    XDCSave save(dc);
    drawBackground(target, client);
    target.SetBkMode(TRANSPARENT);
    // Each part takes its strip off this rectangle. The footer goes first and the header before
    // the keyboard, which needs the header's lower edge to know its room.
    CRect area = client;
    drawFooter(dc, area);
    drawHeader(dc, area);
    drawKeyboard(dc, client, area);
    m_stateRect =
        CRect(client.left + 10, m_headerRect.bottom + 5, client.right - 10, area.bottom - 5);
    if (m_handler) {
        // A copy, so m_stateRect keeps the full area whatever the screen does with its rectangle.
        CRect stateArea = m_stateRect;
        m_handler->draw(dc, stateArea);
    }
}

void CChildView::drawBackground(CDC &dc, const CRect &client)
{
    if (!m_background.isNull() && dc.painter()) {
        // The image is stretched to the client area without keeping its proportions.
        dc.painter()->drawImage(QRect(client.left, client.top, client.Width(), client.Height()),
                                m_background);
    } else {
        dc.FillSolidRect(client, m_bgColor);
    }
}

void CChildView::drawFooter(XDC &dc, CRect &area)
{
    // The font outlives the saved state that selects it.
    GFont font = styleFont(TextStyle::Footer, m_textColor);
    XDCSave save(dc);
    font.select(dc);
    // Measured from a blank, so the height depends on the font and not on the text.
    const int lineHeight = dc.GetTextExtent(" ").cy;
    m_footerRect = CRect(area.left, area.bottom - lineHeight, area.right, area.bottom);
    CRect right = m_footerRect;
    dc.drawText(totalsText(), right, XDC::Right | XDC::SingleLine);
    if (theApp.m_displayMode) {
        CRect left = m_footerRect;
        dc.drawText(modeText(), left, XDC::SingleLine);
    }
    area.bottom = m_footerRect.top;
}

void CChildView::drawKeyboard(XDC &dc, const CRect &client, CRect &area)
{
    if (!theApp.m_displayOnScreenKeyboard || !m_handler)
        return;
    const int which = m_handler->getKeyboard();
    if (which != StateHandler::FullKeyboard && which != StateHandler::Keypad)
        return;
    OnScreenKeyboard *kb = keyboard(which);
    // At its own size where it fits beside the screen's content; in a smaller view scaled
    // down to the width of the state area and to the height the content leaves, but never
    // below a third of its size, where its labels would no longer fit its keys.
    const int width = client.Width() - 20;
    // The height between header and footer less 10 pixels, so drawHeader must have run in this
    // paint.
    const int room = area.bottom - m_headerRect.bottom - 10;
    const int content = m_handler->contentHeight(dc, width);
    // If the content leaves room for a scale of 0.2 but the whole room would allow 0.8, the result
    // is one third and the keyboard covers part of the content. Only when the whole room allows
    // less than a third, say 0.25, does it shrink to that.
    const double scale = std::max(kb->scaleToFit(width, room - content),
                                  std::min(1.0 / 3, kb->scaleToFit(width, room)));
    const CSize size(static_cast<int>(std::lround(kb->size().cx * scale)),
                     static_cast<int>(std::lround(kb->size().cy * scale)));
    const int x = client.left + (client.Width() - size.cx) / 2;
    const CRect rect(x, area.bottom - size.cy, x + size.cx, area.bottom);
    kb->draw(dc, rect);
    // The screen's area now ends where the keyboard begins.
    area.bottom = rect.top;
}

void CChildView::drawHeader(XDC &dc, CRect &area)
{
    int y = area.top;
    if (theApp.m_displayTitle && !theApp.m_title.isEmpty()) {
        GFont font = styleFont(TextStyle::Title, m_textColor);
        XDCSave save(dc);
        font.select(dc);
        const int height = dc.GetTextExtent(theApp.m_title).cy;
        CRect rect(area.left, y, area.right, y + height);
        dc.drawText(theApp.m_title, rect, XDC::CenterH | XDC::SingleLine);
        y += height;
    }
    if (theApp.m_displayLocation) {
        ZKString line;
        // Empty parts are skipped together with their separator: "A", "" and "C" give "A - C".
        for (const ZKString &part :
             {theApp.m_organisation.name(), theApp.m_facility.name(), theApp.m_location}) {
            if (part.isEmpty()) {
                continue;
            }
            if (!line.isEmpty()) {
                line += " - ";
            }
            line += part;
        }
        GFont font = styleFont(TextStyle::Subtitle, m_textColor);
        XDCSave save(dc);
        font.select(dc);
        // With no text a blank is measured instead, so the line keeps its height.
        const int height = dc.GetTextExtent(line.isEmpty() ? ZKString(" ") : line).cy;
        CRect rect(area.left, y, area.right, y + height);
        dc.drawText(line, rect, XDC::CenterH | XDC::SingleLine);
        y += height;
    }
    // The check also guards the gap count below: the size is unsigned, and 0 - 1 would wrap round.
    if (!m_bar.empty()) {
        int width = 0;
        int height = 0;
        for (const Button *b : m_bar) {
            width += b->size().cx;
            height = std::max(height, static_cast<int>(b->size().cy));
        }
        // Gaps of 4 pixels lie between the buttons only. Three buttons of 100 pixels make 308,
        // which in an area of 1000 starts 346 from the left.
        width += 4 * static_cast<int>(m_bar.size() - 1);
        int x = area.left + (area.Width() - width) / 2;
        for (Button *b : m_bar) {
            const CSize size = b->size();
            // Drawing also stores the rectangle in the button, which is where the mouse handlers
            // look for it.
            b->draw(dc, CRect(x, y, x + size.cx, y + size.cy), false);
            x += size.cx + 4;
        }
        y += height;
    }
    // Kept for drawKeyboard and for the top of the state area.
    m_headerRect = CRect(area.left, area.top, area.right, y);
}
