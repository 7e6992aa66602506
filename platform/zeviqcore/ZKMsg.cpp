#include "zeviq/ZKMsg.h"

#include "zeviq/ZKException.h"

#include "trevik/zk_status.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zeviq {

namespace {

// Writes big-endian numbers to the end of a frame.
class Writer {
public:
    explicit Writer(std::vector<uint8_t> &out) : m_out(out) {}
    void u8(uint8_t v) { m_out.push_back(v); }
    void u32(uint32_t v)
    {
        const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
        bytes(b, sizeof b);
    }
    void u64(uint64_t v)
    {
        u32(static_cast<uint32_t>(v >> 32));
        u32(static_cast<uint32_t>(v));
    }
    void bytes(const void *data, size_t size)
    {
        const auto *p = static_cast<const uint8_t *>(data);
        m_out.insert(m_out.end(), p, p + size);
    }
    // Room for `size` more bytes at the end, to be filled by the caller.
    uint8_t *extend(size_t size)
    {
        const size_t at = m_out.size();
        m_out.resize(at + size);
        return m_out.data() + at;
    }
    size_t size() const { return m_out.size(); }

private:
    std::vector<uint8_t> &m_out;
};

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Text is mostly ASCII: the converters below take it eight characters at a time.
constexpr size_t AsciiRun = 8;

bool isAsciiRun(const char16_t *p)
{
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 4, 8);
    return ((a | b) & 0xFF80FF80FF80FF80u) == 0;
}

bool isAsciiRun(const uint8_t *p)
{
    uint64_t a;
    std::memcpy(&a, p, 8);
    return (a & 0x8080808080808080u) == 0;
}

// The UTF-8 byte count of UTF-16 text as utf16ToUtf8 writes it.
size_t utf8Length(const char16_t *p, size_t n)
{
    size_t bytes = 0, i = 0;
    while (i < n) {
        if (n - i >= AsciiRun && isAsciiRun(p + i)) {
            bytes += AsciiRun;
            i += AsciiRun;
            continue;
        }
        const char16_t c = p[i++];
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (isHighSurrogate(c) && i < n && isLowSurrogate(p[i]))
            bytes += 4, ++i;
        else if (isHighSurrogate(c) || isLowSurrogate(c))
            bytes += 1;
        else
            bytes += 3;
    }
    return bytes;
}

// UTF-16 to UTF-8 in one pass, as ZKString::toUtf8() converts: a surrogate without its
// partner becomes '?'.
void utf16ToUtf8(const char16_t *p, size_t n, uint8_t *out)
{
    size_t i = 0;
    while (i < n) {
        if (n - i >= AsciiRun && isAsciiRun(p + i)) {
            for (size_t k = 0; k < AsciiRun; ++k)
                out[k] = static_cast<uint8_t>(p[i + k]);
            out += AsciiRun;
            i += AsciiRun;
            continue;
        }
        uint32_t c = p[i++];
        if (c < 0x80) {
            *out++ = static_cast<uint8_t>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<uint8_t>(0xC0 | (c >> 6));
            *out++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
        } else if (isHighSurrogate(static_cast<char16_t>(c)) && i < n && isLowSurrogate(p[i])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i++] - 0xDC00u);
            *out++ = static_cast<uint8_t>(0xF0 | (c >> 18));
            *out++ = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
        } else if (isHighSurrogate(static_cast<char16_t>(c)) ||
                   isLowSurrogate(static_cast<char16_t>(c))) {
            *out++ = '?';
        } else {
            *out++ = static_cast<uint8_t>(0xE0 | (c >> 12));
            *out++ = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
        }
    }
}

