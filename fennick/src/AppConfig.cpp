// The start-up of every program: the product values, the setup check, the machine's settings,
// the database, the module switches and the membership data; and the small accessors.
#include "fennick/AppConfig.h"

#include <cstdio>

#include <QApplication>

#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"

#include "dabrik/Dabrik.h"
#include "dabrik/Organisation.h"
#include "mfc/CDialog.h"
#include "pellum/PellumConfig.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKFolder.h"
#include "zeviq/ZKRegistryKey.h"
#include "zeviq/ZKStringArray.h"
#include "zeviq/ZKValue.h"

using zeviq::ZKFileInfo;
using zeviq::ZKFilename;
using zeviq::ZKRegistryCurrentUser;
using zeviq::ZKRegistryLocalMachine;
using zeviq::ZKString;

namespace {

constexpr int FlagColorCount = 11;
constexpr unsigned long DefaultFlagColors[FlagColorCount] = {0x000000, 0x0078C8, 0x0000FF, 0xC86400,
                                                             0xA0A0A0, 0x0000FF, 0x0064C8, 0x800000,
                                                             0x800080, 0xC86464, 0x006400};

constexpr int ModuleMembership = 10019;
constexpr int ModuleMultiMembership = 10020;

ZKString join(const ZKString &folder, const ZKString &name)
{
    return ZKFilename::concatPaths(folder, name);
}

// A program without a GUI application (a tool, a service) can show no message box.
bool hasWindows() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

// Blanks and tabs off both ends, as names are typed.
ZKString trimmed(const ZKString &text)
{
    ZKString t = text;
    t.strip(ZKString::StripBoth, " \t");
    return t;
}

} // namespace

AppConfig::AppConfig()
{
    setProductValue("PRODUCT_NAME", "Kavera Suite");
    setProductValue("PRODUCT_TITLE", "Halvern Kavera Suite");
    setProductValue("PRODUCT_MAJOR_VERSION", 2);
    setProductValue("PRODUCT_MINOR_VERSION", 2);
    setProductValue("PRODUCT_REVISION", 0);
    setProductValue("PRODUCT_BUILD", 1000);
    setProductValue("PRODUCT_COMPANY", "Halvern");
    setProductValue("PRODUCT_COMPANY_URL", "https://www.halvern.example/");
    setProductValue("PRODUCT_SUPPORT_NAME", "Halvern Technical Support");
    setProductValue("PRODUCT_SUPPORT_URL", "https://www.halvern.example/support/");
    // The database account a fresh installation connects with; its password is the
    // installation's alone and has no built-in value.
    setProductValue("PRODUCT_DATABASE_USERNAME", "kavera");
    setProductValue("PRODUCT_DATABASE_PASSWORD", "");
    setProductValue("PRODUCT_SETUP", "zarnik");
    const ZKString productFile = defaultProductFile();
    if (ZKFileInfo::isFile(productFile))
        loadProductInfo(productFile);

    setProductInfo(util::ZKAppInfo(
        0, 0, getProductString("PRODUCT_NAME"), getProductUInt32("PRODUCT_MAJOR_VERSION"),
        getProductUInt32("PRODUCT_MINOR_VERSION"), getProductUInt32("PRODUCT_REVISION"),
        getProductUInt32("PRODUCT_BUILD")));
    util::ZKAppConfig::init(ProductKey);
    for (unsigned long color : DefaultFlagColors)
        m_flagColors.add(color);
    updateModules(moduleTable(), true);
    updateModules(moduleTable(), false);
}

AppConfig::~AppConfig() = default;

ZKString AppConfig::defaultProductFile()
{
    return join(ZKFilename::dirname(executablePath()), "fennick.product");
}

