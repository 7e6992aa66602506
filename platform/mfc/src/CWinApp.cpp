// The application object: the message loop on Qt's event dispatcher, the idle calls, the
// quit message, and the program's settings.
#include "mfc/CWinApp.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include "mfc/CDocTemplate.h"
#include "mfc/CWnd.h"
#include "src/messaging.h"
#include "zeviq/ZKQt.h"

namespace {

// The quit message: posted behind the events already queued, noticed by the loop that
// processes it.
class QuitEvent : public QEvent {
public:
    // type() here is the static function below, which hides the one of QEvent.
    explicit QuitEvent(int code) : QEvent(type()), code(code) {}
    static QEvent::Type type()
    {
        // Registered once at first use; each later call has to give the same number, or the
        // receiver wouldn't know its own event.
        static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
        return t;
    }
    int code;
};

// Set by QuitReceiver and cleared by takeQuit; quitCode means something only while this is true.
bool quitSeen = false;
int quitCode = 0;
// Run() and PumpMessage() running on the GUI thread. A quit ends only a loop of the
// framework's: one that another loop meets (a test pumping Qt's events, with no Run() to
// end) ends nothing, as Qt's own quit does, and leaves no ending state behind.
int loopDepth = 0;

// Counts a running loop for as long as the object lives, so every way out of a loop, an exception
// included, lowers the depth again. A copy would lower it twice.
class LoopScope {
public:
    LoopScope() { ++loopDepth; }
    ~LoopScope() { --loopDepth; }
    LoopScope(const LoopScope &) = delete;
    LoopScope &operator=(const LoopScope &) = delete;
};

class QuitReceiver : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QuitEvent::type()) {
            // With no loop running the event is swallowed, so a later Run() doesn't end on a stale
            // quit.
            if (loopDepth == 0) {
                return true;
            }
            quitSeen = true;
            quitCode = static_cast<QuitEvent *>(e)->code;
            // From the quit on no window answers a waiting sender: threads that ExitInstance
            // waits for must not hang on one.
            mfc::detail::setApplicationEnding(true);
            return true;
        }
        return QObject::event(e);
    }
};

// Made at first use, once an application exists. When that application goes, the destroyed signal
// clears the pointer, and the next one gets a receiver of its own.
QuitReceiver *quitReceiver()
{
    static QuitReceiver *receiver = nullptr;
    if (!receiver) {
        receiver = new QuitReceiver;
        // The move comes first because Qt refuses a parent that lives in another thread.
        receiver->moveToThread(QCoreApplication::instance()->thread());
        receiver->setParent(QCoreApplication::instance()); // goes with the application
        QObject::connect(receiver, &QObject::destroyed, [] { receiver = nullptr; });
    }
    return receiver;
}

// Reports a quit once: reading it clears it, so the loop that asks first is the one that ends.
// code is left alone when there is none.
bool takeQuit(int &code)
{
    if (!quitSeen) {
        return false;
    }
    quitSeen = false;
    code = quitCode;
    return true;
}

std::vector<CWinApp *> &applications()
{
    // Built at first use, so an application object that is a global in another file can register
    // during static initialisation.
    static std::vector<CWinApp *> apps;
    return apps;
}

} // namespace

const CRuntimeClass CWinThread::classCWinThread = {"CWinThread", nullptr,
                                                   RUNTIME_CLASS(CCmdTarget)};
const CRuntimeClass *CWinThread::GetRuntimeClass() const { return &classCWinThread; }
const CRuntimeClass CWinApp::classCWinApp = {"CWinApp", nullptr, RUNTIME_CLASS(CWinThread)};
const CRuntimeClass *CWinApp::GetRuntimeClass() const { return &classCWinApp; }

CWinThread::CWinThread() = default;
CWinThread::~CWinThread() = default;

BOOL CWinThread::InitInstance() { return TRUE; }

int CWinThread::ExitInstance() { return m_exitCode; }

// Handles what is queued without waiting. FALSE means a quit was met, and its code is then in
// m_exitCode.
BOOL CWinThread::PumpMessage()
{
    LoopScope scope;
    auto *dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher) {
        dispatcher->processEvents(QEventLoop::AllEvents);
    }
    // Widgets given to deleteLater, as DestroyWindow does during an event, are freed here by hand,
    // because the dispatcher is driven directly and no QEventLoop does it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int code = 0;
    if (takeQuit(code)) {
        m_exitCode = code;
        return FALSE;
    }
    return TRUE;
}

// Asks for one more call after the first: OnIdle(0) gives TRUE and OnIdle(1) gives FALSE, so an
// idle period makes two calls.
BOOL CWinThread::OnIdle(LONG count) { return count < 1; }

