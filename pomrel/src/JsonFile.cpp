// JSON documents: the reader, with a limit on nesting, and the writer.
#include "pomrel/JsonFile.h"

#include "pomrel/JsonValue.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKTextFile.h"
#include "zeviq/ZKValue.h"

#include <memory>
#include <string>

using zeviq::ZKString;
using zeviq::ZKValue;

namespace json {

namespace {

bool isSpace(char16_t c) { return c == u' ' || c == u'\r' || c == u'\t' || c == u'\n'; }

void skipSpace(const char16_t *&p)
{
    while (isSpace(*p))
        ++p;
}

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Reads a quoted text; `p` stands on the opening quote and is left after the closing
// one. The standard escapes are decoded; any other backslash is an ordinary character.
bool readQuoted(const char16_t *&p, ZKString &text)
{
    std::u16string out;
    ++p;
    while (*p != u'"') {
        if (*p == 0)
            return false;
        if (*p == u'\\') {
            const char16_t e = p[1];
            char16_t decoded = 0;
            switch (e) {
            case u'"': decoded = u'"'; break;
            case u'\\': decoded = u'\\'; break;
            case u'/': decoded = u'/'; break;
            case u'b': decoded = u'\b'; break;
            case u'f': decoded = u'\f'; break;
            case u'n': decoded = u'\n'; break;
            case u'r': decoded = u'\r'; break;
            case u't': decoded = u'\t'; break;
            case u'u': {
                int unit = 0;
                int i = 0;
                for (; i < 4; ++i) {
                    const int d = hexDigit(p[2 + i]);
                    if (d < 0)
                        break;
                    unit = unit * 16 + d;
                }
                if (i == 4) {
                    out.push_back(static_cast<char16_t>(unit));
                    p += 6;
                    continue;
                }
                break;
            }
            default: break;
            }
            if (decoded) {
                out.push_back(decoded);
                p += 2;
                continue;
            }
        }
        out.push_back(*p++);
    }
    ++p;
    text = ZKString(std::move(out));
    return true;
}

// Counts one level of nesting for as long as it lives.
class DepthGuard {
public:
    explicit DepthGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
    bool tooDeep() const { return m_depth > JsonFile::MAX_DEPTH; }

private:
    int &m_depth;
};

} // namespace

JsonFile::JsonFile(const ZKString &path)
{
    if (!path.isEmpty())
        load(path);
}

JsonFile::~JsonFile() { delete m_root; }

void JsonFile::clear()
{
    delete m_root;
    m_root = nullptr;
}

bool JsonFile::load(const ZKString &path)
{
    clear();
    zeviq::ZKTextFile file;
    if (file.open(path, zeviq::ZKTextFile::ReadMode) != ZK_STATUS_SUCCESS)
        return false;
    // The whole text with its line ends, so that a line end inside a quoted text stays
    // and one at the end of a bare token ends it.
    ZKString text;
    const bool read = file.readAll(text) == ZK_STATUS_SUCCESS && !file.hadInvalidText();
    file.close();
    return read && processLine(text);
}

bool JsonFile::save(const ZKString &path)
{
    zeviq::ZKTextFile file;
    if (file.open(path, zeviq::ZKTextFile::WriteNew) != ZK_STATUS_SUCCESS)
        return false;
    // Every failed write sets the thread's last status; a full disk must not pass as saved.
    zk_status_setLastError(ZK_STATUS_SUCCESS);
    if (!m_root) {
        file.write(ZKString("{\n}\n"));
    } else {
        m_root->write(file, 0);
        file.write(ZKString("\n"));
    }
    const bool written = zk_status_getLastError() == ZK_STATUS_SUCCESS;
    return file.close() == ZK_STATUS_SUCCESS && written;
}

bool JsonFile::loadFromString(const ZKString &text)
{
    clear();
    return processLine(text);
}

bool JsonFile::processLine(const ZKString &text)
{
    m_depth = 0;
    const char16_t *p = text.t_str();
    skipSpace(p);
    if (*p == u'[') {
        auto *array = new JsonArray();
        m_root = array;
        return processArray(p, array);
    }
    if (*p == u'{') {
        auto *object = new JsonObject();
        m_root = object;
        return processObject(p, object);
    }
    return false;
}

bool JsonFile::processValue(const char16_t *&p, JsonNode *&node)
{
    skipSpace(p);
    // Every value stands inside a container, so a text that ends here is cut short.
    if (*p == 0)
        return false;
    if (*p == u'[' || *p == u'{') {
        std::unique_ptr<JsonNode> container;
        bool ok;
        if (*p == u'[') {
            auto *array = new JsonArray();
            container.reset(array);
            ok = processArray(p, array);
        } else {
            auto *object = new JsonObject();
            container.reset(object);
            ok = processObject(p, object);
        }
        if (!ok)
            return false;
        node = container.release();
        return true;
    }
    if (*p == u'"') {
        ZKString text;
        if (!readQuoted(p, text))
            return false;
        node = new JsonValue(ZKValue(text));
        return true;
    }
    const char16_t *start = p;
    while (*p != 0 && !isSpace(*p) && *p != u',' && *p != u'}' && *p != u']')
        ++p;
    const ZKString token(start, static_cast<int>(p - start));
    if (token.compareTo(ZKString("true"), ZKString::IgnoreCase) == 0)
        node = new JsonValue(ZKValue(true));
    else if (token.compareTo(ZKString("false"), ZKString::IgnoreCase) == 0)
        node = new JsonValue(ZKValue(false));
    else if (token.compareTo(ZKString("null"), ZKString::IgnoreCase) == 0)
        node = new JsonValue();
    else
        node = new JsonValue(ZKValue(token));
    return true;
}

bool JsonFile::processArray(const char16_t *&p, JsonArray *array)
{
    DepthGuard depth(m_depth);
    if (depth.tooDeep())
        return false;
    skipSpace(p);
    if (*p != u'[')
        return false;
    ++p;
    const char16_t *q = p;
    skipSpace(q);
    if (*q == u']') {
        p = q + 1;
        return true;
    }
    for (;;) {
        JsonNode *node = nullptr;
        if (!processValue(p, node))
            return false;
        array->add(node);
        skipSpace(p);
        if (*p == u']') {
            ++p;
            return true;
        }
        if (*p != u',')
            return false;
        ++p;
    }
}

bool JsonFile::processObject(const char16_t *&p, JsonObject *object)
{
    DepthGuard depth(m_depth);
    if (depth.tooDeep())
        return false;
    skipSpace(p);
    if (*p != u'{')
        return false;
    ++p;
    const char16_t *q = p;
    skipSpace(q);
    if (*q == u'}') {
        p = q + 1;
        return true;
    }
    for (;;) {
        skipSpace(p);
        ZKString name;
        if (*p != u'"' || !readQuoted(p, name))
            return false;
        skipSpace(p);
        if (*p != u':')
            return false;
        ++p;
        JsonNode *node = nullptr;
        if (!processValue(p, node))
            return false;
        object->set(name, node);
        skipSpace(p);
        if (*p == u'}') {
            ++p;
            return true;
        }
        if (*p != u',')
            return false;
        ++p;
    }
}

} // namespace json
