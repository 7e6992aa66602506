// SearchContactDialog: contacts looked up by any of their personal data and shown one by one
// (dialog 891).
#ifndef FENNICK_SEARCHCONTACTDIALOG_H
#define FENNICK_SEARCHCONTACTDIALOG_H

#include "dabrik/Contact.h"
#include "lintrel/CColorStatic.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

#include <vector>

class SearchContactDialog : public CDialog {
public:
    static constexpr UINT IDD = 891;
    enum Control {
        IDC_TITLE = 1544,
        IDC_NAME = 1540,
        IDC_SURNAME = 1543,
        IDC_COMPANY = 1534,
        IDC_ADDRESS = 1533,
        IDC_TOWN = 1545,
        IDC_COUNTY = 1535,
        IDC_POSTCODE = 1542,
        IDC_COUNTRY = 1536,
        IDC_PHONE = 1541,
        IDC_EMAIL = 1539,
        IDC_LABEL = 1537,
        IDC_SEARCH = 1520,
        IDC_NEXT = 1506,
        IDC_PREVIOUS = 1507,
        IDC_CLEAR = 1503,
    };

    // type 0: contacts of every type; flag has no effect.
    SearchContactDialog(int type, bool flag, CWnd *parent);
    ~SearchContactDialog() override;

    BOOL OnInitDialog() override;

    // The contact shown last; 0 when none is.
    int shownId() const { return m_shownId; }
    const zeviq::ZKString &label() const { return m_label; }
    // The statement of the last search (empty before one).
    const zeviq::ZKString &lastStatement() const { return m_statement; }

    zeviq::ZKString m_title, m_name, m_surname, m_company, m_address, m_town, m_county, m_postcode,
        m_country, m_phone, m_email;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void search();
    void step(int by);
    void clear();
    void show(int id);
    void updateButtons();
    zeviq::ZKString condition() const;

    int m_type;
    int m_shownId = 0;
    int m_position = 0; // 1-based; 0 before the first step
    bool m_filling = false;
    std::vector<int> m_found;
    zeviq::ZKString m_label;
    zeviq::ZKString m_statement;
    Contact m_contact;
    CColorStatic m_labelStatic;
};

#endif
