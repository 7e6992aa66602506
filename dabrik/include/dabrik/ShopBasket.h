// The web shop's baskets and their lines.
#ifndef DABRIK_SHOPBASKET_H
#define DABRIK_SHOPBASKET_H

#include "dabrik/ShopRecord.h"

class ShopBasket : public ShopRecord<ShopBasket> {
public:
    static constexpr const char *TableName = "shopbasket";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 44;
    static constexpr bool FillsCode = true;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int owner() const { return getInt32("owner", 0); }
    void owner(int value) { set("owner", value); }
    zeviq::ZKString authcode() const { return getString("authcode", zeviq::ZKString()); }
    void authcode(const zeviq::ZKString &value) { set("authcode", value); }
    zeviq::ZKString returnurl() const { return getString("returnurl", zeviq::ZKString()); }
    void returnurl(const zeviq::ZKString &value) { set("returnurl", value); }
};

// A basket line, keyed by basket and line.
class ShopBasketItem : public DataRecord<ShopBasketItem> {
public:
    static constexpr const char *TableName = "shopbasketitem";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int basket() const { return getInt32("basket", 0); }
    void basket(int value) { set("basket", value); }
    int line() const { return getInt32("line", 0); }
    void line(int value) { set("line", value); }
    int item() const { return getInt32("item", 0); }
    void item(int value) { set("item", value); }
    int quantity() const { return getInt32("quantity", 0); }
    void quantity(int value) { set("quantity", value); }
    zeviq::ZKLocalTime created() const { return getTime("created"); }
    zeviq::ZKLocalTime updated() const { return getTime("updated"); }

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
