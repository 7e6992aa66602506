// The binary configuration file: its byte format written, and read with every length checked.
#include "zeviq/ZKBinaryConfigFile.h"

#include "zeviq/ZKFile.h"

#include "ZKBigEndian.h"

#include <sodium.h>

#include <bit>
#include <cstring>

namespace zeviq {

namespace {

constexpr char Magic[4] = {'Z', 'K', 'C', 'F'};
constexpr uint8_t Version = 1;
constexpr size_t HeaderSize = 16;
constexpr size_t DigestSize = 16;
constexpr int MaxDepth = 64;

void digest(const char *data, size_t size, unsigned char out[DigestSize])
{
    crypto_generichash(out, DigestSize, reinterpret_cast<const unsigned char *>(data), size,
                       nullptr, 0);
}

class Writer {
public:
    std::string out;

    void u8(uint8_t v) { m_out.u8(v); }
    void u32(uint32_t v) { m_out.u32(v); }
    void u64(uint64_t v) { m_out.u64(v); }
    void bytes(const void *p, size_t n)
    {
        u32(static_cast<uint32_t>(n));
        m_out.bytes(p, n);
    }
    void text(const ZKString &s)
    {
        std::string u = s.toUtf8();
        bytes(u.data(), u.size());
    }

    void value(const ZKValue &v)
    {
        const int type = v.type();
        u8(static_cast<uint8_t>(type));
        switch (type & 0xF0) {
        case 0x10: u64(static_cast<uint64_t>(v.toInt64())); return;
        case 0x20: u64(v.toUInt64()); return;
        case 0x30: u64(std::bit_cast<uint64_t>(v.toDouble())); return;
        default: break;
        }
        switch (type) {
        case ZKValue::TypeBoolean: u8(v.toBoolean() ? 1 : 0); break;
        case ZKValue::TypeText: text(v.toString()); break;
        case ZKValue::TypeBuffer: {
            ZKBuffer b = v.toBuffer();
            bytes(b.data(), b.size());
            break;
        }
        case ZKValue::TypeUUID: m_out.bytes(v.toUUID().bytes().data(), 16); break;
        case ZKValue::TypeDate: u32(static_cast<uint32_t>(v.toDate().dayNumber())); break;
        case ZKValue::TypeLocalTime:
            u64(static_cast<uint64_t>(v.toLocalTime().time().microseconds()));
            break;
        case ZKValue::TypeMoney: u64(static_cast<uint64_t>(v.toMoney().value())); break;
        case ZKValue::TypeTime: u64(static_cast<uint64_t>(v.toTime().microseconds())); break;
        default: break; // the empty value has no payload
        }
    }

    void key(const ZKConfigKey &k)
    {
        u32(static_cast<uint32_t>(k.getValueCount()));
        for (int i = 0; i < k.getValueCount(); ++i) {
            text(k.getValueName(i));
            value(k.getValue(i));
        }
        u32(static_cast<uint32_t>(k.getKeyCount()));
        for (int i = 0; i < k.getKeyCount(); ++i) {
            text(k.getKey(i)->name());
            key(*k.getKey(i));
        }
    }

private:
    bigendian::Writer<std::string> m_out{out};
};

// Every read checks that the bytes are there; counts and lengths are checked against
// what is left, so damaged input can neither read past the end nor ask for huge memory.
class Reader {
public:
    Reader(const char *p, size_t n) : m_in(p, n) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_in.left() == 0; }

    // Each read gives 0 (or nothing) once one has failed.
    uint8_t u8()
    {
        uint8_t v = 0;
        m_ok = m_ok && m_in.u8(v);
        return m_ok ? v : 0;
    }
    uint32_t u32()
    {
        uint32_t v = 0;
        m_ok = m_ok && m_in.u32(v);
        return m_ok ? v : 0;
    }
    uint64_t u64()
    {
        uint64_t v = 0;
        m_ok = m_ok && m_in.u64(v);
        return m_ok ? v : 0;
    }
    std::string_view bytes()
    {
        const uint32_t n = u32();
        const uint8_t *p = nullptr;
        m_ok = m_ok && m_in.bytes(n, p);
        return m_ok ? std::string_view(reinterpret_cast<const char *>(p), n) : std::string_view();
    }
    ZKString text() { return ZKString::fromUtf8(bytes()); }
    // A count of entries each at least `minSize` bytes long.
    uint32_t count(size_t minSize)
    {
        uint32_t n = u32();
        if (static_cast<uint64_t>(n) * minSize > m_in.left())
            m_ok = false;
        return m_ok ? n : 0;
    }

