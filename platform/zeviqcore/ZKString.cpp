// Text: UTF-8 and UTF-16 conversions, searches and edits, numbers, and formatting.
#include "zeviq/ZKString.h"

#include "ZKUtf8.h"

#include "zeviq/ZKQt.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <ostream>

namespace zeviq {

namespace {

// Holds text as UTF-16 code units in m_s and converts, searches, edits, parses and formats it.
// Positions and lengths count code units, so a character above U+FFFF takes two. UTF-8 input goes
// through a strict decoding first and a replacing one if that fails. formatList() walks a
// printf-like pattern and hands typed arguments to numberText(), textOf() and sizeText().
// Case-insensitive searches and comparisons go to Qt. Texts share no state except the resource
// lookup, which a mutex guards.
bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// A function's static is built on first use, so the mutex is ready even when another file's static
// constructor loads a text.
std::mutex &lookupMutex()
{
    static std::mutex m;
    return m;
}

ZKString::ResourceLookup &lookupSlot()
{
    static ZKString::ResourceLookup lookup;
    return lookup;
}

// Brings a position into 0..len. len itself is allowed, as the place just behind the last unit.
int clampStart(int start, int len) { return start < 0 ? 0 : (start > len ? len : start); }

// --- formatting --------------------------------------------------------------

struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    // -1 stands for "not given", here and in the precision. A precision of 0 is a real value, as
    // in "%.0f".
    int width = -1;
    int precision = -1;
    char conv = 0;
};

// Formats a value that is not text. The argument's own type decides how it is read and the
// conversion letter decides the C type it is turned into, so "%d" with the double 3.9 gives 3.
std::string numberText(const Spec &spec, const ZKFormatArg::Value &v)
{
    // Ids and counts in SQL text: a plain whole number needs no printf.
    const bool plain = !spec.left && !spec.plus && !spec.space && !spec.alt && !spec.zero &&
                       spec.width < 0 && spec.precision < 0;
    if (plain && (spec.conv == 'd' || spec.conv == 'i')) {
        const long long *n = std::get_if<long long>(&v);
        const unsigned long long *u = std::get_if<unsigned long long>(&v);
        if (n || u) {
            // The longest value, -9223372036854775808, takes 20 characters. to_chars() writes no
            // terminating zero, so the length comes from the end pointer.
            char digits[24];
            const char *end =
                n ? std::to_chars(digits, digits + sizeof digits, *n).ptr
                  : std::to_chars(digits, digits + sizeof digits, static_cast<long long>(*u)).ptr;
            return std::string(digits, static_cast<size_t>(end - digits));
        }
    }
    // Build a narrow printf spec and run it on a value of the matching C type, so the
    // C library never sees a type that differs from what the conversion names.
    std::string f = "%";
    if (spec.left)
        f += '-';
    if (spec.plus)
        f += '+';
    if (spec.space)
        f += ' ';
    if (spec.alt)
        f += '#';
    if (spec.zero)
        f += '0';
    // Width and precision are capped at 4096 to stay within the 8192 bytes of buf: a double has at
    // most 309 digits before the point, and even with 4096 behind it the result fits.
    if (spec.width >= 0)
        f += std::to_string(std::min(spec.width, 4096));
    if (spec.precision >= 0)
        f += "." + std::to_string(std::min(spec.precision, 4096));

    char buf[8192];
    const char c = spec.conv;
    if (c == 'd' || c == 'i') {
        // A double loses its fraction. Infinity and NaN give 0, because converting them to an
        // integer is undefined.
        long long n = 0;
        if (auto p = std::get_if<long long>(&v))
            n = *p;
        else if (auto p = std::get_if<unsigned long long>(&v))
            n = static_cast<long long>(*p);
        else if (auto p = std::get_if<double>(&v))
            n = std::isfinite(*p) ? static_cast<long long>(*p) : 0;
        // The value has been widened to long long by now, so the length modifier is fixed,
        // whatever the pattern said.
        f += "lld";
        std::snprintf(buf, sizeof buf, f.c_str(), n);
    } else if (c == 'u' || c == 'x' || c == 'X' || c == 'o') {
        // With "%x", -1 shows as ffffffff rather than sixteen f's, while -5000000000 does not fit
        // 32 bits and keeps its 64-bit form.
        unsigned long long n = 0;
        if (auto p = std::get_if<unsigned long long>(&v))
            n = *p;
        else if (auto p = std::get_if<long long>(&v)) {
            // A negative int shown unsigned keeps the 32-bit form callers expect.
            n = (*p < 0 && *p >= std::numeric_limits<int32_t>::min())
                    ? static_cast<unsigned long long>(static_cast<uint32_t>(*p))
                    : static_cast<unsigned long long>(*p);
        } else if (auto p = std::get_if<double>(&v))
            n = (std::isfinite(*p) && *p >= 0) ? static_cast<unsigned long long>(*p) : 0;
        else if (auto p = std::get_if<const void *>(&v))
            n = reinterpret_cast<uintptr_t>(*p);
        f += "ll";
        f += c;
        std::snprintf(buf, sizeof buf, f.c_str(), n);
    } else if (c == 'p') {
        const void *p = nullptr;
        if (auto q = std::get_if<const void *>(&v))
            p = *q;
        f += 'p';
        std::snprintf(buf, sizeof buf, f.c_str(), p);
    } else {
        double d = 0;
        if (auto p = std::get_if<double>(&v))
            d = *p;
        else if (auto p = std::get_if<long long>(&v))
            d = static_cast<double>(*p);
        else if (auto p = std::get_if<unsigned long long>(&v))
            d = static_cast<double>(*p);
        f += c;
        std::snprintf(buf, sizeof buf, f.c_str(), d);
    }
    return buf;
}

std::u16string pad(std::u16string text, const Spec &spec)
{
    // The width is a minimum: longer text passes uncut. It counts UTF-16 units, so a character
    // above U+FFFF counts as two. The fill is spaces even with the zero flag.
    if (spec.width > 0 && static_cast<int>(text.size()) < spec.width) {
        const size_t fill = static_cast<size_t>(std::min(spec.width, 4096)) - text.size();
        if (spec.left)
            text.append(fill, u' ');
        else
            text.insert(0, fill, u' ');
    }
    return text;
}

std::u16string textOf(const ZKFormatArg::Value &v)
{
    if (auto p = std::get_if<std::u16string>(&v))
        return *p;
    if (auto p = std::get_if<long long>(&v))
        return ZKString::valueOf(*p).u16();
    if (auto p = std::get_if<unsigned long long>(&v))
        return ZKString::valueOf(*p).u16();
    if (auto p = std::get_if<double>(&v))
        return ZKString::valueOf(*p).u16();
    // The call of format() cannot lead back here, since formatList() sends a pointer under "%p" to
    // numberText().
    if (auto p = std::get_if<const void *>(&v))
        return *p ? ZKString::format("%p", *p).u16() : u"(null)";
    return {};
}

// A byte count as file lists show it: bytes below 1 KB, then KB, MB and GB with one decimal
// (1 KB = 1,024 bytes); a count that rounds up to 1,024 of a unit shows in the next one.
std::string sizeText(const ZKFormatArg::Value &v)
{
    double bytes = 0;
    if (auto p = std::get_if<long long>(&v))
        bytes = static_cast<double>(*p);
    else if (auto p = std::get_if<unsigned long long>(&v))
        bytes = static_cast<double>(*p);
    else if (auto p = std::get_if<double>(&v))
        bytes = *p;
    if (std::fabs(bytes) < 1024) {
        const long long n = static_cast<long long>(bytes);
        return std::to_string(n) + (n == 1 || n == -1 ? " byte" : " bytes");
    }
    static const char *const units[] = {"KB", "MB", "GB"};
    double value = bytes / 1024;
    int unit = 0;
    // Tests the value as rounded to one decimal, the way it will be printed. 1048575 bytes are
    // 1023.999 KB, which would print as 1024.0 KB, so it moves on and shows as 1.0 MB. GB is the
    // last unit, so larger values stay in it.
    while (unit < 2 && std::fabs(std::round(value * 10) / 10) >= 1024) {
        value /= 1024;
        ++unit;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

} // namespace

// Text arguments of any kind are stored as UTF-16, so the formatter meets a single text type. A
// null pointer becomes the visible text "(null)".
ZKFormatArg::ZKFormatArg(const char *utf8)
    : m_value(std::move(ZKString(utf8 ? utf8 : "(null)").u16()))
{
}
ZKFormatArg::ZKFormatArg(const char16_t *text)
    : m_value(text ? std::u16string(text) : std::u16string(u"(null)"))
{
}
ZKFormatArg::ZKFormatArg(const std::string &utf8) : m_value(std::move(ZKString(utf8).u16())) {}
ZKFormatArg::ZKFormatArg(const ZKString &text) : m_value(text.u16()) {}

ZKString::ZKString(const char *utf8)
{
    if (!utf8)
        return;
    // Mostly a name written in the code: ASCII, taken over in the one walk that finds its end.
    const char *p = utf8;
    // Stops at the terminating zero or at the first byte outside ASCII. In the second case the
    // whole text is decoded from its start.
    while (*p && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    if (*p) {
        assignUtf8(std::string_view(utf8));
        return;
    }
    // Each ASCII byte is one code unit of the same value, so the byte count is also the length of
    // the text.
    m_s.resize(static_cast<size_t>(p - utf8));
    std::copy(utf8, p, m_s.begin());
}
// Compares with UTF-8 without building a text as long as the bytes are ASCII. A null pointer
// equals the empty text.
bool ZKString::equalsUtf8(const char *utf8) const
{
    if (!utf8)
        return m_s.empty();
    // A name written in the code is ASCII, each byte one unit of the text: compared in place,
    // without making a text of it.
    size_t i = 0;
    for (; utf8[i]; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // From the first byte outside ASCII on, bytes and units no longer match one to one, so the
        // whole comparison is done again on a decoded text.
        if (c >= 0x80)
            return *this == ZKString(utf8);
        if (i >= m_s.size() || m_s[i] != c)
            return false;
    }
    // All bytes matched, but the text may be longer: "abcd" against "abc" ends with i at 3 and a
    // size of 4.
    return i == m_s.size();
}

// Takes exactly byteCount bytes, so zero bytes inside are kept. A null pointer or a count of 0 or
// less gives an empty text.
ZKString::ZKString(const char *utf8, int byteCount)
    : m_s(utf8 && byteCount > 0
              ? fromUtf8(std::string_view(utf8, static_cast<size_t>(byteCount))).m_s
              : std::u16string())
{
}
ZKString::ZKString(const std::string &utf8) : m_s(fromUtf8(utf8).m_s) {}
ZKString::ZKString(std::string_view utf8) : m_s(fromUtf8(utf8).m_s) {}
ZKString::ZKString(const char16_t *text) : m_s(text ? text : u"") {}
ZKString::ZKString(const char16_t *text, int count)
    : m_s(text && count > 0 ? std::u16string(text, static_cast<size_t>(count)) : std::u16string())
{
}

ZKString ZKString::fromUtf8(std::string_view utf8)
{
    ZKString s;
    s.assignUtf8(utf8);
    return s;
}

void ZKString::assignUtf8(std::string_view utf8)
{
    // The strict decoding comes first. If it refuses the bytes, the replacing one produces the
    // whole text anew, so nothing of the failed attempt remains.
    if (!utf8::decode(utf8.data(), utf8.size(), m_s))
        m_s = utf8::decodeReplacing(utf8.data(), utf8.size());
}

bool ZKString::isValidUtf8(std::string_view bytes)
{
    return utf8::isValid(bytes.data(), bytes.size());
}

ZKString ZKString::fromLatin1(std::string_view bytes)
{
    std::u16string s;
    s.reserve(bytes.size());
    // The loop variable has to be unsigned: as a signed char, the byte 0xE9 would be extended to
    // 0xFFE9 instead of becoming U+00E9.
    for (unsigned char c : bytes)
        s.push_back(c);
    return ZKString(std::move(s));
}

ZKString ZKString::fromUtf32(char32_t cp)
{
    std::u16string s;
    // Surrogates and values above U+10FFFF are no characters and become the replacement character
    // U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp >= 0x10000) {
        // Splits the 20 bits left after the subtraction into two halves of 10. For U+1F600 that
        // leaves 0xF600, whose halves 0x3D and 0x200 give the pair D83D DE00.
        cp -= 0x10000;
        s.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        s.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        s.push_back(static_cast<char16_t>(cp));
    }
    return ZKString(std::move(s));
}

// Walks the pattern once, with i as the position and next as the next unused argument. Each
// directive is read in printf's order: flags, width, precision, length modifier, conversion. A
// directive that cannot be carried out is copied as it stands, so "%d %d" with the single argument
// 7 gives "7 %d".
ZKString ZKString::formatList(const ZKString &pattern, const ZKFormatArg *args, size_t count)
{
    const std::u16string &p = pattern.m_s;
    std::u16string out;
    out.reserve(p.size() + 16);
    size_t next = 0;
    size_t i = 0;
    while (i < p.size()) {
        if (p[i] != u'%') {
            // SQL patterns are mostly text: it goes over in runs up to the next directive.
            const size_t directive = std::min(p.find(u'%', i), p.size());
            out.append(p, i, directive - i);
            i = directive;
            continue;
        }
        // Remembers where the directive begins, so that it can be copied back whole if it turns
        // out unusable.
        const size_t start = i++;
        if (i < p.size() && p[i] == u'%') {
            out.push_back(u'%');
            ++i;
            continue;
        }
        Spec spec;
        // Flags may come in any order. A leading 0 is taken here, so "%08d" sets the zero flag and
        // leaves 8 as the width.
        for (; i < p.size(); ++i) {
            const char16_t f = p[i];
            if (f == u'-')
                spec.left = true;
            else if (f == u'+')
                spec.plus = true;
            else if (f == u' ')
                spec.space = true;
            else if (f == u'#')
                spec.alt = true;
            else if (f == u'0')
                spec.zero = true;
            else
                break;
        }
        // Reads a number, or takes it from the arguments for "*". Returns false only when "*"
        // finds no argument left. Without digits the target keeps its value, which is how a
        // missing width stays -1.
        auto takeInt = [&](int &target) -> bool {
            if (i < p.size() && p[i] == u'*') {
                ++i;
                if (next >= count)
                    return false;
                const auto &v = args[next++].value();
                long long n = 0;
                if (auto q = std::get_if<long long>(&v))
                    n = *q;
                else if (auto q = std::get_if<unsigned long long>(&v))
                    n = static_cast<long long>(*q);
                // Clamped before narrowing, so that a huge argument neither wraps in the int nor
                // asks for an enormous fill.
                target = static_cast<int>(std::clamp<long long>(n, -4096, 4096));
                return true;
            }
            if (i < p.size() && p[i] >= u'0' && p[i] <= u'9') {
                int n = 0;
                while (i < p.size() && p[i] >= u'0' && p[i] <= u'9') {
                    // The cap is applied at every digit, so a long run of digits cannot overflow
                    // the int.
                    n = std::min(n * 10 + (p[i] - u'0'), 4096);
                    ++i;
                }
                target = n;
            }
            return true;
        };
        bool ok = takeInt(spec.width);
        // A "*" argument of -8 gives left alignment in a width of 8, as in printf.
        if (spec.width < 0 && spec.width != -1) {
            spec.left = true;
            spec.width = -spec.width;
        }
        if (ok && i < p.size() && p[i] == u'.') {
            ++i;
            // A dot without digits means a precision of 0, as in printf. A negative one taken from
            // "*" counts as not given.
            spec.precision = 0;
            ok = takeInt(spec.precision);
        }
        // Length modifiers carry no meaning here: arguments know their own size.
        while (i < p.size() && (p[i] == u'h' || p[i] == u'l' || p[i] == u'L' || p[i] == u'q' ||
                                p[i] == u'j' || p[i] == u'z' || p[i] == u't' || p[i] == u'I')) {
            // Steps over the digits of "I64" and "I32" as well, or the 6 in "%I64d" would be taken
            // for the conversion.
            if (p[i] == u'I' && i + 2 < p.size() &&
                ((p[i + 1] == u'6' && p[i + 2] == u'4') || (p[i + 1] == u'3' && p[i + 2] == u'2')))
                i += 2;
            ++i;
        }
        // The pattern ended inside a directive: what there is of it is copied, so "50%" stays
        // "50%".
        if (i >= p.size()) {
            out.append(p, start, std::u16string::npos);
            break;
        }
        const char16_t conv = p[i++];
        static const std::u16string known = u"diuxXoeEfFgGaAcCsSpk";
        // An unknown letter is copied along with its directive and takes no argument for itself.
        if (known.find(conv) == std::u16string::npos) {
            out.append(p, start, i - start);
            continue;
        }
        if (!ok || next >= count) {
            // Too few arguments: the conversion stays visible instead of reading garbage.
            out.append(p, start, i - start);
            continue;
        }
        const ZKFormatArg::Value &v = args[next++].value();
        spec.conv = static_cast<char>(conv);
        if (conv == u's' || conv == u'S') {
            std::u16string t = textOf(v);
            // For text the precision is a maximum length, so "%.2s" with "abc" gives "ab". It
            // applies before padding.
            if (spec.precision >= 0 && static_cast<int>(t.size()) > spec.precision)
                t.resize(static_cast<size_t>(spec.precision));
            out += pad(std::move(t), spec);
        } else if (conv == u'c' || conv == u'C') {
            // A number is taken as a code point, so it may give a surrogate pair. Any other
            // argument gives the first unit of its text.
            std::u16string t;
            if (auto q = std::get_if<long long>(&v))
                t = fromUtf32(static_cast<char32_t>(*q)).m_s;
            else if (auto q = std::get_if<unsigned long long>(&v))
                t = fromUtf32(static_cast<char32_t>(*q)).m_s;
            else
                t = textOf(v).substr(0, 1);
            out += pad(std::move(t), spec);
        } else if (conv == u'k' && !std::holds_alternative<std::u16string>(v)) {
            // Text under "%k" is not a byte count and falls through to the next branch, which
            // shows it as text.
            out += pad(fromUtf8(sizeText(v)).m_s, spec);
        } else if (std::holds_alternative<std::u16string>(v)) {
            // A text where a number was asked for: show the text rather than a made-up number.
            out += pad(std::get<std::u16string>(v), spec);
        } else {
            // Not padded here, because numberText() has already passed the width and flags on to
            // snprintf().
            out += fromUtf8(numberText(spec, v)).m_s;
        }
    }
    return ZKString(std::move(out));
}

ZKString ZKString::fromResource(unsigned id)
{
    ZKString s;
    s.load(id);
    return s;
}

// Replaces the text with the resource's. Without a lookup, or when it does not know the id, the
// text is cleared and the result is false, so no old content remains.
bool ZKString::load(unsigned id)
{
    // The lookup is copied under the lock and called outside it, so a slow one does not hold up
    // other threads, and one that loads another text does not deadlock.
    ResourceLookup lookup;
    {
        std::lock_guard<std::mutex> g(lookupMutex());
        lookup = lookupSlot();
    }
    ZKString text;
    if (lookup && lookup(id, text)) {
        *this = std::move(text);
        return true;
    }
    clear();
    return false;
}

void ZKString::setResourceLookup(ResourceLookup lookup)
{
    std::lock_guard<std::mutex> g(lookupMutex());
    lookupSlot() = std::move(lookup);
}

// An index out of range gives a zero unit, so callers may look one past the end without checking
// the length.
char16_t ZKString::charAt(int index) const
{
    return (index >= 0 && index < length()) ? m_s[static_cast<size_t>(index)] : u'\0';
}

std::string ZKString::toUtf8() const
{
    std::string out;
    toUtf8(out);
    return out;
}

void ZKString::toUtf8(std::string &out) const
{
    // The exact size is computed first and encode() then writes straight into the string, so the
    // two functions must agree on every input. The capacity of out is reused when it suffices.
    out.resize(utf8::encodedLength(m_s.data(), m_s.size()));
    utf8::encode(m_s.data(), m_s.size(), out.data());
}

std::string ZKString::toLatin1(char replacement) const
{
    std::string r;
    r.reserve(m_s.size());
    for (size_t i = 0; i < m_s.size(); ++i) {
        const char16_t c = m_s[i];
        if (c < 0x100)
            r.push_back(static_cast<char>(c));
        else {
            // A surrogate pair is one character and gets one replacement, which is why its second
            // half is skipped.
            r.push_back(replacement);
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < m_s.size())
                ++i;
        }
    }
    return r;
}

// Joins surrogate pairs into code points. A surrogate without its partner is passed on unchanged,
// so the result can hold values that are not characters.
std::u32string ZKString::toUtf32() const
{
    std::u32string r;
    for (size_t i = 0; i < m_s.size(); ++i) {
        char32_t c = m_s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < m_s.size() && m_s[i + 1] >= 0xDC00 &&
            m_s[i + 1] < 0xE000) {
            // For the pair D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (m_s[i + 1] - 0xDC00);
            ++i;
        }
        r.push_back(c);
    }
    return r;
}

