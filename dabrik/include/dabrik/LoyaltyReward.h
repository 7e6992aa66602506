// Loyalty rewards, items members take for points, each with its scan code and stock row;
// and the reward ledger, one row per item handed out.
#ifndef DABRIK_LOYALTYREWARD_H
#define DABRIK_LOYALTYREWARD_H

#include <memory>

#include "dabrik/LoggedRecord.h"
#include "dabrik/ScanCode.h"
#include "dabrik/Stock.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

namespace db {
class DBGeneralDatabase;
}

class LoyaltyReward : public DataRecord<LoyaltyReward> {
public:
    static constexpr const char *TableName = "loyaltyreward";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 14;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    LoyaltyReward() = default;
    // A copy has the scan code but no stock record of its own yet.
    LoyaltyReward(const LoyaltyReward &other);
    // Keeps this reward's own stock record.
    LoyaltyReward &operator=(const LoyaltyReward &other);
    ~LoyaltyReward() override = default;

    // Empties the values, forgets the scan code and deletes the stock record.
    void clear() override;

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    void created(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"created">(), value); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }
    void updated(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"updated">(), value); }
    int pointsvalue() const { return getInt32(zeviq::zkName<"pointsvalue">(), 0); }
    void pointsvalue(int value) { set(zeviq::zkName<"pointsvalue">(), value); }
    zeviq::ZKMoney moneyvalue() const { return getMoney(zeviq::zkName<"moneyvalue">()); }
    void moneyvalue(const zeviq::ZKMoney &value) { set(zeviq::zkName<"moneyvalue">(), value); }
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }

    // The reward's code: its scan code of kind 6, read on first use.
    zeviq::ZKString code() const;
    // The next save writes it, and moves the stock row to it.
    void code(const zeviq::ZKString &value);
    // The stock record of the reward's code, made on first use and owned by the reward; new
    // (level 0) when the code has no stock row. A save writes, under the code's stock lock,
    // only what was changed in it since it was read, so that pieces booked by others
    // meanwhile stay; a lock held elsewhere fails the save with nothing written.
    Stock *stock();

    static bool loadRecords(zeviq::ZKArray<LoyaltyReward> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<LoyaltyReward> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    bool load(int id);
    // The reward of a scanned code; false for a code of another kind.
    bool load(const zeviq::ZKString &code);
    // Writes the row, its scan code (a new reward's made of the kind-6 prefix and its id) and
    // its changed stock row in one transaction: all of them or none. A new reward takes the
    // next id of counter 14 and is loaded once saved. A changed code takes the stock row with
    // it.
    bool save();
    // Deletes the row and its scan code in one transaction; the stock row stays.
    bool remove();

private:
    mutable ScanCode m_code;
    mutable bool m_codeRead = false;
    std::unique_ptr<Stock> m_stock;
    // The stock record as read or last saved, against which the changes are told.
    Stock m_stockAsLoaded;

    bool writeAll(db::DBGeneralDatabase &db);
};

class LoyaltyRewardEntry : public LoggedRecord<LoyaltyRewardEntry> {
public:
    static constexpr const char *TableName = "loyaltyrewardentry";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 15;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int member() const { return getInt32(zeviq::zkName<"member">(), 0); }
    void member(int value) { set(zeviq::zkName<"member">(), value); }
    zeviq::ZKLocalTime logtime() const { return getTime(zeviq::zkName<"logtime">()); }
    void logtime(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"logtime">(), value); }
    int action() const { return getInt32(zeviq::zkName<"action">(), 0); }
    void action(int value) { set(zeviq::zkName<"action">(), value); }
    int rewardID() const { return getInt32(zeviq::zkName<"reward">(), 0); }
    void rewardID(int value) { set(zeviq::zkName<"reward">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }
    int pointsvalue() const { return getInt32(zeviq::zkName<"pointsvalue">(), 0); }
    void pointsvalue(int value) { set(zeviq::zkName<"pointsvalue">(), value); }
    zeviq::ZKMoney moneyvalue() const { return getMoney(zeviq::zkName<"moneyvalue">()); }
    void moneyvalue(const zeviq::ZKMoney &value) { set(zeviq::zkName<"moneyvalue">(), value); }

    static bool loadRecords(zeviq::ZKArray<LoyaltyRewardEntry> &records,
                            const zeviq::ZKString &where, const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<LoyaltyRewardEntry> &records,
                            const zeviq::ZKString &where, const zeviq::ZKString &order);
    // Stamps logtime with now; a loaded entry updates its row, any other is inserted with the
    // next id of counter 15.
    bool save();
};

#endif
