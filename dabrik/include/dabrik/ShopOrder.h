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
    // save() draws an id from this counter when it inserts an order, replacing whatever id the
    // record held. Lines and VAT lines therefore take their orderid after the order's first save;
    // a loaded order keeps its id.
    static constexpr int IdCounter = 39;
    // An order saved with an empty code gets its id padded to eight digits, 1234 becoming
    // 00001234, while a code set beforehand is left alone. Padding never cuts, so a nine-digit id
    // gives nine characters.
    static constexpr bool FillsCode = true;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int customer() const { return getInt32(zeviq::zkName<"customer">(), 0); }
    void customer(int value) { set(zeviq::zkName<"customer">(), value); }
    // The four status switches are separate columns, each read as false when unset. No setter
    // touches another: marking an order paid and shipped leaves complete as it was.
    bool cancelled() const { return getBoolean(zeviq::zkName<"cancelled">(), false); }
    void cancelled(bool value) { set(zeviq::zkName<"cancelled">(), value); }
    bool paid() const { return getBoolean(zeviq::zkName<"paid">(), false); }
    void paid(bool value) { set(zeviq::zkName<"paid">(), value); }
    bool shipped() const { return getBoolean(zeviq::zkName<"shipped">(), false); }
    void shipped(bool value) { set(zeviq::zkName<"shipped">(), value); }
    bool complete() const { return getBoolean(zeviq::zkName<"complete">(), false); }
    void complete(bool value) { set(zeviq::zkName<"complete">(), value); }
    // Typed as ZKMoney, whereas ShippingCost::price() is a double; ShippingCost::priceAsMoney()
    // gives the form that matches this one.
    zeviq::ZKMoney price() const { return getMoney(zeviq::zkName<"price">()); }
    void price(const zeviq::ZKMoney &value) { set(zeviq::zkName<"price">(), value); }
    zeviq::ZKString message() const
    {
        return getString(zeviq::zkName<"message">(), zeviq::ZKString());
    }
    void message(const zeviq::ZKString &value) { set(zeviq::zkName<"message">(), value); }
    // The billing address is seven text columns in the order's own row, not looked up through
    // customer(). A missing part reads as an empty string, so callers cannot tell it from a blank
    // one.
    zeviq::ZKString billingname() const
    {
        return getString(zeviq::zkName<"billingname">(), zeviq::ZKString());
    }
    void billingname(const zeviq::ZKString &value) { set(zeviq::zkName<"billingname">(), value); }
    zeviq::ZKString billingcompany() const
    {
        return getString(zeviq::zkName<"billingcompany">(), zeviq::ZKString());
    }
    void billingcompany(const zeviq::ZKString &value)
    {
        set(zeviq::zkName<"billingcompany">(), value);
    }
    zeviq::ZKString billingstreet() const
    {
        return getString(zeviq::zkName<"billingstreet">(), zeviq::ZKString());
    }
    void billingstreet(const zeviq::ZKString &value)
    {
        set(zeviq::zkName<"billingstreet">(), value);
    }
    zeviq::ZKString billingtown() const
    {
        return getString(zeviq::zkName<"billingtown">(), zeviq::ZKString());
    }
    void billingtown(const zeviq::ZKString &value) { set(zeviq::zkName<"billingtown">(), value); }
    zeviq::ZKString billingcounty() const
    {
        return getString(zeviq::zkName<"billingcounty">(), zeviq::ZKString());
    }
    void billingcounty(const zeviq::ZKString &value)
    {
        set(zeviq::zkName<"billingcounty">(), value);
    }
    zeviq::ZKString billingpostcode() const
    {
        return getString(zeviq::zkName<"billingpostcode">(), zeviq::ZKString());
    }
    void billingpostcode(const zeviq::ZKString &value)
    {
        set(zeviq::zkName<"billingpostcode">(), value);
    }
    // Text here, while ShippingType::country() is an integer, so the two cannot be compared
    // directly.
    zeviq::ZKString billingcountry() const
    {
        return getString(zeviq::zkName<"billingcountry">(), zeviq::ZKString());
    }
    void billingcountry(const zeviq::ZKString &value)
    {
        set(zeviq::zkName<"billingcountry">(), value);
    }
    // The delivery address has the same seven parts in columns of its own. Neither address falls
    // back to the other: an empty deliveryname reads as empty even when billingname is filled, so
    // a caller who wants one address for both copies each part.
    zeviq::ZKString deliveryname() const
    {
        return getString(zeviq::zkName<"deliveryname">(), zeviq::ZKString());
    }
    void deliveryname(const zeviq::ZKString &value) { set(zeviq::zkName<"deliveryname">(), value); }
    zeviq::ZKString deliverycompany() const
    {
        return getString(zeviq::zkName<"deliverycompany">(), zeviq::ZKString());
    }
    void deliverycompany(const zeviq::ZKString &value)
    {
        set(zeviq::zkName<"deliverycompany">(), value);
    }
    zeviq::ZKString deliverystreet() const
    {
        return getString(zeviq::zkName<"deliverystreet">(), zeviq::ZKString());
    }
    void deliverystreet(const zeviq::ZKString &value)
    {
        set(zeviq::zkName<"deliverystreet">(), value);
    }
    zeviq::ZKString deliverytown() const
    {
        return getString(zeviq::zkName<"deliverytown">(), zeviq::ZKString());
    }
    void deliverytown(const zeviq::ZKString &value) { set(zeviq::zkName<"deliverytown">(), value); }
    zeviq::ZKString deliverycounty() const
    {
        return getString(zeviq::zkName<"deliverycounty">(), zeviq::ZKString());
    }
    void deliverycounty(const zeviq::ZKString &value)
    {
        set(zeviq::zkName<"deliverycounty">(), value);
    }
    zeviq::ZKString deliverypostcode() const
    {
        return getString(zeviq::zkName<"deliverypostcode">(), zeviq::ZKString());
    }
    void deliverypostcode(const zeviq::ZKString &value)
    {
        set(zeviq::zkName<"deliverypostcode">(), value);
    }
    zeviq::ZKString deliverycountry() const
    {
        return getString(zeviq::zkName<"deliverycountry">(), zeviq::ZKString());
    }
    void deliverycountry(const zeviq::ZKString &value)
    {
        set(zeviq::zkName<"deliverycountry">(), value);
    }
};

