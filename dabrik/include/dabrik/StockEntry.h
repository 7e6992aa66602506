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

    int id() const { return getInt32("id", 0); }
    void id(int value) { set("id", value); }
    int item() const { return getInt32("item", 0); }
    void item(int value) { set("item", value); }
    int zone() const { return getInt32("zone", 0); }
    void zone(int value) { set("zone", value); }
    int department() const { return getInt32("department", 0); }
    void department(int value) { set("department", value); }
    int category() const { return getInt32("category", 0); }
    void category(int value) { set("category", value); }
    int subcategory() const { return getInt32("subcategory", 0); }
    void subcategory(int value) { set("subcategory", value); }
    int type() const { return getInt32("type", 0); }
    void type(int value) { set("type", value); }
    int subtype() const { return getInt32("subtype", 0); }
    void subtype(int value) { set("subtype", value); }
    zeviq::ZKLocalTime created() const { return getTime("created"); }
    zeviq::ZKLocalTime updated() const { return getTime("updated"); }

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
