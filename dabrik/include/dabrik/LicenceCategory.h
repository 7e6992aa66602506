// The record of a kind of licence that members hold and units demand.
#ifndef DABRIK_LICENCECATEGORY_H
#define DABRIK_LICENCECATEGORY_H

#include "dabrik/CategoryRecord.h"

class LicenceCategory : public CategoryRecord<LicenceCategory, db::DB_FIELD_AUTOINCREMENT> {
public:
    static constexpr const char *TableName = "licencecategory";
    static constexpr int IdCounter = 61;
};

#endif
