// The core library tests' second program, for the settings store shared between processes and
// for processes:
//   zk_test_helper write <hive> <path> <prefix> <count>   writes <prefix><i> = i for i < count
//   zk_test_helper read <hive> <path> <name> <file>       writes the value (empty when missing) to file
//   zk_test_helper cycle <hive> <path> <name> <count>    writes name = i % 10 for i < count
//   zk_test_helper exit <code>                            exits with that code
//   zk_test_helper args <file> <arg>...                   writes its arguments, one a line, to file
#include "zeviq/ZKRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

using namespace zeviq;

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    std::string cmd = argv[1];
    if (cmd == "write" && argc == 6) {
        auto hive = static_cast<ZKRegistryHive>(std::atoi(argv[2]));
        int count = std::atoi(argv[5]);
        for (int i = 0; i < count; ++i)
            if (zk_registry_setInteger(hive, argv[3], std::string(argv[4]) + std::to_string(i),
                                       i) != 0)
                return 1;
        return 0;
    }
    if (cmd == "read" && argc == 6) {
        auto hive = static_cast<ZKRegistryHive>(std::atoi(argv[2]));
        std::ofstream(argv[5]) << zk_registry_getString(hive, argv[3], argv[4]).toUtf8();
        return 0;
    }
    if (cmd == "cycle" && argc == 6) {
        auto hive = static_cast<ZKRegistryHive>(std::atoi(argv[2]));
        int count = std::atoi(argv[5]);
        for (int i = 0; i < count; ++i)
            if (zk_registry_setInteger(hive, argv[3], argv[4], i % 10) != 0)
                return 1;
        return 0;
    }
    if (cmd == "exit" && argc == 3)
        return std::atoi(argv[2]);
    if (cmd == "args" && argc >= 3) {
        std::ofstream out(argv[2]);
        for (int i = 3; i < argc; ++i)
            out << argv[i] << '\n';
        return 0;
    }
    return 2;
}
