// The library object: folders, the version check, attach and detach with their checks and
// jobs, and the registrations.
#include "dabrik/Dabrik.h"

#include "dabrik/Contact.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/WSMember.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "dabrik/DataObject.h"
#include "dabrik/MemberType.h"
#include "dabrik/ShippingType.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKFolder.h"

using zeviq::ZKFileInfo;
using zeviq::ZKFilename;
using zeviq::ZKString;

// Builds the library's registrations in table order (Registrations.cpp).
void registerLibrary();

Dabrik theDabrik;

namespace {

constexpr int LibraryMajor = 2;
constexpr int LibraryMinor = 2;
constexpr int LibraryRevision = 22;

struct NamedJob {
    ZKString name;
    std::unique_ptr<db::DBGeneralDatabaseJob> job;
};

// The registrations of record classes this library checks itself, and of its jobs, in the
// order they were made.
struct Registry {
    std::mutex mutex;
    // Owned: deleted by ExitInstance, or when the library is unloaded.
    std::vector<db::DBDataObject *> prototypes;
    std::vector<NamedJob> openJobs;
    std::vector<NamedJob> closeJobs;

    ~Registry()
    {
        for (db::DBDataObject *prototype : prototypes)
            delete prototype;
    }
};

Registry &registry()
{
    static Registry r;
    return r;
}

unsigned runJobs(std::vector<NamedJob> Registry::*list)
{
    std::vector<db::DBGeneralDatabaseJob *> jobs;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        for (const NamedJob &j : registry().*list)
            jobs.push_back(j.job.get());
    }
    for (db::DBGeneralDatabaseJob *job : jobs)
        job->run();
    return 0;
}

