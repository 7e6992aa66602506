// The colour list: adding 10,000 rows of three cells and painting one screen of them, beside
// the same rows in Qt's own item model and delegate on the same kind of table view.
#include <benchmark/benchmark.h>

#include "BenchGui.h"

#include <cstdlib>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>

#include "lintrel/CColorListCtrl.h"
#include "zeviq/ZKStringArray.h"

namespace {

// Times two jobs on both widgets: building a list of Rows rows, and drawing the visible part of a
// full one. The add benchmarks construct and fill a new widget in each timed iteration, while the
// paint benchmarks fill once before timing and hand their table view to paintScreen. Qt needs its
// application object before any widget exists, so each benchmark calls app() first.
constexpr int Rows = 10000;
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

using benchgui::app;

// The number is 100000 + i, so rows 0 to 9999 give 100000 to 109999, all six digits wide.
// fillPlain must build the same texts for the comparison to hold.
zeviq::ZKStringArray rowTexts(int i)
{
    zeviq::ZKStringArray texts;
    texts.add(zeviq::ZKString(std::to_string(100000 + i)));
    texts.add(zeviq::ZKString("Member name"));
    texts.add(zeviq::ZKString("Town"));
    return texts;
}

void fill(CColorListCtrl &list)
{
    list.Create(nullptr, CString(), 0, CRect(0, 0, ScreenWidth, ScreenHeight), nullptr, 1);
    zeviq::ZKStringArray columns;
    columns.add(zeviq::ZKString("Number|right"));
    columns.add(zeviq::ZKString("Name"));
    columns.add(zeviq::ZKString("Town"));
    list.SetColumns(columns);
    for (int i = 0; i < Rows; ++i) {
        list.Add(rowTexts(i));
    }
}

void fillPlain(QStandardItemModel &model)
{
    model.setHorizontalHeaderLabels({"Number", "Name", "Town"});
    for (int i = 0; i < Rows; ++i) {
        QList<QStandardItem *> row;
        row.append(new QStandardItem(QString::number(100000 + i)));
        row.append(new QStandardItem("Member name"));
        row.append(new QStandardItem("Town"));
        // The model takes ownership of the three items and deletes them with itself.
        model.appendRow(row);
    }
}

void BM_ColorListAdd(benchmark::State &state)
{
    app();
    for (auto _ : state) {
        CColorListCtrl list;
        fill(list);
        benchmark::DoNotOptimize(list.GetItemCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_ColorListAdd)->Unit(benchmark::kMillisecond);

void BM_PlainTableAdd(benchmark::State &state)
{
    app();
    for (auto _ : state) {
        QTableView view;
        view.resize(ScreenWidth, ScreenHeight);
        QStandardItemModel model;
        // Set before the fill, so the view is told of each appended row and that cost is timed
        // too.
        view.setModel(&model);
        fillPlain(model);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_PlainTableAdd)->Unit(benchmark::kMillisecond);

// One screen: the viewport drawn into an image, as a paint after a scroll draws it.
void paintScreen(benchmark::State &state, QTableView *view)
{
    view->show();
    // Handles the pending show and layout events first, so that the viewport has its final size
    // when the image is made from it.
    QApplication::processEvents();
    QImage image(view->viewport()->size(), QImage::Format_RGB32);
    int top = 0;
    for (auto _ : state) {
        view->scrollTo(view->model()->index(top, 0), QAbstractItemView::PositionAtTop);
        // Steps 500 rows and wraps at 9900: 0, 500, up to 9500, then 10000 % 9900 = 100. At least
        // 100 rows therefore follow the top one.
        top = (top + 500) % (Rows - 100);
        // Made anew in each iteration, because it must end its painting before another painter can
        // open the same image.
        QPainter painter(&image);
        view->viewport()->render(&painter);
    }
}

void BM_ColorListPaintScreen(benchmark::State &state)
{
    app();
    CColorListCtrl list;
    fill(list);
    list.SetFlags(CColorListCtrl::FullRowSelect | CColorListCtrl::GridLines);
    list.SetRowTextColor(3, RGB(200, 0, 0));
    paintScreen(state, list.view());
}
BENCHMARK(BM_ColorListPaintScreen)->Unit(benchmark::kMicrosecond);

void BM_PlainTablePaintScreen(benchmark::State &state)
{
    app();
    QTableView view;
    view.resize(ScreenWidth, ScreenHeight);
    QStandardItemModel model;
    view.setModel(&model);
    fillPlain(model);
    paintScreen(state, &view);
}
BENCHMARK(BM_PlainTablePaintScreen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
