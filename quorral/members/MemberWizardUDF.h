// MemberWizardUDF: the member sheet's user-defined page (template 884): one row per
// user-defined contact field with its value; a double click edits the value in the value
// editor. The sheet has the page only when a field is defined.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDUDF_H
#define QUORRAL_MEMBERS_MEMBERWIZARDUDF_H

#include "dabrik/UDFData.h"
#include "dabrik/UDFObject.h"
#include "lintrel/CColorListCtrl.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKArray.h"

class MemberWizardUDF : public MemberWizardPage {
public:
    static constexpr UINT IDD = 884;
    static constexpr int IDC_LIST = IDC_REPORTLIST;
    enum { ParamColumn = 0, ValueColumn = 1 };

    explicit MemberWizardUDF(MemberWizard *sheet);

    bool hasFields() const { return m_fields.size() > 0; }
    void LoadData() override;
    // Edits the value of the first selected row.
    void editValue();

    CColorListCtrl &list() { return m_list; }

    zeviq::ZKArray<ContactUDF> m_fields;
    ContactData m_data;

protected:
    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
    void saveForContact() override;

private:
    CColorListCtrl m_list;
};

#endif
