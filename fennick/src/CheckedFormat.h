// Texts from string tables formatted only when their placeholders fit the arguments given.
#ifndef FENNICK_SRC_CHECKEDFORMAT_H
#define FENNICK_SRC_CHECKEDFORMAT_H

#include "zeviq/ZKString.h"

#include <initializer_list>
#include <type_traits>

namespace fennick::detail {

enum class FormatArgKind { Number, Text };

// Whether each conversion of the pattern, in order, has an argument of a kind it takes: %d,
// %i, %u, %x, %X, %o, %c and the floating forms a number, %s a text. A conversion beyond the
// arguments, one that reads its width or place from the arguments (*, $), or any other
// conversion (%n, %p ...) makes the pattern unfit. Fewer conversions than arguments are fine.
bool formatPatternFits(const zeviq::ZKString &pattern, std::initializer_list<FormatArgKind> args);

// The pattern formatted with the arguments when it fits them, else the fallback formatted
// with them (a fixed pattern of the code that fits).
template <typename... Args>
zeviq::ZKString formatChecked(const zeviq::ZKString &pattern, const char *fallback,
                              const Args &...args)
{
    const bool fits = formatPatternFits(
        pattern, {(std::is_arithmetic_v<Args> ? FormatArgKind::Number : FormatArgKind::Text)...});
    return zeviq::ZKString::format(fits ? pattern : zeviq::ZKString(fallback), args...);
}

} // namespace fennick::detail

#endif
