// Tests of the service framework through the sample service program.
#include "brisco/ZKServiceApp.h"

#include "trevik/zk_status.h"

#include "ChildProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using util::ZKServiceApp;
using zeviq::ZKString;

namespace {

std::string readFile(const fs::path &path)
{
    // A log that was never created reads as empty, so the searches for expected text fail with a
    // plain message.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sample service program as a child process.
class Sample : public zktest::ChildProcess {
public:
    // `env` replaces the variables the framework looks at; the rest is inherited.
    Sample(const std::vector<std::string> &args, const std::vector<std::string> &env)
        : ChildProcess(withProgram(args), environment(env))
    {
    }

private:
    static std::vector<std::string> withProgram(const std::vector<std::string> &args)
    {
        // The program's own path comes first as argv[0]; the test's arguments follow.
        std::vector<std::string> argv{BRISCO_SAMPLE_SERVICE};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    static std::vector<std::string> environment(const std::vector<std::string> &env)
    {
        std::vector<std::string> entries;
        // The test run may itself have been started by systemd. If its NOTIFY_SOCKET or
        // INVOCATION_ID were passed on, the sample could take itself for a started service. rfind
        // with position 0 matches only at the start, so it is a prefix test.
        for (const std::string &v : zktest::inheritedEnvironment())
            if (v.rfind("NOTIFY_SOCKET=", 0) != 0 && v.rfind("INVOCATION_ID=", 0) != 0 &&
                v.rfind("ZK_SERVICE_", 0) != 0 && v.rfind("SAMPLE_", 0) != 0)
                entries.push_back(v);
        // Added after the filter, which would otherwise drop the very variables a test wants to
        // set.
        entries.insert(entries.end(), env.begin(), env.end());
        return entries;
    }
};

// A notification socket of the test's own, standing in for systemd's.
class NotifySocket {
public:
    explicit NotifySocket(const fs::path &path) : path_(path.string())
    {
        // A datagram socket keeps message borders, so one recv returns one notification.
        // SOCK_CLOEXEC keeps the descriptor out of the child processes.
        fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path_.c_str());
        // Binding creates the socket file, so this object has to exist before the program that
        // sends to it starts.
        if (bind(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            ::close(fd_);
            // Marks the object as unusable for ok() and keeps the destructor from closing the
            // descriptor twice.
            fd_ = -1;
        }
    }
    ~NotifySocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    std::string env() const { return "NOTIFY_SOCKET=" + path_; }

    // Receives messages until one contains `text`; every message read is kept.
    bool waitFor(const std::string &text)
    {
        // Looks only at messages that arrive from now on, not at those already kept. Waiting for a
        // text that an earlier call has read past would run into the timeout. The 30 seconds count
        // anew for each message.
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 30000) <= 0)
                return false;
            char buf[4096];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0)
                return false;
            messages.emplace_back(buf, static_cast<size_t>(n));
            if (messages.back().find(text) != std::string::npos)
                return true;
        }
    }
    // Whatever has arrived, without waiting.
    void drain()
    {
        char buf[4096];
        ssize_t n;
        // Messages stay queued in the socket after their sender has ended, so a drain after wait()
        // picks up the last of them.
        while ((n = recv(fd_, buf, sizeof buf, MSG_DONTWAIT)) > 0)
            messages.emplace_back(buf, static_cast<size_t>(n));
    }
    // Searches only what waitFor or drain has already read; a message still in the socket is not
    // seen.
    bool received(const std::string &text) const
    {
        for (const std::string &m : messages)
            if (m.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> messages;

private:
    std::string path_;
    int fd_ = -1;
};

// A stand-in for systemctl that notes each call's arguments, one line per call with
// "|" between them, and exits with the code in the file "fail" when that exists.
fs::path writeSystemctlStub(const zktest::TempFolder &dir)
{
    const fs::path stub = dir / "systemctl";
    // The stub finds its files through its own path, so it needs no settings. With IFS set to "|",
    // "$*" joins the arguments with that sign, which shows where each one begins and ends. The
    // stream is closed at the end of the statement, as Linux will not run a file that is open for
    // writing.
    std::ofstream(stub) << "#!/bin/bash\n"
                           "d=$(dirname \"$0\")\n"
                           "(IFS='|'; echo \"$*\") >> \"$d/calls\"\n"
                           "[ -e \"$d/fail\" ] && exit \"$(cat \"$d/fail\")\"\n"
                           "exit 0\n";
    fs::permissions(stub, fs::perms::owner_all);
    return stub;
}

} // namespace

