// The application base library's object: string tables, the library's own numbered strings,
// the shared helpers, the name look-ups and the message pump for long loops.
#include "fennick/Fennick.h"

#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/LoginDialog.h"
#include "fennick/ProgressDialog.h"

#include "LibraryResources.h"
#include "MessageService.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DataObject.h"
#include "dabrik/MemberType.h"
#include "lintrel/CHtmlMessageBox.h"
#include "lintrel/LintrelBase.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKQt.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

using zeviq::ZKString;

Fennick::Fennick() { setLibraryObject(); }

Fennick::~Fennick()
{
    stopMessaging();
    // Without the application its window can no longer be destroyed: the process is ending.
    if (m_progress && !QApplication::instance())
        m_progress->Detach();
    if (m_resourcesInList)
        zeviq::ZKResource::removeModule(&m_resources);
}

BOOL Fennick::InitInstance()
{
    CWinApp::InitInstance();
    return TRUE;
}

int Fennick::ExitInstance()
{
    // The box's window goes while the application still stands.
    m_progress.reset();
    return CWinApp::ExitInstance();
}

void Fennick::shutdown()
{
    stopMessaging();
    theAppConfig.closeDatabase();
    m_kvrThread.shutdown();
    m_kvrClient.disconnect();
}

void Fennick::loadResources(const ZKString &path)
{
    if (m_resources.isLoaded() || !m_resources.load(path))
        return;
    // Behind the programs' own modules, for callers that search the whole list; the library
    // itself reads its catalogue directly.
    zeviq::ZKResource::insertModule(&m_resources, -1);
    m_resourcesInList = true;
}

ZKString Fennick::getString(unsigned id) const
{
    ZKString text;
    m_resources.findString(id, text);
    return text;
}

void Fennick::addStringTable(const ZKString &path, bool atEnd)
{
    if (path.isEmpty() || !zeviq::ZKFileInfo::isFile(path))
        return;
    auto table = std::make_unique<zeviq::ZKIniFile>(path, true);
    if (atEnd)
        m_stringTables.push_back(std::move(table));
    else
        m_stringTables.insert(m_stringTables.begin(), std::move(table));
}

void Fennick::removeStringTable(const ZKString &path)
{
    std::erase_if(m_stringTables, [&](const auto &table) { return table->path() == path; });
}

ZKString Fennick::loadString(const ZKString &section, const ZKString &key,
                             const ZKString &defaultText) const
{
    for (const auto &table : m_stringTables)
        if (table->hasKey(section, key))
            return table->getString(section, key, defaultText);
    return defaultText;
}

std::vector<ZKString> Fennick::getStringTables() const
{
    std::vector<ZKString> paths;
    for (const auto &table : m_stringTables)
        paths.push_back(table->path());
    return paths;
}

int Fennick::messageBox(const ZKString &html, unsigned type)
{
    return HtmlMessageBox(html, type, 0, 10);
}

ZKString Fennick::plainTextToHtml(const ZKString &text)
{
    QString html = zeviq::toQString(text).toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    return zeviq::fromQString(html);
}

int Fennick::chooseFromList(const ZKString &title, const ZKString &column,
                            const zeviq::ZKStringArray &rows)
{
    zeviq::ZKStringArray columns;
    columns.add(column);
    int selected = -1;
    // One cell a row: a line end never stands in a name.
    if (theLintrelBase.dlgSelectByList(title, columns, rows, "\n", selected) != IDOK)
        return -1;
    return selected;
}

bool Fennick::isMagneticStripeDelimiter(int ch)
{
    return ch == '%' || ch == '+' || ch == ';' || ch == '^' || ch == '~';
}

ZKString Fennick::parseMagneticStripeString(const ZKString &text)
{
    ZKString result = text;
    for (const char16_t sentinel : {u';', u'+', u'~', u'^', u'%'}) {
        const int begin = text.find(sentinel);
        if (begin < 0)
            continue;
        // A track-1 read ("%", a format letter, the number, "^", the name, ...) is found by its
        // first field separator; its number stands before that, not after it.
        const int track1 = sentinel == u'^' ? text.find(u'%') : -1;
        if (track1 >= 0 && track1 + 1 < begin) {
            result = text.mid(track1 + 2, begin - track1 - 2);
            break;
        }
        const int end = text.find(u'?', begin);
        result = end >= 0 ? text.mid(begin + 1, end - begin - 1) : text.mid(begin + 1);
        break;
    }
    const int equals = result.find(u'=');
    if (equals > 0)
        result.truncate(equals);
    return result;
}

ZKString Fennick::getDateString(const db::DBDataObject *record, const ZKString &field,
                                const ZKString &defaultText) const
{
    const auto *object = dynamic_cast<const DataObject *>(record);
    return object ? theDabrik.getDateString(*object, field, defaultText) : defaultText;
}

ZKString Fennick::getDateString(const db::DBDataObject &record, const ZKString &field,
                                const ZKString &defaultText) const
{
    return getDateString(&record, field, defaultText);
}

