// The web login and member-flag records, the process-wide flag cache and the flag columns.
#include "dabrik/WSMember.h"

#include <deque>
#include <mutex>
#include <string>

#include "brisco/ZKAppConfig.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "zeviq/ZKLog.h"

using zeviq::ZKString;

// Names are compared exactly on every engine: the web site may write spellings that differ in
// letter case only.
db::db_fielddef WSMemberFlag::FieldDefs[] = {
    {"name", db::DB_TYPE_TEXT, 64, db::DB_FIELD_EXACT_TEXT},
    {"title", db::DB_TYPE_TEXT, 128, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef WSMemberFlag::IndexDefs[] = {
    {"primary", "name", 1},
    {nullptr, nullptr, 0},
};

// The password column holds the Argon2id string, longer than the 64 characters of a text.
db::db_fielddef WSMember::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"site", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},
    {"username", db::DB_TYPE_TEXT, 64, 0},
    {"password", db::DB_TYPE_PASSWORD, 64, 0},
    {"regcode", db::DB_TYPE_TEXT, 256, 0},
    {"active", db::DB_TYPE_BOOLEAN, 1, 0},
    {"verified", db::DB_TYPE_BOOLEAN, 1, 0},
    {"administrator", db::DB_TYPE_BOOLEAN, 1, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef WSMember::IndexDefs[] = {
    {"primary", "id,site", 1},
    {"secondary", "username", 1},
    {nullptr, nullptr, 0},
};

namespace {

constexpr int64_t FlagCacheMicroseconds = 60LL * 1000 * 1000;

// The flags as last read and the flag columns made of them, under one lock with the time of
// the reading, so that the age test and the reload are one step.
// The column definitions with the flag columns are made anew when the columns change and
// kept for the process, since records and the database library's statements hold on to them.
struct FlagCache {
    std::mutex mutex;
    zeviq::ZKArray<WSMemberFlag> flags;
    std::vector<ZKString> columns;
    bool filled = false;
    int64_t filledAt = 0;
    db::db_fielddef *defs = WSMember::FieldDefs;
    std::deque<std::vector<db::db_fielddef>> made;
    std::deque<std::string> names;
};

// The definitions of the columns given: the table's own, then one boolean column each.
db::db_fielddef *definitionsWith(FlagCache &cache, const std::vector<ZKString> &columns)
{
    if (columns.empty())
        return WSMember::FieldDefs;
    std::vector<db::db_fielddef> defs;
    for (const db::db_fielddef *f = WSMember::FieldDefs; f->name; ++f)
        defs.push_back(*f);
    for (const ZKString &column : columns) {
        cache.names.push_back(column.toUtf8());
        defs.push_back({cache.names.back().c_str(), db::DB_TYPE_BOOLEAN, 1, 0});
    }
    defs.push_back({nullptr, db::DB_TYPE_END, 0, 0});
    cache.made.push_back(std::move(defs));
    return cache.made.back().data();
}

FlagCache &flagCache()
{
    static FlagCache cache;
    return cache;
}

void logSkippedFlag(const ZKString &name, const char *why)
{
    const util::ZKAppConfig *config = theDabrik.getAppConfig();
    zeviq::ZKLog::log(config ? config->getLog() : nullptr, zeviq::ZKLog::Warn,
                      "wsmemberflag: the flag %s makes no column of wsmember: %s", name.quote(),
                      why);
}

// Reads the flags again when the last reading is more than 60 seconds old; the caller holds
// the cache's lock, so that the test, the reading and what the caller then takes are one
// step.
void refreshFlags(FlagCache &cache)
{
    if (!theDabrik.getDB())
        return;
    const int64_t now = DabrikClock::nowTime().microseconds();
    if (cache.filled && now - cache.filledAt <= FlagCacheMicroseconds)
        return;
    zeviq::ZKArray<WSMemberFlag> flags;
    WSMemberFlag::loadRecords(flags, ZKString(), " ORDER BY title");
    std::vector<ZKString> columns;
    for (int i = 0; i < flags.size(); ++i) {
        const ZKString name = flags[i].name();
        if (!WSMemberFlag::isColumnName(name)) {
            logSkippedFlag(name, "a name is 1 to 59 of A-Z, a-z, 0-9 and _");
            continue;
        }
        const ZKString column = "flag_" + name;
        bool twice = false;
        for (const ZKString &made : columns)
            twice = twice || made.equalsIgnoreCase(column);
        if (twice) {
            logSkippedFlag(name, "another flag's name differs from it only in letter case");
            continue;
        }
        columns.push_back(column);
    }
    cache.flags = flags;
    if (columns != cache.columns || cache.defs == WSMember::FieldDefs)
        cache.defs = definitionsWith(cache, columns);
    cache.columns = std::move(columns);
    cache.filled = true;
    cache.filledAt = now;
}

} // namespace

bool WSMemberFlag::isColumnName(const ZKString &name)
{
    const std::u16string &s = name.u16();
    if (s.empty() || static_cast<int>(s.size()) > MaxColumnName)
        return false;
    for (char16_t c : s)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
              c == u'_'))
            return false;
    return true;
}

bool WSMemberFlag::loadRecords(zeviq::ZKArray<WSMemberFlag> &records, const ZKString &where,
                               const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString(" order by name") : order);
}

void WSMember::clear()
{
    DataRecord::clear();
    saveIdentifier();
    id(0);
    site(0);
    active(true);
    setChanged(false);
}

bool WSMember::load(int memberId, int memberSite)
{
    return loadCheckedWhere(ZKString::format("where %s = %d and %s = %d", identifier("id"),
                                             memberId, identifier("site"), memberSite),
                            true);
}

bool WSMember::password(const ZKString &text) { return setPasswordHash("password", text); }

// A password the web site stored in clear goes at its first match.
bool WSMember::checkPassword(const ZKString &text)
{
    return matchPassword("password", text, [this] { return save(); });
}

bool WSMember::getTableFieldDefs(zeviq::ZKArray<db::DBTableField> &fields) const
{
    fields.clear();
    FlagCache &cache = flagCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    refreshFlags(cache);
    for (const db::db_fielddef *f = cache.defs; f->name; ++f) {
        db::DBTableField field;
        field.name = ZKString(f->name);
        field.type = f->type;
        field.size = f->size;
        field.flags = f->flags;
        fields.add(field);
    }
    return true;
}

bool WSMember::getTableFieldDefs(db::db_fielddef *&defs) const
{
    FlagCache &cache = flagCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    defs = cache.defs;
    return true;
}

void WSMember::updateMemberFlags()
{
    FlagCache &cache = flagCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    refreshFlags(cache);
}

void WSMember::loadMemberFlags(zeviq::ZKArray<WSMemberFlag> &flags)
{
    FlagCache &cache = flagCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    refreshFlags(cache);
    flags = cache.flags;
}

void WSMember::forgetMemberFlags()
{
    FlagCache &cache = flagCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    cache.flags.clear();
    cache.columns.clear();
    cache.defs = FieldDefs;
    cache.filled = false;
}
