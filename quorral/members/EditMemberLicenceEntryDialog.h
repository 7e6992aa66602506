// EditMemberLicenceEntryDialog: one licence of a member (dialog 903).
#ifndef QUORRAL_MEMBERS_EDITMEMBERLICENCEENTRYDIALOG_H
#define QUORRAL_MEMBERS_EDITMEMBERLICENCEENTRYDIALOG_H

#include "dabrik/LicenceCategory.h"
#include "dabrik/MemberLicence.h"
#include "members/EditHeldEntryDialog.h"

// Loading, date checks and OK all run in the base class, whose code for this record and category
// pair is instantiated in EditHeldEntryDialog.cpp.
class EditMemberLicenceEntryDialog : public EditHeldEntryDialog<MemberLicence, LicenceCategory> {
public:
    static constexpr UINT IDD = 903;
    EditMemberLicenceEntryDialog(MemberLicence *record, CWnd *parent)
        : EditHeldEntryDialog({IDD, "Edit Member Licence", "Licence:"}, record, parent)
    {
    }
};

#endif
