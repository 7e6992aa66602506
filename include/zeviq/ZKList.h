// zeviq::ZKList: a linked list of values under its own lock.
#ifndef ZEVIQ_ZKLIST_H
#define ZEVIQ_ZKLIST_H

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <list>
#include <utility>
#include <vector>

#include "zeviq/ZKException.h"
#include "zeviq/ZKIterator.h"
#include "zeviq/ZKLockableObject.h"

namespace zeviq {

// A linked list of values under its own lock, with the same rules as ZKArray: a bad
// index throws ZKIndexOutOfBoundsException, an element asked of an empty list
// ZKNoSuchElementException, an exhausted heap ZKMemoryException.
template <typename T>
class ZKList : public ZKLockableObject {
public:
    ZKList() = default;
    ZKList(std::initializer_list<T> items) { ZK_ALLOC_GUARD(m_items.assign(items)); }
    ZKList(const ZKList &other) : ZKLockableObject(other)
    {
        ZKLockGuard guard(other);
        ZK_ALLOC_GUARD(m_items = other.m_items);
    }
    ZKList(ZKList &&other) noexcept : ZKLockableObject(other)
    {
        ZKLockGuard guard(other, true);
        m_items.swap(other.m_items);
    }
    ZKList &operator=(const ZKList &other)
    {
        if (this == &other)
            return *this;
        std::list<T> copy;
        {
            ZKLockGuard guard(other);
            ZK_ALLOC_GUARD(copy = other.m_items);
        }
        ZKLockGuard guard(*this, true);
        m_items.swap(copy);
        return *this;
    }
    ZKList &operator=(ZKList &&other) noexcept
    {
        if (this == &other)
            return *this;
        std::list<T> taken;
        {
            ZKLockGuard guard(other, true);
            taken.swap(other.m_items);
        }
        ZKLockGuard guard(*this, true);
        m_items.swap(taken);
        return *this;
    }
    ~ZKList() override = default;

    int size() const
    {
        ZKLockGuard guard(*this);
        return static_cast<int>(m_items.size());
    }
    bool isEmpty() const { return size() == 0; }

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
    void addFirst(const T &value)
    {
        ZKLockGuard guard(*this, true);
        ZK_ALLOC_GUARD(m_items.push_front(value));
    }
    void addLast(const T &value) { add(value); }
    // Inserts before `index`; `index` may equal size() to append.
    void insert(int index, const T &value)
    {
        ZKLockGuard guard(*this, true);
        if (index < 0 || index > static_cast<int>(m_items.size()))
            ZK_THROW(ZKIndexOutOfBoundsException, indexText(index));
        ZK_ALLOC_GUARD(m_items.insert(std::next(m_items.begin(), index), value));
    }

    T get(int index) const
    {
        ZKLockGuard guard(*this);
        return *at(index);
    }
    T &operator[](int index)
    {
        ZKLockGuard guard(*this);
        return *at(index);
    }
    void set(int index, const T &value)
    {
        ZKLockGuard guard(*this, true);
        *at(index) = value;
    }
    T first() const
    {
        ZKLockGuard guard(*this);
        if (m_items.empty())
            ZK_THROW(ZKNoSuchElementException, "list is empty");
        return m_items.front();
    }
    T last() const
    {
        ZKLockGuard guard(*this);
        if (m_items.empty())
            ZK_THROW(ZKNoSuchElementException, "list is empty");
        return m_items.back();
    }

    T remove(int index)
    {
        ZKLockGuard guard(*this, true);
        auto it = at(index);
        T value = std::move(*it);
        m_items.erase(it);
        return value;
    }
    T removeFirst()
    {
        ZKLockGuard guard(*this, true);
        if (m_items.empty())
            ZK_THROW(ZKNoSuchElementException, "list is empty");
        T value = std::move(m_items.front());
        m_items.pop_front();
        return value;
    }
    T removeLast()
    {
        ZKLockGuard guard(*this, true);
        if (m_items.empty())
            ZK_THROW(ZKNoSuchElementException, "list is empty");
        T value = std::move(m_items.back());
        m_items.pop_back();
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
    void clear()
    {
        ZKLockGuard guard(*this, true);
        m_items.clear();
    }

    int indexOf(const T &value) const
    {
        ZKLockGuard guard(*this);
        int i = 0;
        for (const T &item : m_items) {
            if (item == value)
                return i;
            ++i;
        }
        return -1;
    }
    bool contains(const T &value) const { return indexOf(value) >= 0; }

    template <typename Less>
    void sort(Less less)
    {
        ZKLockGuard guard(*this, true);
        m_items.sort(less);
    }

    ZKIterator<T> iterator() const { return ZKIterator<T>(toVector()); }
    std::vector<T> toVector() const
    {
        ZKLockGuard guard(*this);
        std::vector<T> copy;
        ZK_ALLOC_GUARD(copy.assign(m_items.begin(), m_items.end()));
        return copy;
    }

    // For range-for by a thread that owns the list or holds its lock.
    typename std::list<T>::iterator begin() { return m_items.begin(); }
    typename std::list<T>::iterator end() { return m_items.end(); }
    typename std::list<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::list<T>::const_iterator end() const { return m_items.end(); }

private:
    typename std::list<T>::iterator at(int index)
    {
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            ZK_THROW(ZKIndexOutOfBoundsException, indexText(index));
        return std::next(m_items.begin(), index);
    }
    typename std::list<T>::const_iterator at(int index) const
    {
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            ZK_THROW(ZKIndexOutOfBoundsException, indexText(index));
        return std::next(m_items.begin(), index);
    }
    ZKString indexText(int index) const
    {
        return ZKString::format("index %d, size %d", index, static_cast<int>(m_items.size()));
    }

    std::list<T> m_items;
};

} // namespace zeviq

#endif
