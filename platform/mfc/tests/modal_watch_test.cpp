// The GUI test programs' watch over modal dialogs: a dialog nobody answers ends its case as a
// failure naming the dialog, and its modal loop returns, so the program goes on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

#include "ModalAnswer.h"
#include "mfc/CDialog.h"
#include "mfc/Resources.h"

namespace {

constexpr UINT IDD_FORGOTTEN = 310;

// The failures that body reports, caught so that the case itself passes; body sees them come.
std::vector<::testing::TestPartResult>
failuresOf(const std::function<void(const ::testing::TestPartResultArray &)> &body)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        body(results);
    }
    std::vector<::testing::TestPartResult> seen;
    for (int i = 0; i < results.size(); ++i)
        seen.push_back(results.GetTestPartResult(i));
    return seen;
}

std::string joined(const std::vector<::testing::TestPartResult> &failures)
{
    std::string all;
    for (const auto &f : failures)
        all += std::string(f.message()) + "\n";
    return all;
}

TEST(ModalWatch, ADialogNobodyAnswersFailsItsCaseAndIsRejected)
{
    zktest::ModalLimit limit(1);
    mfc::ResourceModule::program().clear();
    mfc::ResourceModule::program().addDialog(IDD_FORGOTTEN,
                                             {"Forgotten box", CSize(200, 100), [](QWidget *page) {
                                                  auto *layout = new QVBoxLayout(page);
                                                  (void)layout;
                                              }});
    struct Case {
        const char *name;
        std::function<int()> run;
        int rejected;
        const char *named;
    };
    const Case cases[] = {
        {"a plain dialog",
         [] {
             QDialog dialog;
             dialog.setWindowTitle("Plain box");
             return dialog.exec();
         },
         QDialog::Rejected, "QDialog \"Plain box\""},
        {"a framework dialog",
         [] {
             CDialog dialog(IDD_FORGOTTEN);
             return static_cast<int>(dialog.DoModal());
         },
         IDCANCEL, "\"Forgotten box\""},
        // The answer ran but left the dialog up: the watch still ends it.
        {"an answer that leaves it open",
         [] {
             QDialog dialog;
             dialog.setObjectName("leftOpen");
             bool answered = false;
             zktest::answerModal([&](QWidget *) { answered = true; });
             const int result = dialog.exec();
             EXPECT_TRUE(answered);
             return result;
         },
         QDialog::Rejected, "(leftOpen)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int result = -2;
        const auto failures = failuresOf([&](const auto &) { result = c.run(); });
        EXPECT_EQ(result, c.rejected);
        ASSERT_EQ(failures.size(), 1u) << joined(failures);
        const std::string said = failures[0].message();
        EXPECT_TRUE(failures[0].nonfatally_failed());
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        EXPECT_NE(said.find("nobody answered it"), std::string::npos) << said;
    }
    mfc::ResourceModule::program().clear();
}

TEST(ModalWatch, AnAnswerNoDialogCameForFailsNamingItsPlace)
{
    int line = 0;
    const auto failures = failuresOf([&](const ::testing::TestPartResultArray &results) {
        line = __LINE__ + 1;
        zktest::answerModal([](QWidget *modal) { modal->close(); }, 1);
        // Ends when the answerer has given up and said so; the bound only stops a broken build.
        EXPECT_TRUE(QTest::qWaitFor([&] { return results.size() > 0; }, 120000));
    });
    ASSERT_EQ(failures.size(), 1u) << joined(failures);
    const std::string said = failures[0].message();
    EXPECT_NE(said.find("no modal dialog came up within 1 s"), std::string::npos) << said;
    EXPECT_EQ(failures[0].line_number(), line);
    EXPECT_NE(std::string(failures[0].file_name()).find("modal_watch_test.cpp"), std::string::npos);
}

} // namespace
