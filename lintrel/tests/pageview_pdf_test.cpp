// A page view's list printed for real: a header, a 300-row grid with a photo column and a
// footer, through the direct-print command into a 600-dpi PDF file, read back with the PDF
// tools: the page count, every row once and in order, the header on every page, the font, and
// no ink in the margins.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "PdfFiles.h"
#include "TempFolder.h"
#include "lintrel/GGrid.h"
#include "lintrel/GPageView.h"
#include "lintrel/GTextBox.h"
#include "mfc/CPrintInfo.h"

namespace {

constexpr int Rows = 300;

// Member numbers, names and photos; the photos are PNG files in a folder the test gives.
class MemberListView : public GPageView {
    DECLARE_DYNCREATE(MemberListView)
public:
    std::vector<std::string> photos;

    const GPage &page() const { return m_page; }

protected:
    void BuildPage() override
    {
        m_page.clear();
        m_page.setDefaultFont(m_font);
        m_page.header()->addString(zeviq::ZKString(u"Members of the riding club"));
        auto *grid = new GGrid;
        for (const char16_t *title : {u"Number", u"Name", u"Photo"}) {
            grid->addColumn()->setText(zeviq::ZKString(title));
        }
        for (int i = 1; i <= Rows; ++i) {
            GGridRow *row = grid->addRow();
            char number[16];
            std::snprintf(number, sizeof number, "M%03d", i);
            row->cell(0)->setText(zeviq::ZKString(number));
            row->cell(1)->setText(zeviq::ZKString(("Member " + std::to_string(i)).c_str()));
            const std::string &photo = photos[static_cast<size_t>(i) % photos.size()];
            row->cell(2)->setContents(new GPicture(zeviq::ZKString(photo.c_str()), 32, 32));
        }
        m_page.addParagraph(grid, GPage::SectionBody);
        m_page.footer()->addString(zeviq::ZKString(u"Printed for the committee"));
        m_bPageBuilt = true;
    }
};
IMPLEMENT_DYNCREATE(MemberListView, GPageView)

// How many dark pixels lie in the band of a page image.
int inkIn(const QImage &image, const QRect &band)
{
    const QImage page = image.convertToFormat(QImage::Format_Grayscale8);
    int ink = 0;
    const QRect r = band.intersected(page.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = r.left(); x <= r.right(); ++x) {
            ink += line[x] < 200 ? 1 : 0;
        }
    }
    return ink;
}

TEST(PageViewPdf, AThreeHundredRowListPrintsEveryRowOnceUnderTheHeaderOnEachPage)
{
    zktest::TempFolder folder;
    const std::string pdf = zktest::printOutputFolder(folder) + "/pageview-members.pdf";
    std::remove(pdf.c_str());
    mfc::setDefaultPrinterName(CString(pdf.c_str()));

    auto *view = new MemberListView;
    for (QColor colour : {QColor(200, 40, 40), QColor(40, 120, 200)}) {
        QImage photo(200, 100, QImage::Format_RGB32);
        photo.fill(colour);
        const std::string file =
            folder.file("photo" + std::to_string(view->photos.size()) + ".png");
        ASSERT_TRUE(photo.save(QString::fromStdString(file), "PNG"));
        view->photos.push_back(file);
    }
    ASSERT_TRUE(
        view->Create(nullptr, CString("members"), WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 1));
    ASSERT_TRUE(view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr));
    const int pages = static_cast<int>(view->page().getPageCount());
    view->DestroyWindow();
    mfc::setDefaultPrinterName(CString());

    ASSERT_GT(pages, 2);
    EXPECT_EQ(zktest::pdfPageCount(pdf), pages);

    // The rows in order, none lost or doubled where a page ends; the header on each page and
    // the footer too.
    const std::string text = zktest::pdfText(pdf);
    std::vector<int> numbers;
    const std::regex number("M([0-9]{3})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stoi((*it)[1]));
    }
    std::vector<int> expected;
    for (int i = 1; i <= Rows; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(numbers, expected);
    std::istringstream sheets(text);
    std::string sheet;
    int sheetCount = 0;
    while (std::getline(sheets, sheet, '\f') && sheetCount < pages) {
        ++sheetCount;
        SCOPED_TRACE(sheetCount);
        EXPECT_NE(sheet.find("Members of the riding club"), std::string::npos);
        EXPECT_NE(sheet.find("Printed for the committee"), std::string::npos);
    }
    EXPECT_EQ(sheetCount, pages);

    // "Arial" is Liberation Sans.
    EXPECT_NE(zktest::pdfFonts(pdf).find("LiberationSans"), std::string::npos)
        << zktest::pdfFonts(pdf);

    // At 150 dpi 15 mm are 88 pixels and 10 mm 59: nothing is printed there (a pixel less
    // for the edge of a glyph's smoothing).
    constexpr int Dpi = 150;
    const int side = 15 * Dpi * 10 / 254 - 1;
    const int topBottom = 10 * Dpi * 10 / 254 - 1;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QImage image = zktest::pdfPageImage(pdf, p, Dpi);
        ASSERT_FALSE(image.isNull());
        const int w = image.width();
        const int h = image.height();
        EXPECT_GT(inkIn(image, QRect(0, 0, w, h)), 0);
        EXPECT_EQ(inkIn(image, QRect(0, 0, side, h)), 0);
        EXPECT_EQ(inkIn(image, QRect(w - side, 0, side, h)), 0);
        EXPECT_EQ(inkIn(image, QRect(0, 0, w, topBottom)), 0);
        EXPECT_EQ(inkIn(image, QRect(0, h - topBottom, w, topBottom)), 0);
    }
}

} // namespace
