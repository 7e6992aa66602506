// The letter and button rows and the upper-case edit of the library's pick dialog templates.
#include "PickerTemplates.h"

#include "mfc/Resources.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace fennick::detail {

void UpperCaseEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (!text.isEmpty() && text != text.toUpper()) {
        insert(text.toUpper());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void addLetterButtons(QWidget *page, QBoxLayout *layout, int firstId)
{
    auto *letters = new QHBoxLayout;
    letters->setSpacing(1);
    for (int n = 0; n <= 26; ++n) {
        auto *button = new QPushButton(n == 26 ? QString("*") : QString(QChar(u'A' + n)), page);
        button->setFixedWidth(24);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        mfc::bindControl(button, firstId + n);
        letters->addWidget(button);
    }
    layout->addLayout(letters);
}

void addButtons(QWidget *page, QBoxLayout *layout,
                std::initializer_list<std::pair<int, const char *>> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (auto [id, text] : buttons) {
        auto *button = new QPushButton(text, page);
        mfc::bindControl(button, id);
        row->addWidget(button);
    }
    layout->addLayout(row);
}

} // namespace fennick::detail
