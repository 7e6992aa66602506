// MemberWizardFlags: the member sheet's flags page (template 879): one row per contact flag
// definition with a text, ticked when the contact's bit of it is set, in the flag type's
// colour; a click on a row's box toggles the bit.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDFLAGS_H
#define QUORRAL_MEMBERS_MEMBERWIZARDFLAGS_H

#include "dabrik/ContactFlag.h"
#include "lintrel/CColorListCtrl.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKArray.h"

class MemberWizardFlags : public MemberWizardPage {
public:
    static constexpr UINT IDD = 879;
    static constexpr int IDC_LIST = IDC_REPORTLIST;
    // A click at most this far into a row is on its box.
    static constexpr int BoxWidth = 15;
    enum { StateClear = 0, StateSet = 1 };

    explicit MemberWizardFlags(MemberWizard *sheet);

    void LoadData() override;
    // A click on the list at x within the row: toggles the row's flag when on its box.
    void clickRow(int row, int x);

    CColorListCtrl &list() { return m_list; }

    unsigned m_flags = 0;
    zeviq::ZKArray<ContactFlag> m_definitions;

protected:
    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
    void saveForContact() override;

private:
    CColorListCtrl m_list;
};

#endif
