#include "members/MemberWizardFlags.h"

#include <cstdint>

#include <QGridLayout>
#include <QHeaderView>
#include <QTableView>

#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "members/MemberWizard.h"
#include "reports/SelectFieldsDialog.h"

using Box = SelectFieldsDialog;

namespace {

unsigned bit(int n) { return 1u << static_cast<unsigned>(n); }

} // namespace

MemberWizardFlags::MemberWizardFlags(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "&Flags", listPage)
{
    Box::addBoxIcons();
}

void MemberWizardFlags::LoadData()
{
    if (contact().id() != 0)
        m_flags = contact().flags();
    theDabrik.getContactFlags(m_definitions);
}

BOOL MemberWizardFlags::OnInitDialog()
{
    MemberWizardPage::OnInitDialog();
    if (QTableView *view = m_list.view())
        Box::onRowPress(view, [this](int row, int x) { clickRow(row, x); });
    return TRUE;
}

void MemberWizardFlags::exchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_LIST, m_list);
    if (dx->m_bSaveAndValidate)
        return;
    Box::clearBoxList(m_list);
    for (int n = 0; n < m_definitions.size() && n < ContactFlag::MaxFlags; ++n) {
        const ContactFlag &flag = m_definitions[n];
        if (flag.text().isEmpty())
            continue;
        const int row = m_list.Add(flag.text(), -1, (m_flags & bit(n)) ? StateSet : StateClear,
                                   reinterpret_cast<void *>(static_cast<intptr_t>(n)));
        m_list.SetRowTextColor(row, flag.typeColor());
    }
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
}

void MemberWizardFlags::clickRow(int row, int x)
{
    if (row < 0 || row >= m_list.GetItemCount() || x < 0 || x > BoxWidth)
        return;
    const int n = static_cast<int>(m_list.GetItemData(row));
    m_flags ^= bit(n);
    m_list.SetItemStateImage(row, (m_flags & bit(n)) ? StateSet : StateClear);
    SetModified(true);
}

void MemberWizardFlags::saveForContact()
{
    contact().flags(m_flags);
    wizard()->m_changes = true;
}
