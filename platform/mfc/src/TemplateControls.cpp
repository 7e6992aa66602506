/*
 * Places controls on dialog pages and builds button rows, tagging them through bindControl, and
 * makes dialog templates on first use.
 */
#include "mfc/TemplateControls.h"

#include <QBoxLayout>
#include <QPushButton>

namespace mfc {

QWidget *placeControl(QWidget *page, QWidget *control, int id, int x, int y, int width, int height)
{
    // Reparenting hides the control, so one added to a visible page must be shown afterwards.
    control->setParent(page);
    control->setGeometry(x, y, width, height);
    if (id != 0) {
        bindControl(control, id);
    }
    return control;
}

QHBoxLayout *addButtonRow(QBoxLayout *layout, QWidget *page,
                          std::initializer_list<std::pair<int, const char *>> buttons)
{
    auto *row = new QHBoxLayout;
    // The leading stretch takes the spare width and pushes the buttons right.
    row->addStretch(1);
    for (const auto &[id, text] : buttons) {
        auto *button = new QPushButton(text, page);
        bindControl(button, id);
        row->addWidget(button);
    }
    layout->addLayout(row);
    return row;
}

const DialogTemplate &dialogTemplate(ResourceModule &module, UINT id,
                                     const std::function<DialogTemplate()> &make)
{
    // make runs just once per id and module, until the module is cleared.
    if (!module.dialog(id)) {
        module.addDialog(id, make());
    }
    return *module.dialog(id);
}

} // namespace mfc
