// The framework layer's message path: worker threads post refresh messages to a main frame
// that fans each out to 20 views, beside the same traffic on bare Qt events; and the CPU an
// idle program with 200 command-update handlers uses in 5 s, beside an idle bare Qt loop.
#include <benchmark/benchmark.h>

#include "BenchGui.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "mfc/Resources.h"

namespace {

// One pass posts 4 x 2500 = 10,000 messages, which make 200,000 view updates.
constexpr int Threads = 4;
constexpr int PerThread = 2500;
constexpr int Views = 20;
constexpr UINT WM_REFRESH = WM_APP + 5;

using Clock = std::chrono::steady_clock;

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// Processor time of all threads of the process. Time spent asleep adds nothing, so the idle
// benchmarks see only the work done while waiting.
double cpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

using benchgui::app;

struct Tally {
    long long updates = 0;
    std::vector<long long> latencies; // post to the last view's update, ns
};

// The hint carries the moment of posting. Only the view marked last records a latency, so each
// message gives one sample, and that sample spans the whole fan-out as long as the document
// updates its views in the order they were created.
class CountingView : public CView {
public:
    Tally *tally = nullptr;
    bool last = false;

protected:
    void OnUpdate(CView *, LPARAM hint, CObject *) override
    {
        ++tally->updates;
        if (last) {
            tally->latencies.push_back(nowNs() - static_cast<long long>(hint));
        }
    }
};

class RefreshFrame : public CFrameWnd {
public:
    CDocument *doc = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_REFRESH) {
            // No sender is named, so no view is left out as the source of the change. wParam is a
            // plain number passed on in the pointer's place, so no OnUpdate may dereference it.
            doc->UpdateAllViews(nullptr, lParam, reinterpret_cast<CObject *>(wParam));
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Sorts the samples of all passes together, as only the update count is reset between passes. With
// 10,000 samples the median taken is the one at index 5000; nanoseconds over 1000 give
// microseconds. Items are messages posted, not view updates.
void report(benchmark::State &state, Tally &tally, long long messages)
{
    std::sort(tally.latencies.begin(), tally.latencies.end());
    state.SetItemsProcessed(messages);
    if (!tally.latencies.empty()) {
        state.counters["post_to_last_view_us_median"] =
            tally.latencies[tally.latencies.size() / 2] / 1000.0;
    }
}

void BM_LayerPostFanOut(benchmark::State &state)
{
    app();
    CDocument doc;
    // The document is on the stack, so it must not delete itself when its last view goes.
    doc.m_bAutoDelete = FALSE;
    auto *frame = new RefreshFrame; // frames delete themselves when their window goes
    frame->doc = &doc;
    frame->Create(nullptr, "bench", 0, CRect(0, 0, 400, 300), nullptr, 0);
    Tally tally;
    std::vector<CountingView *> views;
    for (int i = 0; i < Views; ++i) {
        auto *v = new CountingView;
        v->tally = &tally;
        v->last = i == Views - 1;
        CCreateContext ctx;
        // The context ties the new view to the document. A view unknown to the document would get
        // no updates, and the wait below would never reach its count.
        ctx.m_pCurrentDoc = &doc;
        v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), frame, 100 + i, &ctx);
        views.push_back(v);
    }
    long long messages = 0;
    for (auto _ : state) {
        tally.updates = 0;
        std::vector<std::thread> workers;
        for (int t = 0; t < Threads; ++t) {
            workers.emplace_back([&] {
                for (int i = 0; i < PerThread; ++i) {
                    frame->PostMessage(WM_REFRESH, 42, static_cast<LPARAM>(nowNs()));
                }
            });
        }
        const long long expected = static_cast<long long>(Threads) * PerThread * Views;
        // Messages are handled here while the workers are still posting, so the two overlap.
        // Joining first would turn the traffic into one long backlog.
        while (tally.updates < expected) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        for (auto &w : workers) {
            w.join();
        }
        messages += Threads * PerThread;
    }
    report(state, tally, messages);
    // This has to run while doc and tally still exist, because the frame and the views hold
    // pointers to them.
    frame->DestroyWindow();
}
BENCHMARK(BM_LayerPostFanOut)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same traffic with nothing of the layer: custom events to a QObject that calls 20
// plain handlers.
class BareEvent : public QEvent {
public:
    explicit BareEvent(long long t) : QEvent(type()), posted(t) {}
    static QEvent::Type type()
    {
        // The number is registered once, at the first call. Several workers may make that call at
        // the same moment; the initialisation of a local static lets one do it while the others
        // wait.
        static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
        return t;
    }
    long long posted;
};

