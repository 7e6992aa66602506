// Fixtures of the visit logger's application tests: an installation of the suite in a temp
// folder (both settings stores, HOME and the XDG folders, the tree's resources, setup done and
// an embedded database to be made), with the kiosk's options and module switches set per test.
#ifndef TURNEL_TESTS_APPTESTSUPPORT_H
#define TURNEL_TESTS_APPTESTSUPPORT_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DbTestEngines.h"
#include "TempFolder.h"

namespace turneltest {

class KioskInstallation {
public:
    KioskInstallation();
    ~KioskInstallation();
    KioskInstallation(const KioskInstallation &) = delete;
    KioskInstallation &operator=(const KioskInstallation &) = delete;

    const zktest::TempFolder &folder() const { return m_tmp; }
    // The folder the SQLite database file is made in.
    std::string databaseDir() const { return m_tmp.file("db"); }
    // The environment a kiosk process started by a test needs to see this installation.
    std::vector<std::pair<std::string, std::string>> environment() const;

    // Per-user values of "turnel/options".
    void option(const std::string &key, int value);
    void option(const std::string &key, const std::string &value);
    void user(const std::string &section, const std::string &key, int value);
    void user(const std::string &section, const std::string &key, const std::string &value);
    void machine(const std::string &section, const std::string &key, int value);
    void machine(const std::string &section, const std::string &key, const std::string &value);
    // Points the installation at the test MariaDB server's scratch database.
    void useServer(const zktest::DbScratch &scratch);
    // Switches a module of the program's configuration, even one the table keeps on; put back
    // when the fixture goes.
    void module(int id, bool on);

private:
    zktest::TempFolder m_tmp;
    std::unique_ptr<zktest::MovedRegistry> m_moved;
    std::vector<std::pair<std::string, std::string>> m_savedEnv;
    struct SavedModule {
        int index; // in the configuration's table
        bool enabled;
        bool canBeDisabled;
    };
    std::vector<SavedModule> m_savedModules;
};

// A pseudo-terminal standing in for the door relay: the kiosk opens the slave by its name
// below /dev, the test reads what arrives on the master.
class RelayPty {
public:
    RelayPty();
    ~RelayPty();
    RelayPty(const RelayPty &) = delete;
    RelayPty &operator=(const RelayPty &) = delete;

    bool ok() const { return !m_path.empty(); }
    // Such as "pts/3".
    std::string name() const { return m_path.substr(5); }
    // Reads until what arrived since the last clear() holds `bytes`, for at most `ms`.
    bool waitFor(const std::string &bytes, int ms = 10000);
    const std::string &received() const { return m_received; }
    void clear() { m_received.clear(); }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
    std::string m_received;
};

// The relay's default strings.
inline const std::string LockBytes("\xFF\x01\x00", 3);
inline const std::string UnlockBytes("\xFF\x01\x01", 3);

} // namespace turneltest

#endif
