// The README's walk-through on the demo club, driven with the keys it names: F4 and a demo code
// open the member record; F7 and OK open the queued member's card, and Print... and the print
// dialog print it into a PDF file with the member's name, taking it off the queue.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTest>

#include "CardTestSupport.h"
#include "ChildProcess.h"
#include "MainFrame.h"
#include "PdfFiles.h"
#include "QMX.h"
#include "cards/PhotoDoc.h"
#include "dabrik/Contact.h"
#include "dabrik/Pass.h"
#include "dabrik/PendingPrint.h"
#include "fennick/SelectContactByNumberDialog.h"
#include "fennick/SelectMultipleContactsDialog.h"
#include "members/MemberDoc.h"

using zeviq::ZKString;

namespace {

class Walkthrough : public quorraltest::CardOffice {
protected:
    void SetUp() override
    {
        // The demo data tool fills the installation's new database before the program starts.
        zktest::ChildProcess tool({ZK_DEMO_DATA});
        ASSERT_EQ(tool.wait(), 0);
        quorraltest::CardOffice::SetUp();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *window = office->frame()->m_hWnd;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, 60000));
        QTest::keyClick(window, k, modifiers);
    }
};

TEST_P(Walkthrough, TheMemberRecordAndTheQueuedCardOfTheDemoClub)
{
    // The README's passes, and the first of them queued.
    for (const auto &[code, exists] :
         {std::pair{"SW000001", true}, std::pair{"SW000003", true}, std::pair{"SW000004", false},
          std::pair{"GYM000001", true}, std::pair{"GYM000002", true},
          std::pair{"GYM000003", false}}) {
        Pass pass;
        EXPECT_EQ(pass.load(ZKString(code)), exists) << code;
    }
    EXPECT_EQ(queued(PendingPrint::TypePass), std::vector<std::string>{"SW000001"});

    Contact adult;
    ASSERT_TRUE(adult.load(ZKString("ADULT001")));
    const size_t pages = theApp.memberPageTemplate()->documents().size();
    quorraltest::answerDialog([&](QWidget *modal) {
        auto *picker =
            dynamic_cast<SelectContactByNumberDialog *>(CWnd::FromHandlePermanent(modal));
        ASSERT_NE(picker, nullptr);
        auto *code = qobject_cast<QLineEdit *>(
            picker->GetDlgItem(SelectContactByNumberDialog::IDC_CODE)->m_hWnd);
        QTest::keyClicks(code, "ADULT001");
        qobject_cast<QAbstractButton *>(picker->GetDlgItem(IDOK)->m_hWnd)->click();
    });
    key(Qt::Key_F4);
    ASSERT_EQ(theApp.memberPageTemplate()->documents().size(), pages + 1);
    EXPECT_EQ(
        dynamic_cast<MemberDoc *>(theApp.memberPageTemplate()->documents().back())->contactId(),
        adult.id());

    ASSERT_EQ(queued(PendingPrint::TypeMember),
              std::vector<std::string>{std::to_string(adult.id())});
    int offered = 0;
    quorraltest::answerDialog([&](QWidget *modal) {
        auto *picker =
            dynamic_cast<SelectMultipleContactsDialog *>(CWnd::FromHandlePermanent(modal));
        ASSERT_NE(picker, nullptr);
        offered = picker->selected().GetItemCount() == 1
                      ? picker->selected().GetItemText(0, 0).toInt32()
                      : -1;
        qobject_cast<QAbstractButton *>(picker->GetDlgItem(IDOK)->m_hWnd)->click();
    });
    key(Qt::Key_F7);
    EXPECT_EQ(offered, adult.id());
    const auto &cards = theApp.membershipCardTemplate()->documents();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(dynamic_cast<PhotoDoc *>(cards.front())->count(), 1);

    const std::string pdf = printTo("walkthrough-card.pdf");
    quorraltest::answerPrintDialog(true);
    command(ID_FILE_PRINT); // the window's Print... menu item
    ASSERT_EQ(zktest::pdfPageCount(pdf), 1);
    const std::string text = zktest::pdfText(pdf);
    EXPECT_NE(text.find(adult.name().toUtf8()), std::string::npos) << text;
    EXPECT_NE(text.find(adult.surname().toUtf8()), std::string::npos) << text;
    EXPECT_TRUE(queued(PendingPrint::TypeMember).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Walkthrough, ::testing::Values("sqlite"),
                         [](const auto &info) { return info.param; });

} // namespace