// The database-wide lock of an attach: while one program runs the checks and jobs, the
// others wait, and then find the work done. Should the lock itself not work (a database
// without the lock table), the attach goes on without it.
class AttachLock {
public:
    explicit AttachLock(db::DBGeneralDatabase &database) : m_db(database)
    {
        using Clock = std::chrono::steady_clock;
        // A holder that has gone loses the lock at once; this only bounds a live one that hangs.
        const auto end = Clock::now() + std::chrono::minutes(10);
        int freeButRefused = 0;
        while (!(m_held = m_db.lockRecord(ZKString(Dabrik::AttachLockKey), Dabrik::AttachLockType,
                                          false))) {
            const int holders = m_db.getRecordCount(
                "dblock",
                ZKString::format("where locktype = %d and lockkey = %s", Dabrik::AttachLockType,
                                 m_db.sqlQuote(ZKString(Dabrik::AttachLockKey))));
            if (holders < 0 || (holders == 0 && ++freeButRefused > 20) || Clock::now() > end)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~AttachLock()
    {
        if (m_held)
            m_db.unlockRecord(ZKString(Dabrik::AttachLockKey), Dabrik::AttachLockType);
    }
    AttachLock(const AttachLock &) = delete;
    AttachLock &operator=(const AttachLock &) = delete;

private:
    db::DBGeneralDatabase &m_db;
    bool m_held = false;
};

// Whether a database without a recorded version is another program's: it has tables, and
// not one of them is a table of the suite's record classes. The database library's own
// tables, the card tables and the engine's own do not count either way.
bool isForeignDatabase(db::DBGeneralDatabase &database)
{
    db::DBRecordSet rows;
    const int type = database.type();
    const char *sql =
        type == db::DBDatabase::TypeDao || type == db::DBDatabase::TypeJet
            ? "select name from sqlite_master where type = 'table'"
        : type == db::DBDatabase::TypeMySql
            ? "select table_name from information_schema.tables where table_schema = database()"
            : "select table_name from information_schema.tables where table_type = 'BASE TABLE'";
    if (database.execute(ZKString(sql), rows) != 0)
        return false;
    static const char *const neutral[] = {"dboption", "idctrl",     "dblock",
                                          "carddata", "carddesign", "cardfield"};
    std::vector<ZKString> ours;
    for (db::DBDataObject *prototype : Dabrik::getLibraryDataObjects())
        ours.push_back(prototype->tableName());
    zeviq::ZKList<db::DBDataObject *> own;
    Dabrik::getRegisteredDataObjects(own);
    for (int i = 0; i < own.size(); ++i)
        ours.push_back(own.get(i)->tableName());
    bool foreign = false;
    for (auto it = rows.iterator(); it.hasNext();) {
        const ZKString name = it.next().getString(0);
        bool isNeutral = name.startsWith("sqlite_", ZKString::IgnoreCase);
        for (const char *n : neutral)
            isNeutral = isNeutral || name.equalsIgnoreCase(ZKString(n));
        if (isNeutral)
            continue;
        for (const ZKString &table : ours)
            if (table.equalsIgnoreCase(name))
                return false;
        foreign = true;
    }
    return foreign;
}

ZKString join(const ZKString &folder, const ZKString &name)
{
    return ZKFilename::concatPaths(folder, name);
}

} // namespace

Dabrik::Dabrik()
{
    // The core library's resource list is made first, so that it is destroyed after this
    // object, whose destructor takes the library's module out of it.
    zeviq::ZKResource::getModuleCount();
    registerLibrary();
}

Dabrik::~Dabrik()
{
    if (m_resourcesInList)
        zeviq::ZKResource::removeModule(&m_resources);
}

bool Dabrik::InitInstance()
{
    // Without the installation's address file the database stays closed and programs offer
    // no look-up.
    m_postcodes.open(Pellock::PLDatabase::TypeAddressFile, ZKString());
    return true;
}

int Dabrik::ExitInstance()
{
    m_postcodes.close();
    {
        Registry &r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (db::DBDataObject *prototype : r.prototypes)
            delete prototype;
        r.prototypes.clear();
        r.openJobs.clear();
        r.closeJobs.clear();
    }
    releaseContactCache();
    MemberType::releaseCache();
    ShippingType::releaseCache();
    releaseMemberCache();
    std::lock_guard<std::mutex> lock(m_stringMutex);
    if (m_resourcesInList) {
        zeviq::ZKResource::removeModule(&m_resources);
        m_resourcesInList = false;
    }
    return 0;
}

void Dabrik::setDatabaseDir(const ZKString &folder)
{
    {
        std::lock_guard<std::mutex> lock(m_folderMutex);
        m_databaseDir = folder;
    }
    if (folder.isEmpty())
        return;
    if (!ZKFileInfo::isFolder(folder))
        zeviq::ZKFolder::create(folder, true, zeviq::ZKFolder::PrivateMode);

    util::ZKAppConfig *config = getAppConfig();
    const ZKString photos = getPhotosDir();
    if (!ZKFileInfo::isFolder(photos))
        zeviq::ZKFolder::create(photos, false, zeviq::ZKFolder::PrivateMode);
    if (config)
        copyDefaultFile(join(config->getInstallDir(), "default-photo.jpg"),
                        join(photos, "nophoto.jpg"));

    const ZKString cards = getCardsDir();
    if (!ZKFileInfo::isFolder(cards))
        zeviq::ZKFolder::create(cards, false, zeviq::ZKFolder::PrivateMode);
    static const char *const designs[][2] = {{"member", "default-member.card"},
                                             {"pass", "default-pass.card"},
                                             {"custom", "default-custom.card"}};
    for (const auto &design : designs) {
        // The sub-folders are made here: the card library makes them only later, and a
        // fresh installation would otherwise get its default designs at the second start.
        const ZKString sub = join(cards, design[0]);
        if (!ZKFileInfo::isFolder(sub))
            zeviq::ZKFolder::create(sub, false, zeviq::ZKFolder::PrivateMode);
        const ZKString target = join(sub, "default.card");
        if (config && !ZKFileInfo::isFile(target)) {
            const ZKString source = config->getResourceFile(design[1]);
            if (!source.isEmpty())
                copyDefaultFile(source, target);
        }
    }
}

void Dabrik::copyDefaultFile(const ZKString &from, const ZKString &to)
{
    std::string bytes;
    if (!ZKFileInfo::isFile(from) || zeviq::ZKFile::readFile(from, bytes) != 0)
        return;
    // Exclusive: an existing file, also one made meanwhile by another program, is kept.
    zeviq::ZKFile file;
    if (file.open(to, zeviq::ZKFile::Write | zeviq::ZKFile::Create | zeviq::ZKFile::Exclusive,
                  0600) != 0)
        return;
    const bool written = file.write(bytes) == 0;
    file.close();
    if (!written)
        zeviq::ZKFile::remove(to);
}

ZKString Dabrik::getDatabaseDir() const
{
    std::lock_guard<std::mutex> lock(m_folderMutex);
    return m_databaseDir;
}

ZKString Dabrik::getPhotosDir() const
{
    const ZKString folder = getDatabaseDir();
    return folder.isEmpty() ? ZKString() : join(folder, "photos");
}

ZKString Dabrik::getCardsDir() const
{
    const ZKString folder = getDatabaseDir();
    return folder.isEmpty() ? ZKString() : join(folder, "cards");
}

void Dabrik::getVersionInfo(int &major, int &minor, int &revision)
{
    major = LibraryMajor;
    minor = LibraryMinor;
    revision = LibraryRevision;
}

int Dabrik::checkDatabaseVersion(db::DBGeneralDatabase *database, DBVersion *version)
{
    if (!database)
        return VersionEmpty;
    DBVersion v;
    v.major = database->getOptionInteger("database", "majorversion", 0);
    v.minor = database->getOptionInteger("database", "minorversion", 0);
    v.revision = database->getOptionInteger("database", "revision", 0);
    int result;
    if (v.major > LibraryMajor) {
        result = VersionNewer;
    } else if (v.major == LibraryMajor) {
        if (v.minor != LibraryMinor)
            result = v.minor > LibraryMinor ? VersionNewer : VersionIncompatible;
        else if (v.revision > LibraryRevision)
            result = VersionNewer;
        else
            result = v.revision == LibraryRevision ? VersionCurrent : VersionUpgradable;
    } else if (v.major == 0 && v.minor == 0) {
        // No version recorded: the tables tell which schema the database has.
        if (database->tableExists("wsmember")) {
            v = {2, 2, 0};
            result = VersionCurrent;
        } else if (database->tableExists("contact")) {
            v = {2, 1, 0};
            result = VersionIncompatible;
        } else if (database->tableExists("member")) {
            v = {2, 0, 0};
            result = VersionIncompatible;
        } else {
            result = isForeignDatabase(*database) ? VersionIncompatible : VersionEmpty;
        }
    } else {
        result = VersionIncompatible;
    }
    if (version)
        *version = v;
    return result;
}

unsigned Dabrik::preAttachDB(db::DBGeneralDatabase *database)
{
    // A program attaching a fresh database makes its tables before it writes the version, so
    // meanwhile the database would look like an old one: the check waits for that attach.
    std::optional<AttachLock> lock;
    if (database)
        lock.emplace(*database);
    const int check = checkDatabaseVersion(database);
    return check == VersionIncompatible || check == VersionNewer ? DABRIK_STATUS_NOT_COMPATIBLE : 0;
}

void Dabrik::attachDB(db::DBGeneralDatabase *database, bool skip)
{
    m_db.store(database);
    forgetRecordsRead();
    if (!database || skip || checkDatabase() != 0)
        return;
    AttachLock lock(*database);
    checkTables();
    checkIdRecords();
    runOpenJobs();
    writeVersion(*database);
}

void Dabrik::writeVersion(db::DBGeneralDatabase &database)
{
    const std::pair<const char *, int> keys[] = {{"majorversion", LibraryMajor},
                                                 {"minorversion", LibraryMinor},
                                                 {"revision", LibraryRevision}};
    for (const auto &[key, value] : keys)
        if (database.getOptionInteger("database", key, 0) != value)
            database.setOptionInteger("database", key, value);
}

void Dabrik::detachDB()
{
    if (getDB())
        runCloseJobs();
    m_db.store(nullptr);
    forgetRecordsRead();
}

void Dabrik::forgetRecordsRead()
{
    // The name lists and the cached contacts and members belong to the database they were
    // read from; another database may hold other rows under the same ids.
    clearLookupLists();
    clearContactMap();
    clearMemberMap();
    WSMember::forgetMemberFlags();
    updateContactFlags();
    EmergencyContact::invalidateCache();
}

unsigned Dabrik::checkDatabase() { return 0; }

unsigned Dabrik::checkTables()
{
    db::DBGeneralDatabase *database = getDB();
    if (!database)
        return 0;
    database->checkTables();
    std::vector<db::DBDataObject *> prototypes;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        prototypes = registry().prototypes;
    }
    for (db::DBDataObject *prototype : prototypes)
        database->checkTable(*prototype);
    return 0;
}

