// Splitting text at delimiters.
#include "zeviq/ZKTokenizer.h"

#include "zeviq/ZKException.h"

namespace zeviq {

// Cuts the whole text in the constructor and stores the tokens, which nextToken then hands out in
// order. With skipEmpty off, "a,,b" gives "a", an empty token and "b". An empty text gives no
// tokens.
ZKTokenizer::ZKTokenizer(const ZKString &text, const ZKString &delimiters, bool skipEmpty,
                         bool returnDelimiters, int flags)
{
    if (text.isEmpty())
        return;
    ZKString token;
    auto finish = [&] {
        if (flags & StripBlanks)
            token.strip(ZKString::StripBoth, u" \t");
        if (!skipEmpty || !token.isEmpty())
            m_tokens.push_back(token);
        token.clear();
    };
    for (char16_t c : text.u16()) {
        if (delimiters.find(c) >= 0) {
            finish();
            // Delimiters are stored as tokens of their own, untouched by skipEmpty and
            // StripBlanks.
            if (returnDelimiters)
                m_tokens.push_back(ZKString(1, c));
        } else {
            token.append(c);
        }
    }
    finish();
}

ZKString ZKTokenizer::nextToken()
{
    if (m_pos >= m_tokens.size())
        ZK_THROW(ZKNoSuchElementException, "no more tokens");
    return m_tokens[m_pos++];
}

} // namespace zeviq
