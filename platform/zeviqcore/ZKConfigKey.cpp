#include "zeviq/ZKConfigKey.h"

namespace zeviq {

ZKConfigKey::ZKConfigKey(const ZKString &name) : m_name(name) {}

ZKConfigKey::~ZKConfigKey() = default;

ZKConfigKey::ZKConfigKey(const ZKConfigKey &other) : m_name(other.m_name), m_values(other.m_values)
{
    for (const auto &k : other.m_keys) m_keys.push_back(std::make_unique<ZKConfigKey>(*k));
}

ZKConfigKey &ZKConfigKey::operator=(const ZKConfigKey &other)
{
    if (this != &other) {
        ZKConfigKey copy(other);
        m_name = std::move(copy.m_name);
        m_values = std::move(copy.m_values);
        m_keys = std::move(copy.m_keys);
    }
    return *this;
}

void ZKConfigKey::clear()
{
    m_values.clear();
    m_keys.clear();
}

ZKConfigKey *ZKConfigKey::findKey(const ZKString &name) const
{
    for (const auto &k : m_keys)
        if (k->m_name == name) return k.get();
    return nullptr;
}

ZKConfigKey *ZKConfigKey::findOrCreateKey(const ZKString &name)
{
    if (ZKConfigKey *k = findKey(name)) return k;
    m_keys.push_back(std::make_unique<ZKConfigKey>(name));
    return m_keys.back().get();
}

bool ZKConfigKey::removeKey(const ZKString &name)
{
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        if ((*it)->m_name == name) {
            m_keys.erase(it);
            return true;
        }
    }
    return false;
}

ZKConfigKey *ZKConfigKey::getKey(int index) const
{
    return index >= 0 && index < getKeyCount() ? m_keys[static_cast<size_t>(index)].get() : nullptr;
}

const ZKConfigKey::Named *ZKConfigKey::find(const ZKString &name) const
{
    for (const Named &n : m_values)
        if (n.name == name) return &n;
    return nullptr;
}

bool ZKConfigKey::valueExists(const ZKString &name) const { return find(name) != nullptr; }

ZKValue ZKConfigKey::getValue(const ZKString &name) const
{
    const Named *n = find(name);
    return n ? n->value : ZKValue();
}

bool ZKConfigKey::getBoolean(const ZKString &name, bool def) const
{
    const Named *n = find(name);
    return n ? n->value.toBoolean() : def;
}

int32_t ZKConfigKey::getInteger(const ZKString &name, int32_t def) const
{
    const Named *n = find(name);
    return n ? n->value.toInt32() : def;
}

double ZKConfigKey::getDouble(const ZKString &name, double def) const
{
    const Named *n = find(name);
    return n ? n->value.toDouble() : def;
}

ZKString ZKConfigKey::getString(const ZKString &name, const ZKString &def) const
{
    const Named *n = find(name);
    return n ? n->value.toString() : def;
}

ZKBuffer ZKConfigKey::getBuffer(const ZKString &name) const
{
    const Named *n = find(name);
    return n ? n->value.toBuffer() : ZKBuffer();
}

void ZKConfigKey::setValue(const ZKString &name, const ZKValue &value)
{
    for (Named &n : m_values) {
        if (n.name == name) {
            n.value = value;
            return;
        }
    }
    m_values.push_back(Named{name, value});
}

bool ZKConfigKey::removeValue(const ZKString &name)
{
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        if (it->name == name) {
            m_values.erase(it);
            return true;
        }
    }
    return false;
}

ZKString ZKConfigKey::getValueName(int index) const
{
    return index >= 0 && index < getValueCount() ? m_values[static_cast<size_t>(index)].name : ZKString();
}

ZKValue ZKConfigKey::getValue(int index) const
{
    return index >= 0 && index < getValueCount() ? m_values[static_cast<size_t>(index)].value : ZKValue();
}

} // namespace zeviq
