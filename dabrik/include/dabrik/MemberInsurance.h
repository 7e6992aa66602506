// The insurances a member holds, each of an insurance category and valid between two dates.
#ifndef DABRIK_MEMBERINSURANCE_H
#define DABRIK_MEMBERINSURANCE_H

#include "dabrik/HeldCategory.h"

class MemberInsurance : public HeldCategory<MemberInsurance> {
public:
    static constexpr const char *TableName = "memberinsurance";
};

#endif
