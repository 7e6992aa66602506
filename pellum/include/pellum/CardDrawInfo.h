// CardDrawInfo: where one card of a card print goes: its rectangle and its page.
#ifndef PELLUM_CARDDRAWINFO_H
#define PELLUM_CARDDRAWINFO_H

#include "mfc/afxtypes.h"

struct CardDrawInfo {
    CRect rect;
    int page = 0;
};

#endif
