// The replacement of a stored group of rows (the variations of an item, its entries) by the
// rows a caller gives, in one transaction.
#ifndef DABRIK_RECORDGROUP_H
#define DABRIK_RECORDGROUP_H

#include <unordered_set>

#include "dabrik/RecordTransaction.h"

namespace dabrik {

// A given row whose id a stored row has updates that row; any other is inserted as new
// (prepare sets its group columns first); stored rows not given are deleted by id. Either the
// whole group is written or, on any failure, nothing: then `rows` stay as they were given.
// One statement per row besides the load of the stored group. save writes one row as the
// class's save does, updating a loaded row and inserting any other.
template <class T, class Prepare, class Save>
bool replaceGroup(zeviq::ZKArray<T> &rows, const zeviq::ZKArray<T> &stored, Prepare prepare,
                  Save save)
{
    std::unordered_set<int> left;
    left.reserve(static_cast<size_t>(stored.size()));
    for (const T &row : stored)
        left.insert(row.id());
    zeviq::ZKArray<T> work = rows;
    RecordTransaction transaction;
    if (!transaction.isOpen())
        return false;
    for (T &row : work) {
        prepare(row);
        const bool known = row.id() != 0 && left.erase(row.id()) > 0;
        row.setLoaded(known);
        if (!known)
            row.set(zeviq::zkName<"id">(), 0);
        if (!save(row))
            return false;
    }
    for (int id : left) {
        T gone;
        gone.set(zeviq::zkName<"id">(), id);
        gone.setLoaded(true);
        if (!gone.remove())
            return false;
    }
    if (!transaction.commit())
        return false;
    for (T &row : work)
        row.setLoaded(true);
    rows = std::move(work);
    return true;
}

// Deletes a group by its where clause and inserts the rows given as new rows (new ids), in
// one transaction: on any failure the stored group and the rows given stay as they were.
template <class T, class Prepare>
bool reinsertGroup(zeviq::ZKArray<T> &rows, const zeviq::ZKString &deleteSql, Prepare prepare)
{
    zeviq::ZKArray<T> work = rows;
    RecordTransaction transaction;
    if (!transaction.isOpen() || transaction.database()->execute(deleteSql) != 0)
        return false;
    for (T &row : work) {
        prepare(row);
        if (!row.save(true))
            return false;
    }
    if (!transaction.commit())
        return false;
    rows = std::move(work);
    return true;
}

} // namespace dabrik

#endif
