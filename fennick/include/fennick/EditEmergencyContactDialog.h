// EditEmergencyContactDialog: the person to call for a member, edited in place (dialog 803);
// the caller saves the record.
#ifndef FENNICK_EDITEMERGENCYCONTACTDIALOG_H
#define FENNICK_EDITEMERGENCYCONTACTDIALOG_H

#include "lintrel/CColorStatic.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

// Carries an emergency contact's fields between the controls and a record the dialog only points
// to. The public strings and m_hidden are the working copies that DoDataExchange moves to and from
// the controls.
class EmergencyContact;

class EditEmergencyContactDialog : public CDialog {
public:
    static constexpr UINT IDD = 803;
    enum Control {
        IDC_ID = 1507,
        IDC_HIDDEN = 1505,
        IDC_TITLE = 1534,
        IDC_NAME = 1522,
        IDC_SURNAME = 1532,
        IDC_RELATIONSHIP = 1527,
        IDC_ADDRESS = 1531,
        IDC_TOWN = 1535,
        IDC_COUNTY = 1508,
        IDC_POSTCODE = 1526,
        IDC_LOOKUP = 1502,
        IDC_PHONE = 1524,
        IDC_MOBILE = 1520,
        IDC_EMAIL = 1512,
    };
    // COLORREF is laid out 0x00BBGGRR, so this is blue 200 with green and red 0.
    static constexpr COLORREF IdColor = 0xC80000;

    EditEmergencyContactDialog(EmergencyContact *record, CWnd *parent);
    ~EditEmergencyContactDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    zeviq::ZKString m_idText, m_title, m_name, m_surname, m_address, m_town, m_county, m_postcode,
        m_phone, m_mobile, m_email, m_relationship;
    int m_hidden = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    // The low word of wParam is the control id, the high word the notification code: a click on
    // IDC_LOOKUP comes as 1502 with code 0.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void lookUp();

    bool m_filled = false;
    // Not owned; must outlive the dialog.
    EmergencyContact *m_record;
    CColorStatic m_idStatic;
};

#endif
