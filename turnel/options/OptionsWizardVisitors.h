// The options page "Visitors": visitor registration and logging, and the member type visitors
// are given.
#ifndef TURNEL_OPTIONS_OPTIONSWIZARDVISITORS_H
#define TURNEL_OPTIONS_OPTIONSWIZARDVISITORS_H

#include "dabrik/MemberType.h"
#include "options/OptionsPage.h"

class OptionsWizardVisitors : public OptionsPage {
public:
    static constexpr UINT IDD = 809;
    enum { IDC_MEMBER_TYPE = 1543, IDC_VISITOR_MODE = 1544 };

    explicit OptionsWizardVisitors(CGenericPropertySheet *sheet);

    void LoadData() override;
    // Writes nothing unless the page was shown.
    void SaveData() override;

protected:
    void exchange(CDataExchange *dx) override;

private:
    int m_visitorMode = 0;
    int m_memberType = 0;
    RecordList<MemberType> m_memberTypes;
    bool m_shown = false;
};

#endif
