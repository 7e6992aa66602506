// The library's own tables: options, id counters and record locks with their holders.
#include "dorvex/DBGeneralDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <set>
#include <signal.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "DBDatabaseImpl.h"
#include "DBQt.h"

namespace db {

namespace {

std::mutex g_registryMutex;
std::vector<std::pair<std::string, DBDataObject *>> g_prototypes;
std::vector<DBGeneralDatabaseJob *> g_openJobs;
std::vector<DBGeneralDatabaseJob *> g_closeJobs;

std::mutex g_holdersMutex;
std::set<QString> g_liveHolders; // holders of this process whose database is open

QString processStartTicks(qint64 pid)
{
    // Field 22 of /proc/<pid>/stat tells one process from a later one with the same id.
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray stat = f.readAll();
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return QString();
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields.at(19)) : QString();
}

QString hostName()
{
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return QStringLiteral("localhost");
    return QString::fromLocal8Bit(buf);
}

QString programName()
{
    QFile f(QStringLiteral("/proc/self/comm"));
    if (f.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(f.readAll()).trimmed();
    return QString();
}

QString optionName(const zeviq::ZKString &text) { return toQt(text).toLower(); }

// Keys of options, counters and locks are the same on every engine: compared exactly, and at
// most as long as their columns are wide.
constexpr int g_keyLength = 64;
bool keyFits(const QString &key) { return key.toUcs4().size() <= g_keyLength; }

unsigned keyTooLong()
{
    return dbFail(ZK_STATUS_INVALID_ARGUMENT,
                  QStringLiteral("a key may have at most %1 characters").arg(g_keyLength));
}

const std::vector<DBTableField> &optionFields()
{
    static const std::vector<DBTableField> f = {{"section", DB_TYPE_TEXT, 64, DB_FIELD_EXACT_TEXT},
                                                {"optkey", DB_TYPE_TEXT, 64, DB_FIELD_EXACT_TEXT},
                                                {"intvalue", DB_TYPE_INT32, 4, 0},
                                                {"strvalue", DB_TYPE_TEXT, 60000, 0}};
    return f;
}

const std::vector<DBTableField> &counterFields()
{
    static const std::vector<DBTableField> f = {{"type", DB_TYPE_INT32, 4, 0},
                                                {"idkey", DB_TYPE_TEXT, 64, DB_FIELD_EXACT_TEXT},
                                                {"nextid", DB_TYPE_INT32, 4, 0}};
    return f;
}

const std::vector<DBTableField> &lockFields()
{
    static const std::vector<DBTableField> f = {
        {"locktype", DB_TYPE_INT32, 4, 0},     {"lockkey", DB_TYPE_TEXT, 64, DB_FIELD_EXACT_TEXT},
        {"holder", DB_TYPE_TEXT, 40, 0},       {"workstation", DB_TYPE_TEXT, 64, 0},
        {"program", DB_TYPE_TEXT, 64, 0},      {"pid", DB_TYPE_INT32, 4, 0},
        {"pidstart", DB_TYPE_TEXT, 32, 0},     {"taken", DB_TYPE_TIMESTAMP, 8, 0},
        {"heartbeat", DB_TYPE_TIMESTAMP, 8, 0}};
    return f;
}

// How often the keeper of a holder's session looks whether the session is still there (and on
// MySQL writes the heartbeat of the holder's lock rows), and how long after a server start a
// free holder lock still counts as held: the keepers of live holders take their locks again
// well within that.
constexpr auto g_keeperInterval = std::chrono::milliseconds(500);
constexpr int g_restartGraceSeconds = 10;
// On MySQL a holder has gone when its heartbeat is this old by the server's clock, or when the
// server has been up this long and the row has none; long enough that a live keeper on a
// loaded server always writes within it.
constexpr int g_heartbeatTimeoutSeconds = 15;

} // namespace

// On MySQL the rows of a table given a key are stored under it, as its primary key. A table
// made without one gets it, after losing the rows whose key is incomplete (they are nobody's).
static unsigned storeUnderKey(DBDatabase::Impl *d, const QString &table, const QString &key)
{
    const auto keyed = [&](bool &is) {
        DBRecordSet::Data rows;
        if (unsigned status = d->run(QStringLiteral("SELECT COUNT(*) FROM information_schema."
                                                    "statistics WHERE table_schema = DATABASE() "
                                                    "AND table_name = ? AND index_name = "
                                                    "'PRIMARY'"),
                                     {table}, &rows))
            return status;
        is = !rows.rows.empty() && rows.rows.front().value(0).toInt() > 0;
        return 0u;
    };
    bool is = false;
    if (unsigned status = keyed(is))
        return status;
    if (is)
        return 0;
    const QStringList columns = key.split(QLatin1Char(','));
    if (unsigned status =
            d->run(QLatin1String("DELETE FROM ") + table + QLatin1String(" WHERE ") +
                   columns.join(QLatin1String(" IS NULL OR ")) + QLatin1String(" IS NULL")))
        return status;
    const unsigned status =
        d->run(QLatin1String("ALTER TABLE ") + table + QLatin1String(" ADD PRIMARY KEY (") +
               columns.join(QLatin1String(", ")) + QLatin1Char(')'));
    // A program opening the database at the same time may have made it first.
    if (status != 0 && keyed(is) == 0 && is)
        return 0;
    return status;
}

static QString holderSessionName(const QString &token)
{
    return QLatin1String("zkholder_") + token;
}

// This open database as the holder of record locks.
struct DBGeneralDatabase::General {
    QString token;
    QString workstation;
    QString program;
    qint64 pid = 0;
    QString pidStart;
    // On a server, a thread keeps a session for as long as the database is open. On SQL
    // Server it holds the holder's named lock, which the server ends with the process; that
    // tells other workstations that the holder has gone. On MySQL it writes the heartbeat time
    // of the holder's lock rows, which a cluster replicates to every node, as it does not the
    // named locks. When the session is lost (the server was restarted), the thread connects
    // again and takes the lock again.
    std::thread keeper;
    std::mutex keeperMutex;
    std::condition_variable keeperWake;
    bool stopping = false;

