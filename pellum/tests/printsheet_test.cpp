// Cards printed for real: a sheet through the direct-print command into a 600-dpi PDF file,
// read back with the PDF tools; the preview in a window as a user scrolls it; and cards placed
// on a report page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FixedMetricsDC.h"
#include "ModalAnswer.h"
#include "PdfFiles.h"
#include "PellumEngineTest.h"
#include "TempFolder.h"
#include "dorvex/DBGenericDataObject.h"
#include "lintrel/GPageView.h"
#include "mfc/CPrintInfo.h"
#include "pellum/Card.h"
#include "pellum/CardDesign.h"
#include "pellum/CardPrintDoc.h"
#include "pellum/CardPrintView.h"
#include "pellum/CardTemplate.h"
#include "pellum/GCard.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"

using zeviq::ZKString;

namespace {

// The sheet's design: the member's name on the front, the number as a Code 39 barcode, and
// "Back of" the name on the back.
const char *const SheetDesign = "[card]\nwidth=86\nheight=54\nborder=1\nsections=name,number\n"
                                "[back]\nwidth=86\nheight=54\nborder=1\nsections=backname\n"
                                "[name]\ntext=${name}\nfont=Arial\nsize=10\nxpos=5\nypos=4\n"
                                "width=76\nheight=8\n"
                                "[number]\nbarcode=1\ntext=${number}\nxpos=8\nypos=20\n"
                                "width=70\nheight=25\n"
                                "[backname]\ntext=Back of ${name}\nxpos=5\nypos=4\nwidth=76\n"
                                "height=8\n";

// Returns what the barcode reader finds in a picture, one code a line. Error output is dropped, so
// a failed start and a picture without codes both give an empty string, and the caller's
// comparison fails instead.
std::string zbar(const std::string &file)
{
    std::string out;
    if (FILE *p = ::popen(("zbarimg --quiet --raw '" + file + "' 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// Dark pixels along a column or a row of a page image, within a band.
int darkColumn(const QImage &page, int x, int top, int bottom)
{
    // A line may land a pixel or two off after the page is turned into a picture, so the best of
    // the five columns x - 2 to x + 2 counts. Columns outside the picture count 0.
    int best = 0;
    for (int dx = -2; dx <= 2; ++dx) {
        int n = 0;
        for (int y = top; y < bottom && x + dx >= 0 && x + dx < page.width() && y < page.height();
             ++y)
            n += qGray(page.pixel(x + dx, y)) < 160 ? 1 : 0;
        best = std::max(best, n);
    }
    return best;
}

// The same measure turned by 90 degrees: the darkest of five neighbouring rows between left and
// right, with rows outside the picture counting 0.
int darkRow(const QImage &page, int y, int left, int right)
{
    int best = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        int n = 0;
        for (int x = left; x < right && y + dy >= 0 && y + dy < page.height() && x < page.width();
             ++x)
            n += qGray(page.pixel(x, y + dy)) < 160 ? 1 : 0;
        best = std::max(best, n);
    }
    return best;
}

// Pages are read back at 300 dpi for their barcodes; frames, one printer pixel wide, are read
// at the printer's 600 dpi, a card's area at a time (a whole page at 600 dpi is more than Qt
// reads into one picture).
constexpr int ReadDpi = 300;

// A card's frame of 2031 x 1275 pixels with its corner at (x, y) (±2), each side nearly whole.
void expectFrame(const std::string &pdf, int page, int x, int y)
{
    // The area read has 10 pixels to spare on each side (2031 + 20 by 1275 + 20), so the frame's
    // left edge is expected at column 10 and its right edge at 10 + 2030.
    const QImage area = zktest::pdfPageArea(pdf, page, 600, QRect(x - 10, y - 10, 2051, 1295));
    ASSERT_FALSE(area.isNull());
    // The bands begin 20 pixels inside the corners, so the sides that cross there do not count.
    // 1100 of 1235 rows, and 1800 of 1991 columns below, allow for about a tenth of a line read
    // too light.
    EXPECT_GT(darkColumn(area, 10, 30, 1265), 1100) << x << "," << y;
    EXPECT_GT(darkColumn(area, 10 + 2030, 30, 1265), 1100) << x << "," << y;
    EXPECT_GT(darkRow(area, 10, 30, 2021), 1800) << x << "," << y;
    EXPECT_GT(darkRow(area, 10 + 1274, 30, 2021), 1800) << x << "," << y;
}

// Fixture for a card view that gets a real window. The configuration, the template registry and
// the default printer name are shared by the whole process, so SetUp points them at this test's
// folder and TearDown resets the printer and the cards folder.
class CardSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders are set before the template is looked up or reloaded, because the design
        // file is found through them. Cards of type 3 have their designs in the "custom" folder.
        thePellumConfig.setDataDir(ZKString(tmp.file("data")));
        thePellumConfig.setCardsDir(ZKString(tmp.file("cards")));
        tmp.write("cards/custom/Sheet.card", SheetDesign);
        // A template loaded by another case stays in the registry: read this case's design.
        if (CardTemplate *t = thePellum.findTemplate(3, "Sheet"))
            t->reload();
        doc = new CardPrintDoc;
        doc->m_bAutoDelete = FALSE;
        view = new CardPrintView;
        doc->AddView(view);
    }
    void TearDown() override
    {
        // The view leaves the document first, as the document is deleted last. Once it has a
        // window, the view goes with DestroyWindow, as a CView does in MFC, and a delete after
        // that would free it twice; a view that never got a window is deleted directly.
        doc->RemoveView(view);
        if (view->GetSafeHwnd())
            view->DestroyWindow();
        else
            delete view;
        delete doc;
        mfc::setDefaultPrinterName(CString());
        thePellumConfig.setCardsDir("");
    }
    // Adds n cards numbered from 1: card 1 is "Member 1" with the number 1001. CARDTYPE and
    // CARDNAME select the design, while name and number fill the placeholders in its texts.
    void members(int n)
    {
        for (int i = 1; i <= n; ++i) {
            auto *record = new db::DBGenericDataObject;
            record->set("CARDTYPE", 3);
            record->set("CARDNAME", ZKString("Sheet"));
            record->set("name", ZKString::format("Member %d", i));
            record->set("number", ZKString::format("%d", 1000 + i));
            auto *card = new Card;
            card->load(record, true);
            doc->add(card);
        }
    }
    // Prints the document to a PDF of the given name and returns its path. The print settings must
    // be made before the call, and it can be called once per test, since it creates the view's
    // window.
    std::string print(const std::string &name)
    {
        const std::string pdf = zktest::printOutputFolder(tmp) + "/" + name;
        // A file left by an earlier run would otherwise pass for the output of this one.
        std::remove(pdf.c_str());
        mfc::setDefaultPrinterName(CString(pdf.c_str()));
        EXPECT_TRUE(
            view->Create(nullptr, CString("cards"), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 1));
        // The direct command prints to the default printer, here the PDF path set above. The
        // callers read the file as soon as it returns.
        EXPECT_TRUE(view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr));
        return pdf;
    }
    zktest::TempFolder tmp;
    CardPrintDoc *doc = nullptr;
    CardPrintView *view = nullptr;
};

TEST_F(CardSheet, SeventeenCardsPrintAtTheirCellsWithTheirOwnTexts)
{
    members(17);
    view->printInfo().printType = CardPrintInfo::Grid;
    const std::string pdf = print("cards-sheet.pdf");
    const int pages = view->printedPages();
    EXPECT_EQ(3, pages);
    // The loop below reads pages by number, so a wrong page count ends the test here.
    ASSERT_EQ(pages, zktest::pdfPageCount(pdf));
    // The design asks for Arial; the PDF is expected to carry Liberation Sans in its place.
    EXPECT_NE(std::string::npos, zktest::pdfFonts(pdf).find("LiberationSans"));

    std::istringstream text(zktest::pdfText(pdf));
    std::string sheet;
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        // The extracted text has a form feed after each page, so one getline takes one page.
        std::getline(text, sheet, '\f');
        // The PDF helpers number pages from 1, the loop from 0.
        const QImage image = zktest::pdfPageImage(pdf, page + 1, ReadDpi);
        ASSERT_FALSE(image.isNull());
        const std::string png = tmp.file("page" + std::to_string(page) + ".png");
        image.save(QString::fromStdString(png), "PNG");
        const std::string codes = zbar(png);
        for (int i = 0; i < 17; ++i) {
            const bool here = i / 8 == page;
            // The line break belongs to the search: without it "Member 1" would also be found in
            // "Member 10" to "Member 17".
            const std::string name = "Member " + std::to_string(i + 1) + "\n";
            EXPECT_EQ(here, (sheet + "\n").find(name) != std::string::npos) << name;
            // The barcodes run from 1001 to 1017, all of four digits, so no number can be found
            // inside another.
            EXPECT_EQ(here, codes.find(std::to_string(1001 + i)) != std::string::npos) << i;
            if (here) {
                // Cells fill row by row, two to a row. Card i = 11 is on the second page in cell
                // 3: column 1, row 1, with its corner at 472 + 2267 = 2739 across and 472 + 1511 =
                // 1983 down.
                const int cell = i % 8;
                expectFrame(pdf, page + 1, 472 + (cell % 2) * (2031 + 236),
                            472 + (cell / 2) * (1275 + 236));
            }
        }
    }
}

