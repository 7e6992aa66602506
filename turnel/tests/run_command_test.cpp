// The README's run command on a fresh home folder, with the test build's kiosk and demo data
// tool: it prepares a demo installation the user owns, fills its new database once, starts the
// kiosk on it, and a second run keeps the database as it is.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "ChildProcess.h"
#include "Eventually.h"
#include "TempFolder.h"

namespace {

// The run command's environment: this test's, with a home of its own and none of the tests'
// moved stores, so that the command finds no installation.
std::vector<std::string> runEnvironment(const std::string &home)
{
    std::vector<std::string> env;
    for (const std::string &entry : zktest::inheritedEnvironment()) {
        if (entry.rfind("ZK_REGISTRY_", 0) == 0 || entry.rfind("HOME=", 0) == 0 ||
            entry.rfind("XDG_", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back(std::string("ZK_RUN_KIOSK=") + TURNEL_PROGRAM);
    env.push_back(std::string("ZK_RUN_DEMO_DATA=") + TURNEL_DEMO_DATA);
    return env;
}

// Whether the process is the kiosk by now, with its handlers for the ending signals.
bool kioskReady(pid_t pid)
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (ec || exe != std::filesystem::path(TURNEL_PROGRAM))
        return false;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0)
            return std::stoull(line.substr(7), nullptr, 16) & (1ull << (SIGTERM - 1));
    }
    return false;
}

long long count(const std::string &file, const char *sql)
{
    long long n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "runcommand");
        db.setDatabaseName(QString::fromStdString(file));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                n = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase("runcommand");
    return n;
}

TEST(RunCommand, PreparesADemoInstallationFillsItOnceAndStartsTheKiosk)
{
    zktest::TempFolder home;
    const std::string script = ZK_SOURCE_DIR "/scripts/run-kiosk.sh";
    const std::string demo = home.file(".local/share/kavera-demo");
    const std::string database = demo + "/KVRdatabase_V2.mdb";

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        zktest::ChildProcess kiosk({"/bin/bash", script}, runEnvironment(home.path()));
        ASSERT_TRUE(kiosk.started());
        EXPECT_TRUE(kiosk.outputContains(run == 1 ? "demo installation was prepared"
                                                  : "installation is kept"));
        EXPECT_TRUE(kiosk.outputContains(run == 1 ? "members added" : "nothing was added"));
        ASSERT_TRUE(zktest::eventually([&] { return kioskReady(kiosk.pid()); }));
        kiosk.signal(SIGTERM);
        EXPECT_EQ(kiosk.wait(), 0);

        std::ifstream machine(demo + "/machine/registry.ini");
        const std::string values((std::istreambuf_iterator<char>(machine)),
                                 std::istreambuf_iterator<char>());
        EXPECT_NE(values.find("setupcomplete=1"), std::string::npos);
        EXPECT_NE(values.find("databasetype=1"), std::string::npos);
        EXPECT_EQ(count(database, "select count(*) from member"), 303);
        EXPECT_EQ(count(database, "select count(*) from member where visitor <> 0"), 3);
        EXPECT_EQ(count(database, "select count(*) from scancode where code = 'ADULT001'"), 1);
    }
}

} // namespace
