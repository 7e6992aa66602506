// A guard that puts a resource module at the front of the list for its lifetime.
#include "zeviq/ZKResource.h"

namespace zeviq {

ZKResourceGuard::ZKResourceGuard(ZKResourceModule *module) : m_module(module)
{
    ZKResource::insertModule(module, 0);
}

ZKResourceGuard::~ZKResourceGuard() { ZKResource::removeModule(m_module); }

} // namespace zeviq
