// Named values with typed readings, kept in the order their names were first set.
#include "zeviq/ZKDataObject.h"

#include <algorithm>

#include "zeviq/ZKFlags32.h"

namespace zeviq {

// Keeps the live values in the first m_count slots of m_values; slots past that are spare room.
// The names of the leading positions may come from a Names object shared through m_shared, and the
// others stand in m_names at the same position as their value. Indexes of names are built only
// past kScanned names. A write either overwrites the slot found for the name or appends one, and
// whatever would alter a shared name goes through ownNames() first. Copies take just the live
// slots and go on sharing the same Names object.
ZKDataObject::ZKDataObject(const ZKDataObject &other)
    : ZKObject(other),
      m_values(other.m_values.begin(),
               other.m_values.begin() + static_cast<std::ptrdiff_t>(other.m_count)),
      m_names(other.m_names.begin(),
              other.m_names.begin() +
                  static_cast<std::ptrdiff_t>(std::min(other.m_count, other.m_names.size()))),
      m_count(other.m_count), m_shared(other.m_shared), m_index(other.m_index),
      m_watched(other.m_watched)
{
}

ZKDataObject &ZKDataObject::operator=(const ZKDataObject &other)
{
    // A vector may not be assigned from a range of itself, so self-assignment has to leave before
    // the assign() calls below.
    if (this == &other)
        return *this;
    willChange();
    ZKObject::operator=(other);
    m_values.assign(other.m_values.begin(),
                    other.m_values.begin() + static_cast<std::ptrdiff_t>(other.m_count));
    // m_names can be shorter than m_count, since names covered by m_shared need no entry in it.
    // The minimum keeps the range inside the vector.
    m_names.assign(other.m_names.begin(),
                   other.m_names.begin() +
                       static_cast<std::ptrdiff_t>(std::min(other.m_count, other.m_names.size())));
    m_count = other.m_count;
    m_shared = other.m_shared;
    m_index = other.m_index;
    m_watched = other.m_watched;
    return *this;
}

ZKDataObject::ZKDataObject(ZKDataObject &&other) noexcept
    : ZKObject(other), m_values(std::move(other.m_values)), m_names(std::move(other.m_names)),
      m_count(other.m_count), m_shared(std::move(other.m_shared)),
      m_index(std::move(other.m_index)), m_watched(other.m_watched)
{
    // Moving the vectors does not touch the source's m_count. Without this reset the source would
    // still count values it has given away.
    other.forgetAll();
}

ZKDataObject &ZKDataObject::operator=(ZKDataObject &&other)
{
    if (this == &other)
        return *this;
    willChange();
    ZKObject::operator=(other);
    m_values = std::move(other.m_values);
    m_names = std::move(other.m_names);
    m_count = other.m_count;
    m_shared = std::move(other.m_shared);
    m_index = std::move(other.m_index);
    m_watched = other.m_watched;
    other.forgetAll();
    return *this;
}

void ZKDataObject::forgetAll() noexcept
{
    m_values.clear();
    m_names.clear();
    m_count = 0;
    m_shared.reset();
    m_index.clear();
    m_watched = false;
}

// Positions in the list are the positions of the values, so the order given here is binding. Up to
// kScanned names no index is made.
ZKDataObject::Names::Names(std::vector<ZKString> names) : m_names(std::move(names))
{
    if (m_names.size() > kScanned)
        for (size_t i = 0; i < m_names.size(); ++i)
            m_index.emplace(m_names[i], i);
}

// Names and values are pushed in step, so value i belongs to name i. The names end up in one
// immutable Names object that can be shared by pointer.
ZKDataObject::Defaults::Defaults(std::initializer_list<std::pair<const char *, ZKValue>> values)
{
    std::vector<ZKString> names;
    for (const auto &[name, value] : values) {
        names.emplace_back(name);
        m_values.push_back(value);
    }
    m_names = std::make_shared<const Names>(std::move(names));
}

// Makes the first names->size() slots live under the shared names; a null pointer leaves no live
// value. Slots are added when too few but never reset, so a reused slot holds its earlier value
// until it is written. The size has to be read before the pointer is moved away.
void ZKDataObject::takeNames(std::shared_ptr<const Names> names)
{
    willChange();
    if (!m_index.empty())
        m_index.clear();
    m_count = names ? names->size() : 0;
    if (m_values.size() < m_count)
        m_values.resize(m_count);
    m_shared = std::move(names);
}

// Copies the shared names into the front of m_names, so that names can be removed without touching
// the object others may hold. Names past the shared ones already stand at their final positions.
// The index covered only those later names, so it is rebuilt over all m_count of them.
void ZKDataObject::ownNames()
{
    if (!m_shared)
        return;
    if (m_names.size() < m_count)
        m_names.resize(m_count);
    for (size_t i = 0; i < m_shared->size(); ++i)
        m_names[i] = m_shared->at(i);
    m_shared.reset();
    m_index.clear();
    if (m_count > kScanned)
        for (size_t k = 0; k < m_count; ++k)
            m_index.emplace(m_names[k], k);
}

int ZKDataObject::indexed(const ZKString &name) const { return m_index.find(name); }

void ZKDataObject::store(const ZKString &name, ZKValue &&value)
{
    willChange();
    const int i = position(name);
    if (i >= 0) {
        m_values[static_cast<size_t>(i)] = std::move(value);
        return;
    }
    appendSlot(name) = std::move(value);
}

// Out of the way of the loaders' path, which finds room left by clear().
ZKValue &ZKDataObject::grow(const ZKString &name)
{
    // Relies on m_values having no spare slot: only then is the new back() the slot at m_count,
    // matching the name stored below.
    m_values.emplace_back();
    if (m_names.size() < m_values.size())
        m_names.resize(m_values.size());
    m_names[m_count] = name;
    ++m_count;
    indexLast();
    return m_values.back();
}

// Takes the last value out of the count but leaves its slot and name in place as spare room. Does
// nothing to an empty object beyond the willChange() call.
void ZKDataObject::dropLast()
{
    willChange();
    if (m_count == 0)
        return;
    // The last name is a shared one here, so the names must become our own before the count can
    // fall below the shared list.
    if (m_count <= sharedCount())
        ownNames();
    --m_count;
    // Back within the scanning limit the whole index goes, which lets indexLast() rebuild it in
    // full later. Otherwise just the dropped name leaves it; m_names[m_count] still holds that
    // name.
    if (m_count - sharedCount() <= kScanned)
        m_index.clear();
    else
        m_index.erase(m_names[m_count]);
}

// Keeps the index of names covering every value once there are more than a scan is for.
void ZKDataObject::indexLast()
{
    // Only names after the shared ones count here. The first name past the limit finds an empty
    // index and enters all of them; each later one adds only itself.
    const size_t shared = sharedCount();
    if (m_count - shared <= kScanned)
        return;
    if (m_index.empty())
        for (size_t k = shared; k < m_count; ++k)
            m_index.emplace(m_names[k], k);
    else
        m_index.emplace(m_names[m_count - 1], m_count - 1);
}

bool ZKDataObject::remove(const ZKString &name)
{
    const int i = position(name);
    if (i < 0)
        return false;
    // Called only once the name is known to exist, so a failed removal changes nothing.
    willChange();
    ownNames();
    m_values.erase(m_values.begin() + i);
    if (static_cast<size_t>(i) < m_names.size())
        m_names.erase(m_names.begin() + i);
    --m_count;
    // Every value after the removed one moves down a place: removing position 1 of 4 turns 2 and 3
    // into 1 and 2. The stored positions are stale, and the emptied index makes indexLast() enter
    // all names again if there are still enough.
    m_index.clear();
    indexLast();
    return true;
}

bool ZKDataObject::get(const ZKString &name, ZKValue &value) const
{
    const ZKValue *v = find(name);
    if (!v)
        return false;
    value = *v;
    return true;
}

void ZKDataObject::set(const ZKString &name, const ZKValue &value)
{
    willChange();
    const int i = position(name);
    if (i >= 0) {
        m_values[static_cast<size_t>(i)] = value;
        return;
    }
    if (m_count < m_values.capacity()) { // room enough: no value of ours moves
        appendSlot(name) = value;
        return;
    }
    ZKValue copy(value); // the value may be one of ours, which growing moves
    appendSlot(name) = std::move(copy);
}

// The fallback serves only a missing name. A value that is present gives whatever its own
// conversion yields, and the other typed getters follow the same rule.
ZKString ZKDataObject::getString(const ZKString &name, const ZKString &fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toString() : fallback;
}

ZKString ZKDataObject::getString(const ZKString &name) const
{
    const ZKValue *v = find(name);
    return v ? v->toString() : ZKString();
}

int32_t ZKDataObject::getInt32(const ZKString &name, int32_t fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toInt32() : fallback;
}

uint32_t ZKDataObject::getUInt32(const ZKString &name, uint32_t fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toUInt32() : fallback;
}

double ZKDataObject::getDouble(const ZKString &name, double fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toDouble() : fallback;
}

ZKMoney ZKDataObject::getMoney(const ZKString &name) const
{
    const ZKValue *v = find(name);
    return v ? v->toMoney() : ZKMoney();
}

ZKValue ZKDataObject::getValue(const ZKString &name) const
{
    const ZKValue *v = find(name);
    return v ? *v : ZKValue();
}

ZKDate ZKDataObject::getDate(const ZKString &name) const
{
    const ZKValue *v = find(name);
    return v ? v->toDate() : ZKDate();
}

ZKLocalTime ZKDataObject::getTime(const ZKString &name) const
{
    const ZKValue *v = find(name);
    return v ? v->toLocalTime() : ZKLocalTime(false);
}

bool ZKDataObject::getBoolean(const ZKString &name, bool fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toBoolean() : fallback;
}

// Returns whether the name exists, not the state of the bit; `on` is left untouched when it does
// not.
bool ZKDataObject::getFlag(const ZKString &name, int bit, bool &on) const
{
    ZKValue v;
    if (!get(name, v))
        return false;
    on = ZKFlags32(v.toUInt32()).getBit(bit);
    return true;
}

// Reads the whole number, changes one bit and stores it back, so the other bits survive. A missing
// name starts from a default ZKValue and is added by set().
void ZKDataObject::setFlag(const ZKString &name, int bit, bool on)
{
    ZKValue v;
    get(name, v);
    ZKFlags32 flags(v.toUInt32());
    flags.setBit(bit, on);
    set(name, ZKValue(flags.value()));
}

bool ZKDataObject::isFlagSet(const ZKString &name, int bit) const
{
    bool on = false;
    return getFlag(name, bit, on) && on;
}

int64_t ZKDataObject::getInt64(const ZKString &name, int64_t fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toInt64() : fallback;
}

ZKStringArray ZKDataObject::names() const
{
    ZKStringArray out;
    for (size_t i = 0; i < m_count; ++i)
        out.add(nameAt(i));
    return out;
}

} // namespace zeviq
