// XML documents: the tag scanner that reads them and the writer.
#include "tanwick/XmlFile.h"

#include "tanwick/XmlAttr.h"
#include "tanwick/XmlString.h"
#include "zeviq/ZKTextFile.h"

using zeviq::ZKString;

namespace xml {

namespace {

const char16_t *const kBlanks = u" \t\r\n";

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

} // namespace

XmlFile::XmlFile(const ZKString &path) : m_current(this)
{
    if (!path.isEmpty())
        load(path);
}

XmlFile::XmlFile(const XmlFile &other) : XmlNode(other), m_current(this) {}

XmlFile &XmlFile::operator=(const XmlFile &other)
{
    XmlNode::operator=(other);
    return *this;
}

XmlFile::~XmlFile() = default;

void XmlFile::clear()
{
    XmlNode::clear();
    m_stack.clear();
    m_current = this;
    m_pending.clear();
}

zk_status_t XmlFile::load(const ZKString &path)
{
    clear();
    zeviq::ZKTextFile file;
    if (file.open(path, zeviq::ZKTextFile::ReadMode) != ZK_STATUS_SUCCESS)
        return ZK_STATUS_NOT_OPEN;
    ZKString text;
    const zk_status_t read = file.readAll(text);
    file.close();
    if (read != ZK_STATUS_SUCCESS)
        return ZK_STATUS_NOT_OPEN;
    if (file.hadInvalidText())
        return ZK_STATUS_MALFORMED; // the declaration promises UTF-8
    return loadFromString(text, true);
}

zk_status_t XmlFile::loadFromString(const ZKString &text, bool requireDeclaration)
{
    clear();
    int start = 0;
    if (text.startsWith(ZKString("<?xml"))) {
        const int end = text.find(u'>');
        if (end < 0)
            return ZK_STATUS_MALFORMED;
        start = end + 1;
    } else if (requireDeclaration) {
        return ZK_STATUS_MALFORMED;
    }
    const zk_status_t status = processLine(text, start);
    if (status != ZK_STATUS_SUCCESS)
        return status;
    // An element still open at the end means the text was cut short.
    return m_stack.size() == 0 ? ZK_STATUS_SUCCESS : ZK_STATUS_MALFORMED;
}

zk_status_t XmlFile::processLine(const ZKString &text, int start)
{
    int pos = start;
    const int length = text.length();
    while (pos < length) {
        const int open = text.find(u'<', pos);
        if (open < 0) {
            m_pending.append(text.mid(pos));
            break;
        }
        m_pending.append(text.mid(pos, open - pos));
        if (!m_pending.isEmpty()) {
            m_current->add(new XmlString(XmlString::decode(m_pending)));
            m_pending.clear();
        }
        const int close = text.find(u'>', open + 1);
        // A tag without its ">" means the text was cut short.
        if (close < 0)
            return ZK_STATUS_MALFORMED;
        const ZKString tag = text.mid(open + 1, close - open - 1);
        if (tag.isEmpty())
            return ZK_STATUS_MALFORMED;
        if (tag.charAt(0) == u'/') {
            if (m_stack.size() == 0 || !tag.mid(1).equalsIgnoreCase(m_current->name()))
                return ZK_STATUS_MALFORMED;
            m_current = m_stack.remove(m_stack.size() - 1);
        } else {
            const zk_status_t status = startTag(tag);
            if (status != ZK_STATUS_SUCCESS)
                return status;
        }
        pos = close + 1;
    }
    return ZK_STATUS_SUCCESS;
}

zk_status_t XmlFile::startTag(const ZKString &tag)
{
    if (m_stack.size() >= MAX_DEPTH)
        return ZK_STATUS_MALFORMED;
    const int length = tag.length();
    int pos = tag.firstOf(ZKString(u" \t\r\n/"));
    if (pos < 0)
        pos = length;
    // An element without a name could not be written back in a form this reader accepts.
    if (pos == 0)
        return ZK_STATUS_MALFORMED;
    auto *element = new XmlNode(tag.left(pos));
    m_current->add(element);
    m_stack.add(m_current);
    m_current = element;

    for (;;) {
        while (pos < length && isBlank(tag.charAt(pos)))
            ++pos;
        if (pos == length)
            break;
        // A lone "/" at the end closes the element at once.
        if (pos == length - 1 && tag.charAt(pos) == u'/') {
            m_current = m_stack.remove(m_stack.size() - 1);
            break;
        }
        const int eq = tag.find(u'=', pos);
        if (eq < 0)
            return ZK_STATUS_MALFORMED;
        const ZKString name = tag.mid(pos, eq - pos);
        if (name.firstOf(ZKString(kBlanks)) >= 0)
            return ZK_STATUS_MALFORMED;
        ZKString value;
        if (tag.charAt(eq + 1) == u'"') {
            const int quote = tag.find(u'"', eq + 2);
            if (quote < 0)
                return ZK_STATUS_MALFORMED;
            value = tag.mid(eq + 2, quote - eq - 2);
            pos = quote + 1;
        } else {
            int end = tag.firstOf(ZKString(kBlanks), eq + 1);
            if (end < 0)
                end = length;
            value = tag.mid(eq + 1, end - eq - 1);
            pos = end;
        }
        if (!name.isEmpty())
            element->add(new XmlAttr(name, XmlString::decode(value)));
    }
    return ZK_STATUS_SUCCESS;
}

zk_status_t XmlFile::save(const ZKString &path)
{
    zeviq::ZKTextFile file;
    if (file.open(path, zeviq::ZKTextFile::WriteNew) != ZK_STATUS_SUCCESS)
        return ZK_STATUS_NOT_OPEN;
    // Every failed write sets the thread's last status; a full disk must not pass as saved.
    zk_status_setLastError(ZK_STATUS_SUCCESS);
    file.write(ZKString("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"));
    for (XmlObject *child : m_children.toVector())
        child->write(file);
    const zk_status_t written = zk_status_getLastError();
    const zk_status_t closed = file.close();
    return written != ZK_STATUS_SUCCESS ? written : closed;
}

} // namespace xml
