// A full 1920 x 1080 kiosk-like repaint through CXMemDC and XDC beside the same picture drawn
// with a bare QPainter, and a colour-name look-up beside Qt's own colour names.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "lintrel/CXMemDC.h"
#include "lintrel/Colors.h"
#include "lintrel/XDC.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int Columns = 4;
constexpr int Rows = 3;

// The picture is smaller than the screen, so both benchmarks have to scale it up, by 1.875 across
// (1920 / 1024) and about 1.41 down (1080 / 768).
QImage background()
{
    QImage image(1024, 768, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 1024, 768);
    g.setColorAt(0, QColor(20, 40, 120));
    g.setColorAt(1, QColor(120, 180, 240));
    p.fillRect(image.rect(), g);
    return image;
}

QImage button()
{
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(QColor(240, 200, 80));
    return image;
}

// Cells run row by row. The 4 columns and 3 gaps take 1320 pixels, which leaves a margin of 300 on
// each side; cell 5 is in column 1 of row 1, so its corner is at 640, 540.
QRect cell(int i)
{
    const int w = 300, h = 200, gap = 40;
    const int left = (Width - Columns * w - (Columns - 1) * gap) / 2;
    return QRect(left + (i % Columns) * (w + gap), 300 + (i / Columns) * (h + gap), w, h);
}

void BM_KioskRepaint_XDC(benchmark::State &state)
{
    QImage screen(Width, Height, QImage::Format_RGB32);
    QPainter painter(&screen);
    CDC target(&painter);
    CBitmap back(background()), picture(button());
    CDC backDC, pictureDC;
    backDC.CreateCompatibleDC(&target);
    backDC.SelectObject(&back);
    pictureDC.CreateCompatibleDC(&target);
    pictureDC.SelectObject(&picture);
    const GFont title(u"Arial", 40, GFont::Bold, RGB(255, 255, 255));
    const GFont label(u"Arial", 16, 0, RGB(255, 255, 255));
    for (auto _ : state) {
        // A new memory context is made and destroyed in every pass, so its set-up and its
        // destructor both count as part of the frame. dc is declared after mem and so is destroyed
        // before it.
        CXMemDC mem(&target);
        XDC dc(mem);
        mem.StretchBlt(0, 0, Width, Height, &backDC, 0, 0, 1024, 768, SRCCOPY);
        CRect titleRect(0, 40, Width, 160);
        dc.drawText(u"Welcome to the club", titleRect, 0x045, title, XDC::KeepTextColor);
        CRect scanRect(0, 170, Width, 260);
        dc.drawText(u"Please scan your card", scanRect, 0x025, label, XDC::KeepTextColor);
        dc.drawBox(CRect(100, 280, Width - 100, Height - 60), RGB(255, 255, 255), 3,
                   RGB(30, 60, 140), 12);
        for (int i = 0; i < Columns * Rows; ++i) {
            const QRect c = cell(i);
            // QRect::right() and bottom() name the last pixel inside, while CRect holds the edge
            // just past it, hence the + 1: cell 0 has right() 599 and its box ends at 600.
            dc.drawBox(CRect(c.left(), c.top(), c.right() + 1, c.bottom() + 1), RGB(255, 255, 255),
                       2, 0xFFFFFFFF, 8);
            mem.BitBlt(c.left() + 50, c.top() + 10, 200, 150, &pictureDC, 0, 0, SRCCOPY);
            CRect text(c.left(), c.top() + 165, c.right() + 1, c.bottom() + 1);
            dc.drawText(u"Gym", text, 0x101, label, XDC::KeepTextColor);
        }
    }
    state.counters["ms/frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KioskRepaint_XDC)->Unit(benchmark::kMillisecond);

void BM_KioskRepaint_BareQPainter(benchmark::State &state)
{
    QImage screen(Width, Height, QImage::Format_RGB32);
    QPainter onScreen(&screen);
    const QImage back = background(), picture = button();
    QFont title(QStringLiteral("Arial"));
    // The sizes 40 and 16 given to GFont above, times 96 / 72, come to 53.3 and 21.3, here cut to
    // whole pixels.
    title.setPixelSize(53);
    title.setBold(true);
    QFont label(QStringLiteral("Arial"));
    label.setPixelSize(21);
    for (auto _ : state) {
        QImage buffer(Width, Height, QImage::Format_RGB32);
        {
            QPainter p(&buffer);
            p.drawImage(QRect(0, 0, Width, Height), back);
            p.setFont(title);
            // The shadow goes first so that the white title covers it. Its rectangle starts 2
            // pixels further in but ends at the same right and bottom edges, 1920 and 160, so the
            // centred text moves by only 1 pixel: its middle is at 961, 101 instead of 960, 100.
            p.setPen(QColor(200, 200, 200));
            p.drawText(QRect(2, 42, Width - 2, 118), Qt::AlignCenter | Qt::TextWordWrap,
                       QStringLiteral("Welcome to the club"));
            p.setPen(Qt::white);
            p.drawText(QRect(0, 40, Width, 120), Qt::AlignCenter | Qt::TextWordWrap,
                       QStringLiteral("Welcome to the club"));
            QPainterPath path;
            path.addText(QPointF(800, 230), label, QStringLiteral("Please scan your card"));
            p.fillPath(path, Qt::white);
            p.strokePath(path, QPen(Qt::black, 1));
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(QColor(30, 60, 140));
            // Qt centres the pen on the outline, so the rectangle lies a little inside the other
            // benchmark's box of 100 to 1820 by 280 to 1020, which brings the outer edge of the
            // 3-pixel line close to it.
            p.drawRoundedRect(QRect(101, 281, Width - 203, Height - 343), 12, 12);
            p.setFont(label);
            for (int i = 0; i < Columns * Rows; ++i) {
                const QRect c = cell(i);
                p.setPen(QPen(Qt::white, 2));
                // The blue brush of the large box is still set and would fill the cells.
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(c.adjusted(1, 1, -1, -1), 8, 8);
                p.drawImage(c.left() + 50, c.top() + 10, picture);
                p.drawText(QRect(c.left(), c.top() + 165, c.width(), 35), Qt::AlignHCenter,
                           QStringLiteral("Gym"));
            }
        }
        onScreen.drawImage(0, 0, buffer);
    }
    state.counters["ms/frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KioskRepaint_BareQPainter)->Unit(benchmark::kMillisecond);

// The spellings differ in case, spaces and form. LightGoldenrod3, gray57 and the unknown name are
// not among Qt's SVG colour names, so QColor answers those three with an invalid colour.
const char16_t *const kNames[] = {
    u"white",  u"DarkSlateGray", u"dark slate gray", u"navy",           u"LightGoldenrod3",
    u"gray57", u"#1e90ff",       u"tomato",          u"no such colour", u"MediumSeaGreen"};

void BM_GetColorByName(benchmark::State &state)
{
    std::vector<zeviq::ZKString> names(std::begin(kNames), std::end(kNames));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetColorByName(names[i], 0));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_GetColorByName);

void BM_QColorFromName(benchmark::State &state)
{
    std::vector<QString> names;
    for (const char16_t *n : kNames) {
        // Conversion and the removal of spaces are done before the loop, so neither is in the
        // measured time.
        names.push_back(QString::fromUtf16(n).remove(u' '));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QColor::fromString(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_QColorFromName);

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QGuiApplication is constructed, so the variable must be
    // set before that. It replaces any value from the environment, and the benchmark runs without
    // a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
