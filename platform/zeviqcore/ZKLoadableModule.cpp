// Shared libraries opened and closed through dlopen.
#include "zeviq/ZKLoadableModule.h"

#include <dlfcn.h>

#include "trevik/zk_status.h"

namespace zeviq {

// Owns at most one dlopen handle, which open fills, symbol searches, and close or the destructor
// gives back. Addresses got from symbol may dangle after that.
ZKLoadableModule::~ZKLoadableModule()
{
    if (m_handle)
        dlclose(m_handle);
}

unsigned ZKLoadableModule::open(const ZKString &path)
{
    // Opening over a held handle would lose it without a dlclose.
    if (m_handle)
        return zk_status_setLastError(ZK_STATUS_ALREADY_OPEN);
    // RTLD_NOW makes unresolved functions fail here, not at their first call.
    m_handle = dlopen(path.toUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *why = dlerror();
        m_error = ZKString(why ? why : "cannot load");
        return zk_status_setLastError(ZK_STATUS_NOT_OPEN);
    }
    m_error.clear();
    return ZK_STATUS_SUCCESS;
}

unsigned ZKLoadableModule::close()
{
    if (!m_handle)
        return zk_status_setLastError(ZK_STATUS_NOT_OPEN);
    dlclose(m_handle);
    m_handle = nullptr;
    return ZK_STATUS_SUCCESS;
}

void *ZKLoadableModule::symbol(const char *name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

} // namespace zeviq
