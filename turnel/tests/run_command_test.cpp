// The README's run command on a fresh home folder, with the test build's kiosk and demo data
// tool: it prepares a demo installation the user owns, fills its new database once, starts the
// kiosk on it, and a second run keeps the database as it is; on the demo club, a demo code
// typed into the kiosk's window logs a visit, each demo code shows what the README says, and
// "QUIT" and Yes close the kiosk.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QTest>

#include "AppTestSupport.h"
#include "CMainFrame.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "MainApp.h"
#include "RunCommand.h"
#include "TempFolder.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"

namespace {

long long rowCount(const char *sql)
{
    db::DBRecordSet rows;
    if (theAppDB.execute(sql, rows) != 0)
        return -1;
    for (auto it = rows.iterator(); it.hasNext();)
        return it.next().getString(0).toInt64();
    return -1;
}

TEST(RunCommand, PreparesADemoInstallationFillsItOnceAndStartsTheKiosk)
{
    zktest::TempFolder home;
    const std::string script = ZK_SOURCE_DIR "/scripts/run-kiosk.sh";
    const std::string demo = home.file(".local/share/kavera-demo");
    const std::string database = demo + "/KVRdatabase_V2.mdb";

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        zktest::ChildProcess kiosk(
            {"/bin/bash", script},
            zktest::runCommandEnvironment(home.path(),
                                          {std::string("ZK_RUN_KIOSK=") + TURNEL_PROGRAM,
                                           std::string("ZK_RUN_DEMO_DATA=") + TURNEL_DEMO_DATA}));
        ASSERT_TRUE(kiosk.started());
        EXPECT_TRUE(kiosk.outputContains(run == 1 ? "demo installation was prepared"
                                                  : "installation is kept"));
        EXPECT_TRUE(kiosk.outputContains(run == 1 ? "members added" : "nothing was added"));
        ASSERT_TRUE(
            zktest::eventually([&] { return zktest::runsProgram(kiosk.pid(), TURNEL_PROGRAM); }));
        kiosk.signal(SIGTERM);
        EXPECT_EQ(kiosk.wait(), 0);

        std::ifstream machine(demo + "/machine/registry.ini");
        const std::string values((std::istreambuf_iterator<char>(machine)),
                                 std::istreambuf_iterator<char>());
        EXPECT_NE(values.find("setupcomplete=1"), std::string::npos);
        EXPECT_NE(values.find("databasetype=1"), std::string::npos);
        EXPECT_EQ(zktest::firstValueOf(database, "select count(*) from member"), 303);
        EXPECT_EQ(zktest::firstValueOf(database, "select count(*) from member where visitor <> 0"),
                  3);
        EXPECT_EQ(
            zktest::firstValueOf(database, "select count(*) from scancode where code = 'ADULT001'"),
            1);
        // The README names the demo operator's password: "admin" is made with one.
        EXPECT_EQ(zktest::firstValueOf(database,
                                       "select count(*) from operator where username = 'admin' and "
                                       "password is not null and password <> ''"),
                  1);
    }
}

TEST(RunCommand, OnTheDemoClubTheDemoCodesShowWhatTheReadmeSaysAndQuitWithYesCloses)
{
    turneltest::KioskInstallation install;
    {
        zktest::ChildProcess demo({TURNEL_DEMO_DATA});
        ASSERT_TRUE(demo.outputContains("members added"));
        ASSERT_EQ(demo.wait(), 0);
    }
    ASSERT_TRUE(theAppConfig.init(MainApp::ProgramId, nullptr, true, true));
    theApp.loadProgramStrings();
    theApp.loadOptions();
    ASSERT_EQ(theApp.m_facility.name().str(), "Main Entrance");

    CMainFrame::addResources();
    auto *frame = new CMainFrame;
    theApp.m_pMainWnd = frame;
    frame->LoadFrame(CMainFrame::IdResource, 0);
    frame->restorePlacement();
    QApplication::processEvents();
    QWidget *window = frame->view().m_hWnd;

    // The README's demo table, row by row in its order: a code and the screen's text.
    std::vector<std::pair<std::string, std::string>> rows;
    {
        std::ifstream readme(ZK_SOURCE_DIR "/README.md");
        const std::regex row(R"re(^\| `([^`]+)` \| "([^"]*)" \|$)re");
        std::smatch m;
        for (std::string line; std::getline(readme, line);)
            if (std::regex_match(line, m, row))
                rows.emplace_back(m[1], m[2]);
    }
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows.front().first, "ADULT001");
    for (const auto &[code, shown] : rows) {
        SCOPED_TRACE(code);
        frame->view().goToNextState();
        QTest::keyClicks(window, QString::fromStdString(code));
        QTest::keyClick(window, Qt::Key_Return);
        // The table gives a text the screen breaks into lines on one line.
        std::string text = frame->view().m_stateText.str();
        std::replace(text.begin(), text.end(), '\n', ' ');
        EXPECT_EQ(text, shown);
        if (&code == &rows.front().first) {
            EXPECT_EQ(rowCount("select count(*) from visitlog v join scancode s on "
                               "s.objid = v.member where s.code = 'ADULT001' and "
                               "v.logcode = 1"),
                      1);
        }
    }

    frame->view().goToNextState();
    QTest::keyClicks(window, "QUIT");
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClicks(window, "YES");
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(zktest::eventually([] {
        QApplication::processEvents();
        return theApp.m_pMainWnd == nullptr;
    }));
    theApp.m_pMainWnd = nullptr;
    theFennick.shutdown();
}

} // namespace
