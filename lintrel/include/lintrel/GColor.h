// GColor, a colour value (COLORREF: red in the low byte).
#ifndef LINTREL_GCOLOR_H
#define LINTREL_GCOLOR_H

#include "mfc/afxtypes.h"

// Wraps one COLORREF and converts implicitly both ways, so either type can be passed for the
// other; default-constructed it is black.
class GColor {
public:
    GColor() = default;
    GColor(int red, int green, int blue) : m_color(RGB(red, green, blue)) {}
    GColor(const COLORREF &color) : m_color(color) {}
    GColor(const GColor &) = default;
    virtual ~GColor() = default;
    GColor &operator=(const GColor &) = default;
    GColor &operator=(const COLORREF &color)
    {
        m_color = color;
        return *this;
    }
    // Refers to the member itself, so the reference follows later assignments and must not outlive
    // this object.
    operator const COLORREF &() const { return m_color; }

private:
    COLORREF m_color = 0;
};

#endif
