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
size_t asciiRun(const char16_t *p, size_t n)
{
    size_t i = 0;
    while (n - i >= 8 && ascii8(p + i))
        i += 8;
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
}

size_t asciiRun(const unsigned char *p, size_t n)
{
    size_t i = 0;
    while (n - i >= 8 && ascii8(p + i))
        i += 8;
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// One sequence at p[0] (not ASCII): its length with the code point, or 0 for an ill-formed
// one. The ranges of the second byte are what keep out overlong forms, surrogates and code
// points above U+10FFFF.
int sequence(const unsigned char *p, size_t n, char32_t &cp)
{
    const unsigned char c = p[0];
    int length;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        cp = c & 0x0F;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        cp = c & 0x07;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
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
    size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80 && (n - i < 8 || !ascii8(p + i))) {
            *out++ = p[i++];
            continue;
        }
        if (p[i] < 0x80) {
            // A long run goes through a loop that the compiler makes vector code of.
            const size_t run = asciiRun(p + i, n - i);
            for (size_t k = 0; k < run; ++k)
                out[k] = p[i + k];
            out += run;
            i += run;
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
        if (p[i] < 0x80) {
            const size_t run = n - i >= 8 && ascii8(p + i) ? asciiRun(p + i, n - i) : 1;
            bytes += run;
            i += run;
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
        if (p[i] < 0x80 && (n - i < 8 || !ascii8(p + i))) {
            *out++ = static_cast<unsigned char>(p[i++]);
            continue;
        }
        if (p[i] < 0x80) {
            const size_t run = asciiRun(p + i, n - i);
            for (size_t k = 0; k < run; ++k)
                out[k] = static_cast<unsigned char>(p[i + k]);
            out += run;
            i += run;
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

std::string encode(const char16_t *units, size_t count)
{
    std::string text(encodedLength(units, count), '\0');
    encode(units, count, text.data());
    return text;
}

bool isValid(const char *bytes, size_t n)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            i += n - i >= 8 && ascii8(p + i) ? asciiRun(p + i, n - i) : 1;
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