TEST_F(CardSheet, OneCardAPageWithFrontAndBackAlternates)
{
    members(3);
    view->printInfo().printType = CardPrintInfo::OnePerPage;
    view->printInfo().back = true;
    const std::string pdf = print("cards-front-back.pdf");
    ASSERT_EQ(6, zktest::pdfPageCount(pdf));
    std::istringstream text(zktest::pdfText(pdf));
    std::string sheet;
    for (int page = 0; page < 6; ++page) {
        std::getline(text, sheet, '\f');
        // Two pages a card, front before back: page 3, counted from 0, is the back of member 3 / 2
        // + 1 = 2. The name is on both sides, "Back of" on the even-numbered sheets of paper
        // output, those with odd index, alone.
        const std::string name = "Member " + std::to_string(page / 2 + 1);
        const bool back = page % 2 == 1;
        EXPECT_NE(std::string::npos, sheet.find(name)) << page;
        EXPECT_EQ(back, sheet.find("Back of") != std::string::npos) << page;
    }
}

TEST_F(CardSheet, APdfThatCannotBeWrittenPrintsNothingAndSaysSo)
{
    members(2);
    QString said;
    // The answer is set up before the print command, since the message box is modal and would hold
    // the test until someone closed it. Any box is closed, but the text is taken from a message
    // box alone.
    zktest::answerModal([&](QWidget *box) {
        if (auto *message = qobject_cast<QMessageBox *>(box))
            said = message->text();
        box->close();
    });
    // The folder does not exist, so the file cannot be created. The printer name is set by hand
    // here because print() expects the command to succeed.
    const std::string pdf = tmp.file("no/such/folder/cards.pdf");
    mfc::setDefaultPrinterName(CString(pdf.c_str()));
    ASSERT_TRUE(
        view->Create(nullptr, CString("cards"), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 1));
    view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr);
    EXPECT_EQ(0, view->printedPages());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(QString("The document could not be printed: the printer did not start."), said);
}

