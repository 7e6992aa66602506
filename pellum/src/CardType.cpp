// Card types: their words, folders and the file names of their designs.
#include "pellum/CardType.h"

#include "pellum/PellumConfig.h"

using zeviq::ZKString;

CardType::CardType(int type, int id, const ZKString &name) : m_type(type), m_id(id), m_name(name)
{
    if (id < 0 && name.isEmpty())
        m_name =
            (id == -1 ? ZKString("Default ") : ZKString("New ")) + typeAsString(type) + " card";
}

ZKString CardType::typeAsString(int type)
{
    switch (type) {
    case Member: return "Member";
    case Pass: return "Pass";
    case Custom: return "Custom";
    default: return "Unknown";
    }
}

ZKString CardType::folderForType(int type)
{
    const ZKString cards = thePellumConfig.getCardsDir();
    switch (type) {
    case Member: return cards + "/member";
    case Pass: return cards + "/pass";
    case Custom: return cards + "/custom";
    default: return cards;
    }
}

ZKString CardType::fileNameOf(const ZKString &name)
{
    static const char16_t hex[] = u"0123456789ABCDEF";
    std::u16string out;
    out.reserve(name.u16().size());
    bool first = true;
    for (char16_t c : name.u16()) {
        if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\' || c == u'%' || (first && c == u'.')) {
            out += u'%';
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
        first = false;
    }
    return ZKString(out.c_str(), static_cast<int>(out.size()));
}

ZKString CardType::filename() const
{
    if (m_id < 0)
        return dir() + "/default.card";
    return dir() + "/" + fileNameOf(m_name) + ".card";
}

ZKString CardType::idstr() const { return m_id >= 0 ? ZKString::valueOf(m_id) : ZKString(); }
