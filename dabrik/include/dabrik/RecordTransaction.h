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

    // Runs write in a transaction of its own until it is committed, again after a failure the
    // database gave for a conflict with another workstation (a deadlock, a lock time-out, a
    // key another made first), at most attempts times. A busy SQLite file, a lost connection
    // or a closed database end it at once, the busy time having been waited already. False,
    // with the failure's status, when nothing was written.
    template <class Write>
    static bool retried(int attempts, Write &&write)
    {
        for (int attempt = 1;; ++attempt) {
            unsigned failure;
            {
                RecordTransaction transaction;
                if (transaction.isOpen() && write(*transaction.database()) && transaction.commit())
                    return true;
                failure = zk_status_getLastError();
            }
            if (failure != DB_STATUS_SQL_ERROR || attempt >= attempts) {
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
