// The values of the user-defined fields of contacts and vehicles: one row per owner, keyed by
// the owner's id, with one column per field definition. The columns are built at run time
// from the definition rows.
#ifndef DABRIK_UDFDATA_H
#define DABRIK_UDFDATA_H

#include <memory>

#include "dabrik/DataObject.h"
#include "dorvex/DBDatabase.h"

class UDFData : public DataObject {
public:
    static db::db_indexdef IndexDefs[];

    UDFData() = default;
    UDFData(const UDFData &) = default;
    UDFData &operator=(const UDFData &) = default;
    ~UDFData() override = default;

    using DataObject::getTableIndexDefs;
    bool getTableIndexDefs(db::db_indexdef *&defs) const override;

    // A date field in the configured date format (empty without a date); else the column.
    zeviq::ZKString getString(const zeviq::ZKString &name) const override;
    using DataObject::getString;

    bool load(int id) { return loadById(id); }
    // Updates a loaded record, else inserts it under the owner's id it holds.
    virtual bool save();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }

    bool operator==(const UDFData &other) const { return id() == other.id(); }
};

// The column definitions of one data table, replaced as a whole when its definition rows
// are read again. Every list made stays valid while the process runs: records and the
// database library's per-connection statement caches keep pointers into the list they were
// given, so a list is never freed under them.
class UDFFieldList {
public:
    // The definitions table the columns come from ("contactudf") and the owner of the log
    // lines about skipped rows ("ContactData").
    UDFFieldList(const char *definitionsTable, const char *owner);
    ~UDFFieldList();
    UDFFieldList(const UDFFieldList &) = delete;
    UDFFieldList &operator=(const UDFFieldList &) = delete;

    // Reads the definition rows of the database and makes their columns current; a row that
    // may not become a column is skipped with a log line. Without a database none are loaded.
    void load(db::DBDatabase *database);
    void unload();
    // The current list; with none loaded, the three fixed columns.
    db::db_fielddef *current() const;
    bool isLoaded() const;

    struct Lists;

private:
    const char *m_definitionsTable;
    const char *m_owner;
    std::unique_ptr<Lists> m_lists;
};

class ContactData : public UDFData {
public:
    static constexpr const char *TableName = "contactdata";
    static constexpr int TableVersion = 1;
    static zeviq::ZKString getTableName() { return zeviq::ZKString(TableName); }
    static int getTableVersion() { return TableVersion; }
    zeviq::ZKString tableName() const override { return getTableName(); }
    int tableVersion() const override { return TableVersion; }
    using UDFData::getTableFieldDefs;
    bool getTableFieldDefs(db::db_fielddef *&defs) const override;

    // Builds the columns from the definition rows of the database (the library's when
    // null), replacing those loaded before.
    static void loadUserDefinedFields(db::DBDatabase *database);
    static void unloadUserDefinedFields();
    static bool hasUserDefinedFields();

    // The open job "onAttach" (definitions loaded, table checked) and the close job
    // "onDetach" (definitions given up).
    static unsigned onAttach(void *argument);
    static unsigned onDetach(void *argument);
};

class VehicleData : public UDFData {
public:
    static constexpr const char *TableName = "vehicledata";
    static constexpr int TableVersion = 1;
    static zeviq::ZKString getTableName() { return zeviq::ZKString(TableName); }
    static int getTableVersion() { return TableVersion; }
    zeviq::ZKString tableName() const override { return getTableName(); }
    int tableVersion() const override { return TableVersion; }
    using UDFData::getTableFieldDefs;
    bool getTableFieldDefs(db::db_fielddef *&defs) const override;

    static void loadUserDefinedFields();
    static void unloadUserDefinedFields();
    static bool hasUserDefinedFields();

    static unsigned onAttach(void *argument);
    static unsigned onDetach(void *argument);
};

#endif
