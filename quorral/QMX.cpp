// The back office's application object: start-up, templates, the command table and the
// application-wide commands.
#include "QMX.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QUrl>

#include "ChildFrame.h"
#include "EmptyDoc.h"
#include "MainFrame.h"
#include "QuorralDoc.h"
#include "QuorralResources.h"
#include "QuorralView.h"
#include "StartPageDoc.h"
#include "StartPageView.h"
#include "cards/EditPassDialog.h"
#include "cards/PassesDoc.h"
#include "cards/PassesView.h"
#include "cards/PhotoDoc.h"
#include "cards/PhotoView.h"
#include "cards/SelectMultiplePassesDialog.h"
#include "cards/SelectNewPassDialog.h"
#include "corlan/WebClient.h"
#include "dabrik/Dabrik.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/SendMessageDialog.h"
#include "lintrel/HtmlReportView.h"
#include "members/ContactGroupDoc.h"
#include "members/ContactGroupView.h"
#include "members/ContactGroupWizard.h"
#include "members/MemberDoc.h"
#include "members/MemberEditor.h"
#include "members/VehicleDoc.h"
#include "members/VehicleView.h"
#include "members/VehicleWizard.h"
#include "mfc/CCmdTarget.h"
#include "options/OptionsWizard.h"
#include "points/LogLoyaltyPointsView.h"
#include "points/LogRewardView.h"
#include "reports/ReportDoc.h"
#include "reports/ReportView.h"
#include "visits/LogView.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKIniFile.h"
#include "zeviq/ZKProcess.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKRegistryKey.h"
#include "zeviq/ZKTokenizer.h"

using zeviq::ZKFileInfo;
using zeviq::ZKRegistryCurrentUser;
using zeviq::ZKRegistryLocalMachine;
using zeviq::ZKString;

// The one application object, constructed before main runs; the main frame reaches it by this
// name.
QMX theApp;

