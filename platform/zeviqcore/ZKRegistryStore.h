// The file store behind the registry functions (private to the library).
#ifndef ZEVIQ_ZKREGISTRYSTORE_H
#define ZEVIQ_ZKREGISTRYSTORE_H

// The file store behind the registry functions and ZKRegistryKey (not a public header).

#include "zeviq/ZKRegistry.h"

#include <QVariant>

#include <optional>
#include <vector>

namespace zeviq::registry {

std::optional<QVariant> readValue(ZKRegistryHive hive, const ZKString &path, const ZKString &name);
zk_status_t writeValue(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                       const QVariant &value);
zk_status_t removeValue(ZKRegistryHive hive, const ZKString &path, const ZKString &name);
zk_status_t removeKey(ZKRegistryHive hive, const ZKString &path);
// The path spelt as stored, when the key exists.
std::optional<ZKString> findKey(ZKRegistryHive hive, const ZKString &path);
std::vector<ZKString> subKeyNames(ZKRegistryHive hive, const ZKString &path);
std::vector<ZKString> valueNames(ZKRegistryHive hive, const ZKString &path);

// Whether the hive's file, as it stands now, is damaged.
bool damaged(ZKRegistryHive hive);

// The calling thread's ZKRegistryReadScope.
void beginReadScope();
void endReadScope();

ZKString rootFolder(ZKRegistryHive hive);
ZKString storeFile(ZKRegistryHive hive);

} // namespace zeviq::registry

#endif
