// MainApp and theApp: the visit logger's application object, with its start and end, the
// options of "turnel/options" that the screens read, the kiosk's facility and organisation,
// the text styles and function keys, the door commands and the visit notifications.
#ifndef TURNEL_MAINAPP_H
#define TURNEL_MAINAPP_H

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include <QTimer>

#include "DoorRelease.h"
#include "TextStyle.h"
#include "dabrik/Facility.h"
#include "dabrik/Organisation.h"
#include "fennick/AppConfig.h"
#include "fennick/FunctionKey.h"
#include "lintrel/CZeviqApp.h"
#include "zeviq/ZKResource.h"
#include "zeviq/ZKString.h"

class CWnd;

// The function keys, with the lock taken while the list is rebuilt and while a key is looked up.
struct FunctionKeyList {
    mutable std::mutex lock;
    std::vector<FunctionKey> keys;
};

class MainApp : public CZeviqApp {
public:
    static constexpr int ProgramId = 20002;
    // Commands of the application.
    static constexpr UINT IdOptions = 30000;
    static constexpr UINT IdAppAbout = 57664;
    // Sent to the kiosk view after every options load; it lays itself out again.
    static constexpr UINT WmOptionsLoaded = 0x8002;
    // Operating modes.
    enum Mode { AutoMode = 0, EntryMode = 1, ExitMode = 2 };
    // Notification types.
    enum Notification {
        NotifyInvalidCode = 0,
        NotifyEntry = 1,
        NotifyExit = 2,
        NotifyEntryWithWarning = 3,
        NotifyExitWithWarning = 4,
        NotifyEntryWithError = 5,
        NotifyExitWithError = 6,
        NotifyEntryDenied = 7,
    };
    // Module switches the options are gated by.
    static constexpr int ModuleGuests = 10011;
    static constexpr int ModuleVisitors = 10023;
    static constexpr int ModulePreRegistration = 10024;
    static constexpr int ModuleSelfRegistration = 10025;
    static constexpr int ModuleDoorRelease = 10026;
    // The registry sections, under the program's registry key.
    static constexpr const char *OptionsSection = "turnel/options";
    static constexpr const char *StyleSection = "turnel/style/";
    static constexpr const char *FunctionKeySection = "turnel/FunctionKeys";

    MainApp();
    ~MainApp() override;
    MainApp(const MainApp &) = delete;
    MainApp &operator=(const MainApp &) = delete;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Puts the program's string table before the libraries' and reads it from the
    // installation's resources.
    void loadProgramStrings();

    // Reads every option into the members and applies what changed: the door thread started
    // or stopped, the view told, full screen switched. Called at the start and after an
    // options page saved.
    void loadOptions();
    void loadStyles();
    // Takes the style over at index (0-23) and writes it to "turnel/style/<name>".
    void saveStyle(int index, const TextStyle &style);
    // Rebuilds keys: F1-F24 plain, with Shift, with Ctrl and with both, their texts from the
    // registry (source 0) or the database's options (source 1).
    void loadFunctionKeys(int source, FunctionKeyList &keys);
    // The text bound to the key (a code 112-135) with those modifiers; empty when none.
    zeviq::ZKString getFunctionKeyText(int key, bool shift, bool ctrl) const;
    int getDisplayTimeout() const { return m_displayTimeout; }

    // The door command codes: false with an empty text when "DoorReleaseOnCodes" is off;
    // otherwise the order goes to the door thread and text says what was done.
    bool releaseDoor(zeviq::ZKString &text);
    bool enableDoorAccess(zeviq::ZKString &text);
    bool disableDoorAccess(zeviq::ZKString &text);
    bool unlockDoor(zeviq::ZKString &text);

    // Queues one e-mail and/or SMS about a visit event when messaging is connected and the
    // options ask for it. The card code appears masked but for its last four characters.
    void sendNotification(int type, int member, const zeviq::ZKString &code,
                          const zeviq::ZKString &name, const zeviq::ZKString &message);
    // The subject and body a notification carries.
    zeviq::ZKString notificationSubject(int type) const;
    zeviq::ZKString notificationBody(int member, const zeviq::ZKString &code,
                                     const zeviq::ZKString &name,
                                     const zeviq::ZKString &message) const;
    // A card code with all but its last four characters replaced by "*".
    static zeviq::ZKString maskCode(const zeviq::ZKString &code);
    // A line at error level in the program's log, or on its error output without one.
    static void logError(const zeviq::ZKString &text);

