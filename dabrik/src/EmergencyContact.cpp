// The emergency-contact link record, its person and the process-wide cache of links.
#include "dabrik/EmergencyContact.h"

#include <mutex>

#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"

using zeviq::ZKString;

// Stores which person (id) is an emergency contact for which other contact (contactfor), and with
// what relationship. The static searches copy from one process-wide cache, guarded by a mutex and
// reloaded by refresh once it is too old or has been invalidated. The person's own Contact is
// created on demand by getContact, and save writes it before the link because the link needs its
// id.
db::db_fielddef EmergencyContact::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},           {"contactfor", db::DB_TYPE_INT32, 4, 0},
    {"relationship", db::DB_TYPE_TEXT, 40, 0}, {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},  {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef EmergencyContact::IndexDefs[] = {
    {"primary", "id,contactfor", 1},
    {nullptr, nullptr, 0},
};

namespace {

struct Cache {
    std::mutex mutex;
    zeviq::ZKArray<EmergencyContact> records;
    int64_t loadedAt = 0; // microseconds of the library clock; 0: never
};

Cache &cache()
{
    // A local static is built on first use, and the language makes that safe when several threads
    // arrive together.
    static Cache c;
    return c;
}

// 30,000,000 microseconds, or 30 seconds. A cache exactly that old is still used; one microsecond
// more reloads it.
constexpr int64_t CacheAge = 30 * 1000000LL;

// Under the cache's lock.
void refresh(Cache &c)
{
    const int64_t now = DabrikClock::nowTime().microseconds();
    if (c.loadedAt != 0 && now - c.loadedAt <= CacheAge)
        return;
    EmergencyContact::loadRecords(c.records, ZKString(), ZKString());
    c.loadedAt = now;
}

// Both columns are needed to name one link: a person can serve several contacts, and a condition
// on id alone would update or delete those links as well.
ZKString whereLink(int id, int contactfor)
{
    return ZKString::format("where %s = %d and %s = %d", DataObject::identifier("id"), id,
                            DataObject::identifier("contactfor"), contactfor);
}

} // namespace

EmergencyContact &EmergencyContact::operator=(const EmergencyContact &other)
{
    if (this != &other) {
        DataRecord::operator=(other);
        // The person held here belongs to the former id; dropping it makes getContact load the one
        // that fits the copied record.
        m_person.reset();
    }
    return *this;
}

EmergencyContact::~EmergencyContact() = default;

void EmergencyContact::clear()
{
    DataRecord::clear();
    m_person.reset();
}

ZKString EmergencyContact::getString(const ZKString &name) const
{
    // Names the link has as columns, such as "created", come from the link, even though the person
    // may have them too; other names go to the person.
    if (isTableField(name))
        return DataObject::getString(name);
    return getContact()->getString(name);
}

bool EmergencyContact::load(int personId, int contactForId)
{
    return loadWhere(whereLink(personId, contactForId));
}

Contact *EmergencyContact::getContact() const
{
    if (!m_person) {
        m_person = std::make_unique<Contact>();
        // If the person cannot be loaded, the empty Contact still carries the link's id. The
        // returned pointer belongs to this record and ends with clear() or an assignment.
        if (id() != 0 && !m_person->load(id()))
            m_person->id(id());
    }
    return m_person.get();
}

bool EmergencyContact::save(bool force)
{
    // A new or changed person is saved first, since a new one gets its id there and the link must
    // store it. If that fails, the link is not written.
    if (m_person && (!m_person->isLoaded() || m_person->isChanged())) {
        if (!m_person->save(false))
            return false;
        id(m_person->id());
    }
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    set("updated", DabrikClock::now());
    // With force, even a loaded link is inserted as a new row, and its creation time is set again.
    if (isLoaded() && !force)
        return db->updateRecord(*this, whereLink(id(), contactfor())) == 0;
    set("created", getValue("updated"));
    return db->insertRecord(*this) == 0;
}

bool EmergencyContact::remove()
{
    if (!isLoaded())
        return true;
    const bool done = execute(ZKString("delete from ") + identifier(TableName) + " " +
                              whereLink(id(), contactfor()));
    setLoaded(false);
    return done;
}

void EmergencyContact::updateCachedRecords()
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    refresh(c);
}

bool EmergencyContact::create(EmergencyContact &record)
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Refreshing before the save matters: a reload after it would already read the new row, and
    // the add below would then list the link twice.
    refresh(c);
    if (!record.save(false))
        return false;
    c.records.add(record);
    return true;
}

bool EmergencyContact::find(int personId, EmergencyContact &record)
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    refresh(c);
    for (int i = 0; i < c.records.size(); ++i)
        if (c.records[i].id() == personId) {
            record = c.records[i];
            return true;
        }
    return false;
}

void EmergencyContact::loadCachedRecords(zeviq::ZKArray<EmergencyContact> &records)
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    refresh(c);
    records = c.records;
}

bool EmergencyContact::loadRecordsForContact(zeviq::ZKArray<EmergencyContact> &records,
                                             int personId)
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    refresh(c);
    // Matches are appended to what the caller's array already holds. Finding none still returns
    // true.
    for (int i = 0; i < c.records.size(); ++i)
        if (c.records[i].id() == personId)
            records.add(c.records[i]);
    return true;
}

bool EmergencyContact::loadRecordsContactFor(zeviq::ZKArray<EmergencyContact> &records,
                                             int contactForId)
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    refresh(c);
    // Compares contactfor, the contact being served, where loadRecordsForContact compares the id
    // of the emergency person.
    for (int i = 0; i < c.records.size(); ++i)
        if (c.records[i].contactfor() == contactForId)
            records.add(c.records[i]);
    return true;
}

void EmergencyContact::invalidateCache()
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    // The records stay in place until the next refresh, which takes 0 as never loaded and reads
    // them again.
    c.loadedAt = 0;
}
