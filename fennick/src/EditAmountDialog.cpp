// The amount dialog: its template in the library's resources and the exchange of its edit
// as money or as a whole number.
#include "fennick/EditAmountDialog.h"

#include "PickerTemplates.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

void buildAmountDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *prompt = new QLabel(page);
    prompt->setWordWrap(true);
    mfc::bindControl(prompt, EditAmountDialog::IDC_PROMPT);
    layout->addWidget(prompt);
    auto *amount = new QLineEdit(page);
    amount->setAlignment(Qt::AlignRight);
    mfc::bindControl(amount, EditAmountDialog::IDC_AMOUNT);
    layout->addWidget(amount);
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &amountTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            EditAmountDialog::IDD, {"Edit Amount", CSize(300, 130), buildAmountDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(EditAmountDialog::IDD);
}

} // namespace

EditAmountDialog::EditAmountDialog(CWnd *parent) : CDialog(IDD, parent)
{
    InitModalIndirect(amountTemplate(), parent);
}

EditAmountDialog::~EditAmountDialog() = default;

void EditAmountDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PROMPT, m_prompt);
    // Text that is no amount, or no whole number, fails the exchange: a message, the dialog
    // stays open and the member keeps its value.
    if (m_moneyMode)
        DDX_Text(dx, IDC_AMOUNT, m_amount);
    else
        DDX_Text(dx, IDC_AMOUNT, m_number);
}
