// Named values with typed readings, kept in the order their names were first set.
#include "zeviq/ZKDataObject.h"

#include "zeviq/ZKFlags32.h"

namespace zeviq {

namespace {

// Up to this many values a scan finds a name faster than a hash would.
constexpr size_t kScanned = 16;

} // namespace

void ZKDataObject::clear()
{
    m_values.clear();
    m_index.clear();
}

int ZKDataObject::position(const ZKString &name) const
{
    if (m_values.size() > kScanned) {
        const auto it = m_index.find(name);
        return it == m_index.end() ? -1 : static_cast<int>(it->second);
    }
    const std::u16string &n = name.u16();
    for (size_t i = 0; i < m_values.size(); ++i) {
        const std::u16string &held = m_values[i].first.u16();
        if (held.size() == n.size() &&
            std::char_traits<char16_t>::compare(held.data(), n.data(), n.size()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

const ZKValue *ZKDataObject::find(const ZKString &name) const
{
    const int i = position(name);
    return i < 0 ? nullptr : &m_values[static_cast<size_t>(i)].second;
}

void ZKDataObject::store(const ZKString &name, ZKValue &&value)
{
    const int i = position(name);
    if (i >= 0) {
        m_values[static_cast<size_t>(i)].second = std::move(value);
        return;
    }
    append(name, std::move(value));
}

void ZKDataObject::append(const ZKString &name, ZKValue &&value)
{
    m_values.emplace_back(name, std::move(value));
    if (m_values.size() > kScanned) {
        if (m_index.empty())
            for (size_t k = 0; k < m_values.size(); ++k)
                m_index.emplace(m_values[k].first, k);
        else
            m_index.emplace(name, m_values.size() - 1);
    }
}

bool ZKDataObject::remove(const ZKString &name)
{
    const int i = position(name);
    if (i < 0)
        return false;
    m_values.erase(m_values.begin() + i);
    m_index.clear();
    if (m_values.size() > kScanned)
        for (size_t k = 0; k < m_values.size(); ++k)
            m_index.emplace(m_values[k].first, k);
    return true;
}

bool ZKDataObject::get(const ZKString &name, ZKValue &value) const
{
    const ZKValue *v = find(name);
    if (!v)
        return false;
    value = *v;
    return true;
}

void ZKDataObject::set(const ZKString &name, const ZKValue &value) { store(name, ZKValue(value)); }

ZKString ZKDataObject::getString(const ZKString &name, const ZKString &fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toString() : fallback;
}

ZKString ZKDataObject::getString(const ZKString &name) const { return getString(name, ZKString()); }

int32_t ZKDataObject::getInt32(const ZKString &name, int32_t fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toInt32() : fallback;
}

uint32_t ZKDataObject::getUInt32(const ZKString &name, uint32_t fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toUInt32() : fallback;
}

double ZKDataObject::getDouble(const ZKString &name, double fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toDouble() : fallback;
}

ZKMoney ZKDataObject::getMoney(const ZKString &name) const
{
    const ZKValue *v = find(name);
    return v ? v->toMoney() : ZKMoney();
}

ZKValue ZKDataObject::getValue(const ZKString &name) const
{
    const ZKValue *v = find(name);
    return v ? *v : ZKValue();
}

ZKDate ZKDataObject::getDate(const ZKString &name) const
{
    const ZKValue *v = find(name);
    return v ? v->toDate() : ZKDate();
}

ZKLocalTime ZKDataObject::getTime(const ZKString &name) const
{
    const ZKValue *v = find(name);
    return v ? v->toLocalTime() : ZKLocalTime(false);
}

bool ZKDataObject::getBoolean(const ZKString &name, bool fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toBoolean() : fallback;
}

bool ZKDataObject::getFlag(const ZKString &name, int bit, bool &on) const
{
    ZKValue v;
    if (!get(name, v))
        return false;
    on = ZKFlags32(v.toUInt32()).getBit(bit);
    return true;
}

void ZKDataObject::setFlag(const ZKString &name, int bit, bool on)
{
    ZKValue v;
    get(name, v);
    ZKFlags32 flags(v.toUInt32());
    flags.setBit(bit, on);
    set(name, ZKValue(flags.value()));
}

bool ZKDataObject::isFlagSet(const ZKString &name, int bit) const
{
    bool on = false;
    return getFlag(name, bit, on) && on;
}

int64_t ZKDataObject::getInt64(const ZKString &name, int64_t fallback) const
{
    const ZKValue *v = find(name);
    return v ? v->toInt64() : fallback;
}

ZKStringArray ZKDataObject::names() const
{
    ZKStringArray out;
    for (const auto &entry : m_values)
        out.add(entry.first);
    return out;
}

} // namespace zeviq
