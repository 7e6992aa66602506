// The contact group by number: its template in the library's resources and the hand-over to
// the group list.
#include "fennick/SelectContactGroupByNumberDialog.h"

#include "PickerTemplates.h"
#include "fennick/SelectContactGroupByListDialog.h"
#include "mfc/Resources.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using Dialog = SelectContactGroupByNumberDialog;

void buildGroupByNumberDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Enter the group ID\nor scan the group card", page));
    auto *id = new QLineEdit(page);
    mfc::bindControl(id, Dialog::IDC_ID);
    layout->addWidget(id);
    fennick::detail::addButtons(page, layout,
                                {{Dialog::IDC_FROM_LIST, "Select group from list..."}});
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &groupByNumberTemplate()
{
    // Registration happens once per process, on the first dialog built, and has to precede the
    // look-up that is dereferenced below.
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Dialog::IDD, {"Select Group", CSize(380, 150), buildGroupByNumberDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(Dialog::IDD);
}

} // namespace

// This class supplies the template and the button for the list; the rest of the behaviour is left
// to ContactGroupIdDialog.
SelectContactGroupByNumberDialog::SelectContactGroupByNumberDialog(CWnd *parent)
    : ContactGroupIdDialog(IDD, parent, true, 20057)
{
    InitModalIndirect(groupByNumberTemplate(), parent);
}

SelectContactGroupByNumberDialog::~SelectContactGroupByNumberDialog() = default;

// Handles only the list button and passes other commands on. The list replaces this dialog: this
// one is hidden while the list runs, then closes with the list's result.
BOOL SelectContactGroupByNumberDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != IDC_FROM_LIST)
        return CDialog::OnCommand(wParam, lParam);
    ShowWindow(SW_HIDE);
    SelectContactGroupByListDialog list;
    const int result = static_cast<int>(list.DoModal());
    // The chosen id is taken over only on IDOK; after a cancel m_id keeps its value.
    if (result == IDOK)
        m_id = list.chosenId();
    EndDialog(result);
    return TRUE;
}
