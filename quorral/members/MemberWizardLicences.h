// MemberWizardLicences: the member sheet's list of the licences the member holds.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDLICENCES_H
#define QUORRAL_MEMBERS_MEMBERWIZARDLICENCES_H

#include "members/EditMemberLicenceEntryDialog.h"
#include "members/MemberWizardHeldList.h"

class MemberWizardLicences
    : public MemberWizardHeldList<MemberLicence, LicenceCategory, EditMemberLicenceEntryDialog> {
public:
    explicit MemberWizardLicences(MemberWizard *sheet)
        : MemberWizardHeldList(
              sheet, {"MemberWizardLicences", "licence", "memberlicence", "licencecategory"})
    {
    }
};

#endif
