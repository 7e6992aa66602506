// EditInsuranceEntryDialog: one insurance of a member (dialog 900).
#ifndef QUORRAL_MEMBERS_EDITINSURANCEENTRYDIALOG_H
#define QUORRAL_MEMBERS_EDITINSURANCEENTRYDIALOG_H

#include "dabrik/InsuranceCategory.h"
#include "dabrik/MemberInsurance.h"
#include "members/EditHeldEntryDialog.h"

// Hands the shared dialog its template id, caption and label; the HeldEntryKind is a temporary, so
// only the literals it points to last beyond the constructor.
class EditInsuranceEntryDialog : public EditHeldEntryDialog<MemberInsurance, InsuranceCategory> {
public:
    static constexpr UINT IDD = 900;
    EditInsuranceEntryDialog(MemberInsurance *record, CWnd *parent)
        : EditHeldEntryDialog({IDD, "Edit Member Insurance", "Insurance:"}, record, parent)
    {
    }
};

#endif
