// The card design table's definitions.
#include "pellum/CardDesign.h"

db::db_fielddef CardDesign::FieldDefs[] = {
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"id", db::DB_TYPE_INT32, 4, 0},          {"type", db::DB_TYPE_INT32, 4, 0},
    {"name", db::DB_TYPE_TEXT, 128, 0},       {"filetype", db::DB_TYPE_TEXT, 8, 0},
    {"data", db::DB_TYPE_BLOB, 0, 0},         {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef CardDesign::IndexDefs[] = {
    {"primary", "type,name", 1},
    {nullptr, nullptr, 0},
};

bool CardDesign::getTableFieldDefs(db::db_fielddef *&defs) const
{
    defs = FieldDefs;
    return true;
}

bool CardDesign::getTableIndexDefs(db::db_indexdef *&defs) const
{
    defs = IndexDefs;
    return true;
}
