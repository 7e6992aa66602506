// xml::XmlObject: the base of the objects of an XML document.
#ifndef TANWICK_XMLOBJECT_H
#define TANWICK_XMLOBJECT_H

#include "zeviq/ZKObject.h"

namespace zeviq {
class ZKTextFile;
}

namespace xml {

// One object of an XML document: a text, an element or an attribute.
class XmlObject : public zeviq::ZKObject {
public:
    enum Type { TYPE_TEXT = 1, TYPE_ELEMENT = 2, TYPE_ATTRIBUTE = 3 };

    ~XmlObject() override = default;

    Type type() const { return m_type; }

    virtual void clear() {}
    virtual void write(zeviq::ZKTextFile &) {}

protected:
    explicit XmlObject(Type type) : m_type(type) {}
    XmlObject(const XmlObject &) = default;
    XmlObject &operator=(const XmlObject &) { return *this; }

private:
    Type m_type;
};

} // namespace xml

#endif
