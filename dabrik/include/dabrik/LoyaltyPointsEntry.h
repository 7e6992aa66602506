// The loyalty points ledger: one row per booking, with the balance right after it, and the
// jobs that repair older ledgers.
#ifndef DABRIK_LOYALTYPOINTSENTRY_H
#define DABRIK_LOYALTYPOINTSENTRY_H

#include "dabrik/LoggedRecord.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

class LoyaltyPointsEntry : public LoggedRecord<LoyaltyPointsEntry> {
public:
    static constexpr const char *TableName = "loyaltypointsentry";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    enum Action { Add = 1, Redeem = 2, Set = 3, Adjust = 4, Deduct = 5 };
    // The balance after an entry of this action and amount, from the balance before it; an
    // action outside 1 to 5 keeps the balance.
    static int applyAction(int action, int balance, int amount);

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int member() const { return getInt32(zeviq::zkName<"member">(), 0); }
    void member(int value) { set(zeviq::zkName<"member">(), value); }
    zeviq::ZKLocalTime logtime() const { return getTime(zeviq::zkName<"logtime">()); }
    void logtime(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"logtime">(), value); }
    int action() const { return getInt32(zeviq::zkName<"action">(), 0); }
    void action(int value) { set(zeviq::zkName<"action">(), value); }
    int amount() const { return getInt32(zeviq::zkName<"amount">(), 0); }
    void amount(int value) { set(zeviq::zkName<"amount">(), value); }
    zeviq::ZKString info() const { return getString(zeviq::zkName<"info">(), zeviq::ZKString()); }
    void info(const zeviq::ZKString &value) { set(zeviq::zkName<"info">(), value); }
    int balance() const { return getInt32(zeviq::zkName<"balance">(), 0); }
    void balance(int value) { set(zeviq::zkName<"balance">(), value); }
    zeviq::ZKMoney spend() const { return getMoney(zeviq::zkName<"spend">()); }
    void spend(const zeviq::ZKMoney &value) { set(zeviq::zkName<"spend">(), value); }
    int mealtype() const { return getInt32(zeviq::zkName<"mealtype">(), 0); }
    void mealtype(int value) { set(zeviq::zkName<"mealtype">(), value); }
    int groupsize() const { return getInt32(zeviq::zkName<"groupsize">(), 0); }
    void groupsize(int value) { set(zeviq::zkName<"groupsize">(), value); }
    int transactionId() const { return getInt32(zeviq::zkName<"transid">(), 0); }
    void transactionId(int value) { set(zeviq::zkName<"transid">(), value); }
    int transactionType() const { return getInt32(zeviq::zkName<"transtype">(), 0); }
    void transactionType(int value) { set(zeviq::zkName<"transtype">(), value); }
    zeviq::ZKDate transactionDate() const { return getDate(zeviq::zkName<"transdate">()); }
    void transactionDate(const zeviq::ZKDate &value) { set(zeviq::zkName<"transdate">(), value); }

    static bool loadRecords(zeviq::ZKArray<LoyaltyPointsEntry> &records,
                            const zeviq::ZKString &where, const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<LoyaltyPointsEntry> &records,
                            const zeviq::ZKString &where, const zeviq::ZKString &order);

    // Stamps logtime with now; a loaded entry updates its row, any other is inserted and
    // keeps the id the database gave it.
    bool save();

    // Open jobs: the id repair (key "LoyaltyPointsEntryAutoIncrementStatus"), the running
    // balances of a ledger with empty ones, one chain per member and organisation
    // ("LoyaltyPointsEntryBalances"), and transaction dates from the log times
    // ("LoyaltyPointsEntryTransactionDates").
    static unsigned checkAutoIncrementStatus(void *argument);
    static unsigned checkBalances(void *argument);
    static unsigned checkTransactionDates(void *argument);
};

#endif
