// xml::XmlAttr: an attribute of an element.
#ifndef TANWICK_XMLATTR_H
#define TANWICK_XMLATTR_H

#include "tanwick/XmlObject.h"
#include "zeviq/ZKString.h"

namespace xml {

// An attribute of an element; the element writes it.
class XmlAttr : public XmlObject {
public:
    XmlAttr(const zeviq::ZKString &name = zeviq::ZKString(),
            const zeviq::ZKString &value = zeviq::ZKString());
    XmlAttr(const XmlAttr &other);
    XmlAttr &operator=(const XmlAttr &other);

    const zeviq::ZKString &name() const { return m_name; }
    void name(const zeviq::ZKString &text) { m_name = text; }
    const zeviq::ZKString &value() const { return m_value; }
    void value(const zeviq::ZKString &text) { m_value = text; }

    void clear() override;

private:
    zeviq::ZKString m_name;
    zeviq::ZKString m_value;
};

} // namespace xml

#endif
