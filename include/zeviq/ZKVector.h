// zeviq::ZKVector: the array under its other name.
#ifndef ZEVIQ_ZKVECTOR_H
#define ZEVIQ_ZKVECTOR_H

#include "zeviq/ZKArray.h"

namespace zeviq {

// The array under its other name; same storage, same locking, same exceptions.
template <typename T>
class ZKVector : public ZKArray<T> {
public:
    using ZKArray<T>::ZKArray;
};

} // namespace zeviq

#endif
