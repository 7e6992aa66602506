// zeviq::ZKString: text in UTF-16 code units, with type-safe formatting.
#ifndef ZEVIQ_ZKSTRING_H
#define ZEVIQ_ZKSTRING_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zeviq {

class ZKString;

// One argument of ZKString::format, captured with its type so that a format string
// read from a text file can never make the formatter read the wrong kind of value.
class ZKFormatArg {
public:
    using Value = std::variant<std::monostate, long long, unsigned long long, double,
                               std::u16string, const void *>;

    ZKFormatArg(bool v) : m_value(static_cast<long long>(v)) {}
    ZKFormatArg(char v) : m_value(static_cast<long long>(v)) {}
    ZKFormatArg(char16_t v) : m_value(static_cast<unsigned long long>(v)) {}
    ZKFormatArg(signed char v) : m_value(static_cast<long long>(v)) {}
    ZKFormatArg(short v) : m_value(static_cast<long long>(v)) {}
    ZKFormatArg(int v) : m_value(static_cast<long long>(v)) {}
    ZKFormatArg(long v) : m_value(static_cast<long long>(v)) {}
    ZKFormatArg(long long v) : m_value(v) {}
    ZKFormatArg(unsigned char v) : m_value(static_cast<unsigned long long>(v)) {}
    ZKFormatArg(unsigned short v) : m_value(static_cast<unsigned long long>(v)) {}
    ZKFormatArg(unsigned int v) : m_value(static_cast<unsigned long long>(v)) {}
    ZKFormatArg(unsigned long v) : m_value(static_cast<unsigned long long>(v)) {}
    ZKFormatArg(unsigned long long v) : m_value(v) {}
    ZKFormatArg(float v) : m_value(static_cast<double>(v)) {}
    ZKFormatArg(double v) : m_value(v) {}
    ZKFormatArg(const char *utf8);
    ZKFormatArg(const char16_t *text);
    ZKFormatArg(const std::string &utf8);
    ZKFormatArg(const std::u16string &text) : m_value(text) {}
    ZKFormatArg(const ZKString &text);
    ZKFormatArg(const void *p) : m_value(p) {}

    const Value &value() const { return m_value; }

private:
    Value m_value;
};

// Text as UTF-16 code units, so that positions and lengths count as the suite's
// stored data and peers expect. UTF-8 at every outside boundary.
class ZKString {
public:
    using size_type = int;
    static constexpr int npos = -1;

    // Case modes of compareTo and the searches.
    enum CaseMode { CaseSensitive = 0, IgnoreCase = 1 };
    // Types of strip.
    enum StripType { StripLeading = 0, StripTrailing = 1, StripBoth = 2 };

    ZKString() = default;
    ZKString(const char *utf8);
    ZKString(const char *utf8, int byteCount);
    ZKString(const std::string &utf8);
    ZKString(std::string_view utf8);
    ZKString(const char16_t *text);
    ZKString(const char16_t *text, int count);
    ZKString(const std::u16string &text) : m_s(text) {}
    ZKString(std::u16string &&text) : m_s(std::move(text)) {}
    ZKString(int count, char16_t ch) : m_s(count > 0 ? count : 0, ch) {}

    static ZKString fromUtf8(std::string_view utf8);
    // The same in place, reusing the room the text has.
    void assignUtf8(std::string_view utf8);
    // Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, nothing cut short.
    static bool isValidUtf8(std::string_view bytes);
    // Latin-1 bytes, one character each.
    static ZKString fromLatin1(std::string_view bytes);
    static ZKString fromUtf32(char32_t codePoint);

    // printf-style formatting. Arguments keep their types: a conversion that names
    // another type than the argument's is converted sensibly, a missing argument
    // leaves the conversion text as it stands ("%s"), extra arguments are ignored.
    template <typename... Args>
    static ZKString format(const ZKString &pattern, const Args &...args)
    {
        const ZKFormatArg list[] = {ZKFormatArg(args)..., ZKFormatArg(0)};
        return formatList(pattern, list, sizeof...(Args));
    }
    // The same with the text of a string resource as the pattern.
    template <typename... Args>
    static ZKString format(unsigned resourceId, const Args &...args)
    {
        return format(fromResource(resourceId), args...);
    }
    static ZKString formatList(const ZKString &pattern, const ZKFormatArg *args, size_t count);

    // Resource strings; the core library's resource list answers them.
    static ZKString fromResource(unsigned id);
    bool load(unsigned id);
    using ResourceLookup = std::function<bool(unsigned id, ZKString &text)>;
    static void setResourceLookup(ResourceLookup lookup);

    // Size and access.
    int length() const { return static_cast<int>(m_s.size()); }
    int size() const { return length(); }
    bool isEmpty() const { return m_s.empty(); }
    bool empty() const { return m_s.empty(); }
    void clear() { m_s.clear(); }
    char16_t charAt(int index) const;
    char16_t operator[](int index) const { return charAt(index); }
    const char16_t *t_str() const { return m_s.c_str(); }
    const std::u16string &u16() const { return m_s; }
    std::u16string &u16() { return m_s; }

    // Conversions to the outside.
    std::string toUtf8() const;
    // The same into `out`, reusing its room.
    void toUtf8(std::string &out) const;
    std::string toLatin1(char replacement = '?') const;
    std::u32string toUtf32() const;
    std::string str() const { return toUtf8(); }

    // Sub-texts: out-of-range positions and counts are clipped, never an error.
    ZKString mid(int start, int count = -1) const;
    ZKString left(int count) const;
    ZKString right(int count) const;
    ZKString substring(int start, int end) const;

