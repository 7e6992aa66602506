// The visit logger as a program: a fresh installation's first start makes the database, and
// SIGTERM or SIGINT closes the kiosk as its Exit command does: the placement is saved and the
// program ends with status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AppTestSupport.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "fennick/AppConfig.h"

using turneltest::KioskInstallation;

namespace {

constexpr auto User = zeviq::ZKRegistryCurrentUser;

int position(const char *name)
{
    return theAppConfig.getRegistryInteger("turnel/position", name, 0, User);
}

// Whether the process has a handler of its own for both ending signals, read from
// /proc/<pid>/status: before that, a signal would end it without its Exit.
bool catchesEndingSignals(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            const auto bit = [](int signal) { return 1ull << (signal - 1); };
            return (mask & bit(SIGTERM)) && (mask & bit(SIGINT));
        }
    }
    return false;
}

// Whether the process has ended (and waits to be reaped).
bool ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t name = text.rfind(')');
    return name == std::string::npos || text.compare(name, 3, ") Z") == 0;
}

std::vector<std::string> kioskEnvironment()
{
    std::vector<std::string> env = zktest::inheritedEnvironment();
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

TEST(KioskProgram, AFreshStartMakesTheDatabaseAndEachEndingSignalClosesItAsExitDoes)
{
    KioskInstallation install;
    const std::filesystem::path database =
        std::filesystem::path(install.databaseDir()) / "KVRdatabase_V2.mdb";
    ASSERT_FALSE(std::filesystem::exists(database));

    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        install.user("turnel/position", "width", 0);
        zktest::ChildProcess kiosk({TURNEL_PROGRAM}, kioskEnvironment());
        ASSERT_TRUE(kiosk.started());
        ASSERT_TRUE(zktest::eventually([&] { return catchesEndingSignals(kiosk.pid()); }));
        ASSERT_TRUE(zktest::eventually([&] { return std::filesystem::exists(database); }));
        kiosk.signal(signal);
        EXPECT_EQ(kiosk.wait(), 0);
        EXPECT_GT(position("width"), 0);
        EXPECT_GT(position("height"), 0);
    }
}

TEST(KioskProgram, WithTheDoorReleaseOnSigtermStopsTheDoorThreadAndEndsWithZero)
{
    KioskInstallation install;
    turneltest::RelayPty relay;
    ASSERT_TRUE(relay.ok());
    install.machine("common/doorrelease", "Enabled", 1);
    install.machine("common/doorrelease", "DeviceName", relay.name());
    install.option("DoorReleaseEnabled", 1);
    zktest::ChildProcess kiosk({TURNEL_PROGRAM}, kioskEnvironment());
    ASSERT_TRUE(kiosk.started());
    ASSERT_TRUE(zktest::eventually([&] { return catchesEndingSignals(kiosk.pid()); }));
    // The thread runs and has told the relay where the door stands.
    EXPECT_TRUE(relay.waitFor(turneltest::LockBytes, 30000));
    kiosk.signal(SIGTERM);
    EXPECT_EQ(kiosk.wait(), 0);
    EXPECT_GT(position("width"), 0);
}

TEST(KioskProgram, TheNextStartShowsTheWindowWhereItWasLeft)
{
    KioskInstallation install;
    install.user("turnel/position", "xpos", 20);
    install.user("turnel/position", "ypos", 30);
    install.user("turnel/position", "width", 700);
    install.user("turnel/position", "height", 520);
    install.user("turnel/position", "state", 1);
    zktest::ChildProcess kiosk({TURNEL_PROGRAM}, kioskEnvironment());
    ASSERT_TRUE(kiosk.started());
    ASSERT_TRUE(zktest::eventually([&] { return catchesEndingSignals(kiosk.pid()); }));
    ASSERT_TRUE(zktest::eventually([&] {
        return std::filesystem::exists(std::filesystem::path(install.databaseDir()) /
                                       "KVRdatabase_V2.mdb");
    }));
    kiosk.signal(SIGTERM);
    EXPECT_EQ(kiosk.wait(), 0);
    EXPECT_EQ(position("xpos"), 20);
    EXPECT_EQ(position("ypos"), 30);
    EXPECT_EQ(position("width"), 700);
    EXPECT_EQ(position("height"), 520);
    EXPECT_EQ(position("state"), 1);
}

TEST(KioskProgram, AnEndingSignalEndsTheBoxOfADatabaseThatCannotBeOpenedAndTheProgram)
{
    KioskInstallation install;
    // The database file is no database: the start shows why and waits for the box.
    std::ofstream(install.databaseDir() + "/KVRdatabase_V2.mdb") << std::string(4096, 'x');
    zktest::ChildProcess kiosk({TURNEL_PROGRAM}, kioskEnvironment());
    ASSERT_TRUE(kiosk.started());
    ASSERT_TRUE(zktest::eventually([&] { return catchesEndingSignals(kiosk.pid()); }));
    kiosk.signal(SIGTERM);
    const bool gone =
        zktest::eventually([&] { return ended(kiosk.pid()); }, std::chrono::seconds(60));
    if (!gone)
        kiosk.kill();
    EXPECT_TRUE(gone);
    EXPECT_NE(kiosk.wait(), -1) << "ended by a signal, not by itself";
}

} // namespace
