// Texts from string tables formatted only when their placeholders fit the arguments given,
// so that a text holding "%s" or "%n" where a number is given cannot crash the program.
#ifndef ZEVIQ_ZKCHECKEDFORMAT_H
#define ZEVIQ_ZKCHECKEDFORMAT_H

#include "zeviq/ZKString.h"

#include <initializer_list>
#include <type_traits>

namespace zeviq {

enum class ZKFormatArgKind { Number, Text };

// Whether each conversion of the pattern, in order, has an argument of a kind it takes: %d,
// %i, %u, %x, %X, %o, %c and the floating forms a number, %s a text. A conversion beyond the
// arguments, one that reads its width or place from the arguments (*, $), or any other
// conversion (%n, %p ...) makes the pattern unfit. Fewer conversions than arguments are fine.
bool zk_formatPatternFits(const ZKString &pattern, std::initializer_list<ZKFormatArgKind> args);

// The pattern formatted with the arguments when it fits them, else the fallback formatted
// with them (a fixed pattern of the code that fits).
template <typename... Args>
ZKString zk_formatChecked(const ZKString &pattern, const char *fallback, const Args &...args)
{
    const bool fits = zk_formatPatternFits(
        pattern,
        {(std::is_arithmetic_v<Args> ? ZKFormatArgKind::Number : ZKFormatArgKind::Text)...});
    return ZKString::format(fits ? pattern : ZKString(fallback), args...);
}

} // namespace zeviq

#endif
