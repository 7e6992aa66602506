// Membership pre-registrations made on the club's web site, which a front desk or the kiosk
// turns into a member.
#ifndef DABRIK_PREREGMEMBER_H
#define DABRIK_PREREGMEMBER_H

#include "dabrik/DataObject.h"

class PreRegMember : public DataRecord<PreRegMember> {
public:
    static constexpr const char *TableName = "prereg_member";
    static constexpr int TableVersion = 1;
    // The web site gives the ids.
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    PreRegMember() = default;
    PreRegMember(const PreRegMember &) = default;
    PreRegMember &operator=(const PreRegMember &) = default;
    ~PreRegMember() override = default;

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }

    // The row of the code the visitor brings; true when found, and the record is loaded.
    virtual bool load(const zeviq::ZKString &code);
    virtual bool load(int id);
    // Stamps "updated"; a loaded record updates its row by its id, any other is inserted as it
    // is, with "created" stamped too, and is loaded from then on.
    virtual bool save();
    // Deletes a loaded record's row once it has become a member. True only when this call
    // deleted the row, so of two front desks taking one pre-registration at once only one
    // succeeds; the record stays loaded either way.
    bool remove();
};

#endif