    ZKValue value()
    {
        const uint8_t type = u8();
        switch (type) {
        case ZKValue::TypeEmpty: return ZKValue();
        case ZKValue::TypeBoolean: return ZKValue(u8() != 0);
        case ZKValue::TypeInt8: return ZKValue(static_cast<signed char>(u64()));
        case ZKValue::TypeInt16: return ZKValue(static_cast<short>(u64()));
        case ZKValue::TypeInt32: return ZKValue(static_cast<int>(u64()));
        case ZKValue::TypeInt64: return ZKValue(static_cast<long long>(u64()));
        case ZKValue::TypeUInt8: return ZKValue(static_cast<unsigned char>(u64()));
        case ZKValue::TypeUInt16: return ZKValue(static_cast<unsigned short>(u64()));
        case ZKValue::TypeUInt32: return ZKValue(static_cast<unsigned int>(u64()));
        case ZKValue::TypeUInt64: return ZKValue(static_cast<unsigned long long>(u64()));
        case ZKValue::TypeFloat: return ZKValue(static_cast<float>(std::bit_cast<double>(u64())));
        case ZKValue::TypeDouble: return ZKValue(std::bit_cast<double>(u64()));
        case ZKValue::TypeText: return ZKValue(text());
        case ZKValue::TypeBuffer: {
            std::string_view b = bytes();
            return ZKValue(ZKBuffer(b.data(), b.size()));
        }
        case ZKValue::TypeUUID: {
            ZKUUID::Bytes id{};
            const uint8_t *p = nullptr;
            m_ok = m_ok && m_in.bytes(16, p);
            if (m_ok)
                std::memcpy(id.data(), p, 16);
            return ZKValue(ZKUUID(id));
        }
        case ZKValue::TypeDate: return ZKValue(ZKDate(static_cast<int32_t>(u32()), false));
        case ZKValue::TypeLocalTime: {
            int64_t us = static_cast<int64_t>(u64());
            return ZKValue(us == 0 ? ZKLocalTime(false)
                                   : ZKLocalTime(ZKTime::fromMicroseconds(us)));
        }
        case ZKValue::TypeMoney: return ZKValue(ZKMoney(static_cast<int64_t>(u64())));
        case ZKValue::TypeTime:
            return ZKValue(ZKTime::fromMicroseconds(static_cast<int64_t>(u64())));
        default: m_ok = false; return ZKValue();
        }
    }

    void key(ZKConfigKey &k, int depth)
    {
        if (depth > MaxDepth) {
            m_ok = false;
            return;
        }
        uint32_t values = count(4 + 1); // name length and type at least
        for (uint32_t i = 0; i < values && m_ok; ++i) {
            ZKString name = text();
            ZKValue v = value();
            if (m_ok)
                k.setValue(name, v);
        }
        uint32_t keys = count(4 + 8); // name length and two counts at least
        for (uint32_t i = 0; i < keys && m_ok; ++i) {
            ZKString name = text();
            if (m_ok)
                key(*k.findOrCreateKey(name), depth + 1);
        }
    }

private:
    bigendian::Reader m_in;
    bool m_ok = true;
};

} // namespace

ZKBinaryConfigFile::ZKBinaryConfigFile(const ZKString &path, bool load, int bufferSize,
                                       bool writeBack)
    : m_path(path), m_bufferSize(bufferSize > 0 ? bufferSize : 1024), m_writeBack(writeBack)
{
    if (load && !path.isEmpty())
        this->load();
}

ZKBinaryConfigFile::~ZKBinaryConfigFile()
{
    if (m_writeBack && !m_path.isEmpty())
        writeToFile();
}

std::string ZKBinaryConfigFile::encode(const ZKConfigKey &root)
{
    Writer body;
    body.key(root);
    Writer file;
    file.out.append(Magic, sizeof Magic);
    file.u8(Version);
    file.out.append(3, '\0');
    file.u64(body.out.size());
    file.out += body.out;
    unsigned char sum[DigestSize];
    digest(body.out.data(), body.out.size(), sum);
    file.out.append(reinterpret_cast<const char *>(sum), DigestSize);
    return file.out;
}

bool ZKBinaryConfigFile::decode(const std::string &bytes, ZKConfigKey &root)
{
    root.clear();
    if (bytes.size() < HeaderSize + DigestSize ||
        std::memcmp(bytes.data(), Magic, sizeof Magic) != 0 ||
        static_cast<uint8_t>(bytes[4]) != Version || bytes[5] != 0 || bytes[6] != 0 ||
        bytes[7] != 0)
        return false;
    Reader header(bytes.data() + 8, 8);
    uint64_t length = header.u64();
    if (length != bytes.size() - HeaderSize - DigestSize)
        return false;
    const char *body = bytes.data() + HeaderSize;
    unsigned char sum[DigestSize];
    digest(body, length, sum);
    if (sodium_memcmp(sum, bytes.data() + HeaderSize + length, DigestSize) != 0)
        return false;
    Reader r(body, length);
    r.key(root, 0);
    if (!r.ok() || !r.atEnd()) {
        root.clear();
        return false;
    }
    return true;
}

zk_status_t ZKBinaryConfigFile::load(const ZKString &path)
{
    if (!path.isEmpty())
        m_path = path;
    m_loaded = false;
    clear();
    ZKFile f;
    zk_status_t s = f.open(m_path, ZKFile::Read);
    if (s != ZK_STATUS_SUCCESS)
        return s;
    int64_t size = f.size();
    if (size < 0 || size > MaxFileSize)
        return zk_status_setLastError(ZK_STATUS_MALFORMED);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size));
    std::string block(static_cast<size_t>(m_bufferSize), '\0');
    for (;;) {
        int64_t n = f.read(block.data(), block.size());
        if (n < 0)
            return zk_status_getLastError();
        if (n == 0)
            break;
        bytes.append(block.data(), static_cast<size_t>(n));
        if (static_cast<int64_t>(bytes.size()) > MaxFileSize)
            return zk_status_setLastError(ZK_STATUS_MALFORMED);
    }
    if (!decode(bytes, *this))
        return zk_status_setLastError(ZK_STATUS_MALFORMED);
    m_loaded = true;
    return ZK_STATUS_SUCCESS;
}

zk_status_t ZKBinaryConfigFile::writeToFile(const ZKString &path)
{
    if (!path.isEmpty())
        m_path = path;
    if (m_path.isEmpty())
        return zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
    return ZKFile::writeFileAtomically(m_path, encode(*this));
}

} // namespace zeviq
