// Messages: fields, typed access, and the frame they travel in.
#include "zeviq/ZKMsg.h"

#include "ZKBigEndian.h"
#include "ZKUtf8.h"

#include "zeviq/ZKException.h"

#include "trevik/zk_status.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zeviq {

namespace {

using Writer = bigendian::Writer<std::vector<uint8_t>>;
using bigendian::Reader;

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
    case ZKValue::TypeUInt16:
        w.u8(type);
        w.u16(static_cast<uint16_t>(v.toUInt64()));
        return true;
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
        const size_t size = utf8::encodedLength(units.data(), units.size());
        // Checked before the room is made, so a text far beyond the cap allocates nothing.
        if (w.size() + 5 + size > maxSize)
            return false;
        w.u8(type);
        w.u32(static_cast<uint32_t>(size));
        utf8::encode(units.data(), units.size(), reinterpret_cast<char *>(w.extend(size)));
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
        if (!r.u32(x) || !r.bytes(x, p) ||
            !utf8::decode(reinterpret_cast<const char *>(p), x, text))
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
    bigendian::store32(frame.data(), static_cast<uint32_t>(frame.size() - 4));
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
