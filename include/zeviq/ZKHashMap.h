// zeviq::ZKHashMap: a hash map under its own lock.
#ifndef ZEVIQ_ZKHASHMAP_H
#define ZEVIQ_ZKHASHMAP_H

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "zeviq/ZKException.h"
#include "zeviq/ZKIterator.h"
#include "zeviq/ZKLockableObject.h"

namespace zeviq {

// The hash a map places a key by: the key's own hash() where it has one (ZKString,
// ZKObject), otherwise the standard library's.
template <typename K>
unsigned zkHash(const K &key)
{
    if constexpr (requires {
                      {
                          key.hash()
                          } -> std::convertible_to<unsigned>;
                  }) {
        return static_cast<unsigned>(key.hash());
    } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
        const uint64_t v = static_cast<uint64_t>(key);
        return static_cast<unsigned>(v ^ (v >> 32));
    } else {
        return static_cast<unsigned>(std::hash<K>()(key));
    }
}

// A map in buckets under its own lock. A key's bucket is its hash modulo the bucket count;
// within a bucket the keys stand in ascending order (operator<). Every walk (keys(),
// values(), forEach) goes bucket by bucket from 0, so its order is fixed by the hash and
// the bucket count. With automatic growth on, the bucket count doubles when the size
// passes count × load factor; with it off the count never changes, and a bucket, being a
// search tree, still takes a key in logarithmic time however full it gets.
template <typename K, typename V>
class ZKHashMap : public ZKLockableObject {
public:
    explicit ZKHashMap(int buckets = 16, float loadFactor = 0.75f, bool autoGrow = true)
        : m_loadFactor(loadFactor > 0 ? loadFactor : 0.75f), m_autoGrow(autoGrow)
    {
        ZK_ALLOC_GUARD(m_buckets.resize(static_cast<size_t>(buckets > 0 ? buckets : 1)));
    }
    ZKHashMap(const ZKHashMap &other) : ZKLockableObject(other)
    {
        ZKLockGuard guard(other);
        m_loadFactor = other.m_loadFactor;
        m_autoGrow = other.m_autoGrow;
        m_size = other.m_size;
        ZK_ALLOC_GUARD(m_buckets = other.m_buckets);
    }
    ZKHashMap &operator=(const ZKHashMap &other)
    {
        if (this == &other)
            return *this;
        ZKHashMap copy(other);
        ZKLockGuard guard(*this, true);
        m_loadFactor = copy.m_loadFactor;
        m_autoGrow = copy.m_autoGrow;
        m_size = copy.m_size;
        m_buckets.swap(copy.m_buckets);
        return *this;
    }
    ~ZKHashMap() override = default;

    int size() const
    {
        ZKLockGuard guard(*this);
        return m_size;
    }
    bool isEmpty() const { return size() == 0; }
    int bucketCount() const
    {
        ZKLockGuard guard(*this);
        return static_cast<int>(m_buckets.size());
    }
    float loadFactor() const { return m_loadFactor; }
    void setAutoGrow(bool on)
    {
        ZKLockGuard guard(*this, true);
        m_autoGrow = on;
    }

    // Stores `value` under `key`. True when the key was already held: the entry keeps its
    // place, and its previous value goes to `previous` when that is given.
    bool put(const K &key, const V &value, V *previous = nullptr)
    {
        ZKLockGuard guard(*this, true);
        Bucket &bucket = bucketOf(key);
        auto it = bucket.lower_bound(key);
        if (it != bucket.end() && !(key < it->first)) {
            if (previous)
                *previous = std::move(it->second);
            it->second = value;
            return true;
        }
        ZK_ALLOC_GUARD(bucket.emplace_hint(it, key, value));
        ++m_size;
        grow();
        return false;
    }
    // False, leaving `value` untouched, when the key is not held.
    bool get(const K &key, V &value) const
    {
        ZKLockGuard guard(*this);
        const V *found = find(key);
        if (!found)
            return false;
        value = *found;
        return true;
    }
    // ZKNoSuchElementException when the key is not held.
    V get(const K &key) const
    {
        ZKLockGuard guard(*this);
        const V *found = find(key);
        if (!found)
            ZK_THROW(ZKNoSuchElementException, "no such key");
        return *found;
    }
    V get(const K &key, const V &fallback) const
    {
        ZKLockGuard guard(*this);
        const V *found = find(key);
        return found ? *found : fallback;
    }
    bool containsKey(const K &key) const
    {
        ZKLockGuard guard(*this);
        return find(key) != nullptr;
    }
    // False when the key is not held; otherwise the value goes to `removed` when given.
    bool remove(const K &key, V *removed = nullptr)
    {
        ZKLockGuard guard(*this, true);
        Bucket &bucket = bucketOf(key);
        auto it = bucket.find(key);
        if (it == bucket.end())
            return false;
        if (removed)
            *removed = std::move(it->second);
        bucket.erase(it);
        --m_size;
        return true;
    }
    void clear()
    {
        ZKLockGuard guard(*this, true);
        for (Bucket &bucket : m_buckets)
            bucket.clear();
        m_size = 0;
    }

    ZKIterator<K> keys() const
    {
        std::vector<K> out;
        forEach([&](const K &key, const V &) { out.push_back(key); });
        return ZKIterator<K>(std::move(out));
    }
    ZKIterator<V> values() const
    {
        std::vector<V> out;
        forEach([&](const K &, const V &value) { out.push_back(value); });
        return ZKIterator<V>(std::move(out));
    }
    // Calls f(key, value) for every entry in walk order, under the map's lock.
    template <typename F>
    void forEach(F f) const
    {
        ZKLockGuard guard(*this);
        for (const Bucket &bucket : m_buckets)
            for (const auto &[key, value] : bucket)
                f(key, value);
    }

private:
    using Bucket = std::map<K, V>;

    size_t indexOf(const K &key) const { return zkHash(key) % m_buckets.size(); }
    Bucket &bucketOf(const K &key) { return m_buckets[indexOf(key)]; }
    const V *find(const K &key) const
    {
        const Bucket &bucket = m_buckets[indexOf(key)];
        auto it = bucket.find(key);
        return it == bucket.end() ? nullptr : &it->second;
    }
    void grow()
    {
        if (!m_autoGrow || m_size <= static_cast<int>(m_buckets.size() * m_loadFactor))
            return;
        std::vector<Bucket> bigger;
        ZK_ALLOC_GUARD(bigger.resize(m_buckets.size() * 2));
        // The entries move over as they are, without a copy or an allocation.
        for (Bucket &bucket : m_buckets)
            while (!bucket.empty()) {
                auto node = bucket.extract(bucket.begin());
                bigger[zkHash(node.key()) % bigger.size()].insert(std::move(node));
            }
        m_buckets.swap(bigger);
    }

    std::vector<Bucket> m_buckets;
    int m_size = 0;
    float m_loadFactor = 0.75f;
    bool m_autoGrow = true;
};

} // namespace zeviq

#endif
