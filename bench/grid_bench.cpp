// Page layout at size: a grid of N rows and 6 columns (one that shrinks, one that expands)
// between a header and a footer, laid out and paginated on the fixed-metrics device and on a
// 600-dpi PDF printer (time and peak memory; 10,000 and 20,000 rows, so the growth shows), and
// its pages printed into the PDF file (pages per second).
#include <benchmark/benchmark.h>

#include "BenchGui.h"

#include <cstdlib>
#include <memory>
#include <sys/resource.h>

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include "FixedMetricsDC.h"
#include "TempFolder.h"
#include "lintrel/GGrid.h"
#include "lintrel/GPage.h"
#include "mfc/CPrintInfo.h"

namespace {

using zeviq::ZKString;

using benchgui::app;

using benchgui::peakMegabytes;

// A4 at 600 dpi inside margins of 15 and 10 mm.
const CRect PrintArea(354, 236, 4958 - 354, 7017 - 236);

// Every row has the same text except for its number, padded to six digits (row 42 is 000042), so
// column 0 has equally many digits in all rows. The long text sits in the column that is allowed
// to shrink.
std::unique_ptr<GPage> memberList(int rows)
{
    auto page = std::make_unique<GPage>();
    page->setDefaultFont(GFont(u"Arial", 10));
    page->header()->addString(u"Members by name", GFont(u"Arial", 14, GFont::Bold));
    page->footer()->addString(u"Harbour Swimming Club");
    auto *grid = new GGrid;
    grid->setFont(GFont(u"Arial", 10));
    grid->setColumnCount(6);
    grid->column(1)->setShrink(true);
    grid->column(5)->setExpand(true);
    grid->setMinWidthPercent(100);
    for (int i = 0; i < rows; ++i) {
        GGridRow *row = grid->addRow();
        row->cell(0)->setText(ZKString::format("%06d", i));
        row->cell(1)->setText(u"Jane and John O'Neill of the Harbour Swimming Club, both members "
                              u"since the club began");
        row->cell(2)->setText(u"12 Harbour Road");
        row->cell(3)->setText(u"Bristol");
        row->cell(4)->setText(u"2026-12-27");
        row->cell(5)->setText(u"42.50");
    }
    page->addParagraph(grid, GPage::SectionBody);
    return page;
}

void BM_LayOutFixedMetrics(benchmark::State &state)
{
    app();
    zktest::FixedMetricsDC dc(600, true, CSize(4958, 7017));
    size_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = memberList(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        page->fit(&dc, PrintArea);
        pages = page->getPageCount();
        state.PauseTiming();
        // Freed by hand while the clock is stopped; left to the end of the scope, the destruction
        // of all the rows would be timed.
        page.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_LayOutFixedMetrics)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A printer device context on a PDF file at 600 dpi, as the print sequence makes one.
struct PdfPrinter {
    // The printer is set up before begin(), because begin() starts the output with the settings
    // the printer has at that moment. The device context comes last, since it is built on the
    // active painter.
    explicit PdfPrinter(const std::string &file)
    {
        mfc::setUpPrinter(printer, CString(ZKString(file)));
        painter.begin(&printer);
        dc = std::make_unique<CDC>(&painter);
    }
    // The reverse of the constructor: the context goes before the painter it was built on, and
    // end() completes the PDF while the printer still exists.
    ~PdfPrinter()
    {
        dc.reset();
        painter.end();
    }
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    std::unique_ptr<CDC> dc;
};

void BM_LayOutPdfPrinter(benchmark::State &state)
{
    app();
    zktest::TempFolder folder;
    // One printer serves all passes, since the loop only lays out and never draws a page. It is
    // declared after the folder, so the PDF is closed before the folder object is destroyed.
    PdfPrinter pdf(folder.file("layout.pdf"));
    size_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = memberList(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        page->fit(pdf.dc.get(), PrintArea);
        pages = page->getPageCount();
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_LayOutPdfPrinter)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Building and fitting run with the clock stopped, so the time is that of drawing. The printer is
// local to the pass and is destroyed after the last ResumeTiming, so finishing the PDF is timed as
// well.
void BM_PrintPages(benchmark::State &state)
{
    app();
    zktest::TempFolder folder;
    size_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = memberList(static_cast<int>(state.range(0)));
        PdfPrinter pdf(folder.file("pages.pdf"));
        page->fit(pdf.dc.get(), PrintArea);
        pages = page->getPageCount();
        state.ResumeTiming();
        for (size_t i = 0; i < pages; ++i) {
            // Beginning the painter already opened the first page, so 3 pages need 2 calls; one
            // more before page 0 would leave a blank sheet in front.
            if (i > 0) {
                pdf.printer.newPage();
            }
            page->draw(pdf.dc.get(), PrintArea, static_cast<int>(i));
        }
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(pages);
    // The page count is that of one pass; this flag multiplies it by the number of iterations
    // before dividing by the time.
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_PrintPages)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
