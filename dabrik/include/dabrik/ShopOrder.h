// The web shop's orders, their lines and their VAT lines.
#ifndef DABRIK_SHOPORDER_H
#define DABRIK_SHOPORDER_H

#include "dabrik/ShopRecord.h"
#include "zeviq/ZKMoney.h"

// The columns without accessors (basketcode, shipping, shippingmethod, vat, total and the
// payment columns) are read and written by name.
class ShopOrder : public ShopRecord<ShopOrder> {
public:
    static constexpr const char *TableName = "shoporder";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 39;
    static constexpr bool FillsCode = true;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int customer() const { return getInt32("customer", 0); }
    void customer(int value) { set("customer", value); }
    bool cancelled() const { return getBoolean("cancelled", false); }
    void cancelled(bool value) { set("cancelled", value); }
    bool paid() const { return getBoolean("paid", false); }
    void paid(bool value) { set("paid", value); }
    bool shipped() const { return getBoolean("shipped", false); }
    void shipped(bool value) { set("shipped", value); }
    bool complete() const { return getBoolean("complete", false); }
    void complete(bool value) { set("complete", value); }
    zeviq::ZKMoney price() const { return getMoney("price"); }
    void price(const zeviq::ZKMoney &value) { set("price", value); }
    zeviq::ZKString message() const { return getString("message", zeviq::ZKString()); }
    void message(const zeviq::ZKString &value) { set("message", value); }
    zeviq::ZKString billingname() const { return getString("billingname", zeviq::ZKString()); }
    void billingname(const zeviq::ZKString &value) { set("billingname", value); }
    zeviq::ZKString billingcompany() const
    {
        return getString("billingcompany", zeviq::ZKString());
    }
    void billingcompany(const zeviq::ZKString &value) { set("billingcompany", value); }
    zeviq::ZKString billingstreet() const { return getString("billingstreet", zeviq::ZKString()); }
    void billingstreet(const zeviq::ZKString &value) { set("billingstreet", value); }
    zeviq::ZKString billingtown() const { return getString("billingtown", zeviq::ZKString()); }
    void billingtown(const zeviq::ZKString &value) { set("billingtown", value); }
    zeviq::ZKString billingcounty() const { return getString("billingcounty", zeviq::ZKString()); }
    void billingcounty(const zeviq::ZKString &value) { set("billingcounty", value); }
    zeviq::ZKString billingpostcode() const
    {
        return getString("billingpostcode", zeviq::ZKString());
    }
    void billingpostcode(const zeviq::ZKString &value) { set("billingpostcode", value); }
    zeviq::ZKString billingcountry() const
    {
        return getString("billingcountry", zeviq::ZKString());
    }
    void billingcountry(const zeviq::ZKString &value) { set("billingcountry", value); }
    zeviq::ZKString deliveryname() const { return getString("deliveryname", zeviq::ZKString()); }
    void deliveryname(const zeviq::ZKString &value) { set("deliveryname", value); }
    zeviq::ZKString deliverycompany() const
    {
        return getString("deliverycompany", zeviq::ZKString());
    }
    void deliverycompany(const zeviq::ZKString &value) { set("deliverycompany", value); }
    zeviq::ZKString deliverystreet() const
    {
        return getString("deliverystreet", zeviq::ZKString());
    }
    void deliverystreet(const zeviq::ZKString &value) { set("deliverystreet", value); }
    zeviq::ZKString deliverytown() const { return getString("deliverytown", zeviq::ZKString()); }
    void deliverytown(const zeviq::ZKString &value) { set("deliverytown", value); }
    zeviq::ZKString deliverycounty() const
    {
        return getString("deliverycounty", zeviq::ZKString());
    }
    void deliverycounty(const zeviq::ZKString &value) { set("deliverycounty", value); }
    zeviq::ZKString deliverypostcode() const
    {
        return getString("deliverypostcode", zeviq::ZKString());
    }
    void deliverypostcode(const zeviq::ZKString &value) { set("deliverypostcode", value); }
    zeviq::ZKString deliverycountry() const
    {
        return getString("deliverycountry", zeviq::ZKString());
    }
    void deliverycountry(const zeviq::ZKString &value) { set("deliverycountry", value); }
};

// An order line; orderline, unitprice, lineprice, vatrate and vat by name. Line codes need
// not be unique: a shared one loads one of its lines.
class ShopOrderItem : public ShopRecord<ShopOrderItem> {
public:
    static constexpr const char *TableName = "shoporderitem";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 40;
    static constexpr bool FillsCode = true;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int order() const { return getInt32("orderid", 0); }
    void order(int value) { set("orderid", value); }
    int quantity() const { return getInt32("quantity", 0); }
    void quantity(int value) { set("quantity", value); }
    int item() const { return getInt32("item", 0); }
    void item(int value) { set("item", value); }
    zeviq::ZKString title() const { return getString("title", zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set("title", value); }
    int itemtype() const { return getInt32("itemtype", 0); }
    void itemtype(int value) { set("itemtype", value); }
    zeviq::ZKString vatcode() const { return getString("vatcode", zeviq::ZKString()); }
    void vatcode(const zeviq::ZKString &value) { set("vatcode", value); }
    bool stockreserved() const { return getBoolean("stockreserved", false); }
    void stockreserved(bool value) { set("stockreserved", value); }
    bool stockallocated() const { return getBoolean("stockallocated", false); }
    void stockallocated(bool value) { set("stockallocated", value); }

    // The stock item type word of the line's item type.
    zeviq::ZKString itemtypeAsString() const;
};

// A VAT line of an order; rate and amount by name. Its code holds four characters, so an
// empty one stays empty rather than becoming the id.
class ShopOrderVAT : public ShopRecord<ShopOrderVAT> {
public:
    static constexpr const char *TableName = "shopordervat";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 45;
    static constexpr bool FillsCode = false;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int order() const { return getInt32("orderid", 0); }
    void order(int value) { set("orderid", value); }
};

#endif
