// MemberWizardMultiMembership: the member sheet's membership page with module Multi-Membership
// on: one row per organisation the contact belongs to, each edited in the membership dialog;
// a membership is added for an organisation that has none yet.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDMULTIMEMBERSHIP_H
#define QUORRAL_MEMBERS_MEMBERWIZARDMULTIMEMBERSHIP_H

#include "dabrik/Member.h"
#include "dabrik/Organisation.h"
#include "fennick/WizardEditList.h"
#include "zeviq/ZKArray.h"

class MemberWizard;

class MemberWizardMultiMembership : public WizardEditList {
public:
    static constexpr UINT CaptionString = 20237;
    static constexpr UINT DescriptionString = 20238;

    explicit MemberWizardMultiMembership(MemberWizard *sheet);

    void LoadData() override;
    void SaveData() override;
    int GetRowCount() override { return m_members.size(); }
    void GetColumnTitles(zeviq::ZKStringArray &titles) override;
    void GetRowTexts(int row, zeviq::ZKStringArray &texts) override;
    bool CanAddExistingRow() override { return m_free.size() > 0; }
    bool CanAddRow() override { return false; }
    bool OnAddExistingRow(int row) override;
    bool OnEditRow(int row) override;
    bool OnRemoveRow(int row) override;

    zeviq::ZKArray<Member> m_members, m_removed;
    zeviq::ZKArray<Organisation> m_organisations, m_free;

private:
    MemberWizard *wizard() const;
};

#endif
