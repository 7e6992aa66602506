// Plays a kiosk for the visit tests: started on the installation the test made (its settings
// come through the environment), it logs entries and points for one member from several
// threads at once and answers 0 when every call was written.
//   fennick_kiosk <member> <organisation> <facility> <threads> <rounds> [station]
// As a "station" it prints "ready" once the database is open and starts on a line of its
// standard input, so that the test can point the next kiosk elsewhere and start all together;
// it then takes an entry refused for want of visits as an answer, prints the entries admitted
// and refused, and answers 0 when every other call was written.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>

#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "trevik/zk_status.h"

int main(int argc, char **argv)
{
    if (argc != 6 && !(argc == 7 && std::strcmp(argv[6], "station") == 0))
        return 2;
    const int member = std::atoi(argv[1]);
    const int organisation = std::atoi(argv[2]);
    const int facility = std::atoi(argv[3]);
    const int threads = std::atoi(argv[4]);
    const int rounds = std::atoi(argv[5]);
    const bool station = argc == 7;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!theAppConfig.init(20002, nullptr, true, true))
        return 3;
    if (station) {
        std::cout << "ready" << std::endl;
        std::string go;
        std::getline(std::cin, go);
    }
    std::atomic<int> failed{0}, admitted{0}, refused{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < rounds; ++i) {
                if (theFennick.logMemberVisit(member, 0, 1, organisation, facility, "kiosk", "host",
                                              t, 0, 1, "", 0, nullptr, true))
                    ++admitted;
                else if (station && zk_status_getLastError() == FENNICK_STATUS_VISIT_REFUSED)
                    ++refused;
                else
                    ++failed;
                if (!theFennick.logMemberPoints(member, organisation, facility, "kiosk", "host", t,
                                                0, 1, t + 1, "kiosk points"))
                    ++failed;
            }
        });
    for (std::thread &w : workers)
        w.join();
    theAppConfig.closeDatabase();
    if (station)
        std::cout << admitted << " " << refused << std::endl;
    return failed == 0 ? 0 : 1;
}
