// What an open database keeps: its dialect and the connections of its threads (private).
#ifndef DORVEX_DBDATABASEIMPL_H
#define DORVEX_DBDATABASEIMPL_H

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "DBDialect.h"
#include "DBNative.h"
#include "DBRecordSetData.h"
#include "dorvex/DBDatabase.h"

namespace db {

// The connection of one thread to an open database.
struct DBThreadConnection {
    QString name;
    QSqlDatabase db;
    int transactionDepth = 0;
    bool transactionFailed = false;
    // The outermost transaction is begun on the server with its first statement, so that one
    // in which nothing runs costs nothing.
    bool beginPending = false;
    // A node of a MariaDB cluster, where another node's write can end a transaction between
    // its statements without the next statement always being told.
    bool clusterNode = false;
    size_t server = 0; // its server in the database's list of hosts
    int changed = 0;
    QHash<QString, QSqlQuery> prepared; // the layer's own statements, prepared once
    // The engine's own interface for the hot paths; null where the library has none.
    std::unique_ptr<DBNativeConnection> native;
    // What the definitions of a record class give, worked out once per connection.
    struct RecordShape {
        const db_fielddef *defs = nullptr;
        zeviq::ZKString table;
        unsigned status = 0;                // the definitions' failure, else 0
        std::vector<zeviq::ZKString> names; // the columns' names as records hold them
        std::vector<std::pair<std::vector<uint64_t>, QString>> inserts; // by columns given
        std::vector<std::pair<std::vector<uint64_t>, QString>> updates; // their SET, likewise
        QString select;                                                 // of every column
    };
    std::vector<RecordShape> shapes;

    ~DBThreadConnection();
};

// The shared state of an open database: what it takes to connect, and a connection per
// thread. Copies of a DBDatabase share it.
struct DBDatabase::Impl : std::enable_shared_from_this<DBDatabase::Impl> {
    ~Impl();

    int type = 0;
    QString params;
    DBDialect dialect;
    QString driver;       // Qt SQL driver name
    QString databaseName; // file name, database name or ODBC connection string
    QString displayName;  // the database's name for messages
    QString host;
    int port = 0;
    // The servers of the native MySQL client, tried in their order; several make a unit of
    // work leave a mark (dbunit) so that one whose session was lost can be run again on the
    // next without being applied twice.
    struct Server {
        QString host;
        int port = 0;
    };
    std::vector<Server> servers;
    // A server of the list that failed is passed over until its time to be tried again, which
    // doubles with each failure; while it is down a connection stays on a later one.
    struct ServerState {
        std::chrono::steady_clock::time_point retryAt{};
        std::chrono::steady_clock::time_point probedUntil{}; // a thread is trying it again
        std::chrono::milliseconds pause{0};
        bool failed = false;
    };
    std::vector<ServerState> serverStates; // under mutex
    bool marksUnits() const { return servers.size() > 1; }
    QString user;
    QString password;
    QString connectOptions;
    QString fileName;
    bool madeEmpty = false; // the file was new; its first connection chooses its journal
    quint64 serial = 0;

    std::mutex mutex;
    bool closed = false;
    std::map<std::thread::id, std::shared_ptr<DBThreadConnection>> connections;

    // The calling thread's connection, opened on first use.
    unsigned connection(std::shared_ptr<DBThreadConnection> &conn);
    // The same for a statement to run: a transaction waiting for its first statement is begun.
    unsigned statementConnection(std::shared_ptr<DBThreadConnection> &conn);
    // Opens a connection that no thread shares (used to hold a session for as long as the
    // database is open).
    // servedBy, when given, receives the index of the server of the list that took it.
    unsigned openConnection(const QString &name, QSqlDatabase &db, size_t *servedBy = nullptr);
    // The same on one server of the list; a server that failed before gets a short time-out.
    unsigned openOn(const QString &name, QSqlDatabase &db, const Server &server,
                    bool failedBefore = false);
    // On a SQLite file: the journal and sync of a connection just opened.
    unsigned chooseJournal(QSqlDatabase &db);
    // Whether an idle connection on the list's server `at` should move to an earlier one,
    // whose time to be tried again has come; claims that try for the calling thread.
    bool earlierServerDue(size_t at);
    void serverFailed(size_t at);
    void serverAnswered(size_t at);
    void dropThread(std::thread::id id);
    // Gives up the calling thread's connection if it is still this one.
    void forget(const DBThreadConnection *conn);
    void closeAll();

    // Runs one of the layer's own statements with bound values. Rows, when asked for, are
    // read in full; insertId receives the id the database gave an inserted row.
    unsigned run(const QString &sql, const QVariantList &binds = {},
                 DBRecordSet::Data *rows = nullptr, QVariant *insertId = nullptr,
                 bool cache = false);
    // One try of run; schemaChanged tells that SQLite found the schema changed under the
    // statement, which then ran nothing and was forgotten.
    unsigned runOnce(const QString &sql, const QVariantList &binds, DBRecordSet::Data *rows,
                     QVariant *insertId, bool cache, bool &schemaChanged);

    // Runs SQL text from a caller: one statement only.
    unsigned runText(const QString &sql, DBRecordSet::Data *rows = nullptr);
    // The same into a record set of the caller, through the engine's own interface where
    // there is one.
    unsigned query(const QString &sql, DBRecordSet &rows);
    // Records a failure on the connection; one the server dropped is given up outside a
    // transaction, so that the thread's next call connects afresh.
    unsigned fail(const std::shared_ptr<DBThreadConnection> &c, unsigned status,
                  const QString &text);
};

// Records the calling thread's last failure and returns the status.
unsigned dbFail(unsigned status, const QString &text);
void dbClearError();
// Waits a random time that grows with the tries made, so that writers that met each other do
// not meet again.
void dbBackOff(int attempt);
// The status for a driver error: a broken or missing server, a refused login, or a refused
// statement.
unsigned dbStatusForError(const class QSqlError &error, unsigned fallback);
// Turns a value of a result into the library's type code.
int dbTypeCodeForMeta(int metaType);

// Whether a file system of this type (statfs's f_type) is one that other machines reach.
bool dbNetworkFileSystemType(long type);
// Whether the folder of a file lies on such a file system; tests put another in its place.
extern bool (*dbOnNetworkFileSystem)(const QString &file);

} // namespace db

#endif
