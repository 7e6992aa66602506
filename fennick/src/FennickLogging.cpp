// Visit and points logging of the application base: a visit event with its session, guest,
// points and quota changes, the closing of current sessions, and a points ledger entry. Each
// operation is one transaction whose changes are made in the database, not read and written
// back, so that several workstations logging at once lose and double-count nothing. An entry is
// decided in its own transaction: the visit it uses and the member's presence.
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "FennickDatabaseFailure.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsEntry.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/VisitLog.h"
#include "dabrik/VisitSession.h"
#include "dorvex/DBStatus.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

using zeviq::ZKString;

namespace {

constexpr int ModuleSessions = 10004;
constexpr int ModuleLoyaltyPoints = 10005;
constexpr int ModuleGuests = 10011;
constexpr int ModuleVisitQuotas = 10033;

constexpr const char *FreeVisitInfo = "Auto-redeem for free visit";
constexpr const char *VisitPointsInfo = "Auto-add points for visit";

// Attempts of an operation that met another workstation's: a deadlock, a lock time-out or a
// row that another made first (a first account or guest row of the same key).
constexpr int Attempts = 20;

// The columns every row of one operation carries.
struct Origin {
    int organisation;
    int facility;
    ZKString location;
    ZKString hostname;
    int terminal;
    int operatorId;
    int software;

