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
    // How the columns map onto the definitions a record last read them with: per column the
    // definition's spelling of the name and its type code (0 when not a defined column).
    const void *mappedFor = nullptr;
    std::vector<std::pair<zeviq::ZKString, int>> mapping;
};

} // namespace db

#endif
