// zeviq::ZKValueAssocArray: values of any kind by name.
#ifndef ZEVIQ_ZKVALUEASSOCARRAY_H
#define ZEVIQ_ZKVALUEASSOCARRAY_H

#include "zeviq/ZKAssocArray.h"
#include "zeviq/ZKValue.h"

namespace zeviq {

// Values of any kind by name; a name not held reads as the empty value.
class ZKValueAssocArray : public ZKAssocArray<ZKValue> {
public:
    using ZKAssocArray<ZKValue>::ZKAssocArray;
    ZKString getString(const ZKString &name, const ZKString &fallback = ZKString()) const
    {
        ZKValue v;
        return get(name, v) ? v.toString() : fallback;
    }
    int32_t getInt32(const ZKString &name, int32_t fallback = 0) const
    {
        ZKValue v;
        return get(name, v) ? v.toInt32() : fallback;
    }
};

} // namespace zeviq

#endif
