// db::DBRecordSet: the rows a query gave, and db::DBRecord, one of them.
#ifndef DORVEX_DBRECORDSET_H
#define DORVEX_DBRECORDSET_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "zeviq/ZKString.h"
#include "zeviq/ZKValue.h"

namespace db {

class DBRecordSet;

// One row of a record set, read by column number (from 0). A NULL, or a column that is not
// there, reads as the default given (numbers) or empty.
class DBRecord {
public:
    int columnCount() const;
    zeviq::ZKString columnName(int column) const;
    bool isNull(int column) const;
    zeviq::ZKString getString(int column) const;
    int64_t getInt64(int column, int64_t defaultValue = 0) const;
    double getDouble(int column, double defaultValue = 0) const;
    std::string getBytes(int column) const;
    // The column's value, read as the given type code (0: as the driver gave it); false, with
    // an empty value, for NULL or a column that is not there.
    bool getValue(int column, zeviq::ZKValue &value, int typeCode = 0) const;

    // The row's cells as one text, equal for two rows exactly when their columns hold the
    // same values as the engine gave them: a caller that keeps what it made of a row can tell
    // that a later read gives the same row without making it again.
    std::string image() const;
    bool hasImage(std::string_view image) const;

private:
    friend class DBRecordSet;
    friend class DBDataObject; // loads a record from the row's cells
    const DBRecordSet *m_set = nullptr;
    int m_row = -1;
};

// The rows of a query. By default they are read in full when the query runs, so that they
// can be used from any thread after the connection has moved on. A set made ReadOnce takes
// its rows from the database one by one as next() reaches them, holding only the current
// row: it is for a caller that walks the rows once, in order, on the thread that ran the
// query and while the database is open; its rowCount() is the number of rows reached so
// far, and a copy of it has only its current row.
class DBRecordSet {
public:
    enum Reading { ReadInFull, ReadOnce };

    // Walks the rows in order; each next() makes its row the current row of the set.
    class Iterator {
    public:
        bool hasNext() const;
        DBRecord &next();

    private:
        friend class DBRecordSet;
        explicit Iterator(DBRecordSet *set) : m_set(set) {}
        DBRecordSet *m_set;
    };

    explicit DBRecordSet(Reading reading = ReadInFull);
    ~DBRecordSet();
    DBRecordSet(const DBRecordSet &other);
    DBRecordSet &operator=(const DBRecordSet &other);

    Reading reading() const;
    void clear();
    int rowCount() const;
    int columnCount() const;
    zeviq::ZKString columnName(int column) const;
    // The number of the column with that name (compared ignoring case), -1 when absent.
    int columnIndex(const zeviq::ZKString &name) const;

    // Starts before the first row again (a read-once set that has gone past its first row
    // cannot).
    Iterator iterator();
    bool next();
    bool hasCurrent() const;
    const DBRecord &current() const { return m_current; }
    DBRecord &current() { return m_current; }

    struct Data;
    Data *data() { return m_data.get(); }
    const Data *data() const { return m_data.get(); }

private:
    bool fetchAhead();

    std::unique_ptr<Data> m_data;
    DBRecord m_current;
};

} // namespace db

#endif
