// The settings store: the zk_registry_* functions over two hives of ini files.
#ifndef ZEVIQ_ZKREGISTRY_H
#define ZEVIQ_ZKREGISTRY_H

#include "trevik/zk_status.h"
#include "zeviq/ZKString.h"

#include <cstdint>

namespace zeviq {

// The two stores of settings. Each is one ini file, registry.ini, in its root folder:
//   current user:  $ZK_REGISTRY_USER_DIR, else $XDG_CONFIG_HOME/zeviq, else ~/.config/zeviq
//   local machine: $ZK_REGISTRY_MACHINE_DIR, else /etc/xdg/zeviq
// Paths name keys with "/" between levels; key and value names compare ignoring case and
// keep the case they were first written with. Every write reaches the file before the
// call returns, replaces it atomically, and is safe against other processes writing at
// the same time. A damaged store file is reported (last status ZK_STATUS_MALFORMED and a
// line on standard error) and reads as holding no values; the next write moves it aside
// to "registry.ini.damaged-<time>" and starts a new file.
enum ZKRegistryHive { ZKRegistryCurrentUser = 1, ZKRegistryLocalMachine = 2 };

// Reads give the default when the value is missing or cannot be read as the type asked for.
ZKString zk_registry_getString(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                               const ZKString &def = ZKString());
int32_t zk_registry_getInteger(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                               int32_t def = 0);
double zk_registry_getDouble(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                             double def = 0.0);

zk_status_t zk_registry_setString(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                                  const ZKString &value);
zk_status_t zk_registry_setInteger(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                                   int32_t value);
zk_status_t zk_registry_setDouble(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                                  double value);

zk_status_t zk_registry_removeValue(ZKRegistryHive hive, const ZKString &path,
                                    const ZKString &name);
// Removes the key with its values and every key below it.
zk_status_t zk_registry_removeKey(ZKRegistryHive hive, const ZKString &path);

// Whether the hive's store file, as it stands now, is damaged (and so reads as empty); a
// missing file is not.
bool zk_registry_isDamaged(ZKRegistryHive hive);

// While one lives on a thread, that thread's reads ask whether another program changed a store
// file once, at the first read, and later ones read what that found: a submitted line reads one
// version of the settings without asking the system again at every value. Writes made in this
// process show at once; other programs' changes show at the next read outside it. Scopes nest.
class ZKRegistryReadScope {
public:
    ZKRegistryReadScope();
    ~ZKRegistryReadScope();
    ZKRegistryReadScope(const ZKRegistryReadScope &) = delete;
    ZKRegistryReadScope &operator=(const ZKRegistryReadScope &) = delete;
};

// The root folder and the store file of a hive, as the environment gives them now.
ZKString zk_registry_getRootFolder(ZKRegistryHive hive);
ZKString zk_registry_getStoreFile(ZKRegistryHive hive);

} // namespace zeviq

#endif