bool AppConfig::init(int programId, zeviq::ZKLog *log, bool quiet, bool openDatabaseFlag)
{
    (void)quiet;
    // The settings may have been moved or changed since the library was loaded.
    util::ZKAppConfig::init(ProductKey);

    const ZKString program =
        ZKFilename::nameWithoutExtension(ZKFilename::basename(executablePath()));
    theFennick.loadResources(getResourceFile("Fennick.strings"));
    // Those of an earlier start go: a second start neither searches them twice nor answers
    // from a resource folder it no longer uses.
    for (const ZKString &path : m_startStringTables)
        theFennick.removeStringTable(path);
    m_startStringTables = {getResourceFile("messages.ini"),
                           getResourceFile(join(program, "messages.ini")),
                           getResourceFile(program + ".ini")};
    for (const ZKString &path : m_startStringTables)
        theFennick.addStringTable(path, true);

    m_log = log;
    setLog(log);

    m_programId = programId;
    if (getProductInteger("PRODUCT_MAJOR_VERSION") > 3)
        m_runMode = programId == 1 ? RunServer : RunServerClient;
    else
        m_runMode = RunLocal;
    const util::ZKAppModuleDef *row = getModuleDef(programId);
    setProgramInfo(util::ZKAppInfo(programId, 0, row ? ZKString(row->name) : program,
                                   product().majorVersion(), product().minorVersion(),
                                   product().revision(), product().build()));

    m_userTemplatesDir = getRegistryString(
        ZKString(), "cardsdir", join(join(getUserDocsDir(), getCompanyName()), "KVR Templates"),
        ZKRegistryCurrentUser);

    if (getRegistryInteger(ZKString(), "setupcomplete", 0, ZKRegistryLocalMachine) == 0) {
        if ((m_runMode == RunServer && m_log) || !hasWindows()) {
            showFailure("Setup not completed - exiting");
        } else if (Fennick::messageBox(theFennick.getString(20067), MB_YESNO | MB_ICONWARNING) ==
                   IDYES) {
            runSetup();
        }
        return false;
    }

    if (!ZKFileInfo::isFolder(getDataDir()))
        zeviq::ZKFolder::create(getDataDir(), true, zeviq::ZKFolder::PrivateMode);

    for (int i = 0; i < FlagColorCount; ++i)
        m_flagColors.set(i, static_cast<unsigned long>(getRegistryInteger(
                                "flags", ZKString::format("textcolor%d", i),
                                static_cast<int>(DefaultFlagColors[i]), ZKRegistryCurrentUser)));

    const int serverPort =
        getRegistryInteger(ZKString(), "port", KVRClient::DefaultPort, ZKRegistryLocalMachine);
    const ZKString serverHost =
        getRegistryString(ZKString(), "hostname", "localhost", ZKRegistryLocalMachine);
    // Cancelled by the operator: nothing more to say.
    if (m_runMode == RunServerClient &&
        theFennick.connectToServer(serverHost, serverPort, programId) != 0)
        return false;

    if (!openDatabaseFlag)
        return true;

    if (!openDatabase()) {
        const int type = getRegistryInteger(ZKString(), "databasetype", 1, ZKRegistryLocalMachine);
        // The database library refuses a file that is no database of ours with the same
        // status as the version check; only an open database or an unknown type was refused
        // for what it is.
        const bool refused = m_lastStatus == FENNICK_STATUS_NOT_SUPPORTED &&
                             (theAppDB.isOpen() || type < 1 || type > 4);
        ZKString key;
        if (refused)
            key = theAppDB.isOpen() &&
                          theDabrik.checkDatabaseVersion(&theAppDB) == Dabrik::VersionNewer
                      ? "softwareoutofdate"
                      : "unsupported";
        else
            key = type == 1 ? "general" : "connection";
        showFailure(theFennick.loadString("dberror", key, ZKString()));
        return false;
    }
    thePellumConfig.setCardsDir(theDabrik.getCardsDir());
    if (!ZKFileInfo::isFolder(m_userTemplatesDir))
        zeviq::ZKFolder::create(m_userTemplatesDir, true);

    // From the table's switches: those of a database opened before do not carry over.
    updateModules(moduleTable(), false);
    initModules();
    m_fullnameFormat = theAppDB.getOptionString("options", "FullnameFormat", "%T%F%L");
    if (isEnabled(ModuleMembership) || isEnabled(ModuleMultiMembership))
        checkMembership();
    return true;
}

