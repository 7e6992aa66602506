// The scan code editor: its template in the library's resources and the check against the
// scan codes there are.
#include "fennick/EditScanCodeDialog.h"

#include "PickerTemplates.h"
#include "dabrik/ScanCode.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKCheckedFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

void buildScanCodeDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel("Scan Code:", page));
    auto *code = new fennick::detail::UpperCaseEdit(page);
    mfc::bindControl(code, EditScanCodeDialog::IDC_CODE);
    row->addWidget(code);
    layout->addLayout(row);
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &scanCodeTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            EditScanCodeDialog::IDD,
            {"Edit Alpha-Numeric Scan Code", CSize(320, 100), buildScanCodeDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(EditScanCodeDialog::IDD);
}

} // namespace

EditScanCodeDialog::EditScanCodeDialog(const ZKString &code, CWnd *parent)
    : CDialog(IDD, parent), m_code(code), m_initialCode(code)
{
    InitModalIndirect(scanCodeTemplate(), parent);
}

EditScanCodeDialog::~EditScanCodeDialog() = default;

BOOL EditScanCodeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    QObject::connect(qobject_cast<QLineEdit *>(GetDlgItem(IDC_CODE)->m_hWnd),
                     &QLineEdit::textEdited, m_hWnd, [this] { UpdateData(TRUE); });
    return TRUE;
}

void EditScanCodeDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CODE, m_codeEdit);
    if (!dx->m_bSaveAndValidate)
        m_codeEdit.SetFilter(fennick::detail::CodeCharacters, CFilterEdit::AcceptListed,
                             CFilterEdit::UpperCase);
    DDX_Text(dx, IDC_CODE, m_code, CodeLimit);
    GetDlgItem(IDOK)->EnableWindow(!m_code.isEmpty() && m_code != m_initialCode);
}

void EditScanCodeDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    ScanCode existing;
    if (m_code != m_initialCode && existing.load(m_code)) {
        const ZKString pattern = theFennick.getString(20002);
        Fennick::messageBox(zeviq::zk_formatPatternFits(pattern, {zeviq::ZKFormatArgKind::Text})
                                ? ZKString::format(pattern, Fennick::plainTextToHtml(m_code))
                                : pattern,
                            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
