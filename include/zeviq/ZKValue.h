// zeviq::ZKValue: one value of any of the core library's kinds.
#ifndef ZEVIQ_ZKVALUE_H
#define ZEVIQ_ZKVALUE_H

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKTime.h"
#include "zeviq/ZKUUID.h"

namespace zeviq {

// One value of any of the core library's kinds, with its type code. Conversions never
// fail: a value that has no reading of the asked kind gives 0, false or empty, and the
// empty value reads as empty text and 0.
class ZKValue {
public:
    // Type codes. The high nibble is the family: 0x1_ signed and 0x2_ unsigned integers
    // (low nibble: bytes), 0x3_ floating point, 0x4_ text, 0x5_ bytes, 0x8_ dates, times
    // and money. Codes 0x41 (8-bit text), 0xFE and 0xFF are reserved and never made here.
    enum Type : uint8_t {
        TypeEmpty = 0x00,
        TypeBoolean = 0x01,
        TypeInt8 = 0x11,
        TypeInt16 = 0x12,
        TypeInt32 = 0x14,
        TypeInt64 = 0x18,
        TypeUInt8 = 0x21,
        TypeUInt16 = 0x22,
        TypeUInt32 = 0x24,
        TypeUInt64 = 0x28,
        TypeFloat = 0x30,
        TypeDouble = 0x31,
        TypeText = 0x42,
        TypeBuffer = 0x51,
        TypeUUID = 0x52,
        TypeDate = 0x80,
        TypeLocalTime = 0x81,
        TypeMoney = 0x82,
        TypeTime = 0x83,
    };

    ZKValue() = default;
    ZKValue(bool v) : m_data(v), m_type(TypeBoolean) {}
    ZKValue(signed char v) : m_data(static_cast<int64_t>(v)), m_type(TypeInt8) {}
    ZKValue(short v) : m_data(static_cast<int64_t>(v)), m_type(TypeInt16) {}
    ZKValue(int v) : m_data(static_cast<int64_t>(v)), m_type(TypeInt32) {}
    ZKValue(long v) : m_data(static_cast<int64_t>(v)), m_type(TypeInt64) {}
    ZKValue(long long v) : m_data(static_cast<int64_t>(v)), m_type(TypeInt64) {}
    ZKValue(unsigned char v) : m_data(static_cast<uint64_t>(v)), m_type(TypeUInt8) {}
    ZKValue(unsigned short v) : m_data(static_cast<uint64_t>(v)), m_type(TypeUInt16) {}
    ZKValue(unsigned int v) : m_data(static_cast<uint64_t>(v)), m_type(TypeUInt32) {}
    ZKValue(unsigned long v) : m_data(static_cast<uint64_t>(v)), m_type(TypeUInt64) {}
    ZKValue(unsigned long long v) : m_data(static_cast<uint64_t>(v)), m_type(TypeUInt64) {}
    ZKValue(float v) : m_data(static_cast<double>(v)), m_type(TypeFloat) {}
    ZKValue(double v) : m_data(v), m_type(TypeDouble) {}
    ZKValue(const ZKString &v) : m_data(v), m_type(TypeText) {}
    ZKValue(ZKString &&v) : m_data(std::move(v)), m_type(TypeText) {}
    ZKValue(const char *utf8) : m_data(ZKString(utf8)), m_type(TypeText) {}
    ZKValue(const char16_t *v) : m_data(ZKString(v)), m_type(TypeText) {}
    ZKValue(const std::string &utf8) : m_data(ZKString(utf8)), m_type(TypeText) {}
    ZKValue(const ZKBuffer &v) : m_data(v), m_type(TypeBuffer) {}
    ZKValue(const ZKUUID &v) : m_data(v), m_type(TypeUUID) {}
    ZKValue(const ZKDate &v) : m_data(v), m_type(TypeDate) {}
    ZKValue(const ZKLocalTime &v) : m_data(v), m_type(TypeLocalTime) {}
    ZKValue(const ZKMoney &v) : m_data(v), m_type(TypeMoney) {}
    ZKValue(const ZKTime &v) : m_data(v), m_type(TypeTime) {}

