// Plays another program that logs visits, as the kiosk logs them: started on the installation
// the test made (its stores come through the environment), it logs one visit of the member
// given (arguments: member, log code, organisation, facility) and answers 0 when it was
// written.
#include <cstdlib>

#include <QApplication>

#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

int main(int argc, char **argv)
{
    QApplication qt(argc, argv);
    if (argc != 5)
        return 2;
    constexpr int KioskProgram = 20002;
    if (!theAppConfig.init(KioskProgram, nullptr, true, true))
        return 3;
    const bool logged = theFennick.logMemberVisit(std::atoi(argv[1]), 0, std::atoi(argv[2]),
                                                  std::atoi(argv[3]), std::atoi(argv[4]), "gate",
                                                  "kiosk", 7, 0, 0, "", 0, nullptr, true);
    theFennick.shutdown();
    theAppConfig.closeDatabase();
    return logged ? 0 : 1;
}
