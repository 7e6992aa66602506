// The process-wide cache of a table of types, read again when more than 30 s old. Every object
// the cache has made stays until release(), so a caller may still read one that a reload
// replaced; a reload keeps the object of a row that did not change, and a placeholder is made
// once per id.
#ifndef DABRIK_SRC_TYPECACHE_H
#define DABRIK_SRC_TYPECACHE_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "dabrik/DabrikClock.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

namespace dabrik {

template <class T>
class TypeCache {
public:
    // Gives the placeholder of an id no row has the text it shows.
    using Placeholder = void (*)(T &placeholder, int id);

    explicit TypeCache(Placeholder placeholder) : m_placeholder(placeholder) {}

    void update()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        refresh();
    }

    void load(zeviq::ZKArray<T> &records)
    {
        records.clear();
        const std::lock_guard<std::mutex> lock(m_mutex);
        refresh();
        records.ensureCapacity(static_cast<int>(m_types.size()));
        for (const T *type : m_types)
            records.add(*type);
    }

    // The cached type of the id, or a placeholder of it.
    T *find(int id)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        refresh();
        for (T *type : m_types)
            if (type->id() == id)
                return type;
        T *&placeholder = m_placeholders[id];
        if (!placeholder) {
            auto made = std::make_unique<T>();
            made->id(id);
            m_placeholder(*made, id);
            placeholder = keep(std::move(made));
        }
        m_types.push_back(placeholder);
        return placeholder;
    }

    // Runs save on the type under the cache's lock and caches a copy of it.
    template <class Save>
    T *add(T &type, Save save)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        refresh();
        save(type);
        T *made = keep(std::make_unique<T>(type));
        m_types.push_back(made);
        return made;
    }

    // The next read goes to the table; the objects handed out stay.
    void forget()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_types.clear();
        m_loaded = false;
    }

    void release()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_types.clear();
        m_placeholders.clear();
        m_made.clear();
        m_loaded = false;
    }

private:
    static constexpr int64_t CacheAge = 30 * 1000000LL; // microseconds

    T *keep(std::unique_ptr<T> type)
    {
        m_made.push_back(std::move(type));
        return m_made.back().get();
    }

    // Under the lock.
    void refresh()
    {
        const int64_t now = DabrikClock::nowTime().microseconds();
        if (m_loaded && now - m_loadedAt <= CacheAge)
            return;
        zeviq::ZKArray<T> rows;
        T::loadRecords(rows, zeviq::ZKString(), zeviq::ZKString());
        std::map<int, T *> byId;
        for (T *type : m_types)
            byId.emplace(type->id(), type);
        std::vector<T *> fresh;
        fresh.reserve(static_cast<size_t>(rows.size()));
        for (const T &row : rows) {
            const auto same = byId.find(row.id());
            fresh.push_back(same != byId.end() && same->second->hasSameValues(row)
                                ? same->second
                                : keep(std::make_unique<T>(row)));
        }
        m_types = std::move(fresh);
        m_loaded = true;
        m_loadedAt = now;
    }

    Placeholder m_placeholder;
    std::mutex m_mutex;
    std::vector<T *> m_types;
    std::map<int, T *> m_placeholders;
    std::vector<std::unique_ptr<T>> m_made;
    bool m_loaded = false;
    int64_t m_loadedAt = 0; // microseconds of the library clock
};

} // namespace dabrik

#endif
