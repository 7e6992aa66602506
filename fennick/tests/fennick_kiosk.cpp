// Plays a kiosk for the visit tests: started on the installation the test made (its settings
// come through the environment), it logs entries and points for one member from several
// threads at once and answers 0 when every call was written.
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include <QApplication>

#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

int main(int argc, char **argv)
{
    if (argc != 6)
        return 2;
    const int member = std::atoi(argv[1]);
    const int organisation = std::atoi(argv[2]);
    const int facility = std::atoi(argv[3]);
    const int threads = std::atoi(argv[4]);
    const int rounds = std::atoi(argv[5]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!theAppConfig.init(20002, nullptr, true, true))
        return 3;
    std::atomic<int> refused{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < rounds; ++i) {
                if (!theFennick.logMemberVisit(member, 0, 1, organisation, facility, "kiosk",
                                               "host", t, 0, 1, "", 0, nullptr, true))
                    ++refused;
                if (!theFennick.logMemberPoints(member, organisation, facility, "kiosk", "host", t,
                                                0, 1, t + 1, "kiosk points"))
                    ++refused;
            }
        });
    for (std::thread &w : workers)
        w.join();
    theAppConfig.closeDatabase();
    return refused == 0 ? 0 : 1;
}
