// Interleaved 2 of 5: digits in pairs, the first in the bars and the second in the spaces.
#include "lintrel/Barcode.h"

// Turns an even number of digits into wide and narrow elements, weaving the five bars of one digit
// with the five spaces of the next, between a start and a stop pattern. Length and characters are
// checked before anything is appended, which also keeps the index into the pattern table within 0
// to 9.
const char *BarcodeI2of5::P_GetNarrorWideBarSpaceI2of5(int digit)
{
    static const char *const table[] = {"00110", "10001", "01001", "11000", "00101",
                                        "10100", "01100", "00011", "10010", "01010"};
    return table[digit];
}

bool BarcodeI2of5::Encode(const zeviq::ZKString &text)
{
    Clear();
    const std::u16string &s = text.u16();
    if (s.size() % 2 != 0) {
        return false;
    }
    for (char16_t ch : s) {
        if (ch < u'0' || ch > u'9') {
            return false;
        }
    }
    bool ok = append(Bar) && append(0) && append(Bar) && append(0);
    for (size_t i = 0; i < s.size() && ok; i += 2) {
        const char *bars = P_GetNarrorWideBarSpaceI2of5(s[i] - u'0');
        const char *spaces = P_GetNarrorWideBarSpaceI2of5(s[i + 1] - u'0');
        for (int k = 0; k < 5 && ok; ++k) {
            // For "12", 10001 and 01001 begin with a wide bar, a narrow space, a narrow bar and a
            // wide space.
            ok = append(static_cast<unsigned char>(Bar | (bars[k] == '1' ? Wide : 0))) &&
                 append(spaces[k] == '1' ? Wide : 0);
        }
    }
    ok = ok && append(Bar | Wide) && append(0) && append(Bar);
    return finish(ok);
}
