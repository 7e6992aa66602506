// The new contact's id and code: its template in the library's resources, the auto-assign
// choices kept in the program's settings, and the checks against the contacts there are.
#include "fennick/SelectNewContactDialog.h"

#include "PickerTemplates.h"
#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKCheckedFormat.h"
#include "zeviq/ZKQt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using zeviq::ZKFormatArgKind;
using zeviq::ZKString;

namespace {

using Dialog = SelectNewContactDialog;

void buildNewContactDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel("Enter the ID and/or code to be assigned to the new contact", page));
    auto *grid = new QGridLayout;
    auto *autoId = new QCheckBox("Auto-assign contact ID", page);
    mfc::bindControl(autoId, Dialog::IDC_AUTO_ID);
    grid->addWidget(autoId, 0, 0, 1, 2);
    grid->addWidget(new QLabel("ID:", page), 1, 0);
    auto *id = new QLineEdit(page);
    id->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), id));
    mfc::bindControl(id, Dialog::IDC_ID);
    grid->addWidget(id, 1, 1);
    auto *autoCode = new QCheckBox("Auto-assign contact code", page);
    mfc::bindControl(autoCode, Dialog::IDC_AUTO_CODE);
    grid->addWidget(autoCode, 2, 0, 1, 2);
    grid->addWidget(new QLabel("Code:", page), 3, 0);
    auto *code = new fennick::detail::UpperCaseEdit(page);
    mfc::bindControl(code, Dialog::IDC_CODE);
    grid->addWidget(code, 3, 1);
    layout->addLayout(grid);
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

// Kept out of the library's resources: the GUI library's list picker has the same id there,
// and one would replace the other.
const mfc::DialogTemplate &newContactTemplate()
{
    static const mfc::DialogTemplate dialog{"Enter new contact id / code", CSize(400, 200),
                                            buildNewContactDialog};
    return dialog;
}

ZKString escaped(const ZKString &text)
{
    return zeviq::fromQString(zeviq::toQString(text).toHtmlEscaped());
}

} // namespace

SelectNewContactDialog::SelectNewContactDialog(CWnd *parent) : CDialog(IDD, parent)
{
    m_autoId = theAppConfig.getRegistryInteger("options", "AutoAssignContactID", 1,
                                               zeviq::ZKRegistryCurrentUser);
    m_autoCode = theAppConfig.getRegistryInteger("options", "AutoAssignContactCode", 0,
                                                 zeviq::ZKRegistryCurrentUser);
    InitModalIndirect(newContactTemplate(), parent);
}

SelectNewContactDialog::~SelectNewContactDialog()
{
    theAppConfig.setRegistryInteger("options", "AutoAssignContactID", m_autoId,
                                    zeviq::ZKRegistryCurrentUser);
    theAppConfig.setRegistryInteger("options", "AutoAssignContactCode", m_autoCode,
                                    zeviq::ZKRegistryCurrentUser);
}

BOOL SelectNewContactDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int id : {IDC_AUTO_ID, IDC_AUTO_CODE})
        QObject::connect(qobject_cast<QCheckBox *>(GetDlgItem(id)->m_hWnd), &QCheckBox::toggled,
                         m_hWnd, [this] { UpdateData(TRUE); });
    for (int id : {IDC_ID, IDC_CODE})
        QObject::connect(qobject_cast<QLineEdit *>(GetDlgItem(id)->m_hWnd), &QLineEdit::textEdited,
                         m_hWnd, [this] { UpdateData(TRUE); });
    return FALSE;
}

void SelectNewContactDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_AUTO_CODE, m_autoCode);
    DDX_Check(dx, IDC_AUTO_ID, m_autoId);
    DDX_Text(dx, IDC_CODE, m_code, CodeLimit);
    // An empty id reads as 0 here rather than as a refused number.
    ZKString id = m_id ? ZKString::valueOf(m_id) : ZKString();
    DDX_Text(dx, IDC_ID, id);
    if (dx->m_bSaveAndValidate)
        m_id = id.toInt32();
    m_code = m_code.upper();
    GetDlgItem(IDC_CODE)->EnableWindow(!m_autoCode);
    GetDlgItem(IDC_ID)->EnableWindow(!m_autoId);
    GetDlgItem(IDOK)->EnableWindow((m_autoCode || !m_code.isEmpty()) && (m_autoId || m_id != 0));
}

void SelectNewContactDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    bool clash = false;
    if (!m_autoCode) {
        Contact contact;
        if (contact.load(m_code, false)) {
            const ZKString text = theFennick.loadString("SelectNewContactDialog", "codeexists", "");
            Fennick::messageBox(zeviq::zk_formatPatternFits(text, {ZKFormatArgKind::Text})
                                    ? ZKString::format(text, escaped(m_code))
                                    : text,
                                MB_OK | MB_ICONEXCLAMATION);
            clash = true;
        }
    }
    if (!m_autoId) {
        Contact contact;
        if (contact.load(m_id)) {
            const ZKString text = theFennick.loadString("SelectNewContactDialog", "idexists", "");
            Fennick::messageBox(zeviq::zk_formatPatternFits(text, {ZKFormatArgKind::Number})
                                    ? ZKString::format(text, m_id)
                                    : text,
                                MB_OK | MB_ICONEXCLAMATION);
            clash = true;
        }
    }
    if (clash)
        return;
    if (m_autoCode)
        m_code = ZKString();
    if (m_autoId)
        m_id = 0;
    EndDialog(IDOK);
}
