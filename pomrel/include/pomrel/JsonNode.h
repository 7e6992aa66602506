// json::JsonNode: the base of the nodes of a JSON document tree.
#ifndef POMREL_JSONNODE_H
#define POMREL_JSONNODE_H

#include "zeviq/ZKString.h"

namespace zeviq {
class ZKTextFile;
}

namespace json {

// One node of a JSON document tree: a value (1), an array (2) or an object (3).
class JsonNode {
public:
    enum Type { TYPE_VALUE = 1, TYPE_ARRAY = 2, TYPE_OBJECT = 3 };

    JsonNode(const JsonNode &other) = default;
    JsonNode &operator=(const JsonNode &other) = default;
    virtual ~JsonNode() = default;

    int type() const { return m_type; }

    virtual void clear() {}
    // Writes the node in the JSON text format; `indent` is the nesting level.
    virtual void write(zeviq::ZKTextFile &file, int indent) = 0;
    virtual zeviq::ZKString toString() const { return zeviq::ZKString(); }

protected:
    explicit JsonNode(int type) : m_type(type) {}

    // A text in double quotes as the reader reads it back: quotes and backslashes
    // escaped by the core quoting, control characters as JSON escapes.
    static zeviq::ZKString quoteText(const zeviq::ZKString &text);
    // `level` tabs.
    static zeviq::ZKString indentText(int level);
    // A line end and the prefix, each with its own write.
    static void newLine(zeviq::ZKTextFile &file, const zeviq::ZKString &prefix);
    // A child at `level`, or null for a missing one.
    static void writeChild(zeviq::ZKTextFile &file, JsonNode *node, int level);

private:
    int m_type;
};

} // namespace json

#endif
