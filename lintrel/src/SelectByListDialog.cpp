// The list picker's dialog and its template, laid out in dialog units of the dialog's font.
#include "lintrel/SelectByListDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"

using zeviq::ZKString;

namespace {

// Dialog units: a quarter of the font's average character width across, an eighth of its
// height down.
QRect dialogRect(const QFontMetrics &fm, int x, int y, int width, int height)
{
    // The product is taken before the division, so the fraction is dropped only once. With an
    // average width of 7, a 50-unit button is 50 * 7 / 4 = 87 pixels wide; dividing first would
    // give 50.
    const int cx = fm.averageCharWidth();
    const int cy = fm.height();
    return QRect(x * cx / 4, y * cy / 8, width * cx / 4, height * cy / 8);
}

void buildTemplate(QWidget *page)
{
    const QFontMetrics fm(page->font());
    page->setFixedSize(dialogRect(fm, 0, 0, 310, 158).size());
    // Each control gets its place and its id together. The id is what the data exchange and
    // GetDlgItem later look it up by.
    auto place = [&](QWidget *w, int id, int x, int y, int width, int height) {
        w->setGeometry(dialogRect(fm, x, y, width, height));
        mfc::bindControl(w, id);
    };
    place(new QLabel("Select the item required from the list below", page), IDC_SELECT_DESCRIPTION,
          7, 7, 296, 12);
    auto *list = CColorListCtrl::createView(page);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    place(list, IDC_SELECT_LIST, 7, 21, 296, 111);
    place(new QPushButton("OK", page), IDOK, 103, 137, 50, 14);
    place(new QPushButton("Cancel", page), IDCANCEL, 159, 137, 50, 14);
}

} // namespace

// The constructor names the same template id, so this registration has to run before a picker is
// shown.
void SelectByListDialog::registerTemplate()
{
    mfc::ResourceModule::library().addDialog(IDD_SELECT_BY_LIST,
                                             {"Select...", CSize(0, 0), buildTemplate});
}

SelectByListDialog::SelectByListDialog(CWnd *parent) : CDialog(IDD_SELECT_BY_LIST, parent) {}

void SelectByListDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SELECT_LIST, m_list);
    DDX_Text(dx, IDC_SELECT_DESCRIPTION, m_description);
    // Comes last because the selection is read through m_list, which DDX_Control has just
    // attached.
    enableOk();
}

BOOL SelectByListDialog::OnInitDialog()
{
    // Qt stacks override cursors, so this call needs the matching restore near the end of the
    // method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a description of the caller's the exchange would empty the instruction line.
    if (m_description.isEmpty()) {
        if (CWnd *line = GetDlgItem(IDC_SELECT_DESCRIPTION)) {
            m_description = line->GetWindowText();
        }
    }
    // The base call runs the data exchange, which attaches m_list. The columns and rows can only
    // be filled after it.
    CDialog::OnInitDialog();
    zeviq::ZKStringArray titles;
    for (int i = 0; i < m_columns.size(); ++i) {
        titles.add(m_columns[i]);
    }
    m_list.SetColumns(titles);
    m_list.DeleteAllItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        const SelectByListRow &row = m_rows[i];
        zeviq::ZKStringArray texts;
        for (int c = 0; c < row.cells.size(); ++c) {
            texts.add(row.cells[c].toString());
        }
        // A row without cells still takes its place, so that the rows after it keep their
        // positions and the picked position names the right row.
        if (texts.isEmpty()) {
            texts.add(ZKString());
        }
        // The item carries its index in m_rows as its data, cast through intptr_t to pointer
        // width.
        int item = m_list.Add(texts, -1, -1, reinterpret_cast<void *>(static_cast<intptr_t>(i)));
        // A colour of -1 means the row has none of its own and keeps the list's text colour.
        if (row.color != -1) {
            m_list.SetRowTextColor(item, static_cast<COLORREF>(row.color));
        }
    }
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
    m_list.SetFlags(CColorListCtrl::FullRowSelect);
    if (QTableView *view = m_list.view()) {
        // With the view as context object, Qt drops both connections when the view is destroyed.
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                         [this] { enableOk(); });
        QObject::connect(view, &QAbstractItemView::doubleClicked, view, [this] {
            if (m_list.GetFirstSelectedRow() >= 0) {
                OnOK();
            }
        });
    }
    SetWindowText(m_caption);
    QApplication::restoreOverrideCursor();
    return FALSE;
}

void SelectByListDialog::enableOk()
{
    if (CWnd *ok = GetDlgItem(IDOK)) {
        // The window is tested first, as the list may not be attached yet. Without a selection OK
        // stays disabled.
        ok->EnableWindow(m_list.m_hWnd && m_list.GetFirstSelectedRow() >= 0);
    }
}

void SelectByListDialog::OnOK()
{
    // m_chosen is stored before the base call ends the dialog, and keeps its earlier value when no
    // row is selected.
    if (int row = m_list.GetFirstSelectedRow(); row >= 0) {
        m_chosen = row;
    }
    CDialog::OnOK();
}