ZKString ZKString::mid(int start, int count) const
{
    const int len = length();
    start = clampStart(start, len);
    // A negative count means up to the end. Comparing with len - start rather than adding start
    // and count keeps a huge count from overflowing.
    if (count < 0 || count > len - start)
        count = len - start;
    return ZKString(m_s.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

ZKString ZKString::left(int count) const { return mid(0, count < 0 ? 0 : count); }

ZKString ZKString::right(int count) const
{
    if (count <= 0)
        return ZKString();
    const int len = length();
    return count >= len ? *this : mid(len - count);
}

// The end is exclusive. Both ends are clamped, and an end at or before the start gives an empty
// text; the two are not swapped.
ZKString ZKString::substring(int start, int end) const
{
    start = clampStart(start, length());
    end = clampStart(end, length());
    return end <= start ? ZKString() : mid(start, end - start);
}

// Returns the position in code units, or -1. A negative start counts as 0.
int ZKString::find(const ZKString &what, int from, int caseMode) const
{
    if (from < 0)
        from = 0;
    // A start equal to the length is still allowed, since an empty text can be found there.
    if (from > length())
        return -1;
    if (caseMode == IgnoreCase) {
        return static_cast<int>(viewOf(*this).indexOf(viewOf(what), from, Qt::CaseInsensitive));
    }
    const size_t r = m_s.find(what.m_s, static_cast<size_t>(from));
    return r == std::u16string::npos ? -1 : static_cast<int>(r);
}

int ZKString::find(char16_t ch, int from) const
{
    if (from < 0)
        from = 0;
    const size_t r = m_s.find(ch, static_cast<size_t>(from));
    return r == std::u16string::npos ? -1 : static_cast<int>(r);
}

int ZKString::findLast(const ZKString &what, int caseMode) const
{
    if (caseMode == IgnoreCase)
        return static_cast<int>(viewOf(*this).lastIndexOf(viewOf(what), -1, Qt::CaseInsensitive));
    const size_t r = m_s.rfind(what.m_s);
    return r == std::u16string::npos ? -1 : static_cast<int>(r);
}

int ZKString::findLast(char16_t ch) const
{
    const size_t r = m_s.rfind(ch);
    return r == std::u16string::npos ? -1 : static_cast<int>(r);
}

// Finds the first unit that occurs anywhere in chars, which is a set and not a sequence. A
// character outside the 16-bit range would be matched by its halves.
int ZKString::firstOf(const ZKString &chars, int from) const
{
    if (from < 0)
        from = 0;
    const size_t r = m_s.find_first_of(chars.m_s, static_cast<size_t>(from));
    return r == std::u16string::npos ? -1 : static_cast<int>(r);
}

int ZKString::lastOf(const ZKString &chars) const
{
    const size_t r = m_s.find_last_of(chars.m_s);
    return r == std::u16string::npos ? -1 : static_cast<int>(r);
}

bool ZKString::contains(const ZKString &what, int caseMode) const
{
    return find(what, 0, caseMode) >= 0;
}

bool ZKString::startsWith(const ZKString &prefix, int caseMode) const
{
    // Without this check a shorter text would be compared whole, as left() cannot give more than
    // there is.
    if (prefix.length() > length())
        return false;
    return left(prefix.length()).compareTo(prefix, caseMode) == 0;
}

bool ZKString::endsWith(const ZKString &suffix, int caseMode) const
{
    if (suffix.length() > length())
        return false;
    return right(suffix.length()).compareTo(suffix, caseMode) == 0;
}

ZKString &ZKString::append(const ZKString &text)
{
    m_s += text.m_s;
    return *this;
}

ZKString &ZKString::append(char16_t ch)
{
    m_s.push_back(ch);
    return *this;
}

ZKString &ZKString::insert(int pos, const ZKString &text)
{
    m_s.insert(static_cast<size_t>(clampStart(pos, length())), text.m_s);
    return *this;
}

ZKString &ZKString::remove(int pos, int count)
{
    pos = clampStart(pos, length());
    // A negative count, or one beyond the end, removes everything from pos on.
    if (count < 0 || count > length() - pos)
        count = length() - pos;
    m_s.erase(static_cast<size_t>(pos), static_cast<size_t>(count));
    return *this;
}

// Replaces only the first occurrence at or after from, with case respected, and tells whether
// there was one.
bool ZKString::replace(const ZKString &what, const ZKString &with, int from)
{
    if (what.isEmpty())
        return false;
    const int at = find(what, from);
    if (at < 0)
        return false;
    m_s.replace(static_cast<size_t>(at), what.m_s.size(), with.m_s);
    return true;
}

ZKString &ZKString::replace(int pos, int count, const ZKString &with)
{
    pos = clampStart(pos, length());
    if (count < 0 || count > length() - pos)
        count = length() - pos;
    m_s.replace(static_cast<size_t>(pos), static_cast<size_t>(count), with.m_s);
    return *this;
}

// Builds the result in one pass and returns the number of replacements. Inserted text is not
// searched again, so replacing "a" with "aa" in "aba" gives "aabaa" and 2.
int ZKString::replaceAll(const ZKString &what, const ZKString &with, int caseMode)
{
    // An empty text is found at every position without moving pos on, so the loop below would
    // never end.
    if (what.isEmpty())
        return 0;
    int n = 0;
    std::u16string out;
    int pos = 0;
    for (;;) {
        const int at = find(what, pos, caseMode);
        if (at < 0)
            break;
        out.append(m_s, static_cast<size_t>(pos), static_cast<size_t>(at - pos));
        out += with.m_s;
        pos = at + what.length();
        ++n;
    }
    // Without a match m_s stays untouched and out is dropped.
    if (n) {
        out.append(m_s, static_cast<size_t>(pos), std::u16string::npos);
        m_s = std::move(out);
    }
    return n;
}

ZKString &ZKString::strip(int type)
{
    size_t b = 0, e = m_s.size();
    if (type == StripLeading || type == StripBoth)
        while (b < e && isBlank(m_s[b]))
            ++b;
    if (type == StripTrailing || type == StripBoth)
        while (e > b && isBlank(m_s[e - 1]))
            --e;
    // In place: most texts have nothing to strip, and a copy of the rest cost an allocation.
    m_s.erase(e);
    // The tail has gone first because e counts from the original start. For "  ab " b is 2 and e
    // is 4: cutting at 4 and then dropping 2 units leaves "ab".
    m_s.erase(0, b);
    return *this;
}

ZKString &ZKString::strip(int type, const ZKString &chars)
{
    size_t b = 0, e = m_s.size();
    // The characters to strip form a set, so their order and repetition do not matter.
    auto in = [&](char16_t c) { return chars.m_s.find(c) != std::u16string::npos; };
    if (type == StripLeading || type == StripBoth)
        while (b < e && in(m_s[b]))
            ++b;
    if (type == StripTrailing || type == StripBoth)
        while (e > b && in(m_s[e - 1]))
            --e;
    m_s.erase(e);
    m_s.erase(0, b);
    return *this;
}

ZKString &ZKString::toUpperCase()
{
    // When asciiCase() returns false, Qt's Unicode mapping does the work. It can change the
    // length, as German sharp s becomes "SS", so positions found earlier may no longer fit.
    if (!asciiCase<true>(m_s.data(), m_s.size()))
        m_s = fromQString(toQString(*this).toUpper()).m_s;
    return *this;
}

ZKString &ZKString::toLowerCase()
{
    if (!asciiCase<false>(m_s.data(), m_s.size()))
        m_s = fromQString(toQString(*this).toLower()).m_s;
    return *this;
}

ZKString &ZKString::truncate(int len)
{
    // A negative length, or one that is not shorter, leaves the text alone; it is never extended.
    if (len >= 0 && len < length())
        m_s.resize(static_cast<size_t>(len));
    return *this;
}

ZKString ZKString::stripped(int type) const
{
    ZKString r(*this);
    r.strip(type);
    return r;
}

ZKString ZKString::upper() const
{
    ZKString r(*this);
    r.toUpperCase();
    return r;
}

ZKString ZKString::lower() const
{
    ZKString r(*this);
    r.toLowerCase();
    return r;
}

// Puts the text in quotes and the escape character before every quote or escape inside. With the
// single quote in both roles, it's becomes 'it''s', the SQL form. An escape character of 0 turns
// escaping off.
ZKString ZKString::quote(char16_t quoteChar, int, char16_t escapeChar) const
{
    std::u16string r;
    r.reserve(m_s.size() + 2);
    r.push_back(quoteChar);
    for (char16_t c : m_s) {
        if (escapeChar && (c == quoteChar || c == escapeChar))
            r.push_back(escapeChar);
        r.push_back(c);
    }
    r.push_back(quoteChar);
    return ZKString(std::move(r));
}

// With keepEmpty, n separators give n + 1 parts: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty part. Without it the empty parts are left out.
std::vector<ZKString> ZKString::split(char16_t separator, bool keepEmpty) const
{
    std::vector<ZKString> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = m_s.find(separator, start);
        const std::u16string piece =
            m_s.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start);
        if (keepEmpty || !piece.empty())
            parts.emplace_back(piece);
        if (at == std::u16string::npos)
            break;
        // May equal the length when the text ends with a separator. substr() accepts that and
        // gives the last, empty part.
        start = at + 1;
    }
    return parts;
}

