// What the GUI benchmarks share: one offscreen QApplication, made at the first use, and the
// process's peak memory.
#ifndef BENCH_BENCHGUI_H
#define BENCH_BENCHGUI_H

#include <sys/resource.h>

#include <cstdlib>

#include <QApplication>

namespace benchgui {

inline QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    static QApplication *a = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *a;
}

inline double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace benchgui

#endif