    template <class Record>
    void stamp(Record &record) const
    {
        record.setStandardLoggingParams(organisation, facility, location, hostname, terminal,
                                        operatorId, software);
    }
};

int softwareId() { return static_cast<int>(theAppConfig.program().id()); }

// Runs write as one unit of work of the database library: again from its start after a
// conflict with another workstation or node (a deadlock, a lock time-out, a write another
// node committed first), and, after a short pause, after a statement the database refused (a
// row of the same key that another made first). One that lost its connection, found the
// database closed or waited out a busy file is rolled back and given up. write may run more
// than once, so it only writes the database.
bool runInTransaction(const char *what, const std::function<bool()> &write)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    for (int attempt = 1;; ++attempt) {
        // A write that failed without a status is given up, as a status it did not leave.
        bool bare = false;
        unsigned failure = db->runTransaction([&]() -> unsigned {
            bare = false;
            if (write())
                return 0;
            const unsigned status = zk_status_getLastError();
            bare = status == 0;
            return bare ? DB_STATUS_SQL_ERROR : status;
        });
        if (failure == 0)
            return true;
        if (bare)
            failure = 0;
        if ((failure != DB_STATUS_SQL_ERROR && failure != DB_STATUS_CONFLICT) ||
            attempt == Attempts) {
            fennickLogDatabaseFailure(ZKString(what) + " not written",
                                      db::DBDatabase::lastErrorText());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
    }
}

ZKString whereAccount(int member, int organisation)
{
    return ZKString::format("where id = %d and organisation = %d", member, organisation);
}

// The balance a transaction reads before its update stays the one the update changes only
// where the transaction holds the whole file from its start: SQLite's.
bool holdsFile(const db::DBGeneralDatabase &db)
{
    return db.type() == db::DBDatabase::TypeDao || db.type() == db::DBDatabase::TypeJet;
}

// Opens the member's account in the organisation when it has none: the balance row with 0 and
// its "Account auto-activated" entry. The row is inserted without a locking read before it, so
// that workstations opening one account at once fail on its key, all but one, and try again.
// Where the transaction holds the file, the one read that finds the account also gives its
// balance, which then goes to balance. An account opened here has 0, which no other
// transaction can change while the inserted row is held until the commit.
bool openAccount(db::DBGeneralDatabase &db, int member, const Origin &origin,
                 const zeviq::ZKDate &transactionDate, std::optional<long long> &balance)
{
    balance.reset();
    const ZKString where = whereAccount(member, origin.organisation);
    if (holdsFile(db)) {
        zeviq::ZKValue amount;
        const unsigned status = db.execute("select amount from loyaltypoints " + where, amount);
        if (status == 0) {
            balance = amount.toInt64();
            return true;
        }
        if (status != DB_STATUS_NO_ROW)
            return false;
    } else {
        const int rows = db.getRecordCount(LoyaltyPoints::TableName, where);
        if (rows < 0)
            return false;
        if (rows > 0)
            return true;
    }
    LoyaltyPoints account;
    account.id(member);
    account.organisation(origin.organisation);
    account.amount(0);
    if (!account.save())
        return false;
    LoyaltyPointsEntry opening;
    opening.member(member);
    opening.action(LoyaltyPointsEntry::Set);
    opening.amount(0);
    opening.balance(0);
    opening.info(LoyaltyPoints::OpeningInfo);
    opening.transactionId(0);
    opening.transactionType(0);
    opening.transactionDate(transactionDate);
    origin.stamp(opening);
    if (!opening.save())
        return false;
    balance = 0;
    return true;
}

// Moves the balance of the entry's member by the entry in the database and writes the entry
// with the balance that update produced. The account must be open; before is its balance when
// openAccount read it.
bool bookEntry(db::DBGeneralDatabase &db, LoyaltyPointsEntry &entry,
               const std::optional<long long> &before)
{
    const ZKString where = whereAccount(entry.member(), entry.organisation());
    ZKString change;
    long long after = entry.amount();
    switch (entry.action()) {
    case LoyaltyPointsEntry::Add:
    case LoyaltyPointsEntry::Adjust:
        change = ZKString::format("amount + %d", entry.amount());
        after = before.value_or(0) + entry.amount();
        break;
    case LoyaltyPointsEntry::Redeem:
    case LoyaltyPointsEntry::Deduct:
        change = ZKString::format("amount - %d", entry.amount());
        after = before.value_or(0) - entry.amount();
        break;
    default: change = ZKString::format("%d", entry.amount()); break;
    }
    if (db.execute(ZKString("update loyaltypoints set amount = ") + change + ", updated = " +
                   DataObject::quote(DabrikClock::now().toString()) + " " + where) != 0)
        return false;
    zeviq::ZKValue amount = after;
    // The update holds the balance row until the commit, so the amount read next is the one
    // this entry made.
    if (!before && db.execute("select amount from loyaltypoints " + where, amount) != 0)
        return false;
    entry.balance(amount.toInt32());
    return entry.save();
}

// The guest row (member 0) of a facility holds the guests logged without a member: an entry
// adds them, an exit takes them off, never below 0, and a row that comes to 0 goes.
bool changeGuestRow(db::DBGeneralDatabase &db, int change, const Origin &origin)
{
    const ZKString where = ZKString::format("where member = 0 and organisation = %d and "
                                            "facility = %d",
                                            origin.organisation, origin.facility);
    const int rows = db.getRecordCount(VisitSession::TableName, where);
    if (rows < 0)
        return false;
    if (rows == 0) {
        if (change <= 0)
            return true;
        // Inserted without a locking read before it, as an account is.
        VisitSession row;
        row.member(0);
        row.logcode(VisitLog::Entry);
        row.logtime(DabrikClock::now());
        row.guests(change);
        origin.stamp(row);
        return row.save();
    }
    return db.execute(ZKString::format("update visitsession set guests = case when guests + %d < "
                                       "0 then 0 else guests + %d end ",
                                       change, change) +
                      where) == 0 &&
           db.execute("delete from visitsession " + where + " and guests <= 0") == 0;
}

struct Visit {
    int member;
    int memberType;
    int logCode;
    Origin origin;
    int guests;
    ZKString session;
    int freeVisitPoints;
    zeviq::ZKLocalTime time;
    bool keepSessions;
    Fennick::Presence decidedOn = Fennick::Presence::Unchecked;
};

// What a visit's transaction did: the visit as asked, the refusal in place of an entry that
// had no visit left, or nothing because the member's presence was not the caller's.
enum class Outcome { Written, Refused, PresenceChanged };

bool writeRefusal(const Visit &visit, bool guestsOn)
{
    VisitLog log;
    log.member(visit.member);
    log.logcode(VisitLog::EntryRefused);
    log.logtime(visit.time);
    visit.origin.stamp(log);
    if (guestsOn)
        log.guests(0);
    if (theAppConfig.isEnabled(ModuleSessions))
        log.session(visit.session);
    return log.save();
}

// Decides, in the visit's transaction, whether it is written as asked. The member's row is
// written first, so that its lock holds off every other workstation deciding on this member
// until this one has committed: the presence and the quota read next are what they left, and
// the visit used is the one counted down here. A transaction that holds the whole file has
// that from its start.
// absent tells that the member was found without a session row under that lock.
bool decideVisit(db::DBGeneralDatabase &db, const Visit &visit, bool guestsOn, Outcome &outcome,
                 bool &absent)
{
    absent = false;
    const bool entry = visit.logCode == VisitLog::Entry;
    const bool quota = entry && visit.member != 0 && theAppConfig.isEnabled(ModuleVisitQuotas);
    const bool presence = visit.decidedOn != Fennick::Presence::Unchecked && visit.keepSessions &&
                          visit.member != 0 && (entry || visit.logCode == VisitLog::Exit);
    if (!quota && !presence)
        return true;
    const ZKString where = whereAccount(visit.member, visit.origin.organisation);
    if (!holdsFile(db) && db.execute("update member set visitquota = visitquota " + where) != 0)
        return false;
    if (presence) {
        const int rows = db.getRecordCount(
            VisitSession::TableName,
            ZKString::format("where member = %d and organisation = %d and facility = %d",
                             visit.member, visit.origin.organisation, visit.origin.facility));
        if (rows < 0)
            return false;
        if ((rows > 0) != (visit.decidedOn == Fennick::Presence::Present)) {
            outcome = Outcome::PresenceChanged;
            return true;
        }
        absent = rows == 0;
    }
    if (!quota)
        return true;
    // An unlimited (negative) quota stays as it is; a member without a row here has none.
    if (db.execute("update member set visitquota = visitquota - 1 " + where +
                   " and visitquota > 0") != 0)
        return false;
    if (db.changedRowCount() > 0)
        return true;
    zeviq::ZKValue left;
    const unsigned status = db.execute("select visitquota from member " + where, left);
    if (status == DB_STATUS_NO_ROW || (status == 0 && left.toInt32() != 0))
        return true;
    if (status != 0 || !writeRefusal(visit, guestsOn))
        return false;
    outcome = Outcome::Refused;
    return true;
}

bool sessionsKept(bool asked)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    return asked && db && db->getOptionInteger("options", "EnableCurrentVisitSession", 1) != 0;
}

