// Attributes and how they are written.
#include "tanwick/XmlAttr.h"

using zeviq::ZKString;

namespace xml {

XmlAttr::XmlAttr(const ZKString &name, const ZKString &value)
    : XmlObject(TYPE_ATTRIBUTE), m_name(name), m_value(value)
{
}

XmlAttr::XmlAttr(const XmlAttr &other)
    : XmlObject(TYPE_ATTRIBUTE), m_name(other.m_name), m_value(other.m_value)
{
}

XmlAttr &XmlAttr::operator=(const XmlAttr &other)
{
    m_name = other.m_name;
    m_value = other.m_value;
    return *this;
}

void XmlAttr::clear()
{
    m_name.clear();
    m_value.clear();
}

} // namespace xml
