// HTML reports and direct printing at size: writing a report of N rows of 6 cells through the
// writers, showing it in the report view, and printing N lines straight into a 600-dpi PDF
// file (pages per second); 10,000 and 20,000 rows, so the growth shows.
#include <benchmark/benchmark.h>

#include "BenchGui.h"

#include <cstdlib>
#include <sys/resource.h>

#include <QApplication>

#include "TempFolder.h"
#include "lintrel/HtmlReportDoc.h"
#include "lintrel/HtmlReportView.h"
#include "lintrel/XPrinter.h"
#include "mfc/CFrameWnd.h"

namespace {

using zeviq::ZKString;

using benchgui::app;

using benchgui::peakMegabytes;

// A document whose content is one table. Each begin call is closed by its end call in reverse
// order, and the row count alone sets the size of the output.
class RowsReport : public HtmlReportDoc {
public:
    // Both benchmarks keep the report as a local variable, so the framework must not delete it
    // when its last view goes.
    explicit RowsReport(int rows) : m_rows(rows) { m_bAutoDelete = FALSE; }
    unsigned generate() override
    {
        reportBegin(u"Members");
        bodyBegin();
        tableBegin();
        for (int i = 0; i < m_rows; ++i) {
            // Row 0 gets an empty class, row 1 "odd", row 2 an empty one again.
            tableRowBegin(i % 2 ? u"odd" : u"");
            // Zero padding keeps the cell six characters wide at both sizes: 0 gives 000000 and
            // 19999 gives 019999.
            td(ZKString::format("%06d", i), u"num");
            td(u"Jane & John O'Neill");
            td(u"12 Harbour Road");
            td(u"Bristol");
            td(u"2026-12-27");
            td(u"\u00a3 42.50", u"num");
            tableRowEnd();
        }
        tableEnd();
        bodyEnd();
        reportEnd();
        return 0;
    }

private:
    int m_rows;
};

void BM_WriteReport(benchmark::State &state)
{
    app();
    zktest::TempFolder folder;
    ::setenv("TMPDIR", folder.path().c_str(), 1);
    for (auto _ : state) {
        // A new document for each iteration, so its construction and destruction are timed with
        // the writing.
        RowsReport report(static_cast<int>(state.range(0)));
        if (!report.OnNewDocument()) {
            state.SkipWithError("the report was not written");
            // Leaves the loop without returning, so that TMPDIR is still unset below.
            break;
        }
    }
    // The rows of one iteration are multiplied by the iterations and divided by the time: 5
    // iterations of 10,000 rows in 2 seconds give 25,000 rows/s.
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = peakMegabytes();
    ::unsetenv("TMPDIR");
}
BENCHMARK(BM_WriteReport)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ShowReport(benchmark::State &state)
{
    app();
    zktest::TempFolder folder;
    ::setenv("TMPDIR", folder.path().c_str(), 1);
    RowsReport report(static_cast<int>(state.range(0)));
    // Generated once before the timing; the loop measures only the reload and the events handled
    // after it.
    report.OnNewDocument();
    auto *view = new HtmlReportView;
    CCreateContext context;
    context.m_pCurrentDoc = &report;
    view->Create(nullptr, CString("report"), WS_VISIBLE, CRect(0, 0, 1024, 768), nullptr, 1,
                 &context);
    for (auto _ : state) {
        view->reload();
        // Inside the timed loop, so that work the reload leaves in the event queue counts too.
        QApplication::processEvents();
    }
    state.counters["peak_MB"] = peakMegabytes();
    // The view goes while the report its context points to still exists.
    view->DestroyWindow();
    ::unsetenv("TMPDIR");
}
BENCHMARK(BM_ShowReport)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PrintLines(benchmark::State &state)
{
    app();
    zktest::TempFolder folder;
    ZKString pdf(folder.file("lines.pdf"));
    int pages = 0;
    for (auto _ : state) {
        XPrinter printer;
        printer.open(pdf, 1);
        printer.setPageMargin(GMargin(10, 10, 15, 15));
        printer.setFont(u"Arial", 10, 0, 0);
        printer.startDoc(u"lines");
        CRect area;
        printer.getPrintRect(area);
        printer.startPage();
        // Set again in each iteration, so the counter holds the pages of one document, not a
        // running sum.
        pages = 1;
        // 10-point lines at 600 dpi: 80 to a page inside the margins.
        for (int i = 0, onPage = 0; i < state.range(0); ++i, ++onPage) {
            // Tested before a line is printed, so a page starts only when a line needs it: 10,000
            // lines fill exactly 125 pages, 20,000 fill 250, with no empty page at the end.
            if (onPage == 80) {
                printer.endPage();
                printer.startPage();
                onPage = 0;
                ++pages;
            }
            printer.putline(
                ZKString::format("%06d  Jane & John O'Neill  12 Harbour Road  Bristol", i), 0);
        }
        printer.endDoc();
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_PrintLines)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
