// The e-mail address box: its template in the library's resources and its OK rule.
#include "fennick/EditEMailAddressDialog.h"

#include "fennick/Fennick.h"

#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void buildEditEMailAddressDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *prompt = new QLabel(page);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    mfc::bindControl(prompt, EditEMailAddressDialog::IDC_PROMPT);
    auto *address = new QLineEdit(page);
    layout->addWidget(address);
    mfc::bindControl(address, EditEMailAddressDialog::IDC_ADDRESS);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (auto [id, text] : {std::pair{IDOK, "OK"}, std::pair{IDCANCEL, "Cancel"}}) {
        auto *button = new QPushButton(text, page);
        mfc::bindControl(button, id);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

const mfc::DialogTemplate &editEMailAddressTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            EditEMailAddressDialog::IDD,
            {"Edit E-Mail Address", CSize(360, 130), buildEditEMailAddressDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(EditEMailAddressDialog::IDD);
}

} // namespace

EditEMailAddressDialog::EditEMailAddressDialog(CWnd *parent) : CDialog(IDD, parent)
{
    InitModalIndirect(editEMailAddressTemplate(), parent);
}

EditEMailAddressDialog::~EditEMailAddressDialog() = default;

BOOL EditEMailAddressDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(IDC_ADDRESS)->m_hWnd);
    QObject::connect(edit, &QLineEdit::textChanged, m_hWnd, [this] { UpdateData(TRUE); });
    return TRUE;
}

void EditEMailAddressDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PROMPT, m_prompt);
    DDX_Text(dx, IDC_ADDRESS, m_address);
    GetDlgItem(IDOK)->EnableWindow(Fennick::isValidEmailAddress(m_address));
}
