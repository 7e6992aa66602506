// The organisation record and the job that gives a new database its organisation "Default".
#include "dabrik/Organisation.h"

#include "dabrik/Dabrik.h"

db::db_fielddef Organisation::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"name", db::DB_TYPE_TEXT, 64, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef Organisation::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

unsigned Organisation::checkOrganisationInfo(void *)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db || db->getRecordCount(TableName, zeviq::ZKString()) != 0)
        return 0;
    Organisation standard;
    standard.name("Default");
    standard.save(false);
    return 0;
}
