// Stock items, each with its scan code (kind 7); the named variations of a master item; and
// the rows that map a combination of variations to an item.
#ifndef DABRIK_STOCKITEM_H
#define DABRIK_STOCKITEM_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKStringArray.h"

namespace db {
class DBGeneralDatabase;
}

class StockItem : public DataRecord<StockItem> {
public:
    static constexpr const char *TableName = "stockitem";
    static constexpr int TableVersion = 3;
    static constexpr int IdCounter = 31;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    enum Type { TypeStock = 1, TypeNonStock = 2 };

    StockItem() { clear(); }
    // Copies update and remove the row of their source: they carry its remembered code and id.
    StockItem(const StockItem &) = default;
    StockItem &operator=(const StockItem &) = default;
    ~StockItem() override = default;

    // Empties the values and the remembered code and id, then sets the defaults.
    void clear() override;
    // Remembers the code and the id: the row and the scan code that saves and removes find.
    void saveIdentifier() override;

    // The row of a code, compared in its stored form (see StoredCode.h).
    virtual bool load(const zeviq::ZKString &code);
    virtual bool load(int id);
    // Writes the row and its scan code in one transaction, either both or neither. A new item
    // takes the next id of counter 31 and, with no code, the kind-7 prefix and its id; a
    // loaded one updates the row of its remembered id and renames its scan code when the code
    // changed. A code that another object's scan code holds, or that cannot be stored, fails
    // the save; the record then keeps its id, code and remembered identifier.
    virtual bool save();
    // Deletes the row and its scan code in one transaction; true when both deletes ran. A
    // record that was not loaded gives true without running anything. Cleared afterwards.
    virtual bool remove();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    int masteritem() const { return getInt32(zeviq::zkName<"masteritem">(), 0); }
    void masteritem(int value) { set(zeviq::zkName<"masteritem">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }
    zeviq::ZKString keywords() const
    {
        return getString(zeviq::zkName<"keywords">(), zeviq::ZKString());
    }
    void keywords(const zeviq::ZKString &value) { set(zeviq::zkName<"keywords">(), value); }
    bool active() const { return getBoolean(zeviq::zkName<"active">(), false); }
    void active(bool value) { set(zeviq::zkName<"active">(), value); }
    bool online() const { return getBoolean(zeviq::zkName<"online">(), false); }
    void online(bool value) { set(zeviq::zkName<"online">(), value); }
    bool master() const { return getBoolean(zeviq::zkName<"master">(), false); }
    void master(bool value) { set(zeviq::zkName<"master">(), value); }
    bool stockchecked() const { return getBoolean(zeviq::zkName<"stockchecked">(), false); }
    void stockchecked(bool value) { set(zeviq::zkName<"stockchecked">(), value); }
    int brand() const { return getInt32(zeviq::zkName<"brand">(), 0); }
    void brand(int value) { set(zeviq::zkName<"brand">(), value); }
    zeviq::ZKString partno() const
    {
        return getString(zeviq::zkName<"partno">(), zeviq::ZKString());
    }
    void partno(const zeviq::ZKString &value) { set(zeviq::zkName<"partno">(), value); }
    int minorder() const { return getInt32(zeviq::zkName<"minorder">(), 0); }
    void minorder(int value) { set(zeviq::zkName<"minorder">(), value); }
    int maxorder() const { return getInt32(zeviq::zkName<"maxorder">(), 0); }
    void maxorder(int value) { set(zeviq::zkName<"maxorder">(), value); }
    int multiple() const { return getInt32(zeviq::zkName<"multiple">(), 0); }
    void multiple(int value) { set(zeviq::zkName<"multiple">(), value); }
    zeviq::ZKString custominfo() const
    {
        return getString(zeviq::zkName<"custominfo">(), zeviq::ZKString());
    }
    void custominfo(const zeviq::ZKString &value) { set(zeviq::zkName<"custominfo">(), value); }
    int datafilesize() const { return getInt32(zeviq::zkName<"datafilesize">(), 0); }
    void datafilesize(int value) { set(zeviq::zkName<"datafilesize">(), value); }
    int shippingWeight() const { return getInt32(zeviq::zkName<"shippingweight">(), 0); }
    void shippingWeight(int value) { set(zeviq::zkName<"shippingweight">(), value); }
    zeviq::ZKString vatcode() const
    {
        return getString(zeviq::zkName<"vatcode">(), zeviq::ZKString());
    }
    void vatcode(const zeviq::ZKString &value) { set(zeviq::zkName<"vatcode">(), value); }
    int fgcolor() const { return getInt32(zeviq::zkName<"fgcolor">(), 0); }
    void fgcolor(int value) { set(zeviq::zkName<"fgcolor">(), value); }
    int bgcolor() const { return getInt32(zeviq::zkName<"bgcolor">(), 0); }
    void bgcolor(int value) { set(zeviq::zkName<"bgcolor">(), value); }

    static bool loadRecords(zeviq::ZKArray<StockItem> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<StockItem> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);

    // "Stock", "Non-stock", or "????" for any other type.
    static zeviq::ZKString typeAsString(int type);
    zeviq::ZKString typeAsString() const { return typeAsString(type()); }

    // The named values of custominfo, pairs of name "=" value joined by ";"; names compare
    // ignoring case. Setting a value replaces the pair of that name (an empty value drops it)
    // or appends one. A name that is empty or holds "=" or ";", or a value whose text holds
    // ";", is refused: custominfo stays as it was and the thread's last status is
    // ZK_STATUS_INVALID_ARGUMENT.
    void setCustomValue(const zeviq::ZKString &name, const zeviq::ZKValue &value);
    // The value of the last pair of that name; false, and value emptied, when there is none.
    bool getCustomValue(const zeviq::ZKString &name, zeviq::ZKValue &value) const;

private:
    bool writeRow(db::DBGeneralDatabase &db);

    zeviq::ZKString m_savedCode;
    int m_savedId = 0;
};

// A variation of a master item (a size, a colour), one of a group named by its name column.
class StockVariation : public DataRecord<StockVariation> {
public:
    static constexpr const char *TableName = "stockvariation";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    int item() const { return getInt32(zeviq::zkName<"item">(), 0); }
    void item(int value) { set(zeviq::zkName<"item">(), value); }
    zeviq::ZKString name() const { return getString(zeviq::zkName<"name">(), zeviq::ZKString()); }
    void name(const zeviq::ZKString &value) { set(zeviq::zkName<"name">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    double price() const { return getDouble(zeviq::zkName<"price">(), 0.0); }
    void price(double value) { set(zeviq::zkName<"price">(), value); }
    double shippingPrice() const { return getDouble(zeviq::zkName<"shippingprice">(), 0.0); }
    void shippingPrice(double value) { set(zeviq::zkName<"shippingprice">(), value); }
    int shippingWeight() const { return getInt32(zeviq::zkName<"shippingweight">(), 0); }
    void shippingWeight(int value) { set(zeviq::zkName<"shippingweight">(), value); }

    // A loaded record updates its row; any other is inserted and the database gives its id.
    virtual bool load(int id) { return loadById(id); }
    virtual bool save();
    // Deletes the row of the id; the record is cleared.
    virtual bool remove();

    // The names of the item's groups, in name order.
    static bool loadNamesForMasterItem(zeviq::ZKStringArray &names, int item);
    static bool loadRecordsForMasterItem(zeviq::ZKArray<StockVariation> &rows, int item,
                                         const zeviq::ZKString &name);
    // Replaces the group (item, name) by the rows given, in one transaction: a row whose id a
    // stored row of the group has updates it, any other is inserted, and the stored rows not
    // given are deleted. On a failure the stored group and the rows given stay as they were.
    static bool saveRecordsForMasterItem(zeviq::ZKArray<StockVariation> &rows, int item,
                                         const zeviq::ZKString &name);
    static bool removeRecordsForMasterItem(int item);
    static bool removeRecordsForMasterItem(int item, const zeviq::ZKString &name);
};

// The row that maps a combination of up to three variations of a master item to an item.
class StockVariationMap : public DataRecord<StockVariationMap> {
public:
    static constexpr const char *TableName = "stockvariationmap";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    int masteritem() const { return getInt32(zeviq::zkName<"masteritem">(), 0); }
    void masteritem(int value) { set(zeviq::zkName<"masteritem">(), value); }
    int vid1() const { return getInt32(zeviq::zkName<"vid1">(), 0); }
    void vid1(int value) { set(zeviq::zkName<"vid1">(), value); }
    int vid2() const { return getInt32(zeviq::zkName<"vid2">(), 0); }
    void vid2(int value) { set(zeviq::zkName<"vid2">(), value); }
    int item() const { return getInt32(zeviq::zkName<"item">(), 0); }
    void item(int value) { set(zeviq::zkName<"item">(), value); }

    virtual bool load(int id) { return loadById(id); }
    virtual bool save();
    virtual bool remove();

    static bool loadRecordsForItem(zeviq::ZKArray<StockVariationMap> &rows, int masterItem);
    // Replaces the map of a master item as saveRecordsForMasterItem replaces a group.
    static bool saveRecordsForItem(zeviq::ZKArray<StockVariationMap> &rows, int masterItem);
    static bool removeRecordsForItem(int masterItem);
};

#endif
