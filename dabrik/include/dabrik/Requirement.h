// The record of a named requirement that a club keeps beside its insurance and licence categories.
#ifndef DABRIK_REQUIREMENT_H
#define DABRIK_REQUIREMENT_H

#include "dabrik/CategoryRecord.h"

class Requirement : public CategoryRecord<Requirement, 0> {
public:
    static constexpr const char *TableName = "requirement";
    static constexpr int IdCounter = 56;
};

#endif
