// A program's configuration: settings key, folders, locale formats, product values, modules.
#include "brisco/ZKAppConfig.h"

#include "zeviq/ZKBinaryConfigFile.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKException.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKProcess.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKRegistryKey.h"
#include "zeviq/ZKTempFile.h"
#include "zeviq/ZKTokenizer.h"

#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace zeviq;

namespace util {

namespace {

// The machine-wide folder for data that the programs of an installation share.
const char *const CommonAppDataDir = "/var/lib";

ZKString join(const ZKString &a, const ZKString &b)
{
    return ZKFilename::concatPaths(a, b, ZKFilename::PathSystem);
}

// The user's formats come from the POSIX locale the environment names (LC_ALL, else the
// category's own variable, else LANG), read afresh each time.
class UserLocale {
public:
    UserLocale()
        : m_locale(::newlocale(LC_TIME_MASK | LC_MONETARY_MASK, "", static_cast<locale_t>(nullptr)))
    {
    }
    ~UserLocale()
    {
        if (m_locale)
            ::freelocale(m_locale);
    }
    UserLocale(const UserLocale &) = delete;
    UserLocale &operator=(const UserLocale &) = delete;
    bool ok() const { return m_locale != nullptr; }
    std::string get(nl_item item) const { return m_locale ? ::nl_langinfo_l(item, m_locale) : ""; }

private:
    locale_t m_locale;
};

// "%T" and friends spelt out, so that the fields and separators can be read off.
std::string expandFormat(const std::string &f)
{
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '%' && i + 1 < f.size()) {
            char c = f[i + 1];
            const char *expanded = c == 'T'   ? "%H:%M:%S"
                                   : c == 'R' ? "%H:%M"
                                   : c == 'D' ? "%m/%d/%y"
                                   : c == 'F' ? "%Y-%m-%d"
                                              : nullptr;
            if (expanded) {
                out += expanded;
                ++i;
                continue;
            }
            out += f.substr(i, 2);
            ++i;
            continue;
        }
        out += f[i];
    }
    return out;
}

struct DateOrder {
    bool ok = false;
    char order = 0; // '0' month first, '1' day first, '2' year first, other: unknown
    std::string separator;
};

// The field order and the separator after the first field of a strftime date format.
DateOrder dateOrder(const std::string &format)
{
    DateOrder r;
    const std::string f = expandFormat(format);
    std::string fields;
    size_t firstEnd = std::string::npos, secondStart = std::string::npos;
    for (size_t i = 0; i + 1 < f.size(); ++i) {
        if (f[i] != '%')
            continue;
        size_t at = i;
        char c = f[++i];
        while ((c == 'E' || c == 'O' || c == '-' || c == '_' || c == '0' || c == '^') &&
               i + 1 < f.size())
            c = f[++i];
        char kind = (c == 'd' || c == 'e')                           ? 'D'
                    : (c == 'm' || c == 'b' || c == 'B' || c == 'h') ? 'M'
                    : (c == 'Y' || c == 'y' || c == 'C')             ? 'Y'
                                                                     : 0;
        if (!kind || fields.find(kind) != std::string::npos)
            continue;
        if (fields.empty())
            firstEnd = i + 1;
        else if (fields.size() == 1)
            secondStart = at;
        fields += kind;
    }
    if (fields.size() < 3)
        return r;
    r.ok = true;
    r.order = fields == "MDY" ? '0' : fields == "DMY" ? '1' : fields == "YMD" ? '2' : '?';
    if (firstEnd != std::string::npos && secondStart != std::string::npos && secondStart > firstEnd)
        r.separator = f.substr(firstEnd, secondStart - firstEnd);
    return r;
}

// The separator between the first two fields of a strftime time format.
std::string timeSeparator(const std::string &format)
{
    const std::string f = expandFormat(format);
    size_t first = f.find('%');
    if (first == std::string::npos || first + 2 > f.size())
        return std::string();
    size_t next = f.find('%', first + 2);
    if (next == std::string::npos)
        return std::string();
    return f.substr(first + 2, next - first - 2);
}

void replaceAll(ZKString &s, const char *what, const char *with) { s.replaceAll(what, with); }

} // namespace

// --- construction ----------------------------------------------------------------------

