// The monitoring-duty log: one row each time a member accepts a monitoring duty.
#ifndef DABRIK_QDXMONITORLOG_H
#define DABRIK_QDXMONITORLOG_H

#include "dabrik/LoggedRecord.h"
#include "zeviq/ZKLocalTime.h"

class QDXMonitorLog : public LoggedRecord<QDXMonitorLog> {
public:
    static constexpr const char *TableName = "qdxmonitorlog";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 20;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int member() const { return getInt32(zeviq::zkName<"member">(), 0); }
    void member(int value) { set(zeviq::zkName<"member">(), value); }
    zeviq::ZKLocalTime logtime() const { return getTime(zeviq::zkName<"logtime">()); }
    void logtime(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"logtime">(), value); }

    // Held in the record only: the table has no such columns.
    int logcode() const { return m_logcode; }
    void logcode(int value) { m_logcode = value; }
    int guests() const { return m_guests; }
    void guests(int value) { m_guests = value; }
    zeviq::ZKString session() const { return m_session; }
    void session(const zeviq::ZKString &value) { m_session = value; }

    // A loaded record updates its row; any other is inserted with the next id of counter 20,
    // so a new record saved twice is two rows.
    bool save(bool = false);

private:
    int m_logcode = 0, m_guests = 0;
    zeviq::ZKString m_session;
};

#endif