// An order line; orderline, unitprice, lineprice, vatrate and vat by name. Line codes need
// not be unique: a shared one loads one of its lines.
class ShopOrderItem : public ShopRecord<ShopOrderItem> {
public:
    static constexpr const char *TableName = "shoporderitem";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 40;
    // An empty line code becomes the line's own id in eight digits, not the order's. Because codes
    // may be shared, load by id when one particular line is meant.
    static constexpr bool FillsCode = true;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // The accessor and its column differ in name: ORDER is a reserved word in SQL, and where or
    // order clauses have to say orderid.
    int order() const { return getInt32(zeviq::zkName<"orderid">(), 0); }
    void order(int value) { set(zeviq::zkName<"orderid">(), value); }
    int quantity() const { return getInt32(zeviq::zkName<"quantity">(), 0); }
    void quantity(int value) { set(zeviq::zkName<"quantity">(), value); }
    int item() const { return getInt32(zeviq::zkName<"item">(), 0); }
    void item(int value) { set(zeviq::zkName<"item">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    // The row stores the number; itemtypeAsString() derives the word from it, so a changed type
    // needs no second update.
    int itemtype() const { return getInt32(zeviq::zkName<"itemtype">(), 0); }
    void itemtype(int value) { set(zeviq::zkName<"itemtype">(), value); }
    zeviq::ZKString vatcode() const
    {
        return getString(zeviq::zkName<"vatcode">(), zeviq::ZKString());
    }
    void vatcode(const zeviq::ZKString &value) { set(zeviq::zkName<"vatcode">(), value); }
    // The setter only records the switch in this line. It books nothing in Stock, whose reserve()
    // and use() are separate calls.
    bool stockreserved() const { return getBoolean(zeviq::zkName<"stockreserved">(), false); }
    void stockreserved(bool value) { set(zeviq::zkName<"stockreserved">(), value); }
    // Independent of stockreserved: setting one does not clear the other, so a line going from
    // reserved to allocated needs both setters if only one is to stay true.
    bool stockallocated() const { return getBoolean(zeviq::zkName<"stockallocated">(), false); }
    void stockallocated(bool value) { set(zeviq::zkName<"stockallocated">(), value); }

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
    // Makes the test in ShopRecord::save() skip the fill. Turned on, id 7 would yield 00000007,
    // eight characters for a code that holds four.
    static constexpr bool FillsCode = false;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // Uses the same column name as ShopOrderItem, so one orderid condition selects an order's rows
    // in either table.
    int order() const { return getInt32(zeviq::zkName<"orderid">(), 0); }
    void order(int value) { set(zeviq::zkName<"orderid">(), value); }
};

#endif
