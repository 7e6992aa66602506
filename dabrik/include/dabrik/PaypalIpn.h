// The raw texts of the payment notifications the web shop received and of its responses.
#ifndef DABRIK_PAYPALIPN_H
#define DABRIK_PAYPALIPN_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"

namespace dabrik {
extern db::db_fielddef PaypalIpnFieldDefs[];
extern db::db_indexdef PaypalIpnIndexDefs[];
} // namespace dabrik

template <class T>
class PaypalIpnRecord : public DataRecord<T> {
public:
    static constexpr int TableVersion = 1;
    // The database gives the ids.
    static constexpr int IdCounter = 0;
    bool getTableFieldDefs(db::db_fielddef *&defs) const override
    {
        defs = dabrik::PaypalIpnFieldDefs;
        return true;
    }
    bool getTableIndexDefs(db::db_indexdef *&defs) const override
    {
        defs = dabrik::PaypalIpnIndexDefs;
        return true;
    }
    using DataRecord<T>::getTableFieldDefs;
    using DataRecord<T>::getTableIndexDefs;

    int id() const { return this->getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { this->set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString text() const
    {
        return this->getString(zeviq::zkName<"vtext">(), zeviq::ZKString());
    }
    void text(const zeviq::ZKString &value) { this->set(zeviq::zkName<"vtext">(), value); }
    // What the caller set; save stamps nothing.
    zeviq::ZKLocalTime tstamp() const { return this->getTime(zeviq::zkName<"tstamp">()); }
    void tstamp(const zeviq::ZKLocalTime &value) { this->set(zeviq::zkName<"tstamp">(), value); }

    bool load(int id) { return this->loadCheckedById(id); }
    // Inserts when not loaded or forced, else updates the row of its id. A text longer than
    // its column is refused before any statement.
    virtual bool save(bool forceInsert)
    {
        // An insert leaves the id to the database, also for a loaded record.
        if (forceInsert || !this->isLoaded())
            id(0);
        return this->saveRow(IdCounter, forceInsert, this->whereId());
    }
};

class PaypalIpnReceived : public PaypalIpnRecord<PaypalIpnReceived> {
public:
    static constexpr const char *TableName = "paypal_ipn_received";
    static db::db_fielddef *FieldDefs;
    static db::db_indexdef *IndexDefs;
};

class PaypalIpnResponse : public PaypalIpnRecord<PaypalIpnResponse> {
public:
    static constexpr const char *TableName = "paypal_ipn_response";
    static db::db_fielddef *FieldDefs;
    static db::db_indexdef *IndexDefs;
};

#endif
