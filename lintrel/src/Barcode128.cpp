// Code 128 in code sets A, B and C: eleven modules per symbol, a modulo-103 check and the stop.
#include "lintrel/Barcode.h"

#include <vector>

namespace {

// Turns text into Code 128 symbol values and those into bar and space modules. Encode starts from
// the chosen code set, follows the text through its switches between sets, then adds the check
// value and the stop. Only after that are the patterns looked up and written to the element
// buffer, so text that is refused leaves it empty.
constexpr int CodeC = 99;
constexpr int CodeB = 100;
constexpr int CodeA = 101;
constexpr int Fnc1 = 102;
constexpr int Stop = 106;

// The function and code-set characters of the text and their values; the start and stop
// values are never data.
constexpr char16_t FirstFunction = 195;
constexpr char16_t LastFunction = 202;

bool isDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

} // namespace

const char *Barcode128::P_GetBarSpace128(int value)
{
    // Module widths of bar, space, bar, space, bar, space; the stop has its final bar.
    static const char *const table[] = {
        "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212",
        "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221",
        "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122",  "321221",
        "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123",  "131321",
        "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",  "132131",
        "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311",  "213131",
        "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411",  "431111",
        "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412",  "122114",
        "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  "111242",
        "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211",  "212141",
        "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113",  "411311",
        "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
    };
    return value >= 0 && value <= Stop ? table[value] : nullptr;
}

bool Barcode128::Encode(const zeviq::ZKString &text)
{
    Clear();
    // The start value stays first in the list because the checksum takes it without a weight.
    std::vector<int> values{103 + m_type};
    int set = m_type;
    const std::u16string &s = text.u16();
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t ch = s[i];
        int value = -1;
        if (set == CodeSetC) {
            if (ch == 200) {
                value = CodeB;
                set = CodeSetB;
            } else if (ch == 201) {
                value = CodeA;
                set = CodeSetA;
            } else if (ch == 202) {
                value = Fnc1;
            } else if (isDigit(ch) && i + 1 < s.size() && isDigit(s[i + 1])) {
                // Two digits share one symbol: "42" gives the value 42, and the extra step of i
                // takes the second digit.
                value = (ch - u'0') * 10 + (s[i + 1] - u'0');
                ++i;
            } else if (isDigit(ch) && i + 1 == s.size()) {
                // Set C has no single digit: the last one goes out in set B.
                values.push_back(CodeB);
                set = CodeSetB;
                // A last digit 7 goes out as 100 and then 23 (55 - 32).
                value = ch - 32;
            } else {
                return false;
            }
        } else {
            if (ch >= FirstFunction && ch <= LastFunction) {
                // Characters 195 to 202 give the values 95 to 102: 199 gives 99, which switches to
                // set C below.
                value = ch - FirstFunction + 95;
            } else if (set == CodeSetA && ch < 32) {
                // Control characters come after the printable ones in set A: a tab, 9, gives 73.
                value = ch + 64;
            } else if (set == CodeSetA && ch >= 32 && ch <= 95) {
                value = ch - 32;
            } else if (set == CodeSetB && ch >= 32 && ch <= 126) {
                value = ch - 32;
            } else {
                return false;
            }
            // The switching symbol is still written; the new set counts from the next character. A
            // set's own code, such as 101 in set A, switches nothing.
            if (value == CodeC) {
                set = CodeSetC;
            } else if (set == CodeSetA && value == CodeB) {
                set = CodeSetB;
            } else if (set == CodeSetB && value == CodeA) {
                set = CodeSetA;
            }
        }
        values.push_back(value);
    }
    // The values 104 and 33 give 104 + 33 * 1 = 137, and the check value is 137 % 103 = 34.
    int sum = values.front();
    for (size_t pos = 1; pos < values.size(); ++pos) {
        sum += values[pos] * static_cast<int>(pos);
    }
    values.push_back(sum % 103);
    values.push_back(Stop);
    bool ok = true;
    for (size_t k = 0; k < values.size() && ok; ++k) {
        ok = appendModules(P_GetBarSpace128(values[k]));
    }
    return finish(ok);
}
