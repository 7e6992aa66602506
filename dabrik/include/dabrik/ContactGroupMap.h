// Record of the links between contact groups and the contacts that belong to them.
#ifndef DABRIK_CONTACTGROUPMAP_H
#define DABRIK_CONTACTGROUPMAP_H

#include "dabrik/DataObject.h"

class ContactGroupMap : public DataRecord<ContactGroupMap> {
public:
    static constexpr const char *TableName = "contactgroupmap";
    static constexpr int TableVersion = 2;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int contact() const { return getInt32(zeviq::zkName<"contactid">(), 0); }
    void contact(int value) { set(zeviq::zkName<"contactid">(), value); }
    int group() const { return getInt32(zeviq::zkName<"groupid">(), 0); }
    void group(int value) { set(zeviq::zkName<"groupid">(), value); }
    int position() const { return getInt32(zeviq::zkName<"position">(), 0); }
    void position(int value) { set(zeviq::zkName<"position">(), value); }

    // The link of a contact and a group.
    bool load(int contactId, int groupId);
    // Updates a loaded link unless forced, else inserts it. The table has no stamps.
    virtual bool save(bool force);

    // Links are equal when they join the same contact and group.
    bool operator==(const ContactGroupMap &other) const
    {
        return contact() == other.contact() && group() == other.group();
    }

    // The standard loads, ordered by contact unless an order is given.
    static bool loadRecords(zeviq::ZKArray<ContactGroupMap> &links, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<ContactGroupMap> &links, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecordsForGroup(zeviq::ZKArray<ContactGroupMap> &links, int groupId);
    static bool loadRecordsForContact(zeviq::ZKArray<ContactGroupMap> &links, int contactId);
    static bool removeRecord(int contactId, int groupId);
    static bool removeRecordsForGroup(int groupId);
    static bool removeRecordsForContact(int contactId);

private:
    static zeviq::ZKString whereLink(int contactId, int groupId);
};

#endif
