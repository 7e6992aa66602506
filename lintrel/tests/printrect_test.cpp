// The printable rectangle inside a page's margins, on a device with given caps and on a real
// PDF printer with an unprintable border.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "CapsDC.h"
#include "PdfFiles.h"
#include "TempFolder.h"
#include "lintrel/GMargin.h"
#include "mfc/CDC.h"
#include "mfc/CPrintInfo.h"

namespace {

TEST(PrintableRect, MarginsBecomeDeviceUnitsMeasuredFromThePapersEdges)
{
    struct Case {
        int dpi;
        CSize area;
        CPoint offset;
        GMargin margin;
        CRect rect;
    };
    // 15 mm at 600 dpi are 354.33 units, 10 mm 236.22: both truncated.
    for (const Case &c : {
             Case{600, CSize(4960, 7016), CPoint(0, 0), GMargin(10, 10, 15, 15),
                  CRect(354, 236, 4606, 6780)},
             Case{600, CSize(4760, 6816), CPoint(100, 100), GMargin(10, 10, 15, 15),
                  CRect(254, 136, 4506, 6680)},
             // A border wider than the margin: the printable area's own edge.
             Case{600, CSize(4560, 6616), CPoint(400, 300), GMargin(10, 10, 15, 15),
                  CRect(0, 0, 4560, 6616)},
             Case{96, CSize(794, 1123), CPoint(0, 0), GMargin(0, 0, 0, 0), CRect(0, 0, 794, 1123)},
             Case{300, CSize(2480, 3508), CPoint(0, 0), GMargin(25, 0, 0, 25),
                  CRect(0, 295, 2185, 3508)},
         }) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, offset " << c.offset.x);
        CapsDC dc(c.dpi, c.area, c.offset);
        EXPECT_EQ(GetPrintableRect(dc, c.margin), c.rect);
    }
}

TEST(PrintableRect, OnAPdfPrinterWithAnUnprintableBorder)
{
    zktest::TempFolder folder;
    QPrinter printer;
    ASSERT_TRUE(mfc::setUpPrinter(printer, CString(folder.file("border.pdf").c_str())));
    // 36 and 72 points: 300 and 600 units at 600 dpi.
    printer.setPageMargins(QMarginsF(36, 72, 36, 72), QPageLayout::Point);
    QPainter painter(&printer);
    CDC dc(&painter);
    ASSERT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 300);
    ASSERT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 600);
    ASSERT_EQ(dc.GetDeviceCaps(HORZRES), 4358);
    ASSERT_EQ(dc.GetDeviceCaps(VERTRES), 5817);
    // left 354 - 300, top 236 - 600 (none left), right 300 + 4358 - 354, bottom the area's.
    EXPECT_EQ(GetPrintableRect(dc, GMargin(10, 10, 15, 15)), CRect(54, 0, 4304, 5817));
    painter.end();
}

} // namespace
