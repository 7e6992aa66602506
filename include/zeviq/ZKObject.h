// zeviq::ZKObject: the root of the core library's class objects.
#ifndef ZEVIQ_ZKOBJECT_H
#define ZEVIQ_ZKOBJECT_H

#include <cstdint>

namespace zeviq {

// Root of the core library's class objects.
class ZKObject {
public:
    ZKObject() = default;
    ZKObject(const ZKObject &) = default;
    ZKObject &operator=(const ZKObject &) = default;
    virtual ~ZKObject() = default;

    // Hash for hashed containers; objects with a value of their own override it.
    virtual unsigned hash() const;
};

} // namespace zeviq

#endif
