// The database connection: parameters, engines, per-thread connections, statements and errors.
#include "dorvex/DBDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QUrl>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <mysql.h>
#include <sqlite3.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "DBDatabaseImpl.h"
#include "DBQt.h"
#include "DBValues.h"
#include <optional>

namespace db {

namespace {

thread_local QString t_lastError;
// Conflicts met by the calling thread, so that a unit of work knows one of its statements met
// one, whatever status the work itself returned.
thread_local quint64 t_conflicts = 0;
// Connections the calling thread found lost or could not open, for the same reason.
thread_local quint64 t_lostSessions = 0;
// The calling thread's row of marks in dbunit, and the number of its latest unit of work.
thread_local QString t_unitKey;
thread_local quint64 t_unitSerial = 0;
// No deadline: the latest time there is.
thread_local std::chrono::steady_clock::time_point t_busyDeadline =
    std::chrono::steady_clock::time_point::max();
std::atomic<quint64> g_serial{0};
std::atomic<uint64_t> g_transactionTries{0};
std::atomic<uint64_t> g_transactionConflicts{0};
std::atomic<quint64> g_connectionCounter{0};

// Drops the connections a thread opened when the thread ends; a connection may only be
// used, and so only be closed, by the thread that made it.
struct ThreadConnections {
    std::vector<std::weak_ptr<DBDatabase::Impl>> databases;
    ~ThreadConnections()
    {
        const auto id = std::this_thread::get_id();
        for (auto &w : databases)
            if (auto impl = w.lock())
                impl->dropThread(id);
    }
};
thread_local ThreadConnections t_threadConnections;

QString percentDecode(const QString &value)
{
    if (!value.contains(QLatin1Char('%')))
        return value;
    return QUrl::fromPercentEncoding(value.toUtf8());
}

QHash<QString, QString> parseParams(const QString &params)
{
    QHash<QString, QString> map;
    for (const QString &part : params.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? part : part.left(eq)).trimmed().toLower();
        const QString value = eq < 0 ? QString() : percentDecode(part.mid(eq + 1));
        map.insert(key, value);
    }
    return map;
}

QString odbcValue(const QString &value)
{
    QString v = value;
    return QLatin1Char('{') + v.replace(QLatin1Char('}'), QLatin1String("}}")) + QLatin1Char('}');
}

// The servers of a host parameter: host names or addresses separated by commas, each with
// ":port" where it is not the default. An entry with more than one colon is an IPv6 address
// and takes the default port. False when an entry is empty or its port is no port.
bool parseServers(const QString &text, int defaultPort,
                  std::vector<DBDatabase::Impl::Server> &servers)
{
    for (const QString &entry : text.split(QLatin1Char(','))) {
        DBDatabase::Impl::Server server{entry.trimmed(), defaultPort};
        if (server.host.isEmpty())
            return false;
        if (server.host.count(QLatin1Char(':')) == 1) {
            const qsizetype colon = server.host.indexOf(QLatin1Char(':'));
            bool ok = false;
            server.port = server.host.mid(colon + 1).toInt(&ok);
            server.host.truncate(colon);
            if (!ok || server.host.isEmpty() || server.port <= 0 || server.port > 65535)
                return false;
        }
        servers.push_back(server);
    }
    return true;
}

// The server's text of a failed statement may quote its bound values ("Duplicate entry
// '...'"), which are never shown, so everything from its first quote to its last goes.
QString withoutValues(const QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char('\''));
    if (first < 0)
        return text;
    const qsizetype last = text.lastIndexOf(QLatin1Char('\''));
    return text.left(first) + QLatin1String("'...'") +
           (last > first ? text.mid(last + 1) : QString());
}

// What is at the start of a file that is there.
unsigned checkDatabaseFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return dbFail(DB_STATUS_NOT_FOUND,
                      QStringLiteral("cannot read the database file %1").arg(path));
    const QByteArray head = f.read(32);
    if (head.isEmpty() || head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return 0;
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        return dbFail(ZK_STATUS_NOT_COMPATIBLE,
                      QStringLiteral("%1 is an Access database file; this system keeps its data in "
                                     "SQLite files, so the data must be moved into one first")
                          .arg(path));
    return dbFail(ZK_STATUS_NOT_COMPATIBLE, QStringLiteral("%1 is not a database file").arg(path));
}

// SQLite would make a new file readable by every account, and its journals take the file's
// mode: an empty file of the owner's alone is made first, which SQLite opens as a new database.
unsigned createPrivateFile(const QString &path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    if (errno == EEXIST) // made meanwhile by another program, which opens it as well
        return 0;
    return dbFail(DB_STATUS_NOT_FOUND,
                  QStringLiteral("cannot create the database file %1: %2")
                      .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

bool onNetworkFileSystem(const QString &file)
{
    struct statfs fs {};
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    return ::statfs(folder.constData(), &fs) == 0 && dbNetworkFileSystemType(fs.f_type);
}

} // namespace

bool dbNetworkFileSystemType(long type)
{
    // The magic numbers of linux/magic.h and of the file systems that keep their own.
    static constexpr unsigned long network[] = {
        0x6969,     // NFS
        0x517B,     // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x5346414F, // AFS
        0x6B414653, // kernel AFS
        0x73757245, // Coda
        0x564C,     // NCP
        0x01021997, // 9P
        0x00C36400, // Ceph
        0x65735546, // FUSE (sshfs and the like)
        0x01161970, // GFS2
        0x7461636F, // OCFS2
        0x0BD00BD0, // Lustre
    };
    const unsigned long t = static_cast<unsigned long>(type) & 0xFFFFFFFFu;
    return std::find(std::begin(network), std::end(network), t) != std::end(network);
}

bool (*dbOnNetworkFileSystem)(const QString &file) = onNetworkFileSystem;

unsigned dbFail(unsigned status, const QString &text)
{
    if (status == DB_STATUS_CONFLICT)
        ++t_conflicts;
    if (status == ZK_STATUS_NOT_CONNECTED)
        ++t_lostSessions;
    t_lastError = text;
    zk_status_setLastError(status);
    return status;
}

void dbClearError() { t_lastError.clear(); }

void dbBackOff(int attempt)
{
    const int ceiling = 2 << std::min(attempt, 7);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(1 + QRandomGenerator::global()->bounded(ceiling)));
}

unsigned dbEngineFail(int code, const QString &message, const QString &sql, bool bound)
{
    const QSqlError e(QString(), message, QSqlError::StatementError, QString::number(code));
    return dbFail(dbStatusForError(e, DB_STATUS_SQL_ERROR),
                  (bound ? withoutValues(message) : message) + QLatin1String(" (") + sql +
                      QLatin1Char(')'));
}

unsigned dbStatusForError(const QSqlError &error, unsigned fallback)
{
    const QString native = error.nativeErrorCode();
    const QString text = error.text();
    if (native == QLatin1String("1045") || native == QLatin1String("1044") ||
        native == QLatin1String("28000") || text.contains(QLatin1String("Access denied")) ||
        text.contains(QLatin1String("Login failed")))
        return DB_STATUS_ACCESS_DENIED;
    if (native == QLatin1String("1049") || text.contains(QLatin1String("Unknown database")))
        return DB_STATUS_NOT_FOUND;
    // 1213 a deadlock, or on a cluster a commit that lost to another node's write (40001
    // through ODBC): the server rolled the transaction back. 1205 a lock wait that timed out
    // (on SQL Server, a deadlock's victim); a unit of work rolls the rest back itself.
    static const char *const conflicts[] = {"1213", "1205", "40001"};
    for (const char *code : conflicts)
        if (native == QLatin1String(code))
            return DB_STATUS_CONFLICT;
    static const char *const conflictTexts[] = {"Deadlock found", "Lock wait timeout exceeded",
                                                "deadlock victim"};
    for (const char *t : conflictTexts)
        if (text.contains(QLatin1String(t), Qt::CaseInsensitive))
            return DB_STATUS_CONFLICT;
    // SQLite's SQLITE_BUSY: another writer held the file past the busy time-out.
    if (native == QLatin1String("5") && text.contains(QLatin1String("database is locked")))
        return ZK_STATUS_BUSY;
    // 08003: the ODBC driver has closed a connection it found broken.
    static const char *const unreachable[] = {"2002",  "2003",  "2005",  "2006", "2013",
                                              "08001", "08003", "08S01", "HYT00"};
    for (const char *code : unreachable)
        if (native == QLatin1String(code))
            return ZK_STATUS_NOT_CONNECTED;
    static const char *const unreachableTexts[] = {"Can't connect", "Unknown server host",
                                                   "Lost connection", "server has gone away",
                                                   "Connection not open",
                                                   // a write to a session the server closed
                                                   "Broken pipe"};
    for (const char *t : unreachableTexts)
        if (text.contains(QLatin1String(t), Qt::CaseInsensitive))
            return ZK_STATUS_NOT_CONNECTED;
    return fallback;
}

