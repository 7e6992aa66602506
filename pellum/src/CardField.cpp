// The card field record: its table and its load, save and remove by type and name.
#include "pellum/CardField.h"

#include "pellum/Pellum.h"
#include "src/RecordRows.h"
#include "zeviq/ZKLocalTime.h"

using zeviq::ZKString;

// Stores card field records, each keyed by the pair of type and name. The calls that reach the
// database fetch it from thePellum first and return false when there is none. The loaded flag that
// load sets steers the rest: save inserts a record that was not loaded and updates one that was,
// and remove refuses one that was not. The list ends at the DB_TYPE_END entry, so new columns go
// before it.
db::db_fielddef CardField::FieldDefs[] = {
    {"type", db::DB_TYPE_INT32, 4, 0},        {"name", db::DB_TYPE_TEXT, 32, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"description", db::DB_TYPE_TEXT, 80, 0}, {nullptr, db::DB_TYPE_END, 0, 0},
};

bool CardField::getTableFieldDefs(db::db_fielddef *&defs) const
{
    defs = FieldDefs;
    return true;
}

bool CardField::getTableIndexDefs(db::db_indexdef *&defs) const
{
    // The table has no index.
    defs = nullptr;
    return false;
}

// Builds the clause from the type and name the record holds now. The name goes through sqlQuote
// because it is free text.
ZKString CardField::whereKey(db::DBDatabase &db) const
{
    return ZKString::format("where type = %d and name = ", type()) + db.sqlQuote(name());
}

bool CardField::load(const ZKString &name, int type)
{
    db::DBDatabase *db = thePellum.getDB();
    if (!db)
        return false;
    const bool found = db->getRecord(*this, ZKString::format("where type = %d and name = ", type) +
                                                db->sqlQuote(name)) == 0;
    // A failed lookup clears the flag too, so a later save inserts.
    setLoaded(found);
    return found;
}

bool CardField::save(bool force)
{
    db::DBDatabase *db = thePellum.getDB();
    if (!db)
        return false;
    const zeviq::ZKLocalTime now = zeviq::ZKLocalTime::now();
    set("updated", now);
    // With force even a loaded record is inserted. A creation time that is already set is kept.
    if (!isLoaded() || force) {
        if (getValue("created").isEmpty())
            set("created", now);
        return db->insertRecord(*this) == 0;
    }
    return db->updateRecord(*this, whereKey(*db)) == 0;
}

bool CardField::remove()
{
    db::DBDatabase *db = thePellum.getDB();
    if (!db || !isLoaded())
        return false;
    return db->execute("delete from " + db->sqlIdentifier(TableName) + " " + whereKey(*db)) == 0;
}

bool CardField::loadRecords(zeviq::ZKArray<CardField> &records, const ZKString &where)
{
    records.clear();
    db::DBDatabase *db = thePellum.getDB();
    if (!db)
        return false;
    ZKString sql = "select * from " + db->sqlIdentifier(TableName);
    // The caller passes a whole clause, with the word where; the ordering is appended after it.
    if (!where.isEmpty())
        sql += " " + where;
    sql += " order by type, name";
    return pellum::detail::loadRows(*db, sql, records);
}

bool CardField::loadRecordsForType(zeviq::ZKArray<CardField> &records, int type)
{
    return loadRecords(records, ZKString::format("where type = %d", type));
}
