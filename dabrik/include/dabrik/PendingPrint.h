// The queue of cards waiting to be printed: member cards of contacts and pass cards, each
// queued at most once.
#ifndef DABRIK_PENDINGPRINT_H
#define DABRIK_PENDINGPRINT_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"

class PendingPrint : public DataRecord<PendingPrint> {
public:
    static constexpr const char *TableName = "pendingprint";
    static constexpr int TableVersion = 1;
    // Shared with the pending transactions.
    static constexpr int IdCounter = 7;
    // The longest card key the column holds.
    static constexpr int CodeLength = 32;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // The kinds of card.
    enum Type { TypePass = 1, TypeMember = 2 };

    PendingPrint() = default;
    PendingPrint(const PendingPrint &) = default;
    PendingPrint &operator=(const PendingPrint &) = default;
    ~PendingPrint() override = default;

    virtual bool load(int type, int objid);
    virtual bool load(int id) { return loadById(id); }
    // A new record (or any, when forced) is inserted with the next id of counter 7, whatever
    // id it holds; a loaded one is updated by its id. The loaded flag is left alone.
    virtual bool save(bool force);
    // A loaded record's row is deleted by its id; the record is no longer loaded once it went.
    virtual bool remove();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int objid() const { return getInt32(zeviq::zkName<"objid">(), 0); }
    void objid(int value) { set(zeviq::zkName<"objid">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    // Queue a card, replacing an earlier entry of it: an object's card under its id in
    // decimal, or a card under its code (in the codes' stored form, see StoredCode.h) with
    // objid 0. The replacement is one transaction: true only when the card is queued, and a
    // failure leaves the queue as it was.
    static bool add(int objid, int type);
    static bool add(const zeviq::ZKString &code, int type);
    // The entry of an object's card, found by its id in decimal.
    static bool remove(int objid, int type);
    static bool isPending(int objid, int type);
};

#endif
