// Text to integer, code page conversions through iconv, and heap copies of texts.
#include "trevik/zk_string.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <locale.h>
#include <string>

namespace {

// Text to integer, on either kind of text.
template <class Char, class Unsigned>
Unsigned convertToInteger(const Char *text, int32_t base, bool unsignedMode)
{
    // For 32 bits these three are 0xFFFFFFFF, 0x80000000 and 0x7FFFFFFF. Negative results are
    // returned as their two's complement bit pattern.
    constexpr Unsigned allOnes = ~Unsigned(0);
    constexpr Unsigned mostNegative = Unsigned(1) << (sizeof(Unsigned) * 8 - 1);
    constexpr Unsigned largestPositive = mostNegative - 1;
    if (text == nullptr)
        return 0;

    const Char *p = text;
    // Tab to carriage return are compared by value, so the locale plays no part and both character
    // types work alike.
    while (*p == ' ' || (*p >= 9 && *p <= 13))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    // Base 0 takes the base from the prefix: "0x1F" gives 31, "017" gives 15 and "42" gives 42.
    // p[1] is read only after a '0', so never beyond the terminator.
    if (base == 0) {
        if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
            base = 16;
            p += 2;
        } else if (p[0] == '0') {
            base = 8;
            ++p;
        } else {
            base = 10;
        }
    } else if (base == 16) {
        if (p[0] == '0' && p[1] == 'x')
            p += 2;
    } else if (base < 2 || base > 36) {
        return 0;
    }

    Unsigned value = 0;
    for (;; ++p) {
        unsigned digit;
        if (*p >= '0' && *p <= '9')
            digit = static_cast<unsigned>(*p - '0');
        else if (*p >= 'a' && *p <= 'z')
            digit = static_cast<unsigned>(*p - 'a') + 10;
        else if (*p >= 'A' && *p <= 'Z')
            digit = static_cast<unsigned>(*p - 'A') + 10;
        else
            break;
        // The first character that is no digit of the base ends the number without an error: "12z"
        // in base 10 gives 12, and a text without digits gives 0.
        if (digit >= static_cast<unsigned>(base))
            break;
        const auto b = static_cast<Unsigned>(base);
        // Tested before the multiplication, which would otherwise wrap unnoticed. For 32 bits in
        // base 10, value 429496729 may still take the digit 5, giving 4294967295, but not 6.
        if (value > (allOnes - digit) / b) {
            // On overflow a minus sign is ignored in unsigned mode.
            if (unsignedMode)
                return allOnes;
            return negative ? mostNegative : largestPositive;
        }
        value = value * b + digit;
    }

    // A minus sign wraps here, so "-1" gives all ones.
    if (unsignedMode)
        return negative ? Unsigned(0) - value : value;
    // Signed results are clamped: for 32 bits "-2147483649" gives 0x80000000, and "2147483648"
    // gives 0x7FFFFFFF.
    if (negative)
        return value <= mostNegative ? Unsigned(0) - value : mostNegative;
    return value > largestPositive ? largestPositive : value;
}

const char *utf16Charset()
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The byte order is named because plain "UTF-16" may make iconv write a byte order mark, which
    // would count as a unit of text.
    return "UTF-16LE";
#else
    return "UTF-16BE";
#endif
}

std::string charsetOf(uint32_t codePage)
{
    if (codePage == 0 || codePage == 65001)
        return "UTF-8";
    if (codePage == 20127)
        return "ASCII";
    // The last digit follows from the number: 28591 gives "ISO-8859-1" and 28599 "ISO-8859-9".
    if (codePage >= 28591 && codePage <= 28599)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    if (codePage == 28603)
        return "ISO-8859-13";
    if (codePage == 28605)
        return "ISO-8859-15";
    // 1252 becomes "CP1252". A name that iconv does not know makes iconv_open fail, and so convert
    // returns false.
    return "CP" + std::to_string(codePage);
}

// Converts the whole input, strictly; false when the charset is unknown or the input is
// not valid in it.
bool convert(const std::string &from, const std::string &to, const char *input, size_t length,
             std::string &output)
{
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    output.clear();
    char buffer[1024];
    char *in = const_cast<char *>(input);
    size_t inLeft = length;
    bool ok = true;
    // iconv moves in and inLeft forward, so each pass resumes where the last one stopped. E2BIG
    // only means that the buffer is full; it is emptied into output and the loop goes on.
    while (ok && inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, sizeof buffer - outLeft);
        // EILSEQ for an invalid sequence, EINVAL for one cut off at the end.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG)
            ok = false;
    }
    if (ok) {
        // Any closing shift sequence of a stateful charset.
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        iconv(cd, nullptr, nullptr, &out, &outLeft);
        output.append(buffer, sizeof buffer - outLeft);
    }
    // Reached after a failure too, when output may hold the part converted so far; callers use it
    // only on true.
    iconv_close(cd);
    return ok;
}

// Counts UTF-16 units without the terminator, so a surrogate pair counts as two.
size_t wideLength(const char16_t *text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

} // namespace

