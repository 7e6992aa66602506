// Column and index definitions of record classes, and the column type codes.
#ifndef DORVEX_DBFIELDINFO_H
#define DORVEX_DBFIELDINFO_H

#include <cstdint>

#include "zeviq/ZKString.h"

namespace db {

// Column type codes of the field definitions.
enum DBFieldType : int32_t {
    DB_TYPE_BOOLEAN = 1,
    DB_TYPE_INT8 = 2,
    DB_TYPE_INT16 = 3,
    DB_TYPE_INT32 = 4,
    DB_TYPE_INT64 = 5,
    DB_TYPE_DOUBLE = 7,
    DB_TYPE_DATE = 8,
    DB_TYPE_TIMESTAMP = 9,
    DB_TYPE_TEXT = 11,
    DB_TYPE_PASSWORD = 12,
    DB_TYPE_MONEY = 13,
    DB_TYPE_BLOB = 17,
    DB_TYPE_END = 19
};

// Field flag: the database assigns the column's value itself (auto-increment id).
constexpr uint32_t DB_FIELD_AUTOINCREMENT = 2;
// Field flag of text columns that compare exactly, character by character, on every engine,
// with no folding of case, accents or trailing blanks (the library's own key columns and the
// record classes' name keys).
constexpr uint32_t DB_FIELD_EXACT_TEXT = 0x10000;

// A column definition as record classes keep them in static arrays; the array ends with an
// entry whose name is null and whose type is DB_TYPE_END.
struct db_fielddef {
    const char *name;
    int32_t type;
    int32_t size;
    uint32_t flags;
};

// An index definition: columns is a comma-separated list without blanks; the array ends with
// an entry whose name is null.
struct db_indexdef {
    const char *name;
    const char *columns;
    int32_t unique;
};

// The array forms of the definitions.
struct DBTableField {
    zeviq::ZKString name;
    int32_t type = 0;
    int32_t size = 0;
    uint32_t flags = 0;
};

struct DBTableIndex {
    zeviq::ZKString name;
    zeviq::ZKString columns;
    bool unique = false;
};

// What the database says about one column of a table. The type is the nearest type code;
// flags has DB_FIELD_AUTOINCREMENT for a column whose value the database assigns.
class DBFieldInfo {
public:
    zeviq::ZKString name;
    int32_t type = 0;
    int32_t size = 0;
    uint32_t flags = 0;
    zeviq::ZKString nativeType;

    bool isAutoIncrement() const { return (flags & DB_FIELD_AUTOINCREMENT) != 0; }
};

} // namespace db

#endif
