// The card library's hot paths beside the least work a correct result needs:
// - filling a ten-marker text for 100,000 records, beside appending the same getString results
//   by hand (goal: within 1.5x); and one text of 20,000 markers beside one of 10,000 (goal:
//   within 2.2x, linear);
// - loading a twelve-section design with a 200 KB picture held in the database, on SQLite and
//   on MariaDB, beside reading the same design's file (goal: within 1.5x on SQLite, 2x on
//   MariaDB); and reloading 50 templates of the registry.
// Run under scripts/test-services.sh for MariaDB, with --benchmark_enable_random_interleaving
// and repetitions, so that the sides alternate.
#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <vector>

#include "BenchDatabases.h"
#include "dorvex/DBGeneralDatabase.h"
#include "dorvex/DBGenericDataObject.h"
#include "pellum/Card.h"
#include "pellum/CardTemplate.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"

using zeviq::ZKString;

namespace {

constexpr int Records = 100000;
const char *const Fields[] = {"id",    "firstname", "lastname", "type",   "email",
                              "phone", "city",      "postcode", "expiry", "number"};

const std::vector<std::unique_ptr<db::DBGenericDataObject>> &records()
{
    static const auto all = [] {
        std::vector<std::unique_ptr<db::DBGenericDataObject>> r;
        for (int i = 0; i < Records; ++i) {
            auto record = std::make_unique<db::DBGenericDataObject>();
            for (const char *f : Fields)
                record->set(f, ZKString(f) + ZKString::valueOf(i));
            r.push_back(std::move(record));
        }
        return r;
    }();
    return all;
}

const ZKString &tenMarkers()
{
    static const ZKString text = [] {
        ZKString t;
        for (const char *f : Fields)
            t += ZKString(f) + ": ${" + f + "} ";
        return t;
    }();
    return text;
}

void BM_ExpandTenMarkers(benchmark::State &state)
{
    const auto &all = records();
    Card card;
    for (auto _ : state) {
        for (const auto &record : all) {
            card.setData(record.get(), false);
            ZKString out = card.expandFields(tenMarkers());
            benchmark::DoNotOptimize(out);
        }
    }
    card.setData(nullptr, false);
    state.SetItemsProcessed(state.iterations() * Records);
}

// The floor: the same texts appended from the same getString results.
void BM_ExpandTenMarkersFloor(benchmark::State &state)
{
    const auto &all = records();
    std::vector<ZKString> labels, names;
    for (const char *f : Fields) {
        labels.push_back(ZKString(f) + ": ");
        names.push_back(f);
    }
    for (auto _ : state) {
        for (const auto &record : all) {
            ZKString out;
            for (size_t i = 0; i < names.size(); ++i) {
                out += labels[i];
                out += record->getString(names[i]);
                out += u' ';
            }
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

void BM_ExpandLongText(benchmark::State &state)
{
    ZKString text;
    for (int i = 0; i < state.range(0); ++i)
        text += "${id}.";
    Card card;
    card.setData(records()[0].get(), false);
    for (auto _ : state) {
        ZKString out = card.expandFields(text);
        benchmark::DoNotOptimize(out);
    }
    card.setData(nullptr, false);
}

// A twelve-section design with a 200 KB picture, as a file and as a row of each engine.
struct Designs {
    std::string file;
    std::unique_ptr<db::DBGeneralDatabase> sqlite, mariadb;
};

Designs &designs()
{
    static Designs d = [] {
        Designs made;
        const zktest::TempFolder &folder = benchdb::folder();
        thePellumConfig.setDataDir(ZKString(folder.file("data")));
        QImage picture(600, 400, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
        const std::string png = folder.file("picture.png");
        picture.save(QString::fromStdString(png), "PNG");
        CardTemplate design(1, "Bench");
        design.layout(0).getMainSection().setImageFile(ZKString(png));
        design.layout(0).getMainSection().loadImage();
        for (int i = 0; i < 12; ++i) {
            CardSection *s = design.layout(0).addSection(ZKString::format("s%d", i));
            s->text(ZKString::format("${firstname} ${lastname} %d", i));
            s->xpos(i);
            s->width(30);
            s->height(5);
        }
        made.file = folder.file("Bench.card");
        design.writeToFile(ZKString(made.file));
        for (const char *engine : {"sqlite", "mariadb"}) {
            if (std::string(engine) == "mariadb" && benchdb::env("ZK_TEST_MYSQL_HOST").empty())
                continue;
            auto db = std::make_unique<db::DBGeneralDatabase>();
            if (db->open(benchdb::typeOf(engine), ZKString(benchdb::params(engine, "cards.db"))) !=
                0)
                continue;
            thePellum.attachDB(db.get());
            db->execute("delete from carddesign");
            CardDesign row;
            row.type(1);
            row.name("Bench");
            row.setFile(ZKString(made.file));
            row.save(false);
            (std::string(engine) == "sqlite" ? made.sqlite : made.mariadb) = std::move(db);
        }
        thePellum.detachDB();
        return made;
    }();
    return d;
}

void BM_ReadDesignFile(benchmark::State &state)
{
    const std::string file = designs().file;
    for (auto _ : state) {
        CardTemplate t;
        t.readFromFile(ZKString(file));
        benchmark::DoNotOptimize(t.layout(0).sections().size());
    }
}

void loadFrom(benchmark::State &state, db::DBGeneralDatabase *db)
{
    if (!db) {
        state.SkipWithError("engine not available");
        return;
    }
    thePellum.attachDB(db);
    for (auto _ : state) {
        CardTemplate t;
        t.load(1, "Bench");
        if (t.layout(0).sections().size() != 12)
            state.SkipWithError("design not found");
    }
    thePellum.detachDB();
}

void BM_LoadDesignSQLite(benchmark::State &state) { loadFrom(state, designs().sqlite.get()); }
void BM_LoadDesignMariaDB(benchmark::State &state) { loadFrom(state, designs().mariadb.get()); }

void BM_ReloadFiftyTemplates(benchmark::State &state)
{
    db::DBGeneralDatabase *db = designs().sqlite.get();
    if (!db) {
        state.SkipWithError("engine not available");
        return;
    }
    thePellum.attachDB(db);
    for (int i = thePellum.templateCount(); i < 50; ++i)
        thePellum.createTemplate(1, "Bench")->load(1, "Bench");
    for (auto _ : state)
        thePellum.reloadAllTemplates();
    thePellum.detachDB();
    state.SetItemsProcessed(state.iterations() * 50);
}

BENCHMARK(BM_ExpandTenMarkers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandTenMarkersFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandLongText)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadDesignFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDesignSQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDesignMariaDB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReloadFiftyTemplates)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
