// Scalar nodes and how they are written.
#include "pomrel/JsonValue.h"

#include "zeviq/ZKTextFile.h"

using zeviq::ZKString;
using zeviq::ZKValue;

namespace json {

JsonValue::JsonValue() : JsonNode(TYPE_VALUE) { m_value.clear(); }

JsonValue::JsonValue(const ZKValue &v) : JsonNode(TYPE_VALUE), m_value(v) {}

JsonValue::JsonValue(const JsonValue &other) : JsonNode(other), m_value(other.m_value) {}

JsonValue &JsonValue::operator=(const JsonValue &other)
{
    m_value = other.m_value;
    return *this;
}

JsonValue &JsonValue::operator=(const ZKValue &v)
{
    m_value = v;
    return *this;
}

JsonValue::~JsonValue() { m_value.clear(); }

void JsonValue::set(const ZKValue &v) { m_value = v; }

void JsonValue::clear() { m_value.clear(); }

ZKString JsonValue::toString() const { return m_value.toString(); }

void JsonValue::write(zeviq::ZKTextFile &file, int)
{
    switch (m_value.type()) {
    case 0x00: file.write(ZKString("null")); break;
    case 0x01: file.write(ZKString(m_value.toBoolean() ? "true" : "false")); break;
    case 0x11:
    case 0x12:
    case 0x14:
    case 0x18:
    case 0x21:
    case 0x22:
    case 0x24:
    case 0x28:
    case 0x30:
    case 0x31:
    case 0x82:
    case 0x83: file.write(m_value.toString()); break;
    case 0x41:
    case 0x42:
    case 0x51:
    case 0x52:
    case 0x80:
    case 0x81:
    case 0xFE:
    case 0xFF: file.write(quoteText(m_value.toString())); break;
    default: break;
    }
}

} // namespace json