    // Whether the settings store reads as it was written. A damaged file (the user's or the
    // machine's) reads as empty, which would run the kiosk on defaults with its door release
    // off: while it is damaged no visit is logged. Once it reads again (repaired, or written
    // anew by an options save) the options are read afresh. Checked at every scan.
    bool settingsUsable();
    // What the scan screen and the refused scan show while the settings are damaged.
    static constexpr const char *SettingsDamagedText =
        "The kiosk's settings could not be read - no visit is logged, please ask at the desk";

    void OnOptions();
    void OnAppAbout();
    // The Exit command: the main window closes (saving its placement) and the message loop
    // ends; the door thread stops in ExitInstance. Also what SIGTERM and SIGINT do.
    void closeKiosk();
    // SIGTERM and SIGINT: every dialog open, and one that opens later (a start-up box), is
    // closed without its changes; once the dialogs' loops have unwound the kiosk closes as
    // Exit does.
    void endOnSignal();

    // The command line's mode switches ("--entrymode", "--exitmode", "--automode", in any
    // case; the last wins) over the start mode; tokens are split at blanks, tabs and line
    // feeds.
    static int modeFromCommandLine(const zeviq::ZKString &commandLine, int defaultMode);
    // The program's arguments joined by blanks; read by InitInstance.
    void setCommandLine(const zeviq::ZKString &commandLine) { m_commandLine = commandLine; }
    // The mode the kiosk started in.
    int startMode() const { return m_startMode; }

    // Options of "turnel/options" (the screens read them here; see loadOptions).
    bool m_hideMouse = false;
    bool m_displayTitle = true;
    bool m_displayWelcome = true;
    bool m_displayMode = true;
    bool m_displayLocation = false;
    bool m_displayOnScreenKeyboard = false;
    bool m_displayVisitCount = false;
    bool m_displayMembershipCard = false;
    bool m_denyAccessDuplicateVisits = true;
    bool m_warnDuplicateVisits = true;
    bool m_ignoreMemberStatus = false;
    bool m_handleNonStdScanner = false;
    bool m_promptForSessionCode = true;
    int m_interactiveMode = 0;
    bool m_onlyAcceptMemberCodes = false;
    int m_guestMode = 0;
    int m_visitorMode = 0;
    int m_visitorMemberType = 0;
    int m_enableMemberRegistration = 0;
    int m_enableMemberSelfRegistration = 0;
    int m_limitRegistrationCodePrefixes = 0;
    int m_enableMemberPreRegistration = 0;
    int m_memberPreRegistrationMemberType = 0;
    int m_displayTimeout = 10000;
    bool m_doorReleaseEnabled = false;
    bool m_doorReleaseOnEntry = false;
    bool m_doorReleaseOnExit = false;
    bool m_doorReleaseOnCodes = false;
    int m_doorReleaseTimeMS = 0;
    int m_facilityId = 0;
    bool m_fullScreen = false;
    // Set by loadOptions and settingsUsable.
    bool m_settingsDamaged = false;
    zeviq::ZKString m_sendMessageFrom;
    int m_defaultMode = AutoMode;
    zeviq::ZKString m_limitRegistrationCodePrefixList;
    zeviq::ZKString m_title;
    zeviq::ZKString m_welcome;

    // Where visits are logged. A configured facility that does not exist has id 0 and the
    // name "Facility #n"; a missing organisation keeps its id with "Organisation #n".
    Facility m_facility;
    Organisation m_organisation;
    zeviq::ZKString m_location;
    zeviq::ZKString m_hostName;

    FunctionKeyList m_functionKeys;
    // Started and stopped by loadOptions; only its own locked orders are given from here.
    DoorRelease m_doorRelease{theAppConfig};
    zeviq::ZKString m_backgroundImage;
    // The colour message screen's colours (0x00BBGGRR); nothing changes them.
    COLORREF m_colorMessageBackground = 0;
    COLORREF m_colorMessageText = 0;
    // The kiosk view's window, set by the view while it exists; null: none.
    CWnd *m_viewWindow = nullptr;
    std::array<TextStyle, TextStyle::Count> m_styles;

private:
    // Sets m_settingsDamaged; logs the damaged files when they were not damaged before.
    void noteSettingsState();
    void endStep();

    zeviq::ZKResourceModule m_resources;
    bool m_resourcesInList = false;
    std::unique_ptr<QTimer> m_endTimer;
    zeviq::ZKString m_commandLine;
    int m_startMode = AutoMode;
};

extern MainApp theApp;

#endif
