// Elements: look-ups, readings of their values, and how they are written.
#include "tanwick/XmlNode.h"

#include "tanwick/XmlString.h"
#include "zeviq/ZKTextFile.h"

using zeviq::ZKString;
using zeviq::ZKValue;

namespace xml {

XmlNode::XmlNode(const ZKString &name) : XmlObject(TYPE_ELEMENT), m_name(name) {}

XmlNode::XmlNode(const XmlNode &other) : XmlObject(TYPE_ELEMENT), m_name(other.m_name) {}

XmlNode &XmlNode::operator=(const XmlNode &other)
{
    m_name = other.m_name;
    return *this;
}

XmlNode::~XmlNode()
{
    clearAttributes();
    clearElements();
}

void XmlNode::add(XmlObject *object)
{
    if (!object)
        return;
    if (object->type() == TYPE_ATTRIBUTE)
        m_attributes.add(static_cast<XmlAttr *>(object));
    else
        m_children.add(object);
}

XmlNode *XmlNode::addNode(const ZKString &name)
{
    if (name.isEmpty())
        return nullptr;
    auto *node = new XmlNode(name);
    add(node);
    return node;
}

void XmlNode::addString(const ZKString &text)
{
    if (text.isEmpty())
        return;
    add(new XmlString(text));
}

void XmlNode::addValue(const ZKValue &value) { addString(value.toString()); }

void XmlNode::setAttr(const ZKString &name, const ZKValue &value)
{
    XmlAttr *attr = findAttr(name);
    if (!attr) {
        attr = new XmlAttr(name);
        add(attr);
    }
    attr->value(value.toString());
}

XmlAttr *XmlNode::findAttr(const ZKString &name) const
{
    for (XmlAttr *attr : m_attributes.toVector())
        if (attr->name().equalsIgnoreCase(name))
            return attr;
    return nullptr;
}

bool XmlNode::containsAttr(const ZKString &name) const { return findAttr(name) != nullptr; }

bool XmlNode::getAttr(const ZKString &name, ZKValue &value) const
{
    const XmlAttr *attr = findAttr(name);
    if (!attr)
        return false;
    value = ZKValue(attr->value());
    return true;
}

XmlNode *XmlNode::findNode(const ZKString &name) const
{
    for (XmlObject *child : m_children.toVector()) {
        if (child->type() != TYPE_ELEMENT)
            continue;
        auto *node = static_cast<XmlNode *>(child);
        if (node->name().equalsIgnoreCase(name))
            return node;
    }
    return nullptr;
}

ZKString XmlNode::toString() const
{
    ZKString text;
    for (XmlObject *child : m_children.toVector())
        if (child->type() == TYPE_TEXT)
            text.append(static_cast<XmlString *>(child)->value());
    return text;
}

int32_t XmlNode::toInt32() const { return toString().toInt32(); }

double XmlNode::toDouble() const { return toString().toDouble(); }

bool XmlNode::toBoolean() const { return toInt32() != 0; }

ZKValue XmlNode::getNodeValue(const ZKString &name) const
{
    const XmlNode *node = findNode(name);
    return node ? ZKValue(node->toString()) : ZKValue();
}

ZKString XmlNode::getNodeString(const ZKString &name) const
{
    return getNodeValue(name).toString();
}

int32_t XmlNode::getNodeInt32(const ZKString &name) const { return getNodeValue(name).toInt32(); }

double XmlNode::getNodeDouble(const ZKString &name) const { return getNodeValue(name).toDouble(); }

bool XmlNode::getNodeBoolean(const ZKString &name) const { return getNodeValue(name).toBoolean(); }

zeviq::ZKIterator<XmlAttr *> XmlNode::attributes() const { return m_attributes.iterator(); }

zeviq::ZKIterator<XmlObject *> XmlNode::elements() const { return m_children.iterator(); }

void XmlNode::clearAttributes()
{
    for (XmlAttr *attr : m_attributes.toVector())
        delete attr;
    m_attributes.clear();
}

void XmlNode::clearElements()
{
    for (XmlObject *child : m_children.toVector())
        delete child;
    m_children.clear();
}

void XmlNode::clear()
{
    m_name.clear();
    clearAttributes();
    clearElements();
}

void XmlNode::write(zeviq::ZKTextFile &file)
{
    file.write(ZKString("<"));
    file.write(m_name);
    for (XmlAttr *attr : m_attributes.toVector()) {
        file.write(ZKString(" "));
        file.write(attr->name());
        file.write(ZKString("=\""));
        // Encoded, so that a quote, "<", ">" or "&" in a value cannot end or break the tag.
        file.write(XmlString::encode(attr->value()));
        file.write(ZKString("\""));
    }
    const auto children = m_children.toVector();
    if (children.empty()) {
        file.write(ZKString(" />"));
        return;
    }
    file.write(ZKString(">"));
    for (XmlObject *child : children)
        child->write(file);
    file.write(ZKString("</"));
    file.write(m_name);
    file.write(ZKString(">"));
}

} // namespace xml
