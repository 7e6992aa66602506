// The visit logger's application object: start-up, options, styles, function keys, door
// commands and visit notifications.
#include "MainApp.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include "zeviq/ZKLog.h"
#include "zeviq/ZKRegistry.h"

#include "CMainFrame.h"
#include "options/OptionsWizard.h"

#include <unistd.h>

#include <climits>

#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "mfc/CWnd.h"
#include "zeviq/ZKTokenizer.h"

using zeviq::ZKRegistryCurrentUser;
using zeviq::ZKRegistryLocalMachine;
using zeviq::ZKString;

// Runs the kiosk from start to end around one global object. InitInstance loads the strings, the
// configuration and the options in that order and then creates the main window. loadOptions fills
// the public members that the door commands and notifications read; it can run again, because it
// compares old and new state before touching the door thread or full screen. Options, styles and
// keys come from the current user's registry hive, the door installation and terminal number from
// the machine's. Ending goes through closeKiosk, at once or step by step after a signal, and
// ExitInstance shuts down the door thread and messaging.
MainApp theApp;

namespace {

constexpr const char *DoorSection = "common/doorrelease";
constexpr const char *InfoSection = "common/info";

// Goes to the settings store at each call and keeps no copy, so callers outside loadOptions, such
// as sendNotification, see a newly saved value without a reload.
int option(const char *key, int def)
{
    return theAppConfig.getRegistryInteger(MainApp::OptionsSection, key, def,
                                           ZKRegistryCurrentUser);
}

bool flag(const char *key, int def) { return option(key, def) != 0; }

ZKString text(const char *key, const ZKString &def)
{
    return theAppConfig.getRegistryString(MainApp::OptionsSection, key, def, ZKRegistryCurrentUser);
}

// Reads the machine's hive, not the user's, so these values are shared by all users of the
// computer and an options page that writes the user's hive does not change them.
int machine(const char *section, const char *key, int def)
{
    return theAppConfig.getRegistryInteger(section, key, def, ZKRegistryLocalMachine);
}

ZKString hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    // One byte less than the zeroed buffer is offered, so the name stays terminated even if it is
    // cut off. A failure gives an empty name, and notificationBody then leaves out its "Computer"
    // line.
    if (::gethostname(name, sizeof(name) - 1) != 0)
        return ZKString();
    return ZKString::fromUtf8(name);
}

// A string of the program's own table, or the built-in text when the table lacks it.
ZKString programString(unsigned id, const char *fallback)
{
    ZKString text;
    // Id 0 marks a text without a table entry. An entry that is found but empty also falls through
    // to the built-in text, so a blank translation never shows as a blank name.
    if (id != 0 && zeviq::ZKResource::findString(id, text) && !text.isEmpty())
        return text;
    return ZKString(fallback);
}

} // namespace

MainApp::MainApp() : CZeviqApp(&theAppConfig, true)
{
    theAppConfig.setProgramInfo(util::ZKAppInfo(ProgramId, 0, "Virir Uvovod", 2, 1, 6, 0));
    AddCommand(IdOptions, [this] { OnOptions(); });
    AddCommand(IdAppAbout, [this] { OnAppAbout(); });
    AddCommand(ID_APP_EXIT, [this] { closeKiosk(); });
}

MainApp::~MainApp()
{
    // The module list was given a pointer to a member of this object, so the entry has to go
    // before the member is destroyed.
    if (m_resourcesInList)
        zeviq::ZKResource::removeModule(&m_resources);
}

