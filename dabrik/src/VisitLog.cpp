// The visit log record: its table, the save that keeps the id the database gave, and the
// id repair of older databases.
#include "dabrik/VisitLog.h"

#include "dabrik/AutoIncrementRepair.h"

db::db_fielddef VisitLog::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"member", db::DB_TYPE_INT32, 4, 0},
    {"logtime", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"logcode", db::DB_TYPE_INT32, 4, 0},
    {"guests", db::DB_TYPE_INT32, 4, 0},
    {"session", db::DB_TYPE_TEXT, 32, 0},
    {"organisation", db::DB_TYPE_INT32, 4, 0},
    {"facility", db::DB_TYPE_INT32, 4, 0},
    {"location", db::DB_TYPE_TEXT, 32, 0},
    {"hostname", db::DB_TYPE_TEXT, 32, 0},
    {"terminal", db::DB_TYPE_INT32, 4, 0},
    {"software", db::DB_TYPE_INT32, 4, 0},
    {"operator", db::DB_TYPE_INT32, 4, 0},
    {"wzqfromregion", db::DB_TYPE_BOOLEAN, 1, 0},
    {"wzqvisitdays", db::DB_TYPE_INT32, 4, 0},
    {"wzqdistance", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef VisitLog::IndexDefs[] = {
    {"primary", "id", 1},
    // The kiosk counts a member's entries at every scan.
    {"memberlog", "member,organisation,logcode", 0},
    // The member record page reads a member's newest visits.
    {"memberlogtime", "member,logtime", 0},
    {nullptr, nullptr, 0},
};

bool VisitLog::save(bool)
{
    // The id of the row this record inserted last is not a caller's choice for the next row.
    if (!isLoaded() && m_insertedId != 0 && id() == m_insertedId)
        id(0);
    const bool done = saveRecord(SaveStandard, 0, false);
    if (done && !isLoaded())
        m_insertedId = id();
    return done;
}

unsigned VisitLog::checkAutoIncrementStatus(void *)
{
    VisitLog prototype;
    dabrik::repairAutoIncrementId("VisitLogAutoInc", prototype);
    return 0;
}
