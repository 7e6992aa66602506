// Card drawing and printing beside the least work a correct result needs:
// - a card front (a 1012 x 638 background, a photo, six texts, one turned and one shadowed, a
//   Code 39 barcode, a border) drawn 1,000 times into a 600-dpi picture by Card::Render, beside
//   the same primitives drawn straight with QPainter from precomputed rectangles, fonts and
//   pictures (goal: within 1.5x);
// - 2,000 and 4,000 cards printed in the grid on A4 at 600 dpi into a PDF file: pages per second
//   and the process's peak memory (goal: 4,000 within 2.2x of 2,000). Run the two sizes in
//   separate processes (--benchmark_filter) for their peak memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <sys/resource.h>

#include <memory>

#include "TempFolder.h"
#include "dorvex/DBGenericDataObject.h"
#include "lintrel/Barcode.h"
#include "mfc/CDC.h"
#include "mfc/CPrintInfo.h"
#include "pellum/Card.h"
#include "pellum/CardPrintDoc.h"
#include "pellum/CardPrintView.h"
#include "pellum/CardTemplate.h"
#include "pellum/PellumConfig.h"

using zeviq::ZKString;

namespace {

const zktest::TempFolder &folder()
{
    static const zktest::TempFolder f;
    return f;
}

std::string picture(const char *name, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 3) % 256, (y * 5) % 256, (x + y) % 256));
    const std::string path = folder().file(name);
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

// The benchmark's design, written once as a card file of the custom type.
void writeDesign()
{
    static const bool written = [] {
        thePellumConfig.setDataDir(ZKString(folder().file("data")));
        thePellumConfig.setCardsDir(ZKString(folder().file("cards")));
        const std::string background = picture("background.png", 1012, 638);
        picture("photo.png", 300, 400);
        CardTemplate design(3, "Bench");
        CardSection &side = design.layout(0).getMainSection();
        side.setImageFile(ZKString(background));
        side.loadImage();
        auto add = [&](const char *name, int type, double x, double y, double w, double h) {
            CardSection *s = design.layout(0).addSection(name);
            s->type(type);
            s->xpos(x);
            s->ypos(y);
            s->width(w);
            s->height(h);
            return s;
        };
        add("photo", CardSection::Photo, 60, 5, 22, 28)->imageName("${PHOTO}");
        add("name", CardSection::Text, 4, 4, 54, 7)->text("${name}");
        add("number", CardSection::Text, 4, 12, 54, 5)->text("No. ${number}");
        add("type", CardSection::Text, 4, 18, 54, 5)->text("${type}");
        add("expiry", CardSection::Text, 4, 24, 54, 5)->text("Valid to ${expiry}");
        CardSection *turned = add("turned", CardSection::Text, 82, 5, 4, 40);
        turned->text("${club}");
        turned->angle(90);
        CardSection *shadowed = add("shadow", CardSection::Text, 4, 30, 54, 6);
        shadowed->text("MEMBER");
        shadowed->shadow(true);
        shadowed->size(12);
        add("barcode", CardSection::Barcode, 4, 38, 60, 13)->text("${number}");
        design.writeToFile(ZKString(folder().file("cards/custom/Bench.card")));
        return true;
    }();
    (void)written;
}

db::DBGenericDataObject *member(int i)
{
    auto *r = new db::DBGenericDataObject;
    r->set("CARDTYPE", 3);
    r->set("CARDNAME", ZKString("Bench"));
    r->set("name", ZKString::format("Member Number %d", i));
    r->set("number", ZKString::format("%06d", 100000 + i));
    r->set("type", ZKString("Gold"));
    r->set("expiry", ZKString("31/12/2027"));
    r->set("club", ZKString("Riverside Club"));
    r->set("CARDPHOTO", ZKString(folder().file("photo.png")));
    return r;
}

QImage page600()
{
    QImage image(2100, 1400, QImage::Format_RGB32);
    image.setDotsPerMeterX(23622);
    image.setDotsPerMeterY(23622);
    image.fill(Qt::white);
    return image;
}

