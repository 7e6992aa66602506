// The suite's application base: start-up from the configuration, cross-document view
// refresh, the pump for long loops and single-instance names.
#include "lintrel/CZeviqApp.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

#include "brisco/ZKAppConfig.h"
#include "lintrel/CHtmlMessageBox.h"
#include "mfc/CDialog.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CDocument.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"

using zeviq::ZKString;

namespace {

// Names become lock-file and socket names: no "/" in them.
ZKString safeName(const ZKString &s)
{
    std::u16string t(s.t_str(), s.length());
    for (auto &c : t) {
        if (c == u'/') {
            c = u'_';
        }
    }
    return ZKString(t);
}

// An unset variable and one set to nothing both come back as an empty string, so callers test just
// isEmpty().
ZKString environment(const char *name)
{
    const char *v = std::getenv(name);
    return v ? ZKString(v) : ZKString();
}

// The login session's id; false when the process has none.
bool sessionId(unsigned long long &id)
{
    // The kernel's audit session id comes first. If the file can't be read, or holds 4294967295,
    // the code falls through to XDG_SESSION_ID.
    std::ifstream in("/proc/self/sessionid");
    unsigned long long v = 0;
    if (in >> v && v != 0xFFFFFFFFull) { // all ones: no session
        id = v;
        return true;
    }
    const char *s = std::getenv("XDG_SESSION_ID");
    if (!s || !*s) {
        return false;
    }
    char *end = nullptr;
    v = std::strtoull(s, &end, 10);
    // The whole text must be a decimal number: "12" gives 12, while "c2" stops at the "c" and
    // counts as no session. id is left untouched whenever false is returned.
    if (*end != '\0') {
        return false;
    }
    id = v;
    return true;
}

} // namespace

CZeviqApp *CZeviqApp::m_pMainApp = nullptr;

// The first object built with main set becomes m_pMainApp. A later one has its own m_main cleared,
// so that its destructor doesn't reset a pointer that belongs to the first.
CZeviqApp::CZeviqApp(util::ZKAppConfig *config, bool main)
    : CWinAppEx(TRUE), m_config(config), m_main(main)
{
    EnableHtmlHelp();
    AddCommand(ID_HELP, [this] { OnAppHelp(); });
    if (m_main) {
        if (m_pMainApp) {
            m_main = false;
        } else {
            m_pMainApp = this;
        }
    }
}

CZeviqApp::~CZeviqApp()
{
    if (m_main) {
        m_pMainApp = nullptr;
    }
}

// Start-up stops at the first step that fails and returns FALSE. The title is set before the base
// class starts, and the document templates come last, once OLE, the registry key and the three
// managers are set up.
BOOL CZeviqApp::InitInstance()
{
    if (!m_config) {
        return FALSE;
    }
    ZKString company = m_config->getProductString("PRODUCT_COMPANY");
    ZKString title = m_config->getProductString("PRODUCT_TITLE");
    ZKString program = m_config->getProgramName();
    SetAppID(company + "." + title + "." + program + "." + m_config->getVersionString());
    // Without a configured title one is put together from the maker, program and product names.
    if (title.isEmpty()) {
        title = ZKString(ZK_MAKER_NAME " ") + program + m_config->getProductName();
    }
    SetAppTitle(title);
    if (!CWinAppEx::InitInstance()) {
        return FALSE;
    }
    if (!AfxOleInit()) {
        HtmlMessageBox("OLE Init failed", MB_OK, 0, 10);
        return FALSE;
    }
    AfxEnableControlContainer();
    SetRegistryKey(m_config->getCompanyName());
    InitContextMenuManager();
    InitKeyboardManager();
    InitTooltipManager();
    return CreateDocTemplates() ? TRUE : FALSE;
}

void CZeviqApp::SetAppTitle(const ZKString &title)
{
    m_pszAppName = title;
    CWinApp::InitInstance(); // hands the title on as the display name
}

// A true htmlHelp switches the help type to HTML help; false leaves the type as it was and doesn't
// switch it back.
void CZeviqApp::SetHelpFile(const ZKString &path, bool htmlHelp)
{
    m_pszHelpFilePath = path;
    if (htmlHelp) {
        m_eHelpType = afxHTMLHelp;
    }
}

