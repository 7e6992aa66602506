// Reading the rows of a query into records of the card library.
#ifndef PELLUM_RECORDROWS_H
#define PELLUM_RECORDROWS_H

#include "dorvex/DBDatabase.h"
#include "dorvex/DBRecordSet.h"
#include "zeviq/ZKArray.h"

namespace pellum::detail {

// The records of the rows the statement selects; false, with none, when it fails.
template <class T>
bool loadRows(db::DBDatabase &db, const zeviq::ZKString &sql, zeviq::ZKArray<T> &records)
{
    records.clear();
    db::DBRecordSet rows;
    if (db.execute(sql, rows) != 0)
        return false;
    records.ensureCapacity(rows.rowCount());
    for (auto it = rows.iterator(); it.hasNext();) {
        it.next();
        records.add(T());
        records[records.size() - 1].loadCurrentRecord(rows);
    }
    return true;
}

} // namespace pellum::detail

#endif