TEST_F(CardSheet, ThePreviewScrollsAndLaysOutAgain)
{
    // 200 rows of 204 pixels make 40,800 pixels, more than a signed 16-bit scroll position can
    // hold. That is what calls for a scroll divisor of at least 2.
    members(200);
    ASSERT_TRUE(
        view->Create(nullptr, CString("cards"), WS_VISIBLE, CRect(0, 0, 500, 400), nullptr, 1));
    // Lets the pending window events run, so the view has its size and layout before it is looked
    // at.
    QApplication::processEvents();
    const QImage shot = view->GetSafeHwnd()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // One card a row in a window narrower than two: 200 rows of 204 pixels.
    const auto &info = view->drawInfo();
    ASSERT_EQ(200u, info.size());
    EXPECT_EQ(CRect(0, 0, 325, 204), info[0].rect);
    EXPECT_EQ(CRect(0, 204, 325, 408), info[1].rect);
    EXPECT_GE(view->scrollDivisor(), 2) << "a preview taller than 32,767 pixels";

    view->OnKeyDown(VK_NEXT, 1, 0);
    const int afterPage = view->GetScrollPosition().y;
    EXPECT_GT(afterPage, 0);
    // End and Home without Ctrl move sideways, so only the horizontal position is checked after
    // them; the bottom and the top are reached by the two calls below.
    view->OnKeyDown(VK_END, 1, 0);
    view->OnKeyDown(VK_HOME, 1, 0);
    EXPECT_EQ(0, view->GetScrollPosition().x);
    view->OnScrollPageEnd();
    EXPECT_GT(view->GetScrollPosition().y, afterPage);
    view->OnScrollPageHome();
    EXPECT_EQ(CPoint(0, 0), view->GetScrollPosition());
    // The second argument is the repeat count: three lines down, then three lines up, must come
    // back to exactly 0.
    view->OnKeyDown(VK_DOWN, 3, 0);
    EXPECT_GT(view->GetScrollPosition().y, 0);
    view->OnKeyDown(VK_UP, 3, 0);
    EXPECT_EQ(0, view->GetScrollPosition().y);

    // Wider: two cards a row.
    view->MoveWindow(0, 0, 900, 400);
    QApplication::processEvents();
    // The new width holds two cards of 325 pixels, so the second card moves from below the first
    // to beside it. The 650 pixels of content fit the window, which leaves no way to scroll to the
    // right.
    EXPECT_EQ(CRect(325, 0, 650, 204), view->drawInfo()[1].rect);
    view->OnKeyDown(VK_RIGHT, 1, 0);
    view->OnKeyDown(VK_RIGHT, 1, MK_SHIFT);
    EXPECT_EQ(0, view->GetScrollPosition().x) << "nothing to scroll sideways";
}

