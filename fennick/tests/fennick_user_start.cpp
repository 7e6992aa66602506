// Starts as a program does, as the ordinary user whose ids it is given: it drops root's rights
// first, so that any write outside that user's own folders fails. Prints "started" or
// "refused" and the database file.
#include <cstdlib>
#include <grp.h>
#include <iostream>
#include <unistd.h>

#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "zeviq/ZKLog.h"

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const gid_t gid = static_cast<gid_t>(std::atoi(argv[2]));
    const uid_t uid = static_cast<uid_t>(std::atoi(argv[1]));
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
        return 3;
    zeviq::ZKLog log(zeviq::ZKString("stdout:"));
    const bool started = theAppConfig.init(20002, &log, false, true);
    std::cout << (started ? "started " : "refused ") << theAppDB.fileName().toUtf8() << std::endl;
    theAppConfig.closeDatabase();
    return started ? 0 : 1;
}
