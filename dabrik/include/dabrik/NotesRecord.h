// The base of the notes records of contacts, contact groups and vehicles: one notes text per
// owner, keyed by the owner's id.
#ifndef DABRIK_NOTESRECORD_H
#define DABRIK_NOTESRECORD_H

#include "dabrik/DataObject.h"

// The notes records differ only in their tables; T names the table.
template <class T>
class NotesRecord : public DataRecord<T> {
public:
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static inline db::db_fielddef FieldDefs[] = {
        {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
        {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"notetext", db::DB_TYPE_TEXT, 60000, 0},
        {nullptr, db::DB_TYPE_END, 0, 0},
    };
    static inline db::db_indexdef IndexDefs[] = {
        {"primary", "id", 1},
        {nullptr, nullptr, 0},
    };

    // The owner's id, which the caller sets before saving new notes.
    int id() const { return this->getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { this->set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString text() const { return this->getString(zeviq::zkName<"notetext">()); }
    void text(const zeviq::ZKString &value) { this->set(zeviq::zkName<"notetext">(), value); }

    // Updates loaded notes unless forced; else inserts them under the id they hold.
    virtual bool save(bool force)
    {
        return this->saveRecord(DataObject::SaveStandard, IdCounter, force);
    }
};

#endif
