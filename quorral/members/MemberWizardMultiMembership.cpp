#include "members/MemberWizardMultiMembership.h"

#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "members/EditMembershipDialog.h"
#include "members/MemberStrings.h"
#include "members/MemberWizard.h"

using zeviq::ZKString;

namespace {

constexpr UINT OrganisationColumn = 20239;
constexpr UINT TypeColumn = 20372;
constexpr UINT JoinedColumn = 20036;
constexpr UINT ExpiresColumn = 20016;

} // namespace

MemberWizardMultiMembership::MemberWizardMultiMembership(MemberWizard *sheet)
    : WizardEditList(sheet)
{
    SetCaption(memberString(CaptionString));
    SetDescription(memberString(DescriptionString));
}

MemberWizard *MemberWizardMultiMembership::wizard() const
{
    return static_cast<MemberWizard *>(GetParent());
}

void MemberWizardMultiMembership::LoadData()
{
    m_members.clear();
    m_removed.clear();
    m_free.clear();
    const Contact &c = wizard()->m_contact;
    if (c.id() != 0)
        Member::loadRecordsForContact(m_members, c.id());
    Organisation::loadRecords(m_organisations, ZKString(), ZKString());
    for (const Organisation &o : m_organisations) {
        bool taken = false;
        for (const Member &m : m_members)
            taken = taken || m.organisation() == o.id();
        if (!taken)
            m_free.add(o);
    }
}

void MemberWizardMultiMembership::GetColumnTitles(zeviq::ZKStringArray &titles)
{
    for (UINT id : {OrganisationColumn, TypeColumn, JoinedColumn, ExpiresColumn})
        titles.add(memberString(id));
}

void MemberWizardMultiMembership::GetRowTexts(int row, zeviq::ZKStringArray &texts)
{
    if (row < 0 || row >= m_members.size())
        return;
    const Member &m = m_members[row];
    ZKString organisation;
    if (m.organisation() != 0) {
        organisation = ZKString::format("Organisation #%d", m.organisation());
        for (const Organisation &o : m_organisations)
            if (o.id() == m.organisation())
                organisation = o.name();
    }
    texts.add(organisation);
    texts.add(m.typeAsString());
    texts.add(m.joined().toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)));
    texts.add(m.expiresAsString());
}

bool MemberWizardMultiMembership::OnAddExistingRow(int row)
{
    if (row < 0 || m_free.size() == 0)
        return false;
    m_members.insert(row < m_members.size() ? row : m_members.size(), Member());
    const int at = row < m_members.size() ? row : m_members.size() - 1;
    EditMembershipDialog dialog(&m_members[at], &m_free, nullptr);
    if (dialog.DoModal() != IDOK) {
        m_members.remove(at);
        return false;
    }
    for (int i = 0; i < m_free.size(); ++i) {
        if (m_free[i].id() == m_members[at].organisation()) {
            m_free.remove(i);
            break;
        }
    }
    return true;
}

bool MemberWizardMultiMembership::OnEditRow(int row)
{
    if (row < 0 || row >= m_members.size())
        return false;
    zeviq::ZKArray<Organisation> own;
    for (const Organisation &o : m_organisations)
        if (o.id() == m_members[row].organisation())
            own.add(o);
    EditMembershipDialog dialog(&m_members[row], &own, nullptr);
    return dialog.DoModal() == IDOK;
}

bool MemberWizardMultiMembership::OnRemoveRow(int row)
{
    if (row < 0 || row >= m_members.size())
        return false;
    for (const Organisation &o : m_organisations)
        if (o.id() == m_members[row].organisation())
            m_free.add(o);
    m_removed.add(m_members.remove(row));
    return true;
}

void MemberWizardMultiMembership::SaveData()
{
    Contact &c = wizard()->m_contact;
    if (c.id() == 0)
        return;
    wizard()->m_changes = true;
    for (Member &m : m_members) {
        if (!m.isLoaded()) {
            if (!wizard()->isContactStored() && !wizard()->storeContact())
                return;
            m.contact() = c;
            m.contact().setLoaded(true);
        }
        m.id(c.id());
        if (m.isChanged() && m.save(false)) {
            m.setLoaded(true);
            m.saveIdentifier();
            m.setChanged(false);
        }
    }
    for (Member &m : m_removed)
        m.remove();
    m_removed.clear();
}
