// Record classes that the database tests store and read.
#ifndef DORVEX_TESTS_TESTRECORDS_H
#define DORVEX_TESTS_TESTRECORDS_H

#include "dorvex/DBDataObject.h"

// Record classes for the tests: one column of every type code, a reserved word as the table
// name, and indexes named as the record classes name theirs ("primary", "secondary").
class EveryType : public db::DBDataObject {
public:
    zeviq::ZKString tableName() const override { return "order"; }
    // The version, the column list and the index list all follow m_extended, so an object
    // describes either the smaller table as version 1 or the larger one as version 2.
    int tableVersion() const override { return m_extended ? 2 : 1; }
    // The caller gets a pointer to a function-local static array: it outlives the call, must not
    // be freed, and is shared by all objects of the class, so a write through it would show in
    // each of them. No count is passed; the row with the null name marks the end and has to stay
    // last.
    bool getTableFieldDefs(db::db_fielddef *&defs) const override
    {
        static db::db_fielddef base[] = {{"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
                                         {"flag", db::DB_TYPE_BOOLEAN, 1, 0},
                                         {"tiny", db::DB_TYPE_INT8, 1, 0},
                                         {"small", db::DB_TYPE_INT16, 2, 0},
                                         {"number", db::DB_TYPE_INT32, 4, 0},
                                         {"big", db::DB_TYPE_INT64, 8, 0},
                                         {"ratio", db::DB_TYPE_DOUBLE, 8, 0},
                                         {"birthday", db::DB_TYPE_DATE, 8, 0},
                                         {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
                                         {"name", db::DB_TYPE_TEXT, 64, 0},
                                         {"notes", db::DB_TYPE_TEXT, 60000, 0},
                                         {"password", db::DB_TYPE_PASSWORD, 64, 0},
                                         {"balance", db::DB_TYPE_MONEY, 8, 0},
                                         {"photo", db::DB_TYPE_BLOB, 0, 0},
                                         {nullptr, db::DB_TYPE_END, 0, 0}};
        // Repeats the fourteen columns of base in the same order and adds "select", a reserved
        // word as a column name. A change to base has to be made here too, or the two versions
        // differ by more than that one column.
        static db::db_fielddef extended[] = {
            {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
            {"flag", db::DB_TYPE_BOOLEAN, 1, 0},
            {"tiny", db::DB_TYPE_INT8, 1, 0},
            {"small", db::DB_TYPE_INT16, 2, 0},
            {"number", db::DB_TYPE_INT32, 4, 0},
            {"big", db::DB_TYPE_INT64, 8, 0},
            {"ratio", db::DB_TYPE_DOUBLE, 8, 0},
            {"birthday", db::DB_TYPE_DATE, 8, 0},
            {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
            {"name", db::DB_TYPE_TEXT, 64, 0},
            {"notes", db::DB_TYPE_TEXT, 60000, 0},
            {"password", db::DB_TYPE_PASSWORD, 64, 0},
            {"balance", db::DB_TYPE_MONEY, 8, 0},
            {"photo", db::DB_TYPE_BLOB, 0, 0},
            {"select", db::DB_TYPE_TEXT, 20, 0},
            {nullptr, db::DB_TYPE_END, 0, 0}};
        defs = m_extended ? extended : base;
        return true;
    }
    bool getTableIndexDefs(db::db_indexdef *&defs) const override
    {
        static db::db_indexdef base[] = {
            {"primary", "id", 1}, {"secondary", "name,birthday", 0}, {nullptr, nullptr, 0}};
        // "key" covers the column "select", which only the extended column list has, so both lists
        // must switch on the same flag.
        static db::db_indexdef extended[] = {{"primary", "id", 1},
                                             {"secondary", "name,birthday", 0},
                                             {"key", "select", 1},
                                             {nullptr, nullptr, 0}};
        defs = m_extended ? extended : base;
        return true;
    }
    using db::DBDataObject::getTableFieldDefs;
    using db::DBDataObject::getTableIndexDefs;

    // Works one way and touches no database. Lists fetched before the call still point to the base
    // arrays, so fetch them again afterwards.
    void extend() { m_extended = true; }

private:
    // Kept per object, so an extended and an unextended description can be in use side by side.
    bool m_extended = false;
};

// A table keyed by a code, as the scan-code and pass tables are.
class Coded : public db::DBDataObject {
public:
    // SessionTest writes this name out in its SQL text, so a rename has to reach those statements
    // too.
    zeviq::ZKString tableName() const override { return "coded"; }
    bool getTableFieldDefs(db::db_fielddef *&defs) const override
    {
        static db::db_fielddef f[] = {{"code", db::DB_TYPE_TEXT, 200, 0},
                                      {"n", db::DB_TYPE_INT32, 4, 0},
                                      {nullptr, db::DB_TYPE_END, 0, 0}};
        defs = f;
        return true;
    }
    bool getTableIndexDefs(db::db_indexdef *&defs) const override
    {
        // Rows are keyed by code alone; SessionTest counts its codes up ("code 1", "code 2") and
        // so repeats none.
        static db::db_indexdef i[] = {{"primary", "code", 1}, {nullptr, nullptr, 0}};
        defs = i;
        return true;
    }
    using db::DBDataObject::getTableFieldDefs;
    using db::DBDataObject::getTableIndexDefs;
};

#endif
