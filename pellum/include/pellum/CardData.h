// CardData: the card data row of a member type or pass type (table carddata).
#ifndef PELLUM_CARDDATA_H
#define PELLUM_CARDDATA_H

#include "dorvex/DBDataObject.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKString.h"

// One row per member type (card type 1) and pass type (card type 2), keyed by type and id.
// The data is kept as it was given; this library does not read it.
class CardData : public db::DBDataObject {
public:
    static constexpr const char *TableName = "carddata";
    // The most data a row holds.
    static constexpr size_t MaxDataSize = 512000;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    CardData() = default;
    CardData(const CardData &) = default;
    CardData &operator=(const CardData &) = default;
    ~CardData() override = default;

    zeviq::ZKString tableName() const override { return TableName; }
    bool getTableFieldDefs(db::db_fielddef *&defs) const override;
    bool getTableIndexDefs(db::db_indexdef *&defs) const override;
    using db::DBDataObject::getTableFieldDefs;
    using db::DBDataObject::getTableIndexDefs;

    // The row of (id, type); the loaded flag becomes whether it was found. False without an
    // attached database.
    virtual bool load(int id, int type);
    // Stamps the record, then inserts it when it was not loaded or when forced (created set
    // when it has none), else updates the row of its id and type. False without an attached
    // database, and, writing nothing, when the data is longer than MaxDataSize.
    virtual bool save(bool force);

    int id() const { return getInt32("id", 0); }
    void id(int value) { set("id", value); }
    int type() const { return getInt32("type", 0); }
    void type(int value) { set("type", value); }
    zeviq::ZKString name() const { return getString("name", zeviq::ZKString()); }
    void name(const zeviq::ZKString &value) { set("name", value); }
    zeviq::ZKBuffer data() const { return getValue("data").toBuffer(); }
    void data(const zeviq::ZKBuffer &value) { set("data", value); }

    // The whole file becomes the data; a file that cannot be read changes nothing.
    void readFromFile(const zeviq::ZKString &path);
    // Writes the data, when there is any, to the file (made or emptied); failures are silent.
    void writeToFile(const zeviq::ZKString &path) const;

    // Every row of the where clause (empty, or a whole clause beginning with "where"), by type
    // and id, with every column but data. False when the query failed or no database is
    // attached.
    static bool loadRecordsWithoutData(zeviq::ZKArray<CardData> &records,
                                       const zeviq::ZKString &where);
};

#endif