// Reads big-endian numbers; every read checks that the bytes are there.
class Reader {
public:
    Reader(const uint8_t *data, size_t size) : m_p(data), m_left(size) {}
    bool u8(uint8_t &v)
    {
        return take(1, [&](const uint8_t *p) { v = p[0]; });
    }
    bool u16(uint16_t &v)
    {
        return take(2, [&](const uint8_t *p) { v = static_cast<uint16_t>((p[0] << 8) | p[1]); });
    }
    bool u32(uint32_t &v)
    {
        return take(4, [&](const uint8_t *p) {
            v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) |
                uint32_t(p[3]);
        });
    }
    bool u64(uint64_t &v)
    {
        uint32_t hi, lo;
        if (!u32(hi) || !u32(lo))
            return false;
        v = (uint64_t(hi) << 32) | lo;
        return true;
    }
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
    template <typename F>
    bool take(size_t size, F read)
    {
        if (size > m_left)
            return false;
        read(m_p);
        m_p += size;
        m_left -= size;
        return true;
    }
    const uint8_t *m_p;
    size_t m_left;
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) to UTF-16, checked
// and converted in one pass. False for anything else.
bool utf8ToUtf16(const uint8_t *p, size_t n, std::u16string &text)
{
    text.resize(n); // never more UTF-16 units than UTF-8 bytes
    char16_t *out = text.data();
    size_t i = 0;
    while (i < n) {
        if (n - i >= AsciiRun && isAsciiRun(p + i)) {
            for (size_t k = 0; k < AsciiRun; ++k)
                out[k] = p[i + k];
            out += AsciiRun;
            i += AsciiRun;
            continue;
        }
        const uint8_t c = p[i];
        if (c < 0x80) {
            *out++ = c;
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(cp);
        }
        i += len;
    }
    text.resize(static_cast<size_t>(out - text.data()));
    return true;
}

