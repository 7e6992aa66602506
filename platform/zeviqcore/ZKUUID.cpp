// Unique ids: made from the kernel's random source, and their text form.
#include "zeviq/ZKUUID.h"

#include <random>

namespace zeviq {

// Makes random ids and converts them to and from text, all on the same 16 bytes in the order they
// are written. Each thread has its own random device, so generate needs no lock.
ZKUUID ZKUUID::generate()
{
    // std::random_device reads the kernel's random source on Linux.
    thread_local std::random_device device;
    Bytes bytes;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t r = device();
        for (size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    // The upper four bits are replaced: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return ZKUUID(bytes);
}

bool ZKUUID::parse(const ZKString &text, ZKUUID &uuid)
{
    std::u16string s = text.stripped().u16();
    // 36 characters plus two braces make 38.
    if (s.size() == 38 && s.front() == u'{' && s.back() == u'}')
        s = s.substr(1, 36);
    if (s.size() != 36)
        return false;
    Bytes bytes{};
    size_t b = 0;
    for (size_t i = 0; i < s.size();) {
        // The dashes split the digits into groups of 8, 4, 4, 4 and 12, so a pair of digits never
        // crosses one.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (s[i] != u'-')
                return false;
            ++i;
            continue;
        }
        int value = 0;
        for (int k = 0; k < 2; ++k, ++i) {
            const char16_t c = s[i];
            int d;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            else if (c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                d = c - u'A' + 10;
            else
                return false;
            // "7f" gives 7 * 16 + 15 = 127.
            value = value * 16 + d;
        }
        bytes[b++] = static_cast<uint8_t>(value);
    }
    // Set only here, so a text that is refused leaves uuid unchanged.
    uuid = ZKUUID(bytes);
    return true;
}

bool ZKUUID::isNull() const
{
    for (uint8_t b : m_bytes)
        if (b)
            return false;
    return true;
}

ZKString ZKUUID::toString() const
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < m_bytes.size(); ++i) {
        // The index counts bytes, two digits each: a dash before byte 4 follows 8 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += hex[m_bytes[i] >> 4];
        out += hex[m_bytes[i] & 0x0F];
    }
    return ZKString(out);
}

unsigned ZKUUID::hash() const
{
    uint32_t h = 2166136261u;
    for (uint8_t b : m_bytes) {
        h ^= b;
        // Unsigned arithmetic wraps around, so overflow is well defined.
        h *= 16777619u;
    }
    return h;
}

} // namespace zeviq
