// Records of a table: values loaded from a row, the key they were read with.
#include "dorvex/DBDataObject.h"

#include "DBRecordSetData.h"
#include "DBValues.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db {

void DBDataObject::clear()
{
    zeviq::ZKDataObject::clear();
    m_loaded = false;
}

void DBDataObject::set(const zeviq::ZKString &name, const zeviq::ZKValue &value)
{
    if (count() == 0)
        makeRoomForColumns();
    zeviq::ZKDataObject::set(name, value);
    m_changed = true;
}

// A record comes to hold about as many values as its table has columns: room for them at once
// instead of growing value by value.
void DBDataObject::makeRoomForColumns()
{
    if (hasRoom())
        return;
    db_fielddef *defs = nullptr;
    int columns = 0;
    if (getTableFieldDefs(defs))
        for (const db_fielddef *f = defs; f && f->name; ++f)
            ++columns;
    reserve(columns);
}

void DBDataObject::takeDefaults(const Defaults &defaults)
{
    makeRoomForColumns();
    zeviq::ZKDataObject::takeDefaults(defaults);
}

namespace {

// The last matching of columns onto a set of definitions, on this thread. A record class reads
// one select's columns set after set, and matching them anew costs each column a look through
// every definition. A set of definitions may be made again in the same place with other
// columns, so it is compared as well.
struct KnownMapping {
    std::vector<std::pair<std::string, int>> defs;
    QStringList columns;
    std::vector<std::pair<zeviq::ZKString, int>> mapping;
    bool distinctNames = false;

    bool matches(const db_fielddef *f) const
    {
        for (const auto &[name, type] : defs) {
            if (!f->name || name != f->name || type != f->type)
                return false;
            ++f;
        }
        return f->name == nullptr;
    }
    void remember(const db_fielddef *f, const DBRecordSet::Data &d)
    {
        defs.clear();
        for (; f->name; ++f)
            defs.emplace_back(f->name, f->type);
        columns = d.columns;
        mapping = d.mapping;
        distinctNames = d.distinctNames;
    }
};

KnownMapping *knownMapping(const db_fielddef *defs)
{
    thread_local std::unordered_map<const db_fielddef *, KnownMapping> known;
    // Definitions made afresh at new places would otherwise gather here without end.
    if (known.size() >= 512 && known.find(defs) == known.end())
        known.clear();
    return &known[defs];
}

} // namespace

// The values of a row's cells under names shared with the other records of the set, after
// the values that clear() gives the record, as storing each cell in turn would leave them.
// False, the record cleared, when the row's columns are too many to share or a cell has no
// value of its column's type.
bool DBDataObject::loadSharing(DBRecordSet::Data &d, const DBCell *cells)
{
    constexpr size_t kMostColumns = 128;
    const size_t columns = d.mapping.size();
    if (columns > kMostColumns)
        return false;
    uint64_t present[2] = {0, 0};
    for (size_t i = 0; i < columns; ++i)
        if (cells[i].kind != DBCell::Null)
            present[i / 64] |= uint64_t(1) << (i % 64);
    const size_t given = static_cast<size_t>(count());
    const DBRecordSet::Data::SharedNames *shared = nullptr;
    for (const auto &s : d.sharedNames) {
        if (s.present[0] != present[0] || s.present[1] != present[1] || s.given != given)
            continue;
        size_t k = 0;
        while (k < given && s.names->at(k) == nameAt(k))
            ++k;
        if (k == given) {
            shared = &s;
            break;
        }
    }
    if (!shared) {
        // Rows of many patterns of NULLs are read with names of their own.
        constexpr size_t kMostPatterns = 16;
        if (d.sharedNames.size() >= kMostPatterns)
            return false;
        DBRecordSet::Data::SharedNames made{{present[0], present[1]}, given, {}, nullptr};
        std::vector<zeviq::ZKString> names;
        for (size_t k = 0; k < given; ++k)
            names.push_back(nameAt(k));
        made.places.assign(columns, 0);
        for (size_t i = 0; i < columns; ++i) {
            if (cells[i].kind == DBCell::Null)
                continue;
            const zeviq::ZKString &name = d.mapping[i].first;
            size_t k = 0;
            while (k < given && !(names[k] == name))
                ++k;
            if (k == given) {
                k = names.size();
                names.push_back(name);
            }
            made.places[i] = k;
        }
        made.names = std::make_shared<const zeviq::ZKDataObject::Names>(std::move(names));
        d.sharedNames.push_back(std::move(made));
        shared = &d.sharedNames.back();
    }
    takeNames(shared->names);
    for (size_t i = 0; i < columns; ++i) {
        if (cells[i].kind == DBCell::Null)
            continue;
        if (!dbFromCell(d.cells, cells[i], d.mapping[i].second, sharedSlot(shared->places[i]))) {
            clear();
            return false;
        }
    }
    return true;
}

