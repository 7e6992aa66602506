// Link targets of the HTML label checked and handed to the desktop's handler.
#include "lintrel/HtmlLink.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <mutex>

#include "brisco/ZKAppConfig.h"
#include "lintrel/CZeviqApp.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

// Turns the text of a link into a URL that may be opened, and opens it. openHtmlLink hands the
// text to htmlLinkUrl, which passes web and mail addresses by their scheme and tests local files
// against the help folders and the reports in the temporary folder. An empty QUrl means refusal
// all along this path. The opener and the folder list can be replaced at run time; guard covers
// both and is held just long enough to swap or copy them.
std::mutex guard;
HtmlLinkOpener opener;
bool foldersSet = false;
std::vector<ZKString> folders;

zeviq::ZKLog *programLog()
{
    CZeviqApp *app = CZeviqApp::m_pMainApp;
    return app && app->configuration() ? app->configuration()->getLog() : nullptr;
}

// True when path, with its links resolved, lies inside folder.
bool isInside(const QString &path, const QString &folder)
{
    QString base = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps /opt/helpers/a.html from counting as inside /opt/help.
    return !base.isEmpty() && path.startsWith(base + QLatin1Char('/'));
}

// Links and ".." parts are resolved before the folders are compared, so the place where the file
// really lies decides. Outside the folders a file passes only directly in the temporary folder,
// with a name such as report12.zkrpt, the pattern HtmlReportDoc asks for.
bool isAllowedFile(const QString &path)
{
    QFileInfo file(path);
    if (!file.isAbsolute() || !file.isFile()) {
        return false;
    }
    QString real = file.canonicalFilePath();
    // htmlLinkFolders locks guard itself, and std::mutex is not recursive, so this must not run
    // with guard held.
    for (const ZKString &folder : htmlLinkFolders()) {
        if (isInside(real, zeviq::toQString(folder))) {
            return true;
        }
    }
    QFileInfo resolved(real);
    return resolved.absolutePath() == QFileInfo(QDir::tempPath()).canonicalFilePath() &&
           resolved.fileName().startsWith(QLatin1String("report")) &&
           resolved.fileName().endsWith(QLatin1String(".zkrpt"));
}

} // namespace

// Returns the opener used so far, so that a caller can put it back. With an empty one,
// openHtmlLink goes to the desktop's handler.
HtmlLinkOpener setHtmlLinkOpener(HtmlLinkOpener next)
{
    std::lock_guard<std::mutex> lock(guard);
    std::swap(opener, next);
    return next;
}

void setHtmlLinkFolders(std::vector<ZKString> next)
{
    std::lock_guard<std::mutex> lock(guard);
    // An empty list brings back the default help folders; it does not shut out every folder.
    foldersSet = !next.empty();
    folders = std::move(next);
}

std::vector<ZKString> htmlLinkFolders()
{
    {
        std::lock_guard<std::mutex> lock(guard);
        if (foldersSet) {
            return folders;
        }
    }
    // The folders the configuration looks for help files in.
    std::vector<ZKString> help;
    const ZKString exeDir = zeviq::ZKFilename::dirname(util::ZKAppConfig::executablePath());
    CZeviqApp *app = CZeviqApp::m_pMainApp;
    if (app && app->configuration() && !app->configuration()->getInstallDir().isEmpty()) {
        help.push_back(
            zeviq::ZKFilename::concatPaths(app->configuration()->getInstallDir(), "help"));
    }
    help.push_back(zeviq::ZKFilename::concatPaths(exeDir, "help"));
    help.push_back(zeviq::ZKFilename::concatPaths(zeviq::ZKFilename::dirname(exeDir), "help"));
    return help;
}

QUrl htmlLinkUrl(const ZKString &target)
{
    const QString text = zeviq::toQString(target);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        return url.host().isEmpty() ? QUrl() : url;
    }
    if (url.isValid() && scheme == QLatin1String("mailto")) {
        return url.path().isEmpty() ? QUrl() : url;
    }
    // A file: a local file address, or a path perhaps followed by an anchor or a query.
    QUrl file;
    if (scheme == QLatin1String("file")) {
        if (!url.isValid() || !url.isLocalFile()) {
            return QUrl();
        }
        file = QUrl::fromLocalFile(url.toLocalFile());
        file.setQuery(url.query());
        file.setFragment(url.fragment());
    } else if (text.startsWith(QLatin1Char('/'))) {
        // The search starts after the leading slash. "/opt/help/a.html#top" gives cut 16: the
        // first 16 characters are the path, and "#top" is parsed on its own for its fragment.
        qsizetype cut = text.indexOf(QRegularExpression(QStringLiteral("[#?]")), 1);
        file = QUrl::fromLocalFile(cut < 0 ? text : text.left(cut));
        if (cut >= 0) {
            QUrl rest(text.mid(cut));
            file.setQuery(rest.query());
            file.setFragment(rest.fragment());
        }
    } else {
        return QUrl();
    }
    // toLocalFile leaves out query and fragment, so the test sees the bare path while the URL
    // returned keeps both.
    return isAllowedFile(file.toLocalFile()) ? file : QUrl();
}

bool openHtmlLink(const ZKString &target)
{
    if (target.isEmpty()) {
        return false;
    }
    QUrl url = htmlLinkUrl(target);
    if (url.isEmpty()) {
        zeviq::ZKLog::log(programLog(), zeviq::ZKLog::Warn, "HTML link not opened: \"%s\"", target);
        return false;
    }
    HtmlLinkOpener open;
    {
        // The opener is copied and called after the lock is released; one that itself called
        // setHtmlLinkOpener would otherwise wait on guard for ever.
        std::lock_guard<std::mutex> lock(guard);
        open = opener;
    }
    return open ? open(url) : QDesktopServices::openUrl(url);
}