// The statements of one visit, inside the caller's transaction.
bool writeVisit(db::DBGeneralDatabase &db, const Visit &visit, Outcome &outcome)
{
    const bool guestsOn = theAppConfig.isEnabled(ModuleGuests);
    outcome = Outcome::Written;
    bool absent = false;
    if (!decideVisit(db, visit, guestsOn, outcome, absent))
        return false;
    if (outcome != Outcome::Written)
        return true;
    VisitLog log;
    log.member(visit.member);
    log.logcode(visit.logCode);
    log.logtime(visit.time);
    visit.origin.stamp(log);
    if (guestsOn)
        log.guests(visit.guests);
    if (theAppConfig.isEnabled(ModuleSessions))
        log.session(visit.session);
    if (!log.save())
        return false;
    const bool entry = visit.logCode == VisitLog::Entry;
    if (visit.keepSessions && (entry || visit.logCode == VisitLog::Exit)) {
        if (visit.member == 0) {
            if (guestsOn && visit.guests != 0 &&
                !changeGuestRow(db, entry ? visit.guests : -visit.guests, visit.origin))
                return false;
        } else {
            // A member's party stays in the member's own row and leaves with it. A row the
            // member was just found without needs no replacing.
            if (!(entry && absent) &&
                !VisitSession::removeEntry(visit.member, visit.origin.organisation,
                                           visit.origin.facility))
                return false;
            if (entry && !VisitSession(log).save())
                return false;
        }
    }
    // Guests without a member have no account and no quota.
    if (!entry || visit.member == 0)
        return true;
    if (theAppConfig.isEnabled(ModuleLoyaltyPoints)) {
        std::optional<long long> balance;
        if (!openAccount(db, visit.member, visit.origin, visit.time.date(), balance))
            return false;
        LoyaltyPointsEntry points;
        if (visit.freeVisitPoints != 0) {
            points.action(LoyaltyPointsEntry::Redeem);
            points.amount(visit.freeVisitPoints);
            points.info(FreeVisitInfo);
        } else {
            const int perVisit = LoyaltyPointsRatio::getAmountForTimestamp(
                LoyaltyPointsRatio::PointsPerVisit, visit.origin.organisation,
                visit.origin.facility, visit.memberType, visit.time);
            points.action(LoyaltyPointsEntry::Add);
            points.amount(perVisit);
            points.info(VisitPointsInfo);
        }
        if (points.amount() != 0) {
            points.member(visit.member);
            points.transactionId(0);
            points.transactionType(0);
            points.transactionDate(visit.time.date());
            visit.origin.stamp(points);
            if (!bookEntry(db, points, balance))
                return false;
        }
    }
    return true;
}

} // namespace