bool DBDataObject::loadCurrentRecord(DBRecordSet &rows)
{
    if (!rows.hasCurrent())
        return false;
    // The key this load saves replaces the one saved before, which need not be taken.
    m_keyPending = false;
    stopWatching();
    clear();
    DBRecordSet::Data *d = rows.data();
    const DBRecord &row = rows.current();
    db_fielddef *defs = nullptr;
    if (!getTableFieldDefs(defs))
        defs = nullptr;
    // The rows of one set share their columns, so they are matched to the definitions once.
    const void *key = defs ? static_cast<const void *>(defs) : static_cast<const void *>(d);
    if (d->mappedFor != key || d->mapping.size() != static_cast<size_t>(d->columns.size())) {
        KnownMapping *known = defs ? knownMapping(defs) : nullptr;
        if (known && known->columns == d->columns && known->matches(defs)) {
            d->mapping = known->mapping;
            d->distinctNames = known->distinctNames;
        } else {
            d->mapping.clear();
            for (int i = 0; i < d->columns.size(); ++i) {
                std::pair<zeviq::ZKString, int> m(row.columnName(i), 0);
                for (const db_fielddef *f = defs; f && f->name; ++f)
                    if (d->columns.at(i).compare(QLatin1String(f->name), Qt::CaseInsensitive) ==
                        0) {
                        m = {zeviq::ZKString(f->name), f->type};
                        break;
                    }
                d->mapping.push_back(std::move(m));
            }
            d->distinctNames = true;
            for (size_t i = 0; i < d->mapping.size(); ++i)
                for (size_t k = 0; k < i; ++k)
                    if (d->mapping[k].first == d->mapping[i].first)
                        d->distinctNames = false;
            if (known)
                known->remember(defs, *d);
        }
        d->mappedFor = key;
        d->sharedNames.clear();
    }
    const DBCell *cells = dbRowCells(*d, row.m_row);
    const size_t columns = cells ? d->mapping.size() : 0;
    if (d->distinctNames && columns > 0 && loadSharing(*d, cells)) {
        m_loaded = true;
        m_changed = false;
        saveIdentifier();
        return true;
    }
    // Into an empty record, columns of distinct names need not be looked for first.
    const bool fresh = d->distinctNames && count() == 0;
    reserve(static_cast<int>(columns));
    for (size_t i = 0; i < columns; ++i) {
        if (cells[i].kind == DBCell::Null)
            continue;
        const auto &[name, type] = d->mapping[i];
        if (fresh) {
            // Into the room the last row's value left, so that text reuses it.
            if (!dbFromCell(d->cells, cells[i], type, appendSlot(name)))
                dropLast();
            continue;
        }
        zeviq::ZKValue v;
        if (dbFromCell(d->cells, cells[i], type, v))
            store(name, std::move(v));
    }
    m_loaded = true;
    m_changed = false;
    saveIdentifier();
    return true;
}

zeviq::ZKStringArray DBDataObject::keyColumns() const
{
    zeviq::ZKStringArray keys;
    db_indexdef *defs = nullptr;
    const db_indexdef *key = nullptr;
    if (getTableIndexDefs(defs) && defs) {
        for (const db_indexdef *i = defs; i->name && !key; ++i)
            if (QLatin1String(i->name).compare(QLatin1String("primary"), Qt::CaseInsensitive) == 0)
                key = i;
        for (const db_indexdef *i = defs; i->name && !key; ++i)
            if (i->unique)
                key = i;
    }
    if (!key || !key->columns) {
        keys.add(zeviq::ZKString("id"));
        return keys;
    }
    std::string_view columns(key->columns);
    while (!columns.empty()) {
        const size_t comma = columns.find(',');
        const std::string_view one = columns.substr(0, comma);
        if (!one.empty())
            keys.add(zeviq::ZKString(one).stripped());
        if (comma == std::string_view::npos)
            break;
        columns.remove_prefix(comma + 1);
    }
    return keys;
}