BOOL MainApp::InitInstance()
{
    // Loaded ahead of the base class's start so that the program's strings are already in the list
    // for what that start shows; the call further down reads the file again.
    loadProgramStrings();
    if (!CZeviqApp::InitInstance())
        return FALSE;
    LoadStdProfileSettings(0);
    if (!theAppConfig.init(ProgramId, nullptr, false, true))
        return FALSE;
    // The installation's folders are known now.
    loadProgramStrings();
    m_sendMessageFrom = text("SendMessageFrom", ZKString());
    theFennick.setMailSenderAddr(m_sendMessageFrom);
    theFennick.listenForService(Fennick::MessagingServiceId);
    theFennick.startServiceListener();

    if (theAppConfig.isOperatorLoginRequired() &&
        theAppDB.getOptionInteger("options", "TurnelRequiresLogin", 1) != 0 &&
        !theAppConfig.doOperatorLogin("Virir Uvovod Module", 5, nullptr))
        return FALSE;

    // The main window does not exist yet, so this first load only stores the full-screen flag and
    // has no frame to switch.
    loadOptions();
    m_defaultMode = option("DefaultMode", AutoMode);
    // The stored mode stays in m_defaultMode, while a command line switch changes m_startMode
    // alone and so does not alter the saved option.
    m_startMode = modeFromCommandLine(m_commandLine, m_defaultMode);

    CMainFrame::addResources();
    auto *frame = new CMainFrame; // deletes itself when its window goes
    m_pMainWnd = frame;
    // The mode is set before LoadFrame creates the window, so the view has it from its first
    // layout and paint.
    frame->view().m_mode = m_startMode;
    frame->LoadFrame(CMainFrame::IdResource, 0);
    // A window that failed in its creation has been destroyed, and took the frame with it.
    if (!m_pMainWnd)
        return FALSE;
    // Here the frame object is still there but has no window whose end would delete it, so it is
    // deleted by hand; m_pMainWnd is cleared first so that nothing reaches the freed frame through
    // it.
    if (!frame->IsWindow()) {
        m_pMainWnd = nullptr;
        delete frame;
        return FALSE;
    }
    frame->restorePlacement();
    return TRUE;
}

void MainApp::loadProgramStrings()
{
    // The module enters the list once, at position 0, however often this method runs; later calls
    // only load its table again.
    if (!m_resourcesInList) {
        zeviq::ZKResource::insertModule(&m_resources, 0);
        m_resourcesInList = true;
    }
    m_resources.load(theAppConfig.getResourceFile("turnel/Turnel.strings"));
}

// The door thread is stopped first, while messaging and the base class are still up, and the base
// class ends last. A door thread that was never started is skipped.
int MainApp::ExitInstance()
{
    // The thread writes the lock string before it closes the device; its stop is bounded.
    if (m_doorRelease.running())
        m_doorRelease.stop(true);
    theFennick.shutdown();
    return CZeviqApp::ExitInstance();
}

// Only whole tokens count and unknown ones are passed over. With a default of ExitMode,
// "--entrymode --AutoMode" first sets EntryMode and then returns AutoMode; an empty line returns
// ExitMode.
int MainApp::modeFromCommandLine(const ZKString &commandLine, int defaultMode)
{
    int mode = defaultMode;
    zeviq::ZKTokenizer tokens(commandLine, " \t\n");
    while (tokens.hasMoreTokens()) {
        const ZKString token = tokens.nextToken();
        if (token.equalsIgnoreCase("--entrymode"))
            mode = EntryMode;
        else if (token.equalsIgnoreCase("--exitmode"))
            mode = ExitMode;
        else if (token.equalsIgnoreCase("--automode"))
            mode = AutoMode;
    }
    return mode;
}

bool MainApp::settingsUsable()
{
    // The old state is kept because noteSettingsState overwrites the flag. Only the change from
    // damaged to readable reloads the options, so a normal scan costs just the check. loadOptions
    // checks the store once more, and the result returned is that latest one.
    const bool was = m_settingsDamaged;
    noteSettingsState();
    if (was && !m_settingsDamaged)
        loadOptions();
    return !m_settingsDamaged;
}

void MainApp::noteSettingsState()
{
    ZKString damaged;
    // Both hives are checked, and the names of the damaged files are joined with a comma, so one
    // log line can cover both.
    for (const auto hive : {ZKRegistryCurrentUser, ZKRegistryLocalMachine}) {
        if (zeviq::zk_registry_isDamaged(hive))
            damaged += (damaged.isEmpty() ? "" : ", ") + zeviq::zk_registry_getStoreFile(hive);
    }
    // The flag still holds the previous state here, so the error is logged when damage first
    // appears and not again at each scan. A second file damaged while the first still is adds no
    // new line; once both read well, the next damage is logged again.
    if (!damaged.isEmpty() && !m_settingsDamaged)
        logError(ZKString::format("The settings file %s is damaged: the kiosk runs on defaults and "
                                  "logs no visit until the file is repaired or the options are "
                                  "saved again",
                                  damaged));
    m_settingsDamaged = !damaged.isEmpty();
}

