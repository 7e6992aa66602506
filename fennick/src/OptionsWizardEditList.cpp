// The editable list page: its template and icons in the library's resources, the rows asked
// of the derived page and the buttons' enabling.
#include "fennick/OptionsWizardEditList.h"

#include "PickerTemplates.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

using Page = OptionsWizardEditList;

// The 16 x 16 button pictures: a plus, a pencil stroke and a cross.
QIcon drawnIcon(int kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case Page::IconAdd:
        painter.setPen(QPen(QColor(0, 128, 0), 3));
        painter.drawLine(8, 2, 8, 14);
        painter.drawLine(2, 8, 14, 8);
        break;
    case Page::IconEdit:
        painter.setPen(QPen(QColor(0, 0, 160), 3));
        painter.drawLine(3, 13, 13, 3);
        break;
    default:
        painter.setPen(QPen(QColor(200, 0, 0), 3));
        painter.drawLine(3, 3, 13, 13);
        painter.drawLine(3, 13, 13, 3);
        break;
    }
    return QIcon(pixmap);
}

void buildEditListPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *description = new QLabel(page);
    description->setWordWrap(true);
    mfc::bindControl(description, Page::IDC_DESCRIPTION);
    layout->addWidget(description);
    auto *row = new QHBoxLayout;
    QTableView *list = CColorListCtrl::createView(page);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    mfc::bindControl(list, Page::IDC_LIST);
    row->addWidget(list, 1);
    auto *buttons = new QVBoxLayout;
    for (int id : {Page::IDC_ADD, Page::IDC_EDIT, Page::IDC_REMOVE}) {
        auto *button = new QPushButton(page);
        button->setAutoDefault(false);
        button->setIconSize(QSize(16, 16));
        mfc::bindControl(button, id);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addLayout(row, 1);
}

void addResources()
{
    static const bool added = [] {
        mfc::ResourceModule &library = mfc::ResourceModule::library();
        library.addDialog(Page::IDD, {"Operators", CSize(0, 0), buildEditListPage});
        for (int icon : {Page::IconAdd, Page::IconEdit, Page::IconRemove})
            library.addIcon(icon, drawnIcon(icon));
        return true;
    }();
    (void)added;
}

} // namespace

OptionsWizardEditList::OptionsWizardEditList(CGenericPropertySheet *sheet)
    : CGenericPropertyPage(sheet, (addResources(), IDD))
{
}

OptionsWizardEditList::~OptionsWizardEditList() = default;

void OptionsWizardEditList::SetDescription(UINT stringId)
{
    m_description = theFennick.getString(stringId);
}

BOOL OptionsWizardEditList::OnInitDialog()
{
    CGenericPropertyPage::OnInitDialog();
    for (int id : {IDC_ADD, IDC_EDIT, IDC_REMOVE})
        QObject::connect(qobject_cast<QPushButton *>(GetDlgItem(id)->m_hWnd), &QPushButton::clicked,
                         m_hWnd, [this, id] { OnButtonClicked(static_cast<UINT>(id)); });
    if (QTableView *view = m_list.view()) {
        QObject::connect(view, &QAbstractItemView::clicked, m_hWnd,
                         [this] { OnListSingleClick(); });
        QObject::connect(view, &QAbstractItemView::doubleClicked, m_hWnd,
                         [this] { OnListDoubleClick(); });
    }
    return TRUE;
}

void OptionsWizardEditList::DoDataExchange(CDataExchange *dx)
{
    CGenericPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Text(dx, IDC_DESCRIPTION, m_description);
    if (!m_listFilled) {
        zeviq::ZKStringArray titles;
        GetColumnTitles(titles);
        m_list.SetColumns(titles);
        const int rows = GetRowCount();
        m_list.SetRedraw(FALSE);
        for (int row = 0; row < rows; ++row)
            updateRow(row, false);
        m_list.SetRedraw(TRUE);
        m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
        m_list.SetFlags(CColorListCtrl::FullRowSelect);
        const std::pair<int, int> icons[] = {
            {IDC_ADD, IconAdd}, {IDC_REMOVE, IconRemove}, {IDC_EDIT, IconEdit}};
        for (auto [id, icon] : icons)
            qobject_cast<QPushButton *>(GetDlgItem(id)->m_hWnd)->setIcon(AfxLoadIcon(icon));
        m_listFilled = true;
    }
    const int row = GetSelectedRow();
    GetDlgItem(IDC_REMOVE)->EnableWindow(row >= 0 && IsRowRemovable(row));
    GetDlgItem(IDC_EDIT)->EnableWindow(row >= 0 && IsRowEditable(row));
    GetDlgItem(IDC_ADD)->EnableWindow(TRUE);
}

int OptionsWizardEditList::GetSelectedRow() const
{
    return m_list.m_hWnd ? m_list.GetFirstSelectedRow() : -1;
}

void OptionsWizardEditList::updateRow(int row, bool refit)
{
    zeviq::ZKStringArray texts;
    GetRowTexts(row, texts);
    while (m_list.GetItemCount() <= row)
        m_list.Add(ZKString());
    for (int column = 0; column < texts.size() && column < m_list.GetColumnCount(); ++column)
        m_list.SetItemText(row, column, texts[column]);
    m_list.SetRowTextColor(row, GetRowTextColor(row));
    if (refit)
        m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
}

void OptionsWizardEditList::addRow()
{
    const int row = m_list.GetItemCount();
    if (OnAddRow(row)) {
        updateRow(row, true);
        SetModified(true);
    }
}

void OptionsWizardEditList::editRow(int row)
{
    if (row < 0 || !IsRowEditable(row))
        return;
    if (OnEditRow(row)) {
        updateRow(row, true);
        SetModified(true);
    }
}

void OptionsWizardEditList::deleteRow(int row)
{
    if (row < 0 || !IsRowRemovable(row) || !OnRemoveRow(row))
        return;
    m_list.DeleteItem(row);
    // The page keeps the removal for its save, as it keeps an added or edited row.
    SetModified(true);
    UpdateData(TRUE);
}

void OptionsWizardEditList::OnButtonClicked(UINT id)
{
    switch (id) {
    case IDC_ADD: addRow(); break;
    case IDC_EDIT: editRow(GetSelectedRow()); break;
    case IDC_REMOVE: deleteRow(GetSelectedRow()); break;
    default: break;
    }
}

void OptionsWizardEditList::OnListDoubleClick() { editRow(GetSelectedRow()); }

void OptionsWizardEditList::OnListSingleClick() { UpdateData(TRUE); }

void OptionsWizardEditList::OnDataChanged(UINT) { SetModified(true); }