uint64_t doubleBits(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

bool encodeValue(Writer &w, const ZKValue &v, size_t maxSize)
{
    const int type = v.type();
    switch (type) {
    case ZKValue::TypeEmpty: w.u8(type); return true;
    case ZKValue::TypeBoolean:
        w.u8(type);
        w.u8(v.toBoolean() ? 1 : 0);
        return true;
    case ZKValue::TypeInt8:
    case ZKValue::TypeUInt8:
        w.u8(type);
        w.u8(static_cast<uint8_t>(v.toUInt64()));
        return true;
    case ZKValue::TypeInt16:
    case ZKValue::TypeUInt16: {
        w.u8(type);
        const auto x = static_cast<uint16_t>(v.toUInt64());
        w.u8(static_cast<uint8_t>(x >> 8));
        w.u8(static_cast<uint8_t>(x));
        return true;
    }
    case ZKValue::TypeInt32:
    case ZKValue::TypeUInt32:
        w.u8(type);
        w.u32(v.toUInt32());
        return true;
    case ZKValue::TypeInt64:
        w.u8(type);
        w.u64(static_cast<uint64_t>(v.toInt64()));
        return true;
    case ZKValue::TypeUInt64:
        w.u8(type);
        w.u64(v.toUInt64());
        return true;
    case ZKValue::TypeFloat: {
        w.u8(type);
        const float f = static_cast<float>(v.toDouble());
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        w.u32(bits);
        return true;
    }
    case ZKValue::TypeDouble:
        w.u8(type);
        w.u64(doubleBits(v.toDouble()));
        return true;
    case ZKValue::TypeText: {
        const ZKString text = v.toString();
        const std::u16string &units = text.u16();
        const size_t size = utf8Length(units.data(), units.size());
        // Checked before the room is made, so a text far beyond the cap allocates nothing.
        if (w.size() + 5 + size > maxSize)
            return false;
        w.u8(type);
        w.u32(static_cast<uint32_t>(size));
        utf16ToUtf8(units.data(), units.size(), w.extend(size));
        return true;
    }
    case ZKValue::TypeBuffer: {
        const ZKBuffer buffer = v.toBuffer();
        w.u8(type);
        w.u32(static_cast<uint32_t>(buffer.size()));
        w.bytes(buffer.data(), buffer.size());
        return true;
    }
    case ZKValue::TypeUUID:
        w.u8(type);
        w.bytes(v.toUUID().bytes().data(), 16);
        return true;
    case ZKValue::TypeDate:
        w.u8(type);
        w.u32(static_cast<uint32_t>(v.toDate().dayNumber()));
        return true;
    case ZKValue::TypeLocalTime:
        w.u8(type);
        w.u64(static_cast<uint64_t>(v.toLocalTime().time().microseconds()));
        return true;
    case ZKValue::TypeMoney:
        w.u8(type);
        w.u64(static_cast<uint64_t>(v.toMoney().value()));
        return true;
    case ZKValue::TypeTime:
        w.u8(type);
        w.u64(static_cast<uint64_t>(v.toTime().microseconds()));
        return true;
    default: return false;
    }
}

bool decodeValue(Reader &r, ZKValue &v)
{
    uint8_t type;
    if (!r.u8(type))
        return false;
    uint8_t b;
    uint16_t h;
    uint32_t x;
    uint64_t q;
    const uint8_t *p;
    switch (type) {
    case ZKValue::TypeEmpty: v = ZKValue(); return true;
    case ZKValue::TypeBoolean:
        if (!r.u8(b) || b > 1)
            return false;
        v = ZKValue(b == 1);
        return true;
    case ZKValue::TypeInt8:
        if (!r.u8(b))
            return false;
        v = ZKValue(static_cast<signed char>(b));
        return true;
    case ZKValue::TypeUInt8:
        if (!r.u8(b))
            return false;
        v = ZKValue(static_cast<unsigned char>(b));
        return true;
    case ZKValue::TypeInt16:
        if (!r.u16(h))
            return false;
        v = ZKValue(static_cast<short>(h));
        return true;
    case ZKValue::TypeUInt16:
        if (!r.u16(h))
            return false;
        v = ZKValue(static_cast<unsigned short>(h));
        return true;
    case ZKValue::TypeInt32:
        if (!r.u32(x))
            return false;
        v = ZKValue(static_cast<int>(x));
        return true;
    case ZKValue::TypeUInt32:
        if (!r.u32(x))
            return false;
        v = ZKValue(static_cast<unsigned int>(x));
        return true;
    case ZKValue::TypeInt64:
        if (!r.u64(q))
            return false;
        v = ZKValue(static_cast<long long>(q));
        return true;
    case ZKValue::TypeUInt64:
        if (!r.u64(q))
            return false;
        v = ZKValue(static_cast<unsigned long long>(q));
        return true;
    case ZKValue::TypeFloat: {
        if (!r.u32(x))
            return false;
        float f;
        std::memcpy(&f, &x, sizeof f);
        v = ZKValue(f);
        return true;
    }
    case ZKValue::TypeDouble: {
        if (!r.u64(q))
            return false;
        double d;
        std::memcpy(&d, &q, sizeof d);
        v = ZKValue(d);
        return true;
    }
    case ZKValue::TypeText: {
        std::u16string text;
        if (!r.u32(x) || !r.bytes(x, p) || !utf8ToUtf16(p, x, text))
            return false;
        v = ZKValue(ZKString(std::move(text)));
        return true;
    }
    case ZKValue::TypeBuffer:
        if (!r.u32(x) || !r.bytes(x, p))
            return false;
        v = ZKValue(ZKBuffer(p, x));
        return true;
    case ZKValue::TypeUUID: {
        if (!r.bytes(16, p))
            return false;
        ZKUUID::Bytes bytes;
        std::memcpy(bytes.data(), p, 16);
        v = ZKValue(ZKUUID(bytes));
        return true;
    }
    case ZKValue::TypeDate:
        if (!r.u32(x))
            return false;
        v = ZKValue(ZKDate(static_cast<int32_t>(x), false));
        return true;
    case ZKValue::TypeLocalTime:
        if (!r.u64(q))
            return false;
        v = q == 0 ? ZKValue(ZKLocalTime(false))
                   : ZKValue(ZKLocalTime(ZKTime::fromMicroseconds(static_cast<int64_t>(q))));
        return true;
    case ZKValue::TypeMoney:
        if (!r.u64(q))
            return false;
        v = ZKValue(ZKMoney(static_cast<int64_t>(q)));
        return true;
    case ZKValue::TypeTime:
        if (!r.u64(q))
            return false;
        v = ZKValue(ZKTime::fromMicroseconds(static_cast<int64_t>(q)));
        return true;
    default: return false;
    }
}

} // namespace

