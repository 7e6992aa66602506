// Object nodes: their members, set, removed and written.
#include "pomrel/JsonObject.h"

#include "pomrel/JsonValue.h"
#include "zeviq/ZKTextFile.h"
#include "zeviq/ZKValue.h"

using zeviq::ZKString;

namespace json {

JsonObject::JsonObject() : JsonNode(TYPE_OBJECT), m_members(BUCKETS, 0.75f, false) {}

JsonObject::JsonObject(const JsonObject &other) : JsonNode(other), m_members(BUCKETS, 0.75f, false)
{
}

JsonObject &JsonObject::operator=(const JsonObject &other)
{
    if (this != &other)
        clear();
    return *this;
}

JsonObject::~JsonObject() { clear(); }

void JsonObject::set(const ZKString &name, JsonNode *node)
{
    JsonNode *previous = nullptr;
    // Storing the node that is already there must not delete it.
    if (m_members.put(name, node, &previous) && previous != node)
        delete previous;
}

void JsonObject::set(const ZKString &name, const zeviq::ZKValue &v) { set(name, new JsonValue(v)); }

JsonNode *JsonObject::get(const ZKString &name) const
{
    return m_members.get(name, static_cast<JsonNode *>(nullptr));
}

void JsonObject::remove(const ZKString &name)
{
    JsonNode *removed = nullptr;
    if (m_members.remove(name, &removed))
        delete removed;
}

zeviq::ZKStringArray JsonObject::keys() const
{
    zeviq::ZKStringArray names;
    auto it = m_members.keys();
    while (it.hasNext())
        names.add(it.next());
    return names;
}

void JsonObject::clear()
{
    // The map holds the pointers only until it is emptied right after.
    m_members.forEach([](const ZKString &, JsonNode *node) { delete node; });
    m_members.clear();
}

void JsonObject::write(zeviq::ZKTextFile &file, int indent)
{
    const ZKString prefix = indentText(indent);
    newLine(file, prefix);
    file.write(ZKString("{"));
    bool first = true;
    m_members.forEach([&](const ZKString &name, JsonNode *node) {
        if (!first)
            file.write(ZKString(","));
        first = false;
        newLine(file, prefix);
        file.write(quoteText(name));
        file.write(ZKString(": "));
        writeChild(file, node, indent + 1);
    });
    newLine(file, prefix);
    file.write(ZKString("}"));
}

} // namespace json