TEST_F(CardSheet, KeysScrollThePreviewToItsEdgesAndByLinesAndPages)
{
    members(60);
    // Narrower than a card and lower than the cards: both ways to scroll.
    ASSERT_TRUE(
        view->Create(nullptr, CString("cards"), WS_VISIBLE, CRect(0, 0, 200, 400), nullptr, 1));
    QApplication::processEvents();
    QWidget *window = view->GetSafeHwnd();
    // Puts the view at a start position, sends a real key event to the window and returns where
    // the view ends up. The check in between catches a start outside the scroll range, which would
    // make the result meaningless.
    auto press = [&](CPoint from, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        view->ScrollToPosition(from);
        EXPECT_EQ(from, view->GetScrollPosition());
        QTest::keyClick(window, key, modifiers);
        return view->GetScrollPosition();
    };
    // The far corner and the sizes of a line, a column and a page are measured first and used as
    // expected values below, so the cases do not depend on fixed step sizes.
    const CPoint end = press(CPoint(0, 0), Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(end.x, 0);
    ASSERT_GT(end.y, 1000);
    const int line = press(CPoint(0, 0), Qt::Key_Down).y;
    const int column = press(CPoint(0, 0), Qt::Key_Right).x;
    const int page = press(CPoint(0, 0), Qt::Key_PageDown).y;
    ASSERT_GT(line, 0);
    ASSERT_GT(column, 0);
    ASSERT_GT(page, line);
    // In each case one key is pressed from a known place. Starting at 500 down shows that plain
    // Home and End keep the vertical position, and the cases at the edges show that the view stays
    // put there.
    const struct {
        const char *name;
        CPoint from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CPoint to;
    } cases[] = {
        {"Ctrl+Home", end, Qt::Key_Home, Qt::ControlModifier, {0, 0}},
        {"Home", {end.x, 500}, Qt::Key_Home, {}, {0, 500}},
        {"End", {0, 500}, Qt::Key_End, {}, {end.x, 500}},
        {"Ctrl+End", {0, 500}, Qt::Key_End, Qt::ControlModifier, end},
        {"Page Up", {0, 500 + page}, Qt::Key_PageUp, {}, {0, 500}},
        {"Up", {0, 500}, Qt::Key_Up, {}, {0, 500 - line}},
        {"Shift+Down", {0, 500}, Qt::Key_Down, Qt::ShiftModifier, {0, 500 + line}},
        {"Up at the top", {0, 0}, Qt::Key_Up, {}, {0, 0}},
        {"Left", {end.x, 0}, Qt::Key_Left, {}, {end.x - column, 0}},
        {"Right at the edge", {end.x, 0}, Qt::Key_Right, {}, {end.x, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.to, press(c.from, c.key, c.modifiers));
    }
    // With Shift the arrows move by a page of the window's width.
    EXPECT_GT(press(CPoint(0, 0), Qt::Key_Right, Qt::ShiftModifier).x, column);
    // The page step to the left is checked from the far corner, where there is room to move: it
    // must go further than one column.
    EXPECT_LT(press(end, Qt::Key_Left, Qt::ShiftModifier).x, end.x - column);
}

TEST_F(CardSheet, NothingIsPaintedWhilePrinting)
{
    members(2);
    ASSERT_TRUE(
        view->Create(nullptr, CString("cards"), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 1));
    QApplication::processEvents();
    zktest::FixedMetricsDC screen(96, false, CSize(800, 600));
    view->OnDraw(&screen);
    // One text a card: the name. The number is a barcode, which the screen gets as a bitmap and
    // not as text.
    EXPECT_EQ(2u, screen.texts().size());

    zktest::FixedMetricsDC printer(600, true, CSize(10, 10));
    printer.setPageSize(CSize(4958, 7017), CPoint(0, 0), CSize(4958, 7017));
    CPrintInfo info;
    view->printInfo().printType = CardPrintInfo::Grid;
    // Printing replaces the view's one layout with cells for paper. A repaint of the window during
    // that time would place the cards by printer pixels, so drawing has to do nothing until
    // OnEndPrinting.
    view->OnBeginPrinting(&printer, &info);
    EXPECT_EQ(CRect(472, 472, 472 + 2031, 472 + 1275), view->drawInfo()[0].rect);
    screen.clearRecord();
    view->OnDraw(&screen);
    // repaint() paints at once, so the window's own paint path also runs while the printer's
    // layout is in force.
    view->GetSafeHwnd()->repaint();
    EXPECT_TRUE(screen.drawn().empty());
    view->OnEndPrinting(&printer, &info);

    // The screen's layout is back.
    view->OnDraw(&screen);
    EXPECT_EQ(2u, screen.texts().size());
    EXPECT_EQ(CRect(0, 0, 325, 204), view->drawInfo()[0].rect);
}

// The preview on a real database: Rebuild reads the designs again.
class CardPreview : public pellumtest::PellumEngineTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp ends only that function, so both are tested
        // before scratch is used.
        PellumEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        thePellumConfig.setCardsDir(ZKString(scratch->folder() + "/cards"));
    }
    // Stores the design "Preview" of member cards with the one text given.
    bool store(const std::string &text)
    {
        const std::string file = scratch->folder() + "/preview.card";
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before setFile() is given its path.
        std::ofstream(file) << "[card]\nsections=t\n[t]\ntext=" << text
                            << "\nxpos=2\nypos=2\nwidth=80\nheight=10\n";
        CardDesign design;
        // The first call finds no stored design and gives the new one its type and name. A later
        // call loads that design and replaces its file, so the text changes under the same name.
        if (!design.load(1, "Preview")) {
            design.type(1);
            design.name("Preview");
        }
        design.setFile(ZKString(file));
        return design.save(false);
    }
};

