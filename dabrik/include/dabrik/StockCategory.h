// Record of the stock categories (zones, departments, categories and their sub-levels).
#ifndef DABRIK_STOCKCATEGORY_H
#define DABRIK_STOCKCATEGORY_H

#include "dabrik/DataObject.h"
#include "dabrik/ScanCode.h"
#include "zeviq/ZKLocalTime.h"

class StockCategory : public DataRecord<StockCategory> {
public:
    static constexpr const char *TableName = "stockcategory";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 35;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // The levels of the type column.
    enum Level { Zone = 1, Department = 2, Category = 3, SubCategory = 4, Type = 5, SubType = 6 };

    // Not hidden, multiple 1, minorder 1, maxorder 0, an empty message.
    StockCategory();
    // A copy has a scan code of its own, empty.
    StockCategory(const StockCategory &other) : DataRecord(other) {}
    StockCategory &operator=(const StockCategory &other)
    {
        DataRecord::operator=(other);
        return *this;
    }
    ~StockCategory() override = default;

    virtual bool load(const zeviq::ZKString &code);
    virtual bool load(int id);
    // A category with id 0 takes the next id of counter 35 (also when loaded), and an empty
    // code becomes the id in decimal; a loaded one updates the row of its id, any other is
    // inserted.
    virtual bool save();
    // Deletes the row of the id; the values stay, the record is no longer loaded.
    virtual bool remove();

    static bool loadRecords(zeviq::ZKArray<StockCategory> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<StockCategory> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);

    // "Zone", "Department", "Category", "Sub-Category", "Type", "Sub-Type"; "????" otherwise.
    static zeviq::ZKString typeAsString(int type);

    // The scan-code record the category carries; its own operations neither load nor save it.
    ScanCode &scanCode() { return m_scanCode; }

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKString message() const
    {
        return getString(zeviq::zkName<"message">(), zeviq::ZKString());
    }
    void message(const zeviq::ZKString &value) { set(zeviq::zkName<"message">(), value); }
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }
    int minorder() const { return getInt32(zeviq::zkName<"minorder">(), 0); }
    void minorder(int value) { set(zeviq::zkName<"minorder">(), value); }
    int maxorder() const { return getInt32(zeviq::zkName<"maxorder">(), 0); }
    void maxorder(int value) { set(zeviq::zkName<"maxorder">(), value); }
    int multiple() const { return getInt32(zeviq::zkName<"multiple">(), 0); }
    void multiple(int value) { set(zeviq::zkName<"multiple">(), value); }
    bool hidden() const { return getBoolean(zeviq::zkName<"hidden">(), false); }
    void hidden(bool value) { set(zeviq::zkName<"hidden">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    void created(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"created">(), value); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }
    void updated(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"updated">(), value); }

private:
    ScanCode m_scanCode;
};

#endif