bool AppConfig::openDatabase()
{
    if (m_runMode == RunServerClient) {
        int type;
        ZKString params;
        if (!theFennick.isConnected() || !theFennick.client().getDatabaseConnection(type, params))
            return false;
        m_lastStatus = theAppDB.open(type, params);
        if (m_lastStatus == 0)
            theAppDB.checkTables();
        return m_lastStatus == 0;
    }
    if (getRegistryInteger(ZKString(), "MultiDatabaseFlag", 0, ZKRegistryLocalMachine) == 0) {
        m_lastStatus = theAppDB.open();
        return m_lastStatus == 0;
    }
    const zeviq::ZKRegistryKey list(ZKRegistryLocalMachine, getRegistryKey() + "/Databases");
    const std::vector<ZKString> entries =
        list.isOpen() ? list.getSubKeyNames() : std::vector<ZKString>();
    if (entries.empty())
        return false;
    int chosen = 0;
    if (entries.size() > 1) {
        zeviq::ZKStringArray names;
        for (const ZKString &entry : entries)
            names.add(list.openSubKey(entry).getString("Name"));
        chosen = theFennick.chooseFromList("Select Database", "Database Name", names);
        if (chosen < 0 || chosen >= static_cast<int>(entries.size()))
            return false;
    }
    const ZKString section = "Databases/" + entries[chosen];
    const int type = getRegistryInteger(section, "databasetype", 1, ZKRegistryLocalMachine);
    ZKString params;
    switch (type) {
    case db::DBDatabase::TypeMySql: params = theAppDB.getMySqlDatabaseParams(section); break;
    case db::DBDatabase::TypeSqlServer:
        params = theAppDB.getSqlServerDatabaseParams(section);
        break;
    case db::DBDatabase::TypeDao:
    case db::DBDatabase::TypeJet: params = theAppDB.getDaoDatabaseParams(section); break;
    default: break;
    }
    m_lastStatus = theAppDB.open(type, params);
    if (m_lastStatus == 0)
        theAppDB.checkTables();
    return m_lastStatus == 0;
}

void AppConfig::showFailure(const ZKString &text)
{
    // Plain words, as the log takes them: the box shows them as written.
    if (m_log)
        m_log->error(text);
    else if (hasWindows())
        Fennick::messageBox(Fennick::plainTextToHtml(text), MB_OK | MB_ICONWARNING);
    else
        std::fprintf(stderr, "%s\n", text.toUtf8().c_str());
}

void AppConfig::checkMembership()
{
    db::DBGeneralDatabase *database = theDabrik.getDB();
    if (database && database->getRecordCount(Organisation::getTableName(), ZKString()) == 0) {
        Organisation organisation;
        organisation.name("Default");
        organisation.save(false);
    }
    zeviq::ZKValue value;
    m_defaultOrganisation =
        theAppDB.execute("select min(id) from " + Organisation::getTableName(), value) == 0
            ? value.toInt32()
            : 0;
    if (theAppDB.needsContactsUpgrade())
        theAppDB.upgradeContactsToMembers();
}

bool AppConfig::closeDatabase()
{
    theAppDB.runCloseJobs();
    theDabrik.setDatabaseDir(ZKString());
    return theAppDB.close() == 0;
}

void AppConfig::shutdown() { theFennick.shutdown(); }

ZKString AppConfig::getServerVersion() const
{
    KVRClient &client = theFennick.client();
    util::ZKAppInfo info;
    {
        // One exchange at a time on the connection the thread keeps.
        zeviq::ZKLockGuard guard(client);
        client.getServerInfo(info);
    }
    return info.name() + " " + info.version("v%m.%n.%r.%b") + " on " + client.getServerName();
}

unsigned long AppConfig::getFlagTypeColor(int type) const
{
    if (type < 0 || type >= FlagColorCount)
        type = 0;
    return m_flagColors.get(type);
}

ZKString AppConfig::getReportFooterText() const
{
    return theAppDB.getOptionString("options", "ReportFooterText",
                                    getProductString("PRODUCT_TITLE") + " - " +
                                        getCompanyWebsite());
}

