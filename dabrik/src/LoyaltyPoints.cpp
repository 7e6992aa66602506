// The points balance record: its table, load and save by member and organisation, and the
// booking that changes a balance and writes its ledger entry in one transaction.
#include "dabrik/LoyaltyPoints.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/Organisation.h"
#include "dabrik/RecordTransaction.h"

using zeviq::ZKString;

db::db_fielddef LoyaltyPoints::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"organisation", db::DB_TYPE_INT32, 4, 0},
    {"amount", db::DB_TYPE_INT32, 4, 0},      {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef LoyaltyPoints::IndexDefs[] = {
    {"primary", "id,organisation", 1},
    {nullptr, nullptr, 0},
};

namespace {

// Attempts of a booking that met another workstation's: a first booking of one member on
// two workstations at once makes one insert of the balance row fail (or a deadlock).
constexpr int BookingAttempts = 20;

ZKString whereMember(int member, int organisation)
{
    return ZKString::format("where %s = %d and %s = %d", DataObject::identifier("id"), member,
                            DataObject::identifier("organisation"), organisation);
}

// The balance change in the database, so that no booking works from a stale amount.
ZKString amountChange(int action, int amount)
{
    const ZKString column = DataObject::identifier("amount");
    switch (action) {
    case LoyaltyPointsEntry::Add:
    case LoyaltyPointsEntry::Adjust: return column + ZKString::format(" + %d", amount);
    case LoyaltyPointsEntry::Redeem:
    case LoyaltyPointsEntry::Deduct: return column + ZKString::format(" - %d", amount);
    default: return ZKString::format("%d", amount);
    }
}

bool writeBooking(db::DBGeneralDatabase &db, LoyaltyPointsEntry &entry)
{
    const int member = entry.member();
    const int organisation = entry.organisation();
    const ZKString table = DataObject::identifier(LoyaltyPoints::TableName);
    const ZKString where = whereMember(member, organisation);
    // A first booking inserts the balance row without a locking read before it, which would
    // lock the gap where the row goes: first bookings on several workstations at once then
    // fail on the key, all but one, and are tried again on the row, instead of deadlocking.
    const int rows = db.getRecordCount(LoyaltyPoints::TableName, where);
    if (rows < 0)
        return false;
    if (rows == 0) {
        LoyaltyPoints balance;
        balance.id(member);
        balance.organisation(organisation);
        balance.amount(LoyaltyPointsEntry::applyAction(entry.action(), 0, entry.amount()));
        if (!balance.save())
            return false;
        LoyaltyPointsEntry opening;
        opening.member(member);
        opening.action(LoyaltyPointsEntry::Set);
        opening.amount(0);
        opening.balance(0);
        opening.info(LoyaltyPoints::OpeningInfo);
        opening.setStandardLoggingParams(organisation, entry.facility(), entry.location(),
                                         entry.hostname(), entry.terminal(), entry.operatorID(),
                                         entry.softwareID());
        if (!opening.save())
            return false;
        entry.balance(balance.amount());
        return entry.save();
    }
    // The update takes the balance row's lock (SQLite's write lock) until the commit.
    zeviq::ZKValue amount;
    if (db.execute("update " + table + " set " + DataObject::identifier("amount") + " = " +
                   amountChange(entry.action(), entry.amount()) + ", " +
                   DataObject::identifier("updated") + " = " +
                   DataObject::quote(DabrikClock::now().toString()) + " " + where) != 0 ||
        db.execute("select " + DataObject::identifier("amount") + " from " + table + " " + where,
                   amount) != 0)
        return false;
    entry.balance(amount.toInt32());
    return entry.save();
}

} // namespace

bool LoyaltyPoints::load(int member, int organisation)
{
    return loadWhere(whereMember(member, organisation));
}

bool LoyaltyPoints::save()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    const zeviq::ZKLocalTime now = DabrikClock::now();
    updated(now);
    if (isLoaded())
        return db->updateRecord(*this, whereMember(id(), organisation())) == 0;
    created(now);
    return db->insertRecord(*this) == 0;
}

bool LoyaltyPoints::book(LoyaltyPointsEntry &entry)
{
    if (entry.action() < LoyaltyPointsEntry::Add || entry.action() > LoyaltyPointsEntry::Deduct ||
        entry.amount() == 0)
        return true;
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    const zeviq::ZKValue givenId = entry.getValue("id");
    const bool booked =
        RecordTransaction::retried(BookingAttempts, [&](db::DBGeneralDatabase &database) {
            // A rolled-back insert gave the entry an id that no row has.
            entry.set("id", givenId);
            return writeBooking(database, entry);
        });
    if (!booked) {
        const unsigned failure = zk_status_getLastError();
        entry.set("id", givenId);
        zk_status_setLastError(failure);
    }
    return booked;
}

unsigned LoyaltyPoints::checkLoyaltyPoints(void *)
{
    theDabrik.runUpgrade("LoyaltyPointsInvalidID", 1, [](db::DBGeneralDatabase &db) {
        if (db.getRecordCount(Organisation::TableName, ZKString()) == 0) {
            Organisation standard;
            standard.name("Default");
            if (!standard.save(false))
                return DB_STATUS_SQL_ERROR;
        }
        zeviq::ZKValue first;
        if (unsigned status = db.execute(
                "select min(id) from " + db.sqlIdentifier(Organisation::TableName), first))
            return status;
        return db.execute(ZKString::format(
            "update %s set %s = %d where %s is null", db.sqlIdentifier(TableName),
            db.sqlIdentifier("organisation"), first.toInt32(), db.sqlIdentifier("organisation")));
    });
    return 0;
}
