// The report view offscreen with a report of 1,000 rows: the style sheet applied, links through
// the document, no context menu, printing into a PDF file, and a refresh shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "PdfFiles.h"
#include "TempFolder.h"
#include "lintrel/HtmlReportDoc.h"
#include "lintrel/HtmlReportView.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CPrintInfo.h"
#include "zeviq/ZKQt.h"

namespace {

using zeviq::ZKString;

// A report long enough to scroll and to fill several pages, with one link of each kind. It writes
// its run number into its text, so a test can tell from the view which generation is shown.
class MemberReport : public HtmlReportDoc {
public:
    MemberReport() { m_bAutoDelete = FALSE; }
    int generation = 0;
    zeviq::ZKStringAssocArray parameters;
    int programLinks = 0;

    void generateStyles() override
    {
        // ZK_RESOURCE_DIR is joined to the file name as adjacent string literals, so it has to be
        // defined as a quoted string.
        htmlBegin(u"link",
                  ZKString(u"rel=\"stylesheet\" type=\"text/css\" href=\"") +
                      ZKString(ZK_RESOURCE_DIR "/reports.css") + u"\"",
                  true);
    }
    unsigned generate() override
    {
        reportBegin(u"Members");
        bodyBegin();
        p(ZKString::format("Generation %d", ++generation));
        // The links are markup and must reach the file unescaped, hence htmlPut.
        htmlPut(u"<p><a href=\"program:action=openfile&fileno=7\">openfile</a> "
                u"<a href=\"http://example.org/member\">website</a></p>\n");
        // The class pagebreak ends the page after this paragraph: the printing test expects
        // "Summary" on the first page and the first row on a later one.
        p(u"Summary", u"pagebreak");
        tableBegin();
        tableRowBegin();
        th(u"Number");
        th(u"Name");
        tableRowEnd();
        // Four digits keep the row texts distinct: "Row 0001" is found in one row only, whereas
        // "Row 1" would also match "Row 10" and "Row 1000".
        for (int i = 1; i <= 1000; ++i) {
            tableRowBegin(i % 2 ? u"odd" : u"");
            td(ZKString::format("Row %04d", i), u"num");
            td(i == 1 ? ZKString(u"Overdue") : ZKString(u"Member"), i == 1 ? u"warning" : u"");
            tableRowEnd();
        }
        tableEnd();
        bodyEnd();
        reportEnd();
        return 0;
    }
    int handleProgramLink(zeviq::ZKStringAssocArray &params, ZKString &url) override
    {
        ++programLinks;
        parameters = params;
        return HtmlReportDoc::handleProgramLink(params, url);
    }
};

class ReportView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("TMPDIR", folder.path().c_str(), 1);
        // The report file must exist before the view is made, because the view shows that file.
        // The view then learns of the document through the create context.
        ASSERT_TRUE(report.OnNewDocument());
        view = new HtmlReportView;
        // Catches the links that leave the program, so a click on the website link starts no
        // browser and the test can read the address.
        view->openExternal = [this](const QUrl &url) { opened.push_back(url.toString()); };
        CCreateContext context;
        context.m_pCurrentDoc = &report;
        ASSERT_TRUE(view->Create(nullptr, CString("report"), WS_VISIBLE, CRect(0, 0, 800, 600),
                                 nullptr, 1, &context));
        // Called by hand because the view stands alone here; in an MFC program the frame window
        // sees to the first update.
        view->OnInitialUpdate();
        view->ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->m_hWnd));
    }
    void TearDown() override
    {
        // The fixture's members are destroyed after TearDown, so the view is taken down while the
        // report it shows still exists.
        view->DestroyWindow();
        // The default printer outlasts the test, so the PDF path set by the printing test is
        // cleared for the next one.
        mfc::setDefaultPrinterName(CString());
        ::unsetenv("TMPDIR");
    }

    // Gives the place of a text in viewport coordinates, which is why the clicks go to the
    // viewport and not to the browser. The text must be in view for a click to reach it.
    QPoint placeOf(const QString &text)
    {
        QTextBrowser *browser = view->browser();
        QTextCursor found = browser->document()->find(text);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        // Moves one character into the text found, so the click lands inside the link and not on
        // its edge.
        found.setPosition(found.selectionStart() + 1);
        return browser->cursorRect(found).center();
    }

    zktest::TempFolder folder;
    MemberReport report;
    HtmlReportView *view = nullptr;
    std::vector<QString> opened;
};

TEST_F(ReportView, ShowsTheReportFileWithTheStyleSheetApplied)
{
    QTextBrowser *browser = view->browser();
    ASSERT_NE(browser, nullptr);
    QString text = browser->toPlainText();
    EXPECT_TRUE(text.contains("Generation 1"));
    EXPECT_TRUE(text.contains("Row 1000"));
    // The table heading's background colour of reports.css fills the rendered heading cells.
    QImage shown = browser->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int heading = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // The comparison yields 0 or 1, so heading counts the pixels of exactly this colour.
            // The test asks for a minimum instead of a fixed number, since the area depends on the
            // font and the letters cover part of it.
            heading += shown.pixel(x, y) == qRgb(0x1f, 0x38, 0x64);
        }
    }
    EXPECT_GT(heading, 200);
}

