// The user-defined field values: the run-time column lists of contactdata and vehicledata,
// their jobs, and the records' load, save and texts.
#include "dabrik/UDFData.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/UDFObject.h"
#include "zeviq/ZKLog.h"

using zeviq::ZKString;

// Gives contact and vehicle data records a column list built at run time from tables of field
// definitions. Each of the two has one UDFFieldList; load reads the definitions into it, and
// getTableFieldDefs hands out a raw pointer to the current list. Since records may hold such a
// pointer for long, built lists are never freed while the UDFFieldList lives. The attach jobs load
// the list first and then check the table against it; the detach jobs only stop the list from
// being current.
db::db_indexdef UDFData::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

bool UDFData::getTableIndexDefs(db::db_indexdef *&defs) const
{
    defs = IndexDefs;
    return true;
}

// Dates go through the application's own date format; other types keep the plain text of the base
// class.
ZKString UDFData::getString(const ZKString &name) const
{
    if (getFieldType(name) == db::DB_TYPE_DATE)
        return theDabrik.getDateString(*this, name, ZKString());
    return DataObject::getString(name);
}

bool UDFData::save() { return saveRecord(SaveStandard, 0, false); }

namespace {

// One built list: the column names it owns and the definitions pointing at them.
struct FieldList {
    // Must be complete before the definitions point into it: a growing vector moves its strings,
    // and pointers taken earlier could dangle.
    std::vector<std::string> names;
    std::vector<db::db_fielddef> defs;