    ~General() { release(); }

    void release()
    {
        {
            std::lock_guard<std::mutex> lock(g_holdersMutex);
            if (!token.isEmpty())
                g_liveHolders.erase(token);
            running().erase(this);
        }
        stopKeeper();
    }

    void stopKeeper()
    {
        {
            std::lock_guard<std::mutex> lock(keeperMutex);
            stopping = true;
        }
        keeperWake.notify_all();
        if (keeper.joinable())
            keeper.join();
    }

    // Keepers of open databases, under g_holdersMutex. A database left open in a static is
    // destroyed after Qt's own statics; its keeper must not be using them by then, so every
    // keeper still running stops as soon as the process begins to exit.
    static std::set<General *> &running()
    {
        static std::set<General *> *keepers = new std::set<General *>;
        return *keepers;
    }
    static void startKeeping(General *general)
    {
        static std::once_flag atExit;
        std::call_once(atExit, [] { std::atexit(stopAllKeepers); });
        std::lock_guard<std::mutex> lock(g_holdersMutex);
        running().insert(general);
    }
    static void stopAllKeepers()
    {
        std::vector<General *> keepers;
        {
            std::lock_guard<std::mutex> lock(g_holdersMutex);
            keepers.assign(running().begin(), running().end());
        }
        for (General *general : keepers)
            general->stopKeeper();
    }

    // Opens the keeper's session and takes the named lock where there is one; a status and why
    // on failure.
    static unsigned takeHolderLock(DBDatabase::Impl &d, const QString &name, const QString &token,
                                   QSqlDatabase &session, QString &why)
    {
        session = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        unsigned status = d.openConnection(name, session);
        if (status == 0 && !d.dialect.holderLockSql().isEmpty()) {
            QSqlQuery q(session);
            q.prepare(d.dialect.holderLockSql());
            q.addBindValue(holderSessionName(token));
            if (!q.exec())
                status =
                    dbFail(DB_STATUS_SQL_ERROR, QStringLiteral("cannot register as lock holder: ") +
                                                    q.lastError().text());
        }
        if (status != 0)
            why = toQt(DBDatabase::lastErrorText());
        return status;
    }

