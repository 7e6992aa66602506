// The record of a kind of insurance that members hold and units demand.
#ifndef DABRIK_INSURANCECATEGORY_H
#define DABRIK_INSURANCECATEGORY_H

#include "dabrik/CategoryRecord.h"

class InsuranceCategory : public CategoryRecord<InsuranceCategory, db::DB_FIELD_AUTOINCREMENT> {
public:
    static constexpr const char *TableName = "insurancecategory";
    static constexpr int IdCounter = 62;
};

#endif