TEST_P(CardPreview, RebuildShowsADesignChangedInTheDatabase)
{
    ASSERT_TRUE(store("Before"));
    // A template another case loaded stays in the registry: this case's design is read.
    if (CardTemplate *t = thePellum.findTemplate(1, "Preview"))
        t->reload();
    // The document lives on the stack and outlasts the view, so the view is removed from it at the
    // end of the test before its window is destroyed.
    CardPrintDoc doc;
    doc.m_bAutoDelete = FALSE;
    auto *view = new CardPrintView;
    doc.AddView(view);
    auto *record = new db::DBGenericDataObject;
    record->set("CARDTYPE", 1);
    record->set("CARDNAME", ZKString("Preview"));
    auto *card = new Card;
    card->load(record, true);
    doc.add(card);
    ASSERT_TRUE(
        view->Create(nullptr, CString("cards"), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 1));
    QApplication::processEvents();
    // Draws the view on a fresh recording device and returns its one text. With any other number
    // of texts it returns the count, so a failed comparison shows what was drawn.
    auto shown = [&] {
        zktest::FixedMetricsDC screen(96, false, CSize(800, 600));
        view->OnDraw(&screen);
        const auto texts = screen.texts();
        return texts.size() == 1 ? texts[0].text : QString("%1 texts").arg(texts.size());
    };
    EXPECT_EQ(QString("Before"), shown());

    // Storing the design does not touch the template already loaded: the old text stays until
    // Rebuild() reads the design again.
    ASSERT_TRUE(store("After"));
    EXPECT_EQ(QString("Before"), shown()) << "read once, until the view is rebuilt";
    view->Rebuild();
    EXPECT_EQ(QString("After"), shown());
    doc.RemoveView(view);
    view->DestroyWindow();
}

// A TEST_P case runs only when its fixture is instantiated, which this line does for CardPreview.
ZK_DB_ENGINE_TESTS(CardPreview);

// A report page of two cards side by side.
class TwoCardsView : public GPageView {
    DECLARE_DYNCREATE(TwoCardsView)
protected:
    void BuildPage() override
    {
        // The page is emptied first, so building it again does not double the cards. The flag set
        // at the end marks the page as built.
        m_page.clear();
        for (int i = 1; i <= 2; ++i) {
            auto *record = new db::DBGenericDataObject;
            record->set("CARDTYPE", 3);
            record->set("CARDNAME", ZKString("Sheet"));
            record->set("name", ZKString::format("Report %d", i));
            record->set("number", ZKString::format("%d", 2000 + i));
            m_page.body()->add(new GCard(record, true), true);
        }
        m_bPageBuilt = true;
    }
};
IMPLEMENT_DYNCREATE(TwoCardsView, GPageView)

