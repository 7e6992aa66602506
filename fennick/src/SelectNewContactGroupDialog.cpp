// The new contact group's id: its template in the library's resources.
#include "fennick/SelectNewContactGroupDialog.h"

#include "PickerTemplates.h"
#include "mfc/Resources.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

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

SelectNewContactGroupDialog::SelectNewContactGroupDialog(CWnd *parent)
    : ContactGroupIdDialog(IDD, parent, false, 20003)
{
    InitModalIndirect(newGroupTemplate(), parent);
}

SelectNewContactGroupDialog::~SelectNewContactGroupDialog() = default;

BOOL SelectNewContactGroupDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    return FALSE;
}
