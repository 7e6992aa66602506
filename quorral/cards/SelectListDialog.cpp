/*
 * Shows a one-column table with a check mark on each row and keeps the choices in m_chosen by item
 * index. The caller fills m_items before the dialog opens, since OnInitDialog builds the rows from
 * them. A mouse press goes from ClickFilter to clickAt, which flips the choice and then the row's
 * image. Choices change at once and not on OK, so the caller has to look at the dialog's result.
 */
#include "cards/SelectListDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "mfc/TemplateControls.h"

using zeviq::ZKString;

namespace {

void build(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    QTableView *view = CColorListCtrl::createView(page);
    view->horizontalHeader()->hide();
    mfc::bindControl(view, SelectListDialog::IdcList);
    layout->addWidget(view, 1);
    mfc::addButtonRow(layout, page);
}

const mfc::DialogTemplate &listTemplate()
{
    return mfc::dialogTemplate(mfc::ResourceModule::program(), SelectListDialog::IDD, [] {
        return mfc::DialogTemplate{"Select", CSize(320, 360), build};
    });
}

// The check marks on white: empty, ticked.
QIcon checkIcon(bool ticked)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(2, 2, 11, 11);
    if (ticked) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(4, 8, 7, 11);
        painter.drawLine(7, 11, 12, 4);
    }
    return QIcon(pixmap);
}

// Presses on the list's rows, with their place.
class ClickFilter : public QObject {
public:
    // The view is the parent and so deletes the filter with itself.
    ClickFilter(QTableView *view, SelectListDialog *dialog)
        : QObject(view), m_view(view), m_dialog(dialog)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            // The filter sits on the viewport, whose coordinates indexAt and visualRect use.
            // Subtracting the cell's left edge keeps x right when the list is scrolled sideways.
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QModelIndex index = m_view->indexAt(at);
            if (index.isValid() && index.column() == 0)
                m_dialog->clickAt(index.row(), at.x() - m_view->visualRect(index).left());
        }
        // Letting the event through keeps the table's own row selection working.
        return false;
    }

private:
    QTableView *m_view;
    SelectListDialog *m_dialog;
};

} // namespace

SelectListDialog::SelectListDialog(UINT titleId, CWnd *parent)
    : CDialog(IDD, parent), m_title(AfxLoadString(titleId))
{
    InitModalIndirect(listTemplate(), parent);
}

bool SelectListDialog::isChosen(int item) const
{
    return item >= 0 && item < static_cast<int>(m_chosen.size()) &&
           m_chosen[static_cast<size_t>(item)];
}

void SelectListDialog::choose(int item, bool chosen)
{
    if (item < 0)
        return;
    // The vector grows on demand: choosing item 4 while it is empty makes five entries, the first
    // four unchosen.
    if (item >= static_cast<int>(m_chosen.size()))
        m_chosen.resize(static_cast<size_t>(item) + 1, false);
    m_chosen[static_cast<size_t>(item)] = chosen;
}

void SelectListDialog::clickAt(int row, int x)
{
    // With CheckWidth 16, x from 0 to 15 hits the mark.
    if (x < 0 || x >= CheckWidth || row < 0 || row >= static_cast<int>(m_items.size()))
        return;
    choose(row, !isChosen(row));
    m_list.SetItemStateImage(row, isChosen(row) ? 1 : 0);
}

BOOL SelectListDialog::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_list, so the list can't be used before
    // it.
    CDialog::OnInitDialog();
    zeviq::ZKStringArray columns;
    columns.add(ZKString());
    m_list.SetColumns(columns);
    m_list.DeleteAllItems();
    // The order gives the state numbers used below and in clickAt: 0 empty, 1 ticked.
    m_list.SetImageList({checkIcon(false), checkIcon(true)}, LVSIL_STATE);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int row = m_list.Add(m_items[i].text, -1, isChosen(static_cast<int>(i)) ? 1 : 0,
                                   reinterpret_cast<void *>(i));
        m_list.SetRowTextColor(row, m_items[i].colour);
    }
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
    m_list.view()->viewport()->installEventFilter(new ClickFilter(m_list.view(), this));
    SetWindowText(CString(m_title));
    return TRUE;
}

void SelectListDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IdcList, m_list);
}
