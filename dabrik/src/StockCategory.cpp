// The stock category record: its table's definitions.
#include "dabrik/StockCategory.h"

db::db_fielddef StockCategory::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"code", db::DB_TYPE_TEXT, 32, 0},
    {"title", db::DB_TYPE_TEXT, 64, 0},       {"type", db::DB_TYPE_INT32, 4, 0},
    {"message", db::DB_TYPE_TEXT, 4096, 0},   {"description", db::DB_TYPE_TEXT, 4096, 0},
    {"minorder", db::DB_TYPE_INT32, 4, 0},    {"maxorder", db::DB_TYPE_INT32, 4, 0},
    {"multiple", db::DB_TYPE_INT32, 4, 0},    {"hidden", db::DB_TYPE_BOOLEAN, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef StockCategory::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "code", 1},
    {nullptr, nullptr, 0},
};
