// MemberWizardInsurance: the member sheet's list of the insurances the member holds.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDINSURANCE_H
#define QUORRAL_MEMBERS_MEMBERWIZARDINSURANCE_H

#include "members/EditInsuranceEntryDialog.h"
#include "members/MemberWizardHeldList.h"

class MemberWizardInsurance
    : public MemberWizardHeldList<MemberInsurance, InsuranceCategory, EditInsuranceEntryDialog> {
public:
    explicit MemberWizardInsurance(MemberWizard *sheet)
        : MemberWizardHeldList(
              sheet, {"MemberWizardInsurance", "insurance", "memberinsurance", "insurancecategory"})
    {
    }
};

#endif
