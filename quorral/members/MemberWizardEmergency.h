// MemberWizardEmergency: the member sheet's emergency-contact page: the people to call for the
// contact, each a link naming another contact with a relationship, that person being edited
// with the link. A link removed and picked again is the same link, not a second one.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDEMERGENCY_H
#define QUORRAL_MEMBERS_MEMBERWIZARDEMERGENCY_H

#include <memory>
#include <vector>

#include "dabrik/EmergencyContact.h"
#include "members/MemberWizardPage.h"

class MemberWizardEmergency : public MemberWizardListPage {
public:
    static constexpr UINT CaptionString = 20199;
    static constexpr UINT DescriptionString = 20198;
    static constexpr UINT AlreadyChosenString = 20003;
    static constexpr int Module = 10014;

    explicit MemberWizardEmergency(MemberWizard *sheet);

    void LoadData() override;
    int GetRowCount() override { return static_cast<int>(m_records.size()); }
    void GetRowTexts(int row, zeviq::ZKStringArray &texts) override;
    bool OnAddRow(int row) override;
    bool OnAddExistingRow(int row) override;
    bool OnEditRow(int row) override;
    bool OnRemoveRow(int row) override;

    // Held by pointer: a link owns the person edited with it, which a copy would drop.
    using Records = std::vector<std::unique_ptr<EmergencyContact>>;
    Records m_records, m_removed;

protected:
    void saveForContact() override;
};

#endif
