// The small value classes of the page layout: a box's padding and a page's margins, and the
// printable rectangle that the margins leave on a printer's page.
#ifndef LINTREL_GMARGIN_H
#define LINTREL_GMARGIN_H

#include "mfc/afxtypes.h"

class CDC;

class GPadding {
public:
    GPadding() = default;
    GPadding(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    bool operator==(const GPadding &) const = default;

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Page margins in millimetres.
class GMargin {
public:
    GMargin() = default;
    GMargin(int t, int b, int l, int r) : top(t), bottom(b), left(l), right(r) {}
    GMargin(const GMargin &) = default;
    GMargin &operator=(const GMargin &) = default;
    virtual ~GMargin() = default;

    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// The part of the device's printable area (HORZRES x VERTRES, starting PHYSICALOFFSET into the
// paper) that lies inside the margins measured from the paper's edges; millimetres become
// device units at LOGPIXELS, truncated.
CRect GetPrintableRect(const CDC &dc, const GMargin &margin);

#endif