TEST(ServiceApp, ConsoleTestModeRunsUntilSigint)
{
    zktest::TempFolder dir;
    Sample sample({"--test"}, {"SAMPLE_LOG=" + (dir / "log").string()});
    ASSERT_TRUE(sample.started());
    // Waiting for this line makes sure that the signal reaches a service that is already running,
    // not one that is still starting.
    ASSERT_TRUE(sample.outputContains("running\n"));
    sample.signal(SIGINT);
    EXPECT_TRUE(sample.outputContains("stopped\n"));
    EXPECT_EQ(sample.wait(), 0);
}

TEST(ServiceApp, UnderSystemdItSendsReadyAndStopping)
{
    zktest::TempFolder dir;
    NotifySocket notify(dir / "notify");
    ASSERT_TRUE(notify.ok());
    const fs::path log = dir / "log";
    // No argument takes the sample through dispatch(), and the socket in its environment makes it
    // pass as started by systemd.
    Sample sample({}, {notify.env(), "SAMPLE_LOG=" + log.string()});
    ASSERT_TRUE(sample.started());
    ASSERT_TRUE(notify.waitFor("READY=1"));
    EXPECT_FALSE(notify.received("STOPPING=1"));

    // Pause and continue, which systemd itself does not have, come as SIGUSR1 and SIGUSR2.
    sample.signal(SIGUSR1);
    // The sample's run loop hands pauseflag() to setPausedFlag about every 10 ms. Waiting for the
    // answer before the next signal keeps pause and continue apart.
    ASSERT_TRUE(notify.waitFor("STATUS=Paused"));
    sample.signal(SIGUSR2);
    ASSERT_TRUE(notify.waitFor("STATUS=Running"));

    sample.signal(SIGTERM);
    ASSERT_TRUE(notify.waitFor("STOPPING=1"));
    EXPECT_EQ(sample.wait(), 0);
    notify.drain();
    // Reading the rest after the program has ended makes the last message certain: the final
    // status comes after STOPPING=1.
    EXPECT_EQ(notify.messages.back(), "STATUS=Stopped");
    EXPECT_TRUE(sample.outputContains("stopped\n"));

    // Read only after the program has ended, so the log is complete.
    const std::string text = readFile(log);
    EXPECT_NE(text.find("ZKServiceApp::start - calling run"), std::string::npos) << text;
    EXPECT_NE(text.find("ZKServiceApp::control - SERVICE_CONTROL_PAUSE"), std::string::npos)
        << text;
    EXPECT_NE(text.find("ZKServiceApp::control - SERVICE_CONTROL_STOP"), std::string::npos) << text;
    EXPECT_NE(text.find("ZKServiceApp::start - after run"), std::string::npos) << text;
}

TEST(ServiceApp, FailingStartExitsNonZeroWithTheStatusInItsLog)
{
    zktest::TempFolder dir;
    NotifySocket notify(dir / "notify");
    ASSERT_TRUE(notify.ok());
    const fs::path log = dir / "log";
    // The sample's init reads this value as hexadecimal and returns it as its status.
    Sample sample({}, {notify.env(), "SAMPLE_LOG=" + log.string(), "SAMPLE_INIT_STATUS=C1001011"});
    ASSERT_TRUE(sample.started());
    // The sample's main turns any non-zero status into exit code 1. The full status is found only
    // in the notification and the log.
    EXPECT_EQ(sample.wait(), 1);
    notify.drain();
    EXPECT_FALSE(notify.received("READY=1"));
    EXPECT_TRUE(notify.received("STATUS=Stopped with status 0xC1001011"));
    const std::string text = readFile(log);
    EXPECT_NE(text.find("init failed with status 0xC1001011"), std::string::npos) << text;
    // The log must show that run was not even called, beyond the missing READY=1.
    EXPECT_EQ(text.find("calling run"), std::string::npos) << text;

    // The console test mode fails the same way.
    const fs::path testLog = dir / "test-log";
    Sample inConsole({"--test"}, {"SAMPLE_LOG=" + testLog.string(), "SAMPLE_INIT_STATUS=C1001011"});
    EXPECT_EQ(inConsole.wait(), 1);
    EXPECT_NE(readFile(testLog).find("init failed with status 0xC1001011"), std::string::npos);
}

