// ContactGroupWizardMembers: the group sheet's Members page (template 802): the group's
// contacts in a list, added from the contacts or as new members, edited in the member editor,
// removed, and one of them made the group's primary contact. Its save rewrites the group's
// links in one transaction.
#ifndef QUORRAL_GROUPS_CONTACTGROUPWIZARDMEMBERS_H
#define QUORRAL_GROUPS_CONTACTGROUPWIZARDMEMBERS_H

#include "lintrel/CColorListCtrl.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKArray.h"

class ContactGroupWizard;

class ContactGroupWizardMembers : public MemberWizardPage {
public:
    static constexpr UINT IDD = 802;
    enum {
        IDC_LIST = 1202,
        IDC_ADD_EXISTING = 1505,
        IDC_EDIT = 1506,
        IDC_ADD_NEW = 1508,
        IDC_SET_PRIMARY = 1509,
        IDC_REMOVE = 1510,
    };
    static constexpr UINT CreateGroupFirstString = 20155;
    static constexpr UINT NotSavedString = 20901;
    static constexpr COLORREF PrimaryColour = RGB(0, 0, 255);

    struct IDText {
        int id = 0;
        zeviq::ZKString text;
    };

    explicit ContactGroupWizardMembers(ContactGroupWizard *sheet);

    void LoadData() override;
    void SaveData() override;
    // Keeps the sheet open when the links could not be written.
    BOOL OnApply() override;

    // The selected row, -1 for none.
    int selectedRow() const;

    CColorListCtrl m_list;
    zeviq::ZKArray<IDText> m_entries;

protected:
    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;

private:
    void showRow(int row, bool refit);
    void addMember(bool newMember);
    void editMember(int row);
    void setPrimary(int row);
    void removeMember(int row);

    bool m_filled = false;
    bool m_saveFailed = false;
};

#endif
