// zeviq::ZKUUID: a 16-byte universally unique id.
#ifndef ZEVIQ_ZKUUID_H
#define ZEVIQ_ZKUUID_H

#include <array>
#include <compare>
#include <cstdint>

#include "zeviq/ZKString.h"

namespace zeviq {

// A 16-byte universally unique id. Its text form is the usual 8-4-4-4-12 hex groups in
// lower case, in the byte order of bytes().
class ZKUUID {
public:
    using Bytes = std::array<uint8_t, 16>;

    ZKUUID() = default; // the null id, all zero
    explicit ZKUUID(const Bytes &bytes) : m_bytes(bytes) {}
    // Reads the text form, with or without braces, in either case; a text that is not an
    // id gives the null id.
    explicit ZKUUID(const ZKString &text) { parse(text, *this); }

    // A new random (version 4) id.
    static ZKUUID generate();
    // False, leaving `uuid` untouched, when the text is not an id.
    static bool parse(const ZKString &text, ZKUUID &uuid);

    const Bytes &bytes() const { return m_bytes; }
    bool isNull() const;
    ZKString toString() const;
    unsigned hash() const;

    friend bool operator==(const ZKUUID &, const ZKUUID &) = default;
    friend auto operator<=>(const ZKUUID &, const ZKUUID &) = default;

private:
    Bytes m_bytes{};
};

} // namespace zeviq

#endif
