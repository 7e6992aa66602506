// Brands of stock items.
#ifndef DABRIK_STOCKBRAND_H
#define DABRIK_STOCKBRAND_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"

class StockBrand : public DataRecord<StockBrand> {
public:
    static constexpr const char *TableName = "stockbrand";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 42;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    zeviq::ZKString name() const { return getString(zeviq::zkName<"name">(), zeviq::ZKString()); }
    void name(const zeviq::ZKString &value) { set(zeviq::zkName<"name">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    virtual bool load(const zeviq::ZKString &code);
    virtual bool load(int id);
    // A loaded brand updates the row of its id; any other is inserted with the next id of
    // counter 42.
    virtual bool save();
    // Deletes the row of the id; the values stay, the record is no longer loaded.
    virtual bool remove();

    static bool loadRecords(zeviq::ZKArray<StockBrand> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<StockBrand> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
};

#endif
