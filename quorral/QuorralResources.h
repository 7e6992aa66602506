// The back office's menus, accelerator tables and dialog templates, registered in the
// program's resource module.
#ifndef QUORRAL_QUORRALRESOURCES_H
#define QUORRAL_QUORRALRESOURCES_H

namespace quorral {

void addResources();

} // namespace quorral

#endif
