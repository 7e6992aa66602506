// The flag definition record: its definitions, save, type words and colours.
#include "dabrik/ContactFlag.h"

#include "dabrik/Dabrik.h"

db::db_fielddef ContactFlag::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"vtext", db::DB_TYPE_TEXT, 64, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},        {"color", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef ContactFlag::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

bool ContactFlag::save(bool) { return saveRecord(SaveStandard, IdCounter, false); }

zeviq::ZKString ContactFlag::typeString() const
{
    const char *key = type() == Warning ? "typewarning"
                      : type() == Error ? "typeerror"
                                        : "typeinfo";
    return theDabrik.loadString("ContactFlag", key, zeviq::ZKString());
}

unsigned ContactFlag::typeColor() const
{
    switch (type()) {
    case Warning: return WarningColor;
    case Error: return ErrorColor;
    default: return color();
    }
}