    // The keeper thread: the first take of the lock is told to open, later ones are retried.
    void keep(std::shared_ptr<DBDatabase::Impl> d, std::promise<std::pair<unsigned, QString>> first)
    {
        const QString name = QStringLiteral("dorvex-holder-") + token;
        {
            QSqlDatabase session;
            QString why;
            const unsigned status = takeHolderLock(*d, name, token, session, why);
            first.set_value({status, why});
            std::unique_lock<std::mutex> lock(keeperMutex);
            while (status == 0 &&
                   !keeperWake.wait_for(lock, g_keeperInterval, [this] { return stopping; })) {
                lock.unlock();
                QSqlQuery ping(session);
                bool alive;
                if (d->dialect.holdersByHeartbeat()) {
                    ping.prepare(QLatin1String("UPDATE dblock SET heartbeat = ") +
                                 d->dialect.nowSql() + QLatin1String(" WHERE holder = ?"));
                    ping.addBindValue(token);
                    // A conflict with another node's write is no lost session: next time.
                    alive =
                        ping.exec() || dbStatusForError(ping.lastError(), 0) == DB_STATUS_CONFLICT;
                } else {
                    alive = ping.exec(QStringLiteral("SELECT 1"));
                }
                if (!alive) {
                    ping = QSqlQuery();
                    takeHolderLock(*d, name, token, session, why);
                }
                lock.lock();
            }
            session = QSqlDatabase();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

DBGeneralDatabase::DBGeneralDatabase() = default;
DBGeneralDatabase::DBGeneralDatabase(const DBGeneralDatabase &other) = default;
DBGeneralDatabase &DBGeneralDatabase::operator=(const DBGeneralDatabase &other) = default;
DBGeneralDatabase::~DBGeneralDatabase() = default;

unsigned DBGeneralDatabase::open(int type, const zeviq::ZKString &params)
{
    if (unsigned status = DBDatabase::open(type, params))
        return status;
    struct Table {
        const char *name;
        const std::vector<DBTableField> &fields;
        std::vector<DBTableIndex> indexes;
        // On MySQL, the columns its rows are stored under. A lock is taken and given up again
        // and again: under its unique index alone, each time leaves an entry of its key until
        // the server purges it, which an open transaction anywhere holds off, and each later
        // take locks all of them, until workstations taking one lock in turn hardly move.
        const char *storedUnder = nullptr;
    };
    const Table tables[] = {
        {"dboption", optionFields(), {{"primary", "section,optkey", true}}},
        {"idctrl", counterFields(), {{"primary", "type,idkey", true}}},
        {"dblock",
         lockFields(),
         {{"primary", "locktype,lockkey", true}, {"holder", "holder", false}},
         "locktype,lockkey"},
    };
    for (const Table &t : tables) {
        unsigned status = checkTable(zeviq::ZKString(t.name), t.fields, t.indexes);
        if (status == 0 && t.storedUnder && d->dialect.kind() == DBDialect::MySQL)
            status = storeUnderKey(d.get(), QLatin1String(t.name), QLatin1String(t.storedUnder));
        if (status) {
            const QString text = toQt(lastErrorText());
            DBDatabase::close();
            return dbFail(
                status,
                QStringLiteral("cannot set up the table %1: %2").arg(QLatin1String(t.name), text));
        }
    }
    auto general = std::make_shared<General>();
    general->token = QString::number(QRandomGenerator::system()->generate64(), 16) +
                     QString::number(QRandomGenerator::system()->generate64(), 16);
    general->workstation = hostName();
    general->program = programName();
    general->pid = getpid();
    general->pidStart = processStartTicks(general->pid);
    if (!d->dialect.holderLockSql().isEmpty() || d->dialect.holdersByHeartbeat()) {
        std::promise<std::pair<unsigned, QString>> first;
        auto registered = first.get_future();
        general->keeper = std::thread(&General::keep, general.get(), d, std::move(first));
        const auto [status, why] = registered.get();
        if (status != 0) {
            general.reset();
            DBDatabase::close();
            return dbFail(status, why);
        }
        General::startKeeping(general.get());
    }
    {
        std::lock_guard<std::mutex> lock(g_holdersMutex);
        g_liveHolders.insert(general->token);
    }
    g = general;
    return 0;
}

unsigned DBGeneralDatabase::close()
{
    if (isOpen() && g)
        d->run(QStringLiteral("DELETE FROM dblock WHERE holder = ?"), {g->token});
    if (g) {
        g->release();
        g.reset();
    }
    return DBDatabase::close();
}

int DBGeneralDatabase::getOptionInteger(const zeviq::ZKString &section, const zeviq::ZKString &key,
                                        int defaultValue)
{
    if (!isOpen())
        return defaultValue;
    DBRecordSet::Data rows;
    if (d->run(QStringLiteral(
                   "SELECT intvalue, strvalue FROM dboption WHERE section = ? AND optkey = ?"),
               {optionName(section), optionName(key)}, &rows, nullptr, true) ||
        rows.rows.empty())
        return defaultValue;
    const QVariantList &r = rows.rows.front();
    bool ok = false;
    const int v = r.value(0).toInt(&ok);
    if (!r.value(0).isNull() && ok)
        return v;
    const int s = r.value(1).toString().trimmed().toInt(&ok);
    return ok ? s : defaultValue;
}

zeviq::ZKString DBGeneralDatabase::getOptionString(const zeviq::ZKString &section,
                                                   const zeviq::ZKString &key,
                                                   const zeviq::ZKString &defaultValue)
{
    if (!isOpen())
        return defaultValue;
    DBRecordSet::Data rows;
    if (d->run(QStringLiteral(
                   "SELECT intvalue, strvalue FROM dboption WHERE section = ? AND optkey = ?"),
               {optionName(section), optionName(key)}, &rows, nullptr, true) ||
        rows.rows.empty())
        return defaultValue;
    const QVariantList &r = rows.rows.front();
    if (!r.value(1).isNull())
        return toZK(r.value(1).toString());
    return r.value(0).isNull() ? defaultValue : toZK(r.value(0).toString());
}

static unsigned storeOption(DBDatabase &db, DBDatabase::Impl *d, const QString &section,
                            const QString &key, const QVariant &intValue, const QString &strValue)
{
    if (section.isEmpty() || key.isEmpty())
        return dbFail(ZK_STATUS_INVALID_ARGUMENT,
                      QStringLiteral("an option needs a section and a key"));
    if (!keyFits(section) || !keyFits(key))
        return keyTooLong();
    // Update, else insert; a second inserter loses on the unique index and updates instead.
    // Each is one statement, so no transaction holds a lock on where the row would be.
    unsigned status = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        status = d->run(
            QStringLiteral(
                "UPDATE dboption SET intvalue = ?, strvalue = ? WHERE section = ? AND optkey = ?"),
            {intValue, strValue, section, key});
        if (status == 0 && db.changedRowCount() > 0)
            return 0;
        if (status == 0)
            status = d->run(QStringLiteral("INSERT INTO dboption (section, optkey, intvalue, "
                                           "strvalue) VALUES (?, ?, ?, ?)"),
                            {section, key, intValue, strValue});
        if (status == 0)
            return 0;
    }
    return status;
}

unsigned DBGeneralDatabase::setOptionInteger(const zeviq::ZKString &section,
                                             const zeviq::ZKString &key, int value)
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    return storeOption(*this, d.get(), optionName(section), optionName(key), value,
                       QString::number(value));
}

unsigned DBGeneralDatabase::setOptionString(const zeviq::ZKString &section,
                                            const zeviq::ZKString &key,
                                            const zeviq::ZKString &value)
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    const QString text = toQt(value);
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return storeOption(*this, d.get(), optionName(section), optionName(key),
                       ok ? QVariant(n) : QVariant(QMetaType(QMetaType::Int)), text);
}

unsigned DBGeneralDatabase::removeOption(const zeviq::ZKString &section, const zeviq::ZKString &key)
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    return d->run(QStringLiteral("DELETE FROM dboption WHERE section = ? AND optkey = ?"),
                  {optionName(section), optionName(key)});
}

