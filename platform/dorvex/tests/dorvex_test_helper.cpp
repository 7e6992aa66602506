// A second process for the tests: takes ids from a counter, or holds a record lock until
// told to go and then ends without closing the database, as a crashed program would.
//   dorvex_test_helper ids <type> <params> <counter> <count>
//   dorvex_test_helper tally <type> <params> - <count>
// The second adds one to the tally row of table tally in a unit of work, as many times, and
// writes for each unit the count it made (0 when it failed), the port of the server its last
// try went through, its status and the port of its first try; it stops early when its input
// ends.
//   dorvex_test_helper lock <type> <params> <key> <locktype>
//   dorvex_test_helper static <type> <params> - -
// The last opens a database that lives in a static and is never closed, and returns.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "dorvex/DBGeneralDatabase.h"

int main(int argc, char **argv)
{
    if (argc != 6)
        return 2;
    if (std::strcmp(argv[1], "static") == 0) {
        static db::DBGeneralDatabase kept;
        if (kept.open(std::atoi(argv[2]), zeviq::ZKString(argv[3])) != 0)
            return 3;
        std::printf("open\n");
        return 0;
    }
    db::DBGeneralDatabase db;
    if (db.open(std::atoi(argv[2]), zeviq::ZKString(argv[3])) != 0) {
        std::cerr << "open: " << db::DBDatabase::lastErrorText().toUtf8() << "\n";
        return 3;
    }
    if (std::strcmp(argv[1], "ids") == 0) {
        const int counter = std::atoi(argv[4]);
        const int count = std::atoi(argv[5]);
        std::string out;
        for (int i = 0; i < count; ++i)
            out += std::to_string(db.getNextID(counter, "", true)) + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
        db.close();
        return 0;
    }
    if (std::strcmp(argv[1], "tally") == 0) {
        const int count = std::atoi(argv[5]);
        pollfd input{STDIN_FILENO, POLLIN, 0};
        for (int i = 0; i < count && ::poll(&input, 1, 0) == 0; ++i) {
            int n = 0, port = 0, firstPort = 0;
            const unsigned status = db.runTransaction([&]() -> unsigned {
                zeviq::ZKValue server, value;
                if (unsigned s = db.execute("select @@port", server))
                    return s;
                port = server.toInt32();
                if (firstPort == 0)
                    firstPort = port;
                // Most of the unit's time is before its write, so that a server that goes most
                // likely finds a unit under way, which yet holds the row only briefly.
                if (unsigned s = db.execute("do sleep(0.05)"))
                    return s;
                if (unsigned s = db.execute("update tally set n = n + 1 where k = 1"))
                    return s;
                if (unsigned s = db.execute("select n from tally where k = 1", value))
                    return s;
                n = value.toInt32();
                return 0;
            });
            std::printf("%d %d %u %d\n", status == 0 ? n : 0, port, status, firstPort);
            std::fflush(stdout);
        }
        db.close();
        return 0;
    }
    if (std::strcmp(argv[1], "lock") == 0) {
        const bool held = db.lockRecord(zeviq::ZKString(argv[4]), std::atoi(argv[5]), false);
        std::printf("%s\n", held ? "locked" : "refused");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        _exit(0); // no close, no unlock
    }
    return 2;
}
