// Record of the contact groups: a name, shared phones, e-mail addresses and addresses, and a
// primary contact, for the contacts linked to the group.
#ifndef DABRIK_CONTACTGROUP_H
#define DABRIK_CONTACTGROUP_H

#include <memory>

#include "dabrik/Address.h"
#include "dabrik/DataObject.h"

class Contact;

class ContactGroup : public DataRecord<ContactGroup> {
public:
    static constexpr const char *TableName = "contactgroup";
    static constexpr int TableVersion = 3;
    static constexpr int IdCounter = 2;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    ContactGroup() = default;
    // Copies the columns and the loaded flag, none of the cached records.
    ContactGroup(const ContactGroup &other) : DataRecord(other) {}
    // Also keeps the cached records, as a load does.
    ContactGroup &operator=(const ContactGroup &other);
    ~ContactGroup() override;

    // Also drops the cached primary contact and addresses.
    void clear() override;
    zeviq::ZKString getString(const zeviq::ZKString &name) const override;
    using DataObject::getString;

    // Cached records stay.
    bool load(int id) { return loadById(id); }
    // Saves the changed cached addresses first, then updates a loaded group or inserts a new
    // one (under counter 2's next id when it has none).
    virtual bool save();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString name() const { return getString(zeviq::zkName<"name">()); }
    void name(const zeviq::ZKString &value) { set(zeviq::zkName<"name">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int primarycontact() const { return getInt32(zeviq::zkName<"primarycontact">(), 0); }
    void primarycontact(int value) { set(zeviq::zkName<"primarycontact">(), value); }

    // Phones of kinds 0 to 3, e-mail addresses of kinds 0 to 2, address ids of slots 0 to
    // 4; empty, 0 or ignored outside.
    zeviq::ZKString phone(int kind) const;
    void phone(int kind, const zeviq::ZKString &value);
    zeviq::ZKString email(int kind) const;
    void email(int kind, const zeviq::ZKString &value);
    int address(int slot) const;
    void address(int slot, int id);
    void clearAddress(int slot);

    // The cached address of a slot, made (empty, or loaded by its id) on first use; null
    // outside 0 to 4, and for a slot without an address when existingOnly.
    Address *getAddress(int slot, bool existingOnly) const;
    // The primary contact, loaded on first use; null when there is none.
    Contact *getPrimaryContact() const;

private:
    mutable std::unique_ptr<Contact> m_primaryContact;
    mutable std::unique_ptr<Address> m_addresses[Address::SlotCount];
};

#endif
