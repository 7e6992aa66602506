// Code 93 in full ASCII: nine modules per symbol, check characters C and K, the stop and
// its termination bar.
#include "lintrel/Barcode.h"

#include <vector>

namespace {

// Turns ASCII text into Code 93 symbol values and those into bar and space modules. Encode maps a
// character to one value, or to a shift value and a letter, and computes the two check values over
// these values rather than over the characters. Mapping is finished before the first module is
// written, so a character above 127 is refused with the buffer still empty.
constexpr int Dollar = 43; // the shift characters ($), (%), (/) and (+)
constexpr int Percent = 44;
constexpr int Slash = 45;
constexpr int Plus = 46;
constexpr int StartStop = 47;

// Letters take the values 10 to 35: 'C' counted from 'A' gives 12.
int letter(char16_t ch, char16_t first) { return 10 + (ch - first); }

} // namespace

const char *Barcode93::P_GetBarSpace93(int value)
{
    static const char *const table[] = {
        "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",
        "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",
        "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",
        "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",
        "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
        "112131", "113121", "211131", "121221", "312111", "311121", "122211", "111141",
    };
    return value >= 0 && value <= StartStop ? table[value] : nullptr;
}

// The order of the tests matters: characters with a symbol of their own are taken first, so the
// range from '!' to ',' no longer meets '$', '%' or '+', and 0 is taken before the control
// characters, which count from 1.
bool Barcode93::P_AscIItoCode93Sequence(char16_t ch, int values[2], int &count)
{
    count = 2;
    if (ch >= u'0' && ch <= u'9') {
        values[0] = ch - u'0';
        count = 1;
    } else if (ch >= u'A' && ch <= u'Z') {
        values[0] = letter(ch, u'A');
        count = 1;
    } else if (ch >= u'a' && ch <= u'z') {
        values[0] = Plus;
        values[1] = letter(ch, u'a');
    } else if (ch == u'-' || ch == u'.' || ch == u' ' || ch == u'$' || ch == u'/' || ch == u'+' ||
               ch == u'%') {
        static const char16_t direct[] = u"-. $/+%";
        // The place in the string gives 36 for '-' up to 42 for '%'.
        values[0] = 36 + static_cast<int>(std::u16string_view(direct).find(ch));
        count = 1;
    } else if (ch == 0) {
        values[0] = Percent;
        values[1] = letter(u'U', u'A');
    } else if (ch <= 26) {
        values[0] = Dollar;
        // Codes 1 to 26 pair with A to Z: a tab, 9, gives 43 and 18.
        values[1] = letter(static_cast<char16_t>(u'A' + ch - 1), u'A');
    } else if (ch <= 31) {
        values[0] = Percent;
        values[1] = letter(static_cast<char16_t>(u'A' + ch - 27), u'A');
    } else if (ch >= u'!' && ch <= u',') {
        values[0] = Slash;
        // '!' to ',' pair with A to L: '#' gives 45 and 12.
        values[1] = letter(static_cast<char16_t>(u'A' + ch - u'!'), u'A');
    } else if (ch == u':') {
        values[0] = Slash;
        values[1] = letter(u'Z', u'A');
    } else if (ch >= u';' && ch <= u'?') {
        values[0] = Percent;
        values[1] = letter(static_cast<char16_t>(u'F' + ch - u';'), u'A');
    } else if (ch == u'@') {
        values[0] = Percent;
        values[1] = letter(u'V', u'A');
    } else if (ch >= u'[' && ch <= u'_') {
        values[0] = Percent;
        values[1] = letter(static_cast<char16_t>(u'K' + ch - u'['), u'A');
    } else if (ch == u'`') {
        values[0] = Percent;
        values[1] = letter(u'W', u'A');
    } else if (ch >= u'{' && ch <= 127) {
        values[0] = Percent;
        values[1] = letter(static_cast<char16_t>(u'P' + ch - u'{'), u'A');
    } else {
        return false;
    }
    return true;
}

bool Barcode93::Encode(const zeviq::ZKString &text)
{
    Clear();
    std::vector<int> values;
    for (char16_t ch : text.u16()) {
        int pair[2];
        int count = 0;
        if (!P_AscIItoCode93Sequence(ch, pair, count)) {
            return false;
        }
        values.insert(values.end(), pair, pair + count);
    }
    // C weighs 1 to 20 from the right, K 1 to 15 over the same values and C.
    for (int limit : {20, 15}) {
        // For the text "A" the one value is 10: C is 10 * 1 = 10, and K is 10 * 1 + 10 * 2 = 30.
        int sum = 0;
        int weight = 1;
        for (auto v = values.rbegin(); v != values.rend(); ++v) {
            sum += *v * weight;
            weight = weight == limit ? 1 : weight + 1;
        }
        values.push_back(sum % 47);
    }
    bool ok = appendModules(P_GetBarSpace93(StartStop));
    for (size_t i = 0; i < values.size() && ok; ++i) {
        ok = appendModules(P_GetBarSpace93(values[i]));
    }
    // The stop pattern ends in a space, which the single bar closes.
    ok = ok && appendModules(P_GetBarSpace93(StartStop)) && append(Bar);
    return finish(ok);
}
