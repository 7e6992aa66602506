// Record of the flag definitions that contacts and memberships carry as bits: definition n
// (the row with id n) stands for bit n.
#ifndef DABRIK_CONTACTFLAG_H
#define DABRIK_CONTACTFLAG_H

#include "dabrik/DataObject.h"

class ContactFlag : public DataRecord<ContactFlag> {
public:
    static constexpr const char *TableName = "contactflag";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    // The bits a 32-bit flags column carries.
    static constexpr int MaxFlags = 32;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    enum FlagType { Information = 0, Warning = 1, Error = 2 };

    ContactFlag() = default;
    ContactFlag(const ContactFlag &) = default;
    ContactFlag &operator=(const ContactFlag &) = default;
    ~ContactFlag() override = default;

    // Updates a loaded definition, else inserts it under the id it holds; force is not
    // looked at.
    virtual bool save(bool force);

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKString text() const { return getString(zeviq::zkName<"vtext">()); }
    void text(const zeviq::ZKString &value) { set(zeviq::zkName<"vtext">(), value); }
    unsigned color() const { return getUInt32(zeviq::zkName<"color">(), 0); }
    void color(unsigned value) { set(zeviq::zkName<"color">(), value); }
    // The built-in flag a fixed definition stands for; empty for rows of the table.
    const zeviq::ZKString &key() const { return m_key; }
    void key(const zeviq::ZKString &value) { m_key = value; }

    // The type's word from the string tables.
    zeviq::ZKString typeString() const;
    // Warning and error colours for those types, else the definition's own colour.
    unsigned typeColor() const;

    // The colours of a warning and of an error (Windows colour values).
    static constexpr unsigned WarningColor = 30920;
    static constexpr unsigned ErrorColor = 255;

private:
    zeviq::ZKString m_key;
};

#endif
