#include "members/MemberWizardCommunications.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "members/MemberWizard.h"
#include "mfc/Resources.h"

namespace {

using P = MemberWizardCommunications;

void build(QWidget *page, QGridLayout *grid)
{
    auto *intro = new QLabel(
        "Use this section to define the preferred communication method for various actions:", page);
    intro->setWordWrap(true);
    P::place(grid, intro, -1, 0, 0, 2);
    int id = P::IDC_MSGEMAIL;
    int column = 0;
    for (auto [title, texts] :
         {std::pair{"Messages", std::vector<const char *>{"E-Mail", "SMS Text"}},
          {"Statements", std::vector<const char *>{"E-Mail", "SMS Text", "Print"}}}) {
        auto *group = new QGroupBox(title, page);
        auto *boxes = new QVBoxLayout(group);
        for (const char *text : texts) {
            auto *box = new QCheckBox(text, group);
            boxes->addWidget(box);
            mfc::bindControl(box, id++);
        }
        boxes->addStretch(1);
        P::place(grid, group, -1, 1, column++);
    }
}

} // namespace

MemberWizardCommunications::MemberWizardCommunications(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "&Communications", build)
{
}

void MemberWizardCommunications::LoadData()
{
    for (int i = 0; i < Boxes; ++i)
        m_values[i] = contact().communications(i) ? 1 : 0;
}

void MemberWizardCommunications::exchange(CDataExchange *dx)
{
    for (int i = 0; i < Boxes; ++i)
        DDX_Check(dx, IDC_MSGEMAIL + i, m_values[i]);
    const bool statements = theAppConfig.isEnabled(ModuleStatements);
    for (int id : {IDC_STMTEMAIL, IDC_STMTSMS, IDC_STMTPRINT})
        enable(id, statements);
}

void MemberWizardCommunications::SaveData()
{
    Contact &c = contact();
    // The page keeps what was ticked until the contact is in the database.
    if (c.id() == 0)
        return;
    for (int i = 0; i < Boxes; ++i) {
        if (c.communications(i) != (m_values[i] != 0)) {
            c.communications(i, m_values[i] != 0);
            wizard()->m_changes = true;
        }
    }
}
