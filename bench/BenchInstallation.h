// The machine settings of an installation that a benchmark starts the application base on.
#ifndef BENCH_BENCHINSTALLATION_H
#define BENCH_BENCHINSTALLATION_H

#include <cstdlib>
#include <filesystem>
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

// The installation's database is `database` on the test server, or with "galera" on node 1
// of the test cluster.
inline void useServerDatabase(const std::string &database, const std::string &engine = "mariadb")
{
    const bool cluster = engine == "galera";
    const std::string ports = env("ZK_TEST_GALERA_PORTS");
    zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, InstallationKey, "databasetype",
                                  2);
    setMachine("MySQL-Hostname", env(cluster ? "ZK_TEST_GALERA_HOST" : "ZK_TEST_MYSQL_HOST"));
    zeviq::zk_registry_setInteger(
        zeviq::ZKRegistryLocalMachine, InstallationKey, "MySQL-Port",
        std::atoi(
            (cluster ? ports.substr(0, ports.find(',')) : env("ZK_TEST_MYSQL_PORT")).c_str()));
    setMachine("MySQL-Database", database);
    setMachine("MySQL-Username", env(cluster ? "ZK_TEST_GALERA_USER" : "ZK_TEST_MYSQL_USER"));
    setMachine("MySQL-Password",
               zeviq::zk_crypt_encryptString(
                   env(cluster ? "ZK_TEST_GALERA_PASSWORD" : "ZK_TEST_MYSQL_PASSWORD"))
                   .toUtf8());
}

// The installation kept in `folder`, made when missing, on the engine: for "mariadb" the
// database of that name on the test server, made when missing. False, saying why, without a
// server.
inline bool installFor(const std::string &engine, const std::string &folder,
                       const std::string &database, std::string &why)
{
    std::filesystem::create_directories(folder + "/data");
    installIn(folder);
    if (engine != "mariadb")
        return true;
    if (env("ZK_TEST_MYSQL_HOST").empty()) {
        why = "no MariaDB server: set ZK_TEST_MYSQL_HOST and the others";
        return false;
    }
    db::DBDatabase admin;
    admin.open(db::DBDatabase::TypeMySql, zeviq::ZKString(params("mariadb", "")));
    admin.execute(zeviq::ZKString("create database if not exists `" + database + "`"));
    useServerDatabase(database);
    return true;
}

} // namespace benchdb

#endif
