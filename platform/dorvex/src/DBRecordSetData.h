#ifndef DORVEX_DBRECORDSETDATA_H
#define DORVEX_DBRECORDSETDATA_H

#include <QStringList>
#include <QVariant>
#include <vector>

#include "dorvex/DBRecordSet.h"

namespace db {

struct DBRecordSet::Data {
    QStringList columns;
    std::vector<int> types; // type codes guessed from the driver's column types
    std::vector<QVariantList> rows;
};

} // namespace db

#endif
