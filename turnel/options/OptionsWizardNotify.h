// The options page "Notification": where visit events are sent while a message server is
// present, and which events are sent.
#ifndef TURNEL_OPTIONS_OPTIONSWIZARDNOTIFY_H
#define TURNEL_OPTIONS_OPTIONSWIZARDNOTIFY_H

#include "options/OptionsPage.h"

class OptionsWizardNotify : public OptionsPage {
public:
    static constexpr UINT IDD = 812;
    enum {
        IDC_ENTRY = 1513,
        IDC_ERROR = 1514,
        IDC_EXIT = 1515,
        IDC_WARNING = 1516,
        IDC_ERROR_ENTRY = 1517,
        IDC_INVALID_CODE = 1518,
        IDC_EMAIL_ADDRESS = 1539,
        IDC_MOBILE_NUMBER = 1540,
        IDC_BY_EMAIL = 1556,
        IDC_BY_SMS = 1560,
    };
    // The message server's features.
    static constexpr int FeatureEmail = 10001;
    static constexpr int FeatureSms = 10002;

    explicit OptionsWizardNotify(CGenericPropertySheet *sheet);

    void LoadData() override;
    void SaveData() override;

protected:
    void exchange(CDataExchange *dx) override;

private:
    int m_byEmail = 0;
    zeviq::ZKString m_email;
    int m_bySms = 0;
    zeviq::ZKString m_mobile;
    int m_entry = 0;
    int m_exit = 0;
    int m_error = 0;
    int m_warning = 0;
    int m_errorEntry = 0;
    int m_invalidCode = 0;
};

#endif
