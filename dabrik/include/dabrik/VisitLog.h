// The visit log: one row per entry, exit or refused entry of a member at a facility, with the
// job that makes its id one the database assigns.
#ifndef DABRIK_VISITLOG_H
#define DABRIK_VISITLOG_H

#include "dabrik/LoggedRecord.h"
#include "zeviq/ZKLocalTime.h"

class VisitLog : public LoggedRecord<VisitLog> {
public:
    static constexpr const char *TableName = "visitlog";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    enum LogCode { Entry = 1, Exit = 2, EntryRefused = 3 };

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int member() const { return getInt32(zeviq::zkName<"member">(), 0); }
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

    // A loaded record updates its row; any other inserts a new row, whose id the database
    // gives and the record keeps, so that guest rows and later updates find that row. A new
    // record saved again inserts another row.
    bool save(bool force = false);

    // The open job "checkAutoIncrementStatus" (key "tablecheck" / "VisitLogAutoInc").
    static unsigned checkAutoIncrementStatus(void *argument);

private:
    int m_insertedId = 0;
};

#endif
