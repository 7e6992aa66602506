// Record of the dated history notes about members and their vehicles.
#ifndef DABRIK_HISTORY_H
#define DABRIK_HISTORY_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKDate.h"

class History : public DataRecord<History> {
public:
    static constexpr const char *TableName = "history";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 13;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // The kinds of object an entry is about.
    enum ObjectType { ObjectVehicle = 1, ObjectMember = 2 };

    History() = default;
    History(const History &) = default;
    History &operator=(const History &) = default;
    ~History() override = default;

    // Also forgets the display texts.
    void clear() override;

    bool load(int id) { return loadById(id); }
    // Updates a loaded entry, else inserts it under counter 13's next id; force is not
    // looked at.
    virtual bool save(bool force);
    // Refuses an entry that was not loaded.
    virtual bool remove() { return removeRecord(RemoveLoadedOnly); }
    static bool remove(int id);

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int memberid() const { return getInt32(zeviq::zkName<"memberid">(), 0); }
    void memberid(int value) { set(zeviq::zkName<"memberid">(), value); }
    int objid() const { return getInt32(zeviq::zkName<"objid">(), 0); }
    void objid(int value) { set(zeviq::zkName<"objid">(), value); }
    int objtype() const { return getInt32(zeviq::zkName<"objtype">(), 0); }
    void objtype(int value) { set(zeviq::zkName<"objtype">(), value); }
    zeviq::ZKString text() const { return getString(zeviq::zkName<"notetext">()); }
    void text(const zeviq::ZKString &value) { set(zeviq::zkName<"notetext">(), value); }
    zeviq::ZKDate date() const { return getDate(zeviq::zkName<"notedate">()); }
    void date(const zeviq::ZKDate &value) { set(zeviq::zkName<"notedate">(), value); }

    // The member's full name and the object's description (a vehicle's make, model and
    // plate), each worked out once per record.
    zeviq::ZKString memberAsString() const;
    zeviq::ZKString objectAsString() const;

    static bool loadRecordsForMember(int memberid, int objtype, zeviq::ZKArray<History> &records,
                                     const zeviq::ZKString &order);
    static bool loadRecordsForVehicle(int vehicleId, zeviq::ZKArray<History> &records,
                                      const zeviq::ZKString &order);
    static bool loadRecordsForObjectAndType(int objid, int objtype,
                                            zeviq::ZKArray<History> &records,
                                            const zeviq::ZKString &order);

private:
    mutable zeviq::ZKString m_memberText;
    mutable zeviq::ZKString m_objectText;
};

#endif
