// xml::XmlString: a text child of an element.
#ifndef TANWICK_XMLSTRING_H
#define TANWICK_XMLSTRING_H

#include "tanwick/XmlObject.h"
#include "zeviq/ZKString.h"

namespace xml {

// A text child of an element, held decoded.
class XmlString : public XmlObject {
public:
    explicit XmlString(const zeviq::ZKString &text = zeviq::ZKString());
    XmlString(const XmlString &other);
    XmlString &operator=(const XmlString &other);

    const zeviq::ZKString &value() const { return m_value; }
    void value(const zeviq::ZKString &text) { m_value = text; }

    void clear() override;
    // Writes the text entity-encoded.
    void write(zeviq::ZKTextFile &file) override;

    // & < > and the double quote as entities; everything else unchanged.
    static zeviq::ZKString encode(const zeviq::ZKString &text);
    // The five named entities back to their characters; any other "&" stays as it is.
    static zeviq::ZKString decode(const zeviq::ZKString &text);

private:
    zeviq::ZKString m_value;
};

} // namespace xml

#endif
