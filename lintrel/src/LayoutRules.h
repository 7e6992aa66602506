// Rules the page layout's grids and tables share: the first of a chain of colours that is set,
// and an amount of width shared out over columns.
#ifndef LINTREL_SRC_LAYOUTRULES_H
#define LINTREL_SRC_LAYOUTRULES_H

#include <initializer_list>

#include "lintrel/GObject.h"

namespace lintrel::detail {

inline COLORREF firstSet(std::initializer_list<COLORREF> colours)
{
    for (COLORREF c : colours) {
        if (c != GCOLOR_NONE) {
            return c;
        }
    }
    return GCOLOR_NONE;
}

// Shares amount out over the columns in order, each taking what is left divided by the number
// of them left, so the last takes the remainder; widen(column, share) applies a share.
template <typename Columns, typename Widen>
void spread(const Columns &columns, int amount, Widen widen)
{
    int left = static_cast<int>(columns.size());
    for (auto *column : columns) {
        const int share = amount / left--;
        widen(*column, share);
        amount -= share;
    }
}

} // namespace lintrel::detail

#endif
