// The card windows' test fixtures.
#include "CardTestSupport.h"

#include <filesystem>

#include <QApplication>
#include <QPrintDialog>
#include <QTest>
#include <QWidget>

#include "MainFrame.h"
#include "ModalAnswer.h"
#include "PdfFiles.h"
#include "QMX.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Pass.h"
#include "dabrik/PassType.h"
#include "dabrik/PendingPrint.h"
#include "fennick/AppDatabase.h"
#include "mfc/CDialog.h"
#include "mfc/CPrintInfo.h"

using zeviq::ZKString;

namespace quorraltest {

// The server and the module are set before the office starts, so that it comes up with them. A
// failed ASSERT skips the test body, but TearDown still runs and copes with an office that was
// never made.
void CardOffice::SetUp()
{
    // Another parameter leaves the installation on the database it has by itself.
    if (GetParam() == "mariadb") {
        ZK_NEED_MARIADB();
        scratch = std::make_unique<zktest::DbScratch>("mariadb");
        ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
        install.useServer(*scratch);
    }
    install.module(QMX::ModulePasses, true);
    office = std::make_unique<RunningOffice>();
    ASSERT_TRUE(office->started());
}

void CardOffice::TearDown()
{
    // The office goes before the printer name is cleared; a name left behind would send a later
    // test's prints to this test's PDF.
    office.reset();
    mfc::setDefaultPrinterName(CString());
}

// expiryUnit is the number of a PassType::ExpiryUnit, cast unchecked. A failed save marks the test
// as failed but still returns the id, since ASSERT cannot be used in a function that returns a
// value.
int CardOffice::passType(const std::string &description, const std::string &prefix, int entries,
                         int expiryCount, int expiryUnit)
{
    PassType type;
    type.description(ZKString::fromUtf8(description));
    type.prefix(ZKString::fromUtf8(prefix));
    type.entryCount(entries);
    type.expiryCount(expiryCount);
    type.expiryUnit(static_cast<PassType::ExpiryUnit>(expiryUnit));
    EXPECT_TRUE(type.save(false));
    return type.id();
}

// The pass has a total of 10 and is active even when cancelled, so the two flags can be tested
// together. expires is written as in "2030-12-31"; when empty, no expiry date is set.
void CardOffice::pass(const std::string &code, int type, bool cancelled, const std::string &expires)
{
    Pass p;
    p.code(ZKString::fromUtf8(code));
    p.type(type);
    p.total(10);
    p.cancelled(cancelled);
    p.active(true);
    if (!expires.empty()) {
        zeviq::ZKDate date;
        date.set(ZKString::fromUtf8(expires), "YYYY-MM-DD");
        p.expires(date);
    }
    EXPECT_TRUE(p.save(true)) << code;
}

std::vector<std::string> CardOffice::queued(int type) const
{
    zeviq::ZKArray<PendingPrint> rows;
    // Ordering by id gives the codes in the order in which their rows were numbered.
    EXPECT_TRUE(
        PendingPrint::loadRecords(rows, ZKString::format("where type = %d", type), "order by id"));
    std::vector<std::string> codes;
    for (int i = 0; i < rows.size(); ++i)
        codes.push_back(rows[i].code().toUtf8());
    return codes;
}

void CardOffice::option(const char *key, int value)
{
    // A failure ends only this helper; the test goes on unless it checks for fatal failures.
    ASSERT_EQ(theAppDB.setOptionInteger("options", key, value), 0u);
}

std::string CardOffice::printTo(const std::string &name)
{
    const std::string pdf = zktest::printOutputFolder(install.folder()) + "/" + name;
    // An earlier file is removed so that a PDF found at this path afterwards comes from the new
    // print. A file that does not exist is no error here.
    std::filesystem::remove(pdf);
    mfc::setDefaultPrinterName(CString(pdf.c_str()));
    return pdf;
}

void CardOffice::command(unsigned id) { office->frame()->SendMessage(WM_COMMAND, id, 0); }

// Call it before the command that opens the dialog. The function is captured by value, so the
// caller's own copy need not live until the dialog shows.
void answerDialog(std::function<void(QWidget *)> answer, int seconds)
{
    zktest::answerModal(
        [answer](QWidget *modal) {
            // Focus and the leaving of fields follow only in the active window.
            modal->activateWindow();
            // Waits up to a minute; being an EXPECT, a failure is noted and the answer still runs.
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal, 60000));
            answer(modal);
            // A dialog the answer did not end is closed, so that no test waits on it.
            if (QApplication::activeModalWidget() == modal && modal->isVisible()) {
                // A CDialog is ended through EndDialog so that its modal call returns IDCANCEL; a
                // plain Qt dialog has no CDialog behind its handle and is closed as a widget.
                if (auto *dialog = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(modal)))
                    dialog->EndDialog(IDCANCEL);
                else
                    modal->close();
            }
        },
        seconds);
}

// asked is written when the dialog comes up, so it must live until then. It turns false when the
// modal window is not a print dialog, and keeps its old value when none comes. The other kind of
// window is left to answerDialog to close.
void answerPrintDialog(bool accept, bool *asked)
{
    answerDialog([accept, asked](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        if (asked)
            *asked = dialog != nullptr;
        if (dialog && accept)
            dialog->accept();
        else if (dialog)
            dialog->reject();
    });
}

} // namespace quorraltest
