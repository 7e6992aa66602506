// The editable list page: its template in the library's resources, the columns and rows asked
// of the derived page, and the buttons that follow the selection and the page's answers.
#include "fennick/WizardEditList.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

using Page = WizardEditList;

// The id range the constructor hands to AddCommandRange. An id in it that is not one of the four
// buttons ends in the default case of OnButtonClicked and does nothing.
constexpr int FirstControl = 1000;
constexpr int LastControl = 2000;
constexpr int IconSize = 16;
constexpr int FitWidths = -2; // header and contents

// Lays the page out as a grid: the description in column 0, the four buttons in columns 1 to 4 of
// the same row, the list below. The ids bound here are the ones DoDataExchange attaches its
// members by, so both must change together.
void buildEditList(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    auto *description = new QLabel(page);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    mfc::bindControl(description, Page::IDC_DESCRIPTION);
    grid->addWidget(description, 0, 0);
    int column = 1;
    for (auto [id, tip] : {std::pair{Page::IDC_ADD, "Add"},
                           {Page::IDC_ADDEXISTING, "Add existing"},
                           {Page::IDC_EDIT, "Edit"},
                           {Page::IDC_REMOVE, "Remove"}}) {
        auto *button = new QToolButton(page);
        button->setToolTip(tip);
        button->setIconSize(QSize(IconSize, IconSize));
        mfc::bindControl(button, id);
        grid->addWidget(button, 0, column++, Qt::AlignTop);
    }
    QTableView *view = CColorListCtrl::createView(page);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mfc::bindControl(view, Page::IDC_LIST);
    // After four buttons column stands at 5, so the list spans the description and every button; a
    // button added to the loop widens the span by itself.
    grid->addWidget(view, 1, 0, 1, column);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
}

void addTemplate()
{
    // The static's initialiser runs once per process, so the template is added by the first page
    // constructed and shared by the later ones.
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Page::IDD, {"Wizard EditList", CSize(495, 310), buildEditList});
        return true;
    }();
    (void)added;
}

// The four pictures; shared, as the style keeps them.
QIcon icon(int id)
{
    QStyle *style = QApplication::style();
    switch (id) {
    case Page::IDC_ADD: return style->standardIcon(QStyle::SP_FileIcon);
    case Page::IDC_ADDEXISTING: return style->standardIcon(QStyle::SP_DirOpenIcon);
    case Page::IDC_EDIT: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    default: return style->standardIcon(QStyle::SP_TrashIcon);
    }
}

} // namespace

// The base gets only the template's id. The template itself is added in the body, so it is there
// before the finished page can be shown.
WizardEditList::WizardEditList(CGenericPropertySheet *sheet) : CGenericPropertyPage(sheet, IDD)
{
    addTemplate();
    AddCommandRange(FirstControl, LastControl, [this](UINT id) { OnButtonClicked(id); });
}

WizardEditList::~WizardEditList() = default;

// Rebuilds the list from the derived page. LoadData comes before the columns and rows are asked
// for, so that GetRowCount and GetRowTexts answer from the fresh data. The buttons' states are
// worked out in DoDataExchange, not here.
void WizardEditList::RefreshList()
{
    m_list.DeleteAllItems();
    LoadData();
    setColumns();
    for (int row = 0; row < GetRowCount(); ++row)
        updateRow(row, false);
    fitColumns();
}

// The defaults a derived page overrides. The Is and Can answers steer the buttons; the On hooks do
// the work and return whether the view should follow.
bool WizardEditList::IsRowRemovable(int) { return true; }
bool WizardEditList::IsRowEditable(int) { return true; }
bool WizardEditList::CanAddExistingRow() { return true; }
// Follows CanAddExistingRow, so a page that overrides only that one switches both add buttons.
bool WizardEditList::CanAddRow() { return CanAddExistingRow(); }
COLORREF WizardEditList::GetRowTextColor(int) { return 0; }
bool WizardEditList::OnAddRow(int) { return false; }
// Treats adding as editing a row that does not exist yet: OnEditRow then gets an index equal to
// the present row count.
bool WizardEditList::OnAddExistingRow(int row) { return OnEditRow(row); }
bool WizardEditList::OnEditRow(int) { return false; }
bool WizardEditList::OnRemoveRow(int) { return true; }
bool WizardEditList::IsListEnabled() { return true; }

// Only stores the text; the control receives it in the next exchange that loads the controls.
void WizardEditList::SetDescription(const ZKString &text) { m_description = text; }

void WizardEditList::SetDescription(UINT textId)
{
    m_description = ZKString(AfxLoadString(textId));
}

int WizardEditList::GetSelectedRow() const
{
    // Before the list has its window there is no selection to ask for, and -1 stands for none.
    return m_list.m_hWnd ? m_list.GetFirstSelectedRow() : -1;
}

