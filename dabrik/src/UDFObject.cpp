// The user-defined field definitions: their table's columns, load, save and the rule for
// names and types that may become columns.
#include "dabrik/UDFObject.h"

using zeviq::ZKString;

// Holds the definitions of extra fields, one row per field name, and decides which names and types
// may become table columns. A definition is loaded and saved by its name through the base record's
// keyed helpers. The check in isValidDefinition() is a separate step that save() does not run
// itself.
db::db_fielddef UDFObject::FieldDefs[] = {
    {"fieldname", db::DB_TYPE_TEXT, 32, 0},   {"fieldtype", db::DB_TYPE_INT32, 4, 0},
    {"fieldsize", db::DB_TYPE_INT32, 4, 0},   {"fielddesc", db::DB_TYPE_TEXT, 64, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef UDFObject::IndexDefs[] = {
    {"primary", "fieldname", 1},
    {nullptr, nullptr, 0},
};

bool UDFObject::getTableFieldDefs(db::db_fielddef *&defs) const
{
    defs = FieldDefs;
    return true;
}

bool UDFObject::getTableIndexDefs(db::db_indexdef *&defs) const
{
    defs = IndexDefs;
    return true;
}

bool UDFObject::load(const ZKString &name) { return loadByKey("fieldname", name); }

bool UDFObject::save(bool force) { return saveRecord(SaveKeyed, 0, force); }

bool UDFObject::isValidDefinition(const ZKString &name, int type, int size)
{
    // The length counts what follows the four characters of the prefix: "udf_" alone gives 0 and
    // is refused, "udf_a" gives 1 and passes. The longest name has 24 characters and so fits the
    // 32 of the fieldname column.
    const int length = name.length() - 4;
    if (!name.startsWith("udf_") || length < 1 || length > 20)
        return false;
    for (int i = 4; i < name.length(); ++i) {
        const char16_t c = name.charAt(i);
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    }
    switch (type) {
    case db::DB_TYPE_BOOLEAN:
    case db::DB_TYPE_INT32:
    case db::DB_TYPE_DATE: return true;
    // Only text looks at the size; the other accepted types ignore it.
    case db::DB_TYPE_TEXT: return size >= 1 && size <= 99;
    default: return false;
    }
}

bool UDFObject::selectDefinitions(db::DBDatabase &database, const ZKString &table,
                                  const ZKString &where, const ZKString &order,
                                  db::DBRecordSet &rows)
{
    // Emptied first, so a refused call does not leave the rows of an earlier one.
    rows.clear();
    const ZKString name = database.sqlIdentifier(table);
    if (name.isEmpty() || (!where.isEmpty() && !isWhereClause(where)))
        return false;
    ZKString sql = ZKString("select * from ") + name;
    if (!where.isEmpty())
        sql += ZKString(" ") + where;
    // A caller's order is appended as it stands and must bring its own "order by".
    sql += order.isEmpty() ? ZKString(" order by ") + database.sqlIdentifier("fieldname")
                           : ZKString(" ") + order;
    return database.execute(sql, rows) == 0;
}