ZKString AppConfig::fullname(const ZKString &title, const ZKString &names, const ZKString &surname,
                             const ZKString &format) const
{
    ZKString pattern = format;
    if (pattern.isEmpty())
        pattern = m_fullnameFormat;
    if (pattern.isEmpty())
        pattern = "%T %F %L";
    ZKString result;
    // Whether the last character copied from the pattern was a blank, which then separates.
    bool copiedBlank = false;
    auto addPart = [&](const ZKString &part) {
        if (part.isEmpty())
            return;
        if (!result.isEmpty() && !copiedBlank)
            result.append(u' ');
        result.append(part);
        copiedBlank = false;
    };
    for (int i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern[i];
        const char16_t next = i + 1 < pattern.length() ? pattern[i + 1] : u'\0';
        if (c == u'%' && (next == u'T' || next == u'F' || next == u'L')) {
            const ZKString &part = next == u'T' ? title : next == u'F' ? names : surname;
            addPart(trimmed(part));
            ++i;
        } else if (c == u'%' && next == u'I') {
            ZKString first = trimmed(names);
            first.replaceAll("\t", " ");
            for (const ZKString &word : first.split(u' ', false))
                addPart(word.left(1));
            ++i;
        } else {
            result.append(c);
            copiedBlank = c == u' ' || c == u'\t';
        }
    }
    return result;
}

ZKString AppConfig::getTemplateFile(const ZKString &name)
{
    const ZKString own = join(m_userTemplatesDir, name);
    if (ZKFileInfo::isFile(own))
        return own;
    return getResourceFile(name);
}

bool AppConfig::storePhotosInDatabase() const
{
    if (m_runMode == RunServerClient)
        return true;
    return theAppDB.getOptionInteger("options", "StorePhotosInFiles", 1) == 0;
}

ZKString AppConfig::getReceiptPrintersDir() const
{
    const ZKString folder = zeviq::zk_registry_getString(
        ZKRegistryLocalMachine, "Software/Halvern/Receipt Printer", "InstallDir", ZKString());
    return folder.isEmpty() ? folder : join(folder, "PrinterDefs");
}

bool AppConfig::isReceiptPrintersInstalled() const
{
    const ZKString folder = getReceiptPrintersDir();
    return !folder.isEmpty() && ZKFileInfo::isFolder(folder);
}

// --- operators ------------------------------------------------------------------------------

namespace {
constexpr int ModuleOperators = 10003;
}

bool AppConfig::isOperatorLoginRequired() const { return isEnabled(ModuleOperators); }

bool AppConfig::isOperatorLoggedIn() const
{
    return !isOperatorLoginRequired() || m_operator.isLoaded();
}

bool AppConfig::isOperatorEnabled(int right) const
{
    if (m_operator.isLoaded())
        return m_operator.isEnabled(right);
    return !isOperatorLoginRequired();
}

bool AppConfig::isOperatorAdministrator() const
{
    if (m_operator.isLoaded())
        return m_operator.administrator();
    return !isOperatorLoginRequired();
}

bool AppConfig::doOperatorLogin(const ZKString &caption, int right, Operator *record)
{
    Operator &op = record ? *record : m_operator;
    if (!isOperatorLoginRequired()) {
        op.clear();
        return true;
    }
    return theFennick.dlgOperatorLogin(op, caption, right) == IDOK;
}

int AppConfig::doOperatorLogin(const ZKString &username, const ZKString &password, int right,
                               Operator *record)
{
    Operator &op = record ? *record : m_operator;
    op.clear();
    if (!isOperatorLoginRequired())
        return 0;
    // The record answers whether the password is its own; a row still in clear is hashed at
    // its first match.
    if (!op.load(username) || !op.checkPassword(password)) {
        op.clear();
        return 1;
    }
    if (!op.isEnabled(right)) {
        op.clear();
        return 2;
    }
    return 0;
}

bool AppConfig::doOperatorLogout()
{
    m_operator.clear();
    return true;
}

int AppConfig::getOperatorID() const { return isOperatorLoginRequired() ? m_operator.id() : 0; }

ZKString AppConfig::getOperatorName() const
{
    return isOperatorLoginRequired() ? m_operator.username() : ZKString();
}
