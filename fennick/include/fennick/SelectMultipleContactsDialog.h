// SelectMultipleContactsDialog: the two-list picker (dialog 817) in which contacts are moved
// from the offered list into the chosen one, each as often as duplicates allow.
#ifndef FENNICK_SELECTMULTIPLECONTACTSDIALOG_H
#define FENNICK_SELECTMULTIPLECONTACTSDIALOG_H

#include "dabrik/SimpleContact.h"
#include "lintrel/CColorListCtrl.h"
#include "mfc/CDialog.h"

#include <vector>

class SelectMultipleContactsDialog : public CDialog {
public:
    static constexpr UINT IDD = 817;
    enum Control {
        IDC_AVAILABLE = 1200,
        IDC_SELECTED = 1201,
        IDC_ALLOW_DUPLICATES = 1503,
        IDC_ADD = 1500,
        IDC_REMOVE = 1510,
        IDC_LETTER_A = 1100, // to 1125 for "Z"
        IDC_LETTER_ALL = 1126,
    };
    // The pictures of the add and remove buttons, in the library's resources.
    enum Icon { IconRemove = 300, IconAdd = 301 };
    // An offered contact and how often it is in the chosen list.
    struct Offered {
        SimpleContact contact;
        int count = 0;
    };

    // flag is taken and has no effect.
    SelectMultipleContactsDialog(bool allowDuplicates, bool flag, CWnd *parent);
    ~SelectMultipleContactsDialog() override;

    BOOL OnInitDialog() override;

    // An id to be placed in the chosen list when the dialog opens; with none, the contacts
    // whose cards wait to be printed are.
    void preselect(int id) { m_preselection.push_back(id); }
    // Every contact offered, in contact-id order, with how often it was chosen.
    const std::vector<Offered> &offered() const { return m_offered; }
    CColorListCtrl &available() { return m_available; }
    CColorListCtrl &selected() { return m_selected; }

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Places the preselected ids of the contacts the letter shows (0: all), then shows them.
    void fill(char16_t letter);
    // The offered list as the letter and the sort state say, without the chosen contacts
    // unless duplicates are allowed.
    void showAvailable();
    // The chosen list, in contact-id order, each contact as often as it was chosen.
    void showSelected();
    void moveToSelected();
    void moveToAvailable();
    void allowDuplicatesChanged();
    void sortBy(int column);
    void updateButtons();

    int m_allowDuplicates;
    std::vector<Offered> m_offered;
    std::vector<int> m_preselection;
    CColorListCtrl m_available;
    CColorListCtrl m_selected;
};

#endif