void Dabrik::checkIdRecords()
{
    for (const IdCounterRepair &repair : idCounterRepairs()) {
        std::unique_ptr<db::DBDataObject> prototype = repair.prototype();
        checkIdRecord(repair.counter, *prototype, "id");
    }
}

void Dabrik::checkIdRecord(int counter, db::DBDataObject &prototype, const ZKString &idColumn)
{
    db::DBGeneralDatabase *database = getDB();
    if (!database)
        return;
    zeviq::ZKValue value;
    // A missing row is the case to repair: the database library answers it with
    // DB_STATUS_NO_ROW, so only a status of 0 means the counter is there.
    if (database->execute(
            ZKString::format("select nextid from idctrl where type = %d and idkey = %s", counter,
                             database->sqlQuote(ZKString())),
            value) == 0)
        return;
    int next = 1;
    const ZKString column = database->sqlIdentifier(idColumn);
    const ZKString table = database->sqlIdentifier(prototype.tableName());
    zeviq::ZKValue highest;
    if (!column.isEmpty() && !table.isEmpty() &&
        database->execute(ZKString("select max(") + column + ") from " + table, highest) == 0)
        next = highest.toInt32() + 1;
    database->setNextID(counter, ZKString(), next);
}

unsigned Dabrik::runUpgrade(const char *key, int target,
                            const std::function<unsigned(db::DBGeneralDatabase &)> &steps)
{
    db::DBGeneralDatabase *database = getDB();
    if (!database)
        return ZK_STATUS_NOT_OPEN;
    if (database->getOptionInteger("tablecheck", key, 0) >= target)
        return 0;
    const unsigned status = steps(*database);
    if (status == 0)
        database->setOptionInteger("tablecheck", key, target);
    return status;
}