// Alternates between draining events with idle calls and sleeping until something arrives. Without
// a dispatcher the loop is skipped, and ExitInstance still runs with code 0.
int CWinThread::Run()
{
    // An earlier run may have left the ending state on, and PostMessage would then refuse
    // everything.
    mfc::detail::setApplicationEnding(false);
    auto *dispatcher = QAbstractEventDispatcher::instance();
    int code = 0;
    bool running = dispatcher != nullptr;
    {
        LoopScope scope;
        while (running) {
            // Idle calls until one declines or an event comes; an event starts the count again.
            LONG count = 0;
            for (;;) {
                bool any = dispatcher->processEvents(QEventLoop::AllEvents);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                if (takeQuit(code)) {
                    running = false;
                    break;
                }
                if (any) {
                    count = 0;
                    continue;
                }
                // The count goes up only while no event comes, so OnIdle sees 0, 1, 2 and so on
                // within one quiet stretch.
                if (!OnIdle(count++)) {
                    break;
                }
            }
            if (!running) {
                break;
            }
            // Idle work is finished, so the thread blocks here until an event arrives instead of
            // spinning.
            dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (takeQuit(code)) {
                break;
            }
        }
    }
    // The code is stored before ExitInstance, which returns it by default. The scope has closed by
    // then, so a quit met during ExitInstance is dropped.
    m_exitCode = code;
    mfc::detail::setApplicationEnding(true);
    return ExitInstance();
}

void AfxPostQuitMessage(int code)
{
    // Without an application there is no queue to post to, and the call does nothing. Qt owns the
    // posted event and deletes it.
    if (QCoreApplication::instance()) {
        QCoreApplication::postEvent(quitReceiver(), new QuitEvent(code));
    }
}

CWinApp::CWinApp(const char16_t *appName)
{
    if (appName) {
        m_pszAppName = appName;
    }
    // Registration order matters: AfxGetApp returns the first entry still in the list.
    applications().push_back(this);
    mfc::detail::setApplicationEnding(false);
}

CWinApp::~CWinApp()
{
    auto &apps = applications();
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
    // The application owns its templates. Each must come from new and be added only once.
    for (CDocTemplate *t : m_templates) {
        delete t;
    }
    if (apps.empty()) {
        mfc::detail::setApplicationEnding(false); // the next application starts afresh
    }
}

// Takes the object off the list, so AfxGetApp no longer finds it; the object itself lives on.
void CWinApp::setLibraryObject()
{
    auto &apps = applications();
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

BOOL CWinApp::InitInstance()
{
    if (QCoreApplication::instance() && !m_pszAppName.isEmpty()) {
        QGuiApplication::setApplicationDisplayName(zeviq::toQString(m_pszAppName));
    }
    return TRUE;
}

int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

BOOL CWinApp::OnIdle(LONG count) { return CWinThread::OnIdle(count); }

BOOL CWinApp::OnCmdMsg(UINT id, int code, CCmdUI *ui) { return CCmdTarget::OnCmdMsg(id, code, ui); }

void CWinApp::SetRegistryKey(const CString &key) { m_pszRegistryKey = key; }

void CWinApp::SetAppID(const CString &id)
{
    m_pszAppID = id;
    // Before the Qt application exists the id is only stored and not passed on.
    if (QCoreApplication::instance()) {
        QGuiApplication::setDesktopFileName(zeviq::toQString(id));
    }
}

void CWinApp::AddDocTemplate(CDocTemplate *docTemplate) { m_templates.push_back(docTemplate); }

// Sets the limit and nothing more. A list already longer is cut when the next path is added.
void CWinApp::LoadStdProfileSettings(UINT maxRecent) { m_maxRecent = maxRecent; }

void CWinApp::AddToRecentFileList(const CString &path)
{
    if (m_maxRecent == 0 || path.isEmpty()) {
        return;
    }
    // Removing the path first keeps it from appearing twice. With a limit of 3 and A, B, C in the
    // list, adding B gives B, A, C; adding D then gives D, B, A.
    m_recentFiles.erase(std::remove(m_recentFiles.begin(), m_recentFiles.end(), path),
                        m_recentFiles.end());
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > m_maxRecent) {
        m_recentFiles.resize(m_maxRecent);
    }
}

CWinAppEx::CWinAppEx(BOOL resourceSmartUpdate) : m_bResourceSmartUpdate(resourceSmartUpdate) {}

CWinApp *AfxGetApp()
{
    auto &apps = applications();
    return apps.empty() ? nullptr : apps.front();
}

CWnd *AfxGetMainWnd()
{
    CWinApp *app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

BOOL AfxOleInit() { return TRUE; }

void AfxEnableControlContainer() {}