// Reads the store into the members first and only then acts on the outside: door thread, styles,
// keys, view and frame. A new option belongs before the message to the view, since the view lays
// itself out from these members.
void MainApp::loadOptions()
{
    noteSettingsState();
    const ZKString defaultTitle =
        theAppConfig.getProductString("PRODUCT_TITLE") + " - Virir Uvovod";

    m_hideMouse = flag("hidemouse", 0);
    m_displayTitle = flag("DisplayTitle", 1);
    m_displayWelcome = flag("DisplayWelcome", 1);
    m_displayMode = flag("DisplayMode", 1);
    m_displayLocation = flag("DisplayLocation", 0);
    m_displayOnScreenKeyboard = flag("DisplayOnScreenKeyboard", 0);
    m_displayVisitCount = flag("DisplayVisitCount", 0);
    m_title = text("Title", defaultTitle);
    m_welcome = text("Welcome", "Welcome");
    m_displayMembershipCard = flag("DisplayMembershipCard", 0);
    m_denyAccessDuplicateVisits = flag("DenyAccessDuplicateVisits", 1);
    m_warnDuplicateVisits = flag("WarnDuplicateVisits", 1);
    m_ignoreMemberStatus = flag("IgnoreMemberStatus", 0);
    m_handleNonStdScanner = flag("HandleNonStdScanner", 0);
    m_promptForSessionCode = flag("PromptForSessionCode", 1);
    m_interactiveMode = option("InteractiveMode", 0);
    m_onlyAcceptMemberCodes = flag("OnlyAcceptMemberCodes", 0);

    // The older key serves as the default of the newer one: with no "GuestMode" stored, a
    // "PromptForGuestCount" of 0 gives 0, and with neither stored the mode is 1. Without the guest
    // module it is 0 whatever is stored.
    m_guestMode = theAppConfig.isEnabled(ModuleGuests)
                      ? option("GuestMode", option("PromptForGuestCount", 1))
                      : 0;
    const bool visitors = theAppConfig.isEnabled(ModuleVisitors);
    m_visitorMode = visitors ? option("VisitorMode", 1) : 0;
    m_visitorMemberType = visitors ? option("VisitorMemberType", 0) : 0;

    const bool self = theAppConfig.isEnabled(ModuleSelfRegistration);
    const bool pre = theAppConfig.isEnabled(ModulePreRegistration);
    // Registration needs at least one of the two modules, and each group below needs its own
    // module as well. With pre-registration alone enabled and the option at 1, the
    // self-registration values stay 0 or empty while the pre-registration ones are read.
    m_enableMemberRegistration = self || pre ? option("EnableMemberRegistration", 0) : 0;
    const bool registration = m_enableMemberRegistration != 0;
    m_enableMemberSelfRegistration =
        registration && self ? option("EnableMemberSelfRegistration", 0) : 0;
    m_limitRegistrationCodePrefixes =
        registration && self ? option("LimitRegistrationCodePrefixes", 0) : 0;
    m_limitRegistrationCodePrefixList =
        registration && self ? text("LimitRegistrationCodePrefixList", ZKString()) : ZKString();
    m_enableMemberPreRegistration =
        registration && pre ? option("EnableMemberPreRegistration", 0) : 0;
    m_memberPreRegistrationMemberType =
        registration && pre ? option("MemberPreRegistrationMemberType", 0) : 0;

    m_displayTimeout = option("DisplayTimeout", 10000);
    m_location = text("Location", ZKString());
    m_hostName = hostName();
    m_backgroundImage = text("BackgroundImage", ZKString());

    // The machine's setting overrides the user's options: without an installed door all four flags
    // are false and the time is 0, which also makes the door command codes return false.
    const bool doorInstalled = machine(DoorSection, "Enabled", 0) != 0;
    m_doorReleaseEnabled = doorInstalled && flag("DoorReleaseEnabled", 0);
    m_doorReleaseOnEntry = doorInstalled && flag("DoorReleaseOnEntry", 1);
    m_doorReleaseOnExit = doorInstalled && flag("DoorReleaseOnExit", 1);
    m_doorReleaseOnCodes = doorInstalled && flag("DoorReleaseOnCodes", 1);
    m_doorReleaseTimeMS = doorInstalled ? option("DoorReleaseTimeMS", 2000) : 0;

    m_facilityId = option("Facility", 0);
    m_facility.clear();
    // If facility 7 cannot be loaded, m_facilityId stays 7 but m_facility gets id 0 and the name
    // "Facility #7". notificationBody tests the object's id, so it then writes no facility line.
    if (m_facilityId != 0 && !m_facility.load(m_facilityId)) {
        m_facility.clear();
        m_facility.id(0);
        m_facility.name(ZKString::format("Facility #%d", m_facilityId));
    }
    const int organisation = theAppConfig.getRegistryInteger(
        InfoSection, "Organisation", theAppConfig.getDefaultOrganisationID(),
        ZKRegistryCurrentUser);
    m_organisation.clear();
    // Unlike the facility, an organisation that cannot be loaded keeps its configured id, so its
    // substitute name still appears in notifications.
    if (organisation != 0 && !m_organisation.load(organisation)) {
        m_organisation.clear();
        m_organisation.id(organisation);
        m_organisation.name(ZKString::format("Organisation #%d", organisation));
    }

    const bool doorWanted =
        theAppConfig.isEnabled(ModuleDoorRelease) && doorInstalled && m_doorReleaseEnabled;
    // The thread is touched only when the wanted state differs from the running one, so saving
    // unrelated options does not interrupt the door.
    if (doorWanted && !m_doorRelease.running())
        m_doorRelease.start();
    else if (!doorWanted && m_doorRelease.running())
        m_doorRelease.stop(false);

    loadStyles();
    loadFunctionKeys(FunctionKey::Registry, m_functionKeys);

    // SendMessage returns after the view has handled the message, so the styles and keys it may
    // draw with are loaded before this point.
    if (m_viewWindow)
        m_viewWindow->SendMessage(WmOptionsLoaded, 0, 0);

    // The frame is switched only on a real change, so a reload leaves a window that is already in
    // the right state alone. The cast gives null when there is no main window.
    const bool wasFullScreen = m_fullScreen;
    m_fullScreen = flag("fullscreen", 0);
    if (auto *frame = dynamic_cast<CMainFrame *>(m_pMainWnd);
        frame && frame->IsWindow() && m_fullScreen != wasFullScreen)
        frame->setFullScreen(m_fullScreen);
}

