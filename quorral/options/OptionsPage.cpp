/*
 * Lays out an option page on a grid made for its widget; each page supplies a build function that
 * adds its controls through place.
 */
#include "options/OptionsPage.h"

#include <QGridLayout>

#include "mfc/Resources.h"

OptionsPage::OptionsPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption,
                         Build build, const char *section)
    : OptionsPageBase(
          sheet, templateId, caption,
          [build](QWidget *page) {
              auto *grid = new QGridLayout(page);
              build(page, grid);
              // The first row past the controls takes the spare height: with rows 0 to 3 in use,
              // row 4 stretches.
              grid->setRowStretch(grid->rowCount(), 1);
          },
          section)
{
}

QWidget *OptionsPage::place(QGridLayout *grid, QWidget *control, int id, int row, int column,
                            int columns)
{
    grid->addWidget(control, row, column, 1, columns);
    if (id >= 0)
        mfc::bindControl(control, id);
    return control;
}
