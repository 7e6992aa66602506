// The base of every record class of the master database library, and the standard record
// operations written once for all of them.
#ifndef DABRIK_DATAOBJECT_H
#define DABRIK_DATAOBJECT_H

#include "dorvex/DBDataObject.h"
#include "dorvex/DBRecordSet.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKList.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKValue.h"

#include <functional>

// Works on the database attached to theDabrik; with none attached every operation fails.
class DataObject : public db::DBDataObject {
public:
    DataObject() = default;
    DataObject(const DataObject &) = default;
    DataObject &operator=(const DataObject &) = default;
    DataObject(DataObject &&) noexcept = default;
    DataObject &operator=(DataObject &&) = default;
    ~DataObject() override = default;

    // A text as a quoted literal of the attached database's dialect.
    static zeviq::ZKString quote(const zeviq::ZKString &text);
    // A date and a boolean as literals of that dialect.
    static zeviq::ZKString sqlDate(const zeviq::ZKDate &date);
    static zeviq::ZKString sqlBoolean(bool value);
    // A table or column name checked and quoted for that dialect; empty when not a name.
    static zeviq::ZKString identifier(const zeviq::ZKString &name);

    static bool execute(const zeviq::ZKString &sql);
    // The single value of a query; false also when it gives no row.
    static bool execute(const zeviq::ZKString &sql, zeviq::ZKValue &value);
    static bool execute(const zeviq::ZKString &sql, db::DBRecordSet &rows);

    // Display texts of a time, a date and a money column; see the .cpp.
    virtual zeviq::ZKString getTimeString(const zeviq::ZKString &field) const;
    virtual zeviq::ZKString getDateString(const zeviq::ZKString &field, unsigned textId,
                                          const zeviq::ZKString &defaultText) const;
    virtual zeviq::ZKString getMoneyString(const zeviq::ZKString &field) const;

    // Whether both hold the same values under the same names and the same loaded flag, as a
    // cache asks of a row read again.
    bool hasSameValues(const DataObject &other) const;

    // Whether a text is a whole where clause: it begins with the word "where".
    static bool isWhereClause(const zeviq::ZKString &text);
    // The rows of "select * from <table> [where] [order]" (order by id when order is
    // empty). where and order are whole clauses; a where text that does not begin with the
    // word "where" is refused without running anything.
    static bool selectRows(const zeviq::ZKString &table, const zeviq::ZKString &where,
                           const zeviq::ZKString &order, db::DBRecordSet &rows);

    // Whether every text of the record fits its column, counted in characters: the engines
    // differ in what they do with a longer one. When one does not, the thread's last status
    // is ZK_STATUS_INVALID_ARGUMENT with a text naming the column.
    bool textsFitColumns() const;

    // The forms of save and remove that record classes choose from.
    enum SaveForm {
        // Updates a loaded record unless forced; else inserts, taking an id from the counter
        // when "id" is 0 (no counter: the id given, or the database's for an auto-increment
        // column). The loaded flag is left alone.
        SaveStandard,
        // Updates a loaded record, else inserts with the counter's next id whatever "id"
        // holds; the loaded flag becomes the insert's result; the key is saved again after
        // every update and after a successful insert. force is not looked at.
        SaveTakingNewId,
        // As SaveStandard, but a loaded record's row is found by the key it was read with, so
        // the key columns themselves may have been changed.
        SaveKeyed,
    };
    enum RemoveForm {
        RemoveLoadedOnly,  // refuses a record that was not loaded; keeps the record as it is
        RemoveKeepRecord,  // deletes whether loaded or not; keeps the record as it is
        RemoveClearLoaded, // deletes; the loaded flag is cleared afterwards
        RemoveClearRecord, // deletes; the record is emptied afterwards
    };

protected:
    // The rows of the set as records, made in place rather than each made and copied in.
    template <class T>
    static void takeRows(zeviq::ZKArray<T> &records, db::DBRecordSet &rows)
    {
        // Filled in place under the array's lock, as its records are handed out.
        zeviq::ZKLockGuard guard(records, true);
        records.setSize(rows.rowCount());
        int held = records.size();
        int n = 0;
        for (auto it = rows.iterator(); it.hasNext(); ++n) {
            it.next();
            if (n == held) {
                records.add(T());
                ++held;
            }
            (records.begin() + n)->loadCurrentRecord(rows);
        }
        records.setSize(n);
    }
    // Whether the record's text under the column fits its size; when not, the status as
    // textsFitColumns() sets.
    bool textFits(const zeviq::ZKString &column, int size) const;
    // The forms of load, save and remove that the record classes share. Each sets or tests
    // the loaded flag as its comment says; all return whether the database answered 0.

