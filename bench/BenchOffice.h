// What the benchmarks that start the back office in their own process share: closing it again,
// so that the next start, on another engine or population, begins from nothing.
#ifndef BENCH_BENCHOFFICE_H
#define BENCH_BENCHOFFICE_H

#include <QApplication>

#include "QMX.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

namespace benchoffice {

// Every document and the main window closed, the application base shut down and the database
// closed.
inline void close()
{
    theApp.CloseAllDocuments(TRUE);
    if (CWnd *main = theApp.m_pMainWnd) {
        theApp.m_pMainWnd = nullptr;
        main->DestroyWindow();
    }
    QApplication::processEvents();
    theFennick.shutdown();
    theAppConfig.closeDatabase();
}

} // namespace benchoffice

#endif
