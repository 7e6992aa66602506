// zeviq::ZKIterator: a walk over a snapshot of a container's values.
#ifndef ZEVIQ_ZKITERATOR_H
#define ZEVIQ_ZKITERATOR_H

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "zeviq/ZKException.h"

namespace zeviq {

// Runs `expression`, turning an exhausted heap into ZKMemoryException with the status
// ZK_STATUS_OUT_OF_MEMORY.
#define ZK_ALLOC_GUARD(expression)                                                                 \
    do {                                                                                           \
        try {                                                                                      \
            expression;                                                                            \
        } catch (const std::bad_alloc &) {                                                         \
            zk_status_setLastError(ZK_STATUS_OUT_OF_MEMORY);                                       \
            ZK_THROW(::zeviq::ZKMemoryException, "out of memory");                                 \
        }                                                                                          \
    } while (0)

// Walks the elements a container held when the iterator was made. The container may
// change meanwhile, from any thread, without disturbing the walk.
template <typename T>
class ZKIterator {
public:
    ZKIterator() : m_items(std::make_shared<const std::vector<T>>()) {}
    explicit ZKIterator(std::vector<T> items)
        : m_items(std::make_shared<const std::vector<T>>(std::move(items)))
    {
    }

    bool hasNext() const { return m_pos < m_items->size(); }
    // The next element; ZKNoSuchElementException when the walk is over.
    T next()
    {
        if (m_pos >= m_items->size())
            ZK_THROW(ZKNoSuchElementException, "iterator exhausted");
        return (*m_items)[m_pos++];
    }
    int count() const { return static_cast<int>(m_items->size()); }
    void reset() { m_pos = 0; }

private:
    std::shared_ptr<const std::vector<T>> m_items;
    size_t m_pos = 0;
};

} // namespace zeviq

#endif
