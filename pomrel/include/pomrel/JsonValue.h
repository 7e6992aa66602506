// json::JsonValue: a scalar node of a JSON document.
#ifndef POMREL_JSONVALUE_H
#define POMREL_JSONVALUE_H

#include "pomrel/JsonNode.h"
#include "zeviq/ZKValue.h"

namespace json {

// A scalar: one core value.
class JsonValue : public JsonNode {
public:
    JsonValue();
    explicit JsonValue(const zeviq::ZKValue &v);
    JsonValue(const JsonValue &other);
    JsonValue &operator=(const JsonValue &other);
    JsonValue &operator=(const zeviq::ZKValue &v);
    ~JsonValue() override;

    const zeviq::ZKValue &value() const { return m_value; }

    virtual void set(const zeviq::ZKValue &v);
    void clear() override;
    void write(zeviq::ZKTextFile &file, int indent) override;
    zeviq::ZKString toString() const override;

private:
    zeviq::ZKValue m_value;
};

} // namespace json

#endif