// Only the sign of the result has a meaning. The order is by code unit, so characters above
// U+FFFF, stored as D800 to DFFF, come before U+E000 to U+FFFF.
int ZKString::compareTo(const ZKString &other, int caseMode) const
{
    if (caseMode == IgnoreCase)
        return viewOf(*this).compare(viewOf(other), Qt::CaseInsensitive);
    return m_s.compare(other.m_s);
}

unsigned ZKString::hash() const
{
    // FNV-1a over the code units: stable across runs, which hash-ordered output relies on.
    uint32_t h = 2166136261u;
    for (char16_t c : m_s) {
        // The low byte goes in before the high byte by arithmetic, so the result does not depend
        // on the machine's byte order.
        h ^= static_cast<uint32_t>(c & 0xFF);
        h *= 16777619u;
        h ^= static_cast<uint32_t>(c >> 8);
        h *= 16777619u;
    }
    return h;
}

namespace {

// Reads blanks, a sign, an optional prefix, digits and trailing blanks. Reading stops at the first
// character that is no digit, and the value so far is returned even when ok is set to false:
// "12abc" in base 10 gives 12 and false. A value out of range gives the nearest limit of T and
// false.
template <typename T>
T parseInteger(const std::u16string &s, int base, bool *ok)
{
    size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        neg = s[i] == u'-';
        ++i;
    }
    // The bounds check comes first, so a lone "0" is not taken for the start of a prefix.
    const bool hexPrefix =
        i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X');
    // Base 0 reads the base from the text: "0x" hexadecimal, "0" octal, else decimal.
    if (base == 0)
        base = hexPrefix ? 16 : (i < s.size() && s[i] == u'0' ? 8 : 10);
    // In base 16 the prefix is optional: "0x1F" and "1F" both give 31. "0x" alone leaves no digits
    // and is reported as bad.
    if (base == 16 && hexPrefix)
        i += 2;
    if (base < 2 || base > 36)
        base = 10;
    unsigned long long v = 0;
    bool overflow = false;
    const size_t digitsStart = i;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'z')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'Z')
            d = c - u'A' + 10;
        else
            break;
        // A digit too large for the base ends the number, so "19" in base 8 gives 1 and false.
        if (d >= base)
            break;
        // Tests whether v * base + d would pass the maximum without computing it, since the
        // product itself could wrap. After an overflow the loop still runs on to find the end of
        // the digits.
        if (v > (std::numeric_limits<unsigned long long>::max() - static_cast<unsigned>(d)) /
                    static_cast<unsigned>(base))
            overflow = true;
        else
            v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    const bool anyDigits = i > digitsStart;
    size_t rest = i;
    while (rest < s.size() && isBlank(s[rest]))
        ++rest;
    bool good = anyDigits && rest == s.size() && !overflow;

    T result;
    if constexpr (std::numeric_limits<T>::is_signed) {
        using U = std::make_unsigned_t<T>;
        // The negative side reaches one further: for 32 bits the limit is 2147483647, or
        // 2147483648 after a minus sign.
        const unsigned long long limit =
            neg ? static_cast<unsigned long long>(static_cast<U>(std::numeric_limits<T>::max())) + 1
                : static_cast<unsigned long long>(std::numeric_limits<T>::max());
        if (overflow || v > limit) {
            good = false;
            result = neg ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
        } else {
            // Subtracting from 0 in unsigned arithmetic is defined even for the smallest value,
            // where negating the signed number would overflow.
            result = neg ? static_cast<T>(0 - v) : static_cast<T>(v);
        }
    } else {
        if (overflow || v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) {
            good = false;
            result = std::numeric_limits<T>::max();
        } else {
            // A minus sign before an unsigned number wraps as strtoul does.
            result = neg ? static_cast<T>(0 - static_cast<T>(v)) : static_cast<T>(v);
        }
    }
    if (ok)
        *ok = good;
    return result;
}

} // namespace

