// The monitoring-duty log record: its table and the save that numbers new entries.
#include "dabrik/QDXMonitorLog.h"

// Stores duty log entries, each with a member, a time and the place and terminal it came from.
// Loaded entries keep their id when saved, others get a new one.
db::db_fielddef QDXMonitorLog::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"member", db::DB_TYPE_INT32, 4, 0},
    {"logtime", db::DB_TYPE_TIMESTAMP, 8, 0}, {"organisation", db::DB_TYPE_INT32, 4, 0},
    {"facility", db::DB_TYPE_INT32, 4, 0},    {"location", db::DB_TYPE_TEXT, 32, 0},
    {"hostname", db::DB_TYPE_TEXT, 32, 0},    {"terminal", db::DB_TYPE_INT32, 4, 0},
    {"software", db::DB_TYPE_INT32, 4, 0},    {"operator", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef QDXMonitorLog::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

bool QDXMonitorLog::save(bool)
{
    // Kept so that a failed save can give the record back the id it came with.
    const zeviq::ZKValue given = getValue("id");
    if (!isLoaded())
        id(0);
    if (saveRecord(SaveStandard, IdCounter, false))
        return true;
    set("id", given);
    return false;
}
