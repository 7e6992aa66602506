// Colour names and colour helpers: the X Window System's colour names to COLORREF and back,
// grey and shaded variants, and the colour dialog.
#ifndef LINTREL_COLORS_H
#define LINTREL_COLORS_H

#include "mfc/afxtypes.h"
#include "zeviq/ZKString.h"

class CWnd;

// A colour name ("dark slate gray", "DarkSlateGray", "#abc", "#123456", "none") to its colour;
// a name not known gives defaultColour.
COLORREF GetColorByName(const zeviq::ZKString &name, COLORREF defaultColour);
// The first name without blanks that has the colour, else (or with hex) "#rrggbb".
zeviq::ZKString GetColorName(COLORREF colour, bool hex = false);
COLORREF GetGrayscale(COLORREF colour);
COLORREF GetShade(COLORREF colour, double factor);
// The colour dialog preset to colour; true and the chosen colour on OK, false on Cancel.
bool SelectColor(COLORREF &colour, CWnd *parent = nullptr);

namespace lintrel {
// The number of entries in the name table, and the number of its letter groups with entries.
int colorNameCount();
int colorNameGroupCount();
// Entry i of the table in its order: its name and colour (COLORREF).
zeviq::ZKString colorNameAt(int i, COLORREF *colour = nullptr);
} // namespace lintrel

#endif