int dbTypeCodeForMeta(int metaType)
{
    switch (metaType) {
    case QMetaType::Bool: return DB_TYPE_BOOLEAN;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return DB_TYPE_INT8;
    case QMetaType::Short:
    case QMetaType::UShort: return DB_TYPE_INT16;
    case QMetaType::Int:
    case QMetaType::UInt: return DB_TYPE_INT32;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: return DB_TYPE_INT64;
    case QMetaType::Double:
    case QMetaType::Float: return DB_TYPE_DOUBLE;
    case QMetaType::QDate: return DB_TYPE_DATE;
    case QMetaType::QDateTime: return DB_TYPE_TIMESTAMP;
    case QMetaType::QByteArray: return DB_TYPE_BLOB;
    default: return DB_TYPE_TEXT;
    }
}

DBThreadConnection::~DBThreadConnection()
{
    native.reset();
    prepared.clear();
    if (db.isValid())
        db.close();
    db = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

DBDatabase::Impl::~Impl() { closeAll(); }

// The state of a cluster's node that a connection reached ("Synced" when it serves as the
// others do); empty for a server that is no node of a cluster.
static QString clusterState(QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QMYSQL"))
        return QString();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SHOW STATUS LIKE 'wsrep_local_state_comment'")) || !q.next())
        return QString();
    return q.value(1).toString();
}

unsigned DBDatabase::Impl::openConnection(const QString &name, QSqlDatabase &db, size_t *servedBy)
{
    if (servedBy)
        *servedBy = 0;
    if (servers.size() < 2)
        return openOn(name, db, servers.empty() ? Server{host, port} : servers.front());
    // In the list's order, so that a workstation works through its own node whenever that one
    // is up. A server that failed lately comes last, so that only the first connection after
    // it went down waits for it; so does a node of a cluster that is not synced with the
    // others (joining, or giving its state to one that joins), which is taken only when no
    // other server takes the connection.
    std::vector<size_t> order, later;
    std::vector<bool> failedBefore(servers.size());
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto now = std::chrono::steady_clock::now();
        for (size_t i = 0; i < servers.size(); ++i) {
            failedBefore[i] = serverStates[i].failed;
            (failedBefore[i] && serverStates[i].retryAt > now ? later : order).push_back(i);
        }
    }
    order.insert(order.end(), later.begin(), later.end());
    QStringList failures;
    unsigned status = 0;
    std::optional<size_t> unsynced;
    for (size_t at : order) {
        status = openOn(name, db, servers[at], failedBefore[at]);
        if (status == 0) {
            const QString state = clusterState(db);
            if (state.isEmpty() || state == QLatin1String("Synced")) {
                serverAnswered(at);
                if (servedBy)
                    *servedBy = at;
                return 0;
            }
            failures << QStringLiteral("the node %1:%2 is not synced with its cluster (%3)")
                            .arg(servers[at].host)
                            .arg(servers[at].port)
                            .arg(state);
            if (!unsynced)
                unsynced = at;
            status = ZK_STATUS_NOT_CONNECTED;
            db.close();
        } else {
            failures << t_lastError;
        }
        serverFailed(at);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    if (unsynced && openOn(name, db, servers[*unsynced]) == 0) {
        if (servedBy)
            *servedBy = *unsynced;
        return 0;
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    return dbFail(status, failures.join(QLatin1String("; ")));
}

void DBDatabase::Impl::serverFailed(size_t at)
{
    std::lock_guard<std::mutex> lock(mutex);
    ServerState &s = serverStates[at];
    s.failed = true;
    s.pause = s.pause.count() == 0 ? std::chrono::milliseconds(5000)
                                   : std::min(s.pause * 2, std::chrono::milliseconds(300000));
    s.retryAt = std::chrono::steady_clock::now() + s.pause;
    s.probedUntil = {};
}

void DBDatabase::Impl::serverAnswered(size_t at)
{
    std::lock_guard<std::mutex> lock(mutex);
    serverStates[at] = ServerState{};
}

bool DBDatabase::Impl::earlierServerDue(size_t at)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < at && i < serverStates.size(); ++i) {
        ServerState &s = serverStates[i];
        if (!s.failed)
            return true; // another thread's connection found it up
        if (s.retryAt <= now && s.probedUntil <= now) {
            // One thread tries it; the others stay where they are meanwhile.
            s.probedUntil = now + std::chrono::seconds(30);
            return true;
        }
    }
    return false;
}

namespace {

// SQLite gives every page cache a block of twenty pages when it is made, also the cache of
// each temporary table a statement makes for itself (an IN list on an index, for one). That
// block crosses the allocator's trim threshold, so such a statement grew the heap and gave it
// back each time it ran, faulting its pages in anew. Pages taken one by one come from memory
// already held. This must come before SQLite's first use in the process; after it, it is
// refused and nothing changes.
void configureSqlite()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0); });
}

} // namespace

unsigned DBDatabase::Impl::openOn(const QString &name, QSqlDatabase &db, const Server &server,
                                  bool failedBefore)
{
    if (driver == QLatin1String("QSQLITE"))
        configureSqlite();
    db = QSqlDatabase::addDatabase(driver, name);
    db.setDatabaseName(databaseName);
    if (driver != QLatin1String("QODBC")) { // there the connection string names them
        if (!server.host.isEmpty())
            db.setHostName(server.host);
        if (server.port > 0)
            db.setPort(server.port);
    }
    if (!user.isEmpty())
        db.setUserName(user);
    if (!password.isEmpty())
        db.setPassword(password);
    if (!connectOptions.isEmpty())
        // A server that was down may be a machine that does not answer: trying it again
        // keeps a thread waiting only briefly.
        db.setConnectOptions(failedBefore
                                 ? QString(connectOptions)
                                       .replace(QLatin1String("MYSQL_OPT_CONNECT_TIMEOUT=10"),
                                                QLatin1String("MYSQL_OPT_CONNECT_TIMEOUT=2"))
                                 : connectOptions);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        const unsigned fallback =
            fileName.isEmpty() ? ZK_STATUS_NOT_CONNECTED : DB_STATUS_NOT_FOUND;
        const unsigned status = dbStatusForError(e, fallback);
        // Named by what the user gave, never by the ODBC connection string, which holds the password.
        const QString what = fileName.isEmpty()
                                 ? QStringLiteral("cannot connect to the database %1 on %2:%3")
                                       .arg(displayName, server.host)
                                       .arg(server.port)
                                 : QStringLiteral("cannot open the database file %1").arg(fileName);
        return dbFail(status, what + QLatin1String(": ") + e.text());
    }
    if (driver == QLatin1String("QMYSQL")) {
        // Qt's driver connects with multi-statements on and has no option to leave them off;
        // one call runs one statement, so the session refuses a second one as well.
        const QVariant handle = db.driver()->handle();
        MYSQL *mysql =
            handle.isValid() ? *static_cast<MYSQL *const *>(handle.constData()) : nullptr;
        if (!mysql || mysql_set_server_option(mysql, MYSQL_OPTION_MULTI_STATEMENTS_OFF) != 0) {
            db.close();
            return dbFail(DB_STATUS_SQL_ERROR,
                          QStringLiteral("cannot set up the session: multi-statements stay on"));
        }
    }
    for (const QString &sql : dialect.sessionSetup(driver != QLatin1String("QODBC"))) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            const QString text = q.lastError().text();
            q = QSqlQuery();
            db.close();
            return dbFail(DB_STATUS_SQL_ERROR,
                          QStringLiteral("cannot set up the session: ") + text);
        }
    }
    if (!fileName.isEmpty()) {
        if (unsigned status = chooseJournal(db)) {
            db.close();
            return status;
        }
    }
    return 0;
}

// Write-ahead logging commits with one sync of its log, where the rollback journal syncs the
// journal and then the file, but its shared index serves only the programs of one machine. So
// a file that other machines reach keeps the rollback journal, and once a program has opened
// it so, it keeps it: only a file made here, empty, is given write-ahead logging, never one
// opened again later, which others may have opened over the network meanwhile.
unsigned DBDatabase::Impl::chooseJournal(QSqlDatabase &db)
{
    QSqlQuery q(db);
    const auto mode = [&q](const char *sql) {
        return q.exec(QLatin1String(sql)) && q.next() ? q.value(0).toString().toLower() : QString();
    };
    // SQLite's own default, but a build may be made with another.
    if (!q.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return dbFail(DB_STATUS_SQL_ERROR,
                      QStringLiteral("cannot set up the session: ") + q.lastError().text());
    bool choose;
    {
        std::lock_guard<std::mutex> lock(mutex);
        choose = madeEmpty;
        madeEmpty = false;
    }
    if (!dbOnNetworkFileSystem(fileName)) {
        if (choose)
            mode("PRAGMA journal_mode = WAL"); // where it cannot be had, the file keeps its own
        return 0;
    }
    // Leaving write-ahead logging needs the file to itself: a program that has it open holds it,
    // and is given a second rather than the whole busy time.
    sqlite3 *h = dbSqliteHandle(db);
    if (h)
        sqlite3_busy_timeout(h, 1000);
    const QString now = mode("PRAGMA journal_mode = DELETE");
    if (h)
        sqlite3_busy_timeout(h, SqliteBusyMs);
    if (now == QLatin1String("delete"))
        return 0;
    return dbFail(ZK_STATUS_BUSY,
                  QStringLiteral("cannot open the database file %1: it lies on a network file "
                                 "system and is in write-ahead mode, which only programs on one "
                                 "machine can share; it opens once no program has it open")
                      .arg(fileName));
}

unsigned DBDatabase::Impl::connection(std::shared_ptr<DBThreadConnection> &conn)
{
    const auto id = std::this_thread::get_id();
    std::shared_ptr<DBThreadConnection> found;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (closed)
            return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
        auto it = connections.find(id);
        if (it != connections.end())
            found = it->second;
    }
    if (found) {
        // A read-once set still reading off the connection first takes the rest of its rows;
        // a session that such a read found gone is given up as a failed statement's is.
        if (!found->native || found->native->settle() || found->transactionDepth > 0) {
            // Between statements of its own, a connection that had to move on along the list
            // goes back once an earlier server may be up again.
            if (found->transactionDepth > 0 || found->server == 0 ||
                !earlierServerDue(found->server)) {
                conn = std::move(found);
                return 0;
            }
        }
        forget(found.get());
    }
    auto c = std::make_shared<DBThreadConnection>();
    c->name = QStringLiteral("dorvex-%1-%2").arg(serial).arg(++g_connectionCounter);
    const unsigned status = openConnection(c->name, c->db, &c->server);
    if (status != 0)
        return status; // the destructor removes the failed connection
    c->native = dbNativeConnection(c->db);
    if (dialect.kind() == DBDialect::MySQL) {
        // A server without the variable (MySQL, or MariaDB built without it) is no cluster.
        QSqlQuery q(c->db);
        c->clusterNode =
            q.exec(QStringLiteral("SELECT @@wsrep_on")) && q.next() && q.value(0).toInt() != 0;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (closed)
            return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
        connections[id] = c;
    }
    auto &mine = t_threadConnections.databases;
    mine.erase(std::remove_if(mine.begin(), mine.end(), [](const auto &w) { return w.expired(); }),
               mine.end());
    mine.push_back(weak_from_this());
    conn = c;
    return 0;
}

