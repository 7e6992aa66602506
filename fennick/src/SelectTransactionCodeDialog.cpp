// The transaction code picker: its template in the library's resources, the codes loaded once
// and the list filtered by type from them.
#include "fennick/SelectTransactionCodeDialog.h"

#include "PickerTemplates.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

using Dialog = SelectTransactionCodeDialog;

constexpr int FirstType = TransactionCode::TypeStandard;
constexpr int LastType = TransactionCode::TypeCustom;

void buildTransactionCodeDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *type = new QComboBox(page);
    mfc::bindControl(type, Dialog::IDC_TYPE);
    layout->addWidget(type);
    QTableView *list = CColorListCtrl::createView(page);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    mfc::bindControl(list, Dialog::IDC_LIST);
    layout->addWidget(list, 1);
    fennick::detail::addButtons(
        page, layout, {{Dialog::IDC_DELETE, "Delete"}, {IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &transactionCodeTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Dialog::IDD, {"Select Transaction", CSize(560, 400), buildTransactionCodeDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(Dialog::IDD);
}

// The type an entry of the combo shows; -1 for "All Types".
int typeOfEntry(int entry)
{
    if (entry <= 0)
        return -1;
    return entry == 1 ? 0 : FirstType + entry - 2;
}

} // namespace

SelectTransactionCodeDialog::SelectTransactionCodeDialog(int presetType, bool deleteAllowed,
                                                         CWnd *parent)
    : CDialog(IDD, parent), m_presetType(presetType), m_deleteAllowed(deleteAllowed)
{
    m_typeIndex = presetType >= 0 ? entryOfType(presetType) : 0;
    InitModalIndirect(transactionCodeTemplate(), parent);
}

SelectTransactionCodeDialog::~SelectTransactionCodeDialog() = default;

int SelectTransactionCodeDialog::entryOfType(int type)
{
    if (type == 0)
        return 1;
    if (type >= FirstType && type <= LastType)
        return 2 + type - FirstType;
    return -1;
}

BOOL SelectTransactionCodeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    zeviq::ZKStringArray titles;
    for (const char *title : {"Code", "Type", "Amount", "Description"})
        titles.add(title);
    m_list.SetColumns(titles);
    m_list.SetFlags(CColorListCtrl::FullRowSelect);
    // A failed query leaves the list empty; the dialog still opens.
    TransactionCode::loadRecords(m_codes, ZKString(), ZKString());
    fillList();

    auto *combo = qobject_cast<QComboBox *>(GetDlgItem(IDC_TYPE)->m_hWnd);
    QObject::connect(combo, &QComboBox::activated, m_hWnd, [this] {
        UpdateData(TRUE);
        fillList();
        UpdateData(FALSE);
    });
    if (QTableView *view = m_list.view()) {
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, m_hWnd,
                         [this] { UpdateData(TRUE); });
        QObject::connect(view, &QAbstractItemView::doubleClicked, m_hWnd, [this] {
            if (m_list.GetFirstSelectedRow() >= 0)
                OnOK();
        });
    }
    QObject::connect(qobject_cast<QPushButton *>(GetDlgItem(IDC_DELETE)->m_hWnd),
                     &QPushButton::clicked, m_hWnd, [this] { onDelete(); });
    return TRUE;
}

void SelectTransactionCodeDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    auto *combo = qobject_cast<QComboBox *>(GetDlgItem(IDC_TYPE)->m_hWnd);
    if (!dx->m_bSaveAndValidate && !m_comboFilled) {
        combo->addItem(zeviq::toQString(theFennick.getString(20001)));
        combo->addItem(zeviq::toQString(theFennick.getString(20065)));
        for (int type = FirstType; type <= LastType; ++type)
            combo->addItem(zeviq::toQString(TransactionCode::getTypeString(type)));
        m_comboFilled = true;
    }
    DDX_CBIndex(dx, IDC_TYPE, m_typeIndex);
    combo->setEnabled(m_presetType < 0);
    GetDlgItem(IDC_DELETE)->EnableWindow(m_deleteAllowed);
    zeviq::ZKArray<int> selected;
    GetDlgItem(IDOK)->EnableWindow(m_list.m_hWnd && m_list.GetSelectedRows(selected) == 1);
}

void SelectTransactionCodeDialog::fillList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_list.SetRedraw(FALSE);
    m_list.DeleteAllItems();
    // A preset type without an entry of its own still lists that type's codes.
    const int type = m_presetType >= 0 ? m_presetType : typeOfEntry(m_typeIndex);
    for (int i = 0; i < m_codes.size(); ++i) {
        const TransactionCode &code = m_codes[i];
        if (type >= 0 && code.type() != type)
            continue;
        zeviq::ZKStringArray texts;
        texts.add(code.code());
        texts.add(code.typeAsString());
        texts.add(code.amountAsMoney().toString(zeviq::ZKMoney::Display));
        texts.add(code.description());
        const int row =
            m_list.Add(texts, -1, -1, reinterpret_cast<void *>(static_cast<intptr_t>(i)));
        m_list.SetRowTextColor(row, static_cast<COLORREF>(code.typeColor()));
    }
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
    m_list.SetRedraw(TRUE);
    QApplication::restoreOverrideCursor();
}

void SelectTransactionCodeDialog::OnOK()
{
    const int row = m_list.GetFirstSelectedRow();
    if (row < 0)
        return;
    m_code = m_list.GetItemText(row, 0);
    EndDialog(IDOK);
}

void SelectTransactionCodeDialog::onDelete()
{
    if (!m_deleteAllowed)
        return;
    m_code = ZKString();
    EndDialog(IDC_DELETE);
}
