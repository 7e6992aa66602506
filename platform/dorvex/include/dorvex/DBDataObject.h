// db::DBDataObject: a record of one table, the base of the record classes.
#ifndef DORVEX_DBDATAOBJECT_H
#define DORVEX_DBDATAOBJECT_H

#include "dorvex/DBFieldInfo.h"
#include "dorvex/DBRecordSet.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKDataObject.h"

namespace db {

// A record of one table: named column values, whether it was read from the table (the
// loaded flag), whether a value was stored since (the changed flag), and the key it was read
// with (the saved identifier). A record class names its table and version and points at its
// static column and index definitions.
class DBDataObject : public zeviq::ZKDataObject {
public:
    DBDataObject() = default;
    DBDataObject(const DBDataObject &) = default;
    DBDataObject &operator=(const DBDataObject &) = default;
    DBDataObject(DBDataObject &&) noexcept = default;
    DBDataObject &operator=(DBDataObject &&) = default;
    ~DBDataObject() override = default;

    // Forgets the values and the loaded flag.
    void clear() override;
    // Stores a value and sets the changed flag.
    void set(const zeviq::ZKString &name, const zeviq::ZKValue &value) override;

    bool isLoaded() const { return m_loaded; }
    void setLoaded(bool loaded) { m_loaded = loaded; }
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // Fills the record from the current row of the set: clears it, stores the row's non-null
    // columns, marks it loaded and unchanged and saves its identifier. False without a row.
    bool loadCurrentRecord(DBRecordSet &rows);
    // Remembers the key as it is now: the columns of the index "primary" (or of the first
    // unique index; "id" when there is none).
    virtual void saveIdentifier();
    // A key column's value as saveIdentifier() remembered it; empty when not remembered.
    zeviq::ZKValue getSavedIdentifier(const zeviq::ZKString &column) const;
    const zeviq::ZKDataObject &savedIdentifier() const;

    // The type code of a column of the definitions, 0 for a name that is not a column.
    int getFieldType(const zeviq::ZKString &name) const;
    bool isTableField(const zeviq::ZKString &name) const;

    virtual zeviq::ZKString tableName() const { return zeviq::ZKString(); }
    virtual int tableVersion() const { return 1; }
    // The definitions in array form, built from the pointer form.
    virtual bool getTableFieldDefs(zeviq::ZKArray<DBTableField> &fields) const;
    virtual bool getTableIndexDefs(zeviq::ZKArray<DBTableIndex> &indexes) const;
    // Each record class points at its static definitions and answers true.
    virtual bool getTableFieldDefs(db_fielddef *&defs) const;
    virtual bool getTableIndexDefs(db_indexdef *&defs) const;

    // The names of the key columns that saveIdentifier() remembers.
    zeviq::ZKStringArray keyColumns() const;

protected:
    // The saved key is taken before a value changes.
    void changing() final;
    // As the core's, with room made for a value of every column.
    void takeDefaults(const Defaults &defaults);

private:
    void makeRoomForColumns();
    bool loadSharing(DBRecordSet::Data &d, const struct DBCell *cells);
    // Copies the key columns' values into the saved key, when saveIdentifier() has left them
    // to be taken.
    void takeKey() const;

    bool m_loaded = false;
    bool m_changed = false;
    // Until a value changes or the saved key is asked for, the key columns' values are the
    // saved key: a record read row after row and never changed copies no key.
    mutable bool m_keyPending = false;
    // Made at the first taking, then refilled at each as the record is at each load, so that it
    // costs no look-up; boxed, as a record that is read and never changed takes none.
    struct SavedKey : zeviq::ZKDataObject {
        using zeviq::ZKDataObject::appendSlot;
    };
    mutable zeviq::ZKBox<SavedKey> m_savedId;
};

} // namespace db

#endif
