// The shipping methods of the shop, grouped by country, and the process-wide cache that lists
// and names them.
#ifndef DABRIK_SHIPPINGTYPE_H
#define DABRIK_SHIPPINGTYPE_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"

class ShippingType : public DataRecord<ShippingType> {
public:
    static constexpr const char *TableName = "shippingtype";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 69;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int country() const { return getInt32(zeviq::zkName<"country">(), 0); }
    void country(int value) { set(zeviq::zkName<"country">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    int weightFrom() const { return getInt32(zeviq::zkName<"weightfrom">(), 0); }
    void weightFrom(int value) { set(zeviq::zkName<"weightfrom">(), value); }
    // 0: no upper limit.
    int weightTo() const { return getInt32(zeviq::zkName<"weightto">(), 0); }
    void weightTo(int value) { set(zeviq::zkName<"weightto">(), value); }
    double valueFrom() const { return getDouble(zeviq::zkName<"valuefrom">(), 0.0); }
    void valueFrom(double value) { set(zeviq::zkName<"valuefrom">(), value); }
    double valueTo() const { return getDouble(zeviq::zkName<"valueto">(), 0.0); }
    void valueTo(double value) { set(zeviq::zkName<"valueto">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    zeviq::ZKString weightFromAsString() const;
    zeviq::ZKString weightToAsString() const;  // empty for 0
    zeviq::ZKString valueFromAsString() const; // "%.2f"
    zeviq::ZKString valueToAsString() const;   // "%.2f", empty when not above 0

    virtual bool load(int id) { return loadById(id); }
    // A new type, or any when forced, is inserted with the next id of counter 69; a loaded
    // one updates the row of its id.
    virtual bool save(bool forceInsert);
    // Deletes the row of the id; the record is cleared.
    virtual bool remove();

    static bool loadRecords(zeviq::ZKArray<ShippingType> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<ShippingType> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecordsForCountry(zeviq::ZKArray<ShippingType> &rows, int country);
    // Replaces the types of a country in one transaction: a type given whose id a stored type
    // of the country has updates it (so its costs still find it), any other is inserted, and
    // the stored types not given are deleted. On a failure the stored types and the types
    // given stay as they were.
    static bool saveRecordsForCountry(zeviq::ZKArray<ShippingType> &rows, int country);

    // The cache of every type, read again by the first use after it is more than 30 s old by
    // the library's clock. The objects it hands out stay valid and unchanged until the
    // library exits: a reload keeps the object of an unchanged row and makes a fresh one for
    // a changed row. Any thread may use it.
    static void updateCachedRecords();
    // Copies of the cached types, in id order.
    static void loadCachedRecords(zeviq::ZKArray<ShippingType> &rows);
    // Saves the type (its result is not looked at) and appends a copy to the cache.
    static ShippingType *create(ShippingType &type);
    // The cached type of the id, or a placeholder "ShippingType #<id>", made once per id and
    // never stored.
    static ShippingType *findOrCreate(int id);
    // Empty for id 0, else the title of findOrCreate(id).
    static zeviq::ZKString getName(int id);
    // Forgets the cached types, so the next use reads them again; objects handed out stay.
    static void forgetCachedRecords();
    // Deletes every object the cache made; only when the library exits.
    static void releaseCache();
};

#endif