void DBDatabase::Impl::dropThread(std::thread::id id)
{
    std::shared_ptr<DBThreadConnection> c;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = connections.find(id);
        if (it == connections.end())
            return;
        c = std::move(it->second);
        connections.erase(it);
    }
}

void DBDatabase::Impl::forget(const DBThreadConnection *conn)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto it = connections.find(std::this_thread::get_id());
    if (it != connections.end() && it->second.get() == conn)
        connections.erase(it);
}

void DBDatabase::Impl::closeAll()
{
    std::map<std::thread::id, std::shared_ptr<DBThreadConnection>> all;
    {
        std::lock_guard<std::mutex> lock(mutex);
        closed = true;
        all.swap(connections);
    }
}

unsigned DBDatabase::Impl::run(const QString &sql, const QVariantList &binds,
                               DBRecordSet::Data *rows, QVariant *insertId, bool cache)
{
    // Another connection may change a SQLite schema faster than the engine prepares a
    // statement again by itself; the statement is then prepared afresh and run again.
    for (int attempt = 1;; ++attempt) {
        bool schemaChanged = false;
        const unsigned status = runOnce(sql, binds, rows, insertId, cache, schemaChanged);
        if (!schemaChanged || attempt == SqliteSchemaAttempts)
            return status;
    }
}

// The rows of the engine's own interface as the Qt driver gives them.
static void driverRows(const DBRecordSet::Data &data, DBRecordSet::Data &rows)
{
    const int n = static_cast<int>(data.columns.size());
    rows.columns = data.columns;
    rows.types.clear();
    rows.rows.clear();
    for (int r = 0; r < data.rowCount; ++r) {
        const DBCell *cell = dbRowCells(data, r);
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i, ++cell)
            row << dbCellVariant(data.cells, *cell);
        rows.rows.push_back(std::move(row));
    }
}

unsigned DBDatabase::Impl::runOnce(const QString &sql, const QVariantList &binds,
                                   DBRecordSet::Data *rows, QVariant *insertId, bool cache,
                                   bool &schemaChanged)
{
    std::shared_ptr<DBThreadConnection> c;
    if (unsigned status = statementConnection(c))
        return status;
    c->changed = 0;
    auto fail = [&](unsigned status, const QString &text) { return this->fail(c, status, text); };
    const auto changedUnder = [&](const QSqlError &e) {
        if (driver == QLatin1String("QSQLITE") &&
            (e.nativeErrorCode() == QLatin1String("17") ||
             e.databaseText().contains(QLatin1String("database schema has changed")))) {
            schemaChanged = true;
            c->prepared.remove(sql);
        }
    };
    // Qt 6.4's ODBC driver sends every bound text with a NUL added at its end, so there the
    // values go into the statement as literals of the dialect's exact quoting instead.
    if (!binds.isEmpty() && driver == QLatin1String("QODBC")) {
        const QString inlined = dialect.inlineParameters(sql, binds);
        const unsigned status = run(inlined, {}, rows, insertId, false);
        if (status != 0) { // the message shows the statement, not the values
            const QString statement = QLatin1String(" (") + inlined + QLatin1Char(')');
            if (t_lastError.endsWith(statement))
                t_lastError = withoutValues(t_lastError.chopped(statement.size())) +
                              QLatin1String(" (") + sql + QLatin1Char(')');
            else
                t_lastError = withoutValues(t_lastError.replace(inlined, sql));
        }
        return status;
    }
    // Qt's MySQL driver resets a statement on the server before each run of it, a round trip
    // of its own; the client library's statements run without. SQLite's reads with values
    // (options, counters, locks) take its own statements too, which cost half of Qt's.
    const bool nativeSqlite = rows && driver == QLatin1String("QSQLITE");
    if (c->native && !binds.isEmpty() && (driver == QLatin1String("QMYSQL") || nativeSqlite)) {
        std::vector<zeviq::ZKValue> values(static_cast<size_t>(binds.size()));
        std::vector<DBBind> bound;
        bound.reserve(values.size());
        for (int i = 0; i < binds.size(); ++i) {
            const int type = dbTypeCodeForMeta(binds.at(i).metaType().id());
            dbFromVariant(binds.at(i), type, values[static_cast<size_t>(i)]);
            bound.push_back(DBBind{&values[static_cast<size_t>(i)], type});
        }
        const int count = static_cast<int>(bound.size());
        if (rows) {
            DBRecordSet::Data data;
            if (unsigned status = c->native->queryBound(sql, bound.data(), count, data, c->changed))
                return this->fail(c, status, t_lastError);
            driverRows(data, *rows);
            return 0;
        }
        int64_t id = 0;
        if (unsigned status = c->native->execute(sql, bound.data(), count, c->changed, id, cache))
            return this->fail(c, status, t_lastError);
        if (insertId && id != 0)
            *insertId = QVariant(static_cast<qulonglong>(id));
        return 0;
    }
    std::optional<QSqlQuery> local;
    QSqlQuery *q = nullptr;
    bool prepared = false;
    if (cache) {
        auto it = c->prepared.find(sql);
        if (it == c->prepared.end()) {
            if (c->prepared.size() >= 64)
                c->prepared.clear();
            QSqlQuery fresh(c->db);
            fresh.setForwardOnly(true);
            if (!fresh.prepare(sql)) {
                changedUnder(fresh.lastError());
                return fail(dbStatusForError(fresh.lastError(), DB_STATUS_SQL_ERROR),
                            fresh.lastError().text() + QLatin1String(" (") + sql +
                                QLatin1Char(')'));
            }
            it = c->prepared.insert(sql, fresh);
        }
        q = &it.value();
        prepared = true;
    } else {
        local.emplace(c->db);
        q = &*local;
        q->setForwardOnly(true);
        if (!binds.isEmpty()) {
            if (!q->prepare(sql)) {
                changedUnder(q->lastError());
                return fail(dbStatusForError(q->lastError(), DB_STATUS_SQL_ERROR),
                            q->lastError().text() + QLatin1String(" (") + sql + QLatin1Char(')'));
            }
            prepared = true;
        }
    }
    bool ok;
    if (prepared) {
        for (int i = 0; i < binds.size(); ++i)
            q->bindValue(i, binds.at(i));
        ok = q->exec();
    } else {
        ok = q->exec(sql);
    }
    if (!ok) {
        const QSqlError e = q->lastError();
        q->finish();
        changedUnder(e);
        // Qt's ODBC driver gives no error at all when its connection has been closed under it
        // (it cannot even make a statement there): that connection is lost.
        if (e.type() == QSqlError::NoError)
            return fail(ZK_STATUS_NOT_CONNECTED,
                        QStringLiteral("the connection to the database is lost (") + sql +
                            QLatin1Char(')'));
        return fail(dbStatusForError(e, DB_STATUS_SQL_ERROR),
                    (binds.isEmpty() ? e.text() : withoutValues(e.text())) + QLatin1String(" (") +
                        sql + QLatin1Char(')'));
    }
    if (q->isSelect()) {
        if (rows) {
            const QSqlRecord rec = q->record();
            rows->columns.clear();
            rows->types.clear();
            for (int i = 0; i < rec.count(); ++i) {
                rows->columns << rec.fieldName(i);
                rows->types.push_back(dbTypeCodeForMeta(rec.field(i).metaType().id()));
            }
            rows->rows.clear();
            while (q->next()) {
                QVariantList row;
                row.reserve(rec.count());
                for (int i = 0; i < rec.count(); ++i)
                    row << q->value(i);
                rows->rows.push_back(std::move(row));
            }
            if (q->lastError().isValid()) {
                const QSqlError e = q->lastError();
                q->finish();
                return fail(dbStatusForError(e, DB_STATUS_SQL_ERROR), e.text());
            }
        } else if (insertId && q->next()) {
            *insertId = q->value(0); // INSERT ... OUTPUT gives the new id as a row
        }
    } else {
        c->changed = q->numRowsAffected();
        if (insertId && driver != QLatin1String("QODBC")) // that driver knows no insert id of MySQL
            *insertId = q->lastInsertId();
    }
    q->finish();
    return 0;
}

