// Colour names to COLORREF and back over the generated table, grey and shade, the dialog.
#include "lintrel/Colors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <QColorDialog>

#include "mfc/CWnd.h"
#include "src/ColorNames.h"

using lintrel::colornames::Entry;
using lintrel::colornames::kEntries;
using lintrel::colornames::kGroupStart;

namespace {

// The table holds red in the high byte, a COLORREF holds it in the low one: 0xFF8000 becomes
// 0x000080FF.
COLORREF fromRgb(std::uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Folds A to Z only; other characters pass unchanged and compare by their code.
char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

// Compares an entry's name with a name, both lower-cased, as the table is sorted.
int compareNoCase(const char *entry, const zeviq::ZKString &name)
{
    // Works like strcmp: negative when the entry sorts first. If one text is the start of the
    // other, the shorter sorts first, so "blue" goes before "blueviolet". The binary search relies
    // on this being the table's own order.
    const char16_t *n = name.t_str();
    const int len = name.length();
    int i = 0;
    for (; entry[i] != '\0' && i < len; ++i) {
        const char16_t a = lowerAscii(static_cast<unsigned char>(entry[i]));
        const char16_t b = lowerAscii(n[i]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (entry[i] == '\0') {
        return i == len ? 0 : -1;
    }
    return 1;
}

zeviq::ZKString hexName(COLORREF c)
{
    // Eight bytes are just enough: "#", six digits and the closing zero.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return zeviq::ZKString(buf);
}

} // namespace

// Takes "#" with hexadecimal digits, "none" or a name from the table, without regard to case.
// Whatever can't be resolved gives defaultColour.
COLORREF GetColorByName(const zeviq::ZKString &name, COLORREF defaultColour)
{
    if (name.length() == 0 || name.t_str()[0] == u'\0') {
        return defaultColour;
    }
    const char16_t first = name.t_str()[0];
    if (first == u'#') {
        const zeviq::ZKString digits = name.mid(1);
        bool ok = false;
        const std::uint32_t v = static_cast<std::uint32_t>(digits.toInt32(16, &ok));
        // Text that is not a hexadecimal number is a name the table does not know.
        if (!ok) {
            return defaultColour;
        }
        std::uint32_t rgb = v;
        // The short form doubles each digit, since 0xF * 0x11 is 0xFF: "#f80" is read as 0xF80,
        // split into 15, 8 and 0, and becomes 0xFF8800.
        if (digits.length() == 3) {
            const std::uint32_t r = (v >> 8) & 0xF, g = (v >> 4) & 0xF, b = v & 0xF;
            rgb = (r * 0x11) << 16 | (g * 0x11) << 8 | (b * 0x11);
        }
        return fromRgb(rgb & 0xFFFFFF);
    }
    if (compareNoCase("none", name) == 0) {
        return 0xFFFFFFFF;
    }
    // The first letter picks the group, and the next group's start is its end: for "c" the search
    // runs from kGroupStart[2] up to kGroupStart[3]. Other first characters must be turned away
    // here, or the index would leave the array.
    const char16_t letter = lowerAscii(first);
    if (letter < u'a' || letter > u'z') {
        return defaultColour;
    }
    const Entry *begin = kEntries + kGroupStart[letter - u'a'];
    const Entry *end = kEntries + kGroupStart[letter - u'a' + 1];
    const Entry *found =
        std::lower_bound(begin, end, name, [](const Entry &e, const zeviq::ZKString &n) {
            return compareNoCase(e.name, n) < 0;
        });
    // lower_bound gives the first entry not less than the name, which may be a different name or
    // the end of the group, so equality is tested separately.
    if (found != end && compareNoCase(found->name, name) == 0) {
        return fromRgb(found->rgb);
    }
    return defaultColour;
}

zeviq::ZKString GetColorName(COLORREF colour, bool hex)
{
    if (hex) {
        return hexName(colour);
    }
    // Must come before the masking below, which would turn 0xFFFFFFFF into white.
    if (colour == 0xFFFFFFFF) {
        return zeviq::ZKString("none");
    }
    const COLORREF wanted = colour & 0xFFFFFF;
    for (int i = 0; i < kGroupStart[26]; ++i) {
        // Names with a space are passed over; the first other match in table order is taken. A
        // colour known just by spaced names comes out in hex.
        if (fromRgb(kEntries[i].rgb) == wanted && !std::strchr(kEntries[i].name, ' ')) {
            return zeviq::ZKString(kEntries[i].name);
        }
    }
    return hexName(colour);
}

// Weighted sum with the fraction dropped: pure green gives 150.45, so all three channels become
// 150.
COLORREF GetGrayscale(COLORREF colour)
{
    const double luminance =
        GetGValue(colour) * 0.59 + GetRValue(colour) * 0.3 + GetBValue(colour) * 0.11;
    const int grey = static_cast<int>(luminance) & 0xFF;
    return RGB(grey, grey, grey);
}

// Factors below 1 darken and those above 1 lighten, with each channel capped: 200 at 1.5 would be
// 300 and becomes 255. A negative factor counts as 0 and gives black.
COLORREF GetShade(COLORREF colour, double factor)
{
    factor = std::max(0.0, factor);
    auto channel = [factor](int c) { return static_cast<int>(std::min(255.0, c * factor)); };
    return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

// colour is both the starting choice and the result; it stays unchanged when the dialog is
// cancelled.
bool SelectColor(COLORREF &colour, CWnd *parent)
{
    QColorDialog dialog(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)),
                        parent ? parent->m_hWnd : nullptr);
    // Qt's own dialog, the same on every desktop, so that it can be driven.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QColor chosen = dialog.selectedColor();
    colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

namespace lintrel {

int colorNameCount() { return kGroupStart[26]; }

// Counts the letters that have at least one name; an empty group starts where the next one does.
int colorNameGroupCount()
{
    int n = 0;
    for (int g = 0; g < 26; ++g) {
        n += kGroupStart[g + 1] > kGroupStart[g] ? 1 : 0;
    }
    return n;
}

// An index out of range gives an empty string and leaves *colour unwritten.
zeviq::ZKString colorNameAt(int i, COLORREF *colour)
{
    if (i < 0 || i >= kGroupStart[26]) {
        return zeviq::ZKString();
    }
    if (colour) {
        *colour = fromRgb(kEntries[i].rgb);
    }
    return zeviq::ZKString(kEntries[i].name);
}

} // namespace lintrel