namespace {

// The key columns of a class's index definitions. Definitions are static, so the columns are
// worked out once per process; a thread remembers the class it last saw without the lock.
const std::vector<zeviq::ZKString> &keyColumnsOf(const DBDataObject &record,
                                                 const db_indexdef *defs)
{
    struct Seen {
        const db_indexdef *defs;
        const std::vector<zeviq::ZKString> *columns;
    };
    thread_local Seen seen{nullptr, nullptr};
    if (seen.columns && seen.defs == defs)
        return *seen.columns;
    static std::mutex mutex;
    static std::map<const db_indexdef *, std::vector<zeviq::ZKString>> known;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = known.find(defs);
    if (it == known.end())
        it = known.emplace(defs, record.keyColumns().toVector()).first;
    seen = {defs, &it->second};
    return it->second;
}

} // namespace

void DBDataObject::saveIdentifier()
{
    m_keyPending = true;
    watchChanges();
}

void DBDataObject::changing() { takeKey(); }

void DBDataObject::takeKey() const
{
    if (!m_keyPending)
        return;
    m_keyPending = false;
    db_indexdef *defs = nullptr;
    getTableIndexDefs(defs);
    SavedKey &saved = m_savedId.make();
    saved.clear();
    for (const zeviq::ZKString &c : keyColumnsOf(*this, defs))
        if (const zeviq::ZKValue *v = find(c))
            saved.appendSlot(c) = *v;
}

zeviq::ZKValue DBDataObject::getSavedIdentifier(const zeviq::ZKString &column) const
{
    takeKey();
    zeviq::ZKValue v;
    if (const SavedKey *saved = m_savedId.get())
        saved->get(column, v);
    return v;
}

const zeviq::ZKDataObject &DBDataObject::savedIdentifier() const
{
    takeKey();
    static const SavedKey none;
    const SavedKey *saved = m_savedId.get();
    return saved ? *saved : none;
}

namespace {

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

bool isAscii(const std::u16string &text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// A name against an ASCII column name, ignoring case; null when the column's name is not ASCII.
// Between ASCII texts Unicode's case folding is ASCII's, so this is what equalsIgnoreCase says.
std::optional<bool> sameAsciiName(const std::u16string &name, const char *column)
{
    size_t i = 0;
    bool same = true;
    for (; column[i]; ++i) {
        const auto c = static_cast<unsigned char>(column[i]);
        if (c >= 0x80)
            return std::nullopt;
        if (same && (i >= name.size() || asciiLower(c) != asciiLower(name[i])))
            same = false;
    }
    return same && i == name.size();
}

} // namespace

int DBDataObject::getFieldType(const zeviq::ZKString &name) const
{
    db_fielddef *defs = nullptr;
    if (!getTableFieldDefs(defs) || !defs)
        return 0;
    // Records ask this at every value they set: ASCII names are compared where they stand.
    const bool ascii = isAscii(name.u16());
    const char16_t first = ascii && !name.u16().empty() ? asciiLower(name.u16()[0]) : 0;
    for (const db_fielddef *f = defs; f->name; ++f) {
        // Two ASCII letters that differ in any case tell the names apart, whatever follows.
        const auto lead = static_cast<unsigned char>(f->name[0]);
        if (first && lead != 0 && lead < 0x80 && asciiLower(lead) != first)
            continue;
        const std::optional<bool> same = ascii ? sameAsciiName(name.u16(), f->name) : std::nullopt;
        if (same ? *same : name.equalsIgnoreCase(zeviq::ZKString(f->name)))
            return f->type;
    }
    return 0;
}

bool DBDataObject::isTableField(const zeviq::ZKString &name) const
{
    return getFieldType(name) != 0;
}

bool DBDataObject::getTableFieldDefs(zeviq::ZKArray<DBTableField> &fields) const
{
    fields.clear();
    db_fielddef *defs = nullptr;
    if (!getTableFieldDefs(defs) || !defs)
        return false;
    for (const db_fielddef *f = defs; f->name; ++f)
        fields.add(DBTableField{zeviq::ZKString(f->name), f->type, f->size, f->flags});
    return true;
}

bool DBDataObject::getTableIndexDefs(zeviq::ZKArray<DBTableIndex> &indexes) const
{
    indexes.clear();
    db_indexdef *defs = nullptr;
    if (!getTableIndexDefs(defs) || !defs)
        return false;
    for (const db_indexdef *i = defs; i->name; ++i)
        indexes.add(DBTableIndex{zeviq::ZKString(i->name),
                                 zeviq::ZKString(i->columns ? i->columns : ""), i->unique != 0});
    return true;
}

bool DBDataObject::getTableFieldDefs(db_fielddef *&defs) const
{
    defs = nullptr;
    return false;
}

bool DBDataObject::getTableIndexDefs(db_indexdef *&defs) const
{
    defs = nullptr;
    return false;
}

} // namespace db