unsigned DBDatabase::Impl::fail(const std::shared_ptr<DBThreadConnection> &c, unsigned status,
                                const QString &text)
{
    dbFail(status, text);
    // Outside a transaction, which the caller must see fail.
    if (status == ZK_STATUS_NOT_CONNECTED && c->transactionDepth == 0)
        forget(c.get());
    return status;
}

unsigned DBDatabase::Impl::runText(const QString &sql, DBRecordSet::Data *rows)
{
    QString statement;
    if (!dialect.singleStatement(sql, statement))
        return dbFail(
            DB_STATUS_MULTIPLE_STATEMENTS,
            QStringLiteral(
                "refused: the text holds more than one statement or an unclosed literal"));
    if (statement.trimmed().isEmpty())
        return dbFail(ZK_STATUS_INVALID_ARGUMENT, QStringLiteral("no statement given"));
    if (driver != QLatin1String("QSQLITE"))
        return run(statement, {}, rows);
    // SQLite's own interface keeps the statement prepared, with the literals of the text
    // bound, for the next text of its kind.
    std::shared_ptr<DBThreadConnection> c;
    if (unsigned status = statementConnection(c))
        return status;
    if (!c->native)
        return run(statement, {}, rows);
    DBRecordSet::Data data;
    data.readOnce = rows == nullptr; // a query's rows that nobody reads are not read
    c->changed = 0;
    if (unsigned status = c->native->query(statement, data, c, c->changed))
        return fail(c, status, t_lastError);
    if (rows)
        driverRows(data, *rows);
    return 0;
}

unsigned DBDatabase::Impl::query(const QString &sql, DBRecordSet &rows)
{
    QString statement;
    if (!dialect.singleStatement(sql, statement))
        return dbFail(
            DB_STATUS_MULTIPLE_STATEMENTS,
            QStringLiteral(
                "refused: the text holds more than one statement or an unclosed literal"));
    if (statement.trimmed().isEmpty())
        return dbFail(ZK_STATUS_INVALID_ARGUMENT, QStringLiteral("no statement given"));
    std::shared_ptr<DBThreadConnection> c;
    if (unsigned status = statementConnection(c))
        return status;
    if (!c->native) {
        if (unsigned status = run(statement, {}, rows.data()))
            return status;
        rows.data()->takeDriverRows();
        return 0;
    }
    c->changed = 0;
    if (unsigned status = c->native->query(statement, *rows.data(), c, c->changed))
        return fail(c, status, t_lastError);
    return 0;
}

DBDatabase::DBDatabase() = default;
DBDatabase::DBDatabase(const DBDatabase &other) = default;
DBDatabase &DBDatabase::operator=(const DBDatabase &other) = default;
DBDatabase::~DBDatabase() = default;

unsigned DBDatabase::open(int type, const zeviq::ZKString &params)
{
    dbClearError();
    if (isOpen())
        return dbFail(ZK_STATUS_ALREADY_OPEN, QStringLiteral("the database is already open"));
    const QString text = toQt(params);
    if (text.trimmed().isEmpty())
        return dbFail(ZK_STATUS_INVALID_ARGUMENT, QStringLiteral("no database parameters given"));
    const QHash<QString, QString> p = parseParams(text);
    auto impl = std::make_shared<Impl>();
    impl->type = type;
    impl->params = text;
    impl->serial = ++g_serial;
    switch (type) {
    case TypeDao:
    case TypeJet: {
        const QString file = p.value(QStringLiteral("filename"));
        if (file.isEmpty())
            return dbFail(ZK_STATUS_INVALID_ARGUMENT,
                          QStringLiteral("no database file name given"));
        const QFileInfo info(file);
        if (info.exists()) {
            if (!info.isFile())
                return dbFail(DB_STATUS_NOT_FOUND, QStringLiteral("%1 is not a file").arg(file));
            if (unsigned status = checkDatabaseFile(file))
                return status;
        } else if (p.value(QStringLiteral("create")).trimmed() != QLatin1String("1")) {
            return dbFail(DB_STATUS_NOT_FOUND,
                          QStringLiteral("the database file %1 does not exist").arg(file));
        } else if (!info.absoluteDir().exists()) {
            return dbFail(
                DB_STATUS_NOT_FOUND,
                QStringLiteral("the folder of the database file %1 does not exist").arg(file));
        } else if (unsigned status = createPrivateFile(file)) {
            return status;
        }
        impl->dialect = DBDialect(DBDialect::SQLite);
        impl->driver = QStringLiteral("QSQLITE");
        impl->databaseName = file;
        impl->fileName = info.absoluteFilePath();
        impl->connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyMs);
        impl->madeEmpty = QFileInfo(file).size() == 0;
        break;
    }
    case TypeMySql:
    case TypeSqlServer: {
        const bool mysql = type == TypeMySql;
        impl->dialect = DBDialect(mysql ? DBDialect::MySQL : DBDialect::SqlServer);
        const QString host = p.value(QStringLiteral("host"), QStringLiteral("localhost"));
        const QString database = p.value(QStringLiteral("database"));
        if (database.isEmpty())
            return dbFail(ZK_STATUS_INVALID_ARGUMENT, QStringLiteral("no database name given"));
        bool portOk = true;
        int port = mysql ? 3306 : 1433;
        if (p.contains(QStringLiteral("port")) && !p.value(QStringLiteral("port")).isEmpty())
            port = p.value(QStringLiteral("port")).toInt(&portOk);
        if (!portOk || port <= 0 || port > 65535)
            return dbFail(ZK_STATUS_INVALID_ARGUMENT,
                          QStringLiteral("the port is not a number from 1 to 65535"));
        QString odbcDriver = p.value(QStringLiteral("odbcdriver"));
        if (!mysql && odbcDriver.isEmpty())
            odbcDriver = QStringLiteral("FreeTDS");
        impl->displayName = database;
        impl->host = host;
        impl->port = port;
        if (odbcDriver.isEmpty()) {
            impl->driver = QStringLiteral("QMYSQL");
            impl->databaseName = database;
            // An empty host leaves the client its own default, as it always has.
            if (host.isEmpty())
                impl->servers.push_back({host, port});
            else if (!parseServers(host, port, impl->servers))
                return dbFail(ZK_STATUS_INVALID_ARGUMENT,
                              QStringLiteral("the host is not a list of hosts, each with an "
                                             "optional port from 1 to 65535 after a colon"));
            impl->serverStates.resize(impl->servers.size());
            impl->host = impl->servers.front().host;
            impl->port = impl->servers.front().port;
            impl->user = p.value(QStringLiteral("username"));
            impl->password = p.value(QStringLiteral("passwd"));
            // Changed-row counts are rows matched, as on the other engines.
            impl->connectOptions = QStringLiteral(
                "MYSQL_OPT_CONNECT_TIMEOUT=10;MYSQL_OPT_READ_TIMEOUT=600;CLIENT_FOUND_ROWS");
        } else {
            impl->driver = QStringLiteral("QODBC");
            QStringList cs;
            cs << QLatin1String("DRIVER=") + odbcValue(odbcDriver)
               << QLatin1String("SERVER=") + odbcValue(host)
               << QLatin1String("PORT=") + QString::number(port)
               << QLatin1String("DATABASE=") + odbcValue(database)
               << QLatin1String("UID=") + odbcValue(p.value(QStringLiteral("username")))
               << QLatin1String("PWD=") + odbcValue(p.value(QStringLiteral("passwd")));
            if (mysql)
                cs << QStringLiteral("CHARSET=utf8mb4")
                   << QStringLiteral("OPTION=2"); // 2: rows matched
            else
                cs << QStringLiteral("ClientCharset=UTF-8");
            impl->databaseName = cs.join(QLatin1Char(';'));
            impl->connectOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=10");
        }
        break;
    }
    default:
        return dbFail(ZK_STATUS_NOT_COMPATIBLE,
                      QStringLiteral("database type %1 is not supported").arg(type));
    }
    if (!QSqlDatabase::isDriverAvailable(impl->driver))
        return dbFail(DB_STATUS_DRIVER_MISSING,
                      QStringLiteral("the Qt SQL driver %1 is not installed").arg(impl->driver));
    std::shared_ptr<DBThreadConnection> c;
    if (unsigned status = impl->connection(c))
        return status;
    d = impl;
    if (impl->marksUnits()) {
        const std::vector<DBTableField> fields = {
            {"unitkey", DB_TYPE_TEXT, 40, DB_FIELD_EXACT_TEXT},
            {"serial", DB_TYPE_INT64, 8, 0},
            {"at", DB_TYPE_TIMESTAMP, 8, 0}};
        // Programs started together make the table at once; each try takes it as far as the
        // others left it.
        unsigned status = 0;
        for (int attempt = 0; attempt < 5; ++attempt)
            if ((status = checkTable(zeviq::ZKString("dbunit"), fields,
                                     {{"primary", "unitkey", true}})) == 0)
                break;
        // A thread's row only matters while its unit of work runs; rows that no unit has
        // written for a week go.
        if (status == 0)
            status =
                impl->run(QStringLiteral("DELETE FROM dbunit WHERE at < NOW() - INTERVAL 7 DAY"));
        if (status != 0) {
            const QString text = t_lastError;
            close();
            return dbFail(status, QStringLiteral("cannot set up the table dbunit: ") + text);
        }
    }
    return 0;
}

