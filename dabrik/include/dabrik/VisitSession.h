// Visit sessions: who is present at a facility now, one row per member, organisation and
// facility, and per organisation and facility a guest session (member 0) with the guest
// count.
#ifndef DABRIK_VISITSESSION_H
#define DABRIK_VISITSESSION_H

#include <memory>
#include <optional>

#include "dabrik/Facility.h"
#include "dabrik/LoggedRecord.h"
#include "dabrik/Organisation.h"
#include "dabrik/VisitLog.h"
#include "zeviq/ZKLocalTime.h"

class VisitSession : public LoggedRecord<VisitSession> {
public:
    static constexpr const char *TableName = "visitsession";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    VisitSession() = default;
    // A copy takes the columns; its facility and organisation records are read again.
    VisitSession(const VisitSession &other) : LoggedRecord(other) {}
    VisitSession &operator=(const VisitSession &other);
    VisitSession(VisitSession &&other) noexcept : LoggedRecord(std::move(other)) {}
    VisitSession &operator=(VisitSession &&other);
    // The visit log's values of the session's columns.
    explicit VisitSession(const VisitLog &log);
    VisitSession &operator=(const VisitLog &log);

    int member() const
    {
        static const zeviq::ZKString name("member");
        return getInt32(name, 0);
    }
    void member(int value) { set(zeviq::zkName<"member">(), value); }
    zeviq::ZKLocalTime logtime() const { return getTime(zeviq::zkName<"logtime">()); }
    void logtime(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"logtime">(), value); }
    int logcode() const { return getInt32(zeviq::zkName<"logcode">(), 0); }
    void logcode(int value) { set(zeviq::zkName<"logcode">(), value); }
    int guests() const { return getInt32(zeviq::zkName<"guests">(), 0); }
    void guests(int value) { set(zeviq::zkName<"guests">(), value); }
    zeviq::ZKString session() const
    {
        return getString(zeviq::zkName<"session">(), zeviq::ZKString());
    }
    void session(const zeviq::ZKString &value) { set(zeviq::zkName<"session">(), value); }

    // "facilityname" and "organisationname" are the names of the facility and organisation;
    // any other name is the column's text.
    zeviq::ZKString getString(const zeviq::ZKString &name) const override;
    using DataObject::getString;
    // The session's facility and organisation, read at the first call and kept until clear();
    // empty records for a session that is not loaded.
    Facility *getFacility();
    Organisation *getOrganisation();
    void clear() override;

    bool load(int member, int organisation, int facility);
    // A loaded session updates the row of its current member, organisation and facility;
    // any other is inserted.
    bool save(bool force = false);

    static bool loadRecords(zeviq::ZKArray<VisitSession> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<VisitSession> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecordsForFacility(zeviq::ZKArray<VisitSession> &records, int facility);
    static bool loadRecordsForOrganisation(zeviq::ZKArray<VisitSession> &records, int organisation);
    static bool loadRecordsForOrganisationAndFacility(zeviq::ZKArray<VisitSession> &records,
                                                      int organisation, int facility);
    // The rows that those read (no organisation or facility: any; order empty: by log time),
    // for a reader that makes records of only the rows it needs.
    static bool selectSessions(db::DBRecordSet &rows, std::optional<int> organisation,
                               std::optional<int> facility, const zeviq::ZKString &order);

    // The members present at a facility and their guests with those of its guest sessions,
    // over all organisations. False when the members could not be counted.
    static bool getTotalsForFacility(int facility, int &members, int &guests);

    // Changes the guest count of the guest session of an organisation and facility in the
    // database, never below 0, in one transaction; a missing guest session is made with the
    // logging values given; run again from its start after a conflict with another
    // workstation or node (it only writes the database). False when nothing was changed.
    static bool changeGuests(int organisation, int facility, int change,
                             const zeviq::ZKString &location = zeviq::ZKString(),
                             const zeviq::ZKString &hostname = zeviq::ZKString(), int terminal = 0,
                             int operatorId = 0, int software = 0);

    static bool removeEntry(int member, int organisation, int facility);
    // Organisation and facility 0 stand for all.
    static bool removeRecords(int organisation, int facility);
    static bool clearAllSessionData();
    // Removes every session opened before today.
    static bool clearOldSessionData();

private:
    std::unique_ptr<Facility> m_facility;
    std::unique_ptr<Organisation> m_organisation;
};

#endif
