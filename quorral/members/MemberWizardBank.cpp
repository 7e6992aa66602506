#include "members/MemberWizardBank.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "dabrik/Contact.h"
#include "lintrel/DDXHelpers.h"
#include "members/MemberWizard.h"

namespace {

void build(QWidget *page, QGridLayout *grid)
{
    MemberWizardPage::place(grid, new QLabel("Bank Reference:", page), -1, 0, 0);
    MemberWizardPage::place(grid, new QLineEdit(page), MemberWizardBank::IDC_REFERENCE, 1, 0);
    auto *note = new QLabel("Used to match payments on bank statements with members for "
                            "automated membership renewals",
                            page);
    note->setWordWrap(true);
    MemberWizardPage::place(grid, note, -1, 2, 0);
}

int limit()
{
    static const Contact record;
    return MemberWizardPage::columnLimit(record, "bankref", MemberWizardBank::ReferenceLimit);
}

} // namespace

MemberWizardBank::MemberWizardBank(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "&Bank", build)
{
}

void MemberWizardBank::LoadData()
{
    if (contact().id() != 0)
        m_reference = contact().bankref();
}

void MemberWizardBank::exchange(CDataExchange *dx)
{
    DDX_Text(dx, IDC_REFERENCE, m_reference, limit());
}

void MemberWizardBank::saveForContact()
{
    contact().bankref(m_reference);
    wizard()->m_changes = true;
}