unsigned DBDatabase::close()
{
    if (d) {
        d->closeAll();
        d.reset();
    }
    return 0;
}

bool DBDatabase::isOpen() const { return d && !d->closed; }
int DBDatabase::type() const { return d ? d->type : 0; }
zeviq::ZKString DBDatabase::params() const { return d ? toZK(d->params) : zeviq::ZKString(); }
zeviq::ZKString DBDatabase::fileName() const { return d ? toZK(d->fileName) : zeviq::ZKString(); }
zeviq::ZKString DBDatabase::lastErrorText() { return toZK(t_lastError); }

unsigned DBDatabase::setLastError(unsigned status, const zeviq::ZKString &text)
{
    return dbFail(status, toQt(text));
}

unsigned DBDatabase::execute(const zeviq::ZKString &sql)
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    return d->runText(toQt(sql));
}

unsigned DBDatabase::execute(const zeviq::ZKString &sql, DBRecordSet &rows)
{
    rows.clear();
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    const unsigned status = d->query(toQt(sql), rows);
    if (status != 0)
        rows.clear();
    return status;
}

int DBDatabase::changedRowCount() const
{
    if (!isOpen())
        return 0;
    std::shared_ptr<DBThreadConnection> c;
    if (d->connection(c))
        return 0;
    return c->changed;
}

// On a cluster node another node's write can end a transaction under one of its statements
// that the server still answers as done (a read cut short gives no rows and no error). With
// autocommit on, each statement after would then be stored on its own: a unit there runs with
// it off, from a savepoint that its commit finds gone when the transaction it began has ended.
static const QLatin1String kUnitSavepoint("dorvex_unit");

static unsigned clusterStatement(DBThreadConnection &c, const QString &sql)
{
    QSqlQuery q(c.db);
    if (q.exec(sql))
        return 0;
    return dbFail(dbStatusForError(q.lastError(), DB_STATUS_SQL_ERROR),
                  q.lastError().text() + QLatin1String(" (") + sql + QLatin1Char(')'));
}

// A session that cannot be put back to autocommit is given up: its later statements would
// never be stored.
static void autocommitAgain(DBDatabase::Impl &d, DBThreadConnection *c)
{
    const QString text = t_lastError;
    const unsigned status = zk_status_getLastError();
    if (clusterStatement(*c, QStringLiteral("SET autocommit = 1")) != 0) {
        d.forget(c);
        // The failure that ended the unit stays the thread's last one.
        t_lastError = text;
        zk_status_setLastError(status);
    }
}

static unsigned beginOnClusterNode(DBDatabase::Impl &d, DBThreadConnection *c)
{
    if (unsigned status = clusterStatement(*c, QStringLiteral("SET autocommit = 0")))
        return status;
    if (unsigned status = clusterStatement(*c, QStringLiteral("SAVEPOINT ") + kUnitSavepoint)) {
        autocommitAgain(d, c);
        return status;
    }
    return 0;
}

unsigned DBDatabase::beginTransaction()
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    std::shared_ptr<DBThreadConnection> c;
    if (unsigned status = d->connection(c))
        return status;
    if (c->transactionDepth > 0) {
        ++c->transactionDepth;
        return 0;
    }
    c->transactionDepth = 1;
    c->transactionFailed = false;
    c->beginPending = true;
    return 0;
}

unsigned DBDatabase::Impl::statementConnection(std::shared_ptr<DBThreadConnection> &conn)
{
    if (unsigned status = connection(conn))
        return status;
    if (!conn->beginPending)
        return 0;
    conn->beginPending = false; // the begin's own statement runs as any other
    const QString begin = dialect.beginTransactionSql();
    for (int attempt = 0;; ++attempt) {
        DBThreadConnection *c = conn.get();
        unsigned status = 0;
        if (!begin.isEmpty())
            status = runText(begin);
        else if (c->clusterNode)
            status = beginOnClusterNode(*this, c);
        else if (!c->db.transaction())
            status =
                dbFail(dbStatusForError(c->db.lastError(), DB_STATUS_SQL_ERROR),
                       QStringLiteral("cannot begin a transaction: ") + c->db.lastError().text());
        if (status == 0)
            return 0;
        // Nothing has run in the transaction yet, so a connection the server has dropped is
        // given up and the begin tried once more on a new one.
        if (status != ZK_STATUS_NOT_CONNECTED || attempt > 0) {
            c->beginPending = true;
            return status;
        }
        const int depth = c->transactionDepth;
        const bool failed = c->transactionFailed; // an inner rollback before any statement
        forget(c);
        if (unsigned again = connection(conn))
            return again;
        conn->transactionDepth = depth;
        conn->transactionFailed = failed;
    }
}

// Commits the outermost transaction of a server whose driver keeps it; a failed commit has
// rolled back.
static unsigned commitOutermost(DBDatabase::Impl &d, DBThreadConnection *c)
{
    unsigned status = 0;
    if (c->clusterNode) {
        // The unit's savepoint is gone with the transaction that another node's write ended:
        // what ran after that end is another transaction, rolled back here. The statement may
        // itself be the one told of the end.
        QSqlQuery q(c->db);
        if (!q.exec(QStringLiteral("RELEASE SAVEPOINT ") + kUnitSavepoint)) {
            const QSqlError e = q.lastError();
            q = QSqlQuery();
            c->db.rollback();
            status = e.nativeErrorCode() == QLatin1String("1305")
                         ? dbFail(DB_STATUS_CONFLICT,
                                  QStringLiteral("cannot commit: the cluster rolled the "
                                                 "transaction back, another node wrote its rows "
                                                 "first"))
                         : dbFail(dbStatusForError(e, DB_STATUS_SQL_ERROR),
                                  QStringLiteral("cannot commit: ") + e.text());
        }
    }
    if (status == 0 && !c->db.commit()) {
        const QSqlError e = c->db.lastError();
        c->db.rollback();
        status = dbFail(dbStatusForError(e, DB_STATUS_SQL_ERROR),
                        QStringLiteral("cannot commit: ") + e.text());
    }
    if (status == ZK_STATUS_NOT_CONNECTED) // the transaction has ended with the session
        d.forget(c);
    return status;
}

unsigned DBDatabase::commitTransaction()
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    std::shared_ptr<DBThreadConnection> c;
    if (unsigned status = d->connection(c))
        return status;
    if (c->transactionDepth == 0)
        return dbFail(ZK_STATUS_INVALID_ARGUMENT, QStringLiteral("no transaction to commit"));
    if (--c->transactionDepth > 0)
        return 0;
    if (c->transactionFailed) {
        // An inner transaction was rolled back, so the whole of it goes.
        rollbackOutermost(c.get());
        return dbFail(
            DB_STATUS_SQL_ERROR,
            QStringLiteral("an inner transaction was rolled back; nothing was committed"));
    }
    if (std::exchange(c->beginPending, false))
        return 0; // nothing ran in it
    if (!d->dialect.beginTransactionSql().isEmpty()) {
        if (unsigned status = d->runText(QStringLiteral("COMMIT"))) {
            d->runText(QStringLiteral("ROLLBACK"));
            return status;
        }
        return 0;
    }
    const unsigned status = commitOutermost(*d, c.get());
    // A session lost in the commit is given up already, and nothing more is sent on it.
    if (c->clusterNode && status != ZK_STATUS_NOT_CONNECTED)
        autocommitAgain(*d, c.get());
    return status;
}

unsigned DBDatabase::rollbackTransaction()
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    std::shared_ptr<DBThreadConnection> c;
    if (unsigned status = d->connection(c))
        return status;
    if (c->transactionDepth == 0)
        return dbFail(ZK_STATUS_INVALID_ARGUMENT, QStringLiteral("no transaction to roll back"));
    if (--c->transactionDepth > 0) {
        c->transactionFailed = true;
        return 0;
    }
    return rollbackOutermost(c.get());
}

