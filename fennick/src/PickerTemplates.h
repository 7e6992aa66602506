// Pieces the library's pick dialog templates share: a row of letter buttons, a row of buttons
// bound to their ids and the upper-case edit.
#ifndef FENNICK_SRC_PICKERTEMPLATES_H
#define FENNICK_SRC_PICKERTEMPLATES_H

#include <initializer_list>
#include <utility>

#include <QLineEdit>

class QBoxLayout;
class QWidget;

namespace fennick::detail {

// The characters a transaction or scan code is typed with (letters tested in upper case).
inline constexpr const char *CodeCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Typed letters show in upper case.
class UpperCaseEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// "A" to "Z" from firstId on, then "*", each a checkable button of one exclusive group.
void addLetterButtons(QWidget *page, QBoxLayout *layout, int firstId);
// Push buttons at the right of a row.
void addButtons(QWidget *page, QBoxLayout *layout,
                std::initializer_list<std::pair<int, const char *>> buttons);

} // namespace fennick::detail

#endif