const ZKMsgField &ZKMsg::getField(int index) const
{
    if (index < 0 || index >= getFieldCount())
        ZK_THROW(ZKIndexOutOfBoundsException,
                 ZKString::format("message field %d of %d", index, getFieldCount()));
    return m_fields[static_cast<size_t>(index)];
}

ZKMsgField &ZKMsg::getField(int index)
{
    return const_cast<ZKMsgField &>(static_cast<const ZKMsg &>(*this).getField(index));
}

int ZKMsg::findFieldIndex(unsigned fieldId, int from) const
{
    for (int i = from < 0 ? 0 : from; i < getFieldCount(); ++i)
        if (m_fields[static_cast<size_t>(i)].id() == fieldId)
            return i;
    return -1;
}

const ZKMsgField *ZKMsg::findField(unsigned fieldId, int from) const
{
    const int i = findFieldIndex(fieldId, from);
    return i < 0 ? nullptr : &m_fields[static_cast<size_t>(i)];
}

void ZKMsg::clear()
{
    m_id = 0;
    m_fields.clear();
}

unsigned ZKMsg::encode(std::vector<uint8_t> &frame, size_t maxSize) const
{
    frame.clear();
    const size_t limit = std::min(maxSize, MaxFrameSize);
    // Enough for the header and any field of fixed size; text and bytes grow it.
    frame.reserve(std::min(limit, 16 + 21 * m_fields.size()));
    Writer w(frame);
    w.u32(0); // length, filled in below
    w.u32(Magic);
    w.u32(m_id);
    w.u32(static_cast<uint32_t>(m_fields.size()));
    for (const ZKMsgField &field : m_fields) {
        w.u32(field.id());
        if (!encodeValue(w, field.value(), limit) || frame.size() > limit) {
            frame.clear();
            return ZK_STATUS_INVALID_ARGUMENT;
        }
    }
    if (frame.size() > limit) {
        frame.clear();
        return ZK_STATUS_INVALID_ARGUMENT;
    }
    const uint32_t length = static_cast<uint32_t>(frame.size() - 4);
    for (int i = 0; i < 4; ++i)
        frame[static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (24 - 8 * i));
    return ZK_STATUS_SUCCESS;
}

unsigned ZKMsg::decodeHeader(const uint8_t *header, size_t &bodyLength, size_t maxSize)
{
    if (!header || maxSize < 16)
        return ZK_STATUS_MALFORMED;
    Reader r(header, HeaderSize);
    uint32_t length, magic;
    r.u32(length);
    r.u32(magic);
    // The length counts the magic word and everything after it: at least magic, id, count.
    if (magic != Magic || length < 12 || length > maxSize - 4 || length > MaxFrameSize - 4)
        return ZK_STATUS_MALFORMED;
    bodyLength = length - 4;
    return ZK_STATUS_SUCCESS;
}

unsigned ZKMsg::decode(const uint8_t *data, size_t size, ZKMsg &message, size_t maxSize)
{
    if (!data || size < HeaderSize || maxSize < HeaderSize)
        return ZK_STATUS_MALFORMED;
    size_t bodyLength = 0;
    if (decodeHeader(data, bodyLength, maxSize) != ZK_STATUS_SUCCESS ||
        HeaderSize + bodyLength != size)
        return ZK_STATUS_MALFORMED;
    Reader r(data + HeaderSize, bodyLength);
    uint32_t id, count;
    if (!r.u32(id) || !r.u32(count))
        return ZK_STATUS_MALFORMED;
    // Every field takes at least five bytes: a count beyond that cannot be real.
    if (count > r.left() / 5)
        return ZK_STATUS_MALFORMED;
    ZKMsg result(id);
    result.m_fields.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t fieldId;
        if (!r.u32(fieldId))
            return ZK_STATUS_MALFORMED;
        // Read straight into its place in the message, which saves a copy of every value.
        if (!decodeValue(r, result.m_fields.emplace_back(fieldId, ZKValue()).value()))
            return ZK_STATUS_MALFORMED;
    }
    if (r.left() != 0)
        return ZK_STATUS_MALFORMED;
    message = std::move(result);
    return ZK_STATUS_SUCCESS;
}

} // namespace zeviq
