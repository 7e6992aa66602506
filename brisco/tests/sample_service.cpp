// A small service program for the service framework's tests.
//   (no argument)  run as the service (systemd must have started it)
//   --test         run in the foreground until SIGINT or SIGTERM
//   --install      install the service (started automatically)
//   --uninstall    remove it
// SAMPLE_INIT_STATUS (hexadecimal) makes init fail with that status; SAMPLE_LOG names
// the log file; SAMPLE_INIT_GATE makes init wait until the file it names exists.
#include "brisco/ZKServiceApp.h"
#include "zeviq/ZKLog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

class SampleService : public util::ZKServiceApp {
public:
    SampleService() : ZKServiceApp("zksample", "Sample service") {}

    unsigned init() override
    {
        if (const char *gate = std::getenv("SAMPLE_INIT_GATE")) {
            std::printf("initialising\n");
            std::fflush(stdout);
            while (!std::filesystem::exists(gate))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const char *status = std::getenv("SAMPLE_INIT_STATUS");
        return status ? static_cast<unsigned>(std::strtoul(status, nullptr, 16)) : 0;
    }

    unsigned run() override
    {
        std::printf("running\n");
        std::fflush(stdout);
        while (runnable()) {
            setPausedFlag(pauseflag());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::printf("stopped\n");
        std::fflush(stdout);
        return 0;
    }
};

} // namespace

int main(int argc, char **argv)
{
    SampleService app;
    zeviq::ZKLog log;
    log.setLevel(zeviq::ZKLog::Debug);
    if (const char *path = std::getenv("SAMPLE_LOG")) {
        log.addHandler(zeviq::ZKString("file:") + path);
        app.setLog(&log);
    }
    const char *command = argc > 1 ? argv[1] : "";
    if (std::strcmp(command, "--install") == 0) {
        if (app.install(util::ZKServiceApp::StartAutomatic))
            return 0;
        std::fprintf(stderr, "zksample: could not install the service\n");
        return 1;
    }
    if (std::strcmp(command, "--uninstall") == 0) {
        if (app.uninstall())
            return 0;
        std::fprintf(stderr, "zksample: could not remove the service\n");
        return 1;
    }
    if (std::strcmp(command, "--test") == 0) {
        app.test();
        return app.exitCode() == 0 ? 0 : 1;
    }
    if (*command) {
        std::fprintf(stderr, "usage: zksample [--install | --uninstall | --test]\n");
        return 2;
    }
    if (!app.dispatch()) {
        std::fprintf(stderr, "zksample: not started by systemd\n");
        return 2;
    }
    return app.exitCode() == 0 ? 0 : 1;
}
