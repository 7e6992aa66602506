// Stock levels: one row per item code with the pieces in stock and reserved.
#ifndef DABRIK_STOCK_H
#define DABRIK_STOCK_H

#include "dabrik/DataObject.h"

class Stock : public DataRecord<Stock> {
public:
    static constexpr const char *TableName = "stock";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    Stock();

    int item() const { return getInt32("item", 0); }
    void item(int value) { set("item", value); }
    zeviq::ZKString code() const { return getString("code", zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set("code", value); }
    int level() const { return getInt32("stocklevel", 0); }
    void level(int value) { set("stocklevel", value); }
    int reserved() const { return getInt32("stockreserved", 0); }
    void reserved(int value) { set("stockreserved", value); }
    int available() const { return level() - reserved(); }

    static bool loadRecords(zeviq::ZKArray<Stock> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<Stock> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);

    bool load(const zeviq::ZKString &code);
    // Inserts when new or forced, else updates the row of the record's code; an update that
    // finds no row of that code fails.
    virtual bool save(bool forceInsert);
    // Deletes the row of the record's code; a record that was not loaded gives true.
    virtual bool remove();

private:
    zeviq::ZKString whereCode() const;
};

#endif
