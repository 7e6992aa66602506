// zeviq::ZKBox: a value kept on the heap, made when first needed and copied with its holder.
#ifndef ZEVIQ_ZKBOX_H
#define ZEVIQ_ZKBOX_H

#include <memory>

namespace zeviq {

// For a part of an object that most objects never use: those objects hold a pointer's room
// instead of the whole value. A copy of the holder copies the value, if one was made.
template <class T>
class ZKBox {
public:
    ZKBox() = default;
    ZKBox(const ZKBox &other)
        : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr)
    {
    }
    ZKBox &operator=(const ZKBox &other)
    {
        m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
        return *this;
    }
    ZKBox(ZKBox &&) noexcept = default;
    ZKBox &operator=(ZKBox &&) noexcept = default;

    // Null until made.
    T *get() const { return m_value.get(); }
    // The value, made empty the first time.
    T &make()
    {
        if (!m_value)
            m_value = std::make_unique<T>();
        return *m_value;
    }

private:
    std::unique_ptr<T> m_value;
};

} // namespace zeviq

#endif
