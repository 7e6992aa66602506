// Plays the setup program for the start-up tests: it sits beside the test program, as the real
// one sits beside the programs, and leaves the file ZK_TEST_SETUP_DONE once it has run a while.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

int main()
{
    const char *done = std::getenv("ZK_TEST_SETUP_DONE");
    if (!done)
        return 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::ofstream(done) << "ran\n";
    return 0;
}
