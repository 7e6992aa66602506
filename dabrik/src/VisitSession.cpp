// The visit session record: its table, presence and totals, the guest count changed in the
// database, and the removal of sessions.
#include "dabrik/VisitSession.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/RecordTransaction.h"

using zeviq::ZKString;

// Records who is present, with one row for each member, organisation and facility. Guests changed
// through changeGuests() are counted in a row of their own under member 0, which is altered in the
// database and not through a loaded object, so that several workstations can change it. The totals
// read both kinds of row in one query. The facility and organisation records are fetched when
// first asked for and dropped when the session is cleared or assigned from another session.
db::db_fielddef VisitSession::FieldDefs[] = {
    {"member", db::DB_TYPE_INT32, 4, 0},   {"logtime", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"logcode", db::DB_TYPE_INT32, 4, 0},  {"guests", db::DB_TYPE_INT32, 4, 0},
    {"session", db::DB_TYPE_TEXT, 32, 0},  {"organisation", db::DB_TYPE_INT32, 4, 0},
    {"facility", db::DB_TYPE_INT32, 4, 0}, {"location", db::DB_TYPE_TEXT, 32, 0},
    {"hostname", db::DB_TYPE_TEXT, 32, 0}, {"terminal", db::DB_TYPE_INT32, 4, 0},
    {"software", db::DB_TYPE_INT32, 4, 0}, {"operator", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef VisitSession::IndexDefs[] = {
    {"primary", "member,organisation,facility", 1},
    // The visit desk reads the sessions of a facility, or of an organisation by facility.
    {"sessionfacility", "facility,logtime", 0},
    {"sessionorganisation", "organisation,facility,logtime", 0},
    // A facility's visitors are counted at every scan, from the index alone.
    {"sessiontotals", "facility,member,guests", 0},
    {nullptr, nullptr, 0},
};

namespace {

// Attempts of a guest count change that met another workstation's making the guest session.
constexpr int GuestAttempts = 20;

ZKString table() { return DataObject::identifier(VisitSession::TableName); }

ZKString whereKey(int member, int organisation, int facility)
{
    // Names all three columns of the unique primary index, so it matches one row at most.
    return ZKString::format("where %s = %d and %s = %d and %s = %d",
                            DataObject::identifier("member"), member,
                            DataObject::identifier("organisation"), organisation,
                            DataObject::identifier("facility"), facility);
}

bool changeGuestsOnce(db::DBGeneralDatabase &db, int organisation, int facility, int change,
                      const VisitSession &logging)
{
    const ZKString guests = DataObject::identifier("guests");
    const ZKString where = whereKey(0, organisation, facility);
    // A missing guest session is inserted without a locking read before it, so that two
    // workstations making it at once do not deadlock: one insert fails on the key and is
    // tried again as a change of the row.
    const int rows = db.getRecordCount(VisitSession::TableName, where);
    // A negative count is a failed read and must not be taken for a missing guest session, which
    // would lead to an insert.
    if (rows < 0)
        return false;
    // The database does the sum in the update itself, so changes from two workstations add up
    // instead of overwriting each other. The count stops at 0: 2 guests with a change of -5 would
    // be -3 and become 0, while a change of 3 gives 5.
    if (rows > 0)
        return db.execute(ZKString::format("update %s set %s = case when %s + %d < 0 then 0 "
                                           "else %s + %d end ",
                                           table(), guests, guests, change, guests, change) +
                          where) == 0;
    // The copy brings the place, terminal, operator and software of the change; the fields set
    // next make it the guest row. Member 0 has to agree with the key counted above, or the next
    // attempt would not find the row.
    VisitSession session = logging;
    session.member(0);
    session.logtime(DabrikClock::now());
    session.logcode(VisitLog::Entry);
    // Guests leaving where no guest session exists start the count at 0, not below it.
    session.guests(change < 0 ? 0 : change);
    return db.insertRecord(session) == 0;
}

} // namespace

VisitSession::VisitSession(const VisitLog &log) { *this = log; }

VisitSession &VisitSession::operator=(VisitSession &&other)
{
    if (this != &other) {
        LoggedRecord::operator=(std::move(other));
        // The cached records are dropped, not taken over, as they belong to the facility and
        // organisation held before.
        m_facility.reset();
        m_organisation.reset();
    }
    return *this;
}

VisitSession &VisitSession::operator=(const VisitLog &log)
{
    db::db_fielddef *defs = nullptr;
    getTableFieldDefs(defs);
    // Walks this table's own columns up to the closing null name, so the log's id and other
    // columns that a session lacks are left out. A column for which the log gives no value keeps
    // what the session had.
    for (; defs->name; ++defs) {
        zeviq::ZKValue value;
        if (log.get(defs->name, value))
            set(defs->name, value);
    }
    return *this;
}

VisitSession &VisitSession::operator=(const VisitSession &other)
{
    if (this != &other) {
        LoggedRecord::operator=(other);
        m_facility.reset();
        m_organisation.reset();
    }
    return *this;
}

ZKString VisitSession::getString(const ZKString &name) const
{
    // The two names are no columns of the table; they are looked up from the ids in the row.
    if (name == "facilityname")
        return theDabrik.getFacilityName(facility());
    if (name == "organisationname")
        return theDabrik.getOrganisationName(organisation());
    return DataObject::getString(name);
}

namespace {

// A record of the session's column, read when the session is loaded; one that cannot be read
// keeps the id.
template <class T>
T *cached(std::unique_ptr<T> &record, bool loaded, int id)
{
    // Filled once; later calls return the same object. The session owns it, so a pointer from
    // getFacility() or getOrganisation() must not be used after clear() or an assignment from
    // another session.
    if (!record) {
        record = std::make_unique<T>();
        if (loaded && !record->load(id))
            record->id(id);
    }
    return record.get();
}

} // namespace

Facility *VisitSession::getFacility() { return cached(m_facility, isLoaded(), facility()); }

Organisation *VisitSession::getOrganisation()
{
    return cached(m_organisation, isLoaded(), organisation());
}

void VisitSession::clear()
{
    LoggedRecord::clear();
    m_facility.reset();
    m_organisation.reset();
}

bool VisitSession::load(int member, int organisation, int facility)
{
    return loadWhere(whereKey(member, organisation, facility));
}

bool VisitSession::save(bool)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    // The key is built from the present values, so member, organisation and facility must stay as
    // loaded; changed ones would address another row. A session not loaded is inserted, which
    // fails when its key already exists.
    if (isLoaded())
        return db->updateRecord(*this, whereKey(member(), organisation(), facility())) == 0;
    return db->insertRecord(*this) == 0;
}

namespace {

const char *const ByLogTime = "order by logtime";

// The where clause of the sessions of an organisation and a facility (none: any).
ZKString sessionsOf(std::optional<int> organisation, std::optional<int> facility)
{
    // Only a missing value drops a condition; 0 is compared like any other number. With no
    // organisation and facility 3 the clause is "where facility = 3", and with neither it is empty
    // and selects all sessions.
    if (organisation && facility)
        return ZKString::format("where organisation = %d and facility = %d", *organisation,
                                *facility);
    if (organisation)
        return ZKString::format("where organisation = %d", *organisation);
    if (facility)
        return ZKString::format("where facility = %d", *facility);
    return ZKString();
}

} // namespace

bool VisitSession::loadRecords(zeviq::ZKArray<VisitSession> &records, const ZKString &where,
                               const ZKString &order)
{
    return DataRecord::loadRecords(records, where, order.isEmpty() ? ZKString(ByLogTime) : order);
}

bool VisitSession::loadRecords(zeviq::ZKList<VisitSession> &records, const ZKString &where,
                               const ZKString &order)
{
    return DataRecord::loadRecords(records, where, order.isEmpty() ? ZKString(ByLogTime) : order);
}

bool VisitSession::loadRecordsForFacility(zeviq::ZKArray<VisitSession> &records, int facility)
{
    return loadRecords(records, sessionsOf(std::nullopt, facility), ZKString());
}

bool VisitSession::loadRecordsForOrganisation(zeviq::ZKArray<VisitSession> &records,
                                              int organisation)
{
    return loadRecords(records, sessionsOf(organisation, std::nullopt), ZKString());
}

bool VisitSession::loadRecordsForOrganisationAndFacility(zeviq::ZKArray<VisitSession> &records,
                                                         int organisation, int facility)
{
    return loadRecords(records, sessionsOf(organisation, facility), ZKString());
}

bool VisitSession::selectSessions(db::DBRecordSet &rows, std::optional<int> organisation,
                                  std::optional<int> facility, const ZKString &order)
{
    return selectRows(getTableName(), sessionsOf(organisation, facility),
                      order.isEmpty() ? ZKString(ByLogTime) : order, rows);
}

bool VisitSession::getTotalsForFacility(int facility, int &members, int &guests)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    // The members' rows and the guest row (member 0) in one read: their guests are all counted.
    db::DBRecordSet rows;
    // The case yields null for member 0, which count() skips while sum() still takes its guests.
    // Rows for member 7 with 1 guest, member 9 with none and member 0 with 4 give 2 members and 5
    // guests.
    if (db->execute(ZKString::format("select count(case when member <> 0 then 1 end), "
                                     "sum(guests) from visitsession where facility = %d and "
                                     "member is not null",
                                     facility),
                    rows) != 0)
        return false;
    // An aggregate without grouping returns a single row, so the first one is the answer. When the
    // read fails, members and guests keep the caller's values.
    for (auto it = rows.iterator(); it.hasNext();) {
        const db::DBRecord &row = it.next();
        members = static_cast<int>(row.getInt64(0));
        guests = static_cast<int>(row.getInt64(1));
        return true;
    }
    return false;
}

