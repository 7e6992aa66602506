// Sizes of the page layout given in screen pixels (paddings, line widths, picture sizes) as
// device units of another context.
#ifndef LINTREL_SRC_LAYOUTSCALE_H
#define LINTREL_SRC_LAYOUTSCALE_H

#include "mfc/CDC.h"

namespace lintrel::detail {

// The framework's screen context.
constexpr int ScreenDpi = 96;

inline int scaleX(CDC *dc, int v) { return v * dc->GetDeviceCaps(LOGPIXELSX) / ScreenDpi; }
inline int scaleY(CDC *dc, int v) { return v * dc->GetDeviceCaps(LOGPIXELSY) / ScreenDpi; }

} // namespace lintrel::detail

#endif