TEST(ServiceApp, AStopWhileInitRunsKeepsRunFromStarting)
{
    zktest::TempFolder dir;
    NotifySocket notify(dir / "notify");
    ASSERT_TRUE(notify.ok());
    const fs::path gate = dir / "gate";
    Sample sample({}, {notify.env(), "SAMPLE_INIT_GATE=" + gate.string()});
    ASSERT_TRUE(sample.started());
    // The sample prints this inside init and then waits for the gate file, so the signal below is
    // sure to arrive while init is at work.
    ASSERT_TRUE(sample.outputContains("initialising\n"));
    sample.signal(SIGTERM);
    // The stop is announced while init is still held at the gate, so handling it does not wait for
    // init to return.
    ASSERT_TRUE(notify.waitFor("STOPPING=1"));
    std::ofstream(gate).close();

    // The program ends (its output closes) without ever running.
    const bool ran = sample.outputContains("running\n");
    // Should run have started after all, the kill makes sure that wait() below returns and the
    // test ends with a failure, not a hang.
    if (ran)
        sample.signal(SIGKILL);
    EXPECT_FALSE(ran);
    // A stop during init is an orderly end, not a failed start, so the exit code is 0.
    EXPECT_EQ(sample.wait(), 0);
    notify.drain();
    EXPECT_FALSE(notify.received("READY=1"));
    EXPECT_EQ(notify.messages.back(), "STATUS=Stopped");
}

TEST(ServiceApp, DispatchRefusesAProcessSystemdDidNotStart)
{
    Sample sample({}, {});
    ASSERT_TRUE(sample.started());
    // With neither variable of systemd in the environment dispatch() returns false, for which the
    // sample's main returns 2.
    EXPECT_EQ(sample.wait(), 2);
}

TEST(ServiceApp, InstallWritesTheUnitFileAndUninstallRemovesIt)
{
    zktest::TempFolder dir;
    const fs::path units = dir / "units";
    fs::create_directory(units);
    const fs::path stub = writeSystemctlStub(dir);
    // These two variables send the unit file to the test's folder and the systemctl calls to the
    // stub, so the system's own services are not touched.
    const std::vector<std::string> env{"ZK_SERVICE_UNIT_DIR=" + units.string(),
                                       "ZK_SERVICE_SYSTEMCTL=" + stub.string()};
    const fs::path unit = units / "zksample.service";

    ASSERT_EQ(Sample({"--install"}, env).wait(), 0);
    // The whole text is compared, so any change to the unit file has to be made here too. The
    // program path is the canonical one, with links resolved, and stands in quotes.
    const std::string expected = "[Unit]\n"
                                 "Description=Sample service\n"
                                 "\n"
                                 "[Service]\n"
                                 "Type=notify\n"
                                 "ExecStart=\"" +
                                 fs::canonical(BRISCO_SAMPLE_SERVICE).string() +
                                 "\"\n"
                                 "DynamicUser=yes\n"
                                 "StateDirectory=zksample\n"
                                 "LogsDirectory=zksample\n"
                                 "NoNewPrivileges=yes\n"
                                 "ProtectSystem=full\n"
                                 "ProtectHome=yes\n"
                                 "PrivateTmp=yes\n"
                                 "\n"
                                 "[Install]\n"
                                 "WantedBy=multi-user.target\n";
    EXPECT_EQ(readFile(unit), expected);
    // systemd has to reload its unit files before it can enable a new one. The "--" ends the
    // options, so the unit name cannot be read as one.
    EXPECT_EQ(readFile(dir / "calls"), "daemon-reload\nenable|--|zksample.service\n");

    // Installed already: refused, and the unit stays as it was.
    EXPECT_EQ(Sample({"--install"}, env).wait(), 1);
    EXPECT_EQ(readFile(unit), expected);

    // The stub appends to this file, so the calls of the installation are removed before those of
    // the removal are compared.
    fs::remove(dir / "calls");
    EXPECT_EQ(Sample({"--uninstall"}, env).wait(), 0);
    EXPECT_FALSE(fs::exists(unit));
    // The order is the reverse of installing: disabled while the unit file is still there, then a
    // reload once it is gone.
    EXPECT_EQ(readFile(dir / "calls"), "disable|--|zksample.service\ndaemon-reload\n");
    EXPECT_EQ(Sample({"--uninstall"}, env).wait(), 1);

    // When systemd does not take the unit, nothing stays installed.
    std::ofstream(dir / "fail") << "1";
    // The stub now records the call and exits with 1. The unit file written just before must be
    // taken away again, or a later install would be refused as already done.
    EXPECT_EQ(Sample({"--install"}, env).wait(), 1);
    EXPECT_FALSE(fs::exists(unit));
}

namespace {

class NamedService : public ZKServiceApp {
public:
    using ZKServiceApp::ZKServiceApp;
    unsigned run() override { return 0; }
};

} // namespace

