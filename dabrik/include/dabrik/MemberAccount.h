// Member accounts: an amount of money kept for an owner in an organisation.
#ifndef DABRIK_MEMBERACCOUNT_H
#define DABRIK_MEMBERACCOUNT_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

class MemberAccount : public DataRecord<MemberAccount> {
public:
    static constexpr const char *TableName = "memberaccount";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // The account of a kind that the owner has in the organisation.
    virtual bool load(int type, int organisation, int owner);
    virtual bool load(int id) { return loadById(id); }
    // Updates a loaded record by id, else inserts it under the database's next id.
    virtual bool save() { return saveRecord(SaveStandard, 0, false); }

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    void created(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"created">(), value); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }
    void updated(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"updated">(), value); }
    int organisation() const { return getInt32(zeviq::zkName<"organisation">(), 0); }
    void organisation(int value) { set(zeviq::zkName<"organisation">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int owner() const { return getInt32(zeviq::zkName<"owner">(), 0); }
    void owner(int value) { set(zeviq::zkName<"owner">(), value); }
    zeviq::ZKMoney amount() const { return getMoney(zeviq::zkName<"amount">()); }
    void amount(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amount">(), value); }
};

#endif
