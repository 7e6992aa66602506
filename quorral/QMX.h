// QMX and theApp: the back office's application object. It starts the program, registers its
// document templates, owns the application commands (one dispatcher and one enable rule for
// 30000-39999), the update check and the launching of the card designer and the
// administration program, and is the entry point that other windows call.
#ifndef QUORRAL_QMX_H
#define QUORRAL_QMX_H

#include <functional>
#include <vector>

#include "DocTemplateRecord.h"
#include "lintrel/CZeviqApp.h"
#include "mfc/CDocTemplate.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKList.h"
#include "zeviq/ZKResource.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKValueAssocArray.h"

class CCmdUI;
class ContactGroup;

class QMX : public CZeviqApp {
public:
    static constexpr int ProgramId = 20011;
    static constexpr UINT IdResource = 100;
    static constexpr UINT IdStartPage = 136;

    // Commands.
    static constexpr UINT IdAddGroup = 30000;
    static constexpr UINT IdAddMember = 30001;
    static constexpr UINT IdAddPass = 30002;
    static constexpr UINT IdEditGroup = 30006;
    static constexpr UINT IdEditMember = 30007;
    static constexpr UINT IdEditPass = 30008;
    static constexpr UINT IdLogVisit = 30012;
    static constexpr UINT IdPhotoIds = 30013;
    static constexpr UINT IdPrintPasses = 30014;
    static constexpr UINT IdRefresh = 30015;
    static constexpr UINT IdReports = 30016;
    static constexpr UINT IdViewGroup = 30018;
    static constexpr UINT IdViewMember = 30019;
    static constexpr UINT IdAdmin = 30021;
    static constexpr UINT IdDesigner = 30022;
    static constexpr UINT IdOptions = 30026;
    static constexpr UINT IdLogPoints = 30032;
    static constexpr UINT IdLogRewards = 30033;
    static constexpr UINT IdViewVehicle = 30034;
    static constexpr UINT IdEditVehicle = 30035;
    static constexpr UINT IdSendMessages = 30036;
    static constexpr UINT IdWebTracker = 30038;
    static constexpr UINT IdCheckForUpdates = 30039;
    static constexpr UINT IdPointsLog = 30075;
    static constexpr UINT IdAbout = 57664;
    static constexpr UINT IdPrintSetup = 57606;
    static constexpr UINT FirstCommand = 30000;
    static constexpr UINT LastCommand = 39999;

    // Modules and operator rights the commands are gated by.
    static constexpr int ModuleContactGroups = 10001;
    static constexpr int ModulePasses = 10002;
    static constexpr int ModuleLoyaltyPoints = 10005;
    static constexpr int ModuleVisitLog = 10008;
    static constexpr int ModuleLoyaltyRewards = 10010;
    static constexpr int ModuleGuests = 10011;
    static constexpr int ModuleVehicles = 10015;
    static constexpr int ModuleMembership = 10019;
    static constexpr int ModuleContacts = 10036;

    // Kinds of the database's record locks.
    enum LockKind { LockContactGroup = 2, LockPass = 4, LockVehicle = 6 };

    static constexpr const char *OptionsSection = "qmx/options";
    static constexpr const char *PositionSection = "qmx/position";

