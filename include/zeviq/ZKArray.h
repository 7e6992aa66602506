// zeviq::ZKArray: a growable array of values under its own lock.
#ifndef ZEVIQ_ZKARRAY_H
#define ZEVIQ_ZKARRAY_H

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "zeviq/ZKException.h"
#include "zeviq/ZKIterator.h"
#include "zeviq/ZKLockableObject.h"

namespace zeviq {

// A growable array of values. Every operation takes the array's own lock, so several
// threads may share one array. References handed out by operator[], begin() and end()
// stay valid only while no other thread changes the array: hold lock() around such use.
// A bad index throws ZKIndexOutOfBoundsException, an empty array asked for an element
// ZKNoSuchElementException, an exhausted heap ZKMemoryException.
template <typename T>
class ZKArray : public ZKLockableObject {
public:
    explicit ZKArray(int capacity = 0) { ensureCapacity(capacity); }
    ZKArray(std::initializer_list<T> items) { ZK_ALLOC_GUARD(m_items.assign(items)); }
    ZKArray(const ZKArray &other) : ZKLockableObject(other)
    {
        ZKLockGuard guard(other);
        ZK_ALLOC_GUARD(m_items = other.m_items);
    }
    ZKArray(ZKArray &&other) noexcept : ZKLockableObject(other)
    {
        ZKLockGuard guard(other);
        m_items.swap(other.m_items);
    }
    ZKArray &operator=(const ZKArray &other)
    {
        if (this == &other)
            return *this;
        std::vector<T> copy;
        {
            ZKLockGuard guard(other);
            ZK_ALLOC_GUARD(copy = other.m_items);
        }
        ZKLockGuard guard(*this, true);
        m_items.swap(copy);
        return *this;
    }
    ZKArray &operator=(ZKArray &&other) noexcept
    {
        if (this == &other)
            return *this;
        std::vector<T> taken;
        {
            ZKLockGuard guard(other, true);
            taken.swap(other.m_items);
        }
        ZKLockGuard guard(*this, true);
        m_items.swap(taken);
        return *this;
    }
    ~ZKArray() override = default;

    int size() const
    {
        ZKLockGuard guard(*this);
        return static_cast<int>(m_items.size());
    }
    bool isEmpty() const { return size() == 0; }
    int capacity() const
    {
        ZKLockGuard guard(*this);
        return static_cast<int>(m_items.capacity());
    }
    void ensureCapacity(int capacity)
    {
        if (capacity <= 0)
            return;
        ZKLockGuard guard(*this, true);
        ZK_ALLOC_GUARD(m_items.reserve(static_cast<size_t>(capacity)));
    }

    // Appends; returns the new element's index.
    int add(const T &value)
    {
        ZKLockGuard guard(*this, true);
        ZK_ALLOC_GUARD(m_items.push_back(value));
        return static_cast<int>(m_items.size()) - 1;
    }
    int add(T &&value)
    {
        ZKLockGuard guard(*this, true);
        ZK_ALLOC_GUARD(m_items.push_back(std::move(value)));
        return static_cast<int>(m_items.size()) - 1;
    }
    void addAll(const ZKArray &other)
    {
        const std::vector<T> items = other.toVector();
        ZKLockGuard guard(*this, true);
        ZK_ALLOC_GUARD(m_items.insert(m_items.end(), items.begin(), items.end()));
    }
    // Inserts before `index`; `index` may equal size() to append.
    void insert(int index, const T &value)
    {
        ZKLockGuard guard(*this, true);
        if (index < 0 || index > static_cast<int>(m_items.size()))
            ZK_THROW(ZKIndexOutOfBoundsException, indexText(index));
        ZK_ALLOC_GUARD(m_items.insert(m_items.begin() + index, value));
    }

    T get(int index) const
    {
        ZKLockGuard guard(*this);
        check(index);
        return m_items[static_cast<size_t>(index)];
    }
    T &operator[](int index)
    {
        ZKLockGuard guard(*this);
        check(index);
        return m_items[static_cast<size_t>(index)];
    }
    const T &operator[](int index) const
    {
        ZKLockGuard guard(*this);
        check(index);
        return m_items[static_cast<size_t>(index)];
    }
    void set(int index, const T &value)
    {
        ZKLockGuard guard(*this, true);
        check(index);
        m_items[static_cast<size_t>(index)] = value;
    }
    T first() const
    {
        ZKLockGuard guard(*this);
        if (m_items.empty())
            ZK_THROW(ZKNoSuchElementException, "array is empty");
        return m_items.front();
    }
    T last() const
    {
        ZKLockGuard guard(*this);
        if (m_items.empty())
            ZK_THROW(ZKNoSuchElementException, "array is empty");
        return m_items.back();
    }

    // Removes the element at `index` and returns it.
    T remove(int index)
    {
        ZKLockGuard guard(*this, true);
        check(index);
        T value = std::move(m_items[static_cast<size_t>(index)]);
        m_items.erase(m_items.begin() + index);
        return value;
    }
    // Removes the first element equal to `value`; false when there is none.
    bool removeValue(const T &value)
    {
        ZKLockGuard guard(*this, true);
        auto it = std::find(m_items.begin(), m_items.end(), value);
        if (it == m_items.end())
            return false;
        m_items.erase(it);
        return true;
    }
    // Grows (with default values) or shrinks to `count` elements.
    void setSize(int count)
    {
        if (count < 0)
            ZK_THROW(ZKIndexOutOfBoundsException, indexText(count));
        ZKLockGuard guard(*this, true);
        ZK_ALLOC_GUARD(m_items.resize(static_cast<size_t>(count)));
    }
    void clear()
    {
        ZKLockGuard guard(*this, true);
        m_items.clear();
    }

    // -1 when absent.
    int indexOf(const T &value, int from = 0) const
    {
        ZKLockGuard guard(*this);
        for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < m_items.size(); ++i)
            if (m_items[i] == value)
                return static_cast<int>(i);
        return -1;
    }
    bool contains(const T &value) const { return indexOf(value) >= 0; }

    void sort()
    {
        ZKLockGuard guard(*this, true);
        std::stable_sort(m_items.begin(), m_items.end());
    }
    // Sorts by a "less than" predicate; equal elements keep their order.
    template <typename Less>
    void sort(Less less)
    {
        ZKLockGuard guard(*this, true);
        std::stable_sort(m_items.begin(), m_items.end(), less);
    }

    ZKIterator<T> iterator() const { return ZKIterator<T>(toVector()); }
    std::vector<T> toVector() const
    {
        ZKLockGuard guard(*this);
        std::vector<T> copy;
        ZK_ALLOC_GUARD(copy = m_items);
        return copy;
    }

    // For range-for by a thread that owns the array or holds its lock.
    typename std::vector<T>::iterator begin() { return m_items.begin(); }
    typename std::vector<T>::iterator end() { return m_items.end(); }
    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }

private:
    void check(int index) const
    {
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            ZK_THROW(ZKIndexOutOfBoundsException, indexText(index));
    }
    ZKString indexText(int index) const
    {
        return ZKString::format("index %d, size %d", index, static_cast<int>(m_items.size()));
    }

    std::vector<T> m_items;
};

} // namespace zeviq

#endif
