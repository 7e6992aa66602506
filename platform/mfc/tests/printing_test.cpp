// A view's print sequence on PDF-file printers: direct printing, the print dialog, the preview,
// printers that cannot print, and what the printer's device context tells about the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include "ModalAnswer.h"
#include "PdfFiles.h"
#include "TempFolder.h"
#include "mfc/CDC.h"
#include "mfc/CDialog.h"
#include "mfc/CPrintInfo.h"
#include "mfc/CView.h"

namespace {

// PagesView tests for this value itself and then sets no maximum page; the number is not handed on
// to the print info.
constexpr UINT UNKNOWN_LAST_PAGE = 0xFFFF;

// Each override adds its name to steps as it runs, so the order of the sequence can be compared as
// one list. The facts about the device are copied in OnBeginPrinting and the drawing rectangle in
// OnPrint, because the tests look at them after the sequence is over. Nothing here empties steps;
// a test that prints twice with one view clears it in between.
class PagesView : public CView {
public:
    UINT lastPage = 3;
    std::vector<std::string> steps;
    // These fields up to height are filled by OnBeginPrinting and keep their starting values if
    // the sequence ends before it.
    bool printing = false;
    bool preview = false;
    int dpi = 0;
    int width = 0;
    int height = 0;
    CRect drawRect;

    // The commands are bound here so that OnCmdMsg with a print id runs the handlers, the way a
    // menu would. Tests that call OnFilePrint or OnFilePrintDirect go past this binding.
    PagesView()
    {
        AddCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
        AddCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
        AddCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    }

protected:
    // The step is noted before DoPreparePrinting, so a cancelled dialog or a printer that cannot
    // be used still leaves "prepare" as the single entry. The maximum page is set first, and the
    // result of DoPreparePrinting must be returned unchanged, since it carries the refusal that
    // stops the sequence.
    BOOL OnPreparePrinting(CPrintInfo *info) override
    {
        steps.push_back("prepare");
        if (lastPage != UNKNOWN_LAST_PAGE) {
            info->SetMaxPage(lastPage);
        }
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC *dc, CPrintInfo *info) override
    {
        steps.push_back("begin");
        printing = dc->IsPrinting();
        preview = info->m_bPreview;
        dpi = dc->GetDeviceCaps(LOGPIXELSX);
        width = dc->GetDeviceCaps(HORZRES);
        height = dc->GetDeviceCaps(VERTRES);
    }
    // The page number goes into the drawn text, so the finished PDF can be searched for which
    // pages it holds and in what order. drawRect is overwritten on every page and ends with the
    // last one's.
    void OnPrint(CDC *dc, CPrintInfo *info) override
    {
        steps.push_back("page " + std::to_string(info->m_nCurPage));
        drawRect = info->m_rectDraw;
        dc->TextOut(600, 600,
                    CString(("Sheet number " + std::to_string(info->m_nCurPage)).c_str()));
    }
    void OnEndPrinting(CDC *, CPrintInfo *) override { steps.push_back("end"); }
};

// The default printer is named by the path of a PDF file, one file per test, taken from the test's
// own name. The view is made on the heap and ended by DestroyWindow in TearDown, not by delete.
class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf = zktest::printOutputFolder(folder) + "/" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
        // A file left by an earlier run would be counted as this run's pages and would break the
        // tests that expect no file at all. Removing a path that does not exist is no error.
        std::filesystem::remove(pdf);
        mfc::setDefaultPrinterName(CString(pdf.c_str()));
        view = new PagesView;
        ASSERT_TRUE(
            view->Create(nullptr, CString("pages"), WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 1));
    }
    void TearDown() override
    {
        view->DestroyWindow();
        // The printer name is set through a free function and outlasts the fixture, so it is
        // replaced here or the next test would meet this one's path.
        mfc::setDefaultPrinterName(CString());
    }

    zktest::TempFolder folder;
    std::string pdf;
    PagesView *view = nullptr;
};