namespace {

constexpr const char *DesignerKey = "Software/Halvern/Embrel";
constexpr const char *DesignerProgram = "embrel";
constexpr const char *AdminProgram = "ovrast";
constexpr const char *NoUpdateText = "Can't check for updates at this time.";

bool module(int id) { return theAppConfig.isEnabled(id); }
bool right(int id) { return theAppConfig.isOperatorEnabled(id); }

ZKString join(const ZKString &folder, const ZKString &name)
{
    return folder.isEmpty() ? name : zeviq::ZKFilename::concatPaths(folder, name);
}

// The wait cursor for the length of a command.
class WaitCursor {
public:
    // Qt stacks override cursors, so each set needs exactly one restore. The destructor supplies
    // it on early returns too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single set.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The answer of "download": a path below the downloads address, nothing that could lead
// elsewhere.
bool isRelativePath(const ZKString &path)
{
    const QString p = zeviq::toQString(path);
    // Refusing a colon rules out both a scheme such as "http:" and a drive letter.
    if (p.isEmpty() || p.startsWith(u'/') || p.startsWith(u'\\') || p.contains(u':'))
        return false;
    // Only a whole part equal to ".." is refused, with either slash as separator: "files/../x"
    // fails, while "v1..2/setup" passes.
    for (const QString &part : p.split(QRegularExpression(QStringLiteral("[/\\\\]")))) {
        if (part == QLatin1String(".."))
            return false;
    }
    for (const QChar c : p) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

// A card window opened before its cards came lays them out once they are there.
void rebuildCardViews(CDocument *doc)
{
    // The cast passes over views of other kinds that may be attached to the same document.
    for (CView *view : doc->views())
        if (auto *cards = dynamic_cast<CardPrintView *>(view))
            cards->Rebuild();
}

bool isWebAddress(const ZKString &address)
{
    // Strict mode reports a malformed address as invalid, where the default mode would try to
    // repair it. The host test then drops an address that has a scheme but names no server.
    const QUrl url(zeviq::toQString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

QMX::QMX() : CZeviqApp(&theAppConfig, true)
{
    theAppConfig.setProgramInfo(util::ZKAppInfo(ProgramId, 0, "Back Office", 2, 0, 29, 345));
    // These are defaults only: a product value that is already set is left alone.
    for (const auto &[name, value] :
         {std::pair<const char *, const char *>{"PRODUCT_DOWNLOADS_URL",
                                                "https://www.halvern.example/downloads"},
          {"PRODUCT_WEBTRACKER_URL", "https://www.halvern.example/tracker/"},
          {"PRODUCT_PACKAGE", "kavera"}}) {
        if (!theAppConfig.isProductValue(name))
            theAppConfig.setProductValue(name, ZKString(value));
    }
    // Both the download question and the web tracker command open their address through this,
    // which hands it to the desktop's own handler.
    m_openUrl = [](const ZKString &url) {
        return QDesktopServices::openUrl(QUrl(zeviq::toQString(url)));
    };
    AddCommand(IdAbout, [this] { OnAbout(); });
    // The close is posted, not sent, so this command handler has returned before the window begins
    // to close.
    AddCommand(ID_APP_EXIT, [] {
        if (CWnd *main = AfxGetMainWnd())
            main->PostMessage(WM_CLOSE);
    });
    for (UINT id : {57667u, 57670u, 57669u, 57671u})
        AddCommand(id, [this] { OnAppHelp(); });
    AddCommand(IdWebTracker, [this] { OnWebTracker(); });
    AddCommand(IdCheckForUpdates, [this] { OnCheckForUpdates(); });
    AddCommand(IdPrintSetup, [this] { OnFilePrintSetup(); });
}

QMX::~QMX()
{
    // The list holds a pointer to a member of this object, so the entry has to go before the
    // member does. The flag skips this when loadProgramStrings never ran.
    if (m_resourcesInList)
        zeviq::ZKResource::removeModule(&m_resources);
}

// Start-up calls this twice. The module is entered in the list only the first time, while the
// strings are loaded on both calls, because the path that getResourceFile gives can change once
// the configuration is initialised.
void QMX::loadProgramStrings()
{
    if (!m_resourcesInList) {
        zeviq::ZKResource::insertModule(&m_resources, 0);
        m_resourcesInList = true;
    }
    m_resources.load(theAppConfig.getResourceFile("quorral/Quorral.strings"));
}

// The order of the steps matters: strings come before anything that shows text, the configuration
// before the options read from it, and the login before the main window. Returning FALSE at any
// step ends the start-up.
BOOL QMX::InitInstance()
{
    loadProgramStrings();
    quorral::addResources();
    theFennick.showSplashScreen();
    if (!CZeviqApp::InitInstance())
        return FALSE;
    SetHelpFile(theAppConfig.getHelpPath("index.html"), true);
    if (!theAppConfig.init(ProgramId, nullptr, false, true))
        return FALSE;
    // The installation's folders are known now.
    loadProgramStrings();
    m_sendMessageFrom = theAppConfig.getRegistryString(OptionsSection, "SendMessageFrom",
                                                       ZKString(), ZKRegistryCurrentUser);
    theFennick.setMailSenderAddr(m_sendMessageFrom);
    theFennick.listenForService(Fennick::MessagingServiceId);
    theFennick.startServiceListener();

    // The splash screen is hidden first so that it cannot cover the login dialog. A login that
    // does not succeed ends start-up before the main window is created.
    if (theAppConfig.isOperatorLoginRequired()) {
        theFennick.hideSplashScreen(nullptr);
        if (!theAppConfig.doOperatorLogin("BackOffice", 1, nullptr))
            return FALSE;
    }

    auto *frame = new MainFrame; // deletes itself when its window goes
    m_pMainWnd = frame;
    if (!frame->LoadFrame(IdResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        // The pointer is compared first, so IsWindow is called only while the frame is still
        // recorded as the main window. A frame that never got a window has nothing to trigger its
        // self-deletion, so it is deleted here, and m_pMainWnd is cleared beforehand so that it
        // does not dangle.
        if (m_pMainWnd == frame && !frame->IsWindow()) {
            m_pMainWnd = nullptr;
            delete frame;
        }
        return FALSE;
    }

    // A file named on the command line is opened in place of the start page.
    const bool startPage = m_arguments.empty() || m_arguments.front().isEmpty();
    // Only the template with IdResource may open the file. If that template is not found or the
    // file does not open, the program does not start.
    if (!startPage) {
        const std::u16string &path = m_arguments.front().u16();
        CDocument *doc = nullptr;
        for (CDocTemplate *t : docTemplates()) {
            if (t->resourceId() == IdResource) {
                doc = t->OpenDocumentFile(path.c_str());
                break;
            }
        }
        if (!doc)
            return FALSE;
    }

    // Reached only after a file named on the command line has opened; the start page, by contrast,
    // opens in a window that is already placed.
    frame->restorePlacement();
    if (startPage && m_startPageTemplate)
        m_startPageTemplate->OpenDocumentFile(nullptr, TRUE);
    readShowMemberIdOnAdd();
    // AddMember, EditMember and SelectAndEditMember are all passed on to this editor, which learns
    // of its application here.
    theMemberEditor.setApp(this);
    theFennick.hideSplashScreen(nullptr);
    return TRUE;
}

int QMX::ExitInstance()
{
    theAppConfig.shutdown();
    return CZeviqApp::ExitInstance();
}

BOOL QMX::CreateDocTemplates()
{
    // The templates live as long as the process; another start in it keeps them.
    if (m_startPageTemplate)
        return TRUE;
    // This template is not kept in a member: InitInstance finds it again by its resource id when a
    // file is named on the command line.
    if (!RegisterTemplate(IdResource, RUNTIME_CLASS(QuorralDoc), RUNTIME_CLASS(ChildFrame),
                          RUNTIME_CLASS(QuorralView)))
        return FALSE;
    // The view's class object is written out because RUNTIME_CLASS builds the member name from the
    // class name, which does not work with a namespace in front.
    m_startPageTemplate =
        RegisterTemplate(IdStartPage, RUNTIME_CLASS(StartPageDoc), RUNTIME_CLASS(ChildFrame),
                         &quorral::StartPageView::classStartPageView);
    // Here and below, a window's resources are added before the template that refers to them by id
    // is registered.
    MemberDoc::addResources();
    m_memberPageTemplate =
        RegisterTemplate(MemberDoc::IdResource, RUNTIME_CLASS(MemberDoc), RUNTIME_CLASS(ChildFrame),
                         RUNTIME_CLASS(HtmlReportView));
    ContactGroupView::addResources();
    m_contactGroupTemplate =
        RegisterTemplate(ContactGroupView::IdResource, RUNTIME_CLASS(ContactGroupDoc),
                         RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(ContactGroupView));
    PhotoView::addResources();
    m_membershipCardTemplate =
        RegisterTemplate(PhotoView::IdResource, RUNTIME_CLASS(PhotoDoc), RUNTIME_CLASS(ChildFrame),
                         RUNTIME_CLASS(PhotoView));
    PassesView::addResources();
    m_passCardTemplate = RegisterTemplate(PassesView::IdResource, RUNTIME_CLASS(PassesDoc),
                                          RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(PassesView));
    LogView::addResources();
    m_visitLogTemplate = RegisterTemplate(LogView::IdResource, RUNTIME_CLASS(EmptyDoc),
                                          RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(LogView));
    LogLoyaltyPointsView::addResources();
    LogRewardView::addResources();
    // The two logs share a resource id and a document class and differ only in the view, so each
    // is kept in a member of its own instead of being looked up by document class.
    m_pointsLogTemplate =
        RegisterTemplate(LogDeskView::IdMenu, RUNTIME_CLASS(EmptyDoc), RUNTIME_CLASS(ChildFrame),
                         RUNTIME_CLASS(LogLoyaltyPointsView));
    m_rewardLogTemplate = RegisterTemplate(LogDeskView::IdMenu, RUNTIME_CLASS(EmptyDoc),
                                           RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(LogRewardView));
    VehicleView::addResources();
    m_vehicleTemplate = RegisterTemplate(VehicleView::IdResource, RUNTIME_CLASS(VehicleDoc),
                                         RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(VehicleView));
    return m_startPageTemplate && m_memberPageTemplate && m_membershipCardTemplate &&
                   m_passCardTemplate && m_visitLogTemplate
               ? TRUE
               : FALSE;
}

// Creates the template, hands it to the framework, which owns it from then on, and files a record
// so that FindTemplate can find it by document class. If one of the three classes is missing,
// nothing is created or registered and the result is null.
CMultiDocTemplate *QMX::RegisterTemplate(UINT resourceId, const CRuntimeClass *document,
                                         const CRuntimeClass *frame, const CRuntimeClass *view)
{
    if (!document || !frame || !view)
        return nullptr;
    auto *docTemplate = new CMultiDocTemplate(resourceId, document, frame, view);
    AddDocTemplate(docTemplate);
    m_register.add(
        DocTemplateRecord{static_cast<int>(resourceId), document, frame, view, docTemplate});
    return docTemplate;
}

// A report registered here and one from RegisterPageReport share the resource id and the frame and
// differ in the view class. The returned template is what OpenReport takes.
CMultiDocTemplate *QMX::RegisterHtmlReport(const CRuntimeClass *document)
{
    return RegisterTemplate(135, document, RUNTIME_CLASS(ChildFrame),
                            RUNTIME_CLASS(HtmlReportView));
}

CMultiDocTemplate *QMX::RegisterPageReport(const CRuntimeClass *document)
{
    return RegisterTemplate(135, document, RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(ReportView));
}

// Takes the steps of opening a document one by one instead of calling OpenDocumentFile, so that
// the parameters can be put in between. A null template is ignored.
void QMX::OpenReport(CMultiDocTemplate *docTemplate, const zeviq::ZKValueAssocArray &parameters)
{
    if (!docTemplate)
        return;
    auto *doc = dynamic_cast<ReportDoc *>(docTemplate->CreateNewDocument());
    if (!doc)
        return;
    // OnNewDocument may already need the parameters, so they have to be set before it runs.
    doc->setParameters(parameters);
    if (!doc->OnNewDocument()) {
        // No frame or view is attached yet that could close the document, so it is deleted here.
        delete doc;
        return;
    }
    if (CFrameWnd *frame = docTemplate->CreateNewFrame(doc, nullptr))
        docTemplate->InitialUpdateFrame(frame, doc, TRUE);
}

void QMX::OpenMemberPage(int contactId)
{
    if (!m_memberPageTemplate)
        return;
    auto *doc = dynamic_cast<MemberDoc *>(m_memberPageTemplate->CreateNewDocument());
    if (!doc)
        return;
    // Set before the frame exists, so the view finds its member at the first update.
    doc->setContactId(contactId);
    if (CFrameWnd *frame = m_memberPageTemplate->CreateNewFrame(doc, nullptr))
        m_memberPageTemplate->InitialUpdateFrame(frame, doc, TRUE);
}

int QMX::AddMember(ContactGroup *group) { return theMemberEditor.addMember(nullptr, group); }

void QMX::SelectAndEditMember() { theMemberEditor.selectAndEditMember(nullptr); }

void QMX::EditMember(int contactId, ContactGroup *group)
{
    theMemberEditor.editMember(nullptr, contactId, group);
}

void QMX::NewContactGroup()
{
    // OnAppCommand makes the same check; repeating it makes a direct call obey the module and the
    // operator's right too.
    if (!IsCommandEnabled(IdAddGroup))
        return;
    int id = 0;
    const bool preAssigned =
        theAppDB.getOptionInteger("options", "UsePreAssignedContactGroupIds", 0) != 0;
    // Only this dialog can change id from 0. Without pre-assigned ids it stays 0, which means
    // there is no record to lock yet.
    if (preAssigned && theFennick.dlgSelectNewContactGroup(id, m_pMainWnd) != IDOK)
        return;
    if (id != 0 && !lockForEdit(id, LockContactGroup))
        return;
    int stored = id;
    {
        ContactGroupWizard sheet(id, preAssigned);
        sheet.DoModal();
        // Taken before the wizard goes out of scope, since the group may have received its id
        // while the wizard ran: it can start with 0 and end with, say, 41.
        stored = sheet.m_group.id();
    }
    // The object argument carries the id as a number in a pointer's clothing. A view has to cast
    // it back to an integer and must not dereference it.
    UpdateAllViews(nullptr, 7, reinterpret_cast<CObject *>(static_cast<intptr_t>(stored)));
    // Tests and releases the id that was locked at the start, not the stored one: a group that
    // began as 0 was never locked.
    if (id != 0)
        unlockAfterEdit(id, LockContactGroup);
}

void QMX::EditContactGroup(int groupId)
{
    // The permission is tested first, so a refused command never takes a lock. When lockForEdit
    // refuses, there is nothing to release either.
    if (!IsCommandEnabled(IdEditGroup) || !lockForEdit(groupId, LockContactGroup))
        return;
    {
        // The block ends the wizard's life before the views are refreshed and the lock is given
        // back.
        ContactGroupWizard sheet(groupId, false);
        sheet.DoModal();
    }
    UpdateAllViews(nullptr, 7, reinterpret_cast<CObject *>(static_cast<intptr_t>(groupId)));
    unlockAfterEdit(groupId, LockContactGroup);
}

void QMX::SelectAndEditContactGroup()
{
    int id = 0;
    if (theFennick.dlgSelectContactGroup(id, m_pMainWnd) == IDOK)
        EditContactGroup(id);
}

void QMX::SelectAndViewContactGroup()
{
    int id = 0;
    if (theFennick.dlgSelectContactGroup(id, m_pMainWnd) != IDOK || !m_contactGroupTemplate)
        return;
    // Unlike OpenMemberPage, this opens the window first and gives the document its group
    // afterwards.
    if (auto *doc = dynamic_cast<ContactGroupDoc *>(
            m_contactGroupTemplate->OpenDocumentFile(nullptr, TRUE)))
        doc->setContactGroup(id);
}

void QMX::SelectAndViewMember()
{
    int id = 0;
    if (theFennick.dlgSelectContact(id, false, m_pMainWnd) == IDOK)
        OpenMemberPage(id);
}

void QMX::OpenVisitLog() { openSingleWindow(m_visitLogTemplate); }

// Compares the address of the class object, not the name, and returns the first match. A class
// that was not registered gives null.
CMultiDocTemplate *QMX::FindTemplate(const CRuntimeClass *document) const
{
    for (int i = 0; i < m_register.size(); ++i) {
        if (m_register.get(i).documentClass == document)
            return m_register.get(i).docTemplate;
    }
    return nullptr;
}

// Refusals made here come before modules and rights, so they hold for every operator. An id that
// is not listed passes.
bool QMX::hasWindow(UINT id)
{
    switch (id) {
    case IdReports: return false;
    default: return true;
    }
}

// The single answer to whether a command may run: OnUpdateCommand enables menu items by it, and
// OnAppCommand refuses to run by it, so the two cannot disagree. Most entries need their module
// switched on, the operator's right, or both. An id without an entry is enabled, so a new command
// that needs a right has to be added here.
bool QMX::IsCommandEnabled(UINT id)
{
    if (!hasWindow(id))
        return false;
    switch (id) {
    case IdAddGroup: return module(ModuleContactGroups) && right(70);
    case IdAddMember: return right(68);
    case IdAddPass: return module(ModulePasses) && right(82);
    case IdEditGroup: return module(ModuleContactGroups) && right(71);
    case IdEditMember: return right(69);
    case IdEditPass: return module(ModulePasses) && right(83);
    case IdLogVisit: return module(ModuleVisitLog);
    case IdPhotoIds: return true;
    case IdPrintPasses: return module(ModulePasses) && right(84);
    case IdRefresh: return true;
    case IdReports: return right(64);
    case IdViewGroup: return module(ModuleContactGroups) && right(79);
    case IdViewMember: return right(78);
    case IdAdmin: return right(0);
    // Looks for the program on each query, so the command becomes available as soon as the
    // designer is installed.
    case IdDesigner: return !designerPath().isEmpty();
    case IdOptions: return theAppConfig.isOperatorAdministrator();
    case IdSendMessages: return theFennick.isMessagingEnabled() && right(87);
    case IdPointsLog:
    // Either right is enough: an operator with 66 but not 67 still gets the log, provided the
    // module is on.
    case IdLogPoints: return module(ModuleLoyaltyPoints) && (right(66) || right(67));
    case IdLogRewards: return module(ModuleLoyaltyRewards) && right(77);
    default: return true;
    }
}

// Runs a command of the application's own range. The check is made again here because a command
// can arrive without passing through an enabled menu item.
void QMX::OnAppCommand(UINT id)
{
    if (!IsCommandEnabled(id))
        return;
    switch (id) {
    case IdAddPass: NewPass(); break;
    case IdEditPass: SelectAndEditPass(); break;
    case IdPhotoIds: OnPhotoIds(); break;
    case IdPrintPasses: OnPrintPasses(); break;
    case IdAdmin: OnAdmin(); break;
    case IdDesigner: OnLaunchDesigner(); break;
    case IdOptions: OnOptions(); break;
    case IdSendMessages: OnSendMessages(); break;
    case IdViewMember: SelectAndViewMember(); break;
    case IdLogVisit: OpenVisitLog(); break;
    case IdAddMember: AddMember(nullptr); break;
    case IdEditMember: SelectAndEditMember(); break;
    case IdLogPoints:
    case IdPointsLog: OpenPointsLog(); break;
    case IdLogRewards: OpenRewardLog(); break;
    case IdAddGroup: NewContactGroup(); break;
    case IdEditGroup: SelectAndEditContactGroup(); break;
    case IdViewGroup: SelectAndViewContactGroup(); break;
    default: break;
    }
}

void QMX::OnUpdateCommand(CCmdUI *ui) { ui->Enable(IsCommandEnabled(ui->m_nID)); }

// Commands from FirstCommand to LastCommand are answered here, and TRUE ends their routing even if
// the command is disabled or has no case. The two exceptions have handlers in the command table
// filled by the constructor, so they go to the base class like ids outside the range.
BOOL QMX::OnCmdMsg(UINT id, int code, CCmdUI *ui)
{
    if (id >= FirstCommand && id <= LastCommand && id != IdWebTracker && id != IdCheckForUpdates) {
        if (code == CN_UPDATE_COMMAND_UI) {
            if (ui)
                OnUpdateCommand(ui);
            return TRUE;
        }
        if (code == CN_COMMAND) {
            // When a ui object comes with the command, it is reported as handled but not run.
            if (!ui)
                OnAppCommand(id);
            return TRUE;
        }
        return FALSE;
    }
    return CZeviqApp::OnCmdMsg(id, code, ui);
}

void QMX::CloseAllDocuments(BOOL)
{
    for (CDocTemplate *t : docTemplates()) {
        // Walks a copy, because closing a document takes it out of the template's own list, which
        // would upset a loop over that list.
        const auto docs = t->documents();
        for (CDocument *doc : docs)
            doc->OnCloseDocument();
    }
}

void QMX::readShowMemberIdOnAdd()
{
    // The value is kept per user, and a missing one counts as 0, so the option is off by default.
    m_showMemberIdOnAdd = theAppConfig.getRegistryInteger(OptionsSection, "ShowMemberIdOnAdd", 0,
                                                          ZKRegistryCurrentUser) != 0;
}

void QMX::broadcastOptionsChanged() { UpdateAllViews(nullptr, 13, nullptr); }

// Tries for the lock without force first. If that fails, the operator is asked, and only a Yes
// takes the lock by force. After false the caller must neither edit nor unlock; after true it has
// to call unlockAfterEdit with the same id and kind.
bool QMX::lockForEdit(int id, LockKind kind)
{
    if (theAppDB.lockRecord(id, kind, false))
        return true;
    const UINT text = kind == LockContactGroup ? 20067 : 20217;
    // The loaded string itself is the format, so both texts must contain exactly one placeholder,
    // and it must be for an integer.
    const ZKString question = ZKString::format(AfxLoadString(text).toUtf8().c_str(), id);
    if (Fennick::messageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    theAppDB.lockRecord(id, kind, true);
    return true;
}

bool QMX::lockForEdit(const ZKString &code, LockKind kind)
{
    if (theAppDB.lockRecord(code, kind, false))
        return true;
    // The code is typed or stored text: shown as it stands, never as markup.
    ZKString question = AfxLoadString(20170);
    // The code is substituted, not passed through format, so a percent sign inside it is left as
    // it is.
    question.replace("%s", Fennick::plainTextToHtml(code));
    if (Fennick::messageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    theAppDB.lockRecord(code, kind, true);
    return true;
}

void QMX::unlockAfterEdit(int id, LockKind kind) { theAppDB.unlockRecord(id, kind); }

void QMX::unlockAfterEdit(const ZKString &code, LockKind kind)
{
    theAppDB.unlockRecord(code, kind);
}

// Keeps a template to one window: if its first document has a view inside a frame, that frame is
// brought forward, otherwise a new document is opened. Looking at the first document and view is
// enough as long as windows of this template are opened through here.
void QMX::openSingleWindow(CMultiDocTemplate *docTemplate)
{
    if (!docTemplate)
        return;
    if (!docTemplate->documents().empty()) {
        CDocument *doc = docTemplate->documents().front();
        if (!doc->views().empty()) {
            if (CFrameWnd *frame = doc->views().front()->GetParentFrame()) {
                frame->ActivateFrame(SW_SHOWMAXIMIZED);
                return;
            }
        }
    }
    docTemplate->OpenDocumentFile(nullptr, TRUE);
}

void QMX::NewPass()
{
    const bool usePreAssigned =
        theAppDB.getOptionInteger("options", "UsePreAssignedPasses", 0) != 0;
    bool preAssigned = false;
    ZKString code;
    // With the option on, the operator picks a code before the edit dialog opens, and cancelling
    // stops here with nothing locked. With it off, the code stays empty and the edit dialog starts
    // without one.
    if (usePreAssigned) {
        SelectNewPassDialog dialog(SelectNewPassDialog::NewCode, nullptr);
        if (dialog.DoModal() != IDOK)
            return;
        code = dialog.m_code;
        preAssigned = true;
    }
    // An empty code names no pass, so there is nothing to lock. The result is remembered so that
    // the end of the method releases only what was taken here.
    const bool locked = !code.isEmpty();
    if (locked && !lockForEdit(code, LockPass))
        return;
    {
        EditPassDialog dialog(code, preAssigned, usePreAssigned, nullptr);
        dialog.DoModal();
    }
    if (locked)
        unlockAfterEdit(code, LockPass);
}

void QMX::EditPass(const ZKString &code)
{
    if (!lockForEdit(code, LockPass))
        return;
    {
        // The dialog has a block of its own, so its destructor has run before the lock is given
        // back.
        EditPassDialog dialog(code, false,
                              theAppDB.getOptionInteger("options", "UsePreAssignedPasses", 0) != 0,
                              nullptr);
        dialog.DoModal();
    }
    unlockAfterEdit(code, LockPass);
}

void QMX::SelectAndEditPass()
{
    SelectNewPassDialog dialog(SelectNewPassDialog::ExistingCode, nullptr);
    // EditPass takes the lock itself, so cancelling the selection leaves nothing to undo.
    if (dialog.DoModal() == IDOK)
        EditPass(dialog.m_code);
}

void QMX::EditVehicle(int id)
{
    // A vehicle not stored yet is nobody else's: no lock, so adding never waits on another.
    if (id != 0 && !lockForEdit(id, LockVehicle))
        return;
    {
        Vehicle vehicle;
        // After a failed load the wizard starts from a cleared vehicle, not from one that may be
        // partly filled.
        if (id != 0 && !vehicle.load(id))
            vehicle.clear();
        VehicleWizard wizard(&vehicle, nullptr);
        if (wizard.DoModal() == IDOK)
            vehicle.save();
    }
    // Sent after any save, so a view that reads the vehicle again gets the stored values, and
    // before the lock is released.
    UpdateAllViews(nullptr, VehicleView::HintChanged,
                   reinterpret_cast<CObject *>(static_cast<intptr_t>(id)));
    if (id != 0)
        unlockAfterEdit(id, LockVehicle);
}

void QMX::SelectAndEditVehicle()
{
    int id = 0;
    if (theFennick.dlgSelectVehicle(id, nullptr) == IDOK)
        EditVehicle(id);
}

void QMX::SelectAndViewVehicle()
{
    int id = 0;
    if (theFennick.dlgSelectVehicle(id, nullptr) != IDOK || !m_vehicleTemplate)
        return;
    auto *doc = dynamic_cast<VehicleDoc *>(m_vehicleTemplate->CreateNewDocument());
    if (!doc)
        return;
    // The document gets its vehicle before the frame is created, so the first update already has
    // something to show.
    doc->setVehicle(id);
    if (CFrameWnd *frame = m_vehicleTemplate->CreateNewFrame(doc, nullptr))
        m_vehicleTemplate->InitialUpdateFrame(frame, doc, TRUE);
}

void QMX::OnPrintPasses()
{
    SelectMultiplePassesDialog dialog(nullptr);
    if (dialog.DoModal() != IDOK || !m_passCardTemplate)
        return;
    // Set only after the selection dialog has closed, so the operator chooses with the normal
    // cursor.
    WaitCursor wait;
    auto *doc = dynamic_cast<PassesDoc *>(m_passCardTemplate->OpenDocumentFile(nullptr, TRUE));
    if (!doc)
        return;
    // The inner loop repeats a pass by its selected count: a count of 3 calls addPass three times
    // with the same code, and a count of 0 leaves the pass out.
    for (int i = 0; i < dialog.m_passes.size(); ++i)
        for (int n = 0; n < dialog.selectionCount(i); ++n)
            doc->addPass(dialog.m_passes[i].code());
    rebuildCardViews(doc);
}

// Follows the order of OnPrintPasses: choose, open an empty window, fill the document, then lay
// the cards out once for the whole selection instead of once per member.
void QMX::OnPhotoIds()
{
    zeviq::ZKArray<int> ids;
    if (theFennick.dlgSelectMultipleContacts(ids, true, false, nullptr) != IDOK ||
        !m_membershipCardTemplate)
        return;
    WaitCursor wait;
    auto *doc = dynamic_cast<PhotoDoc *>(m_membershipCardTemplate->OpenDocumentFile(nullptr, TRUE));
    if (!doc)
        return;
    for (int i = 0; i < ids.size(); ++i)
        doc->addMember(ids.get(i));
    rebuildCardViews(doc);
}

void QMX::OnSendMessages()
{
    if (!theFennick.isMessagingEnabled())
        return;
    SendMessageDialog dialog(OptionsSection, AfxGetMainWnd());
    dialog.DoModal();
}

// The counterpart of OnSendMessages for recipients already known. It tests for messaging itself,
// because a direct call does not pass through IsCommandEnabled.
void QMX::SendMessageToContacts(const zeviq::ZKArray<int> &contacts)
{
    if (!theFennick.isMessagingEnabled())
        return;
    SendMessageDialog dialog(OptionsSection, contacts, AfxGetMainWnd());
    dialog.DoModal();
}

void QMX::OnOptions()
{
    {
        OptionsWizard sheet;
        sheet.DoModal();
    }
    // Either way: the views take the stored values as they now stand.
    theAppConfig.initModules();
    // Has to follow initModules: a view that asks about a module while it updates would otherwise
    // still get the old state.
    broadcastOptionsChanged();
}

// Tries the path as given and then below the installation folder. False means that no file was
// found or that it did not start; the program's own exit code is not reported. With detach the
// call returns at once, without it the caller is blocked until the program ends.
bool QMX::RunProgram(const ZKString &path, const std::vector<ZKString> &arguments, bool detach)
{
    ZKString file = path;
    if (!ZKFileInfo::isFile(file))
        file = join(theAppConfig.getInstallDir(), path);
    if (!ZKFileInfo::isFile(file))
        return false;
    zeviq::ZKProcess process(file, arguments);
    if (!process.isStarted())
        return false;
    if (detach)
        process.detach();
    else
        process.wait();
    return true;
}

// The folder recorded in the machine-wide registry comes first, then the back office's own folder,
// and each counts only if the program file is really there. A stale registry entry therefore falls
// through to the second place. An empty result means not installed, which also disables
// IdDesigner.
ZKString QMX::designerPath()
{
    const zeviq::ZKRegistryKey key(ZKRegistryLocalMachine, DesignerKey);
    const ZKString folder = key.isOpen() ? key.getString("InstallDir") : ZKString();
    if (!folder.isEmpty()) {
        const ZKString file = join(folder, DesignerProgram);
        if (ZKFileInfo::isFile(file))
            return file;
    }
    const ZKString file = join(theAppConfig.getInstallDir(), DesignerProgram);
    return ZKFileInfo::isFile(file) ? file : ZKString();
}

// Copies the connection parameters without the password: "host=db1&PassWd=x&port=5" becomes
// "host=db1&port=5". The other parts keep their order and spelling.
ZKString QMX::designerParams(const ZKString &params)
{
    // The designer reads the password from the machine-wide store as every program does; a
    // command line is readable by every user of the machine.
    ZKString kept;
    zeviq::ZKTokenizer parts(params, "&");
    while (parts.hasMoreTokens()) {
        const ZKString part = parts.nextToken();
        const int eq = part.find(u'=');
        // A part without "=" is taken as a key as a whole, so a bare "passwd" is dropped as well.
        ZKString key = eq < 0 ? part : part.left(eq);
        // Blanks are stripped from the key for the comparison only; a part that is kept is
        // appended untouched.
        key.strip(ZKString::StripBoth, " \t");
        if (key.equalsIgnoreCase("passwd"))
            continue;
        // The separator goes in only between kept parts, so dropping the first one leaves no "&"
        // at the front.
        if (!kept.isEmpty())
            kept += "&";
        kept += part;
    }
    return kept;
}

void QMX::OnLaunchDesigner()
{
    const ZKString program = designerPath();
    if (program.isEmpty())
        return;
    // Done before the start, so the designer, which is given this same database, finds the card
    // fields up to date.
    theAppDB.updateCardFieldData();
    RunProgram(program,
               {"--dbtype", ZKString::format("%d", theAppDB.type()), "--dbparams",
                designerParams(theAppDB.params()), "--cardsfolder", theDabrik.getCardsDir()},
               true);
}

void QMX::OnAdmin()
{
    // Repeats the test of IsCommandEnabled, so a direct call needs the right as well.
    if (!right(0))
        return;
    WaitCursor wait;
    RunProgram(AdminProgram, {}, true);
}

// Reads the text of a versions file and compares its revision with the running program's. The two
// output strings may be filled even when the result is NoAnswer, so they are meant for use only
// after Newer.
QMX::UpdateAnswer QMX::checkVersions(const ZKString &text, ZKString &version,
                                     ZKString &download) const
{
    zeviq::ZKIniFile ini;
    ini.loadFromString(text);
    // With package "kavera", major version 2 and minor version 0 the section is "kavera-2.0". Only
    // revisions within the same major and minor version are therefore compared.
    const ZKString section = theAppConfig.getProductString("PRODUCT_PACKAGE") + "-" +
                             theAppConfig.getProductString("PRODUCT_MAJOR_VERSION") + "." +
                             theAppConfig.getProductString("PRODUCT_MINOR_VERSION");
    if (!ini.hasSection(section))
        return NoAnswer;
    // The default of -1 tells a missing revision from a real revision 0, which is accepted.
    const int revision = ini.getInteger(section, "revision", -1);
    version = ini.getString(section, "version");
    download = ini.getString(section, "download");
    // An incomplete entry counts as no answer, so the operator is not told that the program is up
    // to date on the strength of a damaged file.
    if (revision < 0 || version.isEmpty() || download.isEmpty() || !isRelativePath(download))
        return NoAnswer;
    // Only a strictly higher number is newer: against an installed revision 29, 30 gives Newer,
    // while 29 and 28 both give Current.
    return revision > theAppConfig.getProductInteger("PRODUCT_REVISION") ? Newer : Current;
}

void QMX::OnCheckForUpdates()
{
    WaitCursor wait;
    const ZKString base = theAppConfig.getProductString("PRODUCT_DOWNLOADS_URL");
    ZKString text;
    UpdateAnswer answer = NoAnswer;
    ZKString version, download;
    // An unusable address and a failed request both leave the answer at NoAnswer, so they end in
    // the same message as an unreadable file.
    if (isWebAddress(base)) {
        web::WebClient client;
        if (client.requestToString(base + "/versions.ini", text) == 0)
            answer = checkVersions(text, version, download);
    }
    switch (answer) {
    case Newer: {
        // The version text comes from the server's reply and the message box understands markup,
        // so it is converted to plain text first.
        const ZKString question = "A newer version (v" + Fennick::plainTextToHtml(version) +
                                  ") is available. Do you wish to download it?";
        // checkVersions has already refused a download path with a leading slash, so the one
        // separator is added here.
        if (Fennick::messageBox(question, MB_YESNO | MB_ICONINFORMATION) == IDYES)
            m_openUrl(base + "/" + download);
        break;
    }
    case Current:
        Fennick::messageBox("You have the most recent version of this software.",
                            MB_OK | MB_ICONINFORMATION);
        break;
    case NoAnswer: Fennick::messageBox(NoUpdateText, MB_OK | MB_ICONEXCLAMATION); break;
    }
}

void QMX::OnWebTracker()
{
    const ZKString address = theAppConfig.getProductString("PRODUCT_WEBTRACKER_URL");
    // An address that is not http or https, or has no host, is ignored without a message.
    if (isWebAddress(address))
        m_openUrl(address);
}

void QMX::OnAbout() { theFennick.dlgAbout(); }

void QMX::OnFilePrintSetup()
{
    // Created at the first call and kept until the program ends, so the dialog opens with the page
    // setup chosen the time before.
    static QPrinter printer;
    QPageSetupDialog dialog(&printer, AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
    dialog.exec();
}
