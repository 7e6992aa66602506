// Virtual-key codes to Qt keys and back.
#ifndef MFC_KEYS_H
#define MFC_KEYS_H

#include "mfc/afxtypes.h"

namespace mfc::detail {

// 0 for a Qt key without a virtual-key code, and the other way round.
UINT virtualKeyFromQt(int qtKey);
int qtKeyFromVirtualKey(UINT vk);

} // namespace mfc::detail

#endif
