// Text children: decoding and encoding of entities.
#include "tanwick/XmlString.h"

#include "zeviq/ZKTextFile.h"

#include <string>

using zeviq::ZKString;

namespace xml {

XmlString::XmlString(const ZKString &text) : XmlObject(TYPE_TEXT), m_value(text) {}

XmlString::XmlString(const XmlString &other) : XmlObject(TYPE_TEXT), m_value(other.m_value) {}

XmlString &XmlString::operator=(const XmlString &other)
{
    m_value = other.m_value;
    return *this;
}

void XmlString::clear() { m_value.clear(); }

void XmlString::write(zeviq::ZKTextFile &file) { file.write(encode(m_value)); }

ZKString XmlString::encode(const ZKString &text)
{
    std::u16string out;
    out.reserve(static_cast<size_t>(text.length()));
    for (char16_t c : text.u16()) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        default: out.push_back(c); break;
        }
    }
    return ZKString(std::move(out));
}

ZKString XmlString::decode(const ZKString &text)
{
    static const struct {
        std::u16string_view entity;
        char16_t ch;
    } entities[] = {
        {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''},
    };
    const std::u16string_view in(text.u16());
    std::u16string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        if (in[i] == u'&') {
            bool matched = false;
            for (const auto &e : entities) {
                if (in.substr(i, e.entity.size()) == e.entity) {
                    out.push_back(e.ch);
                    i += e.entity.size();
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        out.push_back(in[i++]);
    }
    return ZKString(std::move(out));
}

} // namespace xml
