// The facility record: its columns, and the save that lets a facility take another number.
#include "dabrik/Facility.h"

db::db_fielddef Facility::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"name", db::DB_TYPE_TEXT, 64, 0},
    {"description", db::DB_TYPE_TEXT, 250, 0},
    {"maxvisitors", db::DB_TYPE_INT32, 4, 0},
    {"enrollment", db::DB_TYPE_INT32, 4, 0},
    {"usesalesvalue", db::DB_TYPE_INT8, 1, 0},
    {"salesaddamount", db::DB_TYPE_INT32, 4, 0},
    {"salesaddtype", db::DB_TYPE_INT8, 4, 0},
    {"salesredeemamount", db::DB_TYPE_INT32, 4, 0},
    {"salesredeemtype", db::DB_TYPE_INT8, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef Facility::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

bool Facility::save(bool force)
{
    // The number saved with the row becomes the one a later update looks for; otherwise a
    // second save after a renumbering would look for the old number and store nothing.
    const bool done = saveRecord(SaveKeyed, IdCounter, force);
    if (done)
        saveIdentifier();
    return done;
}

bool Facility::remove() { return removeRecord(RemoveKeepRecord); }