    // Compares names, types and sizes. The name pointers in the definitions are left out, as they
    // differ between lists with equal content.
    bool sameAs(const FieldList &other) const
    {
        if (names != other.names || defs.size() != other.defs.size())
            return false;
        for (size_t i = 0; i < defs.size(); ++i)
            if (defs[i].type != other.defs[i].type || defs[i].size != other.defs[i].size)
                return false;
        return true;
    }
};

const db::db_fielddef FixedColumns[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
};

// The list given out while no definitions are loaded. Unlike FixedColumns it has the end mark and
// is not const, as readers get a plain pointer to it.
db::db_fielddef FixedOnly[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

void logSkipped(const char *owner, const ZKString &name, int type, int size)
{
    const util::ZKAppConfig *config = theDabrik.getAppConfig();
    zeviq::ZKLog::log(config ? config->getLog() : nullptr, zeviq::ZKLog::Warn,
                      "%s: skipped the field definition %s (type %d, size %d): not a name of "
                      "udf_ and 1 to 20 of a-z, 0-9 and _, or not of type 1, 4, 8 or 11 (size "
                      "1 to 99)",
                      owner, name.quote(), type, size);
}

} // namespace

// The lists built so far and the one in use. current is null or points at an element of made; the
// lists sit behind unique_ptr, so they keep their address when made grows.
struct UDFFieldList::Lists {
    mutable std::mutex mutex;
    std::vector<std::unique_ptr<FieldList>> made;
    FieldList *current = nullptr;
};

UDFFieldList::UDFFieldList(const char *definitionsTable, const char *owner)
    : m_definitionsTable(definitionsTable), m_owner(owner), m_lists(std::make_unique<Lists>())
{
}

UDFFieldList::~UDFFieldList() = default;

// Builds a whole new list first and puts it in place under the lock, so readers see the old list
// or the new one, never a part. Without a database it unloads.
void UDFFieldList::load(db::DBDatabase *database)
{
    if (!database) {
        unload();
        return;
    }
    // Read outside the lock: a slow database does not hold up records that ask for the list.
    zeviq::ZKArray<ContactUDF> rows; // the two definitions tables have the same columns
    db::DBRecordSet set;
    auto list = std::make_unique<FieldList>();
    for (const db::db_fielddef &f : FixedColumns)
        list->names.emplace_back(f.name);
    // Where the definitions table does not exist, the list has just the fixed columns but still
    // counts as loaded.
    if (database->tableExists(m_definitionsTable)) {
        // A fixed order makes unchanged definitions give an equal list, which the search below can
        // then reuse.
        ZKString sql = ZKString("select * from ") + database->sqlIdentifier(m_definitionsTable) +
                       " order by " + database->sqlIdentifier("fieldname");
        if (database->execute(sql, set) == 0) {
            for (auto it = set.iterator(); it.hasNext();) {
                it.next();
                ContactUDF row;
                row.loadCurrentRecord(set);
                if (!row.isValid()) {
                    logSkipped(m_owner, row.fieldname(), row.fieldtype(), row.fieldsize());
                    continue;
                }
                list->names.push_back(row.fieldname().toUtf8());
                rows.add(row);
            }
        }
    }
    // Definitions are added in the order of the names, fixed columns first, so that the same index
    // fits both: the first user-defined field is at 3 in each. The names are filled in afterwards.
    for (size_t i = 0; i < std::size(FixedColumns); ++i)
        list->defs.push_back({nullptr, FixedColumns[i].type, FixedColumns[i].size, 0});
    for (int i = 0; i < rows.size(); ++i)
        list->defs.push_back({nullptr, rows[i].fieldtype(), rows[i].fieldsize(), 0});
    for (size_t i = 0; i < list->names.size(); ++i)
        list->defs[i].name = list->names[i].c_str();
    list->defs.push_back({nullptr, db::DB_TYPE_END, 0, 0});

    std::lock_guard<std::mutex> lock(m_lists->mutex);
    // Taking an equal earlier list keeps repeated loads from adding to the memory held; only
    // changed definitions add a list.
    for (const auto &made : m_lists->made)
        if (made->sameAs(*list)) {
            m_lists->current = made.get();
            return;
        }
    m_lists->made.push_back(std::move(list));
    m_lists->current = m_lists->made.back().get();
}

// Frees nothing, because records may still use the definitions they were given.
void UDFFieldList::unload()
{
    std::lock_guard<std::mutex> lock(m_lists->mutex);
    m_lists->current = nullptr;
}

// The lock covers only the choice of the list. The pointer can be used after it is released, since
// a list does not change once it is in made.
db::db_fielddef *UDFFieldList::current() const
{
    std::lock_guard<std::mutex> lock(m_lists->mutex);
    return m_lists->current ? m_lists->current->defs.data() : FixedOnly;
}

bool UDFFieldList::isLoaded() const
{
    std::lock_guard<std::mutex> lock(m_lists->mutex);
    return m_lists->current != nullptr;
}

namespace {

// Built at first use, so it does not depend on the order in which static objects of the program
// are set up.
UDFFieldList &contactFields()
{
    static UDFFieldList list(ContactUDF::TableName, "ContactData");
    return list;
}

UDFFieldList &vehicleFields()
{
    static UDFFieldList list(VehicleUDF::TableName, "VehicleData");
    return list;
}

} // namespace

bool ContactData::getTableFieldDefs(db::db_fielddef *&defs) const
{
    defs = contactFields().current();
    return true;
}

// A null database means the application's own one; if that is missing too, the list is unloaded.
void ContactData::loadUserDefinedFields(db::DBDatabase *database)
{
    contactFields().load(database ? database : theDabrik.getDB());
}

void ContactData::unloadUserDefinedFields() { contactFields().unload(); }

bool ContactData::hasUserDefinedFields() { return contactFields().isLoaded(); }

unsigned ContactData::onAttach(void *)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return ZK_STATUS_NOT_OPEN;
    // Has to come before checkTable, which gets its columns from the record and would otherwise
    // see only the fixed ones.
    loadUserDefinedFields(db);
    ContactData record;
    return db->checkTable(record);
}

unsigned ContactData::onDetach(void *)
{
    unloadUserDefinedFields();
    return 0;
}

bool VehicleData::getTableFieldDefs(db::db_fielddef *&defs) const
{
    defs = vehicleFields().current();
    return true;
}

void VehicleData::loadUserDefinedFields() { vehicleFields().load(theDabrik.getDB()); }

void VehicleData::unloadUserDefinedFields() { vehicleFields().unload(); }

bool VehicleData::hasUserDefinedFields() { return vehicleFields().isLoaded(); }

// Follows the same order as the contact job, and likewise reports ZK_STATUS_NOT_OPEN without a
// database.
unsigned VehicleData::onAttach(void *)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return ZK_STATUS_NOT_OPEN;
    loadUserDefinedFields();
    VehicleData record;
    return db->checkTable(record);
}

unsigned VehicleData::onDetach(void *)
{
    unloadUserDefinedFields();
    return 0;
}