TEST_F(CardSheet, CardsOnAReportPageFitAtTheirTrueSize)
{
    zktest::FixedMetricsDC dc(600, true, CSize(10, 10));
    auto *record = new db::DBGenericDataObject;
    record->set("CARDTYPE", 3);
    record->set("CARDNAME", ZKString("Sheet"));
    GCard card(record, true);
    // A card is not scaled to its space: its 2031 pixels fit into 2100 and give 0, but not into
    // 2000, which gives -1. The size stays 2031 x 1275 after the failed fit.
    EXPECT_EQ(0, card.fit(&dc, CRect(0, 0, 2100, 2000)));
    EXPECT_EQ(-1, card.fit(&dc, CRect(0, 0, 2000, 2000)));
    EXPECT_EQ(CSize(2031, 1275), card.size());
    GCard copy(card);
    EXPECT_EQ(CSize(2031, 1275), copy.size());
    EXPECT_EQ(card.card().getTemplate(), copy.card().getTemplate());

    // Without a record the card still has the default size of 86 x 54 mm and draws its frame.
    GCard empty;
    EXPECT_EQ(0, empty.fit(&dc, CRect(0, 0, 5000, 5000)));
    EXPECT_EQ(CSize(2031, 1275), empty.size());
    dc.clearRecord();
    empty.draw(&dc, CRect(100, 100, 3000, 3000));
    const auto frames = dc.drawn(CDC::Drawn::Frame);
    ASSERT_EQ(1u, frames.size());
    // The frame starts at the corner of the given rectangle and keeps its true size, 100 + 2031 =
    // 2131 and 100 + 1275 = 1375, rather than stretching to 3000.
    EXPECT_EQ(CRect(100, 100, 2131, 1375), frames[0].rect);

    const std::string pdf = zktest::printOutputFolder(tmp) + "/cards-report.pdf";
    std::remove(pdf.c_str());
    mfc::setDefaultPrinterName(CString(pdf.c_str()));
    auto *report = new TwoCardsView;
    ASSERT_TRUE(
        report->Create(nullptr, CString("report"), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 2));
    ASSERT_TRUE(report->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr));
    report->DestroyWindow();
    ASSERT_EQ(1, zktest::pdfPageCount(pdf));
    const std::string text = zktest::pdfText(pdf);
    EXPECT_NE(std::string::npos, text.find("Report 1"));
    EXPECT_NE(std::string::npos, text.find("Report 2"));
    // Side by side at their real size: two frames of 2031 pixels on one band.
    // Side by side at their real size: two frames of 2031 pixels in one band of the page,
    // read at 600 dpi.
    const QImage top = zktest::pdfPageImage(pdf, 1, ReadDpi);
    ASSERT_FALSE(top.isNull());
    // Finds the top edge at 300 dpi, where one card is about 1015 pixels wide: more than 1500 dark
    // pixels in a row takes both cards. The row is doubled for the 600-dpi reading below, and -1
    // means no such row.
    const int y = [&] {
        for (int row = 0; row < top.height(); ++row)
            if (darkRow(top, row, 0, top.width()) > 1500)
                return row * 2;
        return -1;
    }();
    ASSERT_GE(y, 0);
    const QImage band = zktest::pdfPageArea(pdf, 1, 600, QRect(0, y, 4958, 1300));
    ASSERT_FALSE(band.isNull());
    // darkColumn sees a line from two columns away, so each edge shows up as a run of columns. A
    // new edge counts only more than 5 columns after the last; the touching edges at 2030 and 2031
    // show from 2028 to 2033 and give one entry.
    std::vector<int> edges;
    for (int x = 0; x < band.width(); ++x)
        if (darkColumn(band, x, 30, 1240) > 1100 && (edges.empty() || x > edges.back() + 5))
            edges.push_back(x);
    // The cards touch: the first one's right edge lies beside the second one's left edge.
    ASSERT_EQ(3u, edges.size());
    EXPECT_NEAR(2030, edges[1] - edges[0], 3);
    // The second card's right edge lies at 2031 + 2030 = 4061 from the first one's left edge. A
    // gap between the cards would give four edges, and a scaled card another distance.
    EXPECT_NEAR(2 * 2031 - 1, edges[2] - edges[0], 3);
}

} // namespace
