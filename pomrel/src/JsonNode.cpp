// What every node writes: quoted texts and indentation.
#include "pomrel/JsonNode.h"

#include "zeviq/ZKTextFile.h"

#include <string>

using zeviq::ZKString;

namespace json {

ZKString JsonNode::quoteText(const ZKString &text)
{
    const ZKString quotedText = text.quote(u'"', 0, u'\\');
    const std::u16string &quoted = quotedText.u16();
    // Control characters and unpaired surrogates go as the escapes the reader decodes: a
    // raw NUL would end the reader's text, raw line ends would break the one-item-per-line
    // layout, and UTF-8 has no form for half a surrogate pair.
    static const char16_t digits[] = u"0123456789abcdef";
    std::u16string out;
    out.reserve(quoted.size());
    for (size_t i = 0; i < quoted.size(); ++i) {
        const char16_t c = quoted[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < quoted.size() && quoted[i + 1] >= 0xDC00 && quoted[i + 1] <= 0xDFFF) {
            out.push_back(c);
            out.push_back(quoted[++i]);
            continue;
        }
        if (c >= 0x20 && !high && !low) {
            out.push_back(c);
            continue;
        }
        switch (c) {
        case u'\b': out += u"\\b"; break;
        case u'\f': out += u"\\f"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u'\t': out += u"\\t"; break;
        default:
            out += u"\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out.push_back(digits[(c >> shift) & 0xF]);
            break;
        }
    }
    return ZKString(std::move(out));
}

ZKString JsonNode::indentText(int level) { return level > 0 ? ZKString(level, u'\t') : ZKString(); }

void JsonNode::newLine(zeviq::ZKTextFile &file, const ZKString &prefix)
{
    file.write(ZKString("\n"));
    file.write(prefix);
}

void JsonNode::writeChild(zeviq::ZKTextFile &file, JsonNode *node, int level)
{
    if (node)
        node->write(file, level);
    else
        file.write(ZKString("null"));
}

} // namespace json
