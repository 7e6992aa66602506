// The report list under three icon buttons (add, edit, remove) that the vehicle list of the
// member sheet and the vehicle sheet's history share: built into a page's grid, the buttons'
// pictures, and the buttons following the selection (remove with a row or more selected, edit
// with exactly one).
#ifndef QUORRAL_VEHICLES_RECORDLISTBUTTONS_H
#define QUORRAL_VEHICLES_RECORDLISTBUTTONS_H

#include <functional>
#include <initializer_list>

class CColorListCtrl;
class CWnd;
class QGridLayout;
class QWidget;

namespace recordlist {

enum Control { IDC_LIST = 1202, IDC_ADD = 1505, IDC_EDIT = 1506, IDC_REMOVE = 1510 };

// The buttons in the order given, left to right, then the list filling the page.
void build(QWidget *page, QGridLayout *grid, std::initializer_list<int> buttons);
void setIcons(CWnd *page);
int selectedCount(const CColorListCtrl &list);
void followSelection(CWnd *page, const CColorListCtrl &list);
// A double click on a row, and a click anywhere in the list.
void connect(CWnd *page, CColorListCtrl &list, std::function<void()> doubleClicked,
             std::function<void()> clicked);

} // namespace recordlist

#endif
