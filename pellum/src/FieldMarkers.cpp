// Field markers: a text's markers are parsed once per thread and text and kept, since a card
// print fills the same few texts for every record.
#include "src/FieldMarkers.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "zeviq/ZKDataObject.h"

using zeviq::ZKString;

namespace pellum::detail {
namespace {

struct Marker {
    ZKString field; // made once, since every record is asked for it
    std::u16string prefix;
    std::u16string suffix;
    int width = -1; // -1: the display text as it stands
};

struct Piece {
    std::u16string literal; // the text before the marker
    bool hasMarker = false;
    Marker marker;
};

struct Parsed {
    std::vector<Piece> pieces;
    size_t literalSize = 0;
};

Marker parseSpec(std::u16string spec)
{
    Marker m;
    size_t dash = spec.find(u'-');
    if (dash != std::u16string::npos) {
        m.prefix = spec.substr(dash + 1);
        spec.resize(dash);
        const size_t plus = m.prefix.find(u'+');
        if (plus != std::u16string::npos) {
            m.suffix = m.prefix.substr(plus + 1);
            m.prefix.resize(plus);
        }
    }
    const size_t plus = spec.find(u'+');
    if (plus != std::u16string::npos) {
        m.suffix = spec.substr(plus + 1);
        spec.resize(plus);
    }
    const size_t colon = spec.find(u':');
    if (colon != std::u16string::npos) {
        bool ok = false;
        const int64_t w =
            ZKString(spec.c_str() + colon + 1, static_cast<int>(spec.size() - colon - 1))
                .toInt64(10, &ok);
        m.width = !ok || w < 0 ? 0 : (w > MaxFieldWidth ? MaxFieldWidth : static_cast<int>(w));
        spec.resize(colon);
    }
    m.field.u16() = std::move(spec);
    return m;
}

std::shared_ptr<const Parsed> parse(const std::u16string &text)
{
    auto parsed = std::make_shared<Parsed>();
    size_t pos = 0;
    const size_t n = text.size();
    while (pos < n) {
        const size_t start = text.find(u"${", pos);
        if (start == std::u16string::npos)
            break;
        Piece piece;
        piece.literal = text.substr(pos, start - pos);
        if (start + 2 >= n) { // "${" at the very end: dropped
            parsed->literalSize += piece.literal.size();
            parsed->pieces.push_back(std::move(piece));
            pos = n;
            break;
        }
        size_t close = text.find(u'}', start + 2);
        std::u16string spec = close == std::u16string::npos
                                  ? text.substr(start + 2)
                                  : text.substr(start + 2, close - start - 2);
        piece.hasMarker = true;
        piece.marker = parseSpec(std::move(spec));
        parsed->literalSize += piece.literal.size();
        parsed->pieces.push_back(std::move(piece));
        pos = close == std::u16string::npos ? n : close + 1;
    }
    if (pos < n) {
        Piece tail;
        tail.literal = text.substr(pos);
        parsed->literalSize += tail.literal.size();
        parsed->pieces.push_back(std::move(tail));
    }
    return parsed;
}

// The parsed texts of this thread; a few texts at a time are usual, so the cache simply starts
// again when it grows large.
std::shared_ptr<const Parsed> parsedText(const std::u16string &text)
{
    struct Cache {
        std::u16string lastText;
        std::shared_ptr<const Parsed> last;
        std::unordered_map<std::u16string, std::shared_ptr<const Parsed>> byText;
    };
    static thread_local Cache cache;
    if (cache.last && cache.lastText == text)
        return cache.last;
    auto found = cache.byText.find(text);
    std::shared_ptr<const Parsed> parsed;
    if (found != cache.byText.end()) {
        parsed = found->second;
    } else {
        parsed = parse(text);
        if (cache.byText.size() >= 256)
            cache.byText.clear();
        // Very long texts are parsed again rather than kept.
        if (text.size() <= 1024 * 1024)
            cache.byText.emplace(text, parsed);
    }
    cache.lastText = text;
    cache.last = parsed;
    return parsed;
}

void appendNumber(std::u16string &out, uint32_t value, int width)
{
    char16_t digits[16];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value);
    for (int i = n; i < width; ++i)
        out += u'0';
    while (n)
        out += digits[--n];
}

void appendValue(std::u16string &out, const Marker &m, const zeviq::ZKDataObject *record)
{
    const ZKString &field = m.field;
    if (m.width >= 0) {
        uint32_t number = 0;
        if (record) {
            bool ok = false;
            const int32_t v = record->getString(field).toInt32(10, &ok);
            number = ok ? static_cast<uint32_t>(v) : 0;
        }
        out += m.prefix;
        appendNumber(out, number, m.width);
        out += m.suffix;
        return;
    }
    if (!record)
        return;
    const ZKString value = record->getString(field);
    if (value.isEmpty())
        return;
    out += m.prefix;
    out += value.u16();
    out += m.suffix;
}

void lineFeeds(std::u16string &text)
{
    size_t at = text.find(u"\\n");
    if (at == std::u16string::npos)
        return;
    size_t to = at;
    for (size_t from = at; from < text.size();) {
        if (text[from] == u'\\' && from + 1 < text.size() && text[from + 1] == u'n') {
            text[to++] = u'\n';
            from += 2;
        } else {
            text[to++] = text[from++];
        }
    }
    text.resize(to);
}

ZKString fromU16(std::u16string &&text)
{
    ZKString out;
    out.u16() = std::move(text);
    return out;
}

} // namespace

ZKString fieldValue(const ZKString &spec, const zeviq::ZKDataObject *record)
{
    std::u16string out;
    appendValue(out, parseSpec(spec.u16()), record);
    return fromU16(std::move(out));
}

ZKString expandFields(const ZKString &text, const zeviq::ZKDataObject *record)
{
    const std::shared_ptr<const Parsed> parsed = parsedText(text.u16());
    std::u16string out;
    out.reserve(parsed->literalSize + 16 * parsed->pieces.size());
    for (const Piece &piece : parsed->pieces) {
        out += piece.literal;
        if (piece.hasMarker)
            appendValue(out, piece.marker, record);
    }
    lineFeeds(out);
    return fromU16(std::move(out));
}

} // namespace pellum::detail
