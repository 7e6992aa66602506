// A transaction on the attached database around the statements that write one record with
// its companions, so that either all of them are stored or none.
#ifndef DABRIK_RECORDTRANSACTION_H
#define DABRIK_RECORDTRANSACTION_H

#include "dabrik/Dabrik.h"
#include "dorvex/DBStatus.h"
#include "trevik/zk_status.h"

// Begins at construction; rolls back at destruction unless committed. Nests as the database
// library's transactions do.
class RecordTransaction {
public:
    RecordTransaction() : m_db(theDabrik.getDB()), m_open(m_db && m_db->beginTransaction() == 0) {}
    ~RecordTransaction()
    {
        if (m_open)
            m_db->rollbackTransaction();
    }
    RecordTransaction(const RecordTransaction &) = delete;
    RecordTransaction &operator=(const RecordTransaction &) = delete;

    bool isOpen() const { return m_open; }
    db::DBGeneralDatabase *database() const { return m_db; }
    bool commit()
    {
        if (!m_open)
            return false;
        m_open = false;
        return m_db->commitTransaction() == 0;
    }

    // Runs write as one unit of work of the database library (DBDatabase::runTransaction): in
    // a transaction of its own until it is committed, again from its start after a conflict
    // with another workstation or node (a deadlock, a lock time-out, a write committed first),
    // and, at most attempts times, after a key another made first or a unit whose every try
    // met a conflict. A busy SQLite file, a
    // lost connection or a closed database end it at once, the busy time having been waited
    // already. False, with the last failure's status, when nothing was written.
    // write may run more than once: it must only write the database, never show a result.
    template <class Write>
    static bool retried(int attempts, Write &&write)
    {
        db::DBGeneralDatabase *db = theDabrik.getDB();
        if (!db) {
            db::DBDatabase::setLastError(ZK_STATUS_NOT_OPEN, "no database is attached");
            return false;
        }
        for (int attempt = 1;; ++attempt) {
            const unsigned failure = db->runTransaction([&]() -> unsigned {
                if (write(*db))
                    return 0;
                const unsigned status = zk_status_getLastError();
                return status ? status : DB_STATUS_SQL_ERROR;
            });
            if (failure == 0)
                return true;
            // A cluster's hot row can outlast one unit's tries: the whole unit again.
            if ((failure != DB_STATUS_SQL_ERROR && failure != DB_STATUS_CONFLICT) ||
                attempt >= attempts) {
                zk_status_setLastError(failure);
                return false;
            }
        }
    }

private:
    db::DBGeneralDatabase *m_db;
    bool m_open;
};

#endif
