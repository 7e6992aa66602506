// The guest log: the guests a member brought, several rows to one visit log row.
#ifndef DABRIK_VISITGUESTLOG_H
#define DABRIK_VISITGUESTLOG_H

#include "dabrik/DataObject.h"

class VisitGuestLog : public DataRecord<VisitGuestLog> {
public:
    static constexpr const char *TableName = "visitguestlog";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // The id is the visit log row's, set by the caller; a loaded record updates every row of
    // that visit.
    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int member() const { return getInt32(zeviq::zkName<"member">(), 0); }
    void member(int value) { set(zeviq::zkName<"member">(), value); }
    zeviq::ZKString name() const { return getString(zeviq::zkName<"name">(), zeviq::ZKString()); }
    void name(const zeviq::ZKString &value) { set(zeviq::zkName<"name">(), value); }
    zeviq::ZKString town() const { return getString(zeviq::zkName<"town">(), zeviq::ZKString()); }
    void town(const zeviq::ZKString &value) { set(zeviq::zkName<"town">(), value); }
    int guests() const { return getInt32(zeviq::zkName<"guests">(), 0); }
    void guests(int value) { set(zeviq::zkName<"guests">(), value); }

    // Held in the record only: the table has no logging columns.
    void setStandardLoggingParams(int organisation, int facility, const zeviq::ZKString &location,
                                  const zeviq::ZKString &hostname, int terminal, int operatorId,
                                  int software);
    int organisation() const { return m_organisation; }
    int facility() const { return m_facility; }
    zeviq::ZKString location() const { return m_location; }
    zeviq::ZKString hostname() const { return m_hostname; }
    int terminal() const { return m_terminal; }
    int operatorID() const { return m_operator; }
    int softwareID() const { return m_software; }

    bool save(bool = false) { return saveRecord(SaveStandard, 0, false); }

private:
    int m_organisation = 0, m_facility = 0, m_terminal = 0, m_operator = 0, m_software = 0;
    zeviq::ZKString m_location, m_hostname;
};

#endif
