// zeviq::ZKStringAssocArray: texts by name.
#ifndef ZEVIQ_ZKSTRINGASSOCARRAY_H
#define ZEVIQ_ZKSTRINGASSOCARRAY_H

#include "zeviq/ZKAssocArray.h"

namespace zeviq {

// Texts by name; a name not held reads as empty text.
class ZKStringAssocArray : public ZKAssocArray<ZKString> {
public:
    using ZKAssocArray<ZKString>::ZKAssocArray;
};

} // namespace zeviq

#endif
