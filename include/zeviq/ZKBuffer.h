// zeviq::ZKBuffer: a run of bytes.
#ifndef ZEVIQ_ZKBUFFER_H
#define ZEVIQ_ZKBUFFER_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeviq {

// A run of bytes, copied by value.
class ZKBuffer {
public:
    ZKBuffer() = default;
    ZKBuffer(const void *data, size_t size)
        : m_bytes(static_cast<const uint8_t *>(data), static_cast<const uint8_t *>(data) + size)
    {
    }
    explicit ZKBuffer(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    const uint8_t *data() const { return m_bytes.data(); }
    uint8_t *data() { return m_bytes.data(); }
    size_t size() const { return m_bytes.size(); }
    bool isEmpty() const { return m_bytes.empty(); }
    void clear() { m_bytes.clear(); }
    void resize(size_t size) { m_bytes.resize(size); }
    void append(const void *data, size_t size)
    {
        const uint8_t *p = static_cast<const uint8_t *>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
    }
    const std::vector<uint8_t> &bytes() const { return m_bytes; }

    friend bool operator==(const ZKBuffer &, const ZKBuffer &) = default;

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace zeviq

#endif