ZKAppConfig::ZKAppConfig(const ZKString &key)
{
    m_progDir = ZKFilename::dirname(executablePath());
    setProductValue("PRODUCT_COMPANY", "Halvern");
    setProductValue("PRODUCT_COMPANY_URL", "https://www.halvern.example/");
    setProductValue("PRODUCT_COPYRIGHT", "Copyright (C) Halvern. All rights reserved.");
    setProductValue("PRODUCT_SUPPORT_NAME", "Halvern Technical Support");
    setProductValue("PRODUCT_SUPPORT_URL", "https://www.halvern.example/support/");
    if (!key.isEmpty())
        init(key);
}

ZKAppConfig::~ZKAppConfig()
{
    for (int i = 0; i < m_modules.size(); ++i)
        delete m_modules.get(i);
    m_modules.clear();
}

ZKString ZKAppConfig::executablePath()
{
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? ZKString(buffer, static_cast<int>(n)) : ZKString();
}

void ZKAppConfig::init(const ZKString &key)
{
    m_registryKey = ZKString("Software/") + getProductString("PRODUCT_COMPANY") + "/" + key;

    UserLocale locale;
    ZKString dateSep("/");
    ZKString defaultDate = "DD/MM/YYYY";
    if (locale.ok()) {
        DateOrder order = dateOrder(locale.get(D_FMT));
        if (order.ok) {
            if (!order.separator.empty())
                dateSep = ZKString(order.separator);
            switch (order.order) {
            case '0': defaultDate = ZKString("MM") + dateSep + "DD" + dateSep + "YYYY"; break;
            case '1': defaultDate = ZKString("DD") + dateSep + "MM" + dateSep + "YYYY"; break;
            case '2': defaultDate = ZKString("YYYY") + dateSep + "MM" + dateSep + "DD"; break;
            default: defaultDate = ZKString(); break;
            }
        }
    }
    m_dateFormat = hiveString("dateformat", defaultDate, ZKRegistryCurrentUser);

    ZKString timeSep(":");
    if (locale.ok()) {
        std::string sep = timeSeparator(locale.get(T_FMT));
        if (!sep.empty())
            timeSep = ZKString(sep);
    }
    m_timeFormat = hiveString("timeformat", ZKString("HH") + timeSep + "mm" + timeSep + "ss",
                              ZKRegistryCurrentUser);
    m_timestampFormat =
        hiveString("timestampformat", m_dateFormat + " " + m_timeFormat, ZKRegistryCurrentUser);

    m_installDir = hiveString("installdir", ZKString(), ZKRegistryLocalMachine);
    if (m_installDir.isEmpty())
        m_installDir = m_progDir;

    m_resourceDir = hiveString("resourcedir", ZKString(), ZKRegistryLocalMachine);
    if (!ZKFileInfo::isFolder(m_resourceDir)) {
        m_resourceDir = join(m_progDir, "resources");
        if (!ZKFileInfo::isFolder(m_resourceDir))
            m_resourceDir = join(m_installDir, "resources");
    }

    const ZKString common = join(CommonAppDataDir, join(getCompanyName(), getProductName()));
    m_localDataDir = hiveString("localdatadir", ZKString(), ZKRegistryLocalMachine);
    if (m_localDataDir.isEmpty())
        m_localDataDir = common;

    m_dataDir = hiveString("datadir", ZKString(), ZKRegistryLocalMachine);
    if (m_dataDir.isEmpty())
        setDataDir(common);

    m_tempDir =
        hiveString("tempdir", ZKTempFile::getTempDirectory(ZKString()), ZKRegistryLocalMachine);
    if (m_tempDir.isEmpty())
        m_tempDir = join(m_dataDir, "temp");

    m_logDir = hiveString("logdir", ZKString(), ZKRegistryLocalMachine);
    if (m_logDir.isEmpty())
        m_logDir = join(m_dataDir, "log");

    m_userDocsDir =
        fromQString(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

    // As the symbol was held in six characters with their terminator, a longer one is
    // taken as none.
    ZKString currency = ZKString::fromUtf32(0x00A3);
    if (locale.ok()) {
        ZKString symbol(locale.get(CRNCYSTR));
        if (symbol.startsWith("-") || symbol.startsWith("+") || symbol.startsWith("."))
            symbol = symbol.mid(1);
        if (!symbol.isEmpty() && symbol.length() <= 5)
            currency = symbol;
    }
    m_currency = hiveString("currency", currency, ZKRegistryCurrentUser);
}

void ZKAppConfig::setDataDir(const ZKString &folder)
{
    m_dataDir = folder;
    m_tempDir = hiveString("tempdir", ZKString(), ZKRegistryLocalMachine);
    if (m_tempDir.isEmpty())
        m_tempDir = join(folder, "temp");
    m_logDir = hiveString("logdir", ZKString(), ZKRegistryLocalMachine);
    if (m_logDir.isEmpty())
        m_logDir = join(folder, "log");
}

// --- registry values --------------------------------------------------------------------

ZKString ZKAppConfig::sectionPath(const ZKString &section) const
{
    if (section.isEmpty())
        return m_registryKey;
    // Made in one piece: settings are read often, and each "+" made a text of its own.
    std::u16string path;
    path.reserve(m_registryKey.u16().size() + 1 + section.u16().size());
    path += m_registryKey.u16();
    path += u'/';
    path += section.u16();
    return ZKString(std::move(path));
}

ZKString ZKAppConfig::hiveString(const ZKString &name, const ZKString &def,
                                 ZKRegistryHive hive) const
{
    return zk_registry_getString(hive, m_registryKey, name, def);
}

ZKString ZKAppConfig::getRegistryString(const ZKString &section, const ZKString &name,
                                        const ZKString &def, ZKRegistryHive hive) const
{
    return zk_registry_getString(hive, sectionPath(section), name, def);
}

void ZKAppConfig::setRegistryString(const ZKString &section, const ZKString &name,
                                    const ZKString &text, ZKRegistryHive hive)
{
    zk_registry_setString(hive, sectionPath(section), name, text);
}

int ZKAppConfig::getRegistryInteger(const ZKString &section, const ZKString &name, int def,
                                    ZKRegistryHive hive) const
{
    return zk_registry_getInteger(hive, sectionPath(section), name, def);
}

void ZKAppConfig::setRegistryInteger(const ZKString &section, const ZKString &name, int value,
                                     ZKRegistryHive hive)
{
    zk_registry_setInteger(hive, sectionPath(section), name, value);
}

double ZKAppConfig::getRegistryDouble(const ZKString &section, const ZKString &name, double def,
                                      ZKRegistryHive hive) const
{
    return zk_registry_getDouble(hive, sectionPath(section), name, def);
}

void ZKAppConfig::setRegistryDouble(const ZKString &section, const ZKString &name, double value,
                                    ZKRegistryHive hive)
{
    zk_registry_setDouble(hive, sectionPath(section), name, value);
}

ZKString ZKAppConfig::getRegistryEncryptedString(const ZKString &section, const ZKString &name,
                                                 const ZKString &def, ZKRegistryHive hive) const
{
    // A default is plain text: only what was stored enciphered is deciphered.
    ZKRegistryKey key(hive, sectionPath(section));
    if (!key.hasValue(name))
        return def;
    ZKString stored = key.getString(name);
    return stored.isEmpty() ? stored : zk_crypt_decryptString(stored);
}

void ZKAppConfig::setRegistryEncryptedString(const ZKString &section, const ZKString &name,
                                             const ZKString &text, ZKRegistryHive hive)
{
    ZKString stored = zk_crypt_encryptString(text);
    // A text that could not be sealed is not stored at all, rather than in clear.
    if (stored.isEmpty() && !text.isEmpty())
        return;
    zk_registry_setString(hive, sectionPath(section), name, stored);
}

void ZKAppConfig::removeRegistryValue(const ZKString &section, const ZKString &name,
                                      ZKRegistryHive hive)
{
    zk_registry_removeValue(hive, sectionPath(section), name);
}

void ZKAppConfig::removeRegistryKey(const ZKString &section, ZKRegistryHive hive)
{
    zk_registry_removeKey(hive, sectionPath(section));
}

// --- patterns and typed dates -------------------------------------------------------------

ZKString ZKAppConfig::getDateFormat(FormatType type) const
{
    ZKString f = m_dateFormat;
    if (type != FormatStrftime)
        return f;
    replaceAll(f, "DD", "%d");
    replaceAll(f, "MM", "%m");
    replaceAll(f, "YYYY", "%Y");
    replaceAll(f, "YY", "%y");
    return f;
}

ZKString ZKAppConfig::getTimeFormat(FormatType type) const
{
    ZKString f = m_timeFormat;
    if (type != FormatStrftime)
        return f;
    // "%!" keeps "HH" away from the rule for a single "H".
    const char *rules[][2] = {{"HH", "%!"}, {"H", "%k"},  {"%!", "%H"}, {"hh", "%I"},
                              {"h", "%l"},  {"mm", "%M"}, {"m", "%M"},  {"ss", "%S"},
                              {"s", "%S"},  {"tt", "%P"}, {"t", "%p"}};
    for (const auto &r : rules)
        replaceAll(f, r[0], r[1]);
    return f;
}

ZKString ZKAppConfig::getTimestampFormat(FormatType type) const
{
    ZKString f = m_timestampFormat;
    if (type != FormatStrftime)
        return f;
    const char *rules[][2] = {{"DD", "%d"}, {"YYYY", "%Y"}, {"YY", "%y"}, {"MM", "%!"},
                              {"mm", "%M"}, {"m", "%M"},    {"%!", "%m"}, {"HH", "%!"},
                              {"H", "%k"},  {"%!", "%H"},   {"hh", "%I"}, {"h", "%l"},
                              {"ss", "%S"}, {"s", "%S"},    {"tt", "%P"}, {"t", "%p"}};
    for (const auto &r : rules)
        replaceAll(f, r[0], r[1]);
    return f;
}

bool ZKAppConfig::convertStringToDate(ZKString &text, ZKDate &date, DateHint hint)
{
    return convertStringToDate(text, date, hint, ZKDate::today(), ZKLocale::getCurrentLocale());
}

bool ZKAppConfig::convertStringToDateOfBirth(ZKString &text, ZKDate &date, int maxYears)
{
    return convertStringToDateOfBirth(text, date, maxYears, ZKDate::today(),
                                      ZKLocale::getCurrentLocale());
}

bool ZKAppConfig::convertStringToDate(ZKString &text, ZKDate &date, DateHint hint,
                                      const ZKDate &today, const ZKLocale &locale)
{
    if (text.isEmpty()) {
        date = ZKDate(0, true);
        return true;
    }
    static const ZKString separators("/.-,");
    ZKString parts[3];
    ZKString rest = text;
    for (ZKString &part : parts) {
        if (rest.isEmpty())
            break;
        int at = rest.firstOf(separators);
        if (at < 0) {
            part = rest;
            rest.clear();
        } else {
            part = rest.left(at);
            rest = rest.mid(at + 1);
        }
    }

    int day = 0, month = 0, year = 0;
    int index = 0;
    ZKTokenizer tokens(getDateFormat(FormatStored), separators, true, false, 0);
    while (index < 3 && tokens.hasMoreTokens()) {
        const ZKString token = tokens.nextToken();
        const char16_t lead = token.isEmpty() ? u'\0' : token.upper()[0];
        const ZKString &part = parts[index];
        if (lead == u'D') {
            day = part.toInt32(10);
            ++index;
        } else if (lead == u'M') {
            month = part.toInt32(10);
            if (month == 0) {
                for (int k = 0; k < 12; ++k) {
                    if (part.compareTo(locale.monthName(k, ZKLocale::LongName),
                                       ZKString::IgnoreCase) == 0) {
                        month = k + 1;
                        break;
                    }
                }
            }
            ++index;
        } else if (lead == u'Y') {
            year = part.toInt32(10);
            ++index;
        }
    }

    const int thisYear = today.year();
    if (year == 0 && parts[2].isEmpty()) {
        year = thisYear;
    } else if (year / 100 == 0) {
        year += thisYear / 100 * 100;
        switch (hint) {
        case DateNearest:
            if (thisYear - year > 50)
                year += 100;
            else if (year - thisYear > 50)
                year -= 100;
            break;
        case DateNotFuture:
            if (year > thisYear)
                year -= 100;
            break;
        case DateNotPast:
            if (year < thisYear)
                year += 100;
            break;
        }
    }

    try {
        ZKDate typed(day, month, year, true);
        date = typed;
        text = typed.toString(getDateFormat(FormatStored));
        return true;
    } catch (const ZKException &) {
        return false;
    }
}

bool ZKAppConfig::convertStringToDateOfBirth(ZKString &text, ZKDate &date, int maxYears,
                                             const ZKDate &today, const ZKLocale &locale)
{
    if (!convertStringToDate(text, date, DateNotFuture, today, locale))
        return false;
    const long long days = static_cast<long long>(today.dayNumber()) - date.dayNumber();
    return days >= 0 && days <= static_cast<long long>(maxYears) * 365;
}

// --- identity and product values --------------------------------------------------------------

ZKString ZKAppConfig::getVersionString() const
{
    return ZKString::format("v%d.%d", m_program.majorVersion(), m_program.minorVersion());
}

void ZKAppConfig::setProductValue(const ZKString &name, const ZKValue &value)
{
    m_productValues.set(name, value);
}

ZKValue ZKAppConfig::getProductValue(const ZKString &name) const
{
    return m_productValues.get(name, ZKValue());
}

bool ZKAppConfig::isProductValue(const ZKString &name) const
{
    return m_productValues.contains(name);
}

ZKString ZKAppConfig::getProductString(const ZKString &name) const
{
    return getProductValue(name).toString();
}

int ZKAppConfig::getProductInteger(const ZKString &name) const
{
    return getProductValue(name).toInt32();
}

int32_t ZKAppConfig::getProductInt32(const ZKString &name) const
{
    return getProductValue(name).toInt32();
}

uint32_t ZKAppConfig::getProductUInt32(const ZKString &name) const
{
    return getProductValue(name).toUInt32();
}

void ZKAppConfig::loadProductInfo(const ZKString &path)
{
    ZKBinaryConfigFile file(path, true, 1024, false);
    for (int i = 0; i < file.getValueCount(); ++i)
        setProductValue(file.getValueName(i), file.getValue(i));
}

ZKString ZKAppConfig::getCompanyWebsite() const
{
    ZKString url = getCompanyURL();
    if (url.startsWith("http://"))
        url = url.mid(7);
    else if (url.startsWith("https://"))
        url = url.mid(8);
    if (url.endsWith("/"))
        url.truncate(url.length() - 1);
    return url;
}

ZKString ZKAppConfig::getProductTitle() const { return getCompanyName() + " " + getProductName(); }

// --- module table -------------------------------------------------------------------------------

// Module checks come many to a scan or a page: the table is walked under one lock, not one a
// step.
int ZKAppConfig::getModuleIndex(int id) const
{
    zeviq::ZKLockGuard guard(m_modules);
    const auto found = std::find_if(m_modules.begin(), m_modules.end(),
                                    [id](const ZKAppModule *m) { return m->id() == id; });
    return found == m_modules.end() ? -1 : static_cast<int>(found - m_modules.begin());
}

ZKAppModule *ZKAppConfig::findModule(int id) const
{
    int i = getModuleIndex(id);
    return i < 0 ? nullptr : m_modules.get(i);
}

void ZKAppConfig::addModule(ZKAppModule *entry)
{
    if (entry)
        m_modules.add(entry);
}

ZKAppModule *ZKAppConfig::findOrCreateModule(int id)
{
    if (ZKAppModule *m = findModule(id))
        return m;
    auto *entry = new ZKAppModule(id);
    m_modules.add(entry);
    return entry;
}

bool ZKAppConfig::isEnabled(int id) const
{
    // Of two entries of one id, the later decides.
    zeviq::ZKLockGuard guard(m_modules);
    for (auto it = m_modules.end(); it != m_modules.begin();) {
        --it;
        if ((*it)->id() == id)
            return (*it)->isEnabled();
    }
    return false;
}

void ZKAppConfig::updateModules(ZKAppModuleDef *definitions, bool create)
{
    if (!definitions)
        return;
    for (const ZKAppModuleDef *row = definitions; row->id != 0; ++row) {
        ZKAppModule *entry = findModule(row->id);
        if (!entry) {
            if (!create)
                continue;
            entry = new ZKAppModule(row->id, row->name ? row->name : "",
                                    row->description ? row->description : "");
            m_modules.add(entry);
            entry->enable(true);
        }
        entry->canBeDisabled(row->canBeDisabled != 0);
        if (!create)
            entry->enable(row->enabled != 0);
    }
}

// --- help, resources and setup ---------------------------------------------------------------

ZKString ZKAppConfig::getHelpPath(const ZKString &topic)
{
    const ZKString exeDir = ZKFilename::dirname(executablePath());
    const ZKString candidates[] = {
        topic,
        join(join(m_installDir, "help"), topic),
        join(join(exeDir, "help"), topic),
        join(join(ZKFilename::dirname(exeDir), "help"), topic),
        join("help", topic),
    };
    for (const ZKString &path : candidates)
        if (!path.isEmpty() && ZKFileInfo::isFile(path))
            return path;
    return ZKString();
}

bool ZKAppConfig::showHelp(const ZKString &topic)
{
    ZKString path = getHelpPath(topic);
    if (path.isEmpty() || !ZKFileInfo::isFile(path))
        return false;
    // The desktop opens the file with its own program; nothing waits for it.
    ZKProcess opener("xdg-open", {path});
    opener.detach();
    return true;
}

ZKString ZKAppConfig::getResourceFile(const ZKString &name)
{
    return getResourceFile(name, ZKLocale::getCurrentLocale(), ZKLocale::getUserLocale(),
                           ZKLocale::getSystemLocale());
}

ZKString ZKAppConfig::getResourceFile(const ZKString &name, const ZKLocale &current,
                                      const ZKLocale &user, const ZKLocale &system)
{
    std::vector<ZKString> folders = {current.code(), current.name()};
    if (user.id() != current.id()) {
        folders.push_back(user.code());
        folders.push_back(user.name());
    }
    if (system.id() != current.id() && system.id() != user.id()) {
        folders.push_back(system.code());
        folders.push_back(system.name());
    }
    for (const ZKString &sub : folders) {
        if (sub.isEmpty())
            continue;
        ZKString path = join(join(m_resourceDir, sub), name);
        if (ZKFileInfo::isFile(path))
            return ZKFilename::fix(path, ZKFilename::PathNative);
    }
    ZKString path = join(m_resourceDir, name);
    return ZKFileInfo::isFile(path) ? ZKFilename::fix(path, ZKFilename::PathNative) : ZKString();
}

bool ZKAppConfig::runSetup()
{
    // The setup program is a file beside this program; a name that would reach elsewhere
    // is refused.
    const ZKString setupName = getProductString("PRODUCT_SETUP");
    if (setupName.isEmpty() || setupName.firstOf("/\\") >= 0 || setupName == "." ||
        setupName == "..") {
        ZKLog::log(m_log, ZKLog::Error, "ZKAppConfig::runSetup - refused setup program name \"%s\"",
                   setupName);
        return false;
    }
    const ZKString self = executablePath();
    const ZKString setup = join(ZKFilename::dirname(self), setupName);
    if (!ZKFileInfo::isFile(setup)) {
        ZKLog::log(m_log, ZKLog::Error, "ZKAppConfig::runSetup - no setup program %s", setup);
        return false;
    }

    // A "setuppid" already there is left from an earlier run; it says nothing about this one.
    const int stale = getRegistryInteger("", "setuppid", 0, ZKRegistryLocalMachine);
    ZKProcess process(setup, {self});
    if (process.status() != ZK_STATUS_SUCCESS) {
        ZKLog::log(m_log, ZKLog::Error, "ZKAppConfig::runSetup - cannot start %s: %08X", setup,
                   process.status());
        return false;
    }
    process.wait(-1);
    ZKLog::log(m_log, ZKLog::Info, "ZKAppConfig::runSetup - %s ended with %d", setup,
               process.exitCode());

    // A setup program may hand the work on to another process of its own; it names it in
    // "setuppid" and writes 0 when it ends. That process is waited for while it lives and
    // is still the one named.
    const int handedOn = getRegistryInteger("", "setuppid", 0, ZKRegistryLocalMachine);
    if (handedOn > 0 && handedOn != stale && handedOn != process.pid()) {
        auto alive = [](int pid) { return ::kill(pid, 0) == 0 || errno == EPERM; };
        while (alive(handedOn) &&
               getRegistryInteger("", "setuppid", 0, ZKRegistryLocalMachine) == handedOn)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return true;
}

} // namespace util
