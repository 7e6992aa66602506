#ifndef ZEVIQ_ZKASSOCARRAY_H
#define ZEVIQ_ZKASSOCARRAY_H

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
    }
    ZKAssocArray &operator=(const ZKAssocArray &other)
    {
        if (this == &other)
            return *this;
        ZKAssocArray copy(other);
        ZKLockGuard guard(*this, true);
        m_entries.swap(copy.m_entries);
        m_index.swap(copy.m_index);
        return *this;
    }
    ~ZKAssocArray() override = default;

    int size() const
    {
        ZKLockGuard guard(*this);
        return static_cast<int>(m_entries.size());
    }
    bool isEmpty() const { return size() == 0; }

    // A name already held keeps its place and takes the new value.
    void set(const ZKString &name, const V &value)
    {
        ZKLockGuard guard(*this, true);
        auto it = m_index.find(name);
        if (it != m_index.end()) {
            m_entries[it->second].second = value;
            return;
        }
        ZK_ALLOC_GUARD(
            (m_entries.emplace_back(name, value), m_index.emplace(name, m_entries.size() - 1)));
    }
    // False, leaving `value` untouched, when the name is not held.
    bool get(const ZKString &name, V &value) const
    {
        ZKLockGuard guard(*this);
        auto it = m_index.find(name);
        if (it == m_index.end())
            return false;
        value = m_entries[it->second].second;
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
        const size_t pos = it->second;
        m_index.erase(it);
        m_entries.erase(m_entries.begin() + static_cast<long>(pos));
        for (auto &entry : m_index)
            if (entry.second > pos)
                --entry.second;
        return true;
    }
    void clear()
    {
        ZKLockGuard guard(*this, true);
        m_entries.clear();
        m_index.clear();
    }

    // By position, in the order names were first set; ZKIndexOutOfBoundsException outside.
    ZKString getName(int index) const
    {
        ZKLockGuard guard(*this);
        check(index);
        return m_entries[static_cast<size_t>(index)].first;
    }
    V getValue(int index) const
    {
        ZKLockGuard guard(*this);
        check(index);
        return m_entries[static_cast<size_t>(index)].second;
    }
    ZKIterator<ZKString> names() const
    {
        ZKLockGuard guard(*this);
        std::vector<ZKString> out;
        for (const auto &entry : m_entries)
            out.push_back(entry.first);
        return ZKIterator<ZKString>(std::move(out));
    }
    // Calls f(name, value) for every entry in order, under the array's lock.
    template <typename F>
    void forEach(F f) const
    {
        ZKLockGuard guard(*this);
        for (const auto &entry : m_entries)
            f(entry.first, entry.second);
    }

private:
    void check(int index) const
    {
        if (index < 0 || index >= static_cast<int>(m_entries.size()))
            ZK_THROW(
                ZKIndexOutOfBoundsException,
                ZKString::format("index %d, size %d", index, static_cast<int>(m_entries.size())));
    }

    std::vector<std::pair<ZKString, V>> m_entries;
    std::unordered_map<ZKString, size_t> m_index;
};

} // namespace zeviq

#endif