int32_t ZKString::toInt32(int base, bool *ok) const { return parseInteger<int32_t>(m_s, base, ok); }
uint32_t ZKString::toUInt32(int base, bool *ok) const
{
    return parseInteger<uint32_t>(m_s, base, ok);
}
int64_t ZKString::toInt64(int base, bool *ok) const { return parseInteger<int64_t>(m_s, base, ok); }
uint64_t ZKString::toUInt64(int base, bool *ok) const
{
    return parseInteger<uint64_t>(m_s, base, ok);
}

double ZKString::toDouble(bool *ok) const
{
    // Always the C locale's decimal point: stored numbers must not change with the user's locale.
    const std::string t = stripped().toUtf8();
    double v = 0;
    const char *b = t.data();
    const char *e = t.data() + t.size();
    // from_chars() does not accept a plus sign, so it is skipped here.
    if (b != e && *b == '+')
        ++b;
    auto r = std::from_chars(b, e, v);
    // The whole stripped text must have been read. "1.5x" still returns 1.5, but with ok false.
    if (ok)
        *ok = r.ec == std::errc() && r.ptr == e && b != e;
    if (r.ec == std::errc::result_out_of_range)
        v = 0;
    return v;
}

// Accepts "true", "yes" and "on" in any case. Other text is read as a whole number, and anything
// but 0 is true. The ok flag is not asked for, so text that cannot be read as a number counts as
// its value of 0, which is false.
bool ZKString::toBoolean() const
{
    const ZKString t = stripped();
    if (t.equalsIgnoreCase("true") || t.equalsIgnoreCase("yes") || t.equalsIgnoreCase("on"))
        return true;
    return t.toInt64() != 0;
}

ZKString ZKString::valueOf(int32_t v) { return ZKString(std::to_string(v)); }
ZKString ZKString::valueOf(uint32_t v) { return ZKString(std::to_string(v)); }
ZKString ZKString::valueOf(long v) { return ZKString(std::to_string(v)); }
ZKString ZKString::valueOf(unsigned long v) { return ZKString(std::to_string(v)); }
ZKString ZKString::valueOf(long long v) { return ZKString(std::to_string(v)); }
ZKString ZKString::valueOf(unsigned long long v) { return ZKString(std::to_string(v)); }

ZKString ZKString::valueOf(double v, int decimals)
{
    char buf[64];
    if (decimals >= 0) {
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed,
                               std::min(decimals, 30));
        return ZKString(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    }
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return ZKString(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

ZKString ZKString::valueOf(bool v) { return ZKString(v ? "true" : "false"); }
ZKString ZKString::valueOf(char16_t ch) { return ZKString(1, ch); }

std::ostream &operator<<(std::ostream &os, const ZKString &s) { return os << s.toUtf8(); }

} // namespace zeviq
