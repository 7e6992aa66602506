// The root object's hash.
#include "zeviq/ZKObject.h"

#include <functional>

namespace zeviq {

unsigned ZKObject::hash() const { return static_cast<unsigned>(std::hash<const void *>()(this)); }

} // namespace zeviq
