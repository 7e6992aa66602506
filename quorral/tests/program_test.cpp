// The back office started as its main starts it: on a fresh installation (SQLite, and MariaDB
// as database type 2) the main window, titled with the program's name, holds the start page
// maximised; a file argument opens no start page; every document window opens maximised.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ChildFrame.h"
#include "MainFrame.h"
#include "ModalAnswer.h"
#include "OfficeTestSupport.h"
#include "QMX.h"
#include "StartPageDoc.h"
#include "mfc/CView.h"

namespace {

class ProgramStart : public ::testing::TestWithParam<std::string> {};

TEST_P(ProgramStart, OpensTheStartPageMaximisedInTheNamedMainWindow)
{
    quorraltest::Installation install;
    std::unique_ptr<zktest::DbScratch> scratch;
    if (GetParam() == "mariadb") {
        ZK_NEED_MARIADB();
        scratch = std::make_unique<zktest::DbScratch>("mariadb");
        ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
        install.useServer(*scratch);
    }
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    MainFrame *frame = office.frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWindowText().toUtf8().rfind("Kavera Back Office", 0), 0u)
        << frame->GetWindowText().toUtf8();
    EXPECT_TRUE(frame->m_hWnd->isVisible());

    StartPageDoc *page = office.startPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->views().size(), 1u);
    CFrameWnd *child = page->views().front()->GetParentFrame();
    ASSERT_NE(dynamic_cast<ChildFrame *>(child), nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(child->m_hWnd);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(page->GetTitle().toUtf8(), "Start Page");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProgramStart, ::testing::Values("sqlite", "mariadb"));

TEST(ProgramStartWithAFile, OpensNoStartPage)
{
    quorraltest::Installation install;
    const std::string file = install.folder().file("report.txt");
    std::FILE *f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("a file\n", f);
    std::fclose(f);
    quorraltest::RunningOffice office({file});
    ASSERT_TRUE(office.started());
    EXPECT_EQ(office.startPage(), nullptr);
    ASSERT_NE(office.frame(), nullptr);
    // The file's own window, maximised as every document window.
    const auto windows = office.frame()->mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isMaximized());
}

TEST(ProgramStartNotSetUp, EndsWithoutAWindow)
{
    quorraltest::Installation install;
    install.machine("", "setupcomplete", 0);
    // The question whether to run the setup: No.
    quorraltest::answerBox("No");
    quorraltest::RunningOffice office;
    EXPECT_FALSE(office.started());
    EXPECT_EQ(office.frame(), nullptr);
}

} // namespace
