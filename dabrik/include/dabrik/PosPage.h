// The layout of a touch-screen point of sale: pages, the buttons on a page and page-map rows.
// Each keeps the id it was loaded or saved with, so a record whose id column was changed
// still updates and removes its own row.
#ifndef DABRIK_POSPAGE_H
#define DABRIK_POSPAGE_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKMoney.h"

// The operations the three classes and the terminal states share; Base gives the columns'
// accessors beyond the id.
template <class T, class Base = DataRecord<T>>
class PosRecord : public Base {
public:
    int id() const { return this->getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { this->set(zeviq::zkName<"id">(), value); }
    // The id the row was loaded or saved with; 0 before.
    int rememberedId() const { return this->getSavedIdentifier("id").toInt32(); }

    // Empties the values and forgets the remembered id.
    void clear() override
    {
        Base::clear();
        this->saveIdentifier();
    }

    virtual bool load(int id) { return this->loadCheckedById(id); }
    // Inserts when not loaded or forced, else updates the row of the remembered id.
    virtual bool save(bool forceInsert) { return this->saveRow(T::IdCounter, forceInsert); }
    // Deletes the row of the remembered id, also for a record never loaded (id 0), and
    // clears the record whatever the result.
    virtual bool remove()
    {
        const zeviq::ZKString where =
            zeviq::ZKString::format("where %s = %d", DataObject::identifier("id"), rememberedId());
        const bool done = this->removeRecord(DataObject::RemoveKeepRecord, where);
        this->clear();
        return done;
    }
};

class PosPage : public PosRecord<PosPage> {
public:
    static constexpr const char *TableName = "pospage";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 65;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    enum Type { ItemList = 1, StockList = 2 };

    PosPage() { clear(); }
    void clear() override;

    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    int stockzone() const { return getInt32(zeviq::zkName<"stockzone">(), 0); }
    void stockzone(int value) { set(zeviq::zkName<"stockzone">(), value); }
    int stockdepartment() const { return getInt32(zeviq::zkName<"stockdepartment">(), 0); }
    void stockdepartment(int value) { set(zeviq::zkName<"stockdepartment">(), value); }
    int stockcategory() const { return getInt32(zeviq::zkName<"stockcategory">(), 0); }
    void stockcategory(int value) { set(zeviq::zkName<"stockcategory">(), value); }
    int stocksubcategory() const { return getInt32(zeviq::zkName<"stocksubcategory">(), 0); }
    void stocksubcategory(int value) { set(zeviq::zkName<"stocksubcategory">(), value); }
    int stocktype() const { return getInt32(zeviq::zkName<"stocktype">(), 0); }
    void stocktype(int value) { set(zeviq::zkName<"stocktype">(), value); }
    int stocksubtype() const { return getInt32(zeviq::zkName<"stocksubtype">(), 0); }
    void stocksubtype(int value) { set(zeviq::zkName<"stocksubtype">(), value); }
    int stockbrand() const { return getInt32(zeviq::zkName<"stockbrand">(), 0); }
    void stockbrand(int value) { set(zeviq::zkName<"stockbrand">(), value); }
    int fgcolor() const { return getInt32(zeviq::zkName<"fgcolor">(), 0); }
    void fgcolor(int value) { set(zeviq::zkName<"fgcolor">(), value); }
    int bgcolor() const { return getInt32(zeviq::zkName<"bgcolor">(), 0); }
    void bgcolor(int value) { set(zeviq::zkName<"bgcolor">(), value); }
    // Held in memory only: never stored, false after a load.
    bool usepagecolors() const { return m_usePageColors; }
    void usepagecolors(bool value) { m_usePageColors = value; }

    // Empty for 0, the string table's words for the two types, "Page Type <n>" for others.
    static zeviq::ZKString typeAsString(int type);
    zeviq::ZKString typeAsString() const { return typeAsString(type()); }

    bool load(int id) override;

private:
    bool m_usePageColors = false;
};

class PosItem : public PosRecord<PosItem> {
public:
    static constexpr const char *TableName = "positem";
    static constexpr int TableVersion = 2;
    // The database gives the ids.
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    PosItem() { clear(); }
    void clear() override;

    int page() const { return getInt32(zeviq::zkName<"page">(), 0); }
    void page(int value) { set(zeviq::zkName<"page">(), value); }
    int position() const { return getInt32(zeviq::zkName<"position">(), 0); }
    void position(int value) { set(zeviq::zkName<"position">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int objid() const { return getInt32(zeviq::zkName<"objid">(), 0); }
    void objid(int value) { set(zeviq::zkName<"objid">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    int fgcolor() const { return getInt32(zeviq::zkName<"fgcolor">(), 0); }
    void fgcolor(int value) { set(zeviq::zkName<"fgcolor">(), value); }
    int bgcolor() const { return getInt32(zeviq::zkName<"bgcolor">(), 0); }
    void bgcolor(int value) { set(zeviq::zkName<"bgcolor">(), value); }
    bool promptcode() const { return getBoolean(zeviq::zkName<"promptcode">(), false); }
    void promptcode(bool value) { set(zeviq::zkName<"promptcode">(), value); }
    bool prompttitle() const { return getBoolean(zeviq::zkName<"prompttitle">(), false); }
    void prompttitle(bool value) { set(zeviq::zkName<"prompttitle">(), value); }
    bool promptamount() const { return getBoolean(zeviq::zkName<"promptamount">(), false); }
    void promptamount(bool value) { set(zeviq::zkName<"promptamount">(), value); }
    zeviq::ZKMoney amount() const { return getMoney(zeviq::zkName<"amount">()); }
    void amount(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amount">(), value); }

    // The string table's word for the type (section "PosItem"); for a type outside 0 to 14
    // the text of "unknown" with the number, used only when its conversions fit one number.
    static zeviq::ZKString typeAsString(int type);
    zeviq::ZKString typeAsString() const { return typeAsString(type()); }

    // The database gives the id of every insert, also a forced one of a loaded button; an
    // update never changes it.
    bool save(bool forceInsert) override
    {
        if (forceInsert || !isLoaded())
            id(0);
        return PosRecord::save(forceInsert);
    }

    // The buttons of a page, in id order unless an order is given.
    static bool loadRecordsForPage(int page, zeviq::ZKArray<PosItem> &items,
                                   const zeviq::ZKString &orderBy);
};

class PosMap : public PosRecord<PosMap> {
public:
    static constexpr const char *TableName = "posmap";
    static constexpr int TableVersion = 1;
    // The caller gives the ids.
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int page() const { return getInt32(zeviq::zkName<"page">(), 0); }
    void page(int value) { set(zeviq::zkName<"page">(), value); }
};

#endif
