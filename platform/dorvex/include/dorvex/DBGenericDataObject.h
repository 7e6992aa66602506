// db::DBGenericDataObject: a row of any query, without definitions.
#ifndef DORVEX_DBGENERICDATAOBJECT_H
#define DORVEX_DBGENERICDATAOBJECT_H

#include "dorvex/DBDataObject.h"

namespace db {

// A row of any query: whatever columns it had, by name, without definitions.
class DBGenericDataObject : public DBDataObject {
public:
    DBGenericDataObject() = default;
    DBGenericDataObject(const DBGenericDataObject &) = default;
    DBGenericDataObject &operator=(const DBGenericDataObject &) = default;
    ~DBGenericDataObject() override = default;

    bool operator==(const DBGenericDataObject &other) const;
};

} // namespace db

#endif
