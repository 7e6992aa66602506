// A light value of a contact (id, names and status switches) for pick lists that show every
// contact without loading whole contact records.
#ifndef DABRIK_SIMPLECONTACT_H
#define DABRIK_SIMPLECONTACT_H

#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

class SimpleContact {
public:
    int id = 0;
    zeviq::ZKString name;
    zeviq::ZKString surname;
    // Free for the caller; never set by the loads.
    int counter = 0;
    bool cancelled = false;
    bool hidden = false;
    // The contact has a member row of a non-zero organisation.
    bool member = false;

    // The contact's id, names and switches; true also when there is no such contact (the
    // entry then keeps its values), false when the query fails.
    bool load(int id);
    // One entry per member row of each contact (one for a contact without member rows).
    // where and order are whole clauses on the columns of contact and member, qualified
    // with the table names; a where text that does not begin with "where" is refused.
    static bool loadRecords(zeviq::ZKArray<SimpleContact> &entries, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
};

#endif
