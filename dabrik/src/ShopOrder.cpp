// The order, order-line and VAT-line records.
#include "dabrik/ShopOrder.h"

#include "dabrik/StockItem.h"

// Describes an order, its lines and its VAT amounts as three tables, the last two tied to the
// order through orderid. The order keeps its billing and delivery addresses as its own text next
// to the customer number. Both address blocks have the same column sizes, so change them as a pair
// if one is to be copied to the other. The only method turns the type number of a line into words.
db::db_fielddef ShopOrder::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"code", db::DB_TYPE_TEXT, 32, 0},
    {"basketcode", db::DB_TYPE_TEXT, 32, 0},
    {"customer", db::DB_TYPE_INT32, 4, 0},
    {"cancelled", db::DB_TYPE_BOOLEAN, 1, 0},
    {"paid", db::DB_TYPE_BOOLEAN, 1, 0},
    {"shipped", db::DB_TYPE_BOOLEAN, 1, 0},
    {"complete", db::DB_TYPE_BOOLEAN, 1, 0},
    {"price", db::DB_TYPE_MONEY, 8, 0},
    {"shipping", db::DB_TYPE_MONEY, 8, 0},
    {"shippingmethod", db::DB_TYPE_TEXT, 64, 0},
    {"vat", db::DB_TYPE_MONEY, 8, 0},
    {"total", db::DB_TYPE_MONEY, 8, 0},
    {"paymenttype", db::DB_TYPE_INT32, 4, 0},
    {"paymentsource", db::DB_TYPE_TEXT, 32, 0},
    {"paymenttxid", db::DB_TYPE_TEXT, 32, 0},
    {"paymentnotification", db::DB_TYPE_TEXT, 4096, 0},
    {"message", db::DB_TYPE_TEXT, 256, 0},
    {"billingname", db::DB_TYPE_TEXT, 96, 0},
    {"billingcompany", db::DB_TYPE_TEXT, 96, 0},
    {"billingstreet", db::DB_TYPE_TEXT, 256, 0},
    {"billingtown", db::DB_TYPE_TEXT, 48, 0},
    {"billingcounty", db::DB_TYPE_TEXT, 48, 0},
    {"billingpostcode", db::DB_TYPE_TEXT, 16, 0},
    {"billingcountry", db::DB_TYPE_TEXT, 48, 0},
    {"deliveryname", db::DB_TYPE_TEXT, 96, 0},
    {"deliverycompany", db::DB_TYPE_TEXT, 96, 0},
    {"deliverystreet", db::DB_TYPE_TEXT, 256, 0},
    {"deliverytown", db::DB_TYPE_TEXT, 48, 0},
    {"deliverycounty", db::DB_TYPE_TEXT, 48, 0},
    {"deliverypostcode", db::DB_TYPE_TEXT, 16, 0},
    {"deliverycountry", db::DB_TYPE_TEXT, 48, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

// The second index lets an order be found by its code as well as by its id.
db::db_indexdef ShopOrder::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "code", 1},
    {nullptr, nullptr, 0},
};

// A line carries its own title, prices and VAT rate beside the item number, so it can be shown
// without reading the stock item. The unit price is a double, while the line price and the VAT are
// money amounts, so only the unit price can hold fractions finer than the money type allows.
db::db_fielddef ShopOrderItem::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"orderid", db::DB_TYPE_INT32, 4, 0},
    {"orderline", db::DB_TYPE_INT32, 4, 0},
    {"quantity", db::DB_TYPE_INT32, 4, 0},
    {"code", db::DB_TYPE_TEXT, 32, 0},
    {"item", db::DB_TYPE_INT32, 4, 0},
    {"title", db::DB_TYPE_TEXT, 64, 0},
    {"itemtype", db::DB_TYPE_INT32, 4, 0},
    {"unitprice", db::DB_TYPE_DOUBLE, 8, 0},
    {"lineprice", db::DB_TYPE_MONEY, 8, 0},
    {"vatcode", db::DB_TYPE_TEXT, 4, 0},
    {"vatrate", db::DB_TYPE_DOUBLE, 8, 0},
    {"vat", db::DB_TYPE_MONEY, 8, 0},
    {"stockreserved", db::DB_TYPE_BOOLEAN, 1, 0},
    {"stockallocated", db::DB_TYPE_BOOLEAN, 1, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

// Serves reading the lines of an order. Several rows may hold the same orderid, which is why the
// id remains the primary key.
db::db_indexdef ShopOrderItem::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "orderid", 0},
    {nullptr, nullptr, 0},
};

// One row holds an amount for a VAT code and its rate, so an order with two rates needs two rows
// with the same orderid. The code has the same four characters as vatcode in the order line.
db::db_fielddef ShopOrderVAT::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"orderid", db::DB_TYPE_INT32, 4, 0},
    {"code", db::DB_TYPE_TEXT, 4, 0},         {"rate", db::DB_TYPE_DOUBLE, 8, 0},
    {"amount", db::DB_TYPE_MONEY, 8, 0},      {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {nullptr, db::DB_TYPE_END, 0, 0},
};

// As with the order lines, orderid is indexed to collect the rows of an order.
db::db_indexdef ShopOrderVAT::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "orderid", 0},
    {nullptr, nullptr, 0},
};

// Order lines use the type numbers of StockItem, so the words come from there and a new stock type
// needs no change here.
zeviq::ZKString ShopOrderItem::itemtypeAsString() const
{
    return StockItem::typeAsString(itemtype());
}