// Qt delivers posted events in the thread the receiver lives in, here the one that runs the loop,
// so the tally needs no lock.
class BareReceiver : public QObject {
public:
    Tally *tally = nullptr;
    bool event(QEvent *e) override
    {
        if (e->type() != BareEvent::type()) {
            return QObject::event(e);
        }
        auto posted = static_cast<BareEvent *>(e)->posted;
        for (int v = 0; v < Views; ++v) {
            ++tally->updates;
            if (v == Views - 1) {
                tally->latencies.push_back(nowNs() - posted);
            }
        }
        return true;
    }
};

void BM_BareQtPostFanOut(benchmark::State &state)
{
    app();
    Tally tally;
    BareReceiver receiver;
    receiver.tally = &tally;
    long long messages = 0;
    for (auto _ : state) {
        tally.updates = 0;
        std::vector<std::thread> workers;
        for (int t = 0; t < Threads; ++t) {
            workers.emplace_back([&] {
                for (int i = 0; i < PerThread; ++i) {
                    // postEvent takes ownership of the event, so it has to be on the heap and is
                    // not deleted here.
                    QCoreApplication::postEvent(&receiver, new BareEvent(nowNs()));
                }
            });
        }
        const long long expected = static_cast<long long>(Threads) * PerThread * Views;
        while (tally.updates < expected) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        for (auto &w : workers) {
            w.join();
        }
        messages += Threads * PerThread;
    }
    report(state, tally, messages);
}
BENCHMARK(BM_BareQtPostFanOut)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int IdleSeconds = 5;
constexpr UINT FirstCommand = 31000;
constexpr UINT Commands = 200;

class IdleApp : public CWinApp {};

void BM_LayerIdleCpu(benchmark::State &state)
{
    app();
    mfc::MenuTemplate items;
    for (UINT i = 0; i < Commands; ++i) {
        items.push_back({"Command", FirstCommand + i});
    }
    mfc::ResourceModule::program().addMenu(900, {{"&Commands", 0, items}});
    for (auto _ : state) {
        IdleApp idle;
        auto *frame = new CFrameWnd;
        frame->LoadFrame(900);
        for (UINT i = 0; i < Commands; ++i) {
            frame->AddCommandUpdate(FirstCommand + i, [](CCmdUI *ui) { ui->Enable(TRUE); });
        }
        idle.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        // Started before Run(), since nothing else here ends the loop.
        QTimer::singleShot(IdleSeconds * 1000, [] { AfxPostQuitMessage(0); });
        double before = cpuSeconds();
        idle.Run();
        state.counters["cpu_ms_in_5s"] = (cpuSeconds() - before) * 1000.0;
        // The application's pointer is cleared first, because the frame object is gone once its
        // window is destroyed.
        idle.m_pMainWnd = nullptr;
        frame->DestroyWindow();
    }
}
BENCHMARK(BM_LayerIdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareQtIdleCpu(benchmark::State &state)
{
    app();
    for (auto _ : state) {
        QWidget window;
        window.show();
        QTimer::singleShot(IdleSeconds * 1000, &app(), [] { QCoreApplication::exit(0); });
        double before = cpuSeconds();
        QApplication::exec();
        state.counters["cpu_ms_in_5s"] = (cpuSeconds() - before) * 1000.0;
    }
}
// A single pass is enough, since each one lasts five seconds whatever the load.
BENCHMARK(BM_BareQtIdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
