// The README's run command on a fresh home folder, with the test build's back office and demo
// data tool: it prepares the demo installation, fills its new database once and starts the back
// office; a second run keeps the database; the kiosk's command starts the kiosk on the same
// installation and database. The demo data tool refuses, with a non-zero status and words on
// its error output, an installation that is not set up, a database file that is no database
// and a folder it cannot write.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"
#include "Eventually.h"
#include "RunCommand.h"
#include "TempFolder.h"

namespace {

std::vector<std::string> runEnvironment(const std::string &home)
{
    return zktest::runCommandEnvironment(home, {std::string("ZK_RUN_BACKOFFICE=") + QUORRAL_PROGRAM,
                                                std::string("ZK_RUN_DEMO_DATA=") + ZK_DEMO_DATA});
}

TEST(RunCommand, PreparesTheDemoClubOnceStartsTheBackOfficeAndTheKioskOnTheSameDatabase)
{
    zktest::TempFolder home;
    const std::string demo = home.file(".local/share/kavera-demo");
    const std::string database = demo + "/KVRdatabase_V2.mdb";

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        zktest::ChildProcess office({"/bin/bash", ZK_SOURCE_DIR "/scripts/run-backoffice.sh"},
                                    runEnvironment(home.path()));
        ASSERT_TRUE(office.started());
        EXPECT_TRUE(office.outputContains(run == 1 ? "demo installation was prepared"
                                                   : "installation is kept"));
        EXPECT_TRUE(office.outputContains(run == 1 ? "members added" : "nothing was added"));
        ASSERT_TRUE(
            zktest::eventually([&] { return zktest::runsProgram(office.pid(), QUORRAL_PROGRAM); }));
        office.signal(SIGTERM);
        EXPECT_EQ(office.wait(), 0);
        EXPECT_EQ(zktest::firstValueOf(database, "select count(*) from member"), 303);
        EXPECT_EQ(zktest::firstValueOf(database, "select intvalue from dboption where section = "
                                                 "'modules/operators' and optkey = 'enabled'"),
                  0);
    }
    std::vector<std::string> env = runEnvironment(home.path());
    env.push_back(std::string("ZK_RUN_KIOSK=") + TURNEL_PROGRAM);
    zktest::ChildProcess kiosk({"/bin/bash", ZK_SOURCE_DIR "/scripts/run-kiosk.sh"}, env);
    ASSERT_TRUE(kiosk.started());
    EXPECT_TRUE(kiosk.outputContains("installation is kept"));
    EXPECT_TRUE(kiosk.outputContains("nothing was added"));
    ASSERT_TRUE(
        zktest::eventually([&] { return zktest::runsProgram(kiosk.pid(), TURNEL_PROGRAM); }));
    kiosk.signal(SIGTERM);
    EXPECT_EQ(kiosk.wait(), 0);
}

// The demo data tool run on an installation of its own: whether its output (both streams)
// said `expected`, and its status (-1 when a signal ended it).
struct DemoRun {
    bool said;
    int status;
};

DemoRun runDemoData(const std::string &machineDir, const std::string &home,
                    const std::string &expected, std::vector<std::string> args = {})
{
    std::vector<std::string> env = runEnvironment(home);
    env.push_back("ZK_REGISTRY_MACHINE_DIR=" + machineDir);
    env.push_back("ZK_REGISTRY_USER_DIR=" + home + "/user");
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", ZK_DEMO_DATA};
    argv.insert(argv.end(), args.begin(), args.end());
    zktest::ChildProcess tool(argv, env);
    const bool said = tool.outputContains(expected);
    return {said, tool.wait()};
}

TEST(DemoData, SaysWhatIsMissingAndFailsOnAnInstallationItCannotUse)
{
    zktest::TempFolder tmp;
    const std::string home = tmp.file("home");
    std::filesystem::create_directories(home);
    const struct {
        const char *what;
        const char *database; // the database file's contents; null: a folder that cannot be
                              // made, empty: not set up
    } cases[] = {{"not set up", ""},
                 {"no database", "this is not a database, only some text\n"},
                 {"unwritable folder", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string machine = tmp.file(std::string(c.what) + "/machine");
        const std::string data = tmp.file(std::string(c.what) + "/data");
        std::filesystem::create_directories(machine);
        if (!c.database || *c.database) {
            const DemoRun prepared = runDemoData(machine, home, "demo installation was prepared",
                                                 {"--prepare", data, ZK_RESOURCE_DIR});
            ASSERT_TRUE(prepared.said);
            ASSERT_EQ(prepared.status, 0);
        }
        if (c.database && *c.database) {
            std::filesystem::create_directories(data);
            std::ofstream(data + "/KVRdatabase_V2.mdb") << c.database;
        } else if (!c.database) {
            // A file where the data folder should be: nothing can be made below it.
            std::filesystem::create_directories(tmp.file(c.what));
            std::ofstream(data) << "a file";
        }
        const DemoRun run = runDemoData(machine, home, "demo data: the installation is not set up");
        EXPECT_TRUE(run.said);
        EXPECT_GT(run.status, 0) << "a signal ended it, or it said nothing was wrong";
    }
}

} // namespace