ZKString Fennick::getTimeString(const db::DBDataObject *record, const ZKString &field,
                                const ZKString &defaultText) const
{
    const auto *object = dynamic_cast<const DataObject *>(record);
    return object ? theDabrik.getTimeString(*object, field, defaultText) : defaultText;
}

ZKString Fennick::getTimeString(const db::DBDataObject &record, const ZKString &field,
                                const ZKString &defaultText) const
{
    return getTimeString(&record, field, defaultText);
}

namespace {

// Whether the text is the word, or its first letter where the two words' first letters differ.
bool answers(const ZKString &text, const ZKString &word, const ZKString &other)
{
    if (text.isEmpty())
        return false;
    if (text.equalsIgnoreCase(word))
        return true;
    return !word.left(1).equalsIgnoreCase(other.left(1)) && text.equalsIgnoreCase(word.left(1));
}

} // namespace

bool Fennick::isYes(const ZKString &text) const
{
    return answers(text, getString(20448), getString(20270));
}

bool Fennick::isNo(const ZKString &text) const
{
    return answers(text, getString(20270), getString(20448));
}

bool Fennick::isValidEmailAddress(const ZKString &text)
{
    const int at = text.find(u'@');
    if (at <= 0)
        return false;
    const ZKString domain = text.mid(at + 1);
    return domain.length() > 3 && domain.find(u'.') > 0;
}

bool Fennick::isValidPhoneNumber(const ZKString &text)
{
    const int start = text.startsWith("+") ? 1 : 0;
    for (int i = start; i < text.length(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

ZKString Fennick::getTextInfo(int type, int id) { return theDabrik.getTextInfo(type, id); }

ZKString Fennick::getFacilityName(int id) { return theDabrik.getFacilityName(id); }

ZKString Fennick::getOrganisationName(int id) { return theDabrik.getOrganisationName(id); }

ZKString Fennick::getMemberTypeName(int id) { return MemberType::getName(id); }

ZKString Fennick::getInsuranceCategoryName(int id)
{
    return theDabrik.getInsuranceCategoryName(id);
}

ZKString Fennick::getLicenceCategoryName(int id) { return theDabrik.getLicenceCategoryName(id); }

ZKString Fennick::getSoftwareName(int id)
{
    if (id == 0)
        return "Unknown";
    const util::ZKAppModule *entry = theAppConfig.findModule(id);
    return entry ? entry->name() : ZKString::format("#%d", id);
}

ZKString Fennick::getModuleName(int) const { return getString(20070); }

int Fennick::getOperatorCount() { return theDabrik.getOperatorCount(); }

ZKString Fennick::getOperatorName(int id) { return theDabrik.getOperatorName(id); }

void Fennick::doMessageProcessing()
{
    CWinApp *app = AfxGetApp();
    if (!app)
        app = this;
    if (!app->PumpMessage())
        AfxPostQuitMessage(app->exitCode());
    LONG count = 0;
    while (app->OnIdle(count++)) {}
}

int Fennick::dlgOperatorLogin(Operator &record, const ZKString &caption, int module, CWnd *parent)
{
    const fennick::detail::LibraryResources own(m_resources);
    LoginDialog dialog(record, caption, module, parent);
    return static_cast<int>(dialog.DoModal());
}

void Fennick::showProgressBox(const ZKString &text, int flags, int position, int upper,
                              CWnd *parent)
{
    if (!m_progress)
        m_progress = std::make_unique<ProgressDialog>(parent);
    if (!m_progress->IsWindow() && !m_progress->CreateModeless(parent))
        return;
    ProgressDialog &box = *m_progress;
    box.m_cancelled = false;
    box.m_text = text;
    box.m_flags = flags;
    box.m_lower = 0;
    box.m_upper = upper;
    box.m_position = position;
    box.UpdateData(FALSE);
    QWidget *window = box.m_hWnd;
    QWidget *over = parent ? parent->m_hWnd : nullptr;
    window->setParent(over, window->windowFlags());
    const QRect area = over ? over->geometry() : window->screen()->availableGeometry();
    window->move(area.center() - window->rect().center());
    window->show();
    doMessageProcessing();
}

void Fennick::updateProgressBox(const ZKString &text)
{
    if (m_progress)
        m_progress->m_text = text;
}

void Fennick::updateProgressBox(int position)
{
    if (m_progress)
        m_progress->m_position = position;
}

void Fennick::updateProgressBox(const ZKString &text, int position)
{
    if (m_progress) {
        m_progress->m_text = text;
        m_progress->m_position = position;
    }
    doMessageProcessing();
}

void Fennick::hideProgressBox()
{
    if (m_progress && m_progress->IsWindow())
        m_progress->ShowWindow(SW_HIDE);
}

bool Fennick::isProgressBoxCancelled() const { return m_progress && m_progress->m_cancelled; }