    // Searches give -1 when absent.
    int find(const ZKString &what, int from = 0, int caseMode = CaseSensitive) const;
    int find(char16_t ch, int from = 0) const;
    int findLast(const ZKString &what, int caseMode = CaseSensitive) const;
    int findLast(char16_t ch) const;
    int firstOf(const ZKString &chars, int from = 0) const;
    int lastOf(const ZKString &chars) const;
    bool contains(const ZKString &what, int caseMode = CaseSensitive) const;
    bool startsWith(const ZKString &prefix, int caseMode = CaseSensitive) const;
    bool endsWith(const ZKString &suffix, int caseMode = CaseSensitive) const;

    // Changes in place; each returns *this unless it says otherwise.
    ZKString &append(const ZKString &text);
    ZKString &append(char16_t ch);
    ZKString &insert(int pos, const ZKString &text);
    ZKString &remove(int pos, int count = -1);
    // Replaces the first occurrence at or after `from`; returns whether one was found.
    bool replace(const ZKString &what, const ZKString &with, int from = 0);
    ZKString &replace(int pos, int count, const ZKString &with);
    // Replaces every occurrence; returns the number replaced.
    int replaceAll(const ZKString &what, const ZKString &with, int caseMode = CaseSensitive);
    ZKString &strip(int type = StripBoth);
    ZKString &strip(int type, const ZKString &chars);
    ZKString &toUpperCase();
    ZKString &toLowerCase();
    ZKString &truncate(int length);

    // Copies.
    ZKString stripped(int type = StripBoth) const;
    ZKString upper() const;
    ZKString lower() const;
    // Encloses in `quoteChar`; occurrences of the quote and of `escapeChar` inside are
    // preceded by `escapeChar`. With escapeChar 0 nothing is escaped.
    ZKString quote(char16_t quoteChar = u'"', int flags = 0, char16_t escapeChar = u'\\') const;
    std::vector<ZKString> split(char16_t separator, bool keepEmpty = true) const;

    // Comparisons give 0 when equal, <0 or >0 otherwise.
    int compareTo(const ZKString &other, int caseMode = CaseSensitive) const;
    int compareNoCase(const ZKString &other) const { return compareTo(other, IgnoreCase); }
    bool equals(const ZKString &other, int caseMode = CaseSensitive) const
    {
        return compareTo(other, caseMode) == 0;
    }
    bool equalsIgnoreCase(const ZKString &other) const { return equals(other, IgnoreCase); }
    unsigned hash() const;

    // Numbers: leading blanks are skipped and conversion stops at the first character
    // that is not part of the number; `ok`, when given, says whether the whole text
    // (blanks around it aside) was a number. Overflow clamps and reports not ok. Base 0
    // takes the base from the text: "0x" or "0X" hexadecimal, a leading "0" octal, else
    // decimal; base 16 skips a "0x" prefix too.
    int32_t toInt32(int base = 10, bool *ok = nullptr) const;
    uint32_t toUInt32(int base = 10, bool *ok = nullptr) const;
    int64_t toInt64(int base = 10, bool *ok = nullptr) const;
    uint64_t toUInt64(int base = 10, bool *ok = nullptr) const;
    double toDouble(bool *ok = nullptr) const;
    bool toBoolean() const;

    static ZKString valueOf(int32_t v);
    static ZKString valueOf(uint32_t v);
    static ZKString valueOf(long v);
    static ZKString valueOf(unsigned long v);
    static ZKString valueOf(long long v);
    static ZKString valueOf(unsigned long long v);
    static ZKString valueOf(double v, int decimals = -1);
    static ZKString valueOf(bool v);
    static ZKString valueOf(char16_t ch);

    ZKString &operator+=(const ZKString &text) { return append(text); }
    ZKString &operator+=(char16_t ch) { return append(ch); }
    ZKString &operator+=(const char *utf8) { return append(ZKString(utf8)); }

    friend ZKString operator+(const ZKString &a, const ZKString &b)
    {
        ZKString r(a);
        r.append(b);
        return r;
    }
    friend ZKString operator+(const ZKString &a, const char *b) { return a + ZKString(b); }
    friend ZKString operator+(const char *a, const ZKString &b) { return ZKString(a) + b; }
    friend ZKString operator+(const ZKString &a, char16_t b)
    {
        ZKString r(a);
        r.append(b);
        return r;
    }
    friend bool operator==(const ZKString &a, const ZKString &b) { return a.m_s == b.m_s; }
    friend bool operator==(const ZKString &a, const char *b) { return a.equalsUtf8(b); }
    friend auto operator<=>(const ZKString &a, const ZKString &b) { return a.m_s <=> b.m_s; }

private:
    bool equalsUtf8(const char *utf8) const;

    std::u16string m_s;
};

std::ostream &operator<<(std::ostream &os, const ZKString &s);

// A name written in the code, as zkName<"expires">(): the text is made once, where passing the
// literal made it, with an allocation for most names, at every reading by name of every record.
template <size_t N>
struct ZKNameLiteral {
    constexpr ZKNameLiteral(const char (&text)[N])
    {
        for (size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
    char chars[N];
};

template <ZKNameLiteral Name>
const ZKString &zkName()
{
    // Never destroyed: records may still be read while the process exits.
    static const ZKString *const made = new ZKString(Name.chars);
    return *made;
}

} // namespace zeviq

// Not noexcept, so that the standard library's hash tables keep each node's hash: finding a
// name then compares the hashes of a bucket's nodes instead of hashing every name in it again.
template <>
struct std::hash<zeviq::ZKString> {
    size_t operator()(const zeviq::ZKString &s) const { return s.hash(); }
};

#endif