unsigned Dabrik::runOpenJobs() { return runJobs(&Registry::openJobs); }

unsigned Dabrik::runCloseJobs() { return runJobs(&Registry::closeJobs); }

unsigned Dabrik::registerDataObject(const char *, db::DBDataObject *prototype)
{
    if (!prototype)
        return ZK_STATUS_NULL_POINTER;
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().prototypes.push_back(prototype);
    return 0;
}

unsigned Dabrik::registerOpenJob(const char *name, db::DBGeneralDatabaseJob::Function function,
                                 void *argument)
{
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().openJobs.push_back({ZKString(name ? name : ""),
                                   std::make_unique<db::DBGeneralDatabaseJob>(function, argument)});
    return 0;
}

unsigned Dabrik::registerCloseJob(const char *name, db::DBGeneralDatabaseJob::Function function,
                                  void *argument)
{
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().closeJobs.push_back(
        {ZKString(name ? name : ""),
         std::make_unique<db::DBGeneralDatabaseJob>(function, argument)});
    return 0;
}

void Dabrik::getRegisteredDataObjects(zeviq::ZKList<db::DBDataObject *> &list)
{
    list.clear();
    std::lock_guard<std::mutex> lock(registry().mutex);
    for (db::DBDataObject *prototype : registry().prototypes)
        list.add(prototype);
}

std::vector<ZKString> Dabrik::getRegisteredOpenJobNames()
{
    std::vector<ZKString> names;
    std::lock_guard<std::mutex> lock(registry().mutex);
    for (const NamedJob &j : registry().openJobs)
        names.push_back(j.name);
    return names;
}
