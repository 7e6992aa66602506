// Walking the keys and values of the settings store.
#include "zeviq/ZKRegistryKey.h"

#include "ZKRegistryStore.h"

namespace zeviq {

// Holds a hive and a path rather than any values, so each read or write goes to the settings store
// afresh. Opening replaces the path with its stored spelling when the key is found. No method here
// checks the open flag first, so a handle to a missing key still passes its calls on.
ZKRegistryKey::ZKRegistryKey(ZKRegistryHive hive, const ZKString &path) { open(hive, path); }

bool ZKRegistryKey::open(ZKRegistryHive hive, const ZKString &path)
{
    m_hive = hive;
    std::optional<ZKString> stored = registry::findKey(hive, path);
    m_open = stored.has_value();
    // A key that is not found keeps the path as given. With "App/Main" stored, opening "app\main"
    // leaves "App/Main" here.
    m_path = stored ? *stored : path;
    return m_open;
}

ZKString ZKRegistryKey::name() const
{
    ZKString p = m_path;
    while (p.endsWith("/"))
        p.truncate(p.length() - 1);
    return p.mid(p.findLast(u'/') + 1);
}

std::vector<ZKString> ZKRegistryKey::getSubKeyNames() const
{
    return registry::subKeyNames(m_hive, m_path);
}

std::vector<ZKString> ZKRegistryKey::getValueNames() const
{
    return registry::valueNames(m_hive, m_path);
}

bool ZKRegistryKey::hasValue(const ZKString &name) const
{
    // Also false when the file is damaged, or when the name is empty or holds a slash.
    return registry::readValue(m_hive, m_path, name).has_value();
}

ZKRegistryKey ZKRegistryKey::openSubKey(const ZKString &name) const
{
    // At the hive's root a plain join would put a "/" before the name.
    return ZKRegistryKey(m_hive, m_path.isEmpty() ? name : m_path + "/" + name);
}

ZKString ZKRegistryKey::getString(const ZKString &name, const ZKString &def) const
{
    return zk_registry_getString(m_hive, m_path, name, def);
}

int32_t ZKRegistryKey::getInteger(const ZKString &name, int32_t def) const
{
    return zk_registry_getInteger(m_hive, m_path, name, def);
}

double ZKRegistryKey::getDouble(const ZKString &name, double def) const
{
    return zk_registry_getDouble(m_hive, m_path, name, def);
}

zk_status_t ZKRegistryKey::setString(const ZKString &name, const ZKString &value)
{
    return zk_registry_setString(m_hive, m_path, name, value);
}

zk_status_t ZKRegistryKey::setInteger(const ZKString &name, int32_t value)
{
    return zk_registry_setInteger(m_hive, m_path, name, value);
}

zk_status_t ZKRegistryKey::setDouble(const ZKString &name, double value)
{
    return zk_registry_setDouble(m_hive, m_path, name, value);
}

zk_status_t ZKRegistryKey::removeValue(const ZKString &name)
{
    // Removing an absent value succeeds, and a subkey of the same name survives.
    return registry::removeValue(m_hive, m_path, name);
}

} // namespace zeviq
