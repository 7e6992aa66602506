#include "zeviq/ZKDataObject.h"

#include "zeviq/ZKFlags32.h"

namespace zeviq {

void ZKDataObject::clear() { m_values.clear(); }

bool ZKDataObject::get(const ZKString &name, ZKValue &value) const
{
    return m_values.get(name, value);
}

void ZKDataObject::set(const ZKString &name, const ZKValue &value) { m_values.set(name, value); }

ZKString ZKDataObject::getString(const ZKString &name, const ZKString &fallback) const
{
    ZKValue v;
    return get(name, v) ? v.toString() : fallback;
}

ZKString ZKDataObject::getString(const ZKString &name) const { return getString(name, ZKString()); }

int32_t ZKDataObject::getInt32(const ZKString &name, int32_t fallback) const
{
    ZKValue v;
    return get(name, v) ? v.toInt32() : fallback;
}

uint32_t ZKDataObject::getUInt32(const ZKString &name, uint32_t fallback) const
{
    ZKValue v;
    return get(name, v) ? v.toUInt32() : fallback;
}

double ZKDataObject::getDouble(const ZKString &name, double fallback) const
{
    ZKValue v;
    return get(name, v) ? v.toDouble() : fallback;
}

ZKMoney ZKDataObject::getMoney(const ZKString &name) const
{
    ZKValue v;
    return get(name, v) ? v.toMoney() : ZKMoney();
}

ZKValue ZKDataObject::getValue(const ZKString &name) const
{
    ZKValue v;
    get(name, v);
    return v;
}

ZKDate ZKDataObject::getDate(const ZKString &name) const
{
    ZKValue v;
    return get(name, v) ? v.toDate() : ZKDate();
}

ZKLocalTime ZKDataObject::getTime(const ZKString &name) const
{
    ZKValue v;
    return get(name, v) ? v.toLocalTime() : ZKLocalTime(false);
}

bool ZKDataObject::getBoolean(const ZKString &name, bool fallback) const
{
    ZKValue v;
    return get(name, v) ? v.toBoolean() : fallback;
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
    ZKValue v;
    return get(name, v) ? v.toInt64() : fallback;
}

ZKStringArray ZKDataObject::names() const
{
    ZKStringArray out;
    m_values.forEach([&](const ZKString &name, const ZKValue &) { out.add(name); });
    return out;
}

} // namespace zeviq