int DBGeneralDatabase::getRecordCount(const zeviq::ZKString &table, const zeviq::ZKString &where)
{
    if (!isOpen()) {
        dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
        return -1;
    }
    const QString t = toQt(table);
    if (!DBDialect::isValidIdentifier(t)) {
        dbFail(DB_STATUS_BAD_IDENTIFIER, QStringLiteral("\"%1\" is not a valid table name").arg(t));
        return -1;
    }
    QString sql = QLatin1String("SELECT count(*) FROM ") + d->dialect.quoteIdentifier(t);
    const QString w = toQt(where).trimmed();
    if (!w.isEmpty())
        sql += QLatin1Char(' ') + w;
    DBRecordSet::Data rows;
    if (d->runText(sql, &rows) || rows.rows.empty())
        return -1;
    return rows.rows.front().value(0).toInt();
}

// Steps the counter's row by one statement and gives the id it hands out, or says the row is
// missing.
static unsigned stepCounter(DBGeneralDatabase &db, DBDatabase::Impl *d, int counter,
                            const QString &key, int &id, bool &missing)
{
    QVariant next;
    if (unsigned status = d->run(QStringLiteral("UPDATE idctrl SET nextid = LAST_INSERT_ID("
                                                "COALESCE(nextid, 1) + 1) WHERE type = ? AND "
                                                "idkey = ?"),
                                 {counter, key}, nullptr, &next, true))
        return status;
    missing = db.changedRowCount() == 0;
    if (missing)
        return 0;
    if (next.toLongLong() <= 1) { // a driver that does not give the id: the session does
        DBRecordSet::Data rows;
        if (unsigned status = d->run(d->dialect.lastInsertIdSql(), {}, &rows))
            return status;
        if (!rows.rows.empty())
            next = rows.rows.front().value(0);
    }
    id = next.toInt() - 1;
    return id > 0 ? 0 : dbFail(DB_STATUS_SQL_ERROR, QStringLiteral("the counter gave no id"));
}