extern "C" {

uint32_t zk_string_convertStringToULong(const char *text, int32_t base, bool unsignedMode)
{
    return convertToInteger<char, uint32_t>(text, base, unsignedMode);
}

uint32_t zk_string_convertWStringToULong(const char16_t *text, int32_t base, bool unsignedMode)
{
    return convertToInteger<char16_t, uint32_t>(text, base, unsignedMode);
}

uint64_t zk_string_convertStringToUInt64(const char *text, int32_t base, bool unsignedMode)
{
    return convertToInteger<char, uint64_t>(text, base, unsignedMode);
}

uint64_t zk_string_convertWStringToUInt64(const char16_t *text, int32_t base, bool unsignedMode)
{
    return convertToInteger<char16_t, uint64_t>(text, base, unsignedMode);
}

uint32_t zk_string_convertToULong(void) { return 0; }

uint64_t zk_string_convertToUInt64(void) { return 0; }

int64_t zk_mbstowcs(char16_t *wideOut, const char *narrowText, size_t capacity, uint32_t codePage)
{
    // As with the system's own conversions, a capacity of 0 only measures, and so does a
    // null output whatever the capacity.
    if (capacity == 0 || wideOut == nullptr) {
        // From here on a non-null wideOut implies a capacity of at least 1, so the later code can
        // test the pointer alone.
        wideOut = nullptr;
        capacity = 0;
    }
    if (narrowText == nullptr || *narrowText == '\0') {
        if (wideOut != nullptr)
            wideOut[0] = 0;
        return 0;
    }
    std::string converted;
    // Stays -1 when the conversion fails or the result does not fit.
    int64_t units = -1;
    if (convert(charsetOf(codePage), utf16Charset(), narrowText, std::strlen(narrowText),
                converted)) {
        const size_t count = converted.size() / sizeof(char16_t);
        if (wideOut == nullptr) {
            units = static_cast<int64_t>(count);
        } else if (count <= capacity) {
            std::memcpy(wideOut, converted.data(), converted.size());
            units = static_cast<int64_t>(count);
        }
    }
    const size_t written = units < 0 ? 0 : static_cast<size_t>(units);
    // The terminator is added only if there is room. "abc" with capacity 4 is terminated; with 3
    // it returns 3 without one; with 2 it returns -1 and leaves an empty text.
    if (wideOut != nullptr && written < capacity)
        wideOut[written] = 0;
    return units;
}

int64_t zk_wcstombs(char *narrowOut, const char16_t *wideText, int32_t capacity, uint32_t codePage)
{
    // Returns before narrowOut is touched, so an empty text writes nothing, not even a terminator.
    if (wideText == nullptr || *wideText == 0)
        return 0;
    if (capacity == 0)
        narrowOut = nullptr; // measure only
    if (narrowOut != nullptr && capacity < 0)
        return -1;
    std::string converted;
    if (!convert(utf16Charset(), charsetOf(codePage), reinterpret_cast<const char *>(wideText),
                 wideLength(wideText) * sizeof(char16_t), converted))
        return -1;
    if (narrowOut == nullptr)
        return static_cast<int64_t>(converted.size());
    // Capacity counts bytes, and no terminator is added on success; strCopyWString appends its
    // own.
    if (converted.size() > static_cast<size_t>(capacity))
        return -1;
    std::memcpy(narrowOut, converted.data(), converted.size());
    return static_cast<int64_t>(converted.size());
}

char *strCopyString(const char *narrowText)
{
    // The copy comes from malloc, so the caller releases it with free, as with the other copies
    // below.
    return narrowText == nullptr ? nullptr : strdup(narrowText);
}

char16_t *wcsCopyWString(const char16_t *wideText)
{
    if (wideText == nullptr)
        return nullptr;
    const size_t bytes = (wideLength(wideText) + 1) * sizeof(char16_t);
    auto *copy = static_cast<char16_t *>(std::malloc(bytes));
    if (copy != nullptr)
        std::memcpy(copy, wideText, bytes);
    return copy;
}

char16_t *wcsCopyString(const char *narrowText, uint32_t codePage)
{
    if (narrowText == nullptr)
        return nullptr;
    // No byte gives more than one UTF-16 unit, so the input length is always room enough.
    const size_t capacity = std::strlen(narrowText) + 1;
    auto *copy = static_cast<char16_t *>(std::malloc(capacity * sizeof(char16_t)));
    if (copy == nullptr)
        return nullptr;
    const int64_t units = zk_mbstowcs(copy, narrowText, capacity, codePage);
    // units is at most capacity - 1, so the index stays inside the block. A failed conversion
    // yields an empty text, not null.
    copy[units < 0 ? 0 : units] = 0;
    return copy;
}

char *strCopyWString(const char16_t *wideText, uint32_t codePage)
{
    if (wideText == nullptr)
        return nullptr;
    // The first call only measures; the second one, below, fills a block of exactly that size.
    const int64_t length = *wideText == 0 ? 0 : zk_wcstombs(nullptr, wideText, 0, codePage);
    // Empty and unconvertible texts both give an allocated empty string. The upper limit is there
    // because the second call takes its capacity as int32_t.
    if (length <= 0 || length > INT32_MAX)
        return static_cast<char *>(std::calloc(1, 1));
    auto *copy = static_cast<char *>(std::malloc(static_cast<size_t>(length) + 1));
    if (copy == nullptr)
        return nullptr;
    zk_wcstombs(copy, wideText, static_cast<int32_t>(length), codePage);
    copy[length] = '\0';
    return copy;
}

double watof(const char16_t *wideText)
{
    // Code page 0 means UTF-8. A text that cannot be converted arrives here as "" and reads as
    // 0.0.
    char *narrow = strCopyWString(wideText, 0);
    if (narrow == nullptr)
        return 0.0;
    // Always the C locale: the decimal point is "." whatever the user's settings.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // Reads the longest number at the start, so "2.5kg" gives 2.5. The locale is created once and
    // kept for later calls.
    const double value = strtod_l(narrow, nullptr, cLocale);
    std::free(narrow);
    return value;
}

} // extern "C"
