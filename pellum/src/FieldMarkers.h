// The field markers of card texts: "${name}", with a width, a prefix and a suffix.
#ifndef PELLUM_FIELDMARKERS_H
#define PELLUM_FIELDMARKERS_H

#include "zeviq/ZKString.h"

namespace zeviq {
class ZKDataObject;
}

namespace pellum::detail {

// A width above this in "${name:width}" counts as this.
constexpr int MaxFieldWidth = 32;

zeviq::ZKString fieldValue(const zeviq::ZKString &spec, const zeviq::ZKDataObject *record);
// The text with every marker replaced by its value (values are not expanded again), then each
// backslash and "n" made a line feed. Time grows with the text's length.
zeviq::ZKString expandFields(const zeviq::ZKString &text, const zeviq::ZKDataObject *record);

} // namespace pellum::detail

#endif