// Steps the counter's row and reads the step back, in the caller's unit of work, or says the
// row is missing.
static unsigned stepAndReadCounter(DBGeneralDatabase &db, DBDatabase::Impl *d, int counter,
                                   const QString &key, int &id, bool &missing)
{
    if (unsigned status = d->run(QStringLiteral("UPDATE idctrl SET nextid = COALESCE(nextid, 1) "
                                                "+ 1 WHERE type = ? AND idkey = ?"),
                                 {counter, key}, nullptr, nullptr, true))
        return status;
    missing = db.changedRowCount() == 0; // nothing was changed, so committing undoes nothing
    if (missing)
        return 0;
    DBRecordSet::Data rows;
    if (unsigned status =
            d->run(QStringLiteral("SELECT nextid FROM idctrl WHERE type = ? AND idkey = ?"),
                   {counter, key}, &rows, nullptr, true))
        return status;
    if (rows.rows.empty())
        return dbFail(DB_STATUS_NO_ROW, QStringLiteral("the counter row has gone"));
    id = rows.rows.front().value(0).toInt() - 1;
    return 0;
}

int DBGeneralDatabase::getNextID(int counter, const zeviq::ZKString &key, bool take)
{
    if (!isOpen()) {
        dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
        return 0;
    }
    const QString k = toQt(key);
    if (!keyFits(k)) {
        keyTooLong();
        return 0;
    }
    if (!take) {
        DBRecordSet::Data rows;
        if (d->run(QStringLiteral("SELECT nextid FROM idctrl WHERE type = ? AND idkey = ?"),
                   {counter, k}, &rows, nullptr, true))
            return 0;
        if (rows.rows.empty() || rows.rows.front().value(0).isNull())
            return 1;
        return rows.rows.front().value(0).toInt();
    }
    // The update takes the row's write lock first, so that the read after it sees this
    // connection's own step and no other. A missing row is made outside the transaction (a
    // second maker of the same row loses on the unique index), so that no transaction ever
    // locks the gap where the row would be, on which several makers would deadlock.
    // Inside a caller's transaction the row is made in it, and ending ours never undoes theirs.
    // On MySQL one statement steps the counter and gives its new value back as the session's
    // insert id: one round trip, where a transaction with a read after the step takes four.
    const bool stepped = d->dialect.kind() == DBDialect::MySQL;
    int conflicts = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        int id = 0;
        bool missing = false;
        const unsigned status =
            stepped ? stepCounter(*this, d.get(), counter, k, id, missing) : runTransaction([&] {
                return stepAndReadCounter(*this, d.get(), counter, k, id, missing);
            });
        if (status == 0 && !missing)
            return id;
        if (status == 0) {
            d->run(QStringLiteral("INSERT INTO idctrl (type, idkey, nextid) VALUES (?, ?, 1)"),
                   {counter, k});
            continue;
        }
        // Another writer being busy is no reason to refuse an id: each try waits the busy
        // time-out again, until the writer is done or a real error comes.
        if (status == ZK_STATUS_BUSY && !DBBusyDeadline::passed())
            --attempt;
        // Steps that met on a cluster's nodes try again apart at random, as often as units of
        // work would.
        if (stepped && status == DB_STATUS_CONFLICT && ++conflicts < 50 * DefaultTries) {
            dbBackOff(conflicts);
            --attempt;
        }
    }
    return 0;
}

