// The pending transaction editor: its template in the library's resources, the pick of a
// defined code and the checks before the record takes the typed values.
#include "fennick/EditPendingTransactionDialog.h"

#include "PickerTemplates.h"
#include "dabrik/PendingTransaction.h"
#include "dabrik/ScanCode.h"
#include "dabrik/TransactionCode.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

using zeviq::ZKMoney;
using zeviq::ZKString;

namespace {

using Dialog = EditPendingTransactionDialog;

void buildPendingTransactionDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    auto *select = new QPushButton("Select Transaction", page);
    mfc::bindControl(select, Dialog::IDC_SELECT);
    top->addWidget(select);
    auto *custom = new QCheckBox("Create custom transaction", page);
    mfc::bindControl(custom, Dialog::IDC_CUSTOM);
    top->addWidget(custom);
    layout->addLayout(top);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel("Transaction Code:", page), 0, 0);
    auto *code = new fennick::detail::UpperCaseEdit(page);
    mfc::bindControl(code, Dialog::IDC_CODE);
    grid->addWidget(code, 0, 1);
    grid->addWidget(new QLabel("Description:", page), 1, 0);
    auto *description = new QLineEdit(page);
    mfc::bindControl(description, Dialog::IDC_DESCRIPTION);
    grid->addWidget(description, 1, 1);
    grid->addWidget(new QLabel("Amount:", page), 2, 0);
    auto *amount = new QLineEdit(page);
    amount->setAlignment(Qt::AlignRight);
    mfc::bindControl(amount, Dialog::IDC_AMOUNT);
    grid->addWidget(amount, 2, 1);
    layout->addLayout(grid);
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &pendingTransactionTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Dialog::IDD,
            {"Edit Pending Transaction", CSize(420, 180), buildPendingTransactionDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(Dialog::IDD);
}

// Calls back when the watched widget loses the focus.
class FocusOutWatch : public QObject {
public:
    FocusOutWatch(QObject *watched, std::function<void()> left)
        : QObject(watched), m_left(std::move(left))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_left();
        return false;
    }

private:
    std::function<void()> m_left;
};

bool isAmount(const ZKString &text)
{
    ZKMoney parsed;
    return ZKMoney::parse(text, parsed);
}

} // namespace

EditPendingTransactionDialog::EditPendingTransactionDialog(PendingTransaction *record, CWnd *parent)
    : CDialog(IDD, parent), m_record(record)
{
    m_customAllowed = theAppDB.getOptionInteger("options", "AllowCustomTransactionCodes", 0) != 0;
    m_code = record->code();
    m_description = record->description();
    m_amount = record->amount().toString(ZKMoney::Display);
    m_custom = record->custom() ? 1 : 0;
    InitModalIndirect(pendingTransactionTemplate(), parent);
}

// The watch goes first: the edit's window outlives this part of the dialog.
EditPendingTransactionDialog::~EditPendingTransactionDialog() { delete m_amountWatch.data(); }

BOOL EditPendingTransactionDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    QObject::connect(qobject_cast<QCheckBox *>(GetDlgItem(IDC_CUSTOM)->m_hWnd), &QCheckBox::clicked,
                     m_hWnd, [this] { UpdateData(TRUE); });
    for (int id : {IDC_CODE, IDC_DESCRIPTION, IDC_AMOUNT})
        QObject::connect(qobject_cast<QLineEdit *>(GetDlgItem(id)->m_hWnd), &QLineEdit::textEdited,
                         m_hWnd, [this] { UpdateData(TRUE); });
    QObject::connect(qobject_cast<QPushButton *>(GetDlgItem(IDC_SELECT)->m_hWnd),
                     &QPushButton::clicked, m_hWnd, [this] { selectTransaction(); });
    m_amountWatch = new FocusOutWatch(GetDlgItem(IDC_AMOUNT)->m_hWnd, [this] { amountLeft(); });
    return TRUE;
}

void EditPendingTransactionDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CODE, m_codeEdit);
    if (!dx->m_bSaveAndValidate)
        m_codeEdit.SetFilter(fennick::detail::CodeCharacters, CFilterEdit::AcceptListed,
                             CFilterEdit::UpperCase);
    DDX_Check(dx, IDC_CUSTOM, m_custom);
    DDX_Text(dx, IDC_CODE, m_code, CodeLimit);
    DDX_Text(dx, IDC_DESCRIPTION, m_description, DescriptionLimit);
    DDX_Text(dx, IDC_AMOUNT, m_amount);
    // OK waits for a text that reads as money, so a typo never becomes a charge of 0.00.
    GetDlgItem(IDOK)->EnableWindow(!m_code.isEmpty() && !m_description.isEmpty() &&
                                   !m_amount.isEmpty() && isAmount(m_amount));
    GetDlgItem(IDC_CUSTOM)->EnableWindow(m_customAllowed);
    const bool typed = m_customAllowed && m_custom;
    for (int id : {IDC_CODE, IDC_DESCRIPTION, IDC_AMOUNT})
        GetDlgItem(id)->EnableWindow(typed);
}

void EditPendingTransactionDialog::selectTransaction()
{
    ZKString code = m_code;
    if (theFennick.dlgSelectTransactionCode(code, -1, false, this) != IDOK)
        return;
    TransactionCode chosen;
    if (!chosen.load(code))
        return;
    UpdateData(TRUE);
    m_custom = 0;
    m_code = chosen.code();
    m_amount = chosen.amountAsMoney().toString(ZKMoney::Display);
    m_description = chosen.description();
    UpdateData(FALSE);
}

void EditPendingTransactionDialog::amountLeft()
{
    if (!UpdateData(TRUE))
        return;
    // Only a text that reads as money is shown again in the display format; any other stays
    // as typed for the user to mend.
    ZKMoney parsed;
    if (!ZKMoney::parse(m_amount, parsed))
        return;
    const ZKString shown = parsed.toString(ZKMoney::Display);
    if (shown != m_amount) {
        m_amount = shown;
        UpdateData(FALSE);
    }
}

void EditPendingTransactionDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    ZKMoney amount;
    if (!ZKMoney::parse(m_amount, amount))
        return;
    ScanCode existing;
    if (m_custom && existing.load(m_code)) {
        Fennick::messageBox(theFennick.getString(20068), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_record->code(m_code);
    m_record->description(m_description);
    m_record->amount(amount);
    m_record->custom(m_custom != 0);
    EndDialog(IDOK);
}
