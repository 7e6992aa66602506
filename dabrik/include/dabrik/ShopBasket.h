// The web shop's baskets and their lines.
#ifndef DABRIK_SHOPBASKET_H
#define DABRIK_SHOPBASKET_H

#include "dabrik/ShopRecord.h"

// Maps a basket and its lines onto the tables shopbasket and shopbasketitem, each accessor reading
// or writing one named column of the record. A basket takes its id from counter 44 when save()
// inserts it, and an empty code then becomes that id in eight digits, so id 37 gives 00000037.
// Lines have no id of their own and are found by basket and line, so a new basket is saved first
// and its fresh id then goes into its lines.
class ShopBasket : public ShopRecord<ShopBasket> {
public:
    static constexpr const char *TableName = "shopbasket";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 44;
    static constexpr bool FillsCode = true;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int owner() const { return getInt32(zeviq::zkName<"owner">(), 0); }
    void owner(int value) { set(zeviq::zkName<"owner">(), value); }
    zeviq::ZKString authcode() const
    {
        return getString(zeviq::zkName<"authcode">(), zeviq::ZKString());
    }
    void authcode(const zeviq::ZKString &value) { set(zeviq::zkName<"authcode">(), value); }
    zeviq::ZKString returnurl() const
    {
        return getString(zeviq::zkName<"returnurl">(), zeviq::ZKString());
    }
    void returnurl(const zeviq::ZKString &value) { set(zeviq::zkName<"returnurl">(), value); }
};

// A basket line, keyed by basket and line.
class ShopBasketItem : public DataRecord<ShopBasketItem> {
public:
    static constexpr const char *TableName = "shopbasketitem";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int basket() const { return getInt32(zeviq::zkName<"basket">(), 0); }
    void basket(int value) { set(zeviq::zkName<"basket">(), value); }
    int line() const { return getInt32(zeviq::zkName<"line">(), 0); }
    void line(int value) { set(zeviq::zkName<"line">(), value); }
    int item() const { return getInt32(zeviq::zkName<"item">(), 0); }
    void item(int value) { set(zeviq::zkName<"item">(), value); }
    int quantity() const { return getInt32(zeviq::zkName<"quantity">(), 0); }
    void quantity(int value) { set(zeviq::zkName<"quantity">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    virtual bool load(int basket, int line);
    // A loaded line updates the row of the basket and line it now holds; any other is
    // inserted as the caller keyed it.
    virtual bool save();
    virtual bool remove();

    bool operator==(const ShopBasketItem &other) const
    {
        return basket() == other.basket() && line() == other.line();
    }

    // In basket and line order unless an order is given.
    static bool loadRecords(zeviq::ZKArray<ShopBasketItem> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<ShopBasketItem> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);

private:
    zeviq::ZKString whereLine() const;
};

#endif
