// The e-mail address box: its template in the library's resources and its OK rule.
#include "fennick/EditEMailAddressDialog.h"

#include "fennick/Fennick.h"

#include "lintrel/DDXHelpers.h"
#include "mfc/TemplateControls.h"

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
    mfc::addButtonRow(layout, page);
}

const mfc::DialogTemplate &editEMailAddressTemplate()
{
    return mfc::dialogTemplate(mfc::ResourceModule::library(), EditEMailAddressDialog::IDD, [] {
        return mfc::DialogTemplate{"Edit E-Mail Address", CSize(360, 130),
                                   buildEditEMailAddressDialog};
    });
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
