// The colour-name table (ColorNames.cpp, generated): entries grouped by the lower-cased first
// letter a to z, sorted without regard to case inside a group, colours as 0xRRGGBB.
#ifndef LINTREL_SRC_COLORNAMES_H
#define LINTREL_SRC_COLORNAMES_H

#include <cstdint>

namespace lintrel::colornames {

struct Entry {
    const char *name;
    std::uint32_t rgb;
};

extern const Entry kEntries[];
// Group g (0 for 'a') holds kEntries[kGroupStart[g]] up to kEntries[kGroupStart[g + 1]].
extern const int kGroupStart[27];

} // namespace lintrel::colornames

#endif
