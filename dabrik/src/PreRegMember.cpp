// The pre-registration record: its table, the load by code or id, the save and the remove
// that lets a pre-registration become one member only.
#include "dabrik/PreRegMember.h"

#include "dabrik/Dabrik.h"

using zeviq::ZKString;

// Stores people's details before they become members, in rows found by id or by code. A record has
// to be loaded or saved before it can be removed, and the result of remove() tells the caller
// whether it was the one that took the row away.
db::db_fielddef PreRegMember::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"code", db::DB_TYPE_TEXT, 16, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"memberid", db::DB_TYPE_INT32, 4, 0},    {"title", db::DB_TYPE_TEXT, 8, 0},
    {"name", db::DB_TYPE_TEXT, 32, 0},        {"surname", db::DB_TYPE_TEXT, 32, 0},
    {"gender", db::DB_TYPE_INT32, 4, 0},      {"birthday", db::DB_TYPE_DATE, 8, 0},
    {"username", db::DB_TYPE_TEXT, 16, 0},    {"password", db::DB_TYPE_TEXT, 64, 0},
    {"street", db::DB_TYPE_TEXT, 256, 0},     {"town", db::DB_TYPE_TEXT, 48, 0},
    {"county", db::DB_TYPE_TEXT, 48, 0},      {"postcode", db::DB_TYPE_TEXT, 16, 0},
    {"country", db::DB_TYPE_TEXT, 48, 0},     {"phone", db::DB_TYPE_TEXT, 20, 0},
    {"mobile", db::DB_TYPE_TEXT, 20, 0},      {"email", db::DB_TYPE_TEXT, 64, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef PreRegMember::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "code", 1},
    {nullptr, nullptr, 0},
};

bool PreRegMember::load(const ZKString &code) { return loadByKey("code", code); }

bool PreRegMember::load(int id) { return loadById(id); }

bool PreRegMember::save()
{
    const bool done = saveRecord(SaveStandard, IdCounter, false);
    // A stored record counts as loaded, so remove() accepts it without a fresh load.
    if (done)
        setLoaded(true);
    return done;
}

bool PreRegMember::remove()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    // The order matters: the row count belongs to the delete just run. If someone else deleted the
    // row first, the count is 0 and the result is false.
    return removeRecord(RemoveLoadedOnly) && db && db->changedRowCount() == 1;
}
