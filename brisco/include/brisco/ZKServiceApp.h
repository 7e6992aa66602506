// util::ZKServiceApp: the base of a service program run by systemd or in a console.
#ifndef BRISCO_ZKSERVICEAPP_H
#define BRISCO_ZKSERVICEAPP_H

#include "brisco/ZKService.h"
#include "zeviq/ZKString.h"

#include <atomic>
#include <mutex>

namespace zeviq {
class ZKLog;
}

namespace util {

// What a service last reported to the service manager.
struct ZKServiceStatus {
    unsigned long serviceType = 0;
    unsigned long currentState = ZKServiceNoState;
    unsigned long controlsAccepted = 0;
    unsigned long exitCode = 0;
    unsigned long serviceSpecificExitCode = 0;
    unsigned long checkPoint = 0;
    unsigned long waitHint = 0;
};

// The base of a service program on systemd. Run with no arguments it is the service
// (dispatch); --install and --uninstall write and remove its unit file; --test runs the
// same code in the foreground. SIGTERM and SIGINT stop it, SIGUSR1 and SIGUSR2 pause and
// continue it. When systemd started it, it tells systemd when it is ready and when it
// stops (sd_notify).
//
// The signals are taken by a thread of the framework; dispatch and test block them in
// the calling thread first, so call them before the program starts threads of its own.
//
// Environment: ZK_SERVICE_UNIT_DIR moves the folder of unit files (default
// /etc/systemd/system); ZK_SERVICE_SYSTEMCTL names the control program.
class ZKServiceApp {
public:
    enum StartType { StartAutomatic = 2, StartOnDemand = 3, StartDisabled = 4 };
    enum ControlCode : unsigned long { ControlStop = 1, ControlPause = 2, ControlContinue = 3 };

    ZKServiceApp(const zeviq::ZKString &name, const zeviq::ZKString &title);
    virtual ~ZKServiceApp();
    ZKServiceApp(const ZKServiceApp &) = delete;
    ZKServiceApp &operator=(const ZKServiceApp &) = delete;

    virtual unsigned init();
    // The service's work: returns when runnable() turns false.
    virtual unsigned run() = 0;
    // Ask run to pause, continue or end, and wait up to 30 seconds until it has.
    virtual unsigned suspend();
    virtual unsigned resume();
    virtual unsigned stop();
    virtual unsigned start();

    const zeviq::ZKString &name() const { return m_name; }
    const zeviq::ZKString &title() const { return m_title; }
    bool runnable() const { return m_keepRunning; }
    bool pauseflag() const { return m_pauseRequest; }
    bool paused() const { return m_paused; }
    bool running() const { return m_running; }
    bool isTestMode() const { return m_testMode; }
    bool isServiceMode() const { return !m_testMode; }
    void setPausedFlag(bool on) { m_paused = on; }
    void setRunningFlag(bool on) { m_keepRunning = on; }
    void setLog(zeviq::ZKLog *log) { m_log = log; }

    // The account the service runs under; empty (the default) lets systemd give it a
    // dedicated account of its own (DynamicUser).
    void setAccount(const zeviq::ZKString &account) { m_account = account; }
    const zeviq::ZKString &account() const { return m_account; }

    // Writes the unit file and has systemd load it; start type 2 enables it, 4 disables
    // it. False when the unit exists already or a step fails (nothing stays installed).
    bool install(int startType);
    // Disables the unit and removes its file; false when there was none or a step failed.
    bool uninstall();
    // Runs the service; false at once when systemd did not start this process.
    bool dispatch();
    // Runs the service in the foreground until SIGINT or SIGTERM.
    void test();

    void control(unsigned long code);
    void start(unsigned long argc, char **argv);

    ZKServiceStatus status() const;
    // What the service ended with: init's status when it failed, else run's result.
    unsigned long exitCode() const { return status().exitCode; }

    static zeviq::ZKString unitFolder();
    zeviq::ZKString unitFilePath() const;
    // The text of the unit file that install writes.
    zeviq::ZKString unitFileText() const;

private:
    void setState(unsigned long state, bool report = true);
    void reportStatus();
    template <typename... Args>
    void debug(const char *format, const Args &...args);
    template <typename... Args>
    void error(const char *format, const Args &...args);
    unsigned waitFor(const std::atomic<bool> &flag, bool value) const;
    void handleSignal(int sig);

    zeviq::ZKString m_name;
    zeviq::ZKString m_title;
    zeviq::ZKString m_account;
    mutable std::mutex m_statusLock;
    ZKServiceStatus m_status;
    bool m_notify = false;
    bool m_stoppingSent = false;
    std::atomic<bool> m_keepRunning{false};
    std::atomic<bool> m_pauseRequest{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_testMode{false};
    zeviq::ZKLog *m_log = nullptr;
};

} // namespace util

#endif
