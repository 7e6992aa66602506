// Plays another back office that edits a contact group: started on the installation the test
// made (its stores come through the environment), it asks for the group's record lock (argument:
// the group id), says "locked" or "refused", and lets the lock go when its input ends.
#include <cstdlib>
#include <iostream>
#include <string>

#include <QApplication>

#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"

int main(int argc, char **argv)
{
    QApplication qt(argc, argv);
    if (argc != 2)
        return 2;
    constexpr int BackOffice = 20011;
    constexpr int LockContactGroup = 2;
    if (!theAppConfig.init(BackOffice, nullptr, true, true))
        return 3;
    const int id = std::atoi(argv[1]);
    std::cout << (theAppDB.lockRecord(id, LockContactGroup, false) ? "locked" : "refused")
              << std::endl;
    std::string line;
    std::getline(std::cin, line);
    theAppDB.unlockRecord(id, LockContactGroup);
    theFennick.shutdown();
    theAppConfig.closeDatabase();
    return 0;
}
