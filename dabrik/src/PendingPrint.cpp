// The pending print record: its table, and queueing a card as one replacement.
#include "dabrik/PendingPrint.h"

#include "dabrik/RecordTransaction.h"
#include "dabrik/StoredCode.h"

using zeviq::ZKString;

db::db_fielddef PendingPrint::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"objid", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},        {"code", db::DB_TYPE_TEXT, CodeLength, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef PendingPrint::IndexDefs[] = {
    {"primary", "type,code", 1},
    {nullptr, nullptr, 0},
};

namespace {

// "where type = <type> and code = <quoted code>".
ZKString whereCard(int type, const ZKString &code)
{
    return ZKString::format("where %s = %d and %s = %s", DataObject::identifier("type"), type,
                            DataObject::identifier("code"), DataObject::quote(code));
}

bool queue(int objid, int type, const ZKString &code)
{
    RecordTransaction transaction;
    if (!transaction.isOpen() ||
        !DataObject::execute(ZKString("delete from ") +
                             DataObject::identifier(PendingPrint::TableName) + " " +
                             whereCard(type, code)))
        return false;
    PendingPrint entry;
    entry.objid(objid);
    entry.type(type);
    entry.code(code);
    return entry.save(false) && transaction.commit();
}

} // namespace

bool PendingPrint::load(int type, int objid)
{
    return loadWhere(ZKString::format("where %s = %d and %s = %d", identifier("type"), type,
                                      identifier("objid"), objid));
}

bool PendingPrint::save(bool force)
{
    if (!isLoaded() || force)
        id(0);
    return saveRecord(SaveStandard, IdCounter, force);
}

bool PendingPrint::remove()
{
    const bool done = removeRecord(RemoveLoadedOnly);
    if (done)
        setLoaded(false);
    return done;
}

bool PendingPrint::add(int objid, int type) { return queue(objid, type, ZKString::valueOf(objid)); }

bool PendingPrint::add(const ZKString &code, int type)
{
    const ZKString stored = dabrik::storedCode(code, CodeLength);
    return !stored.isEmpty() && queue(0, type, stored);
}

bool PendingPrint::remove(int objid, int type)
{
    return execute(ZKString("delete from ") + identifier(TableName) + " " +
                   whereCard(type, ZKString::valueOf(objid)));
}

bool PendingPrint::isPending(int objid, int type)
{
    zeviq::ZKValue count;
    return execute(ZKString::format("select count(*) from %s ", identifier(TableName)) +
                       whereCard(type, ZKString::valueOf(objid)),
                   count) &&
           count.toInt32() != 0;
}
