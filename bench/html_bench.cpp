// A 2,000-character message of the suite's HTML measured by the HTML label on one line and
// wrapped, and its message box laid out (with the rounds the layout takes), beside Qt's own
// rich-text layout of the same text wrapped to the same width.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include "lintrel/CHtmlMessageBox.h"
#include "lintrel/CHtmlStatic.h"
#include "zeviq/ZKQt.h"

namespace {

constexpr int WrapWidth = 400;

zeviq::ZKString message()
{
    std::string text;
    for (int i = 0; text.size() < 2000; ++i) {
        text += "The card of <b>member " + std::to_string(1000 + i) +
                "</b> expires on <font color=\"#c00\">31 December</font>; renew it at the desk. ";
    }
    return zeviq::ZKString(text.substr(0, 2000));
}

LOGFONT messageFont()
{
    LOGFONT lf;
    lf.lfHeight = -12;
    SetFaceName(lf, "Liberation Sans");
    return lf;
}

// A device context on a picture at the screen's usual resolution.
struct Surface {
    Surface() : image(1, 1, QImage::Format_RGB32), painter(&image), dc(&painter) {}
    QImage image;
    QPainter painter;
    CDC dc;
};

void measure(benchmark::State &state, CHtmlStatic::MeasureMode mode)
{
    const zeviq::ZKString text = message();
    Surface surface;
    CHtmlStatic label;
    CSize size;
    for (auto _ : state) {
        size = CSize(WrapWidth, 0);
        int lines = 0;
        label.measureText(surface.dc, messageFont(), text, size, lines, mode);
        benchmark::DoNotOptimize(size);
    }
    state.counters["width"] = static_cast<double>(size.cx);
    state.counters["height"] = static_cast<double>(size.cy);
}

void BM_HtmlMeasureOneLine(benchmark::State &state) { measure(state, CHtmlStatic::MeasureLine); }
BENCHMARK(BM_HtmlMeasureOneLine)->Unit(benchmark::kMicrosecond);

void BM_HtmlMeasureWrapped(benchmark::State &state) { measure(state, CHtmlStatic::MeasureWrapped); }
BENCHMARK(BM_HtmlMeasureWrapped)->Unit(benchmark::kMicrosecond);

void BM_HtmlMessageBoxLayout(benchmark::State &state)
{
    CHtmlMessageBox box(message(), MB_OKCANCEL | MB_ICONWARNING, 0, 10);
    Surface surface;
    CHtmlMessageBox::Layout layout;
    for (auto _ : state) {
        layout = box.layout(surface.dc, messageFont(), 1920);
        benchmark::DoNotOptimize(layout);
    }
    state.counters["rounds"] = layout.rounds;
    state.counters["width"] = static_cast<double>(layout.text.cx);
    state.counters["height"] = static_cast<double>(layout.text.cy);
}
BENCHMARK(BM_HtmlMessageBoxLayout)->Unit(benchmark::kMicrosecond);

// Qt's rich text, wrapped to the same width: what the label does not use.
void BM_QtRichTextWrapped(benchmark::State &state)
{
    const QString html = zeviq::toQString(message());
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    QSizeF size;
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setHtml(html);
        document.setTextWidth(WrapWidth);
        size = document.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}
BENCHMARK(BM_QtRichTextWrapped)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
