// zeviq::ZKAssocArray: values by name, in the order the names were first set.
#ifndef ZEVIQ_ZKASSOCARRAY_H
#define ZEVIQ_ZKASSOCARRAY_H

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zeviq/ZKException.h"
#include "zeviq/ZKIterator.h"
#include "zeviq/ZKLockableObject.h"
#include "zeviq/ZKString.h"

namespace zeviq {

// Values by name, kept in the order their names were first set, under the array's own
// lock. Names compare exactly.
template <typename V>
class ZKAssocArray : public ZKLockableObject {
public:
    ZKAssocArray() = default;
    ZKAssocArray(const ZKAssocArray &other) : ZKLockableObject(other)
    {
        ZKLockGuard guard(other);
        ZK_ALLOC_GUARD((m_entries = other.m_entries, m_index = other.m_index));
        m_gaps = other.m_gaps;
    }
    ZKAssocArray &operator=(const ZKAssocArray &other)
    {
        if (this == &other)
            return *this;
        ZKAssocArray copy(other);
        ZKLockGuard guard(*this, true);
        m_entries.swap(copy.m_entries);
        m_index.swap(copy.m_index);
        m_gaps = copy.m_gaps;
        return *this;
    }
    ~ZKAssocArray() override = default;

    int size() const
    {
        ZKLockGuard guard(*this);
        return static_cast<int>(m_index.size());
    }
    bool isEmpty() const { return size() == 0; }

    // A name already held keeps its place and takes the new value.
    void set(const ZKString &name, const V &value)
    {
        ZKLockGuard guard(*this, true);
        auto it = m_index.find(name);
        if (it != m_index.end()) {
            m_entries[it->second].value = value;
            return;
        }
        ZK_ALLOC_GUARD((m_entries.push_back(Entry{name, value, false}),
                        m_index.emplace(name, m_entries.size() - 1)));
    }
    // False, leaving `value` untouched, when the name is not held.
    bool get(const ZKString &name, V &value) const
    {
        ZKLockGuard guard(*this);
        auto it = m_index.find(name);
        if (it == m_index.end())
            return false;
        value = m_entries[it->second].value;
        return true;
    }
    V get(const ZKString &name, const V &fallback = V()) const
    {
        V value = fallback;
        get(name, value);
        return value;
    }
    bool contains(const ZKString &name) const
    {
        ZKLockGuard guard(*this);
        return m_index.count(name) != 0;
    }
    bool remove(const ZKString &name)
    {
        ZKLockGuard guard(*this, true);
        auto it = m_index.find(name);
        if (it == m_index.end())
            return false;
        // The entry leaves a gap instead of moving every later one up; the gaps are
        // closed in one pass once they outnumber the entries, or when a position is asked
        // for, so that many removals take linear time.
        Entry &entry = m_entries[it->second];
        m_index.erase(it);
        entry = Entry{ZKString(), V(), true};
        ++m_gaps;
        while (!m_entries.empty() && m_entries.back().removed) {
            m_entries.pop_back();
            --m_gaps;
        }
        if (m_gaps > m_index.size())
            closeGaps();
        return true;
    }
    void clear()
    {
        ZKLockGuard guard(*this, true);
        m_entries.clear();
        m_index.clear();
        m_gaps = 0;
    }

    // By position, in the order names were first set; ZKIndexOutOfBoundsException outside.
    ZKString getName(int index) const
    {
        ZKLockGuard guard(*this);
        closeGaps();
        check(index);
        return m_entries[static_cast<size_t>(index)].name;
    }
    V getValue(int index) const
    {
        ZKLockGuard guard(*this);
        closeGaps();
        check(index);
        return m_entries[static_cast<size_t>(index)].value;
    }
    ZKIterator<ZKString> names() const
    {
        ZKLockGuard guard(*this);
        std::vector<ZKString> out;
        out.reserve(m_index.size());
        for (const Entry &entry : m_entries)
            if (!entry.removed)
                out.push_back(entry.name);
        return ZKIterator<ZKString>(std::move(out));
    }
    // Calls f(name, value) for every entry in order, under the array's lock.
    template <typename F>
    void forEach(F f) const
    {
        ZKLockGuard guard(*this);
        for (const Entry &entry : m_entries)
            if (!entry.removed)
                f(entry.name, entry.value);
    }

private:
    void check(int index) const
    {
        if (index < 0 || index >= static_cast<int>(m_entries.size()))
            ZK_THROW(
                ZKIndexOutOfBoundsException,
                ZKString::format("index %d, size %d", index, static_cast<int>(m_entries.size())));
    }

    struct Entry {
        ZKString name;
        V value;
        bool removed;
    };

    // Moves the entries together over the gaps that removals left, under the lock.
    void closeGaps() const
    {
        if (m_gaps == 0)
            return;
        size_t to = 0;
        for (size_t from = 0; from < m_entries.size(); ++from) {
            if (m_entries[from].removed)
                continue;
            if (to != from) {
                m_entries[to] = std::move(m_entries[from]);
                m_index[m_entries[to].name] = to;
            }
            ++to;
        }
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(to), m_entries.end());
        m_gaps = 0;
    }

    // Positions are closed up lazily, even by readers.
    mutable std::vector<Entry> m_entries;
    mutable std::unordered_map<ZKString, size_t> m_index;
    mutable size_t m_gaps = 0;
};

} // namespace zeviq

#endif
