#include "zeviq/ZKConfigKey.h"

#include <cstddef>

namespace zeviq {

namespace {

// After the entry at `pos` went, the ones behind it move up by one.
void closeGap(std::unordered_map<ZKString, size_t> &index, size_t pos)
{
    for (auto &entry : index)
        if (entry.second > pos)
            --entry.second;
}

} // namespace

ZKConfigKey::ZKConfigKey(const ZKString &name) : m_name(name) {}

ZKConfigKey::~ZKConfigKey() = default;

ZKConfigKey::ZKConfigKey(const ZKConfigKey &other)
    : m_name(other.m_name), m_values(other.m_values), m_valueIndex(other.m_valueIndex),
      m_keyIndex(other.m_keyIndex)
{
    for (const auto &k : other.m_keys)
        m_keys.push_back(std::make_unique<ZKConfigKey>(*k));
}

ZKConfigKey &ZKConfigKey::operator=(const ZKConfigKey &other)
{
    if (this != &other) {
        ZKConfigKey copy(other);
        m_name = std::move(copy.m_name);
        m_values = std::move(copy.m_values);
        m_keys = std::move(copy.m_keys);
        m_valueIndex = std::move(copy.m_valueIndex);
        m_keyIndex = std::move(copy.m_keyIndex);
    }
    return *this;
}

void ZKConfigKey::clear()
{
    m_values.clear();
    m_keys.clear();
    m_valueIndex.clear();
    m_keyIndex.clear();
}

ZKConfigKey *ZKConfigKey::findKey(const ZKString &name) const
{
    auto it = m_keyIndex.find(name);
    return it == m_keyIndex.end() ? nullptr : m_keys[it->second].get();
}

ZKConfigKey *ZKConfigKey::findOrCreateKey(const ZKString &name)
{
    if (ZKConfigKey *k = findKey(name))
        return k;
    m_keys.push_back(std::make_unique<ZKConfigKey>(name));
    m_keyIndex.emplace(name, m_keys.size() - 1);
    return m_keys.back().get();
}

bool ZKConfigKey::removeKey(const ZKString &name)
{
    auto it = m_keyIndex.find(name);
    if (it == m_keyIndex.end())
        return false;
    const size_t pos = it->second;
    m_keyIndex.erase(it);
    m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(pos));
    closeGap(m_keyIndex, pos);
    return true;
}

ZKConfigKey *ZKConfigKey::getKey(int index) const
{
    return index >= 0 && index < getKeyCount() ? m_keys[static_cast<size_t>(index)].get() : nullptr;
}

const ZKConfigKey::Named *ZKConfigKey::find(const ZKString &name) const
{
    auto it = m_valueIndex.find(name);
    return it == m_valueIndex.end() ? nullptr : &m_values[it->second];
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
    if (auto it = m_valueIndex.find(name); it != m_valueIndex.end()) {
        m_values[it->second].value = value;
        return;
    }
    m_values.push_back(Named{name, value});
    m_valueIndex.emplace(name, m_values.size() - 1);
}

bool ZKConfigKey::removeValue(const ZKString &name)
{
    auto it = m_valueIndex.find(name);
    if (it == m_valueIndex.end())
        return false;
    const size_t pos = it->second;
    m_valueIndex.erase(it);
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(pos));
    closeGap(m_valueIndex, pos);
    return true;
}

ZKString ZKConfigKey::getValueName(int index) const
{
    return index >= 0 && index < getValueCount() ? m_values[static_cast<size_t>(index)].name
                                                 : ZKString();
}

ZKValue ZKConfigKey::getValue(int index) const
{
    return index >= 0 && index < getValueCount() ? m_values[static_cast<size_t>(index)].value
                                                 : ZKValue();
}

} // namespace zeviq