TEST(ServiceApp, UnitFileTextCannotBeBentByNames)
{
    // A line break in the description would begin a new directive in the unit file, so it becomes
    // a space. The percent sign is doubled because systemd expands % sequences in unit files.
    NamedService app("zkclub", "Club\nExecStartPre=/bin/evil 100%");
    const std::string text = app.unitFileText().toUtf8();
    EXPECT_NE(text.find("Description=Club ExecStartPre=/bin/evil 100%%\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("\nExecStartPre"), std::string::npos) << text;

    app.setAccount("zkclub");
    // A named account takes the place of DynamicUser, so the text holds one or the other.
    EXPECT_NE(app.unitFileText().toUtf8().find("\nUser=zkclub\n"), std::string::npos);
    EXPECT_EQ(app.unitFileText().toUtf8().find("DynamicUser"), std::string::npos);

    // Names that are no unit names never become paths or arguments.
    zktest::TempFolder dir;
    // install() runs inside the test process here, not in a child, so its own environment has to
    // be changed and is put back at the end.
    setenv("ZK_SERVICE_UNIT_DIR", dir.path().c_str(), 1);
    setenv("ZK_SERVICE_SYSTEMCTL", writeSystemctlStub(dir).c_str(), 1);
    // In turn a name that leads out of the folder, one that looks like an option, one with a space
    // and an empty one.
    for (const char *name : {"../escape", "-H", "a b", ""}) {
        NamedService bad(name, "Bad");
        EXPECT_FALSE(bad.install(ZKServiceApp::StartOnDemand)) << name;
        EXPECT_FALSE(bad.uninstall()) << name;
    }
    NamedService badAccount("zkclub", "Club");
    // The name is valid here, so only the line break in the account can be the reason for the
    // refusal.
    badAccount.setAccount("root\nUser=other");
    EXPECT_FALSE(badAccount.install(ZKServiceApp::StartOnDemand));
    // No calls file means that the names were refused before systemctl was run at all.
    EXPECT_FALSE(fs::exists(dir / "calls"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              1); // the stub only

    NamedService onDemand("zkclub", "Club");
    EXPECT_TRUE(onDemand.install(ZKServiceApp::StartOnDemand));
    // A service started on demand is made known to systemd by the reload but not enabled, so it
    // does not start with the system.
    EXPECT_EQ(readFile(dir / "calls"), "daemon-reload\n"); // not enabled
    EXPECT_TRUE(onDemand.uninstall());
    unsetenv("ZK_SERVICE_UNIT_DIR");
    unsetenv("ZK_SERVICE_SYSTEMCTL");
}

TEST(ServiceApp, InitFailureInProcessSkipsRun)
{
    struct Failing : ZKServiceApp {
        Failing() : ZKServiceApp("zkfail", "Failing") {}
        // A non-zero result from init is all it takes to keep run from being called.
        unsigned init() override { return ZK_STATUS_NOT_CONNECTED; }
        unsigned run() override
        {
            ranRun = true;
            return 0;
        }
        bool ranRun = false;
    } app;
    app.test();
    EXPECT_FALSE(app.ranRun);
    EXPECT_FALSE(app.running());
    EXPECT_TRUE(app.isTestMode());
    // Inside the process the full status is kept; it is not reduced to 0 or 1 as the sample's main
    // does.
    EXPECT_EQ(app.exitCode(), ZK_STATUS_NOT_CONNECTED);
}

TEST(ServiceApp, RunEndingByItselfReportsStoppedWithItsResult)
{
    zktest::TempFolder dir;
    NotifySocket notify(dir / "notify");
    ASSERT_TRUE(notify.ok());
    setenv("NOTIFY_SOCKET", (dir / "notify").c_str(), 1);
    struct Quitting : ZKServiceApp {
        Quitting() : ZKServiceApp("zkquit", "Quitting") {}
        unsigned run() override { return ZK_STATUS_BAD_REPLY; }
    } app;
    // True only says that the process was accepted as a service; how run ended is in exitCode().
    // The call returns after run has ended, and the notifications wait in the socket until drain()
    // reads them.
    EXPECT_TRUE(app.dispatch());
    // Removed at once so that later tests in this process do not inherit it.
    unsetenv("NOTIFY_SOCKET");
    EXPECT_EQ(app.exitCode(), ZK_STATUS_BAD_REPLY);
    EXPECT_EQ(app.status().currentState, util::ZKServiceStopped);
    notify.drain();
    EXPECT_TRUE(notify.received("READY=1"));
    EXPECT_TRUE(notify.received("STOPPING=1"));
    // The status text carries the value returned by run, written as eight hexadecimal digits.
    EXPECT_TRUE(notify.received("STATUS=Stopped with status 0xC1001015"));
}
