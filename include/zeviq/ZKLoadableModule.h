// zeviq::ZKLoadableModule: a shared library loaded at run time.
#ifndef ZEVIQ_ZKLOADABLEMODULE_H
#define ZEVIQ_ZKLOADABLEMODULE_H

#include "zeviq/ZKString.h"

namespace zeviq {

// A shared library loaded at run time. Closing (or destroying) it unloads the library.
class ZKLoadableModule {
public:
    ZKLoadableModule() = default;
    virtual ~ZKLoadableModule();
    ZKLoadableModule(const ZKLoadableModule &) = delete;
    ZKLoadableModule &operator=(const ZKLoadableModule &) = delete;

    // Status 0; ZK_STATUS_ALREADY_OPEN when a library is loaded; ZK_STATUS_NOT_OPEN when the
    // file cannot be loaded (errorText() says why).
    virtual unsigned open(const ZKString &path);
    // Status 0; ZK_STATUS_NOT_OPEN when nothing is loaded.
    virtual unsigned close();

    bool isOpen() const { return m_handle != nullptr; }
    // The address of an exported symbol, or null.
    void *symbol(const char *name) const;
    const ZKString &errorText() const { return m_error; }

private:
    void *m_handle = nullptr;
    ZKString m_error;
};

} // namespace zeviq

#endif
