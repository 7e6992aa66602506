// The README's walk-through on the demo club, driven with the keys it names: F4 and a demo code
// open the member record; F9 there opens the member sheet, and a mobile number saved in it shows
// on the record after F5; F6 opens the visit desk, which logs the member's visit and lists it;
// F7 and OK open the queued member's card, and Ctrl+P and the print dialog print it into a PDF
// file with the member's name, taking it off the queue.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTest>
#include <QTextBrowser>

#include "CardTestSupport.h"
#include "ChildProcess.h"
#include "MainFrame.h"
#include "MemberSheetSupport.h"
#include "PdfFiles.h"
#include "QMX.h"
#include "cards/PhotoDoc.h"
#include "dabrik/Contact.h"
#include "dabrik/Pass.h"
#include "dabrik/PendingPrint.h"
#include "fennick/SelectContactByNumberDialog.h"
#include "fennick/SelectMultipleContactsDialog.h"
#include "lintrel/HtmlReportView.h"
#include "members/MemberDoc.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardPhoneAndEMail.h"
#include "mfc/CDocument.h"
#include "visits/LogView.h"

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
    auto *record = dynamic_cast<MemberDoc *>(theApp.memberPageTemplate()->documents().back());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->contactId(), adult.id());

    membertest::Script sheet;
    sheet.showings = {[](MemberWizard &w) {
        for (int i = 0; i < w.GetPageCount(); ++i) {
            if (dynamic_cast<MemberWizardPhoneAndEMail *>(w.GetPage(i))) {
                membertest::type(membertest::page(w, i), MemberWizardPhoneAndEMail::IDC_PHONEMOBILE,
                                 "07700 900123");
                break;
            }
        }
        membertest::press(w, IDOK);
    }};
    membertest::drive(sheet, [&] { key(Qt::Key_F9); });
    EXPECT_EQ(sheet.shown, 1);
    EXPECT_TRUE(sheet.texts.empty()) << sheet.texts.front();
    key(Qt::Key_F5);
    ASSERT_FALSE(record->views().empty());
    auto *page = dynamic_cast<HtmlReportView *>(record->views().front());
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->browser()->toPlainText().indexOf("07700 900123"), -1);

    key(Qt::Key_F6);
    const auto &desks = theApp.visitLogTemplate()->documents();
    ASSERT_EQ(desks.size(), 1u);
    ASSERT_FALSE(desks.front()->views().empty());
    auto *desk = dynamic_cast<LogView *>(desks.front()->views().front());
    ASSERT_NE(desk, nullptr);
    auto *code = qobject_cast<QLineEdit *>(desk->GetDlgItem(LogView::IdcMemberCode)->m_hWnd);
    code->setFocus();
    QTest::keyClicks(code, "ADULT001");
    QTest::keyClick(code, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(desk->findRow(adult.id(), -1, -1), -1) << "the current session lists the member";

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
    key(Qt::Key_P, Qt::ControlModifier); // the card window's Print...
    ASSERT_EQ(zktest::pdfPageCount(pdf), 1);
    const std::string text = zktest::pdfText(pdf);
    EXPECT_NE(text.find(adult.name().toUtf8()), std::string::npos) << text;
    EXPECT_NE(text.find(adult.surname().toUtf8()), std::string::npos) << text;
    EXPECT_TRUE(queued(PendingPrint::TypeMember).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Walkthrough, ::testing::Values("sqlite"),
                         [](const auto &info) { return info.param; });

} // namespace
