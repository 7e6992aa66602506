/*
 * Puts a row of tool buttons above a table view on a page and keeps the buttons in step with the
 * selection. build creates the widgets and binds each to a control id; setIcons and
 * followSelection find the buttons again through those ids, so build has to come first. connect
 * and selectedCount work on the list control instead, which must be attached to the view before
 * its signals can be connected.
 */
#include "vehicles/RecordListButtons.h"

#include <QApplication>
#include <QGridLayout>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "lintrel/CColorListCtrl.h"
#include "mfc/Resources.h"
#include "zeviq/ZKArray.h"

namespace recordlist {

namespace {

constexpr int IconSize = 16;

QIcon icon(int id)
{
    QStyle *style = QApplication::style();
    switch (id) {
    case IDC_ADD: return style->standardIcon(QStyle::SP_FileIcon);
    case IDC_EDIT: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    default: return style->standardIcon(QStyle::SP_TrashIcon);
    }
}

const char *tip(int id)
{
    switch (id) {
    case IDC_ADD: return "Add";
    case IDC_EDIT: return "Edit";
    default: return "Remove";
    }
}

} // namespace

void build(QWidget *page, QGridLayout *grid, std::initializer_list<int> buttons)
{
    int column = 0;
    for (int id : buttons) {
        auto *button = new QToolButton(page);
        button->setToolTip(tip(id));
        button->setIconSize(QSize(IconSize, IconSize));
        mfc::bindControl(button, id);
        grid->addWidget(button, 0, column++, Qt::AlignLeft);
    }
    QTableView *view = CColorListCtrl::createView(page);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mfc::bindControl(view, IDC_LIST);
    // column now equals the number of buttons, so the list spans one grid column more than they
    // use. With three buttons it covers columns 0 to 3, and the stretch given to the empty column
    // 3 keeps the buttons packed at the left.
    grid->addWidget(view, 1, 0, 1, column + 1);
    grid->setColumnStretch(column, 1);
    grid->setRowStretch(1, 1);
}

void setIcons(CWnd *page)
{
    // A page may be built with fewer buttons, so an id without a control is passed over.
    for (int id : {IDC_ADD, IDC_EDIT, IDC_REMOVE})
        if (CWnd *item = page->GetDlgItem(id))
            if (auto *button = qobject_cast<QToolButton *>(item->m_hWnd))
                button->setIcon(icon(id));
}

int selectedCount(const CColorListCtrl &list)
{
    // A list not attached to a window yet counts as having no selection.
    zeviq::ZKArray<int> rows;
    return list.m_hWnd ? list.GetSelectedRows(rows) : 0;
}

void followSelection(CWnd *page, const CColorListCtrl &list)
{
    const int selected = selectedCount(list);
    if (CWnd *remove = page->GetDlgItem(IDC_REMOVE))
        remove->EnableWindow(selected >= 1);
    if (CWnd *edit = page->GetDlgItem(IDC_EDIT))
        edit->EnableWindow(selected == 1);
}

void connect(CWnd *page, CColorListCtrl &list, std::function<void()> doubleClicked,
             std::function<void()> clicked)
{
    // The page's widget is the context object, so Qt drops the connection when that widget is
    // destroyed.
    QObject::connect(list.view(), &QTableView::doubleClicked, page->m_hWnd,
                     [doubleClicked] { doubleClicked(); });
    QObject::connect(list.view(), &QTableView::clicked, page->m_hWnd, [clicked] { clicked(); });
}

} // namespace recordlist