// Each style starts from its built-in row, and a value missing in the registry falls back to that
// row one by one: a section that holds only "size" changes the size and keeps the built-in
// colours. Name, description and editable come from the program, not from the registry.
void MainApp::loadStyles()
{
    for (int i = 0; i < TextStyle::Count; ++i) {
        const TextStyle::BuiltIn &row = TextStyle::builtIn(i);
        TextStyle &style = m_styles[static_cast<size_t>(i)];
        const ZKString section = ZKString(StyleSection) + row.registryName;
        auto value = [&](const char *key, int def) {
            return theAppConfig.getRegistryInteger(section, key, def, ZKRegistryCurrentUser);
        };
        style.editable = row.editable;
        style.name = programString(row.nameId, row.name);
        style.description = programString(row.descriptionId, row.description);
        style.font =
            GFont(theAppConfig.getRegistryString(section, "name", "Arial", ZKRegistryCurrentUser),
                  value("size", row.size), value("style", row.style),
                  static_cast<COLORREF>(value("color", static_cast<int>(row.colour))));
        style.background =
            static_cast<COLORREF>(value("bgcolor", static_cast<int>(row.background)));
    }
}

void MainApp::saveStyle(int index, const TextStyle &style)
{
    // An index outside the table is ignored, as it would reach past m_styles and the built-in
    // rows.
    if (index < 0 || index >= TextStyle::Count)
        return;
    m_styles[static_cast<size_t>(index)] = style;
    const ZKString section = ZKString(StyleSection) + TextStyle::builtIn(index).registryName;
    // The key "name" holds the font's name, not the style's. The keys here must match those in
    // loadStyles, or a saved style would return to its built-in values at the next load.
    theAppConfig.setRegistryString(section, "name", style.font.name(), ZKRegistryCurrentUser);
    theAppConfig.setRegistryInteger(section, "size", static_cast<int>(style.font.size()),
                                    ZKRegistryCurrentUser);
    theAppConfig.setRegistryInteger(section, "style", style.font.style(), ZKRegistryCurrentUser);
    theAppConfig.setRegistryInteger(section, "color", static_cast<int>(style.font.color()),
                                    ZKRegistryCurrentUser);
    theAppConfig.setRegistryInteger(section, "bgcolor", static_cast<int>(style.background),
                                    ZKRegistryCurrentUser);
}

