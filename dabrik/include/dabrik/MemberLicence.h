// The licences a member holds, each of a licence category and valid between two dates.
#ifndef DABRIK_MEMBERLICENCE_H
#define DABRIK_MEMBERLICENCE_H

#include "dabrik/HeldCategory.h"

class MemberLicence : public HeldCategory<MemberLicence> {
public:
    static constexpr const char *TableName = "memberlicence";
};

#endif