using Steps = std::vector<std::string>;

TEST_F(Printing, DirectPrintingRunsEveryStepOnTheDefaultPrinterWithoutADialog)
{
    ASSERT_TRUE(view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr));

    EXPECT_EQ(view->steps, (Steps{"prepare", "begin", "page 1", "page 2", "page 3", "end"}));
    EXPECT_TRUE(view->printing);
    EXPECT_FALSE(view->preview);
    // A4 at 600 dpi, all of it printable; the PDF's page is 595 x 842 whole points.
    EXPECT_EQ(view->dpi, 600);
    // 595 points are 595 * 600 / 72 = 4958.3 device units and 842 points are 7016.7, rounded to
    // 4958 and 7017.
    EXPECT_EQ(view->width, 4958);
    EXPECT_EQ(view->height, 7017);
    EXPECT_EQ(view->drawRect, CRect(0, 0, 4958, 7017));
    EXPECT_EQ(zktest::pdfPageCount(pdf), 3);
    std::string text = zktest::pdfText(pdf);
    auto one = text.find("Sheet number 1");
    auto two = text.find("Sheet number 2");
    auto three = text.find("Sheet number 3");
    // Checking the third position is enough. npos is the largest value, so a missing first or
    // second sheet fails one of the two comparisons below.
    ASSERT_NE(three, std::string::npos) << text;
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
}

// The view sets no maximum here, and the sequence must stop after page 1 instead of running on
// without an end.
TEST_F(Printing, AViewThatGivesNoLastPagePrintsOnlyTheFirst)
{
    view->lastPage = UNKNOWN_LAST_PAGE;
    view->OnFilePrintDirect();
    EXPECT_EQ(view->steps, (Steps{"prepare", "begin", "page 1", "end"}));
    EXPECT_EQ(zktest::pdfPageCount(pdf), 1);
}

