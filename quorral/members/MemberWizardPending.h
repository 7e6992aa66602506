// MemberWizardPending: the member sheet's pending-transaction page: charges the member pays on
// the next visit. Both add buttons add a new charge.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDPENDING_H
#define QUORRAL_MEMBERS_MEMBERWIZARDPENDING_H

#include "dabrik/PendingTransaction.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKArray.h"

class MemberWizardPending : public MemberWizardListPage {
public:
    static constexpr UINT CaptionString = 20235;
    static constexpr UINT DescriptionString = 20236;

    explicit MemberWizardPending(MemberWizard *sheet);

    void LoadData() override;
    int GetRowCount() override { return m_records.size(); }
    void GetRowTexts(int row, zeviq::ZKStringArray &texts) override;
    bool OnAddRow(int row) override;
    bool OnAddExistingRow(int row) override { return OnAddRow(row); }
    bool OnEditRow(int row) override;
    bool OnRemoveRow(int row) override;

    zeviq::ZKArray<PendingTransaction> m_records, m_removed;

protected:
    void saveForContact() override;
};

#endif
