// MemberWizardTenrovaSpeaker: the member sheet's visiting-speaker page (template 906): the
// member's home location, from which the visiting-speaker points are counted.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDTENROVASPEAKER_H
#define QUORRAL_MEMBERS_MEMBERWIZARDTENROVASPEAKER_H

#include "dabrik/Facility.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKArray.h"

class MemberWizardTenrovaSpeaker : public MemberWizardPage {
public:
    static constexpr UINT IDD = 906;
    static constexpr UINT NoneString = 20160;
    enum { IDC_HOME = 1585 };

    explicit MemberWizardTenrovaSpeaker(MemberWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    zeviq::ZKArray<Facility> m_facilities;
    int m_home = 0;
    // 0 is "None", n the facility at n - 1.
    int m_selected = 0;

protected:
    void exchange(CDataExchange *dx) override;
    // Choosing a location does not mark the page modified; it is still saved with it.
    void onSelChange(int) override { UpdateData(TRUE); }

private:
    bool m_filled = false;
};

#endif
