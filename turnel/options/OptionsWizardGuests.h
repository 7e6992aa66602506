// The options page "Guests": whether members may bring guests in interactive mode.
#ifndef TURNEL_OPTIONS_OPTIONSWIZARDGUESTS_H
#define TURNEL_OPTIONS_OPTIONSWIZARDGUESTS_H

#include "options/OptionsPage.h"

class OptionsWizardGuests : public OptionsPage {
public:
    static constexpr UINT IDD = 810;
    enum { IDC_GUEST_MODE = 1545 };

    explicit OptionsWizardGuests(CGenericPropertySheet *sheet);

    void LoadData() override;
    // Writes nothing unless the page was shown.
    void SaveData() override;

protected:
    void exchange(CDataExchange *dx) override;

private:
    int m_guestMode = 0;
    bool m_shown = false;
};

#endif
