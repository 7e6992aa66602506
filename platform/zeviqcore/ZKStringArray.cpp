// Arrays of texts: made from a separated text, joined and searched.
#include "zeviq/ZKStringArray.h"

namespace zeviq {

// Cuts a text into pieces and refills the array with them, while join and indexOf walk the same
// elements the other way. Parsing finishes before the lock is taken and the old elements are
// cleared. Quotes and the escape keep separators as plain text: "a,'b,c'" with separator "," and
// quote "'" gives "a" and "b,c". An empty text leaves an empty array.
int ZKStringArray::convertFromString(const ZKString &text, const ZKString &separators,
                                     const ZKString &quotes, char16_t escape, int flags)
{
    std::vector<ZKString> pieces;
    if (!text.isEmpty()) {
        const char16_t open = quotes.isEmpty() ? 0 : quotes[0];
        // A single quote character both opens and closes; a second one, as in "[]", is the closing
        // one.
        const char16_t close = quotes.length() > 1 ? quotes[1] : open;
        const std::u16string &s = text.u16();
        ZKString piece;
        bool quoted = false;
        auto finish = [&] {
            if (flags & StripBlanks)
                piece.strip(ZKString::StripBoth, u" \t");
            if (!(flags & SkipEmpty) || !piece.isEmpty())
                pieces.push_back(piece);
            piece.clear();
        };
        for (size_t i = 0; i < s.size(); ++i) {
            const char16_t c = s[i];
            // An escape as the very last character has nothing to protect and is handled like an
            // ordinary character.
            if (escape != 0 && c == escape && i + 1 < s.size()) {
                piece.append(s[++i]);
            } else if (quoted) {
                if (c == close)
                    quoted = false;
                else
                    piece.append(c);
            } else if (open != 0 && c == open) {
                quoted = true;
            } else if (separators.find(c) >= 0) {
                finish();
            } else {
                piece.append(c);
            }
        }
        // The last piece has no separator after it, so "a," gives "a" and an empty piece unless
        // SkipEmpty is set.
        finish();
    }
    ZKLockGuard guard(*this, true);
    clear();
    for (ZKString &p : pieces)
        add(std::move(p));
    return size();
}

ZKString ZKStringArray::join(const ZKString &separator) const
{
    ZKLockGuard guard(*this);
    ZKString out;
    bool firstPiece = true;
    for (const ZKString &s : *this) {
        if (!firstPiece)
            out += separator;
        out += s;
        firstPiece = false;
    }
    return out;
}

int ZKStringArray::indexOf(const ZKString &text, int caseMode) const
{
    ZKLockGuard guard(*this);
    int i = 0;
    for (const ZKString &s : *this) {
        if (s.equals(text, caseMode))
            return i;
        ++i;
    }
    return -1;
}

} // namespace zeviq