unsigned DBDatabase::runTransaction(const std::function<unsigned()> &work, int tries)
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    std::shared_ptr<DBThreadConnection> c;
    if (unsigned status = d->connection(c))
        return status;
    const bool nested = c->transactionDepth > 0;
    // Through several servers, a unit of work marks its commit in the thread's row of dbunit,
    // so that when its session is lost, even in its commit, the next try on another server
    // finds out whether the commit took effect. A try that did not see the mark writes the
    // same row, so that the cluster refuses it as a conflict if the lost commit comes after all.
    const bool marked = !nested && d->marksUnits();
    if (marked && t_unitKey.isEmpty())
        t_unitKey = QString::number(QRandomGenerator::system()->generate64(), 16) +
                    QString::number(QRandomGenerator::system()->generate64(), 16);
    const qlonglong unit = marked ? static_cast<qlonglong>(++t_unitSerial) : 0;
    bool lost = false;
    for (int attempt = 1;; ++attempt) {
        if (unsigned status = beginTransaction())
            return status;
        const quint64 conflictsBefore = t_conflicts;
        g_transactionTries.fetch_add(1, std::memory_order_relaxed);
        const quint64 lostBefore = t_lostSessions;
        unsigned status = 0;
        if (lost) {
            DBRecordSet::Data rows;
            status = d->run(QStringLiteral("SELECT serial FROM dbunit WHERE unitkey = ?"),
                            {t_unitKey}, &rows, nullptr, true);
            if (status == 0 && !rows.rows.empty() &&
                rows.rows.front().value(0).toLongLong() == unit) {
                rollbackTransaction();
                return 0;
            }
        }
        if (status == 0)
            status = work();
        // A conflict that the work passed over (a read whose failure it took for "nothing
        // there") has cost the try its transaction: the server rolled it back.
        if (status == 0 && t_conflicts != conflictsBefore)
            status = dbFail(DB_STATUS_CONFLICT,
                            QStringLiteral("a statement of the unit of work met a conflict"));
        if (status == 0 && marked)
            status = d->run(QStringLiteral("INSERT INTO dbunit (unitkey, serial, at) VALUES (?, ?, "
                                           "NOW()) ON DUPLICATE KEY UPDATE serial = "
                                           "VALUES(serial), at = VALUES(at)"),
                            {t_unitKey, unit}, nullptr, nullptr, true);
        if (status != 0) {
            // Keeps the work's failure as the thread's last one through the rollback.
            const QString text = t_lastError;
            rollbackTransaction();
            dbFail(status, text);
        } else {
            status = commitTransaction(); // a failed commit has rolled back already
        }
        if (status == 0)
            return 0;
        if (t_conflicts != conflictsBefore)
            g_transactionConflicts.fetch_add(1, std::memory_order_relaxed);
        // A lost session is only run again where the mark tells whether its commit took effect.
        lost = lost || (marked && t_lostSessions != lostBefore);
        if (nested || attempt >= tries ||
            (t_conflicts == conflictsBefore && !(marked && t_lostSessions != lostBefore)))
            return status;
        const QString text = t_lastError;
        dbBackOff(attempt);
        dbFail(status, text);
    }
}

DBDatabase::TransactionCounts DBDatabase::transactionCounts()
{
    return {g_transactionTries.load(std::memory_order_relaxed),
            g_transactionConflicts.load(std::memory_order_relaxed)};
}

unsigned DBDatabase::rollbackOutermost(DBThreadConnection *c)
{
    c->transactionFailed = false;
    if (std::exchange(c->beginPending, false))
        return 0; // nothing ran in it
    if (!d->dialect.beginTransactionSql().isEmpty())
        return d->runText(QStringLiteral("ROLLBACK"));
    unsigned status = 0;
    if (!c->db.rollback()) {
        status = dbFail(dbStatusForError(c->db.lastError(), DB_STATUS_SQL_ERROR),
                        QStringLiteral("cannot roll back: ") + c->db.lastError().text());
        if (status == ZK_STATUS_NOT_CONNECTED) { // the transaction has ended with the session
            d->forget(c);
            return status;
        }
    }
    if (c->clusterNode)
        autocommitAgain(*d, c);
    return status;
}

namespace {

int typeCodeForNative(const QString &nativeType)
{
    const QString t = nativeType.toUpper();
    if (t.startsWith(QLatin1String("TINYINT(1)")) || t == QLatin1String("BIT") ||
        t == QLatin1String("BOOLEAN"))
        return DB_TYPE_BOOLEAN;
    if (t.startsWith(QLatin1String("TINYINT")))
        return DB_TYPE_INT8;
    if (t.startsWith(QLatin1String("SMALLINT")))
        return DB_TYPE_INT16;
    if (t.startsWith(QLatin1String("BIGINT")))
        return DB_TYPE_INT64;
    if (t.startsWith(QLatin1String("INT")) || t.startsWith(QLatin1String("MEDIUMINT")))
        return DB_TYPE_INT32;
    if (t.startsWith(QLatin1String("REAL")) || t.startsWith(QLatin1String("DOUBLE")) ||
        t.startsWith(QLatin1String("FLOAT")))
        return DB_TYPE_DOUBLE;
    if (t == QLatin1String("DATE"))
        return DB_TYPE_DATE;
    if (t.startsWith(QLatin1String("DATETIME")) || t.startsWith(QLatin1String("TIMESTAMP")))
        return DB_TYPE_TIMESTAMP;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BINARY")))
        return DB_TYPE_BLOB;
    return DB_TYPE_TEXT;
}

} // namespace

// The columns of a table as the database reports them; false when the query failed.
static bool readColumns(DBDatabase::Impl *d, const QString &table,
                        std::vector<DBDialect::Column> &columns)
{
    columns.clear();
    DBRecordSet::Data rows;
    const DBDialect::Query q = d->dialect.columnsQuery(table);
    if (d->run(q.sql, q.binds, &rows))
        return false;
    for (const QVariantList &r : rows.rows)
        columns.push_back(d->dialect.columnFromRow(r));
    return true;
}

static bool readIndexes(DBDatabase::Impl *d, const QString &table, QStringList &indexes)
{
    indexes.clear();
    DBRecordSet::Data rows;
    const DBDialect::Query q = d->dialect.indexesQuery(table);
    if (d->run(q.sql, q.binds, &rows))
        return false;
    for (const QVariantList &r : rows.rows)
        indexes << d->dialect.indexNameFromRow(r);
    return true;
}

bool DBDatabase::tableExists(const zeviq::ZKString &table)
{
    const QString t = toQt(table);
    if (!isOpen() || !DBDialect::isValidIdentifier(t))
        return false;
    DBRecordSet::Data rows;
    const DBDialect::Query q = d->dialect.tableExistsQuery(t);
    const unsigned status = d->run(q.sql, q.binds, &rows);
    return status == 0 && !rows.rows.empty() && rows.rows.front().value(0).toInt() > 0;
}

bool DBDatabase::tableHasField(const zeviq::ZKString &table, const zeviq::ZKString &column)
{
    DBFieldInfo info;
    return getFieldInfo(table, column, info) == 0;
}

unsigned DBDatabase::getFieldInfo(const zeviq::ZKString &table, const zeviq::ZKString &column,
                                  DBFieldInfo &info)
{
    info = DBFieldInfo();
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    const QString t = toQt(table), c = toQt(column);
    if (!DBDialect::isValidIdentifier(t) || !DBDialect::isValidIdentifier(c))
        return dbFail(DB_STATUS_BAD_IDENTIFIER,
                      QStringLiteral("\"%1\".\"%2\" is not a valid column name").arg(t, c));
    std::vector<DBDialect::Column> columns;
    if (!readColumns(d.get(), t, columns))
        return zk_status_getLastError();
    for (const DBDialect::Column &ci : columns) {
        if (ci.name.compare(c, Qt::CaseInsensitive) != 0)
            continue;
        info.name = toZK(ci.name);
        info.nativeType = toZK(ci.nativeType);
        info.type = typeCodeForNative(ci.nativeType);
        info.size = ci.size;
        info.flags = ci.autoIncrement ? DB_FIELD_AUTOINCREMENT : 0;
        return 0;
    }
    return dbFail(DB_STATUS_NOT_FOUND, QStringLiteral("table %1 has no column %2").arg(t, c));
}

// A cluster's node (wsrep_on) finds a row that another node changed by the table's primary key
// or a unique index: a table with neither it can only match by all its columns, and a row
// that repeats not at all.
static unsigned checkClusterKey(DBDatabase::Impl *d, const QString &table)
{
    // The connection asked the server when it was made.
    std::shared_ptr<DBThreadConnection> c;
    if (unsigned status = d->connection(c))
        return status;
    if (!c->clusterNode)
        return 0;
    DBRecordSet::Data rows;
    if (unsigned status =
            d->run(QStringLiteral("SELECT COUNT(*) FROM information_schema.statistics "
                                  "WHERE table_schema = DATABASE() AND "
                                  "table_name = ? AND non_unique = 0"),
                   {table}, &rows))
        return status;
    if (!rows.rows.empty() && rows.rows.front().value(0).toInt() > 0)
        return 0;
    return dbFail(DB_STATUS_BAD_DEFINITION,
                  QStringLiteral("table %1 has neither a primary key nor a unique index, which "
                                 "every table of a cluster needs: the nodes find its rows by them")
                      .arg(table));
}

