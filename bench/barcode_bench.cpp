// 10,000 Code 39 member codes encoded and drawn one module rectangle at a time through the
// device context, beside the same rectangles filled straight on a QPainter from patterns
// encoded beforehand.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <QImage>
#include <QPainter>

#include "lintrel/Barcode.h"

namespace {

constexpr int Codes = 10000;
constexpr int Module = 2;

std::vector<zeviq::ZKString> memberCodes()
{
    std::vector<zeviq::ZKString> codes;
    char text[16];
    for (int i = 0; i < Codes; ++i) {
        // The step of 37 makes each code distinct and keeps the number at seven digits, from
        // M1000000 for i = 0 to M1369963 for i = 9999, so every text has eight characters and fits
        // the buffer.
        std::snprintf(text, sizeof text, "M%07d", 1000000 + i * 37);
        codes.emplace_back(text);
    }
    return codes;
}

void BM_Code39EncodeAndDraw(benchmark::State &state)
{
    const auto codes = memberCodes();
    QImage image(400, 80, QImage::Format_RGB32);
    for (auto _ : state) {
        // Painter and device context are made anew in each pass, so their set-up is timed, but
        // once per 10,000 codes.
        QPainter painter(&image);
        CDC dc(&painter);
        Barcode39 code;
        for (const auto &text : codes) {
            code.Encode(text);
            code.Draw(&dc, 10, 10, 60, 60, RGB(0, 0, 0), RGB(255, 255, 255), Module);
        }
    }
    // Counts codes, not passes, so the reported rate is codes per second and compares directly
    // with the other benchmark's.
    state.SetItemsProcessed(state.iterations() * Codes);
}
BENCHMARK(BM_Code39EncodeAndDraw)->Unit(benchmark::kMillisecond);

// The floor: the same module rectangles, already worked out, filled on the painter.
void BM_Code39BareFill(benchmark::State &state)
{
    std::vector<std::vector<unsigned char>> patterns;
    int ratio = 3;
    for (const auto &text : memberCodes()) {
        Barcode39 code;
        code.Encode(text);
        std::vector<unsigned char> elements;
        for (int i = 0; i < code.GetBufferLength(); ++i) {
            elements.push_back(code.GetAt(i));
        }
        patterns.push_back(std::move(elements));
    }
    QImage image(400, 80, QImage::Format_RGB32);
    const QColor bar(0, 0, 0);
    const QColor space(255, 255, 255);
    for (auto _ : state) {
        QPainter painter(&image);
        for (const auto &elements : patterns) {
            // Each code starts again at x = 10 and paints over the one before, so one small image
            // serves them all.
            int x = 10;
            for (unsigned char e : elements) {
                int modules = (e & Barcode::Wide) ? ratio : 1;
                // Filled module by module, not as one wide rectangle, to keep the number of fills:
                // a wide element at x = 10 is filled at 10, 12 and 14 and leaves x at 16.
                for (int m = 0; m < modules; ++m, x += Module) {
                    painter.fillRect(x, 10, Module, 50, (e & Barcode::Bar) ? bar : space);
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Codes);
}
BENCHMARK(BM_Code39BareFill)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
