// zeviq::ZKDataObject: named values with typed readings, the base of record classes.
#ifndef ZEVIQ_ZKDATAOBJECT_H
#define ZEVIQ_ZKDATAOBJECT_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zeviq/ZKBox.h"
#include "zeviq/ZKObject.h"
#include "zeviq/ZKStringArray.h"
#include "zeviq/ZKValue.h"

namespace zeviq {

// Named values with typed readings. A name that is not set reads as the default given,
// or as 0, empty text or the empty date. Names compare exactly and keep the order in
// which they were first set. Record classes derive from it and may override the readings.
// An object belongs to one thread at a time: it has no lock of its own.
class ZKDataObject : public ZKObject {
public:
    ZKDataObject() = default;
    ZKDataObject(const ZKDataObject &other);
    ZKDataObject &operator=(const ZKDataObject &other);
    // The values taken over, leaving the other object empty: arrays of records that grow or
    // drop rows move them instead of copying every value.
    ZKDataObject(ZKDataObject &&other) noexcept;
    ZKDataObject &operator=(ZKDataObject &&other);
    ~ZKDataObject() override = default;

    // The names of the values that a loader gives every record of one source, in order. The
    // records share it instead of each keeping copies of the names and an index of its own.
    // It never changes once made, so records holding it may be read on any thread.
    class Names {
    public:
        explicit Names(std::vector<ZKString> names);
        size_t size() const { return m_names.size(); }
        const ZKString &at(size_t i) const { return m_names[i]; }
        // -1 when the name is not one of them.
        int position(const ZKString &name) const
        {
            if (!m_index.empty()) {
                const auto it = m_index.find(name);
                return it == m_index.end() ? -1 : static_cast<int>(it->second);
            }
            for (size_t i = 0; i < m_names.size(); ++i)
                if (sameName(m_names[i].u16(), name.u16()))
                    return static_cast<int>(i);
            return -1;
        }

    private:
        std::vector<ZKString> m_names;
        std::unordered_map<ZKString, size_t> m_index;
    };

    // Values that a class gives each of its records as it clears them, under names that all
    // those records share.
    class Defaults {
    public:
        Defaults(std::initializer_list<std::pair<const char *, ZKValue>> values);

    private:
        friend class ZKDataObject;
        std::shared_ptr<const Names> m_names;
        std::vector<ZKValue> m_values;
    };

    // Forgets every value.
    virtual void clear()
    {
        willChange();
        m_count = 0;
        m_shared.reset();
        if (!m_index.empty())
            m_index.clear();
    }
    // False, leaving `value` untouched, when the name is not set.
    virtual bool get(const ZKString &name, ZKValue &value) const;
    virtual void set(const ZKString &name, const ZKValue &value);
    virtual ZKString getString(const ZKString &name, const ZKString &fallback) const;
    virtual ZKString getString(const ZKString &name) const;
    virtual int32_t getInt32(const ZKString &name, int32_t fallback = 0) const;
    virtual uint32_t getUInt32(const ZKString &name, uint32_t fallback = 0) const;
    virtual double getDouble(const ZKString &name, double fallback = 0) const;
    virtual ZKMoney getMoney(const ZKString &name) const;
    // The value itself; the empty value when the name is not set.
    virtual ZKValue getValue(const ZKString &name) const;
    virtual ZKDate getDate(const ZKString &name) const;
    virtual ZKLocalTime getTime(const ZKString &name) const;
    virtual bool getBoolean(const ZKString &name, bool fallback = false) const;
    // Bit `bit` of the value read as an unsigned 32-bit integer. getFlag gives false when
    // the name is not set and leaves `on` untouched; setFlag on an unset name starts from 0.
    virtual bool getFlag(const ZKString &name, int bit, bool &on) const;
    virtual void setFlag(const ZKString &name, int bit, bool on);
    virtual bool isFlagSet(const ZKString &name, int bit) const;

