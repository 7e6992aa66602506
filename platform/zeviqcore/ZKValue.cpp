// Values: type codes, conversions between kinds, comparison and text forms.
#include "zeviq/ZKValue.h"

#include <cmath>
#include <limits>

namespace zeviq {

namespace {

// Joins the call operators of several lambdas in one object, so that std::visit picks the lambda
// by the type held in m_data. An alternative that no lambda accepts stops the build.
template <typename... F>
struct Visitor : F... {
    using F::operator()...;
};
// Lets Visitor{...} take its base types from the lambdas, whose types cannot be written out.
template <typename... F>
Visitor(F...) -> Visitor<F...>;

// Converting a double outside the range of int64_t is undefined in C++, so out-of-range values
// stop at the nearest limit and NaN, the one value unequal to itself, becomes 0. What remains is
// cut towards zero: -2.9 gives -2.
int64_t clampDouble(double d)
{
    if (!(d == d))
        return 0;
    // The literal is 2^63, one more than the largest int64_t. That maximum has no exact double, so
    // the test must be >= against the next power of two.
    if (d >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (d <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// Reads "YYYY-MM-DD[( |T)HH:MM[:SS]]"; false when the text does not start with a date.
bool readIsoDateTime(const ZKString &text, int &y, int &mo, int &d, int &h, int &mi, int &s)
{
    const std::u16string t = text.stripped().u16();
    size_t i = 0;
    // Takes at most `digits` digits and fails only when there is none, so "2026-1-5" reads as well
    // as "2026-01-05". Ranges are left to the callers: a month of 13 passes here.
    auto number = [&](int digits, int &out) {
        int v = 0, n = 0;
        while (i < t.size() && n < digits && t[i] >= u'0' && t[i] <= u'9') {
            v = v * 10 + (t[i++] - u'0');
            ++n;
        }
        out = v;
        return n > 0;
    };
    // Steps over the character only when it matches; otherwise i stays where it was.
    auto sep = [&](char16_t c) { return i < t.size() && t[i] == c && (++i, true); };
    h = mi = s = 0;
    // A failure here can leave the later date fields unset, so callers may look at them only after
    // a true result.
    if (!(number(4, y) && sep(u'-') && number(2, mo) && sep(u'-') && number(2, d)))
        return false;
    // The time may stop early: "2026-12-27 13:45" gives 13, 45 and 0 seconds. Whatever follows the
    // parts that were read is ignored.
    if (i < t.size() && (t[i] == u' ' || t[i] == u'T')) {
        ++i;
        if (number(2, h) && sep(u':') && number(2, mi) && sep(u':'))
            number(2, s);
    }
    return true;
}

bool readTimeText(const ZKString &text, int64_t &us)
{
    // Seconds since 1970 with an optional fraction, as toString writes them.
    const std::u16string t = text.stripped().u16();
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && t[i] == u'-')
        negative = (++i, true);
    int64_t secs = 0, frac = 0;
    int digits = 0, fracDigits = 0;
    // The seconds and the fraction must fit in 64 bits of microseconds.
    constexpr int64_t maxUs = std::numeric_limits<int64_t>::max();
    constexpr int64_t maxSecs = maxUs / 1000000;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++digits) {
        const int digit = t[i] - u'0';
        // The limit is rearranged so that the check itself cannot overflow: secs * 10 + digit
        // stays within maxSecs exactly when secs is at most (maxSecs - digit) / 10.
        if (secs > (maxSecs - digit) / 10)
            return false;
        secs = secs * 10 + digit;
    }
    // Digits after the sixth are read but dropped without rounding, so "1.2345678" keeps 234567
    // microseconds.
    if (i < t.size() && t[i] == u'.')
        for (++i; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
            if (fracDigits < 6)
                frac = frac * 10 + (t[i] - u'0'), ++fracDigits;
    // At least one digit must stand before the point and nothing may follow the number: "12." is
    // read, ".5" is not. This also turns away dates such as "2026-12-27", which toTime then reads
    // as a date.
    if (digits == 0 || i != t.size())
        return false;
    // Scales a short fraction up to microseconds: for "1.5", frac goes from 5 to 500000 and the
    // result is 1500000.
    for (; fracDigits < 6; ++fracDigits)
        frac *= 10;
    // At the last whole second, 9223372036854, only fractions up to 775807 still fit in 64 bits.
    if (secs == maxSecs && frac > maxUs % 1000000)
        return false;
    us = secs * 1000000 + frac;
    if (negative)
        us = -us;
    return true;
}

// Writes two lower-case digits a byte, the high half first: 0x1F becomes "1f".
ZKString hexOf(const uint8_t *p, size_t n)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += hex[p[i] >> 4];
        out += hex[p[i] & 0x0F];
    }
    return ZKString(out);
}

// A NaN is neither less nor greater than anything, so it gives 0 here.
int sign(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

} // namespace

ZKString ZKValue::convertedToString() const
{
    return std::visit(
        Visitor{
            [](std::monostate) { return ZKString(); },
            [](bool v) { return ZKString(v ? "1" : "0"); },
            [](int64_t v) { return ZKString::valueOf(static_cast<long long>(v)); },
            [](uint64_t v) { return ZKString::valueOf(static_cast<unsigned long long>(v)); },
            [](double v) { return ZKString::valueOf(v); },
            [](const ZKString &v) { return v; },
            [](const ZKBuffer &v) { return hexOf(v.data(), v.size()); },
            [](const ZKUUID &v) { return v.toString(); },
            [](const ZKDate &v) { return v.toString("YYYY-MM-DD"); },
            [](const ZKLocalTime &v) { return v.toString("%Y-%m-%d %H:%M:%S"); },
            [](const ZKMoney &v) { return v.toString(ZKMoney::Csv); },
            [](const ZKTime &v) {
                const int64_t us = v.microseconds();
                // The magnitude is taken in unsigned arithmetic because the smallest int64_t has
                // no positive counterpart and negating it would overflow.
                const uint64_t mag =
                    us < 0 ? 0 - static_cast<uint64_t>(us) : static_cast<uint64_t>(us);
                std::string text = (us < 0 ? "-" : "") + std::to_string(mag / 1000000);
                if (uint64_t frac = mag % 1000000) {
                    std::string f = std::to_string(frac);
                    // Leading zeros must come back before trailing ones go: 1050000 microseconds
                    // has a fraction of 50000, padded to "050000" and trimmed to "05", giving
                    // "1.05". The trimming ends because the fraction is not zero.
                    f.insert(0, 6 - f.size(), '0');
                    while (f.back() == '0')
                        f.pop_back();
                    text += "." + f;
                }
                return ZKString(text);
            },
        },
        m_data);
}

// Numbers are true when they are not zero. A buffer counts by its length alone, so one holding a
// single zero byte is true.
bool ZKValue::toBoolean() const
{
    return std::visit(Visitor{
                          [](std::monostate) { return false; },
                          [](bool v) { return v; },
                          [](int64_t v) { return v != 0; },
                          [](uint64_t v) { return v != 0; },
                          [](double v) { return v != 0; },
                          [](const ZKString &v) { return v.toBoolean(); },
                          [](const ZKBuffer &v) { return !v.isEmpty(); },
                          [](const ZKUUID &v) { return !v.isNull(); },
                          [](const ZKDate &v) { return !v.isEmpty(); },
                          [](const ZKLocalTime &v) { return !v.isEmpty(); },
                          [](const ZKMoney &v) { return !v.isZero(); },
                          [](const ZKTime &v) { return !v.isEmpty(); },
                      },
                      m_data);
}

// Each kind gives its own whole number: dates their day number, times their seconds, money its
// units. Buffers and UUIDs have none and give 0. Unsigned values above the int64_t maximum wrap,
// so 2^64 - 1 reads -1.
int64_t ZKValue::toInt64() const
{
    return std::visit(Visitor{
                          [](std::monostate) -> int64_t { return 0; },
                          [](bool v) -> int64_t { return v ? 1 : 0; },
                          [](int64_t v) -> int64_t { return v; },
                          [](uint64_t v) -> int64_t { return static_cast<int64_t>(v); },
                          [](double v) -> int64_t { return clampDouble(v); },
                          [](const ZKString &v) -> int64_t {
                              // "12.7" reads 12, "1e3" reads 1000: the number, not its first digits.
                              bool ok = false;
                              // The integer form is tried first because a double holds only 53
                              // bits: 9007199254740993 would lose its last digit on that way. When
                              // neither form reads, the result is what the integer parse returned.
                              const int64_t i = v.toInt64(10, &ok);
                              if (ok)
                                  return i;
                              const double d = v.toDouble(&ok);
                              return ok ? clampDouble(d) : i;
                          },
                          [](const ZKBuffer &) -> int64_t { return 0; },
                          [](const ZKUUID &) -> int64_t { return 0; },
                          [](const ZKDate &v) -> int64_t { return v.dayNumber(); },
                          [](const ZKLocalTime &v) -> int64_t { return v.time().seconds(); },
                          [](const ZKMoney &v) -> int64_t { return v.units(); },
                          [](const ZKTime &v) -> int64_t { return v.seconds(); },
                      },
                      m_data);
}

// Text, doubles and unsigned values are handled here because toInt64 would lose their upper half.
// Other kinds, and text that is no unsigned integer, go through toInt64, so a stored -1 becomes
// 2^64 - 1.
uint64_t ZKValue::toUInt64() const
{
    if (const ZKString *text = std::get_if<ZKString>(&m_data)) {
        bool ok = false;
        const uint64_t u = text->toUInt64(10, &ok);
        if (ok)
            return u;
    }
    if (const double *d = std::get_if<double>(&m_data)) {
        // Written as a negation so that NaN gives 0 along with zero and negative numbers.
        if (!(*d > 0))
            return 0;
        // The literal is 2^64, the first double past the range of uint64_t.
        if (*d >= 1.8446744073709552e19)
            return std::numeric_limits<uint64_t>::max();
        return static_cast<uint64_t>(*d);
    }
    if (const uint64_t *u = std::get_if<uint64_t>(&m_data))
        return *u;
    return static_cast<uint64_t>(toInt64());
}

// Times become seconds with a fraction, so 1500000 microseconds gives 1.5, and dates become day
// numbers. Integers beyond 2^53 may be rounded, which is why compareTo does not compare two
// integers through here.
double ZKValue::toDouble() const
{
    return std::visit(
        Visitor{
            [](std::monostate) { return 0.0; },
            [](bool v) { return v ? 1.0 : 0.0; },
            [](int64_t v) { return static_cast<double>(v); },
            [](uint64_t v) { return static_cast<double>(v); },
            [](double v) { return v; },
            [](const ZKString &v) { return v.toDouble(); },
            [](const ZKBuffer &) { return 0.0; },
            [](const ZKUUID &) { return 0.0; },
            [](const ZKDate &v) { return static_cast<double>(v.dayNumber()); },
            [](const ZKLocalTime &v) { return static_cast<double>(v.time().microseconds()) / 1e6; },
            [](const ZKMoney &v) { return v.toDouble(); },
            [](const ZKTime &v) { return static_cast<double>(v.microseconds()) / 1e6; },
        },
        m_data);
}

ZKMoney ZKValue::toMoney() const
{
    if (const ZKMoney *m = std::get_if<ZKMoney>(&m_data))
        return *m;
    if (const double *d = std::get_if<double>(&m_data))
        return ZKMoney(*d);
    if (const ZKString *text = std::get_if<ZKString>(&m_data)) {
        ZKMoney m;
        // The result of parse is not looked at: text that is no amount gives whatever parse leaves
        // in m.
        ZKMoney::parse(*text, m);
        return m;
    }
    // The integer constructor counts in steps of 1/Scale, so a whole number is multiplied first.
    if (isNumeric())
        return ZKMoney(toInt64() * ZKMoney::Scale);
    return ZKMoney();
}

ZKDate ZKValue::toDate() const
{
    if (const ZKDate *d = std::get_if<ZKDate>(&m_data))
        return *d;
    if (const ZKLocalTime *t = std::get_if<ZKLocalTime>(&m_data))
        return t->date();
    // An empty time has to stay empty and not turn into the date of some real moment.
    if (const ZKTime *t = std::get_if<ZKTime>(&m_data))
        return t->isEmpty() ? ZKDate() : ZKLocalTime(*t).date();
    if (const ZKString *text = std::get_if<ZKString>(&m_data)) {
        int y, mo, d, h, mi, s;
        // Only the date part has to be valid, so "2026-12-27 99:00" still gives its date, while
        // toLocalTime refuses the same text.
        if (readIsoDateTime(*text, y, mo, d, h, mi, s) && ZKDate::isValid(d, mo, y))
            return ZKDate(d, mo, y);
        return ZKDate();
    }
    if (isInteger())
        return ZKDate(static_cast<int32_t>(toInt64()), false);
    return ZKDate();
}

ZKLocalTime ZKValue::toLocalTime() const
{
    if (const ZKLocalTime *t = std::get_if<ZKLocalTime>(&m_data))
        return *t;
    if (const ZKTime *t = std::get_if<ZKTime>(&m_data))
        return t->isEmpty() ? ZKLocalTime(false) : ZKLocalTime(*t);
    if (const ZKDate *d = std::get_if<ZKDate>(&m_data))
        return d->isEmpty() ? ZKLocalTime(false) : ZKLocalTime(*d, 0, 0);
    if (const ZKString *text = std::get_if<ZKString>(&m_data)) {
        int y, mo, d, h, mi, s;
        // readIsoDateTime must come first in this chain, since the fields may be unset when it
        // fails. A second of 60 is refused and gives an empty value.
        if (readIsoDateTime(*text, y, mo, d, h, mi, s) && ZKDate::isValid(d, mo, y) && h < 24 &&
            mi < 60 && s < 60)
            return ZKLocalTime(y, mo, d, h, mi, s);
    }
    return ZKLocalTime(false);
}

// Text is tried as a count of seconds before it is tried as a date, so "2026" means 2026 seconds
// and not a year.
ZKTime ZKValue::toTime() const
{
    if (const ZKTime *t = std::get_if<ZKTime>(&m_data))
        return *t;
    if (const ZKString *text = std::get_if<ZKString>(&m_data)) {
        int64_t us = 0;
        if (readTimeText(*text, us))
            return ZKTime::fromMicroseconds(us);
    }
    if (m_type == TypeLocalTime || m_type == TypeDate || m_type == TypeText)
        return toLocalTime().time();
    if (isInteger())
        return ZKTime::fromSeconds(static_cast<std::time_t>(toInt64()));
    return ZKTime(false);
}

ZKUUID ZKValue::toUUID() const
{
    if (const ZKUUID *u = std::get_if<ZKUUID>(&m_data))
        return *u;
    if (const ZKString *text = std::get_if<ZKString>(&m_data))
        return ZKUUID(*text);
    // Only a buffer of exactly 16 bytes is taken as a UUID; any other size gives the default one.
    // This reverses what toBuffer does with a UUID.
    if (const ZKBuffer *b = std::get_if<ZKBuffer>(&m_data); b && b->size() == 16) {
        ZKUUID::Bytes bytes;
        std::copy(b->data(), b->data() + 16, bytes.begin());
        return ZKUUID(bytes);
    }
    return ZKUUID();
}

ZKBuffer ZKValue::toBuffer() const
{
    if (const ZKBuffer *b = std::get_if<ZKBuffer>(&m_data))
        return *b;
    if (const ZKUUID *u = std::get_if<ZKUUID>(&m_data))
        return ZKBuffer(u->bytes().data(), u->bytes().size());
    if (isEmpty())
        return ZKBuffer();
    // Everything else is given as the UTF-8 bytes of its text, so the integer 12 becomes the two
    // bytes of "12" and not its binary form.
    const std::string utf8 = toString().toUtf8();
    return ZKBuffer(utf8.data(), utf8.size());
}

int ZKValue::compareTo(const ZKValue &other, bool ignoreCase) const
{
    // Empty values sort before all others and equal each other: with only this one empty, the
    // difference is 0 - 1 = -1.
    if (isEmpty() || other.isEmpty())
        return other.isEmpty() - isEmpty();
    if (isNumeric() && other.isNumeric()) {
        if (m_type == TypeMoney && other.m_type == TypeMoney) {
            const int64_t a = toMoney().value(), b = other.toMoney().value();
            return a < b ? -1 : a > b;
        }
        // Type codes 0x30 to 0x3F count as floating. One such side, or money against another kind
        // of number, makes both sides compare as doubles.
        const bool floating = (m_type & 0xF0) == 0x30 || (other.m_type & 0xF0) == 0x30 ||
                              m_type == TypeMoney || other.m_type == TypeMoney;
        if (floating)
            return sign(toDouble(), other.toDouble());
        // Integers: compare exactly, minding the signs of mixed signed and unsigned values.
        const bool au = std::holds_alternative<uint64_t>(m_data),
                   bu = std::holds_alternative<uint64_t>(other.m_data);
        if (au && bu) {
            const uint64_t a = toUInt64(), b = other.toUInt64();
            return a < b ? -1 : a > b;
        }
        if (!au && !bu) {
            const int64_t a = toInt64(), b = other.toInt64();
            return a < b ? -1 : a > b;
        }
        const int64_t s = au ? other.toInt64() : toInt64();
        const uint64_t u = au ? toUInt64() : other.toUInt64();
        // The order of u against s. The sign is tested before the cast, which would turn -1 into
        // 2^64 - 1: for s = -1 and u = 5 the result is 1. It is negated below when the signed
        // value is on the left.
        const int unsignedFirst = s < 0 || static_cast<uint64_t>(s) < u ? 1
                                  : static_cast<uint64_t>(s) == u       ? 0
                                                                        : -1;
        return au ? unsignedFirst : -unsignedFirst;
    }
    const bool timeA = m_type == TypeDate || m_type == TypeLocalTime || m_type == TypeTime;
    const bool timeB =
        other.m_type == TypeDate || other.m_type == TypeLocalTime || other.m_type == TypeTime;
    if (timeA && timeB) {
        if (m_type == TypeDate && other.m_type == TypeDate)
            return ZKDate::compare(toDate(), other.toDate());
        // In mixed pairs a date stands for its midnight, through toLocalTime.
        const int64_t a = toTime().microseconds(), b = other.toTime().microseconds();
        return a < b ? -1 : a > b;
    }
    // All other pairs compare as text, so the number 10 comes before the text "9".
    const int c = toString().compareTo(other.toString(),
                                       ignoreCase ? ZKString::IgnoreCase : ZKString::CaseSensitive);
    return c < 0 ? -1 : c > 0;
}

} // namespace zeviq
