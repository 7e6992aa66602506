// The back office's option pages: their controls built in code on a grid with their ids.
#ifndef QUORRAL_OPTIONS_OPTIONSPAGE_H
#define QUORRAL_OPTIONS_OPTIONSPAGE_H

#include "fennick/OptionsPageBase.h"

class QGridLayout;
class QWidget;

class OptionsPage : public OptionsPageBase {
public:
    // Builds the page's controls on the page widget.
    using Build = void (*)(QWidget *page, QGridLayout *grid);

    OptionsPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption, Build build,
                const char *section);

    // Puts a control made for a page at a place of its grid and gives it its id (-1: none).
    static QWidget *place(QGridLayout *grid, QWidget *control, int id, int row, int column,
                          int columns = 1);
};

#endif