void CZeviqApp::OnAppHelp()
{
    if (!m_config) {
        return;
    }
    const ZKString package = m_config->getProductString("PRODUCT_PACKAGE");
    const ZKString program = m_config->program().name();
    const ZKString candidates[] = {
        zeviq::ZKFilename::concatPaths(program, "index.html", zeviq::ZKFilename::PathSystem),
        program + ".html",
        zeviq::ZKFilename::concatPaths(package, "index.html", zeviq::ZKFilename::PathSystem),
        package + ".html",
    };
    ZKString topic("index.html");
    // The first candidate that exists as a file wins: the program's own help goes before the
    // package's, and a folder's index.html before a single page. If none is found, topic stays
    // "index.html" and showHelp decides whether that can be shown.
    for (const ZKString &candidate : candidates) {
        ZKString path = m_config->getHelpPath(candidate);
        if (!path.isEmpty() && zeviq::ZKFileInfo::isFile(path)) {
            topic = path;
            break;
        }
    }
    if (!m_config->showHelp(topic)) {
        HtmlMessageBox("Help file not found", MB_ICONEXCLAMATION | MB_OK, 0, 10);
    }
}

void CZeviqApp::UpdateAllViews(CView *sender, LPARAM hint, CObject *object)
{
    for (CDocTemplate *t : docTemplates()) {
        auto docs = t->documents(); // an update may close a document
        for (CDocument *doc : docs) {
            doc->UpdateAllViews(sender, hint, object);
        }
    }
}

// One turn of the message pump for code that runs a long loop: one call of PumpMessage, then idle
// work until OnIdle wants no more.
void CZeviqApp::DoMessageProcessing()
{
    CWinApp *app = AfxGetApp();
    if (!app) {
        app = this;
    }
    // PumpMessage returns false once it has taken the quit message. It is posted again with the
    // same exit code, because otherwise the outer message loop would never see it and the program
    // would not end.
    if (!app->PumpMessage()) {
        AfxPostQuitMessage(app->exitCode());
    }
    LONG count = 0;
    while (app->OnIdle(count++)) {}
}

// Adds to base what tells one desktop, session or user apart from another. When the session or the
// user can't be found out, the plain base comes back, which is the same name as for
// ExclusionSystem and so is shared more widely.
ZKString CZeviqApp::createExclusionName(const ZKString &base, ExclusionType type)
{
    switch (type) {
    case ExclusionDesktop: {
        // Wayland goes before X11 when both are set. A Wayland display may be an absolute path,
        // which is why safeName is needed: "/tmp/wl" gives base + "-_tmp_wl".
        ZKString display = environment("WAYLAND_DISPLAY");
        if (display.isEmpty()) {
            display = environment("DISPLAY");
        }
        if (display.isEmpty()) {
            return base + "-Win9x"; // the display is not known
        }
        return base + "-" + safeName(display);
    }
    case ExclusionSession: {
        unsigned long long id = 0;
        if (!sessionId(id)) {
            return base;
        }
        // The 64-bit id is written as two halves of eight digits, so the suffix has a fixed
        // length: session 5 gives "-0000000000000005".
        return base + ZKString::format("-%08x%08x", static_cast<unsigned>(id >> 32),
                                       static_cast<unsigned>(id & 0xFFFFFFFFu));
    }
    case ExclusionTrustee: {
        // The effective user counts, not the real one. The record belongs to the C library: it
        // must not be freed, and a later call may overwrite it.
        const passwd *pw = getpwuid(geteuid());
        if (!pw || !pw->pw_name || !*pw->pw_name) {
            return base;
        }
        ZKString domain = environment("USERDOMAIN");
        if (domain.isEmpty()) {
            // The buffer is zeroed and one byte is held back, so the host name ends in a zero even
            // when it is cut short.
            char host[256] = {};
            if (gethostname(host, sizeof host - 1) == 0) {
                domain = ZKString(host);
            }
        }
        return base + "-" + safeName(domain) + "-" + safeName(ZKString(pw->pw_name));
    }
    case ExclusionSystem:
    default: return base;
    }
}
