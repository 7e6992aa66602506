// The light contact values and their joined query over contacts and member rows.
#include "dabrik/SimpleContact.h"

#include "dabrik/DataObject.h"

using zeviq::ZKString;

bool SimpleContact::load(int contactId)
{
    db::DBRecordSet rows;
    if (!DataObject::execute(ZKString::format("select id, name, surname, hidden, cancelled from "
                                              "%s where id = %d",
                                              DataObject::identifier("contact"), contactId),
                             rows))
        return false;
    auto it = rows.iterator();
    if (it.hasNext()) {
        db::DBRecord &row = it.next();
        id = static_cast<int>(row.getInt64(0));
        name = row.getString(1);
        surname = row.getString(2);
        hidden = row.getInt64(3) != 0;
        cancelled = row.getInt64(4) != 0;
    }
    return true;
}

bool SimpleContact::loadRecords(zeviq::ZKArray<SimpleContact> &entries, const ZKString &where,
                                const ZKString &order)
{
    entries.clear();
    if (!where.isEmpty() && !DataObject::isWhereClause(where))
        return false;
    const ZKString contact = DataObject::identifier("contact");
    const ZKString member = DataObject::identifier("member");
    ZKString sql = ZKString::format("select %s.id, %s.name, %s.surname, %s.hidden, %s.cancelled, "
                                    "%s.organisation from %s left join %s on %s.id = %s.id",
                                    contact, contact, contact, contact, contact, member, contact,
                                    member, member, contact);
    if (!where.isEmpty())
        sql += ZKString(" ") + where;
    sql += order.isEmpty() ? ZKString::format(" order by %s.id", contact) : ZKString(" ") + order;
    db::DBRecordSet rows;
    if (!DataObject::execute(sql, rows))
        return false;
    entries.ensureCapacity(rows.rowCount());
    for (auto it = rows.iterator(); it.hasNext();) {
        db::DBRecord &row = it.next();
        SimpleContact entry;
        entry.id = static_cast<int>(row.getInt64(0));
        entry.name = row.getString(1);
        entry.surname = row.getString(2);
        entry.hidden = row.getInt64(3) != 0;
        entry.cancelled = row.getInt64(4) != 0;
        entry.member = !row.isNull(5) && row.getInt64(5) != 0;
        entries.add(entry);
    }
    return true;
}
