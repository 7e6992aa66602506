// EAN-13: twelve digits and the computed check digit between long guard bars, 95 modules.
#include "lintrel/Barcode.h"

namespace {

// Left-hand odd parity modules; the right-hand code is their complement, even parity the
// right-hand code reversed.
const char *const leftOdd[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
// Parity of digits 2 to 7 by the first digit ("O" odd, "E" even).
const char *const parities[] = {"OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
                                "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};

} // namespace

int BarcodeEan13::P_GetCheckSumDigit(const char digits[12])
{
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        sum += (digits[i] - '0') * (i % 2 == 1 ? 3 : 1);
    }
    return (10 - sum % 10) % 10;
}

bool BarcodeEan13::Encode(const zeviq::ZKString &text)
{
    Clear();
    char digits[12];
    for (int i = 0; i < 12; ++i) {
        char16_t ch = i < text.length() ? text[i] : u'0';
        if (ch < u'0' || ch > u'9') {
            return false;
        }
        digits[i] = static_cast<char>(ch);
    }
    // Module strings of "0" and "1" with the flags of their elements.
    auto put = [this](const char *modules, bool invert, bool reverse, unsigned char flags) {
        for (int i = 0; i < 7; ++i) {
            bool bar = (modules[reverse ? 6 - i : i] == '1') != invert;
            append(static_cast<unsigned char>((bar ? Bar : 0) | flags));
        }
    };
    auto guard = [this](const char *modules) {
        for (const char *m = modules; *m; ++m) {
            append(static_cast<unsigned char>((*m == '1' ? Bar : 0) | Long));
        }
    };
    const char *parity = parities[digits[0] - '0'];
    guard("101");
    for (int i = 1; i < 7; ++i) {
        bool even = parity[i - 1] == 'E';
        put(leftOdd[digits[i] - '0'], even, even, 0);
    }
    guard("01010");
    for (int i = 7; i < 12; ++i) {
        put(leftOdd[digits[i] - '0'], true, false, 0);
    }
    put(leftOdd[P_GetCheckSumDigit(digits)], true, false, 0);
    guard("101");
    return true;
}
