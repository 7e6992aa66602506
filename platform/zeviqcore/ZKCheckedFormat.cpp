// The placeholder check of texts formatted from string tables.
#include "zeviq/ZKCheckedFormat.h"

#include <vector>

namespace zeviq {

bool zk_formatPatternFits(const ZKString &pattern, std::initializer_list<ZKFormatArgKind> args)
{
    const std::vector<ZKFormatArgKind> kinds(args);
    const std::u16string &s = pattern.u16();
    size_t next = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != u'%')
            continue;
        if (++i >= s.size())
            break; // a "%" at the end stands for itself
        if (s[i] == u'%')
            continue;
        while (i < s.size() &&
               (s[i] == u'-' || s[i] == u'+' || s[i] == u' ' || s[i] == u'#' || s[i] == u'0'))
            ++i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
            ++i;
        if (i < s.size() && s[i] == u'.') {
            ++i;
            while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
                ++i;
        }
        while (i < s.size() && (s[i] == u'h' || s[i] == u'l' || s[i] == u'L' || s[i] == u'q' ||
                                s[i] == u'j' || s[i] == u'z' || s[i] == u't'))
            ++i;
        if (i >= s.size() || next >= kinds.size())
            return false;
        const char16_t conversion = s[i];
        const ZKFormatArgKind kind = kinds[next++];
        switch (conversion) {
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
        case u'c':
        case u'e':
        case u'E':
        case u'f':
        case u'g':
        case u'G':
            if (kind != ZKFormatArgKind::Number)
                return false;
            break;
        case u's':
        case u'S':
            if (kind != ZKFormatArgKind::Text)
                return false;
            break;
        default: return false;
        }
    }
    return true;
}

} // namespace zeviq
