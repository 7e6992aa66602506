// The bases of the requirement records: named requirements and the insurance and licence
// categories (a name and a description, ids from a counter), and the rows that say which
// category a facility or an organisation demands.
#ifndef DABRIK_CATEGORYRECORD_H
#define DABRIK_CATEGORYRECORD_H

#include "dabrik/DataObject.h"
#include "dabrik/RecordTransaction.h"
#include "dorvex/DBFieldInfo.h"

#include <vector>

// T names the table and the id counter; IdFlags are the id column's flags, as existing tables
// declare it.
template <class T, uint32_t IdFlags>
class CategoryRecord : public DataRecord<T> {
public:
    static constexpr int TableVersion = 1;
    static inline db::db_fielddef FieldDefs[] = {
        {"id", db::DB_TYPE_INT32, 4, IdFlags},      {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
        {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},   {"name", db::DB_TYPE_TEXT, 64, 0},
        {"description", db::DB_TYPE_TEXT, 4096, 0}, {nullptr, db::DB_TYPE_END, 0, 0},
    };
    static inline db::db_indexdef IndexDefs[] = {
        {"primary", "id", 1},
        {nullptr, nullptr, 0},
    };

    // Updates a loaded record under the id it was read or last saved with, so its id can be
    // changed; otherwise inserts it under the counter's next id, whatever id it held, and it
    // counts as loaded once inserted. The saved id follows only a write that succeeded.
    virtual bool save()
    {
        if (!this->isLoaded())
            return this->saveRecord(DataObject::SaveTakingNewId, T::IdCounter, false);
        const int saved = this->getSavedIdentifier("id").toInt32();
        RecordTransaction transaction;
        bool done =
            transaction.isOpen() && this->saveRecord(DataObject::SaveKeyed, T::IdCounter, false);
        // An update leaves a column the database numbers alone, so a new id is set apart.
        if (done && (IdFlags & db::DB_FIELD_AUTOINCREMENT) && id() != saved)
            done = DataObject::execute(zeviq::ZKString::format(
                "update %s set %s = %d where %s = %d", DataObject::identifier(T::TableName),
                DataObject::identifier("id"), id(), DataObject::identifier("id"), saved));
        done = done && transaction.commit();
        if (done)
            this->saveIdentifier();
        return done;
    }
    // Deletes the row of the saved id, loaded or not, and empties the record.
    virtual bool remove()
    {
        return this->removeRecord(DataObject::RemoveClearRecord, this->whereSavedKey());
    }

    int id() const { return this->getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { this->set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString name() const { return this->getString(zeviq::zkName<"name">()); }
    void name(const zeviq::ZKString &value) { this->set(zeviq::zkName<"name">(), value); }
    zeviq::ZKString description() const { return this->getString(zeviq::zkName<"description">()); }
    void description(const zeviq::ZKString &value)
    {
        this->set(zeviq::zkName<"description">(), value);
    }
    zeviq::ZKLocalTime created() const { return this->getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return this->getTime(zeviq::zkName<"updated">()); }
};

// One category that a unit demands; the database gives the row its id. T names the table.
template <class T>
class UnitRequirement : public DataRecord<T> {
public:
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    // The units that demand categories, as scan codes number them.
    enum UnitType { UnitFacility = 12, UnitOrganisation = 13 };
    static inline db::db_fielddef FieldDefs[] = {
        {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
        {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
        {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
        {"category", db::DB_TYPE_INT32, 4, 0},
        {"unittype", db::DB_TYPE_INT32, 4, 0},
        {"unitid", db::DB_TYPE_INT32, 4, 0},
        {nullptr, db::DB_TYPE_END, 0, 0},
    };
    static inline db::db_indexdef IndexDefs[] = {
        {"primary", "id", 1},
        {"secondary", "category,unittype,unitid", 0},
        {nullptr, nullptr, 0},
    };

    using DataRecord<T>::load;
    // The row by which that unit demands that category.
    bool load(int category, int unittype, int unitid)
    {
        return this->loadWhere(ZKString::format("where %s = %d and %s = %d and %s = %d",
                                                DataObject::identifier("category"), category,
                                                DataObject::identifier("unittype"), unittype,
                                                DataObject::identifier("unitid"), unitid));
    }
    // The categories demanded at a visit to a facility of an organisation, each once, in id
    // order; empty when the query fails.
    static std::vector<int> demandedCategories(int organisation, int facility)
    {
        std::vector<int> categories;
        db::DBRecordSet rows;
        const ZKString category = DataObject::identifier("category");
        const ZKString unittype = DataObject::identifier("unittype");
        const ZKString unitid = DataObject::identifier("unitid");
        if (!DataObject::execute(
                ZKString("select distinct ") + category + " from " +
                    DataObject::identifier(T::TableName) +
                    ZKString::format(
                        " where (%s = %d and %s = %d) or (%s = %d and %s = %d) order by %s",
                        unittype, static_cast<int>(UnitOrganisation), unitid, organisation,
                        unittype, static_cast<int>(UnitFacility), unitid, facility, category),
                rows))
            return categories;
        for (auto it = rows.iterator(); it.hasNext();)
            categories.push_back(static_cast<int>(it.next().getInt64(0)));
        return categories;
    }

    // Updates a loaded row, else inserts one with the id the database gives. The loaded flag
    // is left alone.
    virtual bool save() { return this->saveRecord(DataObject::SaveStandard, IdCounter, false); }

    int id() const { return this->getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { this->set(zeviq::zkName<"id">(), value); }
    int category() const { return this->getInt32(zeviq::zkName<"category">(), 0); }
    void category(int value) { this->set(zeviq::zkName<"category">(), value); }
    int unittype() const { return this->getInt32(zeviq::zkName<"unittype">(), 0); }
    void unittype(int value) { this->set(zeviq::zkName<"unittype">(), value); }
    int unitid() const { return this->getInt32(zeviq::zkName<"unitid">(), 0); }
    void unitid(int value) { this->set(zeviq::zkName<"unitid">(), value); }

private:
    using ZKString = zeviq::ZKString;
};

#endif