// Index names are the table's and the definition's together, so a name that repeats within
// the definitions of a table gets its position in them as well: each index is made.
static std::vector<DBTableIndex> distinctIndexNames(const std::vector<DBTableIndex> &given)
{
    std::vector<DBTableIndex> indexes = given;
    for (size_t i = 1; i < indexes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (given[j].name.equalsIgnoreCase(given[i].name)) {
                indexes[i].name = given[i].name + zeviq::ZKString::format("_%d", int(i + 1));
                break;
            }
    return indexes;
}

unsigned DBDatabase::checkTable(const zeviq::ZKString &table,
                                const std::vector<DBTableField> &fields,
                                const std::vector<DBTableIndex> &givenIndexes, int /*version*/)
{
    const std::vector<DBTableIndex> indexes = distinctIndexNames(givenIndexes);
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    const QString t = toQt(table);
    QString sql, error;
    const DBDialect &dialect = d->dialect;
    // Build every statement first, so that a bad definition changes nothing.
    if (!dialect.createTableSql(t, fields, sql, error, indexes))
        return dbFail(DB_STATUS_BAD_DEFINITION, error);
    for (const DBTableIndex &index : indexes) {
        QString isql;
        if (!dialect.createIndexSql(t, index, fields, isql, error))
            return dbFail(DB_STATUS_BAD_DEFINITION, error);
    }
    std::vector<DBDialect::Column> existing;
    if (!readColumns(d.get(), t, existing))
        return zk_status_getLastError();
    if (existing.empty()) {
        if (unsigned status = d->run(sql))
            return status;
    } else {
        for (const DBTableField &f : fields) {
            const QString name = toQt(f.name);
            const auto found =
                std::find_if(existing.begin(), existing.end(), [&](const DBDialect::Column &ci) {
                    return ci.name.compare(name, Qt::CaseInsensitive) == 0;
                });
            if (found != existing.end()) {
                // A key column made before its text compared exactly is brought to it.
                const QString change = dialect.exactTextSql(t, f, *found);
                if (!change.isEmpty())
                    if (unsigned status = d->run(change))
                        return status;
                continue;
            }
            if (!dialect.addColumnSql(t, f, sql, error))
                return dbFail(DB_STATUS_BAD_DEFINITION, error);
            if (unsigned status = d->run(sql))
                return status;
        }
    }
    QStringList present;
    if (!readIndexes(d.get(), t, present))
        return zk_status_getLastError();
    for (const DBTableIndex &index : indexes) {
        const QString physical = dialect.physicalIndexName(t, toQt(index.name));
        if (present.contains(physical, Qt::CaseInsensitive))
            continue;
        dialect.createIndexSql(t, index, fields, sql, error);
        if (unsigned status = d->run(sql))
            return status;
    }
    return dialect.kind() == DBDialect::MySQL ? checkClusterKey(d.get(), t) : 0;
}

unsigned DBDatabase::execute(const zeviq::ZKString &sql, zeviq::ZKValue &value)
{
    value = zeviq::ZKValue();
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    DBRecordSet::Data rows;
    if (unsigned status = d->runText(toQt(sql), &rows))
        return status;
    if (rows.rows.empty() || rows.rows.front().isEmpty())
        return dbFail(DB_STATUS_NO_ROW, QStringLiteral("the query gave no row"));
    dbFromVariant(rows.rows.front().front(), 0, value);
    return 0;
}

template <typename Container>
static unsigned readGeneric(DBDatabase &db, const zeviq::ZKString &sql, Container &out)
{
    out.clear();
    DBRecordSet rows;
    if (unsigned status = db.execute(sql, rows))
        return status;
    auto it = rows.iterator();
    while (it.hasNext()) {
        it.next();
        DBGenericDataObject record;
        record.loadCurrentRecord(rows);
        out.add(record);
    }
    return 0;
}

unsigned DBDatabase::execute(const zeviq::ZKString &sql, zeviq::ZKArray<DBGenericDataObject> &rows)
{
    return readGeneric(*this, sql, rows);
}

unsigned DBDatabase::execute(const zeviq::ZKString &sql, zeviq::ZKList<DBGenericDataObject> &rows)
{
    return readGeneric(*this, sql, rows);
}

bool DBDatabase::getData(zeviq::ZKArray<DBGenericDataObject> &rows, const zeviq::ZKString &sql)
{
    return execute(sql, rows) == 0;
}

// The record's table name and columns, checked.
static unsigned recordTable(const DBDataObject &record, QString &table, const db_fielddef *&defs)
{
    table = toQt(record.tableName());
    if (!DBDialect::isValidIdentifier(table))
        return dbFail(DB_STATUS_BAD_IDENTIFIER,
                      QStringLiteral("\"%1\" is not a valid table name").arg(table));
    db_fielddef *fields = nullptr;
    if (!record.getTableFieldDefs(fields) || !fields || !fields->name)
        return dbFail(DB_STATUS_BAD_DEFINITION,
                      QStringLiteral("the record of table %1 gives no columns").arg(table));
    for (const db_fielddef *f = fields; f->name; ++f)
        if (!DBDialect::isValidIdentifier(QLatin1String(f->name)))
            return dbFail(DB_STATUS_BAD_IDENTIFIER,
                          QStringLiteral("\"%1\" is not a valid column name")
                              .arg(QString::fromUtf8(f->name)));
    defs = fields;
    return 0;
}

// The shape of the record's class on this connection: its definitions checked once.
static unsigned recordShape(DBThreadConnection &c, const DBDataObject &record,
                            DBThreadConnection::RecordShape *&shape)
{
    db_fielddef *defs = nullptr;
    record.getTableFieldDefs(defs);
    const zeviq::ZKString table = record.tableName();
    for (auto &s : c.shapes)
        if (s.defs == defs && s.table == table) {
            shape = &s;
            return 0;
        }
    QString name;
    const db_fielddef *fields = nullptr;
    if (unsigned status = recordTable(record, name, fields))
        return status;
    if (c.shapes.size() >= 64)
        c.shapes.clear();
    auto &s = c.shapes.emplace_back();
    s.defs = fields;
    s.table = table;
    for (const db_fielddef *f = fields; f->name; ++f)
        s.names.push_back(zeviq::ZKString::fromLatin1(f->name)); // checked: ASCII
    shape = &s;
    return 0;
}

// The calling thread's connection, and the shape of the record's class on it.
static unsigned recordConnection(DBDatabase::Impl &d, const DBDataObject &record,
                                 std::shared_ptr<DBThreadConnection> &c,
                                 DBThreadConnection::RecordShape *&shape)
{
    if (unsigned status = d.statementConnection(c))
        return status;
    return recordShape(*c, record, shape);
}

// The text kept for the columns given, else null.
static const QString *keptText(const std::vector<std::pair<std::vector<uint64_t>, QString>> &kept,
                               const QVarLengthArray<uint64_t, 1> &given)
{
    for (const auto &[key, text] : kept)
        if (key.size() == static_cast<size_t>(given.size()) &&
            std::equal(key.begin(), key.end(), given.begin()))
            return &text;
    return nullptr;
}

unsigned DBDatabase::getRecord(DBDataObject &record, const zeviq::ZKString &where)
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    std::shared_ptr<DBThreadConnection> c;
    DBThreadConnection::RecordShape *shape = nullptr;
    if (unsigned status = recordConnection(*d, record, c, shape))
        return status;
    if (shape->select.isEmpty())
        shape->select =
            QLatin1String("SELECT * FROM ") + d->dialect.quoteIdentifier(toQt(shape->table));
    QString sql = shape->select;
    const QString w = toQt(where).trimmed();
    if (!w.isEmpty())
        sql += QLatin1Char(' ') + w;
    DBRecordSet rows(DBRecordSet::ReadOnce);
    if (unsigned status = d->query(sql, rows))
        return status;
    if (!rows.next())
        return dbFail(DB_STATUS_NO_ROW,
                      QStringLiteral("no row of table %1 matches").arg(toQt(shape->table)));
    record.loadCurrentRecord(rows);
    return 0;
}

unsigned DBDatabase::insertRecord(DBDataObject &record)
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    std::shared_ptr<DBThreadConnection> c;
    DBThreadConnection::RecordShape *shape = nullptr;
    if (unsigned status = recordConnection(*d, record, c, shape))
        return status;
    // The statement depends only on which columns are given: bit 0 says an id was given,
    // bit i + 1 that column i is.
    QVarLengthArray<uint64_t, 1> given((shape->names.size() + 1 + 63) / 64, 0);
    // The values are bound where the record holds them.
    QVarLengthArray<DBBind, 16> binds;
    int autoIndex = -1;
    bool explicitId = false;
    for (size_t i = 0; i < shape->names.size(); ++i) {
        const db_fielddef &f = shape->defs[i];
        const zeviq::ZKValue *v = record.find(shape->names[i]);
        if (f.flags & DB_FIELD_AUTOINCREMENT) {
            autoIndex = static_cast<int>(i);
            // An id given by the caller is kept; 0 or none lets the database choose.
            if (!v || v->isEmpty() || v->toInt64() == 0)
                continue;
            explicitId = true;
        } else if (!v) {
            continue;
        }
        given[(i + 1) / 64] |= uint64_t(1) << ((i + 1) % 64);
        binds.append(DBBind{v, f.type});
    }
    if (explicitId)
        given[0] |= 1;
    // Made only when a statement or a message needs it.
    const auto table = [shape] { return toQt(shape->table); };
    const QLatin1String autoColumn(autoIndex < 0 ? "" : shape->defs[autoIndex].name);
    const QString *sql = keptText(shape->inserts, given);
    auto &inserts = shape->inserts;
    if (!sql) {
        QStringList names;
        for (size_t i = 0; i < shape->names.size(); ++i)
            if (given[(i + 1) / 64] & (uint64_t(1) << ((i + 1) % 64)))
                names << QLatin1String(shape->defs[i].name);
        inserts.emplace_back(
            std::vector<uint64_t>(given.begin(), given.end()),
            d->dialect.insertSql(table(), names, explicitId ? QString() : QString(autoColumn)));
        sql = &inserts.back().second;
    }
    // Where the dialect needs a statement around an explicit id, the driver's path runs it.
    const QString idOn = explicitId ? d->dialect.explicitIdSql(table(), true) : QString();
    bool ok = false;
    qlonglong n = 0;
    if (c->native && idOn.isEmpty()) {
        c->changed = 0;
        int64_t id = 0;
        if (unsigned status = c->native->execute(*sql, binds.data(), static_cast<int>(binds.size()),
                                                 c->changed, id, true))
            return d->fail(c, status, t_lastError);
        n = id;
        ok = true;
    } else {
        QVariantList variants;
        variants.reserve(binds.size());
        for (const DBBind &b : binds)
            variants << dbToVariant(*b.value, b.type, d->dialect);
        if (!idOn.isEmpty())
            if (unsigned status = d->run(idOn))
                return status;
        QVariant id;
        unsigned status = d->run(*sql, variants, nullptr, &id, true);
        if (!idOn.isEmpty())
            d->run(d->dialect.explicitIdSql(table(), false));
        if (status != 0)
            return status;
        n = id.toLongLong(&ok);
    }
    if (autoColumn.isEmpty() || explicitId)
        return 0;
    if (!ok || n <= 0) {
        // The driver did not say; ask the session, which knows its own last insert.
        DBRecordSet::Data rows;
        const QString ask = d->dialect.lastInsertIdSql();
        if (!ask.isEmpty() && d->run(ask, {}, &rows) == 0 && !rows.rows.empty())
            n = rows.rows.front().value(0).toLongLong(&ok);
    }
    if (!ok || n <= 0)
        return dbFail(
            DB_STATUS_SQL_ERROR,
            QStringLiteral("the database did not give the id of the new row of %1").arg(table()));
    record.set(shape->names[autoIndex], n <= INT32_MAX ? zeviq::ZKValue(static_cast<int>(n))
                                                       : zeviq::ZKValue(static_cast<long long>(n)));
    return 0;
}

