// Array nodes: their children, set, removed and written.
#include "pomrel/JsonArray.h"

#include "pomrel/JsonValue.h"
#include "zeviq/ZKTextFile.h"
#include "zeviq/ZKValue.h"

#include <climits>

using zeviq::ZKString;

namespace json {

JsonArray::JsonArray() : JsonNode(TYPE_ARRAY), m_items(8) {}

// The base part copies the node type alone; the children stay with the other array.
JsonArray::JsonArray(const JsonArray &other) : JsonNode(other), m_items(8) {}

JsonArray &JsonArray::operator=(const JsonArray &other)
{
    // Assigning an array to itself must not delete its children.
    if (this != &other)
        clear();
    return *this;
}

// Children are deleted here because the item array holds bare pointers.
JsonArray::~JsonArray() { clear(); }

unsigned int JsonArray::size() const { return static_cast<unsigned int>(m_items.size()); }

void JsonArray::add(JsonNode *node) { m_items.add(node); }

void JsonArray::add(const zeviq::ZKValue &v) { add(new JsonValue(v)); }

JsonNode *JsonArray::get(int index) const
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.get(index);
}

void JsonArray::set(int index, JsonNode *node)
{
    if (index < 0)
        return;
    const int n = m_items.size();
    if (index < n) {
        JsonNode *previous = m_items.get(index);
        // Storing the node that is already there must not delete it.
        if (previous == node)
            return;
        m_items.set(index, node);
        delete previous;
        return;
    }
    // The size would not fit the array's index type.
    if (index == INT_MAX)
        ZK_THROW(zeviq::ZKMemoryException, "array too large");
    // Filling a gap: with two items, index 5 makes the size 6, with nulls at 2 to 4. The size must
    // grow before the node can be stored.
    m_items.setSize(index + 1);
    m_items.set(index, node);
}

void JsonArray::set(int index, const zeviq::ZKValue &v)
{
    // Checked before the node is created, since the other overload would not take it and nothing
    // would delete it.
    if (index < 0)
        return;
    set(index, new JsonValue(v));
}

void JsonArray::remove(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    delete m_items.remove(index);
}

void JsonArray::clear()
{
    const int n = m_items.size();
    for (int i = 0; i < n; ++i) {
        // Each place is set to null right after its node is deleted, so no dangling pointer stays
        // in the array while the rest go.
        delete m_items.get(i);
        m_items.set(i, nullptr);
    }
    m_items.clear();
}

void JsonArray::write(zeviq::ZKTextFile &file, int indent)
{
    const ZKString prefix = indentText(indent);
    newLine(file, prefix);
    file.write(ZKString("["));
    const int n = m_items.size();
    // The comma goes out before the line end, so it closes the previous child's line and none
    // follows the last child. An empty array is just the two brackets on lines of their own.
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            file.write(ZKString(","));
        newLine(file, prefix);
        writeChild(file, m_items.get(i), indent + 1);
    }
    newLine(file, prefix);
    file.write(ZKString("]"));
}

} // namespace json