// The cancelled case has to come first: its -1 is the count for a file that is not there, and the
// accepted case writes that file.
TEST_F(Printing, TheDialogChoosesThePrinterAndCancellingItPrintsNothing)
{
    struct Case {
        bool accept;
        Steps steps;
        int pages;
    };
    for (const Case &c :
         {Case{false, {"prepare"}, -1},
          Case{true, {"prepare", "begin", "page 1", "page 2", "page 3", "end"}, 3}}) {
        SCOPED_TRACE(c.accept ? "accepted" : "cancelled");
        view->steps.clear();
        bool asked = false;
        // The answer is set up before OnFilePrint, which does not return until its dialog has
        // ended. A dialog of another kind is closed too, so the test goes on and fails on asked.
        zktest::answerModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            asked = dialog != nullptr;
            if (!dialog) {
                modal->close();
            } else if (c.accept) {
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        view->OnFilePrint();
        EXPECT_TRUE(asked);
        EXPECT_EQ(view->steps, c.steps);
        EXPECT_EQ(zktest::pdfPageCount(pdf), c.pages);
    }
}

TEST_F(Printing, ThePreviewShowsThePagesOfAPrinterDeviceContextAndWritesNoFile)
{
    int shown = -1;
    // The page count is read inside the answer, while the dialog still exists, and then the dialog
    // is closed so that the command can return.
    zktest::answerModal([&](QWidget *modal) {
        if (auto *preview = modal->findChild<QPrintPreviewWidget *>()) {
            shown = preview->pageCount();
        }
        modal->close();
    });
    ASSERT_TRUE(view->OnCmdMsg(ID_FILE_PRINT_PREVIEW, CN_COMMAND, nullptr));

    EXPECT_EQ(shown, 3);
    // The preview may ask for its pages more than once, so only the first full run of six steps is
    // compared and further ones are allowed.
    ASSERT_GE(view->steps.size(), 6u);
    EXPECT_EQ(Steps(view->steps.begin(), view->steps.begin() + 6),
              (Steps{"prepare", "begin", "page 1", "page 2", "page 3", "end"}));
    // In a preview both flags are true: the view draws on a printer's device context, and
    // m_bPreview is what tells it that no paper is meant.
    EXPECT_TRUE(view->printing);
    EXPECT_TRUE(view->preview);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// In both cases neither "begin" nor "end" may appear. A view that makes things in OnBeginPrinting
// and frees them in OnEndPrinting depends on getting both calls or none.
TEST_F(Printing, APrinterThatIsMissingOrCannotStartEndsTheSequenceWithAMessage)
{
    struct Case {
        const char *printer;
        const char *message;
    };
    for (const Case &c : {Case{"no such printer", "No printer is available."},
                          Case{"/no/such/folder/out.pdf", "the printer did not start"}}) {
        SCOPED_TRACE(c.printer);
        view->steps.clear();
        mfc::setDefaultPrinterName(CString(c.printer));
        QString message;
        // The text is copied while the box is up. If something other than a message box appears,
        // message stays empty and the check on its text fails.
        zktest::answerModal([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                message = box->text();
            }
            modal->close();
        });
        view->OnFilePrintDirect();
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
        EXPECT_EQ(view->steps, Steps{"prepare"});
    }
}

TEST(PrinterDeviceCaps, ThePrintableAreaLiesInsideThePaperByTheUnprintableBorder)
{
    struct Case {
        double left, top, right, bottom; // points
        int horzres, vertres, offsetX, offsetY;
    };
    // A PDF's A4 page at 600 dpi is 4958 x 7017 device units; 36 points are 300 of them.
    for (const Case &c :
         {Case{0, 0, 0, 0, 4958, 7017, 0, 0}, Case{36, 72, 36, 72, 4358, 5817, 300, 600},
          Case{72, 36, 0, 0, 4358, 6717, 600, 300}}) {
        SCOPED_TRACE(c.left);
        QPrinter printer;
        // No painter is ever started on this printer, so the path is used for setting it up and no
        // file comes of it.
        ASSERT_TRUE(mfc::setUpPrinter(printer, CString("/tmp/never-written.pdf")));
        printer.setPageMargins(QMarginsF(c.left, c.top, c.right, c.bottom), QPageLayout::Point);
        EXPECT_EQ(mfc::deviceCaps(&printer, LOGPIXELSX), 600);
        EXPECT_EQ(mfc::deviceCaps(&printer, LOGPIXELSY), 600);
        // The margins on both sides come off the paper, and the offsets are the left and top ones
        // alone. In the last case 72 points on the left are 600 units, so 4958 - 600 = 4358, and
        // 36 at the top are 300, so 7017 - 300 = 6717. The physical size below stays the same for
        // every margin.
        EXPECT_EQ(mfc::deviceCaps(&printer, HORZRES), c.horzres);
        EXPECT_EQ(mfc::deviceCaps(&printer, VERTRES), c.vertres);
        EXPECT_EQ(mfc::deviceCaps(&printer, PHYSICALWIDTH), 4958);
        EXPECT_EQ(mfc::deviceCaps(&printer, PHYSICALHEIGHT), 7017);
        EXPECT_EQ(mfc::deviceCaps(&printer, PHYSICALOFFSETX), c.offsetX);
        EXPECT_EQ(mfc::deviceCaps(&printer, PHYSICALOFFSETY), c.offsetY);
    }
}

TEST(PrinterDeviceCaps, AnImageIsAllPrintableAtItsOwnResolutionAndNoDeviceContextPrints)
{
    QImage image(300, 200, QImage::Format_RGB32);
    // 11811 dots per metre * 0.0254 = 299.9994, which is reported as 300. The width is 300 as
    // well, so the height of 200 is what shows that pixels and not the resolution are returned.
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    QPainter painter(&image);
    CDC dc(&painter);
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 300);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 200);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
    // A device context without a painter answers 0 instead of failing.
    EXPECT_EQ(CDC().GetDeviceCaps(HORZRES), 0);
}

} // namespace
