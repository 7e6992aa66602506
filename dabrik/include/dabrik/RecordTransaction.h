// A transaction on the attached database around the statements that write one record with
// its companions, so that either all of them are stored or none.
#ifndef DABRIK_RECORDTRANSACTION_H
#define DABRIK_RECORDTRANSACTION_H

#include "dabrik/Dabrik.h"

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

private:
    db::DBGeneralDatabase *m_db;
    bool m_open;
};

#endif