unsigned DBGeneralDatabase::setNextID(int counter, const zeviq::ZKString &key, int value)
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    const QString k = toQt(key);
    if (!keyFits(k))
        return keyTooLong();
    unsigned status = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        status = d->run(QStringLiteral("UPDATE idctrl SET nextid = ? WHERE type = ? AND idkey = ?"),
                        {value, counter, k});
        if (status == 0 && changedRowCount() > 0)
            return 0;
        if (status == 0)
            status =
                d->run(QStringLiteral("INSERT INTO idctrl (type, idkey, nextid) VALUES (?, ?, ?)"),
                       {counter, k, value});
        if (status == 0)
            return 0;
    }
    return status;
}

// Whether the server has been up for less than the given time; true when in doubt.
static bool serverJustStarted(DBDatabase::Impl *d, int seconds)
{
    DBRecordSet::Data rows;
    if (d->run(d->dialect.serverUptimeSql(), {}, &rows) || rows.rows.empty() ||
        rows.rows.front().isEmpty())
        return true;
    bool ok = false;
    const qlonglong up = rows.rows.front().constLast().toLongLong(&ok);
    return !ok || up < seconds;
}

// Whether the holder of a lock row is still there.
static bool holderAlive(DBDatabase::Impl *d, const DBGeneralDatabase::General &me,
                        const QVariantList &row, int type, const QString &key)
{
    const QString token = row.value(0).toString();
    const QString workstation = row.value(1).toString();
    const qint64 pid = row.value(2).toLongLong();
    const QString pidStart = row.value(3).toString();
    if (d->dialect.holdersByHeartbeat()) {
        // The age by the server's own clock, so that the workstations' clocks do not matter.
        DBRecordSet::Data rows;
        if (d->run(QLatin1String("SELECT ") + d->dialect.secondsSinceSql("heartbeat") +
                       QLatin1String(" FROM dblock WHERE locktype = ? AND lockkey = ? AND "
                                     "holder = ?"),
                   {type, key, token}, &rows))
            return true; // when in doubt, the lock stands
        if (rows.rows.empty())
            return false; // the row has changed: the take-over below finds that and looks again
        bool ok = false;
        const qlonglong age = rows.rows.front().value(0).toLongLong(&ok);
        if (ok && age < g_heartbeatTimeoutSeconds)
            return true;
        // While the server was down nobody could write a heartbeat: until live holders have
        // had the time to write one again, an old one tells nothing.
        return serverJustStarted(d, g_heartbeatTimeoutSeconds);
    }
    const QString test = d->dialect.holderTestSql();
    if (!test.isEmpty()) {
        DBRecordSet::Data rows;
        auto held = [&] {
            if (d->run(test, {holderSessionName(token)}, &rows) || rows.rows.empty())
                return true; // when in doubt, the lock stands
            return d->dialect.holderTestSaysHeld(rows.rows.front().value(0));
        };
        if (held())
            return true;
        // A restart of the server ends every session, and live holders take their locks again
        // within moments: until then a free lock tells nothing.
        if (serverJustStarted(d, g_restartGraceSeconds))
            return true;
        // A session can also end on its own (an administrator ended it, the network broke):
        // the keeper of a live holder takes the lock again within its interval, so a holder
        // has gone only when its lock is still free after that.
        std::this_thread::sleep_for(3 * g_keeperInterval);
        return held();
    }
    if (workstation != me.workstation)
        return true; // another machine's process cannot be asked
    if (pid == me.pid) {
        std::lock_guard<std::mutex> lock(g_holdersMutex);
        return g_liveHolders.count(token) > 0;
    }
    if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
        return false;
    const QString now = processStartTicks(pid);
    return now.isEmpty() || now == pidStart;
}

