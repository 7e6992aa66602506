// Quantity price bands, each belonging to what its type and item name (a stock category of
// level type and id item, for the administration program).
#ifndef DABRIK_STOCKCOST_H
#define DABRIK_STOCKCOST_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

class StockCost : public DataRecord<StockCost> {
public:
    static constexpr const char *TableName = "stockcost";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 43;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int item() const { return getInt32(zeviq::zkName<"item">(), 0); }
    void item(int value) { set(zeviq::zkName<"item">(), value); }
    int qtyFrom() const { return getInt32(zeviq::zkName<"qtyfrom">(), 0); }
    void qtyFrom(int value) { set(zeviq::zkName<"qtyfrom">(), value); }
    // 0: no upper limit.
    int qtyTo() const { return getInt32(zeviq::zkName<"qtyto">(), 0); }
    void qtyTo(int value) { set(zeviq::zkName<"qtyto">(), value); }
    double price() const { return getDouble(zeviq::zkName<"price">(), 0.0); }
    void price(double value) { set(zeviq::zkName<"price">(), value); }
    bool priceIncludesVAT() const { return getBoolean(zeviq::zkName<"pricevatflag">(), false); }
    void priceIncludesVAT(bool value) { set(zeviq::zkName<"pricevatflag">(), value); }
    zeviq::ZKString priceVATCode() const
    {
        return getString(zeviq::zkName<"pricevatcode">(), zeviq::ZKString());
    }
    void priceVATCode(const zeviq::ZKString &value) { set(zeviq::zkName<"pricevatcode">(), value); }
    double shipping() const { return getDouble(zeviq::zkName<"shipping">(), 0.0); }
    void shipping(double value) { set(zeviq::zkName<"shipping">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    zeviq::ZKString qtyFromAsString() const;
    // Empty for an open band.
    zeviq::ZKString qtyToAsString() const;
    zeviq::ZKString priceAsString() const;    // "%.3f"
    zeviq::ZKString shippingAsString() const; // "%.2f"
    // Rounded to the nearest hundredth; NaN is zero, values out of range saturate.
    zeviq::ZKMoney priceAsMoney() const { return zeviq::ZKMoney(price()); }
    zeviq::ZKMoney shippingAsMoney() const { return zeviq::ZKMoney(shipping()); }

    // Bands are equal when their item and quantities are; type and prices are not compared.
    bool operator==(const StockCost &other) const;

    virtual bool load(int id) { return loadById(id); }
    // A new band, or any when forced, is inserted with the next id of counter 43; a loaded one
    // updates the row of its id.
    virtual bool save(bool forceInsert);
    // Deletes the row of the id; the record is cleared.
    virtual bool remove();

    static bool loadRecords(zeviq::ZKArray<StockCost> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<StockCost> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecordsForTypeAndItem(zeviq::ZKArray<StockCost> &rows, int type, int item);
    // Replaces every band of (type, item) by the bands given, inserted under new ids, in one
    // transaction: on a failure the stored bands and the bands given stay as they were.
    static bool saveRecordsForTypeAndItem(zeviq::ZKArray<StockCost> &rows, int type, int item);
};

#endif
