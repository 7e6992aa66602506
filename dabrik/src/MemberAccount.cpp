// The member account record: its table and its load by kind, organisation and owner.
#include "dabrik/MemberAccount.h"

// The id is flagged as auto-increment, so the database numbers the accounts; there is no counter
// as for the reward entries.
db::db_fielddef MemberAccount::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"organisation", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},
    {"owner", db::DB_TYPE_INT32, 4, 0},
    {"amount", db::DB_TYPE_MONEY, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef MemberAccount::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "type,organisation,owner", 0},
    {nullptr, nullptr, 0},
};

// Finds an account without knowing its id. The three columns are those of the secondary index, so
// a change to this condition should go together with that index.
bool MemberAccount::load(int type, int organisation, int owner)
{
    return loadWhere(zeviq::ZKString::format("where type = %d and organisation = %d and owner = %d",
                                             type, organisation, owner));
}
