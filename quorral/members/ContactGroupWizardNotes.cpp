/*
 * Carries a group's notes between their stored form, with "\n" line ends, and the page's edit,
 * which works with "\r\n".
 */
#include "members/ContactGroupWizardNotes.h"

#include <QGridLayout>
#include <QPlainTextEdit>

#include "members/ContactGroupWizard.h"
#include "members/MemberWizardAddress.h"

namespace {

void build(QWidget *page, QGridLayout *grid)
{
    ContactGroupWizardNotes::place(grid, new QPlainTextEdit(page),
                                   ContactGroupWizardNotes::IDC_NOTES, 0, 0);
    grid->setRowStretch(0, 1);
}

} // namespace

ContactGroupWizardNotes::ContactGroupWizardNotes(ContactGroupWizard *sheet)
    : MemberWizardPage(sheet, IDD, "&Notes", build)
{
}

BOOL ContactGroupWizardNotes::OnInitDialog()
{
    MemberWizardPage::OnInitDialog();
    MemberWizardAddress::limitLines(GetDlgItem(IDC_NOTES), Limit);
    return TRUE;
}

void ContactGroupWizardNotes::LoadData()
{
    // Cleared first, so a group without an id, or whose notes do not load, gets an empty text.
    m_text = zeviq::ZKString();
    const int id = groupSheet(this)->m_group.id();
    if (id != 0 && m_notes.load(id)) {
        m_text = m_notes.text();
        m_text.replaceAll("\n", "\r\n");
    }
}

void ContactGroupWizardNotes::exchange(CDataExchange *dx)
{
    MemberWizardAddress::exchangeLines(dx, GetDlgItem(IDC_NOTES), m_text, Limit);
}

void ContactGroupWizardNotes::SaveData()
{
    ContactGroupWizard *sheet = groupSheet(this);
    // A new group gets its id when ContactGroupWizardOverview::SaveData stores it, so that must
    // run first; with id 0 nothing is stored.
    const int id = sheet->m_group.id();
    if (id == 0)
        return;
    zeviq::ZKString text = m_text;
    // Undoes the change made in LoadData: "a\r\nb" is stored as "a\nb".
    text.replaceAll("\r\n", "\n");
    m_notes.id(id);
    m_notes.text(text);
    m_notes.save(false);
    sheet->m_changed = true;
}
