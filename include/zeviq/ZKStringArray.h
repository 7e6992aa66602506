// zeviq::ZKStringArray: an array of texts.
#ifndef ZEVIQ_ZKSTRINGARRAY_H
#define ZEVIQ_ZKSTRINGARRAY_H

#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

namespace zeviq {

// An array of texts.
class ZKStringArray : public ZKArray<ZKString> {
public:
    // Flags of convertFromString.
    enum ConvertFlags {
        StripBlanks = 0x01, // trim blanks and tabs around each piece (quoted text keeps its own)
        SkipEmpty = 0x02,   // leave out pieces that end up empty
    };

    using ZKArray<ZKString>::ZKArray;
    ZKStringArray() = default;

    // Replaces the contents with the pieces of `text` split at any of the `separators`.
    // `quotes` holds the opening and the closing quote character (one character: the
    // same for both; empty: no quoting); separators inside quotes belong to the piece and
    // the quotes themselves are dropped. The `escape` character (0: none) makes the
    // character after it literal. Empty text gives no pieces. Returns the piece count.
    int convertFromString(const ZKString &text, const ZKString &separators,
                          const ZKString &quotes = ZKString(), char16_t escape = 0, int flags = 0);
    // The texts joined with `separator` between them.
    ZKString join(const ZKString &separator) const;
    // -1 when absent.
    int indexOf(const ZKString &text, int caseMode = ZKString::CaseSensitive) const;
    bool contains(const ZKString &text, int caseMode = ZKString::CaseSensitive) const
    {
        return indexOf(text, caseMode) >= 0;
    }
};

} // namespace zeviq

#endif