    int type() const { return m_type; }
    bool isEmpty() const { return m_type == TypeEmpty; }
    bool isInteger() const { return (m_type & 0xF0) == 0x10 || (m_type & 0xF0) == 0x20; }
    bool isNumeric() const
    {
        return m_type == TypeBoolean || isInteger() || (m_type & 0xF0) == 0x30 ||
               m_type == TypeMoney;
    }
    bool isText() const { return m_type == TypeText; }
    // The text the value holds, without a copy; null for a value of another kind.
    const ZKString *heldText() const { return std::get_if<ZKString>(&m_data); }
    // In place, as `*this = ZKValue(v)`, for a loader that fills values row after row.
    void setInt32(int32_t v) { put(TypeInt32, static_cast<int64_t>(v)); }
    void setInt64(int64_t v) { put(TypeInt64, v); }
    void setDouble(double v) { put(TypeDouble, v); }
    void setMoney(const ZKMoney &v) { put(TypeMoney, v); }
    void setDate(const ZKDate &v) { put(TypeDate, v); }
    void setLocalTime(const ZKLocalTime &v) { put(TypeLocalTime, v); }
    // Makes the value text and gives its string to fill in place: text it held keeps its room.
    ZKString &makeText()
    {
        m_type = TypeText;
        if (ZKString *s = std::get_if<ZKString>(&m_data))
            return *s;
        return m_data.emplace<ZKString>();
    }
    void clear()
    {
        m_type = TypeEmpty;
        m_data = std::monostate();
    }

    // Text: integers in decimal, floating point in the shortest form that reads back,
    // booleans "1" or "0", money as ZKMoney::toString(1), dates "YYYY-MM-DD", local times
    // "YYYY-MM-DD HH:MM:SS", times as seconds since 1970 (with up to six decimals), ids
    // in their text form, bytes in lower-case hex.
    ZKString toString() const
    {
        if (const ZKString *text = heldText()) // the common reading, inline and without a visit
            return *text;
        return convertedToString();
    }
    bool toBoolean() const;
    // Integer readings of integers keep their low bits, so an unsigned 32-bit status
    // read with toInt32 and back with toUInt32 is unchanged. Floating point truncates.
    int32_t toInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(toInt64())); }
    uint32_t toUInt32() const { return static_cast<uint32_t>(toInt64()); }
    int64_t toInt64() const;
    uint64_t toUInt64() const;
    double toDouble() const;
    // Numbers count whole units (5 is 5.00); text is read by ZKMoney::parse.
    ZKMoney toMoney() const;
    // Text is read as "YYYY-MM-DD" (a time after it is ignored).
    ZKDate toDate() const;
    // Text is read as "YYYY-MM-DD[ HH:MM[:SS]]" ("T" also separates).
    ZKLocalTime toLocalTime() const;
    ZKTime toTime() const;
    ZKUUID toUUID() const;
    ZKBuffer toBuffer() const;

    // <0, 0, >0. Numbers compare by value, dates and times in time order, anything else
    // by its text (ignoring case when asked). The empty value comes before every other.
    int compareTo(const ZKValue &other, bool ignoreCase = false) const;

    // Same type code and compareTo() == 0.
    friend bool operator==(const ZKValue &a, const ZKValue &b)
    {
        if (a.m_type != b.m_type)
            return false;
        // Records are compared value by value at every refresh: integers, texts and local
        // times held as their type holds them are compared as compareTo would, without it.
        if (a.isInteger()) {
            const int64_t *x = std::get_if<int64_t>(&a.m_data);
            const int64_t *y = std::get_if<int64_t>(&b.m_data);
            if (x && y)
                return *x == *y;
        } else if (a.m_type == TypeText) {
            const ZKString *x = std::get_if<ZKString>(&a.m_data);
            const ZKString *y = std::get_if<ZKString>(&b.m_data);
            if (x && y)
                return *x == *y;
        } else if (a.m_type == TypeLocalTime) {
            const ZKLocalTime *x = std::get_if<ZKLocalTime>(&a.m_data);
            const ZKLocalTime *y = std::get_if<ZKLocalTime>(&b.m_data);
            if (x && y)
                return x->time().microseconds() == y->time().microseconds();
        }
        return a.compareTo(b) == 0;
    }

private:
    ZKString convertedToString() const;
    template <typename T>
    void put(uint8_t type, const T &v)
    {
        m_type = type;
        if (T *held = std::get_if<T>(&m_data))
            *held = v;
        else
            m_data.template emplace<T>(v);
    }

    using Data = std::variant<std::monostate, bool, int64_t, uint64_t, double, ZKString, ZKBuffer,
                              ZKUUID, ZKDate, ZKLocalTime, ZKMoney, ZKTime>;
    // The type code sits in the variant's tail padding: a record holds many values.
    [[no_unique_address]] Data m_data;
    uint8_t m_type = TypeEmpty;
};

} // namespace zeviq

#endif
