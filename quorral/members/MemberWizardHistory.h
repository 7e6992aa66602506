// MemberWizardHistory: the member sheet's history page: dated free-text entries about the
// member, listed by their date and the start of their first line.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDHISTORY_H
#define QUORRAL_MEMBERS_MEMBERWIZARDHISTORY_H

#include "dabrik/History.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKArray.h"

class MemberWizardHistory : public MemberWizardListPage {
public:
    static constexpr UINT CaptionString = 20231;
    static constexpr UINT DescriptionString = 20232;
    static constexpr int Module = 10016;
    // The characters of an entry's first line the list shows before "...".
    static constexpr int ShownLength = 30;

    explicit MemberWizardHistory(MemberWizard *sheet);

    void LoadData() override;
    int GetRowCount() override { return m_records.size(); }
    void GetRowTexts(int row, zeviq::ZKStringArray &texts) override;
    bool CanAddExistingRow() override { return false; }
    bool CanAddRow() override { return true; }
    bool OnAddRow(int row) override;
    bool OnEditRow(int row) override;
    bool OnRemoveRow(int row) override;

    // The list's text of an entry: its first line, cut to ShownLength characters and "...".
    static zeviq::ZKString shortText(const zeviq::ZKString &text);

    zeviq::ZKArray<History> m_records, m_removed;

protected:
    void saveForContact() override;
};

#endif
