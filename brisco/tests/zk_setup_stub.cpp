// Plays the suite's setup program for the tests of the setup launch. It is built beside
// the test program, as the real setup program sits beside the programs that start it.
// Environment: ZK_TEST_SETUP_KEY, the registry key (local machine) to write to;
// ZK_TEST_SETUP_GATE, a file whose appearance lets the stub end.
// It writes its process id as "setuppid", waits for the gate, records its arguments
// ("argc", "caller") and writes "setuppid" 0.
#include "zeviq/ZKRegistry.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

using namespace zeviq;

int main(int argc, char **argv)
{
    const char *key = std::getenv("ZK_TEST_SETUP_KEY");
    const char *gate = std::getenv("ZK_TEST_SETUP_GATE");
    if (!key || !gate)
        return 2;
    zk_registry_setInteger(ZKRegistryLocalMachine, key, "setuppid",
                           static_cast<int32_t>(::getpid()));
    while (::access(gate, F_OK) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    zk_registry_setInteger(ZKRegistryLocalMachine, key, "argc", argc);
    zk_registry_setString(ZKRegistryLocalMachine, key, "caller", argc > 1 ? argv[1] : "");
    zk_registry_setInteger(ZKRegistryLocalMachine, key, "setuppid", 0);
    return 0;
}
