// Tests of a configuration's files: help files, resource files by locale, the setup launch.
#include "brisco/ZKAppConfig.h"

#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKProcess.h"
#include "zeviq/ZKRegistry.h"

#include "Eventually.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <unistd.h>

using namespace zeviq;
using util::ZKAppConfig;
using zktest::eventually;

namespace {

// The last part has to match the name "Files" given to the configuration, or the values stored
// here would not be the ones it reads.
const ZKString Key = "Software/Halvern/Files";

class AppFiles : public ::testing::Test {
protected:
    zktest::TempFolder tmp;
    zktest::MovedRegistry moved{tmp};

    // The folders are stored before the object is made, since it picks them up while being built.
    // Only the resource folder is created, because a stored one that does not exist is passed
    // over; the install folder appears when a test writes into it.
    std::unique_ptr<ZKAppConfig> config()
    {
        zk_registry_setString(ZKRegistryLocalMachine, Key, "installdir", tmp.file("install"));
        zk_registry_setString(ZKRegistryLocalMachine, Key, "resourcedir", tmp.file("res"));
        std::filesystem::create_directories(tmp.file("res"));
        return std::make_unique<ZKAppConfig>("Files");
    }
};

// A file beside the test program, removed again at the end.
class ExeSideFile {
public:
    explicit ExeSideFile(const std::string &relative)
        : m_path(ZKFilename::dirname(ZKAppConfig::executablePath()).toUtf8() + "/" + relative)
    {
        std::filesystem::create_directories(std::filesystem::path(m_path).parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a test looks for the file.
        std::ofstream(m_path) << "help";
    }
    ~ExeSideFile()
    {
        // The overloads taking an error code do not throw on a failed removal, which matters in a
        // destructor. A help folder that holds other files stays where it is.
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
        std::filesystem::remove(std::filesystem::path(m_path).parent_path(), ec); // only when empty
    }
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

TEST_F(AppFiles, HelpFileCandidatesInOrder)
{
    auto c = config();
    const std::string topic =
        "appfiles-" + std::to_string(::getpid()) + ".html"; // unique beside the program
    // With no candidate present the path is empty, and showHelp reports false.
    EXPECT_EQ(c->getHelpPath(topic), "");
    EXPECT_FALSE(c->showHelp(topic));

    // This file stays until the test ends, so the installed copy written below has to win against
    // it and not merely be found in its absence.
    ExeSideFile besideProgram("help/" + topic);
    EXPECT_EQ(c->getHelpPath(topic), besideProgram.path());
    tmp.write("install/help/" + topic, "installed");
    EXPECT_EQ(c->getHelpPath(topic),
              tmp.file("install/help/" + topic)); // the install folder's copy wins

    // A name that is already the full path of a file comes back unchanged.
    tmp.write("direct.html", "x");
    EXPECT_EQ(c->getHelpPath(tmp.file("direct.html")), tmp.file("direct.html"));

    // Relative to the current folder, last of all.
    const std::string other = "only-here-" + std::to_string(::getpid()) + ".html";
    tmp.write("cwd/help/" + other, "x");
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow. The check in between is an EXPECT, which does not leave the function, so a mismatch
    // cannot skip the restore.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(tmp.file("cwd"));
    // The result is itself relative, so it only leads to the file while the current folder stays
    // the same.
    EXPECT_EQ(c->getHelpPath(other), ZKString("help/") + other);
    std::filesystem::current_path(before);
}

// The script writes to opened.tmp and then renames it, so a file called opened is complete as soon
// as it can be seen. It prints each argument on a line of its own, which makes a path split at its
// space visible as two lines.
TEST_F(AppFiles, ShowHelpHandsTheFileToTheDesktop)
{
    auto c = config();
    // A stand-in for xdg-open records what it was asked to open.
    tmp.write("bin/xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/opened.tmp\"\n"
              "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n");
    std::filesystem::permissions(tmp.file("bin/xdg-open"), std::filesystem::perms::owner_all);
    // The value is copied into a string because the pointer from getenv may not outlive the setenv
    // call, and a null pointer must not reach the string's constructor.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (tmp.file("bin") + ":" + path).c_str(), 1);
    tmp.write("install/help/page one.html", "x");
    EXPECT_TRUE(c->showHelp("page one.html"));
    ::setenv("PATH", path.c_str(), 1);
    // The script may still be running when showHelp returns, so the test polls for its file. It
    // stops here if none appears, as there would be nothing to read.
    ASSERT_TRUE(eventually([&] { return ZKFileInfo::isFile(tmp.file("bin/opened")); }));
    EXPECT_EQ(tmp.read("bin/opened"), tmp.file("install/help/page one.html") + "\n");
}

TEST_F(AppFiles, ResourceFilesPreferTheLocalesFolders)
{
    auto c = config();
    // Three different locales let each expected folder point to one argument: current first, then
    // the user's, then the system's.
    const ZKLocale gb("en_GB.UTF-8"), de("de_DE.UTF-8"), us("en_US.UTF-8");
    EXPECT_EQ(c->getResourceFile("strings.ini", gb, gb, de), "");

    tmp.write("res/strings.ini", "plain");
    EXPECT_EQ(c->getResourceFile("strings.ini", gb, gb, de),
              tmp.file("res/strings.ini")); // found last
    // The files from earlier steps stay in place, so each new one also has to win over those
    // already there.
    tmp.write("res/" + de.code().toUtf8() + "/strings.ini", "system");
    EXPECT_EQ(c->getResourceFile("strings.ini", gb, gb, de), tmp.file("res/de_DE/strings.ini"));
    // With no German locale among the arguments the German folder is not looked at, and the plain
    // file is found again.
    EXPECT_EQ(c->getResourceFile("strings.ini", gb, gb, gb), tmp.file("res/strings.ini"));
    // This folder is called after the locale's name, where the German one used its code; both are
    // searched.
    tmp.write("res/" + us.name().toUtf8() + "/strings.ini", "user");
    EXPECT_EQ(c->getResourceFile("strings.ini", gb, us, de),
              tmp.file("res/" + us.name().toUtf8() + "/strings.ini"));
    // A folder inside the requested name comes below the locale's folder, and a doubled slash in
    // the name leads to the same path.
    tmp.write("res/en_GB/Desk/strings.ini", "current");
    EXPECT_EQ(c->getResourceFile("Desk/strings.ini", gb, us, de),
              tmp.file("res/en_GB/Desk/strings.ini"));
    EXPECT_EQ(c->getResourceFile("Desk//strings.ini", gb, us, de),
              tmp.file("res/en_GB/Desk/strings.ini"));
}

TEST_F(AppFiles, SetupRunsBesideTheProgramAndIsWaitedFor)
{
    auto c = config();
    const ZKString gate = tmp.file("gate");
    ::setenv("ZK_TEST_SETUP_KEY", Key.toUtf8().c_str(), 1);
    ::setenv("ZK_TEST_SETUP_GATE", gate.toUtf8().c_str(), 1);
    // The name is given without a folder; names that contain one are refused, as the next test
    // shows.
    c->setProductValue("PRODUCT_SETUP", "zk_setup_stub");

    // A process id left behind by an earlier run whose process is gone.
    ZKProcess gone("/bin/true", {});
    // Waiting for the process makes sure it has ended, so its id is a stale one when it is stored
    // as the running setup.
    ASSERT_TRUE(gone.wait());
    zk_registry_setInteger(ZKRegistryLocalMachine, Key, "setuppid", gone.pid());

    // The first round starts with the stale process id in the registry, the second with the 0 that
    // the first left behind.
    for (int round = 0; round < 2; ++round) {
        std::filesystem::remove(gate.toUtf8());
        // Clearing the caller keeps the second round from passing on the value of the first.
        zk_registry_setInteger(ZKRegistryLocalMachine, Key, "caller", 0);
        // runSetup comes back only when the setup program has ended, so it needs a thread of its
        // own while this one opens the gate.
        std::future<bool> result = std::async(std::launch::async, [&] { return c->runSetup(); });
        // An id that is neither 0 nor the stale one shows that this round's program has been
        // started.
        ASSERT_TRUE(eventually([&] {
            int pid = zk_registry_getInteger(ZKRegistryLocalMachine, Key, "setuppid", 0);
            return pid != 0 && pid != gone.pid();
        }));
        // The setup program is running: the launch has not come back.
        EXPECT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
        tmp.write("gate", "");
        EXPECT_TRUE(result.get());
        // The default of -1 tells a stored 0 from a missing value.
        EXPECT_EQ(zk_registry_getInteger(ZKRegistryLocalMachine, Key, "setuppid", -1), 0);
        EXPECT_EQ(zk_registry_getInteger(ZKRegistryLocalMachine, Key, "argc", 0), 2);
        EXPECT_EQ(zk_registry_getString(ZKRegistryLocalMachine, Key, "caller"),
                  ZKAppConfig::executablePath());
    }
    ::unsetenv("ZK_TEST_SETUP_KEY");
    ::unsetenv("ZK_TEST_SETUP_GATE");
}

TEST_F(AppFiles, SetupThatCannotStartIsReported)
{
    auto c = config();
    zeviq::ZKLog log("file:" + tmp.file("setup.log"), zeviq::ZKLog::Info);
    c->setLog(&log);
    // The program /bin/true could be started, and the stub reached through ".." is not taken
    // either, so these names fail for their form and not for want of a program.
    for (const char *name : {"", "no-such-setup", "../zk_setup_stub", "/bin/true", ".."}) {
        c->setProductValue("PRODUCT_SETUP", name);
        EXPECT_FALSE(c->runSetup()) << name;
    }
    // The log has to quote the refused name, so that a wrong product value can be traced.
    EXPECT_NE(tmp.read("setup.log").find("refused setup program name \"../zk_setup_stub\""),
              std::string::npos);
    EXPECT_NE(tmp.read("setup.log").find("no setup program"), std::string::npos);
}
