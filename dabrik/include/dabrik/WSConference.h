// The conferences the club offers on its web site, their bookings and the delegates of a
// booking. Bookings and delegates get a code of their object type's prefix when first saved.
#ifndef DABRIK_WSCONFERENCE_H
#define DABRIK_WSCONFERENCE_H

#include "dabrik/WSRecord.h"

// Eight blocks of custom booking-form columns end the table.
class WSConference : public WSSiteRecord<WSConference> {
public:
    WSConference() { clear(); }
    static constexpr const char *TableName = "wsconference";
    static constexpr int TableVersion = 5;
    static constexpr int IdCounter = 73;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }

    // The code is unique on its site only.
    virtual bool load(int site, const zeviq::ZKString &code) { return loadSiteCode(site, code); }
    using WSSiteRecord::load;
};

// Keyed by id, with a code made from the id by the scan-code prefix of T::ObjectType.
template <class T>
class WSCodedRecord : public WSRecord<T> {
public:
    zeviq::ZKString code() const
    {
        return this->getString(zeviq::zkName<"code">(), zeviq::ZKString());
    }
    void code(const zeviq::ZKString &value) { this->set(zeviq::zkName<"code">(), value); }
    int conference() const { return this->getInt32(zeviq::zkName<"conference">(), 0); }
    void conference(int value) { this->set(zeviq::zkName<"conference">(), value); }

    virtual bool load(const zeviq::ZKString &code)
    {
        return this->loadCheckedByKey("code", code, true);
    }
    using WSRecord<T>::load;
    // A new record's code, whatever it held, is made from its new id.
    bool save() override;
};

class WSConferenceBooking : public WSCodedRecord<WSConferenceBooking> {
public:
    WSConferenceBooking() { clear(); }
    static constexpr const char *TableName = "wsconferencebooking";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 79;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];
    static constexpr int ObjectType = 17;
};

class WSConferenceDelegate : public WSCodedRecord<WSConferenceDelegate> {
public:
    WSConferenceDelegate() { clear(); }
    static constexpr const char *TableName = "wsconferencedelegate";
    static constexpr int TableVersion = 2;
    static constexpr int IdCounter = 78;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];
    static constexpr int ObjectType = 16;
    int booking() const { return getInt32(zeviq::zkName<"booking">(), 0); }
    void booking(int value) { set(zeviq::zkName<"booking">(), value); }
};

#endif
