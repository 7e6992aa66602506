// The weight-banded prices of a shipping type.
#ifndef DABRIK_SHIPPINGCOST_H
#define DABRIK_SHIPPINGCOST_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

class ShippingCost : public DataRecord<ShippingCost> {
public:
    static constexpr const char *TableName = "shippingcost";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 70;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int weightFrom() const { return getInt32(zeviq::zkName<"weightfrom">(), 0); }
    void weightFrom(int value) { set(zeviq::zkName<"weightfrom">(), value); }
    // 0: no upper limit.
    int weightTo() const { return getInt32(zeviq::zkName<"weightto">(), 0); }
    void weightTo(int value) { set(zeviq::zkName<"weightto">(), value); }
    double price() const { return getDouble(zeviq::zkName<"price">(), 0.0); }
    void price(double value) { set(zeviq::zkName<"price">(), value); }
    int weightStep() const { return getInt32(zeviq::zkName<"weightstep">(), 0); }
    void weightStep(int value) { set(zeviq::zkName<"weightstep">(), value); }
    double priceStep() const { return getDouble(zeviq::zkName<"pricestep">(), 0.0); }
    void priceStep(double value) { set(zeviq::zkName<"pricestep">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    zeviq::ZKString weightFromAsString() const;
    zeviq::ZKString weightToAsString() const; // empty for 0
    zeviq::ZKString weightStepAsString() const;
    zeviq::ZKString priceAsString() const;     // "%.2f"
    zeviq::ZKString priceStepAsString() const; // "%.2f"
    // Rounded to the nearest hundredth; NaN is zero, values out of range saturate.
    zeviq::ZKMoney priceAsMoney() const { return zeviq::ZKMoney(price()); }
    zeviq::ZKMoney priceStepAsMoney() const { return zeviq::ZKMoney(priceStep()); }

    virtual bool load(int id) { return loadById(id); }
    // A new cost, or any when forced, is inserted with the next id of counter 70; a loaded
    // one updates the row of its id.
    virtual bool save(bool forceInsert);
    // Deletes the row of the id; the record is cleared.
    virtual bool remove();

    // Ordered by type, then weightfrom, unless an order is given.
    static bool loadRecords(zeviq::ZKArray<ShippingCost> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<ShippingCost> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecordsForType(zeviq::ZKArray<ShippingCost> &rows, int type);
    // Replaces the costs of a type by the costs given, inserted under new ids, in one
    // transaction: on a failure the stored costs and the costs given stay as they were.
    static bool saveRecordsForType(zeviq::ZKArray<ShippingCost> &rows, int type);
};

#endif
