// Pieces the library's pick dialog templates share: a row of letter buttons and a row of
// buttons bound to their ids.
#ifndef FENNICK_SRC_PICKERTEMPLATES_H
#define FENNICK_SRC_PICKERTEMPLATES_H

#include <initializer_list>
#include <utility>

class QBoxLayout;
class QWidget;

namespace fennick::detail {

// "A" to "Z" from firstId on, then "*", each a checkable button of one exclusive group.
void addLetterButtons(QWidget *page, QBoxLayout *layout, int firstId);
// Push buttons at the right of a row.
void addButtons(QWidget *page, QBoxLayout *layout,
                std::initializer_list<std::pair<int, const char *>> buttons);

} // namespace fennick::detail

#endif
