// Record of the postal addresses that contacts and contact groups hold in their five
// address slots.
#ifndef DABRIK_ADDRESS_H
#define DABRIK_ADDRESS_H

#include "dabrik/DataObject.h"

class Address : public DataRecord<Address> {
public:
    static constexpr const char *TableName = "address";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 9;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // The slots of an owner, numbered as the address's type.
    enum Slot { Home = 0, Business = 1, Invoice = 2, Delivery = 3, Other = 4, SlotCount = 5 };

    explicit Address(const zeviq::ZKString &street = zeviq::ZKString(),
                     const zeviq::ZKString &town = zeviq::ZKString(),
                     const zeviq::ZKString &county = zeviq::ZKString(),
                     const zeviq::ZKString &postcode = zeviq::ZKString(),
                     const zeviq::ZKString &country = zeviq::ZKString());
    Address(const Address &) = default;
    Address &operator=(const Address &) = default;
    ~Address() override = default;

    // Updates a loaded record unless forced; else inserts under a new id of counter 9,
    // whatever id it held. The loaded flag is left alone.
    virtual bool save(bool force);

    // "address": the non-empty parts on lines of their own; else the column.
    zeviq::ZKString getString(const zeviq::ZKString &name) const override;
    using DataObject::getString;

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKString contact() const { return getString(zeviq::zkName<"contact">()); }
    void contact(const zeviq::ZKString &value) { set(zeviq::zkName<"contact">(), value); }
    zeviq::ZKString company() const { return getString(zeviq::zkName<"company">()); }
    void company(const zeviq::ZKString &value) { set(zeviq::zkName<"company">(), value); }
    zeviq::ZKString street() const { return getString(zeviq::zkName<"street">()); }
    void street(const zeviq::ZKString &value) { set(zeviq::zkName<"street">(), value); }
    zeviq::ZKString town() const { return getString(zeviq::zkName<"town">()); }
    void town(const zeviq::ZKString &value) { set(zeviq::zkName<"town">(), value); }
    zeviq::ZKString county() const { return getString(zeviq::zkName<"county">()); }
    void county(const zeviq::ZKString &value) { set(zeviq::zkName<"county">(), value); }
    zeviq::ZKString postcode() const { return getString(zeviq::zkName<"postcode">()); }
    void postcode(const zeviq::ZKString &value) { set(zeviq::zkName<"postcode">(), value); }
    zeviq::ZKString country() const { return getString(zeviq::zkName<"country">()); }
    void country(const zeviq::ZKString &value) { set(zeviq::zkName<"country">(), value); }

    // The kind word of the record's type, and of a slot number (empty outside 0 to 4).
    zeviq::ZKString typeAsString() const { return typeAsString(type()); }
    static zeviq::ZKString typeAsString(int slot);

    // Street, town, county, postcode and country, the empty ones left out, joined with the
    // separator.
    zeviq::ZKString toString(const zeviq::ZKString &separator) const;
};

#endif
