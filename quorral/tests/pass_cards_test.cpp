// The pass card window on a real database (SQLite and the test server): printed through the
// print dialog into a PDF file, a finished run takes exactly the printed codes off the card
// print queue, a cancelled dialog, the preview or a printer that does not start takes nothing;
// the pass list is edited in the two-list pass picker; the page layout lives in the settings in
// tenths of a millimetre, and the three check marks are stored.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTableView>

#include "CardTestSupport.h"
#include "PdfFiles.h"
#include "QMX.h"
#include "cards/PassesDoc.h"
#include "cards/PassesView.h"
#include "cards/SelectMultiplePassesDialog.h"
#include "dabrik/Dabrik.h"
#include "dabrik/PendingPrint.h"
#include "dorvex/DBGeneralDatabase.h"
#include "fennick/AppConfig.h"
#include "mfc/CCmdTarget.h"
#include "zeviq/ZKRegistryKey.h"

using zeviq::ZKString;
using Codes = std::vector<std::string>;

namespace {

class PassCards : public quorraltest::CardOffice {
protected:
    PassesView *openWindow(const Codes &codes)
    {
        auto *doc =
            dynamic_cast<PassesDoc *>(theApp.passCardTemplate()->OpenDocumentFile(nullptr, TRUE));
        if (!doc || doc->views().empty())
            return nullptr;
        for (const std::string &code : codes)
            doc->addPass(ZKString::fromUtf8(code));
        auto *view = dynamic_cast<PassesView *>(doc->views().front());
        view->Rebuild();
        return view;
    }
    static Codes codesOf(const PassesView *view)
    {
        Codes codes;
        const PassesDoc *doc = view->GetDocument();
        for (int i = 0; i < doc->codeCount(); ++i)
            codes.push_back(doc->codeAt(i).toUtf8());
        return codes;
    }
};

// Selects the rows of a list whose first column is one of the codes.
void selectRows(CColorListCtrl &list, const Codes &codes)
{
    list.UnselectAllItems();
    for (int row = 0; row < list.GetItemCount(); ++row)
        for (const std::string &code : codes)
            if (list.GetItemText(row, 0).toUtf8() == code)
                list.SelectItem(row);
}

Codes rowsOf(CColorListCtrl &list)
{
    Codes codes;
    for (int row = 0; row < list.GetItemCount(); ++row)
        codes.push_back(list.GetItemText(row, 0).toUtf8());
    return codes;
}

TEST_P(PassCards, AFinishedPrintRunTakesExactlyThePrintedCodesOffTheQueue)
{
    const int swim = passType("Swim", "SW");
    for (const char *code : {"SW000001", "SW000002", "SW000003", "SW000004"}) {
        pass(code, swim);
        ASSERT_TRUE(PendingPrint::add(ZKString(code), PendingPrint::TypePass));
    }
    ASSERT_TRUE(PendingPrint::add(7, PendingPrint::TypeMember));
    PassesView *view = openWindow({"SW000001", "SW000002"});
    ASSERT_NE(view, nullptr);
    const Codes all = {"SW000001", "SW000002", "SW000003", "SW000004"};

    // The dialog cancelled, and a printer that does not start: nothing printed, nothing taken.
    std::string pdf = printTo("pass-cards-cancelled.pdf");
    bool asked = false;
    quorraltest::answerPrintDialog(false, &asked);
    command(ID_FILE_PRINT);
    EXPECT_TRUE(asked);
    EXPECT_EQ(queued(PendingPrint::TypePass), all);
    printTo("no/such/folder/out.pdf");
    QString message;
    quorraltest::answerDialog([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            message = box->text();
    });
    command(PassesView::IdPrintDirect);
    EXPECT_TRUE(message.contains("did not start")) << message.toStdString();
    EXPECT_EQ(queued(PendingPrint::TypePass), all);

    // Edit Pass List: the window's codes come preselected; one more chosen, one put back.
    Codes right;
    quorraltest::answerDialog([&](QWidget *modal) {
        auto *dialog = dynamic_cast<SelectMultiplePassesDialog *>(CWnd::FromHandlePermanent(modal));
        ASSERT_NE(dialog, nullptr);
        right = rowsOf(dialog->selected());
        selectRows(dialog->available(), {"SW000003"});
        qobject_cast<QPushButton *>(dialog->GetDlgItem(SelectMultiplePassesDialog::IdcAdd)->m_hWnd)
            ->click();
        selectRows(dialog->selected(), {"SW000001"});
        qobject_cast<QPushButton *>(
            dialog->GetDlgItem(SelectMultiplePassesDialog::IdcRemove)->m_hWnd)
            ->click();
        qobject_cast<QPushButton *>(dialog->GetDlgItem(IDOK)->m_hWnd)->click();
    });
    command(PassesView::IdEditList);
    EXPECT_EQ(right, (Codes{"SW000001", "SW000002"}));
    EXPECT_EQ(codesOf(view), (Codes{"SW000002", "SW000003"}));
    EXPECT_EQ(view->GetDocument()->count(), 2);

    // The preview shows the pages and takes nothing.
    int previewed = -1;
    quorraltest::answerDialog([&](QWidget *modal) {
        if (auto *preview = modal->findChild<QPrintPreviewWidget *>())
            previewed = preview->pageCount();
        modal->close();
    });
    command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(previewed, 1);
    EXPECT_EQ(queued(PendingPrint::TypePass), all);

    pdf = printTo("pass-cards.pdf");
    quorraltest::answerPrintDialog(true);
    command(ID_FILE_PRINT);
    EXPECT_EQ(zktest::pdfPageCount(pdf), 1);
    EXPECT_EQ(queued(PendingPrint::TypePass), (Codes{"SW000001", "SW000004"}));
    EXPECT_EQ(queued(PendingPrint::TypeMember), Codes{"7"});

    // A window without cards takes nothing, even after a finished run.
    view->GetDocument()->clear();
    command(PassesView::IdRefresh);
    printTo("pass-cards-empty.pdf");
    quorraltest::answerPrintDialog(true);
    command(ID_FILE_PRINT);
    EXPECT_EQ(queued(PendingPrint::TypePass), (Codes{"SW000001", "SW000004"}));
}

TEST_P(PassCards, PrintedCodesArePurgedInStatementsOfAtMost101Codes)
{
    // The codes quoted by the database: a quote in a code is an ordinary character.
    Codes codes;
    std::vector<ZKString> texts;
    for (int i = 0; i < 250; ++i) {
        codes.push_back(i == 7 ? "O'NEIL" : "P" + std::to_string(100000 + i));
        texts.push_back(ZKString::fromUtf8(codes.back()));
    }
    const std::vector<ZKString> statements =
        PassesView::purgeStatements("delete from pendingprint where type = 1", texts);
    ASSERT_EQ(statements.size(), 3u);
    std::vector<int> counts;
    for (const ZKString &s : statements) {
        const std::string text = s.toUtf8();
        EXPECT_EQ(text.rfind("delete from pendingprint where type = 1 and ( code = '", 0), 0u);
        EXPECT_EQ(text.back(), ')');
        int n = 0;
        for (size_t at = text.find(" code = "); at != std::string::npos;
             at = text.find(" code = ", at + 1))
            ++n;
        counts.push_back(n);
    }
    EXPECT_EQ(counts, (std::vector<int>{101, 101, 48}));
    const std::string first = statements[0].toUtf8();
    EXPECT_EQ(first.rfind("delete from pendingprint where type = 1 and ( code = 'P100000' or code "
                          "= 'P100001' or code = ",
                          0),
              0u)
        << first;
    EXPECT_NE(first.find(" code = " + theDabrik.getDB()->sqlQuote("O'NEIL").toUtf8() + " or"),
              std::string::npos);
    // Run on the real database, they take every one of the codes off the queue.
    if (GetParam() == "sqlite") {
        for (const ZKString &code : texts)
            ASSERT_TRUE(PendingPrint::add(code, PendingPrint::TypePass));
        ASSERT_TRUE(PendingPrint::add(ZKString("KEEP01"), PendingPrint::TypePass));
        for (const ZKString &s : statements)
            EXPECT_EQ(theDabrik.getDB()->execute(s), 0u);
        EXPECT_EQ(queued(PendingPrint::TypePass), Codes{"KEEP01"});
    }
}

TEST_P(PassCards, TheLayoutIsStoredInTenthsOfAMillimetreAndTheCheckMarksToggle)
{
    const ZKString section = PassesView::Section;
    theAppConfig.setRegistryInteger(section, "PrintMarginLeft", 125, zeviq::ZKRegistryCurrentUser);
    theAppConfig.setRegistryInteger(section, "PrintType", 2, zeviq::ZKRegistryCurrentUser);
    PassesView *view = openWindow({});
    ASSERT_NE(view, nullptr);
    const CardPrintInfo &info = view->printInfo();
    EXPECT_EQ(info.printType, 2);
    EXPECT_DOUBLE_EQ(info.marginLeft, 12.5);
    // The window's own defaults where nothing is stored.
    EXPECT_DOUBLE_EQ(info.marginTop, 10.0);
    EXPECT_DOUBLE_EQ(info.gapX, 10.0);
    EXPECT_DOUBLE_EQ(info.cardWidth, 86.0);
    EXPECT_DOUBLE_EQ(info.cardHeight, 54.0);
    EXPECT_EQ(info.across, 2);
    EXPECT_EQ(info.down, 8);
    EXPECT_TRUE(info.front);
    EXPECT_FALSE(info.back);

    CardPrintInfo written = info;
    written.marginRight = 12.56; // truncated to whole tenths
    written.cardWidth = 85.6;
    written.back = true;
    PassesView::writeLayout(section, written);
    auto stored = [&](const char *key) {
        return theAppConfig.getRegistryInteger(section, key, -1, zeviq::ZKRegistryCurrentUser);
    };
    EXPECT_EQ(stored("PrintMarginLeft"), 125);
    EXPECT_EQ(stored("PrintMarginRight"), 125);
    EXPECT_EQ(stored("PrintCardWidth"), 856);
    EXPECT_EQ(stored("PrintBack"), 1);
    EXPECT_EQ(stored("PrintLandscape"), 0);

    // Each check mark starts on, is shown, and its command turns it over.
    for (auto [id, key] : {std::pair{PassesView::IdShowHeader, "ShowHeader"},
                           std::pair{PassesView::IdShowFooter, "ShowFooter"},
                           std::pair{PassesView::IdUseGrid, "UseGrid"}}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(PassesView::isToggleOn(section, key));
        command(id);
        EXPECT_EQ(stored(key), 0);
        command(id);
        EXPECT_EQ(stored(key), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PassCards, ::testing::Values("sqlite", "mariadb"),
                         [](const auto &info) { return info.param; });

} // namespace
