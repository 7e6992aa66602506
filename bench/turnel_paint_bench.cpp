// The kiosk view painting one whole frame at 1920 x 1080 on an offscreen window, with the
// title, the location line, the button bar and the footer, through the view's own paint (an
// off-screen buffer copied in one step): the scan-card screen, and the log-visit state entered
// without a member or database, which ends on the error screen it switches to (the "state"
// counter names the screen painted).
#include <benchmark/benchmark.h>

#include "BenchGui.h"

#include <cstdlib>

#include <QApplication>
#include <QWidget>

#include "CChildView.h"
#include "MainApp.h"
#include "TempFolder.h"
#include "fennick/AppConfig.h"
#include "zeviq/ZKRegistry.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

using benchgui::app;

// A configuration of its own (the tree's resources, no database) and the options that draw
// the most: title, location, mode line and the interactive button bar.
void configure()
{
    static zktest::TempFolder folder;
    static zktest::MovedRegistry registry(folder);
    theAppConfig.setRegistryString("", "resourcedir", ZK_RESOURCE_DIR,
                                   zeviq::ZKRegistryLocalMachine);
    theAppConfig.util::ZKAppConfig::init(AppConfig::ProductKey);
    theApp.loadStyles();
    theApp.m_title = "Front Desk - Visit Logger";
    theApp.m_displayTitle = true;
    theApp.m_displayLocation = true;
    theApp.m_displayMode = true;
    theApp.m_location = "Main entrance";
    theApp.m_interactiveMode = 1;
    theApp.m_facility.id(1);
    theApp.m_facility.name("Pool");
    theApp.m_facility.maxVisitors(120);
    for (int module : {MainApp::ModuleGuests, MainApp::ModuleVisitors}) {
        theAppConfig.findOrCreateModule(module)->enable(true);
    }
}

void paintState(benchmark::State &state, int screen)
{
    app();
    configure();
    CChildView view;
    view.Create(nullptr, CString(), 0, CRect(0, 0, Width, Height), nullptr, 0);
    view.m_hWnd->show();
    // The window is exposed once the platform's events are handled.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
    }
    view.setState(screen, 0, CString(), 0, 0, 0);
    view.m_input = "A1234567";
    for (auto _ : state) {
        view.m_hWnd->repaint();
    }
    // The state painted: a screen may switch to another when it is activated.
    state.counters["state"] = view.stateIndex();
    view.DestroyWindow();
}

void BM_PaintScanCard(benchmark::State &state) { paintState(state, CChildView::StateScanCard); }
void BM_PaintLogVisit(benchmark::State &state) { paintState(state, CChildView::StateLogVisit); }

BENCHMARK(BM_PaintScanCard)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PaintLogVisit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
