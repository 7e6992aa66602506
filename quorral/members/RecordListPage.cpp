/*
 * Builds a page with three tool buttons over a multi-select list and keeps that list in step with
 * records held by the derived class. List row n stands for record n, and the add, edit and remove
 * steps rely on this. The first exchange after OnInitDialog fills the list, and later exchanges
 * just set the button states. Clicks reach addRow, editRow or removeRow through onClicked; these
 * ask the derived class to change the record, then mirror the change in the list and mark the page
 * modified.
 */
#include "members/RecordListPage.h"

#include <initializer_list>

#include <QApplication>
#include <QGridLayout>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "mfc/Resources.h"
#include "zeviq/ZKArray.h"

namespace {

using P = RecordListPage;

constexpr int IconSize = 16;
constexpr int FitWidths = -2;

QIcon icon(int id)
{
    QStyle *style = QApplication::style();
    switch (id) {
    case P::IDC_ADD: return style->standardIcon(QStyle::SP_FileIcon);
    case P::IDC_EDIT: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    default: return style->standardIcon(QStyle::SP_TrashIcon);
    }
}

const char *tip(int id)
{
    switch (id) {
    case P::IDC_ADD: return "Add";
    case P::IDC_EDIT: return "Edit";
    default: return "Remove";
    }
}

// Lays the buttons out in row 0 in the order given. Three buttons take columns 0 to 2 and leave
// column at 3, so the list below spans 4 columns and the empty column 3 takes the spare width,
// which keeps the buttons together on the left.
void build(QWidget *page, QGridLayout *grid, std::initializer_list<int> buttons)
{
    int column = 0;
    for (int id : buttons) {
        auto *button = new QToolButton(page);
        button->setToolTip(tip(id));
        button->setIconSize(QSize(IconSize, IconSize));
        P::place(grid, button, id, 0, column++);
    }
    QTableView *view = CColorListCtrl::createView(page);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    P::place(grid, view, P::IDC_LIST, 1, 0, column + 1);
    grid->setColumnStretch(column, 1);
    grid->setRowStretch(1, 1);
}

// The base class takes a builder of page and grid alone, so each button order has its own wrapper.
void buildEditFirst(QWidget *page, QGridLayout *grid)
{
    build(page, grid, {P::IDC_EDIT, P::IDC_ADD, P::IDC_REMOVE});
}

void buildAddFirst(QWidget *page, QGridLayout *grid)
{
    build(page, grid, {P::IDC_ADD, P::IDC_EDIT, P::IDC_REMOVE});
}

} // namespace

RecordListPage::RecordListPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption,
                               Order order)
    : MemberWizardPage(sheet, templateId, caption,
                       order == EditFirst ? buildEditFirst : buildAddFirst)
{
}

BOOL RecordListPage::OnInitDialog()
{
    // Cleared before the base call, so that an exchange run from there fills the list. The
    // connections come after it because they need m_list bound to its view, which DDX_Control does
    // in exchange.
    m_initialised = false;
    MemberWizardPage::OnInitDialog();
    // With m_hWnd as context object, Qt drops the connection when the window is destroyed. The
    // count is checked because the list allows several selected rows while editing handles one.
    QObject::connect(m_list.view(), &QTableView::doubleClicked, m_hWnd, [this] {
        if (selectedCount() == 1)
            editRow();
    });
    QObject::connect(m_list.view(), &QTableView::clicked, m_hWnd, [this] { UpdateData(TRUE); });
    return TRUE;
}

int RecordListPage::selectedCount() const
{
    zeviq::ZKArray<int> rows;
    return m_list.m_hWnd ? m_list.GetSelectedRows(rows) : 0;
}

void RecordListPage::exchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_LIST, m_list);
    // The titles and rows come from pure virtuals, so this cannot run in the constructor. Columns
    // are set before any cell text, and the widths are fitted once after the last row instead of
    // per row.
    if (!m_initialised) {
        zeviq::ZKStringArray titles;
        columnTitles(titles);
        m_list.SetColumns(titles);
        for (int row = 0; row < rowCount(); ++row)
            updateRow(row, false);
        m_list.SetFlags(m_list.GetFlags() | CColorListCtrl::FullRowSelect);
        m_list.SetAllColumnWidths(FitWidths);
        for (int id : {IDC_ADD, IDC_EDIT, IDC_REMOVE})
            if (auto *button = qobject_cast<QToolButton *>(GetDlgItem(id)->m_hWnd))
                button->setIcon(icon(id));
        m_initialised = true;
    }
    // Runs on each exchange: no selection disables both buttons, one row enables both, three rows
    // leave only remove enabled.
    const int selected = selectedCount();
    enable(IDC_REMOVE, selected >= 1);
    enable(IDC_EDIT, selected == 1);
}

void RecordListPage::updateRow(int row, bool refit)
{
    // Serves new and existing rows alike: with 2 items and row 2, one blank item is inserted
    // before the texts are set.
    while (m_list.GetItemCount() <= row)
        m_list.InsertItem(m_list.GetItemCount(), zeviq::ZKString());
    zeviq::ZKStringArray texts;
    rowTexts(row, texts);
    for (int column = 0; column < texts.size(); ++column)
        m_list.SetItemText(row, column, texts[column]);
    if (refit)
        m_list.SetAllColumnWidths(FitWidths);
}

void RecordListPage::onClicked(int id)
{
    switch (id) {
    case IDC_ADD: addRow(); break;
    case IDC_EDIT: editRow(); break;
    case IDC_REMOVE: removeRow(); break;
    default: break;
    }
}

void RecordListPage::addRow()
{
    // Taken before addRecord, since the appended record's index equals the old count: with 3 rows
    // the new one is row 3. If the edit is refused, the list stays untouched.
    const int row = m_list.GetItemCount();
    if (!addRecord())
        return;
    updateRow(row, true);
    SetModified(true);
}

void RecordListPage::editRow()
{
    const int row = m_list.GetFirstSelectedRow();
    // A negative row means nothing is selected. A false result from editRecord leaves both the row
    // text and the modified state alone.
    if (row < 0 || row >= rowCount() || !editRecord(row))
        return;
    updateRow(row, true);
    SetModified(true);
}

void RecordListPage::removeRow()
{
    const int row = m_list.GetFirstSelectedRow();
    if (row < 0 || row >= rowCount())
        return;
    // Record and list item go by the same index, so later rows still match their records.
    removeRecord(row);
    m_list.DeleteItem(row);
    SetModified(true);
    // Runs exchange again so the buttons follow the selection left after the removal.
    UpdateData(TRUE);
}
