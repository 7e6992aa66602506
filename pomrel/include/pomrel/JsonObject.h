// json::JsonObject: an object node of a JSON document.
#ifndef POMREL_JSONOBJECT_H
#define POMREL_JSONOBJECT_H

#include "pomrel/JsonNode.h"
#include "zeviq/ZKHashMap.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKStringArray.h"

namespace zeviq {
class ZKValue;
}

namespace json {

// A map from member name (compared exactly) to child node (null allowed), each owned by
// the object. Members are walked bucket by bucket, then by name.
class JsonObject : public JsonNode {
public:
    static constexpr int BUCKETS = 23;

    JsonObject();
    // Children are never copied or shared: a copy is empty.
    JsonObject(const JsonObject &other);
    JsonObject &operator=(const JsonObject &other);
    ~JsonObject() override;

    // Stores `node` under `name`, deleting the node it replaces; `node` becomes the object's.
    void set(const zeviq::ZKString &name, JsonNode *node);
    void set(const zeviq::ZKString &name, const zeviq::ZKValue &v);
    // Null when there is no such member; the node stays the object's.
    JsonNode *get(const zeviq::ZKString &name) const;
    void remove(const zeviq::ZKString &name);
    // The member names in member order.
    zeviq::ZKStringArray keys() const;

    void clear() override;
    void write(zeviq::ZKTextFile &file, int indent) override;

private:
    zeviq::ZKHashMap<zeviq::ZKString, JsonNode *> m_members;
};

} // namespace json

#endif