    int64_t getInt64(const ZKString &name, int64_t fallback = 0) const;
    bool contains(const ZKString &name) const { return find(name) != nullptr; }
    bool remove(const ZKString &name);
    int count() const { return static_cast<int>(m_count); }
    // The names set, in the order they were first set.
    ZKStringArray names() const;
    // The value stored under the name, null when the name is not set; it stays valid until
    // the object is changed.
    const ZKValue *find(const ZKString &name) const;

protected:
    // Stores a value, taking it over, without the checks or flags of an overridden set().
    void store(const ZKString &name, ZKValue &&value);
    // For a loader that knows the name is not set yet: the value of a new last entry, holding
    // whatever a cleared entry left in its place (so that text keeps its room), for the loader
    // to overwrite. dropLast() takes the entry back when the loader has no value for it.
    ZKValue &appendSlot(const ZKString &name);
    void dropLast();
    // For a loader: forgets every value and makes one of each of the names, in their order,
    // each holding whatever an earlier value left in its place, for the loader to overwrite
    // through sharedSlot(). Names must hold distinct names.
    void takeNames(std::shared_ptr<const Names> names);
    ZKValue &sharedSlot(size_t i) { return m_values[i]; }
    // Forgets every value and takes the defaults' values, as setting each in turn would.
    void takeDefaults(const Defaults &defaults)
    {
        takeNames(defaults.m_names);
        std::copy(defaults.m_values.begin(), defaults.m_values.end(), m_values.begin());
    }
    // The i-th value and its name, i below count().
    const ZKValue &valueAt(size_t i) const { return m_values[i]; }
    const ZKString &nameAt(size_t i) const
    {
        return i < sharedCount() ? m_shared->at(i) : m_names[i];
    }
    // Makes room for that many values at once, when the object has none yet.
    void reserve(int count)
    {
        if (!hasRoom() && count > 0)
            m_values.reserve(static_cast<size_t>(count));
    }
    bool hasRoom() const { return m_values.capacity() > 0; }
    // For a class that keeps something worked out from the values as they are: changing() is
    // called once before the next change of any value (a set, store, removal, clear, slot
    // taken or dropped, or an assignment over the object), and then not again until
    // watchChanges() asks again. A copy watches as its original does.
    void watchChanges() { m_watched = true; }
    void stopWatching() { m_watched = false; }
    virtual void changing() {}

private:
    void willChange()
    {
        if (m_watched) {
            m_watched = false;
            changing();
        }
    }
    // Left empty and unwatched, as a moved-from object is.
    void forgetAll() noexcept;
    // Up to this many values a scan finds a name faster than a hash would.
    static constexpr size_t kScanned = 16;

    // Equality alone. Names are short, and every reading compares a few: a name of 4 to 8
    // units is compared as two overlapping 8-byte words, a shorter one unit by unit, which
    // is several times cheaper than a call to memcmp.
    static bool sameName(const std::u16string &a, const std::u16string &b)
    {
        const size_t n = a.size();
        if (n != b.size())
            return false;
        if (n < 4) {
            for (size_t i = 0; i < n; ++i)
                if (a[i] != b[i])
                    return false;
            return true;
        }
        if (n > 8)
            return std::memcmp(a.data(), b.data(), n * sizeof(char16_t)) == 0;
        const size_t last = n - 4;
        return word(a.data()) == word(b.data()) && word(a.data() + last) == word(b.data() + last);
    }
    static uint64_t word(const char16_t *p)
    {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    int position(const ZKString &name) const;
    int indexed(const ZKString &name) const;
    ZKValue &grow(const ZKString &name);
    void indexLast();
    size_t sharedCount() const { return m_shared ? m_shared->size() : 0; }
    // Gives every value its own name again, before a change that shared names cannot follow.
    void ownNames();

    // The first m_count entries are the values; clear() keeps the entries after them for the
    // next values to reuse, as records are cleared and refilled row after row. The first
    // sharedCount() of them are named by m_shared, the others by m_names at their positions
    // (which may be shorter than m_values while only shared names are used).
    std::vector<ZKValue> m_values;
    std::vector<ZKString> m_names;
    size_t m_count = 0;
    std::shared_ptr<const Names> m_shared;
    // Positions by name of the values with names of their own, kept only once there are more
    // of them than a scan finds quickly: held apart, so that the many records that never need
    // one stay small.
    class Index {
    public:
        bool empty() const { return !m_map.get() || m_map.get()->empty(); }
        // Keeps the room, for a record refilled row after row.
        void clear()
        {
            if (Map *map = m_map.get())
                map->clear();
        }
        // -1 when the name is not indexed.
        int find(const ZKString &name) const
        {
            const Map *map = m_map.get();
            if (!map)
                return -1;
            const auto it = map->find(name);
            return it == map->end() ? -1 : static_cast<int>(it->second);
        }
        void emplace(const ZKString &name, size_t position)
        {
            m_map.make().emplace(name, position);
        }
        void erase(const ZKString &name)
        {
            if (Map *map = m_map.get())
                map->erase(name);
        }

    private:
        using Map = std::unordered_map<ZKString, size_t>;
        ZKBox<Map> m_map;
    };
    Index m_index;
    bool m_watched = false;
};

// The look-ups that every reading makes and the loaders' path, inline for record classes.
inline int ZKDataObject::position(const ZKString &name) const
{
    const size_t shared = sharedCount();
    if (shared) {
        const int i = m_shared->position(name);
        if (i >= 0)
            return i;
    }
    if (m_count - shared > kScanned)
        return indexed(name);
    for (size_t i = shared; i < m_count; ++i)
        if (sameName(m_names[i].u16(), name.u16()))
            return static_cast<int>(i);
    return -1;
}

inline const ZKValue *ZKDataObject::find(const ZKString &name) const
{
    const int i = position(name);
    return i < 0 ? nullptr : &m_values[static_cast<size_t>(i)];
}

inline ZKValue &ZKDataObject::appendSlot(const ZKString &name)
{
    willChange();
    if (m_count == m_values.size())
        return grow(name);
    if (m_names.size() <= m_count)
        m_names.resize(m_count + 1);
    ZKString &held = m_names[m_count];
    ZKValue &value = m_values[m_count++];
    if (!sameName(held.u16(), name.u16())) // a record refilled from the same columns has it
        held = name;
    if (m_count - sharedCount() > kScanned)
        indexLast();
    return value;
}

} // namespace zeviq

#endif
