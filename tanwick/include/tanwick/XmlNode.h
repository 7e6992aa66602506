// xml::XmlNode: an element with its attributes and children.
#ifndef TANWICK_XMLNODE_H
#define TANWICK_XMLNODE_H

#include "tanwick/XmlAttr.h"
#include "tanwick/XmlObject.h"
#include "zeviq/ZKIterator.h"
#include "zeviq/ZKList.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKValue.h"

#include <cstdint>

namespace xml {

// An element: a name, attributes and children (elements and texts in document order),
// all owned by it. Names are looked up without regard to case.
class XmlNode : public XmlObject {
public:
    explicit XmlNode(const zeviq::ZKString &name = zeviq::ZKString());
    // Copies the name only; children are never copied or shared.
    XmlNode(const XmlNode &other);
    // Sets the name only; the children stay as they were.
    XmlNode &operator=(const XmlNode &other);
    ~XmlNode() override;

    const zeviq::ZKString &name() const { return m_name; }
    void name(const zeviq::ZKString &text) { m_name = text; }

    // A new child element, or null (nothing added) for an empty name.
    XmlNode *addNode(const zeviq::ZKString &name);
    // A new text child holding `text` as it is; an empty text adds nothing.
    void addString(const zeviq::ZKString &text);
    void addValue(const zeviq::ZKValue &value);

    // Sets the first attribute of that name, or a new one, to the value's text.
    void setAttr(const zeviq::ZKString &name, const zeviq::ZKValue &value);
    XmlAttr *findAttr(const zeviq::ZKString &name) const;
    bool containsAttr(const zeviq::ZKString &name) const;
    // False, leaving `value` untouched, when there is no such attribute.
    bool getAttr(const zeviq::ZKString &name, zeviq::ZKValue &value) const;

    // The first child element of that name, or null.
    XmlNode *findNode(const zeviq::ZKString &name) const;

    // The direct text children joined, and that text read as a number or a flag.
    zeviq::ZKString toString() const;
    int32_t toInt32() const;
    double toDouble() const;
    bool toBoolean() const;

    // The text of the first child element of that name; an empty value when there is none.
    zeviq::ZKValue getNodeValue(const zeviq::ZKString &name) const;
    zeviq::ZKString getNodeString(const zeviq::ZKString &name) const;
    int32_t getNodeInt32(const zeviq::ZKString &name) const;
    double getNodeDouble(const zeviq::ZKString &name) const;
    bool getNodeBoolean(const zeviq::ZKString &name) const;

    zeviq::ZKIterator<XmlAttr *> attributes() const;
    zeviq::ZKIterator<XmlObject *> elements() const;

    void clearAttributes();
    void clearElements();

    void clear() override;
    void write(zeviq::ZKTextFile &file) override;

protected:
    // Attributes join the attribute list, anything else the children; either way the
    // object becomes this element's.
    void add(XmlObject *object);

private:
    friend class XmlFile;

    zeviq::ZKString m_name;
    zeviq::ZKList<XmlAttr *> m_attributes;
    zeviq::ZKList<XmlObject *> m_children;
};

} // namespace xml

#endif