void MainApp::loadFunctionKeys(int source, FunctionKeyList &list)
{
    std::lock_guard<std::mutex> guard(list.lock);
    list.keys.clear();
    // 24 keys times 4 modifier combinations make 96 entries, so the vector grows without
    // reallocating. Plain F1 is entry 0, Shift+F1 entry 24, Ctrl+F1 entry 48 and F1 with both
    // entry 72.
    list.keys.reserve(96);
    for (const auto &[shift, ctrl] : {std::pair{false, false}, std::pair{true, false},
                                      std::pair{false, true}, std::pair{true, true}}) {
        for (int key = FunctionKey::F1; key <= FunctionKey::F24; ++key)
            list.keys.emplace_back(key, shift, ctrl, source, FunctionKeySection, ZKString());
    }
}

ZKString MainApp::getFunctionKeyText(int key, bool shift, bool ctrl) const
{
    // The probe carries only the key and its modifiers, and FunctionKey's own comparison finds the
    // entry. The lock keeps a rebuild from emptying the list during the search; std::mutex is not
    // recursive, so code that already holds it must not call this method.
    const FunctionKey probe(key, shift, ctrl);
    std::lock_guard<std::mutex> guard(m_functionKeys.lock);
    for (const FunctionKey &entry : m_functionKeys.keys) {
        if (entry == probe)
            return entry.text();
    }
    return ZKString();
}

bool MainApp::releaseDoor(ZKString &text)
{
    // The text is cleared before the check, so a refused command cannot leave the caller with an
    // earlier message. The other three door commands do the same.
    text.clear();
    if (!m_doorReleaseOnCodes)
        return false;
    m_doorRelease.release(m_doorReleaseTimeMS);
    text = "Door Released";
    return true;
}

bool MainApp::enableDoorAccess(ZKString &text)
{
    text.clear();
    if (!m_doorReleaseOnCodes)
        return false;
    // The order is phrased as a disabling, so false is what enables access and disableDoorAccess
    // passes true.
    m_doorRelease.disableAccess(false);
    text = "Door Access Enabled";
    return true;
}

bool MainApp::disableDoorAccess(ZKString &text)
{
    text.clear();
    if (!m_doorReleaseOnCodes)
        return false;
    m_doorRelease.disableAccess(true);
    text = "Door Access Disabled";
    return true;
}

bool MainApp::unlockDoor(ZKString &text)
{
    text.clear();
    if (!m_doorReleaseOnCodes)
        return false;
    // No time is passed, unlike in releaseDoor, where m_doorReleaseTimeMS goes with the order.
    m_doorRelease.unlock(true);
    text = "Door Unlocked";
    return true;
}

void MainApp::logError(const ZKString &text)
{
    // The text goes in as an argument to "%s", so a percent sign in a file name or message is not
    // taken for a format.
    if (zeviq::ZKLog *log = theAppConfig.getLog())
        log->error("%s", text);
    else
        qWarning("%s", text.toUtf8().c_str());
}

ZKString MainApp::maskCode(const ZKString &code)
{
    constexpr int Shown = 4;
    // Beyond this check the number of stars is at least 1: a code of nine characters becomes five
    // stars and its last four characters.
    if (code.length() <= Shown)
        return code;
    return ZKString(code.length() - Shown, u'*') + code.right(Shown);
}

ZKString MainApp::notificationSubject(int type) const
{
    // The position in this table is the Notification value, so both must keep the same order: type
    // 3 gives "EntryWithWarning". A type outside 0 to 7 gives an empty subject.
    static const char *const Keys[] = {"InvalidCode",      "Entry",           "Exit",
                                       "EntryWithWarning", "ExitWithWarning", "EntryWithError",
                                       "ExitWithError",    "EntryDenied"};
    if (type < 0 || type >= static_cast<int>(std::size(Keys)))
        return ZKString();
    return theFennick.loadString("NotifySubject", Keys[type], ZKString());
}

