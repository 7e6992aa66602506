// zeviq::ZKTokenizer: a text split at delimiter characters.
#ifndef ZEVIQ_ZKTOKENIZER_H
#define ZEVIQ_ZKTOKENIZER_H

#include <vector>

#include "zeviq/ZKString.h"

namespace zeviq {

// Splits a text at any of a set of delimiter characters.
//
//   skipEmpty         true: runs of delimiters count as one and no empty token is given;
//                     false: "a,,b" gives "a", "", "b" and "a," gives "a", "".
//   returnDelimiters  each delimiter is given as a token of its own as well.
//   flags             StripBlanks trims blanks and tabs around each token.
//
// Empty text gives no tokens.
class ZKTokenizer {
public:
    enum Flags { StripBlanks = 0x01 };

    ZKTokenizer(const ZKString &text, const ZKString &delimiters, bool skipEmpty = true,
                bool returnDelimiters = false, int flags = 0);

    bool hasMoreTokens() const { return m_pos < m_tokens.size(); }
    // The next token; ZKNoSuchElementException when there is none.
    ZKString nextToken();
    // Tokens not yet taken.
    int countTokens() const { return static_cast<int>(m_tokens.size() - m_pos); }

private:
    std::vector<ZKString> m_tokens;
    size_t m_pos = 0;
};

} // namespace zeviq

#endif
