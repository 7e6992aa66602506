// The points ledger record: its table, the rule by which an entry changes a balance, and the
// jobs that repair the ids, balances and transaction dates of older ledgers.
#include "dabrik/LoyaltyPointsEntry.h"

#include "dabrik/AutoIncrementRepair.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/RecordTransaction.h"
#include "dorvex/DBStatus.h"

using zeviq::ZKString;

// The database numbers the entries itself, which is why save() passes 0 where the journal records
// pass a counter. The balance column holds the member's balance after the entry, as the booking
// and checkBalances write it.
db::db_fielddef LoyaltyPointsEntry::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"member", db::DB_TYPE_INT32, 4, 0},
    {"logtime", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"action", db::DB_TYPE_INT32, 4, 0},
    {"amount", db::DB_TYPE_INT32, 4, 0},
    {"info", db::DB_TYPE_TEXT, 128, 0},
    {"organisation", db::DB_TYPE_INT32, 4, 0},
    {"facility", db::DB_TYPE_INT32, 4, 0},
    {"location", db::DB_TYPE_TEXT, 32, 0},
    {"hostname", db::DB_TYPE_TEXT, 32, 0},
    {"terminal", db::DB_TYPE_INT32, 4, 0},
    {"software", db::DB_TYPE_INT32, 4, 0},
    {"operator", db::DB_TYPE_INT32, 4, 0},
    {"spend", db::DB_TYPE_MONEY, 8, 0},
    {"mealtype", db::DB_TYPE_INT16, 2, 0},
    {"groupsize", db::DB_TYPE_INT32, 4, 0},
    {"balance", db::DB_TYPE_INT32, 4, 0},
    {"transid", db::DB_TYPE_INT32, 4, 0},
    {"transtype", db::DB_TYPE_INT32, 4, 0},
    {"transdate", db::DB_TYPE_DATE, 4, 0},
    {"wzqfromregion", db::DB_TYPE_BOOLEAN, 1, 0},
    {"wzqvisitdays", db::DB_TYPE_INT32, 4, 0},
    {"wzqdistance", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef LoyaltyPointsEntry::IndexDefs[] = {
    {"primary", "id", 1},
    // The member record page reads a member's newest entries.
    {"memberlogtime", "member,logtime", 0},
    {nullptr, nullptr, 0},
};

// With a balance of 100 and an amount of 30, Add gives 130, Redeem 70 and Set 30. There is no
// floor: redeeming 30 from 10 gives -20. Adjust adds, so a negative amount lowers the balance. The
// booking of LoyaltyPoints expresses the same rule in SQL for balance rows that exist, so a change
// to an action must be made in both places.
int LoyaltyPointsEntry::applyAction(int action, int balance, int amount)
{
    switch (action) {
    case Add:
    case Adjust: return balance + amount;
    case Redeem:
    case Deduct: return balance - amount;
    case Set: return amount;
    default: return balance;
    }
}

bool LoyaltyPointsEntry::loadRecords(zeviq::ZKArray<LoyaltyPointsEntry> &records,
                                     const ZKString &where, const ZKString &order)
{
    // Oldest entries come first, and the id settles the order of entries logged at the same time.
    // An order given by the caller replaces this one entirely and must bring its own "order by".
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by logtime, id") : order);
}

bool LoyaltyPointsEntry::loadRecords(zeviq::ZKList<LoyaltyPointsEntry> &records,
                                     const ZKString &where, const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by logtime, id") : order);
}

bool LoyaltyPointsEntry::save()
{
    // The time is stamped at each save, so a logtime set by the caller is overwritten.
    logtime(DabrikClock::now());
    return saveRecord(SaveStandard, 0, false);
}

unsigned LoyaltyPointsEntry::checkAutoIncrementStatus(void *)
{
    LoyaltyPointsEntry prototype;
    dabrik::repairAutoIncrementId("LoyaltyPointsEntryAutoIncrementStatus", prototype);
    return 0;
}

unsigned LoyaltyPointsEntry::checkBalances(void *)
{
    theDabrik.runUpgrade("LoyaltyPointsEntryBalances", 1, [](db::DBGeneralDatabase &db) {
        const ZKString table = db.sqlIdentifier(TableName);
        // One entry without a balance is enough to have the balances of the whole ledger worked
        // out again. The suffix in 0u matters: the lambda declares no return type, so its returns
        // must all have the same type, here unsigned.
        if (db.getRecordCount(TableName, "WHERE balance IS NULL") <= 0)
            return 0u;
        db::DBRecordSet rows;
        // The sort brings the entries of one member in one organisation together and in time
        // order, which the running balance below depends on. The columns are read by position: 0
        // is the id, 1 the member, 2 the organisation, 3 the action and 4 the amount.
        if (unsigned status = db.execute("select id, member, organisation, action, amount from " +
                                             table + " order by member, organisation, logtime, id",
                                         rows))
            return status;
        RecordTransaction transaction;
        if (!transaction.isOpen())
            return DB_STATUS_SQL_ERROR;
        bool first = true;
        int member = 0, organisation = 0, balance = 0;
        for (auto it = rows.iterator(); it.hasNext();) {
            const db::DBRecord &row = it.next();
            const int rowMember = static_cast<int>(row.getInt64(1));
            const int rowOrganisation = static_cast<int>(row.getInt64(2));
            // Each pair of member and organisation has a balance of its own, which starts from
            // zero at its first entry.
            if (first || rowMember != member || rowOrganisation != organisation) {
                first = false;
                member = rowMember;
                organisation = rowOrganisation;
                balance = 0;
            }
            // Entries of Add 50, Redeem 20 and Set 10 get the balances 50, 30 and 10 in turn.
            balance = applyAction(static_cast<int>(row.getInt64(3)), balance,
                                  static_cast<int>(row.getInt64(4)));
            // A failed update leaves before the commit, so the ledger does not end up with some
            // balances worked out anew and others not.
            if (unsigned status =
                    db.execute(ZKString::format("update %s set balance = %d where id = %d", table,
                                                balance, static_cast<int>(row.getInt64(0)))))
                return status;
        }
        return transaction.commit() ? 0u : DB_STATUS_SQL_ERROR;
    });
    return 0;
}

unsigned LoyaltyPointsEntry::checkTransactionDates(void *)
{
    theDabrik.runUpgrade("LoyaltyPointsEntryTransactionDates", 1, [](db::DBGeneralDatabase &db) {
        if (db.getRecordCount(TableName, "WHERE transdate IS NULL") <= 0)
            return 0u;
        // Only entries without a transaction date take the time they were logged; dates already
        // given stay as they are.
        return db.execute("update " + db.sqlIdentifier(TableName) +
                          " set transdate = logtime where transdate is null");
    });
    return 0;
}
