// Record classes and an open job that the tests of the master database library register.
#ifndef DABRIK_TESTS_TESTRECORDS_H
#define DABRIK_TESTS_TESTRECORDS_H

#include <chrono>
#include <thread>

#include "dabrik/Dabrik.h"
#include "dabrik/DataObject.h"

// A record with a counter, stamps, a text key and a column of every kind the display
// texts read.
class ProbeRecord : public DataRecord<ProbeRecord> {
public:
    static constexpr const char *TableName = "dabrikprobe";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 90;
    static inline db::db_fielddef FieldDefs[] = {
        {"id", db::DB_TYPE_INT32, 4, 0},          {"code", db::DB_TYPE_TEXT, 32, 0},
        {"title", db::DB_TYPE_TEXT, 64, 0},       {"birthday", db::DB_TYPE_DATE, 8, 0},
        {"amount", db::DB_TYPE_MONEY, 8, 0},      {"seen", db::DB_TYPE_TIMESTAMP, 8, 0},
        {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
        {nullptr, db::DB_TYPE_END, 0, 0},
    };
    static inline db::db_indexdef IndexDefs[] = {
        {"primary", "id", 1},
        {"secondary", "code", 0},
        {nullptr, nullptr, 0},
    };

    int id() const { return getInt32("id", 0); }
    void id(int value) { set("id", value); }
    zeviq::ZKString code() const { return getString("code", zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set("code", value); }
    zeviq::ZKString title() const { return getString("title", zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set("title", value); }
    zeviq::ZKLocalTime created() const { return getTime("created"); }
    zeviq::ZKLocalTime updated() const { return getTime("updated"); }

    bool loadCode(const zeviq::ZKString &key) { return loadByKey("code", key); }
    bool saveKeyed(bool force) { return saveRecord(SaveKeyed, IdCounter, force); }
    bool saveTakingNewId() { return saveRecord(SaveTakingNewId, IdCounter, false); }
    bool removeBy(RemoveForm form) { return removeRecord(form); }
};

// The table that the attach jobs of the tests fill.
class AttachProbe : public DataRecord<AttachProbe> {
public:
    static constexpr const char *TableName = "dabrikattachprobe";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static inline db::db_fielddef FieldDefs[] = {
        {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
        {"pid", db::DB_TYPE_INT32, 4, 0},
        {nullptr, db::DB_TYPE_END, 0, 0},
    };
    static inline db::db_indexdef IndexDefs[] = {{nullptr, nullptr, 0}};
};

// A class whose table the library checks itself, not the database library.
class OwnProbe : public DataRecord<OwnProbe> {
public:
    static constexpr const char *TableName = "dabrikownprobe";
    static constexpr int TableVersion = 2;
    static constexpr int IdCounter = 0;
    static inline db::db_fielddef FieldDefs[] = {
        {"fieldname", db::DB_TYPE_TEXT, 64, 0},
        {"fielddesc", db::DB_TYPE_TEXT, 255, 0},
        {nullptr, db::DB_TYPE_END, 0, 0},
    };
    static inline db::db_indexdef IndexDefs[] = {{"primary", "fieldname", 1},
                                                 {nullptr, nullptr, 0}};
};

// An open job as a one-time upgrade would be: it looks whether its work is done and, when
// not, does it. The pause between the look and the work lets programs that run it at the
// same time all see the table empty.
inline unsigned fillAttachProbeOnce(void *)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return 1;
    if (db->getRecordCount(AttachProbe::getTableName(), zeviq::ZKString()) != 0)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    AttachProbe row;
    row.set("pid", static_cast<int>(::getpid()));
    return db->insertRecord(row);
}

#endif
