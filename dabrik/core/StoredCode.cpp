// The stored form of codes.
#include "dabrik/StoredCode.h"

namespace dabrik {

// An empty result means the code has no stored form. Only trailing spaces go, before the length
// check, so "ab1 " with maxLength 3 gives "AB1".
zeviq::ZKString storedCode(const zeviq::ZKString &code, int maxLength)
{
    int end = code.length();
    while (end > 0 && code.charAt(end - 1) == u' ')
        --end;
    if (end == 0 || end > maxLength)
        return zeviq::ZKString();
    std::u16string out;
    out.reserve(end);
    for (int i = 0; i < end; ++i) {
        char16_t c = code.charAt(i);
        // One character outside printable ASCII rejects the whole code.
        if (c < 0x20 || c > 0x7e)
            return zeviq::ZKString();
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        out.push_back(c);
    }
    return zeviq::ZKString(std::move(out));
}

bool sameCode(const zeviq::ZKString &a, const zeviq::ZKString &b, int maxLength)
{
    const zeviq::ZKString first = storedCode(a, maxLength);
    const zeviq::ZKString second = storedCode(b, maxLength);
    // Two different codes without a stored form would both be empty here and compare equal, so the
    // raw texts decide.
    if (first.isEmpty() || second.isEmpty())
        return a == b;
    return first == second;
}

} // namespace dabrik
