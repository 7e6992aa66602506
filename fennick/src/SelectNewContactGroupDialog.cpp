// The new contact group's id: its template in the library's resources and the check against
// the groups there are.
#include "fennick/SelectNewContactGroupDialog.h"

#include "PickerTemplates.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "fennick/Fennick.h"
#include "mfc/Resources.h"
#include "zeviq/ZKCheckedFormat.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

void buildNewGroupDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel("Enter the group ID to add/issue\r\nor scan the group card to be issued", page));
    auto *id = new QLineEdit(page);
    mfc::bindControl(id, SelectNewContactGroupDialog::IDC_ID);
    layout->addWidget(id);
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &newGroupTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            SelectNewContactGroupDialog::IDD,
            {"Enter new group ID", CSize(360, 140), buildNewGroupDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(SelectNewContactGroupDialog::IDD);
}

} // namespace

SelectNewContactGroupDialog::SelectNewContactGroupDialog(CWnd *parent) : CDialog(IDD, parent)
{
    InitModalIndirect(newGroupTemplate(), parent);
}

SelectNewContactGroupDialog::~SelectNewContactGroupDialog() = default;

BOOL SelectNewContactGroupDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    return FALSE;
}

void SelectNewContactGroupDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate)
        if (auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(IDC_ID)->m_hWnd))
            edit->setMaxLength(IdLimit);
    DDX_Text(dx, IDC_ID, m_id);
}

void SelectNewContactGroupDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    ContactGroup group;
    if (group.load(m_id)) {
        const ZKString pattern = theFennick.getString(20003);
        Fennick::messageBox(zeviq::zk_formatPatternFits(pattern, {zeviq::ZKFormatArgKind::Number})
                                ? ZKString::format(pattern, m_id)
                                : pattern,
                            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