bool Fennick::logMemberVisit(int member, int memberType, int logCode, int organisation,
                             int facility, const ZKString &location, const ZKString &hostname,
                             int terminal, int operatorId, int guests, const ZKString &session,
                             int freeVisitPoints, const zeviq::ZKLocalTime *time, bool keepSessions,
                             Presence decidedOn)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db || !db->isOpen()) {
        fennickLogDatabaseFailure("Visit not written", "the database is not open");
        return false;
    }
    const Visit visit = {
        member,
        memberType,
        logCode,
        {organisation, facility, location, hostname, terminal, operatorId, softwareId()},
        guests,
        session,
        freeVisitPoints,
        time ? *time : DabrikClock::now(),
        sessionsKept(keepSessions && (logCode == VisitLog::Entry || logCode == VisitLog::Exit)),
        decidedOn};
    Outcome outcome = Outcome::Written;
    if (!runInTransaction("Visit", [&] { return writeVisit(*db, visit, outcome); }))
        return false;
    if (outcome == Outcome::Written)
        return true;
    zk_status_setLastError(outcome == Outcome::Refused ? FENNICK_STATUS_VISIT_REFUSED
                                                       : FENNICK_STATUS_PRESENCE_CHANGED);
    return false;
}

bool Fennick::clearVisitSession(int organisation, int facility, bool logExits,
                                const ZKString &location, const ZKString &hostname, int terminal,
                                int operatorId)
{
    if (!logExits)
        return organisation == 0 && facility == 0
                   ? VisitSession::clearAllSessionData()
                   : VisitSession::removeRecords(organisation, facility);
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db || !db->isOpen()) {
        fennickLogDatabaseFailure("Sessions not closed", "the database is not open");
        return false;
    }
    ZKString where;
    if (organisation != 0)
        where = ZKString::format("organisation = %d", organisation);
    if (facility != 0)
        where +=
            ZKString(where.isEmpty() ? "" : " AND ") + ZKString::format("facility = %d", facility);
    if (!where.isEmpty())
        where = "WHERE " + where;
    const bool kept = sessionsKept(true);
    const int software = softwareId();
    return runInTransaction("Session exits", [&] {
        zeviq::ZKArray<VisitSession> rows;
        if (!VisitSession::loadRecords(rows, where, ZKString()))
            return false;
        const zeviq::ZKLocalTime now = DabrikClock::now();
        for (int i = 0; i < rows.size(); ++i) {
            const VisitSession &row = rows[i];
            // A guest row is not a visit of anyone: it goes without a visit row.
            if (row.member() == 0) {
                if (!VisitSession::removeEntry(0, row.organisation(), row.facility()))
                    return false;
                continue;
            }
            // Under the row's own organisation, so that the exit removes this very row.
            const Visit exit = {row.member(),
                                0,
                                VisitLog::Exit,
                                {row.organisation(), row.facility(), location, hostname, terminal,
                                 operatorId, software},
                                0,
                                ZKString(),
                                0,
                                now,
                                kept};
            Outcome outcome;
            if (!writeVisit(*db, exit, outcome))
                return false;
        }
        return true;
    });
}

bool Fennick::logMemberPoints(int member, int organisation, int facility, const ZKString &location,
                              const ZKString &hostname, int terminal, int operatorId, int action,
                              int amount, const ZKString &info,
                              const zeviq::ZKValueAssocArray *extra)
{
    if (!theAppConfig.isEnabled(ModuleLoyaltyPoints) || amount == 0)
        return true;
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db || !db->isOpen()) {
        fennickLogDatabaseFailure("Points not written", "the database is not open");
        return false;
    }
    const Origin origin = {organisation, facility,   location,    hostname,
                           terminal,     operatorId, softwareId()};
    const zeviq::ZKDate today = DabrikClock::today();
    zeviq::ZKValue givenDate;
    const zeviq::ZKDate openingDate =
        extra && extra->get("transdate", givenDate) ? givenDate.toDate() : today;
    return runInTransaction("Points", [&] {
        std::optional<long long> balance;
        if (!openAccount(*db, member, origin, openingDate, balance))
            return false;
        if (action < LoyaltyPointsEntry::Add || action > LoyaltyPointsEntry::Deduct)
            return true;
        LoyaltyPointsEntry entry;
        entry.member(member);
        entry.info(info);
        origin.stamp(entry);
        entry.amount(amount);
        entry.action(action);
        entry.transactionId(0);
        entry.transactionType(0);
        entry.transactionDate(today);
        if (extra)
            extra->forEach([&entry](const ZKString &name, const zeviq::ZKValue &value) {
                entry.set(name, value);
            });
        return bookEntry(*db, entry, balance);
    });
}
