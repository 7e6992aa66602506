// The running state of a point-of-sale terminal: where and by whom it is used, its takings
// and sixteen payment slots.
#ifndef DABRIK_POSTERMINALSTATE_H
#define DABRIK_POSTERMINALSTATE_H

#include "dabrik/LoggedRecord.h"
#include "dabrik/PosPage.h"
#include "zeviq/ZKMoney.h"

class PosTerminalState : public PosRecord<PosTerminalState, LoggedRecord<PosTerminalState>> {
public:
    static constexpr const char *TableName = "posterminalstate";
    static constexpr int TableVersion = 1;
    // The caller gives the ids.
    static constexpr int IdCounter = 0;
    static constexpr int PaymentSlots = 16;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int state() const { return getInt32(zeviq::zkName<"state">(), 0); }
    void state(int value) { set(zeviq::zkName<"state">(), value); }
    int transactioncount() const { return getInt32(zeviq::zkName<"transactioncount">(), 0); }
    void transactioncount(int value) { set(zeviq::zkName<"transactioncount">(), value); }
    zeviq::ZKMoney totalcharge() const { return getMoney(zeviq::zkName<"totalcharge">()); }
    void totalcharge(const zeviq::ZKMoney &value) { set(zeviq::zkName<"totalcharge">(), value); }
    zeviq::ZKMoney totalpayment() const { return getMoney(zeviq::zkName<"totalpayment">()); }
    void totalpayment(const zeviq::ZKMoney &value) { set(zeviq::zkName<"totalpayment">(), value); }
    int itemcount() const { return getInt32(zeviq::zkName<"itemcount">(), 0); }
    void itemcount(int value) { set(zeviq::zkName<"itemcount">(), value); }
    zeviq::ZKMoney cashfloat() const { return getMoney(zeviq::zkName<"cashfloat">()); }
    void cashfloat(const zeviq::ZKMoney &value) { set(zeviq::zkName<"cashfloat">(), value); }
    zeviq::ZKMoney totalcash() const { return getMoney(zeviq::zkName<"totalcash">()); }
    void totalcash(const zeviq::ZKMoney &value) { set(zeviq::zkName<"totalcash">(), value); }

    // The count and total of a slot 0 to 15; for any other slot 0 and an empty total.
    void getPaymentState(int slot, int &count, zeviq::ZKMoney &total) const;
    // Sets a slot's count and total; a slot outside 0 to 15 sets nothing.
    void setPaymentState(int slot, int count, const zeviq::ZKMoney &total);
};

#endif
