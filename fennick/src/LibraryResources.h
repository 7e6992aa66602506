// What an entry point of the library holds for its call: the library made current for
// resources, and its own numbered strings searched first.
#ifndef FENNICK_SRC_LIBRARYRESOURCES_H
#define FENNICK_SRC_LIBRARYRESOURCES_H

#include "mfc/Resources.h"
#include "zeviq/ZKResource.h"

namespace fennick::detail {

class LibraryResources {
public:
    explicit LibraryResources(zeviq::ZKResourceModule &strings) : m_strings(&strings) {}

private:
    mfc::LibraryModuleState m_state;
    zeviq::ZKResourceGuard m_strings;
};

} // namespace fennick::detail

#endif
