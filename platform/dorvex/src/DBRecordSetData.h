// The rows of a record set: cells as the engine gave them, in one buffer, read in full or
// one by one from a cursor.
#ifndef DORVEX_DBRECORDSETDATA_H
#define DORVEX_DBRECORDSETDATA_H

#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dorvex/DBFieldInfo.h"
#include "dorvex/DBRecordSet.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKDataObject.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKValue.h"

namespace db {

// One value of a row in the engine's terms; it becomes a value of a column's type only when
// a record reads it. Text, bytes, dates and time stamps keep their bytes in the rows' buffer
// (UTF-8; dates as "YYYY-MM-DD", time stamps as "YYYY-MM-DDTHH:MM:SS").
struct DBCell {
    enum Kind : uint8_t { Null, Boolean, Integer, Real, Text, Blob, Date, Stamp };
    Kind kind = Null;
    uint32_t size = 0;
    union {
        int64_t integer = 0;
        double real;
        size_t offset;
    };
};

struct DBCells {
    std::vector<DBCell> cells; // row after row, columnCount cells each
    std::string bytes;

    void clear()
    {
        cells.clear();
        bytes.clear();
    }
    void addNull() { cells.emplace_back(); }
    void addInteger(int64_t n, DBCell::Kind kind = DBCell::Integer)
    {
        DBCell &c = cells.emplace_back();
        c.kind = kind;
        c.integer = n;
    }
    void addReal(double x)
    {
        DBCell &c = cells.emplace_back();
        c.kind = DBCell::Real;
        c.real = x;
    }
    void addBytes(DBCell::Kind kind, const char *data, size_t size)
    {
        DBCell &c = cells.emplace_back();
        c.kind = kind;
        c.size = static_cast<uint32_t>(size);
        c.offset = bytes.size();
        bytes.append(data, size);
    }
    std::string_view bytesOf(const DBCell &c) const
    {
        return std::string_view(bytes.data() + c.offset, c.size);
    }
};

// The rows of a query that a read-once set takes one at a time.
class DBRowCursor {
public:
    virtual ~DBRowCursor() = default;
    // Replaces the cells with the next row's; false after the last row or on a failure,
    // which it records as the calling thread's last error.
    virtual bool fetch(DBCells &row) = 0;
};

struct DBRecordSet::Data {
    Data() = default;
    // A copy has the rows read so far, never the cursor: a query is read once.
    Data(const Data &other)
        : columns(other.columns), types(other.types), rows(other.rows), cells(other.cells),
          rowCount(other.rowCount), readOnce(other.readOnce)
    {
    }
    Data &operator=(const Data &other)
    {
        if (this != &other) {
            Data copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Data(Data &&) = default;
    Data &operator=(Data &&) = default;

    QStringList columns;
    std::vector<int> types;         // type codes guessed from the driver's column types
    std::vector<QVariantList> rows; // the Qt driver's rows, before they become cells
    DBCells cells;                  // all rows, or a read-once set's current row
    int rowCount = 0;               // rows in cells, or rows a read-once set has reached
    bool readOnce = false;
    std::unique_ptr<DBRowCursor> cursor;
    DBCells ahead;      // a read-once set's next row, when hasNext() has looked
    int aheadState = 0; // 1: a row is ahead, -1: no row is, 0: not looked
    // How the columns map onto the definitions a record last read them with: per column the
    // definition's spelling of the name and its type code (0 when not a defined column).
    const void *mappedFor = nullptr;
    std::vector<std::pair<zeviq::ZKString, int>> mapping;
    bool distinctNames = false; // no two columns of the mapping share a name
    // The names that records read from this set share, per pattern of NULL columns (bit i set
    // for column i not NULL) and names of the values their clear() gives them: those names,
    // then the other columns not NULL; places[i] is column i's place among them.
    struct SharedNames {
        uint64_t present[2];
        size_t given; // the first names, the values clear() gives
        std::vector<size_t> places;
        std::shared_ptr<const zeviq::ZKDataObject::Names> names;
    };
    std::vector<SharedNames> sharedNames;

    // Makes cells of the Qt driver's rows.
    void takeDriverRows();
};

// The cells of a row the set holds (columns.size() of them), null for one it does not.
inline const DBCell *dbRowCells(const DBRecordSet::Data &d, int row)
{
    if (row < 0 || row >= d.rowCount || d.columns.isEmpty())
        return nullptr;
    if (d.readOnce) // only the current row is held
        return row == d.rowCount - 1 ? d.cells.cells.data() : nullptr;
    return d.cells.cells.data() + static_cast<size_t>(row) * d.columns.size();
}

// A cell by the rules of the driver's values, for the pairs of cell and type code that
// dbFromCell() does not take directly.
bool dbFromOtherCell(const DBCells &cells, const DBCell &cell, int typeCode, zeviq::ZKValue &out);

// A cell as the library's value of the given type code (0: guessed from the cell's kind).
// False for NULL. Inline, since a record reads every cell of every row through it.
[[gnu::always_inline]] inline bool dbFromCell(const DBCells &cells, const DBCell &c, int typeCode,
                                              zeviq::ZKValue &out)
{
    switch (c.kind) {
    case DBCell::Null: out = zeviq::ZKValue(); return false;
    case DBCell::Integer:
        switch (typeCode) {
        case DB_TYPE_BOOLEAN: out = zeviq::ZKValue(c.integer != 0); return true;
        case DB_TYPE_INT8:
        case DB_TYPE_INT16:
        case DB_TYPE_INT32: out.setInt32(static_cast<int32_t>(c.integer)); return true;
        case DB_TYPE_INT64: out.setInt64(c.integer); return true;
        case DB_TYPE_MONEY: out.setMoney(zeviq::ZKMoney(c.integer)); return true;
        case DB_TYPE_DOUBLE: out.setDouble(static_cast<double>(c.integer)); return true;
        case 0:
            if (c.integer >= INT32_MIN && c.integer <= INT32_MAX)
                out.setInt32(static_cast<int32_t>(c.integer));
            else
                out.setInt64(c.integer);
            return true;
        default: break;
        }
        break;
    case DBCell::Real:
        if (typeCode == DB_TYPE_DOUBLE || typeCode == 0) {
            out.setDouble(c.real);
            return true;
        }
        break;
    case DBCell::Text:
        if (typeCode == DB_TYPE_TEXT || typeCode == DB_TYPE_PASSWORD || typeCode == 0) {
            out.makeText().assignUtf8(cells.bytesOf(c));
            return true;
        }
        break;
    case DBCell::Blob:
        if (typeCode == DB_TYPE_BLOB || typeCode == 0) {
            const std::string_view b = cells.bytesOf(c);
            out = zeviq::ZKValue(zeviq::ZKBuffer(b.data(), b.size()));
            return true;
        }
        break;
    default: break;
    }
    return dbFromOtherCell(cells, c, typeCode, out);
}

} // namespace db

#endif
