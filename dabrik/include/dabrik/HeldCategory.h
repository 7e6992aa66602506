// The base of a member's insurances and licences: a category held between two dates.
#ifndef DABRIK_HELDCATEGORY_H
#define DABRIK_HELDCATEGORY_H

#include "dabrik/DabrikClock.h"
#include "dabrik/DataObject.h"
#include "zeviq/ZKDate.h"

// T names the table; the database gives the row its id.
template <class T>
class HeldCategory : public DataRecord<T> {
public:
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static inline db::db_fielddef FieldDefs[] = {
        {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
        {"member", db::DB_TYPE_INT32, 4, 0},
        {"category", db::DB_TYPE_INT32, 4, 0},
        {"validfrom", db::DB_TYPE_DATE, 8, 0},
        {"validto", db::DB_TYPE_DATE, 8, 0},
        {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
        {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
        {nullptr, db::DB_TYPE_END, 0, 0},
    };
    static inline db::db_indexdef IndexDefs[] = {
        {"primary", "id", 1},
        {"secondary", "member", 0},
        {nullptr, nullptr, 0},
    };

    // Updates a loaded record by id, else inserts it under the database's next id; force
    // makes no difference.
    virtual bool save(bool) { return this->saveRecord(DataObject::SaveStandard, 0, false); }
    // Deletes the row of a loaded record; false, running nothing, for any other.
    virtual bool remove() { return this->removeRecord(DataObject::RemoveLoadedOnly); }

    // The holdings of a member (the member's contact id), by id.
    static bool loadRecordsForContact(zeviq::ZKArray<T> &records, int contactId)
    {
        return DataRecord<T>::loadRecords(
            records, zeviq::ZKString::format("where member = %d", contactId), zeviq::ZKString());
    }

    int id() const { return this->getInt32(zeviq::zkName<"id">(), 0); }
    int member() const { return this->getInt32(zeviq::zkName<"member">(), 0); }
    void member(int value) { this->set(zeviq::zkName<"member">(), value); }
    int category() const { return this->getInt32(zeviq::zkName<"category">(), 0); }
    void category(int value) { this->set(zeviq::zkName<"category">(), value); }
    zeviq::ZKDate validFrom() const { return this->getDate(zeviq::zkName<"validfrom">()); }
    void validFrom(const zeviq::ZKDate &value) { this->set(zeviq::zkName<"validfrom">(), value); }
    // Empty: the holding does not expire.
    zeviq::ZKDate validTo() const { return this->getDate(zeviq::zkName<"validto">()); }
    void validTo(const zeviq::ZKDate &value) { this->set(zeviq::zkName<"validto">(), value); }

    // Expired from the day after validto; never without one.
    bool expired() const
    {
        const zeviq::ZKDate to = validTo();
        return !to.isEmpty() && DabrikClock::today() > to;
    }
    // -1 without validto; never below 0.
    int daysSinceExpiry() const
    {
        const zeviq::ZKDate to = validTo();
        if (to.isEmpty())
            return -1;
        const int days = DabrikClock::today() - to;
        return days < 0 ? 0 : days;
    }
    int daysToExpiry() const
    {
        const zeviq::ZKDate to = validTo();
        if (to.isEmpty())
            return -1;
        const int days = to - DabrikClock::today();
        return days < 0 ? 0 : days;
    }
    bool doesNotExpire() const { return daysToExpiry() < 0; }
};

#endif
