#include "dorvex/DBDataObject.h"

#include "DBRecordSetData.h"
#include "DBValues.h"

namespace db {

void DBDataObject::clear()
{
    zeviq::ZKDataObject::clear();
    m_loaded = false;
}

void DBDataObject::set(const zeviq::ZKString &name, const zeviq::ZKValue &value)
{
    zeviq::ZKDataObject::set(name, value);
    m_changed = true;
}

bool DBDataObject::loadCurrentRecord(DBRecordSet &rows)
{
    if (!rows.hasCurrent())
        return false;
    clear();
    const DBRecordSet::Data *d = rows.data();
    const DBRecord &row = rows.current();
    zeviq::ZKArray<DBTableField> fields;
    getTableFieldDefs(fields);
    for (int i = 0; i < d->columns.size(); ++i) {
        const zeviq::ZKString name = row.columnName(i);
        int type = 0;
        for (const DBTableField &f : fields)
            if (f.name.equalsIgnoreCase(name)) {
                type = f.type;
                break;
            }
        zeviq::ZKValue v;
        if (row.getValue(i, v, type))
            zeviq::ZKDataObject::set(type ? fieldName(fields, name) : name, v);
    }
    m_loaded = true;
    m_changed = false;
    saveIdentifier();
    return true;
}

zeviq::ZKString DBDataObject::fieldName(const zeviq::ZKArray<DBTableField> &fields, const zeviq::ZKString &column)
{
    for (const DBTableField &f : fields)
        if (f.name.equalsIgnoreCase(column))
            return f.name;
    return column;
}

zeviq::ZKStringArray DBDataObject::keyColumns() const
{
    zeviq::ZKStringArray keys;
    zeviq::ZKArray<DBTableIndex> indexes;
    getTableIndexDefs(indexes);
    const DBTableIndex *key = nullptr;
    for (const DBTableIndex &i : indexes)
        if (i.name.equalsIgnoreCase("primary")) {
            key = &i;
            break;
        }
    if (!key)
        for (const DBTableIndex &i : indexes)
            if (i.unique) {
                key = &i;
                break;
            }
    if (!key) {
        keys.add(zeviq::ZKString("id"));
        return keys;
    }
    for (const zeviq::ZKString &c : key->columns.split(u',', false))
        keys.add(c.stripped());
    return keys;
}

void DBDataObject::saveIdentifier()
{
    m_savedId.clear();
    for (const zeviq::ZKString &c : keyColumns()) {
        zeviq::ZKValue v;
        if (get(c, v))
            m_savedId.set(c, v);
    }
}

zeviq::ZKValue DBDataObject::getSavedIdentifier(const zeviq::ZKString &column) const
{
    zeviq::ZKValue v;
    m_savedId.get(column, v);
    return v;
}

int DBDataObject::getFieldType(const zeviq::ZKString &name) const
{
    db_fielddef *defs = nullptr;
    if (!getTableFieldDefs(defs) || !defs)
        return 0;
    for (const db_fielddef *f = defs; f->name; ++f)
        if (name.equalsIgnoreCase(zeviq::ZKString(f->name)))
            return f->type;
    return 0;
}

bool DBDataObject::isTableField(const zeviq::ZKString &name) const { return getFieldType(name) != 0; }

bool DBDataObject::getTableFieldDefs(zeviq::ZKArray<DBTableField> &fields) const
{
    fields.clear();
    db_fielddef *defs = nullptr;
    if (!getTableFieldDefs(defs) || !defs)
        return false;
    for (const db_fielddef *f = defs; f->name; ++f)
        fields.add(DBTableField{zeviq::ZKString(f->name), f->type, f->size, f->flags});
    return true;
}

bool DBDataObject::getTableIndexDefs(zeviq::ZKArray<DBTableIndex> &indexes) const
{
    indexes.clear();
    db_indexdef *defs = nullptr;
    if (!getTableIndexDefs(defs) || !defs)
        return false;
    for (const db_indexdef *i = defs; i->name; ++i)
        indexes.add(DBTableIndex{zeviq::ZKString(i->name), zeviq::ZKString(i->columns ? i->columns : ""), i->unique != 0});
    return true;
}

bool DBDataObject::getTableFieldDefs(db_fielddef *&defs) const
{
    defs = nullptr;
    return false;
}

bool DBDataObject::getTableIndexDefs(db_indexdef *&defs) const
{
    defs = nullptr;
    return false;
}

} // namespace db
