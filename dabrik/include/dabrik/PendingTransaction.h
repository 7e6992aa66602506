// Pending transactions: charges a member pays the next time the member comes in.
#ifndef DABRIK_PENDINGTRANSACTION_H
#define DABRIK_PENDINGTRANSACTION_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKMoney.h"

class PendingTransaction : public DataRecord<PendingTransaction> {
public:
    static constexpr const char *TableName = "pendingtransaction";
    static constexpr int TableVersion = 1;
    // Shared with the card print queue.
    static constexpr int IdCounter = 7;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    PendingTransaction() = default;
    PendingTransaction(const PendingTransaction &) = default;
    PendingTransaction &operator=(const PendingTransaction &) = default;
    ~PendingTransaction() override = default;

    virtual bool load(int id) { return loadById(id); }
    // A new record (or any, when forced) is inserted with the next id of counter 7, whatever
    // id it holds; a loaded one is updated by its id. The loaded flag is left alone.
    virtual bool save(bool force);
    // Deletes a loaded record's row; only once it went is the record no longer loaded, so a
    // failed delete never makes the next save insert the charge a second time. A record that
    // was not loaded gives false without running anything.
    virtual bool remove();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int member() const { return getInt32(zeviq::zkName<"memberid">(), 0); }
    void member(int value) { set(zeviq::zkName<"memberid">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    zeviq::ZKMoney amount() const { return getMoney(zeviq::zkName<"amount">()); }
    void amount(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amount">(), value); }
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }
    bool custom() const { return getBoolean(zeviq::zkName<"custom">(), false); }
    void custom(bool value) { set(zeviq::zkName<"custom">(), value); }

    static bool loadRecordsForMember(zeviq::ZKArray<PendingTransaction> &records, int member);
};

#endif