BOOL WizardEditList::OnInitDialog()
{
    // Cleared before the base call, because that runs the first data exchange, which fills the
    // list when the flag is false. The connections below need the view which that exchange
    // attaches.
    m_initialised = false;
    CGenericPropertyPage::OnInitDialog();
    // The page's window is the connection's context, so Qt drops the connection when that window
    // is destroyed and the captured this is not used afterwards.
    QObject::connect(m_list.view(), &QTableView::doubleClicked, m_hWnd,
                     [this] { OnListDoubleClick(); });
    QObject::connect(m_list.view(), &QTableView::clicked, m_hWnd, [this] { OnListSingleClick(); });
    return TRUE;
}

void WizardEditList::setColumns()
{
    zeviq::ZKStringArray titles;
    GetColumnTitles(titles);
    m_list.SetColumns(titles);
}

void WizardEditList::fitColumns()
{
    m_list.SetAllColumnWidths(FitWidths);
    m_list.SetFlags(m_list.GetFlags() | CColorListCtrl::FullRowSelect);
}

// Serves two purposes: the first run for a window fills the list and sets the icons, and every run
// works out which controls are enabled. That is why other methods call UpdateData(TRUE) after a
// change of rows or selection.
void WizardEditList::DoDataExchange(CDataExchange *dx)
{
    CGenericPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Control(dx, IDC_ADD, m_add);
    DDX_Control(dx, IDC_ADDEXISTING, m_addExisting);
    DDX_Control(dx, IDC_EDIT, m_edit);
    DDX_Control(dx, IDC_REMOVE, m_remove);
    // A local copy: when the exchange reads from the controls, the text lands here and
    // m_description stays as it was set.
    CString description(m_description);
    DDX_Text(dx, IDC_DESCRIPTION, description);
    if (!m_initialised) {
        setColumns();
        for (int row = 0; row < GetRowCount(); ++row)
            updateRow(row, false);
        fitColumns();
        for (int id : {IDC_ADD, IDC_ADDEXISTING, IDC_EDIT, IDC_REMOVE})
            if (auto *button = qobject_cast<QToolButton *>(GetDlgItem(id)->m_hWnd))
                button->setIcon(icon(id));
        m_initialised = true;
    }
    const bool on = IsListEnabled();
    const int selected = GetSelectedRow();
    m_list.EnableWindow(on);
    m_add.EnableWindow(on && CanAddRow());
    m_addExisting.EnableWindow(on && CanAddExistingRow());
    // The index is checked first, so the derived page is not asked about row -1.
    m_remove.EnableWindow(on && selected >= 0 && IsRowRemovable(selected));
    m_edit.EnableWindow(on && selected >= 0 && IsRowEditable(selected));
}

// Writes one row from the derived page's texts, creating it when needed. Bulk callers pass refit
// as false and fit the widths once at the end.
void WizardEditList::updateRow(int row, bool refit)
{
    zeviq::ZKStringArray texts;
    GetRowTexts(row, texts);
    // Appends empty rows until the index exists: with 3 items and row 3, one is inserted and the
    // count becomes 4.
    while (m_list.GetItemCount() <= row)
        m_list.InsertItem(m_list.GetItemCount(), ZKString());
    for (int column = 0; column < texts.size(); ++column)
        m_list.SetItemText(row, column, texts[column]);
    m_list.SetRowTextColor(row, GetRowTextColor(row));
    if (refit)
        m_list.SetAllColumnWidths(FitWidths);
}

void WizardEditList::addRow()
{
    // The new row's index is the present count, one past the last row; the view gains the row only
    // if the hook returns true.
    const int row = m_list.GetItemCount();
    if (OnAddRow(row)) {
        updateRow(row, true);
        SetModified(true);
        // What may be added next follows the new row.
        UpdateData(TRUE);
    }
}

void WizardEditList::addExistingRow()
{
    const int row = m_list.GetItemCount();
    if (OnAddExistingRow(row)) {
        updateRow(row, true);
        SetModified(true);
        UpdateData(TRUE);
    }
}

void WizardEditList::editRow()
{
    const int row = GetSelectedRow();
    // Asked again here because a double click arrives without passing the Edit button and its
    // enabled state.
    if (row >= 0 && IsRowEditable(row) && OnEditRow(row)) {
        updateRow(row, true);
        SetModified(true);
    }
}

void WizardEditList::removeRow()
{
    const int row = GetSelectedRow();
    if (row >= 0 && IsRowRemovable(row) && OnRemoveRow(row)) {
        m_list.DeleteItem(row);
        // Run after the deletion, so that the buttons follow the selection and row count that
        // remain.
        UpdateData(TRUE);
    }
}

void WizardEditList::OnButtonClicked(UINT id)
{
    switch (id) {
    case IDC_ADD: addRow(); break;
    case IDC_ADDEXISTING: addExistingRow(); break;
    case IDC_EDIT: editRow(); break;
    case IDC_REMOVE: removeRow(); break;
    default: break;
    }
}

LRESULT WizardEditList::OnListDoubleClick()
{
    if (GetSelectedRow() >= 0)
        editRow();
    return 0;
}

// The exchange is run for its side effect: it enables Edit and Remove for the row just selected.
void WizardEditList::OnListSingleClick() { UpdateData(TRUE); }
