// The card data record: its table, its load and save by type and id, its data kept in files,
// and the listing without the data.
#include "pellum/CardData.h"

#include "pellum/Pellum.h"
#include "src/RecordRows.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKLocalTime.h"

using zeviq::ZKString;

db::db_fielddef CardData::FieldDefs[] = {
    {"type", db::DB_TYPE_INT32, 4, 0},        {"id", db::DB_TYPE_INT32, 4, 0},
    {"name", db::DB_TYPE_TEXT, 32, 0},        {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"data", db::DB_TYPE_BLOB, 0, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef CardData::IndexDefs[] = {
    {"primary", "type,id", 1},
    {nullptr, nullptr, 0},
};

bool CardData::getTableFieldDefs(db::db_fielddef *&defs) const
{
    defs = FieldDefs;
    return true;
}

bool CardData::getTableIndexDefs(db::db_indexdef *&defs) const
{
    defs = IndexDefs;
    return true;
}

bool CardData::load(int id, int type)
{
    db::DBDatabase *db = thePellum.getDB();
    if (!db)
        return false;
    const bool found =
        db->getRecord(*this, ZKString::format("where id = %d and type = %d", id, type)) == 0;
    setLoaded(found);
    return found;
}

bool CardData::save(bool force)
{
    db::DBDatabase *db = thePellum.getDB();
    if (!db || data().size() > MaxDataSize)
        return false;
    const zeviq::ZKLocalTime now = zeviq::ZKLocalTime::now();
    set("updated", now);
    if (!isLoaded() || force) {
        if (getValue("created").isEmpty())
            set("created", now);
        return db->insertRecord(*this) == 0;
    }
    return db->updateRecord(*this, ZKString::format("where id = %d and type = %d", id(), type())) ==
           0;
}

void CardData::readFromFile(const ZKString &path)
{
    std::string bytes;
    if (zeviq::ZKFile::readFile(path, bytes) == 0)
        data(zeviq::ZKBuffer(bytes.data(), bytes.size()));
}

void CardData::writeToFile(const ZKString &path) const
{
    const zeviq::ZKBuffer bytes = data();
    if (bytes.isEmpty())
        return;
    zeviq::ZKFile file;
    if (file.open(path, zeviq::ZKFile::Write | zeviq::ZKFile::New, 0600) == 0)
        file.write(bytes.data(), bytes.size());
}

bool CardData::loadRecordsWithoutData(zeviq::ZKArray<CardData> &records, const ZKString &where)
{
    records.clear();
    db::DBDatabase *db = thePellum.getDB();
    if (!db)
        return false;
    ZKString columns;
    for (const db::db_fielddef *f = FieldDefs; f->name; ++f) {
        if (ZKString(f->name) == "data")
            continue;
        if (!columns.isEmpty())
            columns += ", ";
        columns += db->sqlIdentifier(f->name);
    }
    ZKString sql = "select " + columns + " from " + db->sqlIdentifier(TableName);
    if (!where.isEmpty())
        sql += " " + where;
    sql += " order by type, id";
    return pellum::detail::loadRows(*db, sql, records);
}
