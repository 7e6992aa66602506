// CardField: a custom field of a card type, by which card texts name it (table cardfield).
#ifndef PELLUM_CARDFIELD_H
#define PELLUM_CARDFIELD_H

#include "dorvex/DBDataObject.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

namespace db {
class DBDatabase;
}

// A card type's custom field: its name and the text shown for it, keyed by type and name.
class CardField : public db::DBDataObject {
public:
    static constexpr const char *TableName = "cardfield";
    static db::db_fielddef FieldDefs[];

    CardField() = default;
    CardField(const CardField &) = default;
    CardField &operator=(const CardField &) = default;
    ~CardField() override = default;

    zeviq::ZKString tableName() const override { return TableName; }
    bool getTableFieldDefs(db::db_fielddef *&defs) const override;
    bool getTableIndexDefs(db::db_indexdef *&defs) const override;
    using db::DBDataObject::getTableFieldDefs;
    using db::DBDataObject::getTableIndexDefs;

    // The row of the type and name; the loaded flag becomes whether it was found.
    virtual bool load(const zeviq::ZKString &name, int type);
    // Stamps the record, then inserts it when it was not loaded or when forced, else updates
    // the row of its type and name.
    virtual bool save(bool force);
    // Deletes the row of its type and name; false for a record that was not loaded.
    virtual bool remove();

    int type() const { return getInt32("type", 0); }
    void type(int value) { set("type", value); }
    zeviq::ZKString name() const { return getString("name", zeviq::ZKString()); }
    void name(const zeviq::ZKString &value) { set("name", value); }
    zeviq::ZKString description() const { return getString("description", zeviq::ZKString()); }
    void description(const zeviq::ZKString &value) { set("description", value); }

    // The rows of the where clause (empty, or a whole clause beginning with "where"), by type
    // and name. False when the query failed or no database is attached.
    static bool loadRecords(zeviq::ZKArray<CardField> &records, const zeviq::ZKString &where);
    static bool loadRecordsForType(zeviq::ZKArray<CardField> &records, int type);

private:
    zeviq::ZKString whereKey(db::DBDatabase &db) const;
};

#endif
