// Rows of any query, compared value by value.
#include "dorvex/DBGenericDataObject.h"

namespace db {

bool DBGenericDataObject::operator==(const DBGenericDataObject &other) const
{
    if (count() != other.count())
        return false;
    for (const zeviq::ZKString &name : names()) {
        zeviq::ZKValue a, b;
        if (!get(name, a) || !other.get(name, b) || !(a == b))
            return false;
    }
    return true;
}

} // namespace db
