// What dialog and form templates share in building their controls: a control at a fixed
// place, the row of buttons that ends a dialog, and a template registered the first time it is
// asked for.
#ifndef MFC_TEMPLATECONTROLS_H
#define MFC_TEMPLATECONTROLS_H

#include <functional>
#include <initializer_list>
#include <utility>

#include "mfc/Resources.h"

class QBoxLayout;
class QHBoxLayout;
class QWidget;

namespace mfc {

// Puts control on page at that place and binds it to id (0 leaves it without one); control.
QWidget *placeControl(QWidget *page, QWidget *control, int id, int x, int y, int width, int height);

// Ends layout with a row of push buttons, pushed to the right, each bound to its id; the row.
QHBoxLayout *addButtonRow(QBoxLayout *layout, QWidget *page,
                          std::initializer_list<std::pair<int, const char *>> buttons = {
                              {IDOK, "OK"}, {IDCANCEL, "Cancel"}});

// The dialog template of id in module; make gives it the first time it is asked for.
const DialogTemplate &dialogTemplate(ResourceModule &module, UINT id,
                                     const std::function<DialogTemplate()> &make);

} // namespace mfc

#endif
