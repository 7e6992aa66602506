// The core library's one reader and writer of big-endian numbers in byte buffers, for the
// message frame and the binary configuration file.
#ifndef ZEVIQ_ZKBIGENDIAN_H
#define ZEVIQ_ZKBIGENDIAN_H

#include <cstddef>
#include <cstdint>

namespace zeviq::bigendian {

// Writes `v` over the four bytes at `at` (a length filled in once what it counts is known).
inline void store32(uint8_t *at, uint32_t v)
{
    at[0] = static_cast<uint8_t>(v >> 24);
    at[1] = static_cast<uint8_t>(v >> 16);
    at[2] = static_cast<uint8_t>(v >> 8);
    at[3] = static_cast<uint8_t>(v);
}

// Appends to a byte container: std::vector<uint8_t> or std::string.
template <typename Bytes>
class Writer {
public:
    explicit Writer(Bytes &out) : m_out(out) {}
    void u8(uint8_t v) { m_out.push_back(static_cast<typename Bytes::value_type>(v)); }
    void u16(uint16_t v)
    {
        const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
        bytes(b, sizeof b);
    }
    void u32(uint32_t v)
    {
        uint8_t b[4];
        store32(b, v);
        bytes(b, sizeof b);
    }
    void u64(uint64_t v)
    {
        u32(static_cast<uint32_t>(v >> 32));
        u32(static_cast<uint32_t>(v));
    }
    void bytes(const void *data, size_t size)
    {
        const auto *p = static_cast<const typename Bytes::value_type *>(data);
        m_out.insert(m_out.end(), p, p + size);
    }
    // Room for `size` more bytes at the end, to be filled by the caller.
    uint8_t *extend(size_t size)
    {
        const size_t at = m_out.size();
        m_out.resize(at + size);
        return reinterpret_cast<uint8_t *>(m_out.data() + at);
    }
    size_t size() const { return m_out.size(); }

private:
    Bytes &m_out;
};

// Reads from a run of bytes; every read checks that its bytes are there, and a read that
// would pass the end fails and takes nothing.
class Reader {
public:
    Reader(const void *data, size_t size) : m_p(static_cast<const uint8_t *>(data)), m_left(size) {}
    bool u8(uint8_t &v)
    {
        const uint8_t *p;
        if (!bytes(1, p))
            return false;
        v = p[0];
        return true;
    }
    bool u16(uint16_t &v)
    {
        const uint8_t *p;
        if (!bytes(2, p))
            return false;
        v = static_cast<uint16_t>((p[0] << 8) | p[1]);
        return true;
    }
    bool u32(uint32_t &v)
    {
        const uint8_t *p;
        if (!bytes(4, p))
            return false;
        v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) |
            uint32_t(p[3]);
        return true;
    }
    bool u64(uint64_t &v)
    {
        uint32_t hi, lo;
        if (m_left < 8 || !u32(hi) || !u32(lo))
            return false;
        v = (uint64_t(hi) << 32) | lo;
        return true;
    }
    // The next `size` bytes, in place.
    bool bytes(size_t size, const uint8_t *&p)
    {
        if (size > m_left)
            return false;
        p = m_p;
        m_p += size;
        m_left -= size;
        return true;
    }
    size_t left() const { return m_left; }

private:
    const uint8_t *m_p;
    size_t m_left;
};

} // namespace zeviq::bigendian

#endif
