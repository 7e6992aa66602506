// The back office's menus, accelerator tables and dialog templates, registered in the
// program's resource module.
#ifndef QUORRAL_QUORRALRESOURCES_H
#define QUORRAL_QUORRALRESOURCES_H

#include <vector>

#include "mfc/Resources.h"

namespace quorral {

void addResources();

// A document window's menu: its own popup first, then the main menu's, and its keys (none:
// the window adds no key table).
void addWindowMenu(UINT id, mfc::MenuItem popup, std::vector<ACCEL> keys = {});

// The check-box pictures of the back office's lists, 16 x 16 on white: empty, ticked and
// crossed; added once.
enum BoxIcon { IconEmptyBox = 312, IconTickedBox = 315, IconCrossedBox = 313 };
void addBoxIcons();

} // namespace quorral

#endif
