// Record of the links between a contact and the people to call in an emergency, with their
// relationship, and the process-wide cache of every link.
#ifndef DABRIK_EMERGENCYCONTACT_H
#define DABRIK_EMERGENCYCONTACT_H

#include <memory>

#include "dabrik/DataObject.h"

class Contact;

class EmergencyContact : public DataRecord<EmergencyContact> {
public:
    static constexpr const char *TableName = "emergencycontact";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    EmergencyContact() = default;
    // Without the cached person.
    EmergencyContact(const EmergencyContact &other) : DataRecord(other) {}
    EmergencyContact &operator=(const EmergencyContact &other);
    ~EmergencyContact() override;

    // Also drops the cached person.
    void clear() override;
    // A column's text, else the person's display text of that name.
    zeviq::ZKString getString(const zeviq::ZKString &name) const override;
    using DataObject::getString;

    bool load(int id, int contactfor);
    // Saves a person that is new or changed first (taking its id), then the link.
    virtual bool save(bool force);
    // True without running anything for a link that was not loaded.
    virtual bool remove();

    // The person to call.
    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    // The contact whose emergency contact this is.
    int contactfor() const { return getInt32(zeviq::zkName<"contactfor">(), 0); }
    void contactfor(int value) { set(zeviq::zkName<"contactfor">(), value); }
    zeviq::ZKString relationship() const { return getString(zeviq::zkName<"relationship">()); }
    void relationship(const zeviq::ZKString &value) { set(zeviq::zkName<"relationship">(), value); }

    // The person, loaded by id on first use (an empty contact with that id when it cannot
    // be); owned by the link.
    Contact *getContact() const;

    // The cache of every link, read again when more than 30 s old. The operations hand out
    // copies, so that a reload never frees what a caller reads.
    static void updateCachedRecords();
    // Saves the link and adds it to the cache at once; false when the save failed.
    static bool create(EmergencyContact &record);
    // A copy of the first cached link of that person; false when there is none.
    static bool find(int id, EmergencyContact &record);
    static void loadCachedRecords(zeviq::ZKArray<EmergencyContact> &records);
    // Appends the links in which the contact is the person to call.
    static bool loadRecordsForContact(zeviq::ZKArray<EmergencyContact> &records, int id);
    // Appends the emergency contacts of a contact.
    static bool loadRecordsContactFor(zeviq::ZKArray<EmergencyContact> &records, int contactfor);
    // Makes the cache old, so that the next use reads the table.
    static void invalidateCache();

private:
    mutable std::unique_ptr<Contact> m_person;
};

#endif
