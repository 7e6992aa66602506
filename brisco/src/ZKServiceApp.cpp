// The service program's life: dispatch under systemd or in a console, signals, sd_notify,
// and the unit file written by --install.
#include "brisco/ZKServiceApp.h"

#include "trevik/zk_status.h"
#include "zeviq/ZKLog.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <systemd/sd-daemon.h>
#include <thread>
#include <unistd.h>

using zeviq::ZKString;

namespace util {

namespace {

constexpr auto stateWaitLimit = std::chrono::seconds(30);
constexpr auto statePollInterval = std::chrono::milliseconds(100);

// The process's current service application, set while dispatch runs.
std::atomic<ZKServiceApp *> currentApp{nullptr};

// Takes the given signals on a thread of its own and hands each to `handler` there.
// The signals are blocked in the constructing thread (and so in the threads it starts
// later); the destructor restores its mask.
class SignalThread {
public:
    SignalThread(std::initializer_list<int> signals, std::function<void(int)> handler)
        : m_handler(std::move(handler))
    {
        sigemptyset(&m_set);
        for (int sig : signals)
            sigaddset(&m_set, sig);
        pthread_sigmask(SIG_BLOCK, &m_set, &m_saved);
        m_thread = std::thread([this] { loop(); });
    }
    ~SignalThread()
    {
        m_done = true;
        m_thread.join();
        // A stop that came in the last moment has nothing left to stop.
        const timespec now{0, 0};
        while (sigtimedwait(&m_set, nullptr, &now) > 0) {}
        pthread_sigmask(SIG_SETMASK, &m_saved, nullptr);
    }
    SignalThread(const SignalThread &) = delete;
    SignalThread &operator=(const SignalThread &) = delete;

private:
    void loop()
    {
        const timespec interval{0, 100 * 1000 * 1000};
        while (!m_done) {
            const int sig = sigtimedwait(&m_set, nullptr, &interval);
            if (sig > 0 && !m_done)
                m_handler(sig);
        }
    }

    sigset_t m_set;
    sigset_t m_saved;
    std::function<void(int)> m_handler;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// Text for a unit file setting: no line breaks (they would start new settings) and
// no specifier expansion.
std::string unitText(const ZKString &text)
{
    std::string out;
    for (char c : text.toUtf8()) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            out += ' ';
        else if (c == '%')
            out += "%%";
        else
            out += c;
    }
    while (!out.empty() && (out.back() == '\\' || out.back() == ' '))
        out.pop_back();
    return out;
}

// A program path as a quoted ExecStart argument.
std::string quotedExecPath(const std::string &path)
{
    std::string out = "\"";
    for (char c : path) {
        if (c == '\\' || c == '"')
            out += '\\';
        else if (c == '%')
            out += '%';
        else if (c == '$')
            out += '$';
        out += c;
    }
    return out + "\"";
}

std::string programPath()
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

} // namespace

ZKServiceApp::ZKServiceApp(const ZKString &name, const ZKString &title)
    : m_name(name), m_title(title)
{
}

ZKServiceApp::~ZKServiceApp() = default;

unsigned ZKServiceApp::init() { return ZK_STATUS_SUCCESS; }
unsigned ZKServiceApp::start() { return ZK_STATUS_SUCCESS; }

template <typename... Args>
void ZKServiceApp::debug(const char *format, const Args &...args)
{
    zeviq::ZKLog::log(m_log, zeviq::ZKLog::Debug, format, args...);
}

template <typename... Args>
void ZKServiceApp::error(const char *format, const Args &...args)
{
    zeviq::ZKLog::log(m_log, zeviq::ZKLog::Error, format, args...);
}

ZKServiceStatus ZKServiceApp::status() const
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    return m_status;
}

void ZKServiceApp::setState(unsigned long state, bool report)
{
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        m_status.currentState = state;
    }
    if (report)
        reportStatus();
}

void ZKServiceApp::reportStatus()
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    if (!m_notify)
        return;
    std::string message;
    switch (m_status.currentState) {
    case ZKServiceStartPending: message = "STATUS=Starting"; break;
    case ZKServiceRunning: message = "READY=1\nSTATUS=Running"; break;
    case ZKServiceContinuePending: message = "STATUS=Continuing"; break;
    case ZKServicePausePending: message = "STATUS=Pausing"; break;
    case ZKServicePaused: message = "STATUS=Paused"; break;
    case ZKServiceStopPending:
    case ZKServiceStopped:
        if (!m_stoppingSent)
            message = "STOPPING=1\n";
        m_stoppingSent = true;
        if (m_status.currentState == ZKServiceStopPending)
            message += "STATUS=Stopping";
        else if (m_status.exitCode == 0)
            message += "STATUS=Stopped";
        else
            message +=
                ZKString::format("STATUS=Stopped with status 0x%08X", m_status.exitCode).toUtf8();
        break;
    default: return;
    }
    sd_notify(0, message.c_str());
}