    QMX();
    ~QMX() override;
    QMX(const QMX &) = delete;
    QMX &operator=(const QMX &) = delete;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL CreateDocTemplates() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI *ui) override;

    // The program's arguments, read by InitInstance: a first argument names a file to open,
    // and then no start page opens.
    void setArguments(const std::vector<zeviq::ZKString> &arguments) { m_arguments = arguments; }
    // Puts the program's string table before the libraries' and reads it from the
    // installation's resources.
    void loadProgramStrings();

    // Whether the window a command opens is part of the program yet; a command without one is
    // greyed and has no picture on the start page.
    static bool hasWindow(UINT id);
    static bool IsCommandEnabled(UINT id);
    void OnAppCommand(UINT id);
    void OnUpdateCommand(CCmdUI *ui);

    CMultiDocTemplate *RegisterTemplate(UINT resourceId, const CRuntimeClass *document,
                                        const CRuntimeClass *frame, const CRuntimeClass *view);
    CMultiDocTemplate *RegisterHtmlReport(const CRuntimeClass *document);
    CMultiDocTemplate *RegisterPageReport(const CRuntimeClass *document);
    // Opens a report of the template with its parameters, which it has before it is made.
    void OpenReport(CMultiDocTemplate *docTemplate, const zeviq::ZKValueAssocArray &parameters);
    // Opens a new member record page for the contact, even when one is open already.
    void OpenMemberPage(int contactId);
    void SelectAndViewMember();
    // The visit desk: one window, brought forward when it is open.
    void OpenVisitLog();
    CMultiDocTemplate *visitLogTemplate() const { return m_visitLogTemplate; }
    // The member editor's add, pick-then-edit and edit, with no parent window.
    int AddMember(ContactGroup *group);
    void SelectAndEditMember();
    void EditMember(int contactId, ContactGroup *group);
    // The points desk and the reward desk, one window each.
    void OpenPointsLog() { openSingleWindow(m_pointsLogTemplate); }
    void OpenRewardLog() { openSingleWindow(m_rewardLogTemplate); }
    CMultiDocTemplate *pointsLogTemplate() const { return m_pointsLogTemplate; }
    CMultiDocTemplate *rewardLogTemplate() const { return m_rewardLogTemplate; }
    CMultiDocTemplate *memberPageTemplate() const { return m_memberPageTemplate; }
    CMultiDocTemplate *FindTemplate(const CRuntimeClass *document) const;
    const zeviq::ZKList<DocTemplateRecord> &templateRegister() const { return m_register; }
    CMultiDocTemplate *startPageTemplate() const { return m_startPageTemplate; }

    // The contact group commands: add, edit (under the group's record lock), pick then edit,
    // pick then open the group's page.
    void NewContactGroup();
    void EditContactGroup(int groupId);
    void SelectAndEditContactGroup();
    void SelectAndViewContactGroup();
    CMultiDocTemplate *contactGroupTemplate() const { return m_contactGroupTemplate; }
    // Vehicle editing under the vehicle's lock, and the picks that edit a vehicle or open its
    // page.
    void EditVehicle(int id);
    void SelectAndEditVehicle();
    void SelectAndViewVehicle();
    CMultiDocTemplate *vehicleTemplate() const { return m_vehicleTemplate; }

    // Pass editing and the card printing windows.
    void NewPass();
    void EditPass(const zeviq::ZKString &code);
    void SelectAndEditPass();
    void OnPrintPasses();
    void OnPhotoIds();
    CMultiDocTemplate *passCardTemplate() const { return m_passCardTemplate; }
    CMultiDocTemplate *membershipCardTemplate() const { return m_membershipCardTemplate; }

    void OnSendMessages();
    void SendMessageToContacts(const zeviq::ZKArray<int> &contacts);
    void OnOptions();
    bool RunProgram(const zeviq::ZKString &path, const std::vector<zeviq::ZKString> &arguments,
                    bool detach);
    void OnLaunchDesigner();
    void OnAdmin();
    void OnCheckForUpdates();
    void OnWebTracker();
    void OnAbout();
    // Print setup: the page set-up on the default printer.
    void OnFilePrintSetup();

    // The card designer's program file: in the folder of its own installation, else in the
    // install folder; empty when neither exists.
    static zeviq::ZKString designerPath();
    // The database's parameter string as the designer gets it: without the password.
    static zeviq::ZKString designerParams(const zeviq::ZKString &params);
    // What a "versions.ini" says of this program.
    enum UpdateAnswer { NoAnswer, Current, Newer };
    UpdateAnswer checkVersions(const zeviq::ZKString &text, zeviq::ZKString &version,
                               zeviq::ZKString &download) const;
    // Takes the record lock of a shared record before it is edited; when someone else holds
    // it, asks whether to edit anyway and takes it by force on Yes. False: do not edit.
    static bool lockForEdit(int id, LockKind kind);
    static bool lockForEdit(const zeviq::ZKString &code, LockKind kind);
    static void unlockAfterEdit(int id, LockKind kind);
    static void unlockAfterEdit(const zeviq::ZKString &code, LockKind kind);
    // Opens the one window of a log view's template, or brings it to the front maximised.
    static void openSingleWindow(CMultiDocTemplate *docTemplate);
    // Closes every document at once, without asking.
    void CloseAllDocuments(BOOL endSession);

    // The process-wide values read at start and by the options sheet.
    const zeviq::ZKString &sendMessageFrom() const { return m_sendMessageFrom; }
    bool showMemberIdOnAdd() const { return m_showMemberIdOnAdd; }
    void readShowMemberIdOnAdd();

    // Opens an address with the desktop's opener; tests put a stand-in in its place.
    std::function<bool(const zeviq::ZKString &url)> m_openUrl;

private:
    void broadcastOptionsChanged();

    zeviq::ZKResourceModule m_resources;
    bool m_resourcesInList = false;
    std::vector<zeviq::ZKString> m_arguments;
    zeviq::ZKString m_sendMessageFrom;
    bool m_showMemberIdOnAdd = false;

    CMultiDocTemplate *m_startPageTemplate = nullptr;
    CMultiDocTemplate *m_memberPageTemplate = nullptr;
    CMultiDocTemplate *m_contactGroupTemplate = nullptr;
    CMultiDocTemplate *m_vehicleTemplate = nullptr;
    CMultiDocTemplate *m_membershipCardTemplate = nullptr;
    CMultiDocTemplate *m_visitLogTemplate = nullptr;
    CMultiDocTemplate *m_pointsLogTemplate = nullptr;
    CMultiDocTemplate *m_rewardLogTemplate = nullptr;
    CMultiDocTemplate *m_passCardTemplate = nullptr;
    CMultiDocTemplate *m_otherReportTemplates[3] = {};
    zeviq::ZKArray<CMultiDocTemplate *> m_monitoringTemplates{8};
    zeviq::ZKList<DocTemplateRecord> m_register;
};

extern QMX theApp;

#endif
