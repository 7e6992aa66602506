// Loyalty points balances, one per member and organisation, and the booking that changes a
// balance together with its ledger entry.
#ifndef DABRIK_LOYALTYPOINTS_H
#define DABRIK_LOYALTYPOINTS_H

#include "dabrik/DataObject.h"
#include "dabrik/LoyaltyPointsEntry.h"
#include "zeviq/ZKLocalTime.h"

class LoyaltyPoints : public DataRecord<LoyaltyPoints> {
public:
    static constexpr const char *TableName = "loyaltypoints";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // The text of the opening entry a member's first booking writes.
    static constexpr const char *OpeningInfo = "Account auto-activated";

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int organisation() const { return getInt32(zeviq::zkName<"organisation">(), 0); }
    void organisation(int value) { set(zeviq::zkName<"organisation">(), value); }
    int amount() const { return getInt32(zeviq::zkName<"amount">(), 0); }
    void amount(int value) { set(zeviq::zkName<"amount">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    void created(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"created">(), value); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }
    void updated(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"updated">(), value); }

    bool load(int id, int organisation);
    // A loaded record updates its row by its id and organisation; any other is inserted.
    bool save();

    // Books the entry: the caller fills member, action, amount, info, the logging columns
    // (whose organisation is the balance's) and any other column. In one transaction the
    // member's balance row is changed in the database, or made with an opening entry when
    // the member has none, and the entry is written with the balance that follows. An entry
    // of an action outside 1 to 5 or of 0 points writes nothing and gives true. A booking
    // that meets another workstation's or node's at once is run again from its start (a unit
    // of work of the database library: it only writes the database, so it may be); false
    // when it could not be written, and then nothing was.
    static bool book(LoyaltyPointsEntry &entry);

    // The open job "checkLoyaltyPoints": balance rows of older databases without an
    // organisation go to the first organisation, made as "Default" when there is none.
    static unsigned checkLoyaltyPoints(void *argument);
};

#endif
