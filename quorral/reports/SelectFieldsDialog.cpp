// The check-box list dialog: its template and check-box pictures in the program's resources,
// the rows from the caller's records and the toggling click.
#include "reports/SelectFieldsDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "QuorralResources.h"
#include "dabrik/ReportField.h"
#include "lintrel/CImageListEx.h"
#include "mfc/TemplateControls.h"
#include "zeviq/ZKQt.h"

namespace {

void build(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    QTableView *view = CColorListCtrl::createView(page);
    view->horizontalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // The binding gives the view its control id, by which DoDataExchange attaches m_list.
    mfc::bindControl(view, SelectFieldsDialog::IdcList);
    layout->addWidget(view, 1);
    mfc::addButtonRow(layout, page);
}

// Gives the template filed under IDD; the callback adds the check-box icons before it hands back
// the caption, the size and the function that fills the page.
const mfc::DialogTemplate &fieldsTemplate()
{
    auto &resources = mfc::ResourceModule::program();
    return mfc::dialogTemplate(resources, SelectFieldsDialog::IDD, [] {
        SelectFieldsDialog::addBoxIcons();
        return mfc::DialogTemplate{"Select Fields", CSize(300, 400), build};
    });
}

// Left presses on the first column of a view, with the row and the place within it.
class ClickFilter : public QObject {
public:
    // The view is the QObject parent, so it deletes the filter and m_view cannot dangle.
    ClickFilter(QTableView *view, std::function<void(int, int)> click)
        : QObject(view), m_view(view), m_click(std::move(click))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                const QPoint at = mouse->position().toPoint();
                // The filter sits on the viewport, so the position is in viewport coordinates, as
                // indexAt() and visualRect() expect. A press at x 40 in a cell that starts at 30
                // is handed on as 10.
                const QModelIndex index = m_view->indexAt(at);
                if (index.isValid() && index.column() == 0)
                    m_click(index.row(), at.x() - m_view->visualRect(index).left());
            }
        }
        // False lets the press go on to the view, which still selects the row.
        return false;
    }

private:
    QTableView *m_view;
    std::function<void(int, int)> m_click;
};

} // namespace

SelectFieldsDialog::SelectFieldsDialog(UINT captionId, CWnd *parent)
    : SelectFieldsDialog(zeviq::ZKString(AfxLoadString(captionId)), parent)
{
}

SelectFieldsDialog::SelectFieldsDialog(const zeviq::ZKString &caption, CWnd *parent)
    : CDialog(IDD, parent), m_caption(caption)
{
    InitModalIndirect(fieldsTemplate(), parent);
}

SelectFieldsDialog::~SelectFieldsDialog() = default;

// The index of a field is also its bit in set and the item of its record: with bits 0 and 2 set,
// the first and third rows start ticked. Earlier rows are dropped.
void SelectFieldsDialog::fillFromReportFields(const zeviq::ZKArray<ReportField> &fields,
                                              const zeviq::ZKFlags32 &set)
{
    items.clear();
    for (int i = 0; i < fields.size(); ++i)
        items.add(SelectFieldRecord{i, fields[i].title(), set.getBit(i)});
}

void SelectFieldsDialog::setItems(const zeviq::ZKArray<SelectFieldRecord> &rows) { items = rows; }

void SelectFieldsDialog::getItems(zeviq::ZKArray<SelectFieldRecord> &rows) const { rows = items; }

void SelectFieldsDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IdcList, m_list);
}

BOOL SelectFieldsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Runs DoDataExchange, which attaches m_list to the bound view; the list calls below depend on
    // it.
    UpdateData(FALSE);
    clearBoxList(m_list);
    for (int i = 0; i < items.size(); ++i) {
        // The row carries its index in items as item data, which clickRow reads back. State image
        // 1 is the ticked box and 0 the empty one, after the order in clearBoxList.
        const int row = m_list.Add(items[i].text, -1, items[i].selected ? 1 : 0,
                                   reinterpret_cast<void *>(static_cast<intptr_t>(i)));
        (void)row;
    }
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
    onRowPress(m_list.view(), [this](int row, int x) { clickRow(row, x); });
    // An empty caption leaves the template's title, "Select Fields".
    if (!m_caption.isEmpty())
        SetWindowText(m_caption);
    return TRUE;
}

void SelectFieldsDialog::addBoxIcons() { quorral::addBoxIcons(); }

void SelectFieldsDialog::clearBoxList(CColorListCtrl &list)
{
    list.DeleteAllItems();
    zeviq::ZKStringArray columns;
    columns.add(zeviq::ZKString());
    list.SetColumns(columns);
    CImageListEx images;
    // The order fixes the state image numbers: 0 empty, 1 ticked, 2 crossed. OnInitDialog and
    // clickRow pass 0 and 1 as plain numbers, so a new picture belongs at the end.
    for (UINT id : {IconEmpty, IconTicked, IconCrossed})
        images.Add(id);
    list.SetImageList(images.icons(), LVSIL_STATE);
}

void SelectFieldsDialog::onRowPress(QTableView *view, std::function<void(int row, int x)> click)
{
    view->viewport()->installEventFilter(new ClickFilter(view, std::move(click)));
}

void SelectFieldsDialog::clickRow(int row, int x)
{
    // The edge belongs to the box: with a width of 15, x 15 toggles and x 16 does not.
    if (row < 0 || x > CheckBoxWidth)
        return;
    const int index = static_cast<int>(m_list.GetItemData(row));
    if (index < 0 || index >= items.size())
        return;
    // The record changes at the click, not at OK, so items keeps the toggles after Cancel too; a
    // caller has to go by the dialog's result.
    items[index].selected = !items[index].selected;
    m_list.SetItemStateImage(row, items[index].selected ? 1 : 0);
}
