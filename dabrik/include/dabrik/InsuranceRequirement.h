// The record by which a facility or an organisation demands an insurance category of its members.
#ifndef DABRIK_INSURANCEREQUIREMENT_H
#define DABRIK_INSURANCEREQUIREMENT_H

#include "dabrik/CategoryRecord.h"

class InsuranceRequirement : public UnitRequirement<InsuranceRequirement> {
public:
    static constexpr const char *TableName = "insurancerequirement";
};

#endif
