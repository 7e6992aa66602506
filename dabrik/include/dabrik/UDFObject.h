// The definitions of user-defined fields of contacts and vehicles: one row per field, naming
// the column that the field's data table gets.
#ifndef DABRIK_UDFOBJECT_H
#define DABRIK_UDFOBJECT_H

#include "dabrik/Dabrik.h"
#include "dabrik/DataObject.h"
#include "dorvex/DBDatabase.h"
#include "zeviq/ZKLocalTime.h"

class UDFObject : public DataObject {
public:
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    UDFObject() = default;
    UDFObject(const UDFObject &) = default;
    UDFObject &operator=(const UDFObject &) = default;
    ~UDFObject() override = default;

    using DataObject::getTableFieldDefs;
    using DataObject::getTableIndexDefs;
    bool getTableFieldDefs(db::db_fielddef *&defs) const override;
    bool getTableIndexDefs(db::db_indexdef *&defs) const override;

    // The definition of a field name.
    virtual bool load(const zeviq::ZKString &fieldname);
    // Updates a loaded definition (found by the name it was read with) unless forced, else
    // inserts it.
    virtual bool save(bool force);

    zeviq::ZKString fieldname() const { return getString(zeviq::zkName<"fieldname">()); }
    void fieldname(const zeviq::ZKString &value) { set(zeviq::zkName<"fieldname">(), value); }
    int fieldtype() const { return getInt32(zeviq::zkName<"fieldtype">(), 0); }
    void fieldtype(int value) { set(zeviq::zkName<"fieldtype">(), value); }
    int fieldsize() const { return getInt32(zeviq::zkName<"fieldsize">(), 0); }
    void fieldsize(int value) { set(zeviq::zkName<"fieldsize">(), value); }
    zeviq::ZKString fielddesc() const { return getString(zeviq::zkName<"fielddesc">()); }
    void fielddesc(const zeviq::ZKString &value) { set(zeviq::zkName<"fielddesc">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    void created(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"created">(), value); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }
    void updated(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"updated">(), value); }

    // Definitions are equal when they name the same field.
    bool operator==(const UDFObject &other) const { return fieldname() == other.fieldname(); }

    // Whether a definition may become a column: a name of "udf_" and 1 to 20 of a-z, 0-9 and
    // "_", and type 1 (boolean), 4 (integer), 8 (date) or 11 (text of 1 to 99 characters).
    // Definitions come from other databases and imports too, so nothing else is taken.
    static bool isValidDefinition(const zeviq::ZKString &name, int type, int size);
    bool isValid() const { return isValidDefinition(fieldname(), fieldtype(), fieldsize()); }

protected:
    // "select * from <table> [where] [order]" on a database, by field name when no order is
    // given; a where text that does not begin with "where" is refused.
    static bool selectDefinitions(db::DBDatabase &database, const zeviq::ZKString &table,
                                  const zeviq::ZKString &where, const zeviq::ZKString &order,
                                  db::DBRecordSet &rows);
};

// The definitions table of T, with its loads, which order by field name.
template <class T>
class UDFTable : public UDFObject {
public:
    static constexpr int TableVersion = 1;
    static zeviq::ZKString getTableName() { return zeviq::ZKString(T::TableName); }
    static int getTableVersion() { return TableVersion; }
    zeviq::ZKString tableName() const override { return getTableName(); }
    int tableVersion() const override { return TableVersion; }

    static bool loadRecords(zeviq::ZKArray<T> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order)
    {
        db::DBGeneralDatabase *db = theDabrik.getDB();
        if (!db) {
            records.clear();
            return false;
        }
        return loadRecordsFromDB(*db, records, where, order);
    }
    // The same on another database than the library's.
    static bool loadRecordsFromDB(db::DBDatabase &database, zeviq::ZKArray<T> &records,
                                  const zeviq::ZKString &where, const zeviq::ZKString &order)
    {
        records.clear();
        db::DBRecordSet rows;
        if (!selectDefinitions(database, getTableName(), where, order, rows))
            return false;
        takeRows(records, rows);
        return true;
    }
};

class ContactUDF : public UDFTable<ContactUDF> {
public:
    static constexpr const char *TableName = "contactudf";
};

class VehicleUDF : public UDFTable<VehicleUDF> {
public:
    static constexpr const char *TableName = "vehicleudf";
};

#endif
