// The core library's one UTF-8 codec, between UTF-16 text and strict UTF-8: no overlong
// forms, no UTF-16 surrogates, nothing above U+10FFFF. Strings, messages and the settings
// store all convert through it.
#ifndef ZEVIQ_ZKUTF8_H
#define ZEVIQ_ZKUTF8_H

#include <cstddef>
#include <string>

namespace zeviq::utf8 {

// The byte count that encode writes for `count` units.
size_t encodedLength(const char16_t *units, size_t count);
// Writes encodedLength(units, count) bytes at `out`: a surrogate without its partner becomes
// '?', a pair one 4-byte sequence.
void encode(const char16_t *units, size_t count, char *out);

bool isValid(const char *bytes, size_t size);
// Replaces `text` with the UTF-16 form of `bytes`; false, leaving `text` unspecified, when
// they are not strict UTF-8.
bool decode(const char *bytes, size_t size, std::u16string &text);
// Every byte that does not belong to a well-formed sequence becomes U+FFFD.
std::u16string decodeReplacing(const char *bytes, size_t size);

} // namespace zeviq::utf8

#endif