unsigned ZKServiceApp::waitFor(const std::atomic<bool> &flag, bool value) const
{
    const auto begin = std::chrono::steady_clock::now();
    while (flag != value) {
        if (std::chrono::steady_clock::now() - begin > stateWaitLimit)
            return ZK_STATUS_TIMEOUT;
        std::this_thread::sleep_for(statePollInterval);
    }
    return ZK_STATUS_SUCCESS;
}

unsigned ZKServiceApp::stop()
{
    m_keepRunning = false;
    return waitFor(m_running, false);
}

unsigned ZKServiceApp::suspend()
{
    m_pauseRequest = true;
    return waitFor(m_paused, true);
}

unsigned ZKServiceApp::resume()
{
    m_pauseRequest = false;
    return waitFor(m_paused, false);
}

void ZKServiceApp::start(unsigned long, char **)
{
    debug("ZKServiceApp::start - starting\n");
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        m_status = ZKServiceStatus{};
        m_status.serviceType = 0x30;
        m_status.currentState = ZKServiceStartPending;
        m_status.controlsAccepted = 3;
        m_stoppingSent = false;
    }
    debug("ZKServiceApp::start - registering service control handler\n");
    reportStatus();

    // The flags are set before init, as in test(): a stop that comes while init runs
    // waits for it and keeps run from being called, instead of being lost.
    m_keepRunning = true;
    m_pauseRequest = false;
    m_paused = false;
    m_running = true;
    debug("ZKServiceApp::start - calling init\n");
    const unsigned status = init();
    debug("ZKServiceApp::start - status = %d\n", status);
    if (status != ZK_STATUS_SUCCESS || !m_keepRunning) {
        if (status != ZK_STATUS_SUCCESS)
            error("ZKServiceApp::start - init failed with status 0x%08X\n", status);
        {
            std::lock_guard<std::mutex> lock(m_statusLock);
            m_status.exitCode = status;
            m_status.serviceSpecificExitCode = 0;
        }
        setState(ZKServiceStopped);
        m_running = false;
        return;
    }

    setState(ZKServiceRunning);
    debug("ZKServiceApp::start - calling run\n");
    const unsigned result = run();
    debug("ZKServiceApp::start - after run\n");
    // However run ended, the service has stopped now and says with what.
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        m_status.exitCode = result;
        m_status.checkPoint = 0;
        m_status.waitHint = 0;
    }
    setState(ZKServiceStopped);
    m_running = false;
}

void ZKServiceApp::control(unsigned long code)
{
    debug("ZKServiceApp::control - Handling control code %d\n", code);
    const unsigned long before = status().currentState;
    switch (code) {
    case ControlStop:
        debug("ZKServiceApp::control - SERVICE_CONTROL_STOP\n");
        if (before == ZKServiceStopped)
            break;
        // In effect before the manager is told, so that an init ending at that moment does
        // not go on to run.
        m_keepRunning = false;
        setState(ZKServiceStopPending);
        if (stop() == ZK_STATUS_SUCCESS) {
            std::lock_guard<std::mutex> lock(m_statusLock);
            // run's own result, when it has ended, is what the service stopped with.
            if (m_status.currentState != ZKServiceStopped)
                m_status.exitCode = 0;
            m_status.currentState = ZKServiceStopped;
            m_status.checkPoint = 0;
            m_status.waitHint = 0;
        } else {
            setState(before, false);
        }
        break;
    case ControlPause:
        debug("ZKServiceApp::control - SERVICE_CONTROL_PAUSE\n");
        if (before != ZKServiceRunning)
            break;
        setState(ZKServicePausePending);
        setState(suspend() == ZK_STATUS_SUCCESS ? ZKServicePaused : before, false);
        break;
    case ControlContinue:
        debug("ZKServiceApp::control - SERVICE_CONTROL_CONTINUE\n");
        if (before != ZKServicePaused)
            break;
        setState(ZKServiceContinuePending);
        setState(resume() == ZK_STATUS_SUCCESS ? ZKServiceRunning : before, false);
        break;
    default: break;
    }
    debug("ZKServiceApp::control - setting status %d\n", status().currentState);
    reportStatus();
}

void ZKServiceApp::handleSignal(int sig)
{
    if (m_testMode) {
        if (sig == SIGINT || sig == SIGTERM)
            stop();
        return;
    }
    switch (sig) {
    case SIGINT:
    case SIGTERM: control(ControlStop); break;
    case SIGUSR1: control(ControlPause); break;
    case SIGUSR2: control(ControlContinue); break;
    default: break;
    }
}