bool VisitSession::changeGuests(int organisation, int facility, int change,
                                const ZKString &location, const ZKString &hostname, int terminal,
                                int operatorId, int software)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    // Carries the logging values into each attempt, which copies it and leaves it unchanged.
    VisitSession logging;
    logging.setStandardLoggingParams(organisation, facility, location, hostname, terminal,
                                     operatorId, software);
    // An attempt whose insert met an existing key fails and is repeated; the next one counts the
    // row that the other workstation made and updates it.
    return RecordTransaction::retried(GuestAttempts, [&](db::DBGeneralDatabase &database) {
        return changeGuestsOnce(database, organisation, facility, change, logging);
    });
}

bool VisitSession::removeEntry(int member, int organisation, int facility)
{
    // Member 0 removes the guest row of the facility.
    return execute("delete from " + table() + " " + whereKey(member, organisation, facility));
}

bool VisitSession::removeRecords(int organisation, int facility)
{
    ZKString conditions;
    // Here 0 means no condition, unlike in sessionsOf(): organisation 0 with facility 3 deletes
    // the sessions of facility 3 in every organisation, and 0 for both deletes all rows.
    if (organisation != 0)
        conditions += ZKString::format("organisation = %d", organisation);
    if (facility != 0)
        conditions += (conditions.isEmpty() ? ZKString() : ZKString(" AND ")) +
                      ZKString::format("facility = %d", facility);
    return execute("delete from visitsession" +
                   (conditions.isEmpty() ? ZKString() : " WHERE " + conditions));
}

bool VisitSession::clearAllSessionData() { return execute("delete from visitsession"); }

bool VisitSession::clearOldSessionData()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    // Sessions logged today stay; those of earlier days go, guest rows included.
    return execute("delete from visitsession where logtime < " +
                   db->sqlDateString(DabrikClock::today()));
}
