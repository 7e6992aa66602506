// Configuration keys: values and keys below, found by name and kept in order.
#include "zeviq/ZKConfigKey.h"

namespace zeviq {

ZKConfigKey::ZKConfigKey(const ZKString &name) : m_name(name) {}

ZKConfigKey::~ZKConfigKey() = default;

ZKConfigKey::ZKConfigKey(const ZKConfigKey &other) : m_name(other.m_name), m_values(other.m_values)
{
    other.m_keys.forEach([this](const ZKString &name, const std::shared_ptr<ZKConfigKey> &key) {
        m_keys.set(name, std::make_shared<ZKConfigKey>(*key));
    });
}

ZKConfigKey &ZKConfigKey::operator=(const ZKConfigKey &other)
{
    if (this != &other) {
        ZKConfigKey copy(other);
        m_name = std::move(copy.m_name);
        m_values = copy.m_values;
        m_keys = copy.m_keys; // the copy's own keys, shared with nobody else
    }
    return *this;
}

void ZKConfigKey::clear()
{
    m_values.clear();
    m_keys.clear();
}

ZKConfigKey *ZKConfigKey::findKey(const ZKString &name) const { return m_keys.get(name).get(); }

ZKConfigKey *ZKConfigKey::findOrCreateKey(const ZKString &name)
{
    if (ZKConfigKey *k = findKey(name))
        return k;
    auto key = std::make_shared<ZKConfigKey>(name);
    m_keys.set(name, key);
    return key.get();
}

bool ZKConfigKey::removeKey(const ZKString &name) { return m_keys.remove(name); }

ZKConfigKey *ZKConfigKey::getKey(int index) const
{
    return index >= 0 && index < getKeyCount() ? m_keys.getValue(index).get() : nullptr;
}

bool ZKConfigKey::valueExists(const ZKString &name) const { return m_values.contains(name); }

ZKValue ZKConfigKey::getValue(const ZKString &name) const { return m_values.get(name); }

bool ZKConfigKey::getBoolean(const ZKString &name, bool def) const
{
    ZKValue v;
    return m_values.get(name, v) ? v.toBoolean() : def;
}

int32_t ZKConfigKey::getInteger(const ZKString &name, int32_t def) const
{
    ZKValue v;
    return m_values.get(name, v) ? v.toInt32() : def;
}

double ZKConfigKey::getDouble(const ZKString &name, double def) const
{
    ZKValue v;
    return m_values.get(name, v) ? v.toDouble() : def;
}

ZKString ZKConfigKey::getString(const ZKString &name, const ZKString &def) const
{
    ZKValue v;
    return m_values.get(name, v) ? v.toString() : def;
}

ZKBuffer ZKConfigKey::getBuffer(const ZKString &name) const
{
    ZKValue v;
    return m_values.get(name, v) ? v.toBuffer() : ZKBuffer();
}

void ZKConfigKey::setValue(const ZKString &name, const ZKValue &value)
{
    m_values.set(name, value);
}

bool ZKConfigKey::removeValue(const ZKString &name) { return m_values.remove(name); }

ZKString ZKConfigKey::getValueName(int index) const
{
    return index >= 0 && index < getValueCount() ? m_values.getName(index) : ZKString();
}

ZKValue ZKConfigKey::getValue(int index) const
{
    return index >= 0 && index < getValueCount() ? m_values.getValue(index) : ZKValue();
}

} // namespace zeviq
