// A picture asked for through the image cache beside loading it from its file each time: a
// 1024 x 768 JPEG, as kiosks show member photos and backgrounds. And the back office's start
// page pictures laid out again, as each rebuild does, by a layout that keeps what it decoded
// beside a new one that decodes every file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "TempFolder.h"
#include "lintrel/StartPage.h"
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

std::vector<zeviq::ZKString> startPagePictures()
{
    std::vector<zeviq::ZKString> files;
    for (const auto &entry :
         std::filesystem::directory_iterator(std::string(ZK_RESOURCE_DIR) + "/quorral"))
        if (entry.path().extension() == ".png")
            files.emplace_back(entry.path().string());
    return files;
}

void addAll(CStartPageLayout &layout, const std::vector<zeviq::ZKString> &files)
{
    layout.removeAllPictures();
    unsigned id = 1;
    for (const zeviq::ZKString &file : files)
        layout.addPicture(file, id++, true);
    layout.loadImages();
}

void BM_StartPageRebuildKeepingPictures(benchmark::State &state)
{
    const std::vector<zeviq::ZKString> files = startPagePictures();
    CStartPageLayout layout(3, 2);
    addAll(layout, files);
    if (files.empty() || layout.getImageCount() != static_cast<int>(files.size())) {
        state.SkipWithError("the pictures did not load");
        return;
    }
    for (auto _ : state)
        addAll(layout, files);
}
BENCHMARK(BM_StartPageRebuildKeepingPictures)->Unit(benchmark::kMicrosecond);

void BM_StartPageRebuildDecodingPictures(benchmark::State &state)
{
    const std::vector<zeviq::ZKString> files = startPagePictures();
    for (auto _ : state) {
        CStartPageLayout layout(3, 2);
        addAll(layout, files);
        if (layout.getImageCount() != static_cast<int>(files.size())) {
            state.SkipWithError("the pictures did not load");
            return;
        }
    }
}
BENCHMARK(BM_StartPageRebuildDecodingPictures)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the image plugins are found through the application
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
