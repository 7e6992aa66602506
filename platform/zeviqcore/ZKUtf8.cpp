// The UTF-8 codec: ASCII runs are found a word at a time and copied by plain loops that the
// compiler turns into vector code; everything else goes a character at a time.
#include "ZKUtf8.h"

#include <cstdint>
#include <cstring>

namespace zeviq::utf8 {

namespace {

// Whether the eight units or bytes at p are all ASCII. Text is mostly ASCII, and these let
// the loops below take it a word at a time.
bool ascii8(const char16_t *p)
{
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 4, 8);
    return ((a | b) & 0xFF80FF80FF80FF80u) == 0;
}

bool ascii8(const unsigned char *p)
{
    uint64_t a;
    std::memcpy(&a, p, 8);
    return (a & 0x8080808080808080u) == 0;
}

// The length of the run of ASCII units or bytes at the start of p[0, n).
template <typename In>
size_t asciiRun(const In *p, size_t n)
{
    size_t i = 0;
    while (n - i >= 8 && ascii8(p + i))
        i += 8;
    // A tail shorter than a word is taken as the word that ends the text, overlapping the last.
    if (i < n && n - i < 8 && n >= 8 && ascii8(p + n - 8))
        return n;
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
}

// How many units or bytes at the start of p[0, n) are ASCII, as far as the steps below take
// them at once: 0 when p[0] is not, 1 in short runs, the whole run when it is long.
template <typename In>
size_t asciiStep(const In *p, size_t n)
{
    if (p[0] >= 0x80)
        return 0;
    return n >= 8 && ascii8(p) ? asciiRun(p, n) : 1;
}

// Copies n ASCII units or bytes to `out`, widening or narrowing them, through loops that the
// compiler makes vector code of. Widening finishes the last bytes eight at a time with the
// compiler's vector conversion, the last eight overlapping the ones before, so that short
// text takes no byte-by-byte tail.
template <typename In, typename Out>
void copyUnits(const In *p, size_t n, Out *out)
{
    if constexpr (sizeof(In) == 1 && sizeof(Out) == 2) {
        if (n >= 8) {
            const size_t bulk = n & ~size_t{15};
            for (size_t k = 0; k < bulk; ++k)
                out[k] = static_cast<Out>(p[k]);
            using Bytes = uint8_t __attribute__((vector_size(8)));
            using Units = uint16_t __attribute__((vector_size(16)));
            for (size_t k = bulk; k < n; k += 8) {
                if (k + 8 > n)
                    k = n - 8;
                Bytes in;
                std::memcpy(&in, p + k, sizeof in);
                const Units units = __builtin_convertvector(in, Units);
                std::memcpy(out + k, &units, sizeof units);
            }
            return;
        }
    }
    for (size_t k = 0; k < n; ++k)
        out[k] = static_cast<Out>(p[k]);
}

// Copies asciiStep(p, n) units or bytes to `out`, widening or narrowing them.
template <typename In, typename Out>
size_t copyAscii(const In *p, size_t n, Out *out)
{
    const size_t step = asciiStep(p, n);
    if (step == 1)
        out[0] = static_cast<Out>(p[0]);
    else
        copyUnits(p, step, out);
    return step;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The well-formed sequences by their first byte: their length, the first byte's bits of
// the code point, and the range of the second byte, which is what keeps out overlong forms,
// surrogates and code points above U+10FFFF.
struct Lead {
    unsigned char first, last;
    int length;
    unsigned char bits, low, high;
};
constexpr Lead Leads[] = {
    {0xC2, 0xDF, 2, 0x1F, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0x0F, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x0F, 0x80, 0xBF}, {0xED, 0xED, 3, 0x0F, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x0F, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x07, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x07, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x07, 0x80, 0x8F},
};

// One sequence at p[0] (not ASCII): its length with the code point, or 0 for an ill-formed
// one.
int sequence(const unsigned char *p, size_t n, char32_t &cp)
{
    const Lead *lead = nullptr;
    for (const Lead &l : Leads)
        if (p[0] >= l.first && p[0] <= l.last)
            lead = &l;
    if (!lead)
        return 0;
    const int length = lead->length;
    cp = p[0] & lead->bits;
    unsigned char low = lead->low, high = lead->high;
    for (int k = 1; k < length; ++k) {
        if (static_cast<size_t>(k) >= n || p[k] < low || p[k] > high)
            return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

char16_t *put(char32_t cp, char16_t *out)
{
    if (cp >= 0x10000) {
        cp -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        *out++ = static_cast<char16_t>(cp);
    }
    return out;
}

// Decodes into `text`; an ill-formed sequence ends it (strict) or becomes U+FFFD.
template <bool Strict>
bool decodeInto(const char *bytes, size_t n, std::u16string &text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    text.resize(n); // never more UTF-16 units than UTF-8 bytes
    char16_t *out = text.data();
    // Most text is ASCII throughout: one run, and no second resize.
    size_t i = asciiRun(p, n);
    copyUnits(p, i, out);
    if (i == n)
        return true;
    out += i;
    while (i < n) {
        if (const size_t step = copyAscii(p + i, n - i, out)) {
            out += step;
            i += step;
            continue;
        }
        char32_t cp = 0;
        const int length = sequence(p + i, n - i, cp);
        if (length > 0) {
            out = put(cp, out);
            i += static_cast<size_t>(length);
        } else if (Strict) {
            return false;
        } else {
            *out++ = u'\uFFFD';
            ++i;
        }
    }
    text.resize(static_cast<size_t>(out - text.data()));
    return true;
}

} // namespace

size_t encodedLength(const char16_t *p, size_t n)
{
    size_t bytes = 0, i = 0;
    while (i < n) {
        if (const size_t step = asciiStep(p + i, n - i)) {
            bytes += step;
            i += step;
            continue;
        }
        const char16_t c = p[i++];
        if (c < 0x800)
            bytes += 2;
        else if (isHighSurrogate(c) && i < n && isLowSurrogate(p[i]))
            bytes += 4, ++i;
        else if (isHighSurrogate(c) || isLowSurrogate(c))
            bytes += 1;
        else
            bytes += 3;
    }
    return bytes;
}

void encode(const char16_t *p, size_t n, char *text)
{
    auto *out = reinterpret_cast<unsigned char *>(text);
    size_t i = 0;
    while (i < n) {
        if (const size_t step = copyAscii(p + i, n - i, out)) {
            out += step;
            i += step;
            continue;
        }
        char32_t c = p[i++];
        if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (isHighSurrogate(static_cast<char16_t>(c)) && i < n && isLowSurrogate(p[i])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i++] - 0xDC00u);
            *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (isHighSurrogate(static_cast<char16_t>(c)) ||
                   isLowSurrogate(static_cast<char16_t>(c))) {
            *out++ = '?';
        } else {
            *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
}

bool isValid(const char *bytes, size_t n)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    size_t i = 0;
    while (i < n) {
        if (const size_t step = asciiStep(p + i, n - i)) {
            i += step;
            continue;
        }
        char32_t cp;
        const int length = sequence(p + i, n - i, cp);
        if (length == 0)
            return false;
        i += static_cast<size_t>(length);
    }
    return true;
}

bool decode(const char *bytes, size_t size, std::u16string &text)
{
    return decodeInto<true>(bytes, size, text);
}

std::u16string decodeReplacing(const char *bytes, size_t size)
{
    std::u16string text;
    decodeInto<false>(bytes, size, text);
    return text;
}

} // namespace zeviq::utf8
