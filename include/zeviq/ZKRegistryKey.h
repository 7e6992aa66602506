// zeviq::ZKRegistryKey: one key of the settings store, for walking keys and values.
#ifndef ZEVIQ_ZKREGISTRYKEY_H
#define ZEVIQ_ZKREGISTRYKEY_H

#include "zeviq/ZKRegistry.h"

#include <vector>

namespace zeviq {

// One key of a registry hive, for walking keys and their values. The object holds only
// the path: every call reads the store afresh.
class ZKRegistryKey {
public:
    ZKRegistryKey() = default;
    ZKRegistryKey(ZKRegistryHive hive, const ZKString &path);

    // True when the key exists (holds a value or a key below it).
    bool open(ZKRegistryHive hive, const ZKString &path);
    bool isOpen() const { return m_open; }
    ZKRegistryHive hive() const { return m_hive; }
    // The path with the levels spelt as stored.
    const ZKString &path() const { return m_path; }
    // The last level of the path, as stored.
    ZKString name() const;

    std::vector<ZKString> getSubKeyNames() const;
    std::vector<ZKString> getValueNames() const;
    bool hasValue(const ZKString &name) const;
    ZKRegistryKey openSubKey(const ZKString &name) const;

    ZKString getString(const ZKString &name, const ZKString &def = ZKString()) const;
    int32_t getInteger(const ZKString &name, int32_t def = 0) const;
    double getDouble(const ZKString &name, double def = 0.0) const;
    zk_status_t setString(const ZKString &name, const ZKString &value);
    zk_status_t setInteger(const ZKString &name, int32_t value);
    zk_status_t setDouble(const ZKString &name, double value);
    zk_status_t removeValue(const ZKString &name);

private:
    ZKRegistryHive m_hive = ZKRegistryCurrentUser;
    ZKString m_path;
    bool m_open = false;
};

} // namespace zeviq

#endif