    // One row by a whole where clause; the loaded flag becomes the result. With clearFirst
    // the record is emptied before reading (also when nothing is found).
    bool loadWhere(const zeviq::ZKString &where, bool clearFirst = false);
    // As loadWhere, for rows that another program writes: a row with a value its column's
    // type cannot hold (a text or a fraction in a number column, a number beyond the
    // column's range, a text that is no date) loads nothing, so that a save cannot write
    // over what the row holds. The loaded flag is then false and the thread's last status
    // ZK_STATUS_MALFORMED, with a text naming the column.
    bool loadCheckedWhere(const zeviq::ZKString &where, bool clearFirst = false);
    bool loadCheckedById(int id, bool clearFirst = false);
    bool loadCheckedByKey(const zeviq::ZKString &column, const zeviq::ZKString &key,
                          bool clearFirst = false);

    // "where id = <id>".
    bool loadById(int id, bool clearFirst = false);
    // "where <column> = <quoted key>".
    bool loadByKey(const zeviq::ZKString &column, const zeviq::ZKString &key,
                   bool clearFirst = false);

    // The next id of the counter that no row of the table has, however many workstations
    // take ids at once: a counter that lags behind the table is moved past its highest id,
    // never back, and the id taken again. 0 when the database fails.
    static int takeUnusedId(int counter, const zeviq::ZKString &table);

    // Stamps "updated" (and "created" on insert) with the library's clock where the table
    // has those columns.
    bool saveRecord(SaveForm form, int idCounter, bool force);

    // The save of the records that keep the key they were loaded or saved with. Texts longer
    // than their columns fail it before any statement. A loaded record, unless forced,
    // updates the row of `where` (the remembered key when empty); any other is inserted,
    // first taking the counter's next id whatever id it held (idCounter > 0) and then running
    // beforeInsert. Stamps "updated", and "created" on insert. On success the record is
    // loaded and its key remembered; on a failure the loaded flag and the key stay.
    bool saveRow(int idCounter, bool force, const zeviq::ZKString &where = zeviq::ZKString(),
                 const std::function<void()> &beforeInsert = nullptr);

    // "delete from <table> <where>"; where empty means "where id = <id>".
    bool removeRecord(RemoveForm form, const zeviq::ZKString &where = zeviq::ZKString());

    // "where id = <id>", and a where clause on the key saveIdentifier() remembered, each
    // value written as a literal of its type.
    zeviq::ZKString whereId() const;
    zeviq::ZKString whereSavedKey() const;
    // A value as a literal of the attached database: numbers in decimal, texts quoted,
    // dates and booleans in the dialect's form.
    static zeviq::ZKString literal(const zeviq::ZKValue &value);

    // The password columns of the records that hold a login. setPasswordHash stores the
    // Argon2id hash of the text; false, the column unchanged, when no hash could be made.
    bool setPasswordHash(const zeviq::ZKString &column, const zeviq::ZKString &text);
    // Whether the text is the stored password, letter case counting; an empty stored form
    // matches nothing. A password still in clear is compared exactly and, on a match by a
    // loaded record, replaced by its hash through save; when that save fails the clear form
    // stays and the match holds.
    bool matchPassword(const zeviq::ZKString &column, const zeviq::ZKString &text,
                       const std::function<bool()> &save);
};

// The standard operations of a record class T, which names its table and definitions:
//   static constexpr const char *TableName; static constexpr int TableVersion;
//   static constexpr int IdCounter (0: none); static db::db_fielddef FieldDefs[];
//   static db::db_indexdef IndexDefs[];
// A class whose operations deviate declares its own load, save or remove, which hide these.
template <class T>
class DataRecord : public DataObject {
public:
    static zeviq::ZKString getTableName() { return zeviq::ZKString(T::TableName); }
    static int getTableVersion() { return T::TableVersion; }
    zeviq::ZKString tableName() const override { return getTableName(); }
    int tableVersion() const override { return getTableVersion(); }
    using DataObject::getTableFieldDefs;
    using DataObject::getTableIndexDefs;
    bool getTableFieldDefs(db::db_fielddef *&defs) const override
    {
        defs = T::FieldDefs;
        return true;
    }
    bool getTableIndexDefs(db::db_indexdef *&defs) const override
    {
        defs = T::IndexDefs;
        return true;
    }

    // Emptied first, so the container is empty when the query fails.
    static bool loadRecords(zeviq::ZKArray<T> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order)
    {
        records.clear();
        db::DBRecordSet rows;
        if (!selectRows(getTableName(), where, order, rows))
            return false;
        takeRows(records, rows);
        return true;
    }
    static bool loadRecords(zeviq::ZKList<T> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order)
    {
        records.clear();
        db::DBRecordSet rows;
        if (!selectRows(getTableName(), where, order, rows))
            return false;
        T record;
        for (auto it = rows.iterator(); it.hasNext();) {
            it.next();
            record.loadCurrentRecord(rows);
            records.add(record);
        }
        return true;
    }

    bool load(int id) { return loadById(id); }
    bool save(bool force) { return saveRecord(SaveStandard, T::IdCounter, force); }
    bool remove() { return removeRecord(RemoveLoadedOnly); }

    // Records are equal when their ids are.
    bool operator==(const DataRecord &other) const
    {
        return getInt32(zeviq::zkName<"id">(), 0) == other.getInt32(zeviq::zkName<"id">(), 0);
    }
};

#endif
