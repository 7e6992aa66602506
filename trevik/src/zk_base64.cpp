// Base64 on libb64; text that is not Base64 is refused.
#include "trevik/zk_base64.h"

// The library's C headers do not declare C linkage themselves.
extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// The text's characters without blanks, or false when it is not well-formed base64. The
// decoder itself would skip anything it does not know and decode the rest.
bool clean(const char *text, std::string &code)
{
    size_t padding = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        if (isBlank(*p))
            continue;
        if (*p == '=') {
            ++padding;
            continue;
        }
        if (!isAlphabet(*p) || padding > 0)
            return false;
        code += *p;
    }
    const size_t tail = code.size() % 4;
    if (tail == 1)
        return false; // six bits cannot end a byte
    if (padding > 0 && (tail == 0 || padding != 4 - tail))
        return false;
    return true;
}

} // namespace

extern "C" {

char *zk_base64_encode(const void *data, size_t length)
{
    if (data == nullptr && length > 0)
        return nullptr;
    // The encoder breaks lines every 72 characters and after its last block; room for
    // those, then drop them.
    const size_t coded = (length + 2) / 3 * 4;
    auto *out = static_cast<char *>(std::malloc(coded + coded / 72 + 4));
    if (out == nullptr)
        return nullptr;
    base64_encodestate state;
    base64_init_encodestate(&state);
    const auto *in = static_cast<const char *>(data);
    size_t written = 0;
    // The encoder counts in int; feed it in pieces that keep it in range and whole groups.
    const size_t piece = 3u * 1024 * 1024;
    for (size_t done = 0; done < length; done += piece) {
        const size_t n = length - done < piece ? length - done : piece;
        written += static_cast<size_t>(
            base64_encode_block(in + done, static_cast<int>(n), out + written, &state));
    }
    written += static_cast<size_t>(base64_encode_blockend(out + written, &state));
    size_t kept = 0;
    for (size_t i = 0; i < written; ++i)
        if (out[i] != '\n')
            out[kept++] = out[i];
    out[kept] = '\0';
    return out;
}

void *zk_base64_decode(const char *text, size_t *length)
{
    if (length != nullptr)
        *length = 0;
    if (text == nullptr || length == nullptr)
        return nullptr;
    std::string code;
    if (!clean(text, code) || code.size() > INT_MAX)
        return nullptr;
    auto *out = static_cast<char *>(std::malloc(code.size() / 4 * 3 + 3));
    if (out == nullptr)
        return nullptr;
    base64_decodestate state;
    base64_init_decodestate(&state);
    const int n = base64_decode_block(code.data(), static_cast<int>(code.size()), out, &state);
    out[n] = '\0';
    *length = static_cast<size_t>(n);
    return out;
}

} // extern "C"