bool ZKServiceApp::dispatch()
{
    if (!std::getenv("NOTIFY_SOCKET") && !std::getenv("INVOCATION_ID")) {
        error("ZKServiceApp::dispatch - not started by the service manager\n");
        return false;
    }
    ZKServiceApp *none = nullptr;
    if (!currentApp.compare_exchange_strong(none, this))
        return false;
    m_testMode = false;
    m_notify = true;
    {
        SignalThread signals({SIGINT, SIGTERM, SIGUSR1, SIGUSR2},
                             [this](int sig) { handleSignal(sig); });
        start(0, nullptr);
    }
    m_notify = false;
    currentApp = nullptr;
    return true;
}

void ZKServiceApp::test()
{
    m_testMode = true;
    m_notify = false;
    SignalThread signals({SIGINT, SIGTERM}, [this](int sig) { handleSignal(sig); });
    m_keepRunning = true;
    m_pauseRequest = false;
    m_running = true;
    m_paused = false;
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        m_status = ZKServiceStatus{};
        m_status.currentState = ZKServiceRunning;
    }
    const unsigned status = init();
    unsigned result = status;
    if (status == ZK_STATUS_SUCCESS)
        result = run();
    else
        error("ZKServiceApp::test - init failed with status 0x%08X\n", status);
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        m_status.exitCode = result;
        m_status.currentState = ZKServiceStopped;
    }
    m_running = false;
}

ZKString ZKServiceApp::unitFolder()
{
    const char *env = std::getenv("ZK_SERVICE_UNIT_DIR");
    return env && *env ? ZKString(env) : ZKString("/etc/systemd/system");
}

ZKString ZKServiceApp::unitFilePath() const { return unitFolder() + "/" + m_name + ".service"; }

ZKString ZKServiceApp::unitFileText() const
{
    const std::string name = m_name.toUtf8();
    std::string text = "[Unit]\nDescription=" + unitText(m_title) +
                       "\n\n[Service]\nType=notify\nExecStart=" + quotedExecPath(programPath()) +
                       "\n";
    // Never the system's full rights: a dedicated account, and no way to gain more.
    if (m_account.isEmpty())
        text += "DynamicUser=yes\n";
    else
        text += "User=" + unitText(m_account) + "\n";
    text += "StateDirectory=" + name + "\nLogsDirectory=" + name +
            "\nNoNewPrivileges=yes\nProtectSystem=full\nProtectHome=yes\nPrivateTmp=yes\n"
            "\n[Install]\nWantedBy=multi-user.target\n";
    return ZKString::fromUtf8(text);
}

bool ZKServiceApp::install(int startType)
{
    if (!ZKService::isValidName(m_name) || m_name.endsWith(".service")) {
        error("ZKServiceApp::install - not a service name: %s\n", m_name);
        return false;
    }
    if (startType != StartAutomatic && startType != StartOnDemand && startType != StartDisabled) {
        error("ZKServiceApp::install - unknown start type %d\n", startType);
        return false;
    }
    if (!m_account.isEmpty() && !ZKService::isValidName(m_account)) {
        error("ZKServiceApp::install - not an account name: %s\n", m_account);
        return false;
    }
    const std::string path = unitFilePath().toUtf8();
    const std::string text = unitFileText().toUtf8();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error("ZKServiceApp::install - cannot create %s: %s\n", path, std::string(strerror(errno)));
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    const bool written = ::close(fd) == 0 && done == text.size();

    const ZKString unit = m_name + ".service";
    bool ok = written && ZKService::systemctl({"daemon-reload"}) == ZK_STATUS_SUCCESS;
    if (ok && startType == StartAutomatic)
        ok = ZKService::systemctl({"enable", "--", unit}) == ZK_STATUS_SUCCESS;
    if (ok && startType == StartDisabled)
        ok = ZKService::systemctl({"disable", "--", unit}) == ZK_STATUS_SUCCESS;
    if (!ok) {
        error("ZKServiceApp::install - installing %s failed\n", unit);
        ::unlink(path.c_str());
        if (written)
            ZKService::systemctl({"daemon-reload"});
    }
    return ok;
}

bool ZKServiceApp::uninstall()
{
    if (!ZKService::isValidName(m_name) || m_name.endsWith(".service"))
        return false;
    const std::string path = unitFilePath().toUtf8();
    if (::access(path.c_str(), F_OK) != 0) {
        error("ZKServiceApp::uninstall - %s is not installed\n", path);
        return false;
    }
    const ZKString unit = m_name + ".service";
    bool ok = ZKService::systemctl({"disable", "--", unit}) == ZK_STATUS_SUCCESS;
    if (::unlink(path.c_str()) != 0) {
        error("ZKServiceApp::uninstall - cannot remove %s: %s\n", path,
              std::string(strerror(errno)));
        return false;
    }
    ok = ZKService::systemctl({"daemon-reload"}) == ZK_STATUS_SUCCESS && ok;
    if (!ok)
        error("ZKServiceApp::uninstall - the service manager did not take the removal of %s\n",
              unit);
    return ok;
}

} // namespace util