unsigned DBDatabase::updateRecord(DBDataObject &record, const zeviq::ZKString &where)
{
    if (!isOpen())
        return dbFail(ZK_STATUS_NOT_OPEN, QStringLiteral("the database is not open"));
    std::shared_ptr<DBThreadConnection> c;
    DBThreadConnection::RecordShape *shape = nullptr;
    if (unsigned status = recordConnection(*d, record, c, shape))
        return status;
    // Bit i says column i is given; the values are bound where the record holds them.
    QVarLengthArray<uint64_t, 1> given((shape->names.size() + 63) / 64, 0);
    QVarLengthArray<DBBind, 16> binds;
    for (size_t i = 0; i < shape->names.size(); ++i) {
        const db_fielddef &f = shape->defs[i];
        if (f.flags & DB_FIELD_AUTOINCREMENT)
            continue;
        if (const zeviq::ZKValue *v = record.find(shape->names[i])) {
            given[i / 64] |= uint64_t(1) << (i % 64);
            binds.append(DBBind{v, f.type});
        }
    }
    const auto table = [shape] { return toQt(shape->table); };
    if (binds.isEmpty())
        return dbFail(ZK_STATUS_INVALID_ARGUMENT,
                      QStringLiteral("the record holds no values of table %1").arg(table()));
    // Only the caller's clause can hold a second statement or an unclosed literal: the
    // rest is the library's own text of checked names.
    QString clause;
    if (!d->dialect.singleStatement(toQt(where).trimmed(), clause))
        return dbFail(
            DB_STATUS_MULTIPLE_STATEMENTS,
            QStringLiteral(
                "refused: the where clause holds more than one statement or an unclosed literal"));
    const QString *set = keptText(shape->updates, given);
    if (!set) {
        QStringList names;
        for (size_t i = 0; i < shape->names.size(); ++i)
            if (given[i / 64] & (uint64_t(1) << (i % 64)))
                names << QLatin1String(shape->defs[i].name);
        shape->updates.emplace_back(std::vector<uint64_t>(given.begin(), given.end()),
                                    d->dialect.updateSql(table(), names, QString()));
        set = &shape->updates.back().second;
    }
    const QString statement = clause.isEmpty() ? *set : *set + QLatin1Char(' ') + clause;
    if (c->native) {
        // The clause's values taken out of its text, the statements of rows of one kind are
        // one, kept prepared; a text that still names its row is not kept.
        QString kind;
        std::vector<DBDialect::Literal> literals;
        std::vector<zeviq::ZKValue> values;
        QVarLengthArray<DBBind, 16> all;
        const bool shaped = d->dialect.literalsAsParameters(statement, kind, literals, true) &&
                            std::count_if(literals.begin(), literals.end(), [](const auto &l) {
                                return l.kind == DBDialect::Literal::Given;
                            }) == binds.size();
        if (shaped) {
            values.reserve(literals.size());
            int given = 0;
            for (const DBDialect::Literal &l : literals)
                if (l.kind == DBDialect::Literal::Given) {
                    all.append(binds[given++]);
                } else if (l.kind == DBDialect::Literal::Integer) {
                    values.emplace_back(static_cast<long long>(l.integer));
                    all.append(DBBind{&values.back(), DB_TYPE_INT64});
                } else {
                    values.emplace_back(toZK(l.text));
                    all.append(DBBind{&values.back(), DB_TYPE_TEXT});
                }
        }
        c->changed = 0;
        int64_t id = 0;
        const auto &bound = shaped ? all : binds;
        if (unsigned status =
                c->native->execute(shaped ? kind : statement, bound.data(),
                                   static_cast<int>(bound.size()), c->changed, id, shaped))
            return d->fail(c, status, t_lastError);
    } else {
        QVariantList variants;
        variants.reserve(binds.size());
        for (const DBBind &b : binds)
            variants << dbToVariant(*b.value, b.type, d->dialect);
        if (unsigned status = d->run(statement, variants))
            return status;
    }
    if (c->changed == 0)
        return dbFail(DB_STATUS_NO_ROW, QStringLiteral("no row of table %1 matches").arg(table()));
    return 0;
}

unsigned DBDatabase::checkTable(DBDataObject &record)
{
    QString table;
    const db_fielddef *defs = nullptr;
    if (unsigned status = recordTable(record, table, defs))
        return status;
    zeviq::ZKArray<DBTableField> fields;
    record.getTableFieldDefs(fields);
    zeviq::ZKArray<DBTableIndex> indexes;
    record.getTableIndexDefs(indexes);
    return checkTable(record.tableName(), fields.toVector(), indexes.toVector(),
                      record.tableVersion());
}

zeviq::ZKString DBDatabase::sqlDateString(const zeviq::ZKDate &date) const
{
    if (date.isEmpty())
        return zeviq::ZKString("NULL");
    return sqlDateString(date.year(), date.month(), date.day());
}

zeviq::ZKString DBDatabase::sqlQuote(const zeviq::ZKString &text) const
{
    return zeviq::ZKString(
        (d ? d->dialect : DBDialect()).quoteText(std::u16string_view(text.u16())));
}

zeviq::ZKString DBDatabase::sqlDateString(int year, int month, int day) const
{
    if (year <= 0 || month < 1 || month > 12 || day < 1 || day > 31)
        return zeviq::ZKString("NULL");
    const DBDialect dialect = d ? d->dialect : DBDialect();
    return toZK(dialect.dateLiteral(year, month, day));
}

zeviq::ZKString DBDatabase::sqlBooleanString(bool value) const
{
    const DBDialect dialect = d ? d->dialect : DBDialect();
    return toZK(dialect.booleanLiteral(value));
}

zeviq::ZKString DBDatabase::sqlLikeWildcard() const
{
    const DBDialect dialect = d ? d->dialect : DBDialect();
    return toZK(dialect.likeWildcard());
}

zeviq::ZKString DBDatabase::sqlLikeEscape(const zeviq::ZKString &text) const
{
    const DBDialect dialect = d ? d->dialect : DBDialect();
    return toZK(dialect.likeEscaped(toQt(text)));
}

zeviq::ZKString DBDatabase::sqlLikeEscapeClause() const
{
    const DBDialect dialect = d ? d->dialect : DBDialect();
    return toZK(dialect.likeEscapeClause());
}

zeviq::ZKString DBDatabase::sqlIdentifier(const zeviq::ZKString &name) const
{
    // Record classes quote a name for every statement they write: kept in the text's own form.
    const std::u16string &n = name.u16();
    if (!DBDialect::isValidIdentifier(n))
        return zeviq::ZKString();
    // A valid name holds no quote character, so nothing in it is doubled.
    const auto [open, close] = (d ? d->dialect : DBDialect()).identifierQuotes();
    std::u16string quoted;
    quoted.reserve(n.size() + 2);
    quoted += open;
    quoted += n;
    quoted += close;
    return zeviq::ZKString(std::move(quoted));
}

DBBusyDeadline::DBBusyDeadline(int ms) : m_previous(t_busyDeadline)
{
    t_busyDeadline =
        std::min(t_busyDeadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
}

DBBusyDeadline::~DBBusyDeadline() { t_busyDeadline = m_previous; }

bool DBBusyDeadline::passed() { return std::chrono::steady_clock::now() >= t_busyDeadline; }

} // namespace db