void BM_RenderCardFront(benchmark::State &state)
{
    writeDesign();
    Card card;
    card.load(member(1), true);
    QImage image = page600();
    for (auto _ : state) {
        QPainter painter(&image);
        CDC dc(&painter);
        for (int i = 0; i < 1000; ++i)
            card.Render(0, dc, CRect(0, 0, 2031, 1275), 1.0);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

// The floor: the same pictures, texts, bars and frame, from rectangles and fonts worked out
// once.
void BM_RenderCardFrontFloor(benchmark::State &state)
{
    writeDesign();
    const QImage background(QString::fromStdString(folder().file("background.png")));
    const QImage photo(QString::fromStdString(folder().file("photo.png")));
    auto px = [](double mm) { return static_cast<int>(600 * mm / 25.4); };
    QFont font("Liberation Sans");
    font.setPixelSize(px(8 * 25.4 / 72));
    QFont big = font;
    big.setPixelSize(px(12 * 25.4 / 72));
    Barcode39 code;
    code.Encode("100001");
    const int n = std::max(1, (px(60) - 1) / code.GetWidth(1));
    QImage bars(code.GetWidth(n), px(13), QImage::Format_RGB32);
    {
        bars.fill(Qt::white);
        QPainter p(&bars);
        CDC dc(&p);
        code.Draw(&dc, 0, 0, bars.height(), bars.height(), 0, 0xFFFFFF, n);
    }
    const QRect texts[] = {{px(4), px(4), px(54), px(7)},
                           {px(4), px(12), px(54), px(5)},
                           {px(4), px(18), px(54), px(5)},
                           {px(4), px(24), px(54), px(5)}};
    const char *const words[] = {"Member Number 1", "No. 100001", "Gold", "Valid to 31/12/2027"};
    QImage image = page600();
    for (auto _ : state) {
        QPainter painter(&image);
        for (int i = 0; i < 1000; ++i) {
            painter.drawImage(QRect(0, 0, 2031, 1275), background);
            painter.drawImage(QRect(px(60), px(5), px(22), px(28)), photo);
            painter.setFont(font);
            painter.setPen(Qt::black);
            for (int t = 0; t < 4; ++t)
                painter.drawText(texts[t], Qt::AlignCenter | Qt::TextWordWrap, words[t]);
            painter.save();
            painter.translate(px(82), px(45));
            painter.rotate(-90);
            painter.drawText(QRect(0, 0, px(40), px(4)), Qt::AlignCenter, "Riverside Club");
            painter.restore();
            painter.setFont(big);
            painter.drawText(QRect(px(4) + 1, px(30) + 1, px(54), px(6)), Qt::AlignCenter,
                             "MEMBER");
            painter.drawText(QRect(px(4), px(30), px(54), px(6)), Qt::AlignCenter, "MEMBER");
            painter.drawImage(QRect(px(4), px(38), px(60), px(13)), bars);
            painter.setPen(Qt::black);
            painter.drawRect(QRect(0, 0, 2030, 1274));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_PrintGrid(benchmark::State &state)
{
    writeDesign();
    const int cards = static_cast<int>(state.range(0));
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto *doc = new CardPrintDoc;
        doc->m_bAutoDelete = FALSE;
        auto *view = new CardPrintView;
        doc->AddView(view);
        for (int i = 0; i < cards; ++i) {
            auto *card = new Card;
            card->load(member(i), true);
            doc->add(card);
        }
        view->printInfo().printType = CardPrintInfo::Grid;
        view->Create(nullptr, CString("bench"), 0, CRect(0, 0, 800, 600), nullptr, 1);
        const std::string pdf = folder().file("print.pdf");
        mfc::setDefaultPrinterName(CString(pdf.c_str()));
        state.ResumeTiming();
        view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr);
        state.PauseTiming();
        pages += view->printedPages();
        doc->RemoveView(view);
        view->DestroyWindow();
        delete doc;
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["peak MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_RenderCardFront)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCardFrontFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintGrid)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
