// db::DBGeneralDatabase: the shared database with the library's own tables.
#ifndef DORVEX_DBGENERALDATABASE_H
#define DORVEX_DBGENERALDATABASE_H

#include <memory>

#include "dorvex/DBDatabase.h"
#include "dorvex/DBGeneralDatabaseJob.h"

namespace db {

// The shared database of the suite: the connection of DBDatabase plus the library's own
// tables (dboption for options, idctrl for id counters, dblock for record locks; their
// layout is in docs/database.md), which open() creates when they are missing.
class DBGeneralDatabase : public DBDatabase {
public:
    DBGeneralDatabase();
    DBGeneralDatabase(const DBGeneralDatabase &other);
    DBGeneralDatabase &operator=(const DBGeneralDatabase &other);
    ~DBGeneralDatabase() override;

    unsigned open(int type, const zeviq::ZKString &params) override;
    // Gives up the record locks this database holds, then closes it.
    unsigned close() override;

    // Options by section and key (compared ignoring case).
    int getOptionInteger(const zeviq::ZKString &section, const zeviq::ZKString &key,
                         int defaultValue);
    zeviq::ZKString getOptionString(const zeviq::ZKString &section, const zeviq::ZKString &key,
                                    const zeviq::ZKString &defaultValue);
    unsigned setOptionInteger(const zeviq::ZKString &section, const zeviq::ZKString &key,
                              int value);
    unsigned setOptionString(const zeviq::ZKString &section, const zeviq::ZKString &key,
                             const zeviq::ZKString &value);
    unsigned removeOption(const zeviq::ZKString &section, const zeviq::ZKString &key);

    // The number of rows of a table; where is empty or a whole clause beginning with
    // "where". -1 when the query fails.
    int getRecordCount(const zeviq::ZKString &table, const zeviq::ZKString &where);

    // The next id of a counter, one sequence per key text; with take the counter moves on,
    // atomically, so that no two connections anywhere get the same id. A counter without a
    // row starts at 1. 0 when the database fails.
    int getNextID(int counter, const zeviq::ZKString &key, bool take);
    unsigned setNextID(int counter, const zeviq::ZKString &key, int value);

    // Record locks against other users (other open databases, in this or another process or
    // workstation). Refused at once when another holder has the lock, unless force; a lock
    // whose holder has gone (closed, ended or crashed) is taken over.
    bool lockRecord(int id, int type, bool force);
    bool lockRecord(const zeviq::ZKString &key, int type, bool force);
    bool unlockRecord(int id, int type);
    bool unlockRecord(const zeviq::ZKString &key, int type);

    // Creates or extends the tables of every registered record class; the first failure's
    // status, after all were tried.
    virtual unsigned checkTables();
    // Runs the registered open or close jobs in the order they were registered, each once;
    // the first failure's status, after all ran.
    virtual unsigned runOpenJobs();
    virtual unsigned runCloseJobs();

    // Enters a record class; the prototype must live for the whole process. A second entry
    // of the same class name replaces the first.
    static unsigned registerDataObject(const char *className, DBDataObject *prototype);
    static unsigned registerOpenJob(DBGeneralDatabaseJob *job);
    static unsigned registerCloseJob(DBGeneralDatabaseJob *job);

    struct General;

private:
    std::shared_ptr<General> g;
};

} // namespace db

#endif
