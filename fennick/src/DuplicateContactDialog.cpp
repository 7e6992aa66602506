// The possible duplicates: its template in the library's resources, with the explanation in
// red, and the list of the contacts the caller's condition matches.
#include "fennick/DuplicateContactDialog.h"

#include "PickerTemplates.h"
#include "dabrik/Contact.h"
#include "mfc/Resources.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

void buildDuplicateDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    // The explanation has no control id: drawn in red on the dialog's own background.
    auto *text = new QLabel("A customer with the same name already exists. To edit an existing "
                            "customer instead, double-click it in the list below.",
                            page);
    text->setWordWrap(true);
    text->setAttribute(Qt::WA_TranslucentBackground);
    text->setStyleSheet("color: #ff0000; background: transparent;");
    layout->addWidget(text);
    QTableView *view = CColorListCtrl::createView(page);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    mfc::bindControl(view, DuplicateContactDialog::IDC_LIST);
    layout->addWidget(view, 1);
    fennick::detail::addButtons(
        page, layout,
        {{IDOK, "New customer - Add"}, {IDCANCEL, "Duplicate Customer - Do Not Add"}});
}

const mfc::DialogTemplate &duplicateTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            DuplicateContactDialog::IDD,
            {"Duplicate Customer Found", CSize(460, 340), buildDuplicateDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(DuplicateContactDialog::IDD);
}

} // namespace

DuplicateContactDialog::DuplicateContactDialog(CWnd *parent) : CDialog(IDD, parent)
{
    InitModalIndirect(duplicateTemplate(), parent);
}

DuplicateContactDialog::~DuplicateContactDialog() = default;

BOOL DuplicateContactDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetFlags(m_list.GetFlags() | CColorListCtrl::FullRowSelect);
    QObject::connect(m_list.view(), &QTableView::doubleClicked, m_hWnd, [this] {
        if (m_list.GetSelectedRow() >= 0)
            fill();
    });
    fill();
    return TRUE;
}

void DuplicateContactDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

void DuplicateContactDialog::fill()
{
    zeviq::ZKStringArray columns;
    for (const char *title : {"ID", "Name", "Surname"})
        columns.add(title);
    m_list.SetColumns(columns);
    m_list.DeleteAllItems();
    ZKString where = m_condition;
    where.strip();
    if (!where.isEmpty() && !where.lower().startsWith("where "))
        where = "where " + where;
    zeviq::ZKArray<Contact> contacts;
    Contact::loadRecords(contacts, where, ZKString());
    for (int i = 0; i < contacts.size(); ++i) {
        zeviq::ZKStringArray texts;
        texts.add(ZKString::valueOf(contacts[i].id()));
        texts.add(contacts[i].name());
        texts.add(contacts[i].surname());
        const int row =
            m_list.Add(texts, -1, -1, reinterpret_cast<void *>(static_cast<intptr_t>(i)));
        if (contacts[i].cancelled())
            m_list.SetRowTextColor(row, CancelledColor);
    }
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
}
