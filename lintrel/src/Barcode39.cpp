// Code 39: nine bars and spaces per character, three of them wide, and a narrow gap.
#include "lintrel/Barcode.h"

#include <cstring>

// Turns text into Code 39 elements, nine per character from a pattern table. Encode frames the
// text in asterisks, the start and stop character, and therefore refuses text that holds one. A
// character without a pattern or a full buffer ends the loop, and finish then empties the buffer.
const char *Barcode39::P_GetNarrowWideBarSpace39(char16_t ch)
{
    // Bars and spaces alternate from a bar; "1" marks a wide one.
    static const struct {
        char16_t ch;
        const char *pattern;
    } table[] = {
        {u'0', "000110100"}, {u'1', "100100001"}, {u'2', "001100001"}, {u'3', "101100000"},
        {u'4', "000110001"}, {u'5', "100110000"}, {u'6', "001110000"}, {u'7', "000100101"},
        {u'8', "100100100"}, {u'9', "001100100"}, {u'A', "100001001"}, {u'B', "001001001"},
        {u'C', "101001000"}, {u'D', "000011001"}, {u'E', "100011000"}, {u'F', "001011000"},
        {u'G', "000001101"}, {u'H', "100001100"}, {u'I', "001001100"}, {u'J', "000011100"},
        {u'K', "100000011"}, {u'L', "001000011"}, {u'M', "101000010"}, {u'N', "000010011"},
        {u'O', "100010010"}, {u'P', "001010010"}, {u'Q', "000000111"}, {u'R', "100000110"},
        {u'S', "001000110"}, {u'T', "000010110"}, {u'U', "110000001"}, {u'V', "011000001"},
        {u'W', "111000000"}, {u'X', "010010001"}, {u'Y', "110010000"}, {u'Z', "011010000"},
        {u'-', "010000101"}, {u'.', "110000100"}, {u' ', "011000100"}, {u'*', "010010100"},
        {u'$', "010101000"}, {u'/', "010100010"}, {u'+', "010001010"}, {u'%', "000101010"},
    };
    for (const auto &entry : table) {
        if (entry.ch == ch) {
            return entry.pattern;
        }
    }
    return nullptr;
}

bool Barcode39::Encode(const zeviq::ZKString &text)
{
    Clear();
    if (text.contains(u"*")) {
        return false;
    }
    zeviq::ZKString framed = zeviq::ZKString(u"*") + text + zeviq::ZKString(u"*");
    bool ok = true;
    for (char16_t ch : framed.u16()) {
        // The table has capitals only, so small letters are encoded as capitals.
        if (ch >= u'a' && ch <= u'z') {
            ch = static_cast<char16_t>(ch - u'a' + u'A');
        }
        const char *pattern = P_GetNarrowWideBarSpace39(ch);
        if (!pattern) {
            ok = false;
            break;
        }
        // Even positions are bars: "100100001" for the digit 1 gives a wide bar, a wide space at 3
        // and a wide bar at 8.
        for (int i = 0; i < 9 && ok; ++i) {
            ok = append(static_cast<unsigned char>((i % 2 == 0 ? Bar : 0) |
                                                   (pattern[i] == '1' ? Wide : 0)));
        }
        // The gap follows the closing asterisk too, so "AB" takes 4 * 10 = 40 elements.
        if (!ok || !append(0)) {
            ok = false;
            break;
        }
    }
    return finish(ok);
}