ZKString MainApp::notificationBody(int member, const ZKString &code, const ZKString &name,
                                   const ZKString &message) const
{
    // Each line is written only when its value is known, so an unset id or empty text leaves no
    // bare label. The message comes last, set off by a blank line.
    ZKString body;
    auto line = [&body](const char *label, const ZKString &value) {
        body += ZKString(label) + value + "\n";
    };
    if (m_organisation.id() != 0)
        line("Organisation: ", m_organisation.name());
    if (m_facility.id() != 0)
        line("Facility: ", m_facility.name());
    if (!m_location.isEmpty())
        line("Location: ", m_location);
    if (!m_hostName.isEmpty())
        line("Computer: ", m_hostName);
    const int terminal = machine(InfoSection, "TerminalID", 0);
    if (terminal != 0)
        line("Terminal ID: ", ZKString::valueOf(terminal));
    if (theAppConfig.getOperatorID() != 0)
        line("Operator: ", theAppConfig.getOperatorName());
    if (member != 0)
        line("Member ID: ", ZKString::valueOf(member));
    if (!code.isEmpty())
        line("Code: ", maskCode(code));
    if (!name.isEmpty())
        line("Member Name: ", name);
    if (!message.isEmpty())
        body += ZKString("\n") + message + "\n";
    return body;
}

void MainApp::sendNotification(int type, int member, const ZKString &code, const ZKString &name,
                               const ZKString &message)
{
    // Checked first, so that without messaging no text is built and no address is read.
    if (!theFennick.isMessagingEnabled())
        return;
    const ZKString subject = notificationSubject(type);
    const ZKString body = notificationBody(member, code, name, message);
    // The addresses are read at each notification, so that an options save takes at once.
    if (option("NotifyByEMail", 0) != 0 && theFennick.isMessagingFeatureEnabled(10001)) {
        const ZKString address = text("NotifyToEMail", ZKString());
        // An address that fails the check is skipped without a log line, and the SMS part below
        // still runs, as the two ways are independent.
        if (Fennick::isValidEmailAddress(address))
            theFennick.sendTextMailTo(address, subject, body, false);
    }
    if (option("NotifyBySms", 0) != 0 && theFennick.isMessagingFeatureEnabled(10002)) {
        const ZKString number = text("NotifyToMobile", ZKString());
        if (Fennick::isValidPhoneNumber(number))
            theFennick.sendSmsTextTo(number, subject, body, false);
    }
}

void MainApp::OnOptions()
{
    OptionsWizard sheet;
    sheet.LoadData();
    // Only OK writes the pages back. endStep ends a dialog by rejecting it, so a signal while the
    // options are open discards the edits.
    if (sheet.DoModal() == IDOK)
        sheet.SaveData();
}

void MainApp::OnAppAbout() { theFennick.dlgAbout(); }

void MainApp::closeKiosk()
{
    // With a window the close request goes through it, so it can do its own closing work; without
    // one the message loop is told to quit directly.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
    else
        AfxPostQuitMessage(0);
}

void MainApp::endOnSignal()
{
    // A pending timer means the end is already under way, so a repeated signal changes nothing.
    if (m_endTimer)
        return;
    m_endTimer = std::make_unique<QTimer>();
    m_endTimer->setInterval(20);
    QObject::connect(m_endTimer.get(), &QTimer::timeout, [this] { endStep(); });
    m_endTimer->start();
    // The first step runs at once; the timer repeats it every 20 ms for whatever could not be
    // closed yet.
    endStep();
}

void MainApp::endStep()
{
    // One modal window is closed per step, then control returns so that its caller can unwind;
    // three nested dialogs therefore take at least three steps. A dialog is rejected so that its
    // caller sees a cancel, while other modal widgets are just closed.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    // Inside a dialog's own loop the dialog's caller still runs on it: the window goes only
    // once that loop has returned.
    if (QThread::currentThread()->loopLevel() > 0)
        return;
    if (!m_pMainWnd) {
        // Before the window exists the start goes on to its end, and every box it shows closes.
        AfxPostQuitMessage(0);
        return;
    }
    // Its own tick is running: it stops now and goes once the tick has returned.
    QTimer *timer = m_endTimer.release();
    timer->stop();
    timer->deleteLater();
    // Comes after the timer is stopped, so no further tick can reject a box that the closing
    // window itself may show.
    closeKiosk();
}
