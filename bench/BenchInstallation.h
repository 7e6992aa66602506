// The machine settings of an installation that a benchmark starts the application base on.
#ifndef BENCH_BENCHINSTALLATION_H
#define BENCH_BENCHINSTALLATION_H

#include <cstdlib>
#include <string>

#include "BenchDatabases.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKRegistry.h"

namespace benchdb {

inline constexpr const char *InstallationKey = "Software/Halvern/KVR";

inline void setMachine(const char *name, const std::string &value)
{
    zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, InstallationKey, name, value);
}

// An installation kept in `folder`: its own settings stores, the resources and a data folder.
inline void installIn(const std::string &folder)
{
    ::setenv("ZK_REGISTRY_USER_DIR", (folder + "/user").c_str(), 1);
    ::setenv("ZK_REGISTRY_MACHINE_DIR", (folder + "/machine").c_str(), 1);
    setMachine("resourcedir", ZK_RESOURCE_DIR);
    setMachine("datadir", folder + "/data");
    zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, InstallationKey, "setupcomplete",
                                  1);
}

// The installation's database is `database` on the test server.
inline void useServerDatabase(const std::string &database)
{
    zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, InstallationKey, "databasetype",
                                  2);
    setMachine("MySQL-Hostname", env("ZK_TEST_MYSQL_HOST"));
    zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, InstallationKey, "MySQL-Port",
                                  std::atoi(env("ZK_TEST_MYSQL_PORT").c_str()));
    setMachine("MySQL-Database", database);
    setMachine("MySQL-Username", env("ZK_TEST_MYSQL_USER"));
    setMachine("MySQL-Password",
               zeviq::zk_crypt_encryptString(env("ZK_TEST_MYSQL_PASSWORD")).toUtf8());
}

} // namespace benchdb

#endif
