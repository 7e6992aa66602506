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

    int id() const { return getInt32("id", 0); }
    void id(int value) { set("id", value); }
    int member() const { return getInt32("member", 0); }
    void member(int value) { set("member", value); }
    zeviq::ZKLocalTime logtime() const { return getTime("logtime"); }
    void logtime(const zeviq::ZKLocalTime &value) { set("logtime", value); }
    int logcode() const { return getInt32("logcode", 0); }
    void logcode(int value) { set("logcode", value); }
    int guests() const { return getInt32("guests", 0); }
    void guests(int value) { set("guests", value); }
    zeviq::ZKString session() const { return getString("session", zeviq::ZKString()); }
    void session(const zeviq::ZKString &value) { set("session", value); }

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