static bool takeLock(DBGeneralDatabase &db, DBDatabase::Impl *d,
                     const DBGeneralDatabase::General &me, const QString &key, int type, bool force)
{
    if (key.isEmpty() || !keyFits(key)) {
        dbFail(ZK_STATUS_INVALID_ARGUMENT,
               QStringLiteral("a lock key must have 1 to %1 characters").arg(g_keyLength));
        return false;
    }
    const QVariant now = QDateTime::currentDateTime();
    // A free lock costs one statement: the row is made first, and the holder is read only when
    // the row is there already. The statements stay prepared, as locks are taken often.
    const auto taken = [] {
        dbClearError(); // the insert that met the row is no failure of the call
        zk_status_setLastError(0);
        return true;
    };
    const QString beat = d->dialect.nowSql();
    // A write another node committed first is met like a row made first: look again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (d->run(QLatin1String("INSERT INTO dblock (locktype, lockkey, holder, workstation, "
                                 "program, pid, pidstart, taken, heartbeat) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ") +
                       beat + QLatin1Char(')'),
                   {type, key, me.token, me.workstation, me.program, me.pid, me.pidStart, now},
                   nullptr, nullptr, true) == 0)
            return true;
        DBRecordSet::Data rows;
        if (unsigned status =
                d->run(QStringLiteral("SELECT holder, workstation, pid, pidstart, program FROM "
                                      "dblock WHERE locktype = ? AND lockkey = ?"),
                       {type, key}, &rows, nullptr, true)) {
            if (status == DB_STATUS_CONFLICT)
                continue;
            return false;
        }
        if (rows.rows.empty())
            continue; // given up since, or the insert failed otherwise: try again
        const QVariantList &row = rows.rows.front();
        const QString holder = row.value(0).toString();
        if (holder == me.token)
            return taken();
        if (!force && holderAlive(d, me, row, type, key)) {
            dbFail(DB_STATUS_LOCKED, QStringLiteral("the record is locked by %1 on %2")
                                         .arg(row.value(4).toString(), row.value(1).toString()));
            return false;
        }
        // Take it over only from the holder just seen, so that two takers cannot both win. A
        // holder's token stays the same across its locks, so where liveness is the heartbeat
        // the row must still be stale: the holder may have given this lock up and taken it
        // again since it was looked at.
        const QString stale = !force && d->dialect.holdersByHeartbeat()
                                  ? QLatin1String(" AND (heartbeat IS NULL OR ") +
                                        d->dialect.secondsSinceSql("heartbeat") +
                                        QStringLiteral(" >= %1)").arg(g_heartbeatTimeoutSeconds)
                                  : QString();
        if (unsigned status = d->run(
                QLatin1String("UPDATE dblock SET holder = ?, workstation = ?, program = ?, "
                              "pid = ?, pidstart = ?, taken = ?, heartbeat = ") +
                    beat + QLatin1String(" WHERE locktype = ? AND lockkey = ? AND holder = ?") +
                    stale,
                {me.token, me.workstation, me.program, me.pid, me.pidStart, now, type, key,
                 holder})) {
            if (status == DB_STATUS_CONFLICT)
                continue;
            return false;
        }
        if (db.changedRowCount() == 1)
            return taken();
    }
    dbFail(DB_STATUS_LOCKED, QStringLiteral("the record lock is contended"));
    return false;
}

