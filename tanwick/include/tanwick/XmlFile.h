// xml::XmlFile: an XML document, read from and written to a text file.
#ifndef TANWICK_XMLFILE_H
#define TANWICK_XMLFILE_H

#include "tanwick/XmlNode.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

namespace xml {

// An XML document: the root element (with an empty name) whose children are the
// top-level elements and texts, read and written by a small tag scanner.
class XmlFile : public XmlNode {
public:
    // Elements nested deeper than this make a load fail, so that no walk of the tree
    // can exhaust the stack.
    static constexpr int MAX_DEPTH = 256;

    explicit XmlFile(const zeviq::ZKString &path = zeviq::ZKString());
    XmlFile(const XmlFile &other);
    XmlFile &operator=(const XmlFile &other);
    ~XmlFile() override;

    void clear() override;

    // 0, ZK_STATUS_NOT_OPEN or ZK_STATUS_MALFORMED.
    zk_status_t load(const zeviq::ZKString &path);
    // 0 or ZK_STATUS_MALFORMED.
    zk_status_t loadFromString(const zeviq::ZKString &text, bool requireDeclaration);
    // 0 or ZK_STATUS_NOT_OPEN.
    zk_status_t save(const zeviq::ZKString &path);

private:
    zk_status_t processLine(const zeviq::ZKString &text, int start);
    zk_status_t startTag(const zeviq::ZKString &tag);

    zeviq::ZKArray<XmlNode *> m_stack;
    XmlNode *m_current;
    zeviq::ZKString m_pending;
};

} // namespace xml

#endif
