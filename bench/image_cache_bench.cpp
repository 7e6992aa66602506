// A picture asked for through the image cache beside loading it from its file each time: a
// 1024 x 768 JPEG, as kiosks show member photos and backgrounds.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "TempFolder.h"
#include "lintrel/XImage.h"

namespace {

// A photo-like picture: a gradient with some shapes, so the JPEG is not trivially small.
const zktest::TempFolder &photoFolder()
{
    static zktest::TempFolder folder;
    static bool written = [] {
        QImage image(1024, 768, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 1024, 768);
        gradient.setColorAt(0, QColor(30, 60, 200));
        gradient.setColorAt(1, QColor(240, 200, 40));
        painter.fillRect(image.rect(), gradient);
        for (int i = 0; i < 40; ++i) {
            painter.setBrush(QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
            painter.drawEllipse(QPoint((i * 97) % 1024, (i * 61) % 768), 40 + i, 30 + i);
        }
        painter.end();
        return image.save(QString::fromStdString(folder.file("photo.jpg")), "JPEG", 90);
    }();
    (void)written;
    return folder;
}

zeviq::ZKString photoPath() { return zeviq::ZKString(photoFolder().file("photo.jpg")); }

void BM_CacheFindOrCreate(benchmark::State &state)
{
    CachedImageManager cache;
    zeviq::ZKString path = photoPath();
    if (!cache.findOrCreate(path)->isLoaded()) {
        state.SkipWithError("the photo did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.findOrCreate(path));
    }
}
BENCHMARK(BM_CacheFindOrCreate);

void BM_XImageLoad(benchmark::State &state)
{
    zeviq::ZKString path = photoPath();
    XImage image;
    for (auto _ : state) {
        if (!image.load(path, 0)) {
            state.SkipWithError("the photo did not load");
            return;
        }
    }
}
BENCHMARK(BM_XImageLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the image plugins are found through the application
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