bool DBGeneralDatabase::lockRecord(int id, int type, bool force)
{
    return lockRecord(zeviq::ZKString::valueOf(id), type, force);
}

bool DBGeneralDatabase::lockRecord(const zeviq::ZKString &key, int type, bool force)
{
    if (!isOpen() || !g) {
        dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
        return false;
    }
    return takeLock(*this, d.get(), *g, toQt(key), type, force);
}

bool DBGeneralDatabase::unlockRecord(int id, int type)
{
    return unlockRecord(zeviq::ZKString::valueOf(id), type);
}

bool DBGeneralDatabase::unlockRecord(const zeviq::ZKString &key, int type)
{
    if (!isOpen() || !g) {
        dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
        return false;
    }
    return d->run(QStringLiteral(
                      "DELETE FROM dblock WHERE locktype = ? AND lockkey = ? AND holder = ?"),
                  {type, toQt(key), g->token}, nullptr, nullptr, true) == 0;
}

unsigned DBGeneralDatabase::registerDataObject(const char *className, DBDataObject *prototype)
{
    if (!className || !*className || !prototype)
        return dbFail(ZK_STATUS_NULL_POINTER,
                      QStringLiteral("a record class needs a name and a prototype"));
    std::lock_guard<std::mutex> lock(g_registryMutex);
    for (auto &entry : g_prototypes)
        if (entry.first == className) {
            entry.second = prototype;
            return 0;
        }
    g_prototypes.emplace_back(className, prototype);
    return 0;
}

unsigned DBGeneralDatabase::registerOpenJob(DBGeneralDatabaseJob *job)
{
    if (!job)
        return dbFail(ZK_STATUS_NULL_POINTER, QStringLiteral("no job given"));
    std::lock_guard<std::mutex> lock(g_registryMutex);
    g_openJobs.push_back(job);
    return 0;
}

unsigned DBGeneralDatabase::registerCloseJob(DBGeneralDatabaseJob *job)
{
    if (!job)
        return dbFail(ZK_STATUS_NULL_POINTER, QStringLiteral("no job given"));
    std::lock_guard<std::mutex> lock(g_registryMutex);
    g_closeJobs.push_back(job);
    return 0;
}

unsigned DBGeneralDatabase::checkTables()
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    std::vector<std::pair<std::string, DBDataObject *>> prototypes;
    {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        prototypes = g_prototypes;
    }
    unsigned first = 0;
    QString firstText;
    for (auto &entry : prototypes) {
        const unsigned status = checkTable(*entry.second);
        if (status != 0 && first == 0) {
            first = status;
            firstText =
                QString::fromStdString(entry.first) + QLatin1String(": ") + toQt(lastErrorText());
        }
    }
    return first ? dbFail(first, firstText) : 0;
}

static unsigned runJobs(const std::vector<DBGeneralDatabaseJob *> &registered)
{
    std::vector<DBGeneralDatabaseJob *> jobs;
    {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        jobs = registered;
    }
    unsigned first = 0;
    for (DBGeneralDatabaseJob *job : jobs) {
        const unsigned status = static_cast<unsigned>(job->run());
        if (status != 0 && first == 0)
            first = status;
    }
    return first;
}

unsigned DBGeneralDatabase::runOpenJobs() { return runJobs(g_openJobs); }

unsigned DBGeneralDatabase::runCloseJobs() { return runJobs(g_closeJobs); }

} // namespace db
