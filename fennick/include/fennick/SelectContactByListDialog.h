// SelectContactByListDialog: the alphabetic contact list (dialog 812) with its letter buttons,
// the switches for cancelled, hidden and non-member contacts and the chosen contact's details.
#ifndef FENNICK_SELECTCONTACTBYLISTDIALOG_H
#define FENNICK_SELECTCONTACTBYLISTDIALOG_H

#include "lintrel/CColorListCtrl.h"
#include "lintrel/CHtmlStatic.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

#include <vector>

class SelectContactByListDialog : public CDialog {
public:
    static constexpr UINT IDD = 812;
    enum Control {
        IDC_LIST = 1200,
        IDC_INCLUDE_CANCELLED = 1513,
        IDC_INCLUDE_HIDDEN = 1514,
        IDC_INCLUDE_NON_MEMBERS = 1515,
        IDC_INFO = 1546,
        IDC_LETTER_A = 1100, // to 1125 for "Z"
        IDC_LETTER_ALL = 1126,
    };
    static constexpr int MembershipModule = 10019;
    // The colour of cancelled rows once a column was clicked.
    static constexpr COLORREF CancelledAfterSort = 6579400;

    // One contact as the list reads it when it opens.
    struct Row {
        int id = 0;
        zeviq::ZKString name, middlename, surname, company;
        bool hidden = false, cancelled = false, member = false;
    };

    // type 0: contacts of every type.
    SelectContactByListDialog(int type, CWnd *parent);
    ~SelectContactByListDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Overrides the switch read from the registry; the contact-by-number dialog sets it.
    void includeNonMembers(bool on) { m_forcedNonMembers = on ? 1 : 0; }
    int chosenId() const { return m_chosenId; }
    CColorListCtrl &list() { return m_list; }
    const zeviq::ZKString &infoText() const { return m_info; }

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    void fill(char16_t letter);
    void sortBy(int column);
    // Puts the shown rows into the list in the current order.
    void showRows();
    void clicked();
    bool shows(const Row &row) const;
    void storeSwitches();

    int m_type;
    int m_chosenId = 0;
    int m_forcedNonMembers = -1;
    int m_includeCancelled = 0;
    int m_includeHidden = 0;
    int m_includeNonMembers = 1;
    bool m_membership = false;
    bool m_stored = false;
    zeviq::ZKString m_info;
    std::vector<Row> m_rows;
    std::vector<int> m_shown; // positions in m_rows, in list order
    CColorListCtrl m_list;
    CHtmlStatic m_infoStatic;
};

#endif