TEST_F(ReportView, LinksGoToTheDocumentAndTheViewFollowsNone)
{
    QTextBrowser *browser = view->browser();
    QString before = browser->toHtml();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, placeOf("openfile"));
    EXPECT_EQ(report.programLinks, 1);
    EXPECT_EQ(report.parameters.get(u"action"), ZKString(u"openfile"));
    EXPECT_EQ(report.parameters.get(u"fileno"), ZKString(u"7"));
    EXPECT_TRUE(opened.empty());

    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, placeOf("website"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://example.org/member");
    EXPECT_EQ(report.programLinks, 1);
    // A text browser that had followed a link itself would have a source now, so the empty one
    // shows that the document handled both clicks.
    EXPECT_TRUE(browser->source().isEmpty());
    EXPECT_EQ(browser->toHtml(), before) << "the view stays on the report";
}

TEST_F(ReportView, HasNoContextMenu)
{
    QTextBrowser *browser = view->browser();
    EXPECT_EQ(browser->contextMenuPolicy(), Qt::NoContextMenu);
    // The event is sent as well as the policy checked, so a menu opened by some other handler
    // would be found as the active popup.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                            browser->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(browser->viewport(), &event);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(ReportView, PrintsTheReportOnSeveralPagesWithItsPageBreaks)
{
    std::string pdf = zktest::printOutputFolder(folder) + "/report-view.pdf";
    // Without this a PDF from an earlier run could satisfy the checks although nothing was
    // printed.
    std::filesystem::remove(pdf);
    // With a PDF path as printer name the print goes into that file. The direct print command then
    // asks for no printer.
    mfc::setDefaultPrinterName(CString(pdf.c_str()));
    ASSERT_TRUE(view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr));

    EXPECT_GT(zktest::pdfPageCount(pdf), 2);
    std::string text = zktest::pdfText(pdf);
    // The extracted text separates pages with form feeds, so the part before the first one is page
    // one.
    size_t firstPageEnd = text.find('\f');
    ASSERT_NE(firstPageEnd, std::string::npos);
    EXPECT_NE(text.substr(0, firstPageEnd).find("Summary"), std::string::npos);
    EXPECT_EQ(text.substr(0, firstPageEnd).find("Row 0001"), std::string::npos)
        << "the table starts after the page break";
    // Each search starts where the last row was found, so rows that are missing or out of order at
    // a page change fail the test.
    size_t at = 0;
    for (int i = 1; i <= 1000; ++i) {
        size_t found = text.find(ZKString::format("Row %04d", i).toUtf8(), at);
        ASSERT_NE(found, std::string::npos) << "row " << i << " in order";
        at = found;
    }
}

TEST_F(ReportView, ARefreshWritesTheReportAgainAndShowsIt)
{
    QTextBrowser *browser = view->browser();
    browser->verticalScrollBar()->setValue(300);
    EXPECT_EQ(report.refresh(), 0u);
    EXPECT_EQ(report.generation, 2);
    EXPECT_TRUE(browser->toPlainText().contains("Generation 2"));
    EXPECT_FALSE(browser->toPlainText().contains("Generation 1"));
    // The 1,000 rows keep the new text as long as the old, so the old position is still valid, and
    // a view that jumped to the top would show 0.
    EXPECT_EQ(browser->verticalScrollBar()->value(), 300);
}

// The view given another report file shows the pictures of that file's folder, and a refresh
// keeps the place it was scrolled to.
TEST_F(ReportView, AnotherReportFileShowsThePicturesOfItsOwnFolder)
{
    // Both folders hold a picture under the same name, and the page names it without a folder. The
    // colour thus tells which folder the view looked in.
    auto reportWithPicture = [&](const char *name, QColor colour) {
        const std::filesystem::path dir = std::filesystem::path(folder.path()) / name;
        std::filesystem::create_directories(dir);
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(QString::fromStdString((dir / "mark.png").string())));
        const std::filesystem::path file = dir / "page.zkrpt";
        FILE *f = fopen(file.c_str(), "w");
        fputs("<html><body><p><img src=\"mark.png\"></p>", f);
        // The lines make the page higher than the view, so that there is something to scroll
        // below.
        for (int i = 0; i < 200; ++i)
            fprintf(f, "<p>Line %d</p>", i);
        fputs("</body></html>", f);
        fclose(f);
        return CString(file.c_str());
    };
    auto pixelsOf = [&](QColor colour) {
        const QImage shot = view->browser()->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += shot.pixelColor(x, y) == colour;
        return n;
    };
    // FALSE keeps the path out of the list of recently used files.
    report.SetPathName(reportWithPicture("first", Qt::red), FALSE);
    view->reload();
    // The picture is 40 by 40, so 1600 pixels mean that it is shown whole and unscaled.
    EXPECT_EQ(pixelsOf(Qt::red), 1600);
    report.SetPathName(reportWithPicture("second", Qt::blue), FALSE);
    view->reload();
    // A picture kept from the first folder under the shared name would still be red here.
    EXPECT_EQ(pixelsOf(Qt::red), 0);
    EXPECT_EQ(pixelsOf(Qt::blue), 1600);

    QScrollBar *bar = view->browser()->verticalScrollBar();
    bar->setValue(200);
    view->reload();
    EXPECT_EQ(bar->value(), 200);
    // The picture stands at the top of the page, so at position 200 it is out of sight. This
    // checks the painted page and not just the scroll bar's value.
    EXPECT_EQ(pixelsOf(Qt::blue), 0);
}

} // namespace
