// The record by which a facility or an organisation demands a licence category of its members.
#ifndef DABRIK_LICENCEREQUIREMENT_H
#define DABRIK_LICENCEREQUIREMENT_H

#include "dabrik/CategoryRecord.h"

class LicenceRequirement : public UnitRequirement<LicenceRequirement> {
public:
    static constexpr const char *TableName = "licencerequirement";
};

#endif
