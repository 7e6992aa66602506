// The visit logger's installation fixture.
#include "AppTestSupport.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "fennick/AppConfig.h"
#include "zeviq/ZKCrypt.h"

namespace turneltest {

namespace {

// Marks a variable that had no value at all, which the destructor must unset; an empty string
// would not do, since a variable can be set and still be empty.
constexpr const char *Unset = "\x01";

} // namespace

// The stores are moved first because the machine() and user() calls below write into them. The
// destructor's body runs before the members go, so variables and modules are put back while the
// moved stores and the folder still exist.
KioskInstallation::KioskInstallation()
{
    m_moved = std::make_unique<zktest::MovedRegistry>(m_tmp);
    for (const char *folder : {"home", "home/Documents", "config", "data", "db", "templates"})
        std::filesystem::create_directories(m_tmp.file(folder));
    for (const auto &[name, value] : environment()) {
        // rfind with position 0 looks only at the start of the name, so this is a prefix test.
        if (name.rfind("ZK_REGISTRY", 0) == 0)
            continue; // MovedRegistry keeps those
        // The old value is copied before setenv replaces it, because getenv points into the
        // environment itself.
        const char *old = std::getenv(name.c_str());
        m_savedEnv.emplace_back(name, old ? old : Unset);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // The configuration read its folders when the library loaded; it reads the moved stores
    // again now.
    theAppConfig.util::ZKAppConfig::init(AppConfig::ProductKey);
    machine("", "resourcedir", ZK_RESOURCE_DIR);
    machine("", "datadir", m_tmp.file("data"));
    machine("", "setupcomplete", 1);
    // Type 1 goes with the folder in databasedir; useServer() later changes it to 2, which goes
    // with the MySQL values.
    machine("", "databasetype", 1);
    machine("", "databasedir", databaseDir());
    user("", "cardsdir", m_tmp.file("templates"));
    // The values just written came after the first init, so the configuration has to read its
    // stores once more.
    theAppConfig.util::ZKAppConfig::init(AppConfig::ProductKey);
}

KioskInstallation::~KioskInstallation()
{
    // Newest first, because a test may switch one module twice. For an entry that was off,
    // module(id, true) then module(id, false) saves off and then on; undoing on and then off ends
    // at the true start.
    for (auto it = m_savedModules.rbegin(); it != m_savedModules.rend(); ++it) {
        if (it->index >= theAppConfig.getModuleCount())
            continue;
        util::ZKAppModule *entry = theAppConfig.getModule(it->index);
        // The entry is made switchable before its state is set, and its own canBeDisabled flag
        // goes back last, so an entry that is normally kept on can still be changed here.
        entry->canBeDisabled(true);
        entry->enable(it->enabled);
        entry->canBeDisabled(it->canBeDisabled);
    }
    for (auto it = m_savedEnv.rbegin(); it != m_savedEnv.rend(); ++it) {
        if (it->second == Unset)
            ::unsetenv(it->first.c_str());
        else
            ::setenv(it->first.c_str(), it->second.c_str(), 1);
    }
}

std::vector<std::pair<std::string, std::string>> KioskInstallation::environment() const
{
    return {{"ZK_REGISTRY_USER_DIR", m_moved->userDir()},
            {"ZK_REGISTRY_MACHINE_DIR", m_moved->machineDir()},
            {"HOME", m_tmp.file("home")},
            {"XDG_CONFIG_HOME", m_tmp.file("config")},
            {"XDG_DOCUMENTS_DIR", m_tmp.file("home/Documents")}};
}

void KioskInstallation::option(const std::string &key, int value)
{
    user("turnel/options", key, value);
}

void KioskInstallation::option(const std::string &key, const std::string &value)
{
    user("turnel/options", key, value);
}

void KioskInstallation::user(const std::string &section, const std::string &key, int value)
{
    theAppConfig.setRegistryInteger(section, key, value, zeviq::ZKRegistryCurrentUser);
}

void KioskInstallation::user(const std::string &section, const std::string &key,
                             const std::string &value)
{
    theAppConfig.setRegistryString(section, key, value, zeviq::ZKRegistryCurrentUser);
}

void KioskInstallation::machine(const std::string &section, const std::string &key, int value)
{
    theAppConfig.setRegistryInteger(section, key, value, zeviq::ZKRegistryLocalMachine);
}

void KioskInstallation::machine(const std::string &section, const std::string &key,
                                const std::string &value)
{
    theAppConfig.setRegistryString(section, key, value, zeviq::ZKRegistryLocalMachine);
}

// Needs the ZK_TEST_MYSQL variables to be set, as their values are used without a null check. The
// fixtures call it before theAppConfig.init, which opens the database by these settings.
void KioskInstallation::useServer(const zktest::DbScratch &scratch)
{
    machine("", "databasetype", 2);
    machine("", "MySQL-Hostname", std::getenv("ZK_TEST_MYSQL_HOST"));
    machine("", "MySQL-Port", std::atoi(std::getenv("ZK_TEST_MYSQL_PORT")));
    const std::string params = scratch.params().toUtf8();
    // The 9 is the length of "database=". In "host=a&database=t1&user=b" the key is found at 7, so
    // from is 16, the next & is at 18 and two characters, "t1", are taken. With no & after it, the
    // count becomes huge and substr takes the rest.
    const size_t from = params.find("database=") + 9;
    machine("", "MySQL-Database", params.substr(from, params.find('&', from) - from));
    machine("", "MySQL-Username", std::getenv("ZK_TEST_MYSQL_USER"));
    machine("", "MySQL-Password",
            zeviq::zk_crypt_encryptString(std::getenv("ZK_TEST_MYSQL_PASSWORD")).toUtf8());
}

void KioskInstallation::module(int id, bool on)
{
    // The table may hold an id more than once; the last entry is the one that counts.
    theAppConfig.findOrCreateModule(id);
    // Each entry with the id is switched and gets its own snapshot, so duplicates agree while the
    // test runs and each returns to its own earlier state.
    for (int i = 0; i < theAppConfig.getModuleCount(); ++i) {
        util::ZKAppModule *entry = theAppConfig.getModule(i);
        if (entry->id() == id) {
            m_savedModules.push_back({i, entry->isEnabled(), entry->canBeDisabled()});
            entry->canBeDisabled(true);
            entry->enable(on);
        }
    }
}

// When openpty fails, m_path stays empty and ok() tells the test. Holding the slave open here as
// well keeps the master readable on Linux while the kiosk has not opened its end or has closed it.
RelayPty::RelayPty()
{
    char name[128];
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0)
        m_path = name;
}

RelayPty::~RelayPty()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

// What has already arrived is searched before any wait, so an earlier match returns at once. The
// search runs over all received bytes, so a sequence split between two reads is still found, and a
// match is not removed: call clear() before waiting for the same bytes again.
bool RelayPty::waitFor(const std::string &bytes, int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (m_received.find(bytes) == std::string::npos) {
        // Worked out anew each round from a fixed end, so a trickle of other bytes can't stretch
        // the wait beyond ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return false;
        pollfd p{m_master, POLLIN, 0};
        // A timeout or an interrupted poll both go back to the loop, where the time left decides.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        // Appended with its length, because the relay's strings may hold a zero byte, as LockBytes
        // does.
        if (n > 0)
            m_received.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

} // namespace turneltest
