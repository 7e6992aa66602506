// The places of stock items in the six-level classification, one row per place.
#ifndef DABRIK_STOCKENTRY_H
#define DABRIK_STOCKENTRY_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"

class StockEntry : public DataRecord<StockEntry> {
public:
    static constexpr const char *TableName = "stockentry";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 32;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int item() const { return getInt32(zeviq::zkName<"item">(), 0); }
    void item(int value) { set(zeviq::zkName<"item">(), value); }
    int zone() const { return getInt32(zeviq::zkName<"zone">(), 0); }
    void zone(int value) { set(zeviq::zkName<"zone">(), value); }
    int department() const { return getInt32(zeviq::zkName<"department">(), 0); }
    void department(int value) { set(zeviq::zkName<"department">(), value); }
    int category() const { return getInt32(zeviq::zkName<"category">(), 0); }
    void category(int value) { set(zeviq::zkName<"category">(), value); }
    int subcategory() const { return getInt32(zeviq::zkName<"subcategory">(), 0); }
    void subcategory(int value) { set(zeviq::zkName<"subcategory">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int subtype() const { return getInt32(zeviq::zkName<"subtype">(), 0); }
    void subtype(int value) { set(zeviq::zkName<"subtype">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    virtual bool load(int id) { return loadById(id); }
    // A loaded entry updates the row of its id; any other is inserted with the next id of
    // counter 32.
    virtual bool save();
    // Deletes the row of the id; the record is cleared.
    virtual bool remove();

    static bool loadRecords(zeviq::ZKArray<StockEntry> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<StockEntry> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecordsForItem(zeviq::ZKArray<StockEntry> &rows, int item);
    // Replaces the entries of an item in one transaction: an entry whose id a stored entry of
    // the item has updates it, any other is inserted, and the stored entries not given are
    // deleted. On a failure the stored entries and the entries given stay as they were.
    static bool saveRecordsForItem(zeviq::ZKArray<StockEntry> &rows, int item);
    static bool removeRecordsForItem(int item);
};

#endif
