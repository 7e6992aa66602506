// json::JsonArray: an array node of a JSON document.
#ifndef POMREL_JSONARRAY_H
#define POMREL_JSONARRAY_H

#include "pomrel/JsonNode.h"
#include "zeviq/ZKArray.h"

namespace zeviq {
class ZKValue;
}

namespace json {

// An ordered sequence of child nodes (null allowed), each owned by the array.
class JsonArray : public JsonNode {
public:
    JsonArray();
    // Children are never copied or shared: a copy is empty.
    JsonArray(const JsonArray &other);
    JsonArray &operator=(const JsonArray &other);
    ~JsonArray() override;

    unsigned int size() const;
    // Appends `node`, which becomes the array's.
    void add(JsonNode *node);
    void add(const zeviq::ZKValue &v);
    // Null when `index` is out of range; the node stays the array's.
    JsonNode *get(int index) const;
    // Stores `node` at `index`, deleting the node it replaces; positions between the old
    // end and `index` hold null. A negative index stores nothing and takes nothing.
    void set(int index, JsonNode *node);
    void set(int index, const zeviq::ZKValue &v);
    void remove(int index);

    void clear() override;
    void write(zeviq::ZKTextFile &file, int indent) override;

private:
    zeviq::ZKArray<JsonNode *> m_items;
};

} // namespace json

#endif
