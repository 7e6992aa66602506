// Tests of the door-release thread on pseudo-terminals standing in for the relay: the orders,
// the strings written at open, on release and before close, timing within a round's bounds,
// a relay that stops reading, a relay that goes away, and the switches that keep it silent.
#include "DoorRelease.h"

#include "brisco/ZKAppConfig.h"
#include "mfc/CWnd.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKRegistry.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

using zeviq::ZKString;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

const std::string lockBytes("\xFF\x01\x00", 3);
const std::string unlockBytes("\xFF\x01\x01", 3);
const char XOFF = 0x13;
const char XON = 0x11;

long long msSince(Clock::time_point t)
{
    return std::chrono::duration_cast<milliseconds>(Clock::now() - t).count();
}

// A pseudo-terminal standing in for the relay: the thread opens the slave by name, the test
// reads what arrives on the master with the time it came. The test keeps the slave open too,
// so the line and its settings outlive the thread's own opens and closes.
class Relay {
public:
    struct Chunk {
        Clock::time_point at;
        std::string bytes;
    };

    Relay()
    {
        char name[128];
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0)
            m_path = name;
    }
    ~Relay() { close(); }
    Relay(const Relay &) = delete;
    Relay &operator=(const Relay &) = delete;

    bool ok() const { return !m_path.empty(); }
    const std::string &path() const { return m_path; }
    // The name below /dev, such as "pts/3".
    std::string name() const { return m_path.substr(5); }
    int slave() const { return m_slave; }

    // Takes in whatever has arrived, without waiting.
    void collect()
    {
        if (m_master < 0)
            return;
        char buf[256];
        for (;;) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN))
                return;
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                return;
            m_chunks.push_back({Clock::now(), std::string(buf, static_cast<size_t>(n))});
        }
    }
    const std::vector<Chunk> &chunks() const { return m_chunks; }
    std::string bytes() const
    {
        std::string all;
        for (const Chunk &c : m_chunks)
            all += c.bytes;
        return all;
    }
    void clear() { m_chunks.clear(); }
    // What the relay sends to the kiosk.
    void send(const std::string &bytes)
    {
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    void close()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
        m_master = m_slave = -1;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
    std::vector<Chunk> m_chunks;
};

// The kiosk view's stand-in: records each state the thread reports, on the GUI thread.
class StateWindow : public CWnd {
public:
    std::vector<int> states;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == DoorRelease::StateMessage) {
            states.push_back(static_cast<int>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DoorReleaseTest : public ::testing::Test {
protected:
    DoorReleaseTest() : registry(folder), log("file:" + folder.file("door.log"), zeviq::ZKLog::Info)
    {
        config.setLog(&log);
        config.findOrCreateModule(DoorRelease::ModuleId)->enable(true);
        setInt("Enabled", 1);
        window.Create(nullptr, "door", 0, CRect(0, 0, 10, 10), nullptr, 1);
    }
    ~DoorReleaseTest() override
    {
        door.stop(true);
        door.setWindow(nullptr);
    }

    void setInt(const char *name, int value)
    {
        config.setRegistryInteger("common/doorrelease", name, value, zeviq::ZKRegistryLocalMachine);
    }
    void setText(const char *name, const std::string &value)
    {
        config.setRegistryString("common/doorrelease", name, ZKString::fromUtf8(value),
                                 zeviq::ZKRegistryLocalMachine);
    }
    void useRelay(const Relay &r)
    {
        ASSERT_TRUE(r.ok());
        setText("DeviceName", r.name());
    }
    // One step of every wait: the window's messages, the relay's bytes, and a sample of the
    // state the view would show, which must always be one that was written.
    void step(Relay &r)
    {
        QCoreApplication::processEvents();
        r.collect();
        shown.push_back(door.getState());
        std::this_thread::sleep_for(milliseconds(2));
    }
    template <class Done>
    bool until(Relay &r, Done done, int ms = 10000)
    {
        const auto start = Clock::now();
        while (!done()) {
            if (msSince(start) > ms)
                return false;
            step(r);
        }
        return true;
    }
    void watch(Relay &r, int ms)
    {
        const auto start = Clock::now();
        while (msSince(start) < ms)
            step(r);
    }
    bool arrived(Relay &r, const std::string &bytes, int ms = 10000)
    {
        return until(
            r, [&] { return r.bytes().find(bytes) != std::string::npos; }, ms);
    }
    int logLines(const std::string &word) const
    {
        std::istringstream in(folder.read("door.log"));
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find(word) != std::string::npos;
        return n;
    }
    void start(Relay &r)
    {
        door.setWindow(&window);
        ASSERT_TRUE(door.start());
        ASSERT_TRUE(arrived(r, lockBytes)) << "nothing written at open";
        // The view hears of the lock a little after it went out; a test that counts the
        // states it hears from here on must not take this one for its own.
        ASSERT_TRUE(until(r, [&] { return !window.states.empty(); }));
        r.clear();
    }

    zktest::TempFolder folder;
    zktest::MovedRegistry registry;
    zeviq::ZKLog log;
    util::ZKAppConfig config{"DoorTest"};
    StateWindow window;
    DoorRelease door{config};
    std::vector<int> shown;
};

TEST(DoorReleaseText, ByteStringsAndDeviceNames)
{
    const struct {
        const char *text;
        std::string bytes;
    } strings[] = {
        {"FF,01,01", unlockBytes},
        {"FF,01,00", lockBytes},
        {" ff , 1 ,100", lockBytes}, // blanks and case do not matter; the low eight bits count
        {"A0", "\xA0"},
        {"", ""},
        {"zz,41,,42", "AB"}, // what is no number gives no byte
    };
    for (const auto &c : strings) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DoorRelease::bytesOfString(c.text), c.bytes);
    }

    const struct {
        const char *name;
        const char *path;
    } names[] = {
        {"ttyUSB0", "/dev/ttyUSB0"},
        {"pts/3", "/dev/pts/3"},
        {"serial/by-id/usb-relay", "/dev/serial/by-id/usb-relay"},
        {"..relay", "/dev/..relay"},
        {"", ""},
        {"/etc/passwd", ""},
        {"../etc/passwd", ""},
        {"pts/../../etc/passwd", ""},
        {"pts/..", ""},
        {"..", ""},
    };
    for (const auto &c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DoorRelease::devicePath("/dev", c.name), c.path);
    }
}

TEST_F(DoorReleaseTest, OrdersNeedBothSwitchesAndReleasesWaitWhileDisabled)
{
    // Each row: the switches, an order before, the order, and the wanted state after.
    enum Order { None, Release, SetUnlocked, Disable, DisableUnlocked, Enable };
    const struct {
        const char *what;
        bool module;
        int enabled;
        Order before;
        Order order;
        int wanted;
    } cases[] = {
        {"release", true, 1, None, Release, Releasing},
        {"state", true, 1, None, SetUnlocked, Unlocked},
        {"disable", true, 1, None, Disable, DisabledLocked},
        {"unlock", true, 1, None, DisableUnlocked, DisabledUnlocked},
        {"enable again", true, 1, Disable, Enable, Locked},
        {"release while disabled locked", true, 1, Disable, Release, DisabledLocked},
        {"release while disabled unlocked", true, 1, DisableUnlocked, Release, DisabledUnlocked},
        {"release with Enabled 0", true, 0, None, Release, Locked},
        {"state with Enabled 0", true, 0, None, SetUnlocked, Locked},
        {"release without the module", false, 1, None, Release, Locked},
        {"unlock without the module", false, 1, None, DisableUnlocked, Locked},
    };
    const auto give = [](DoorRelease &d, Order o) {
        switch (o) {
        case Release: d.release(2000); break;
        case SetUnlocked: d.setState(Unlocked); break;
        case Disable: d.disableAccess(true); break;
        case DisableUnlocked: d.unlock(true); break;
        case Enable: d.disableAccess(false); break;
        case None: break;
        }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DoorRelease d(config);
        give(d, c.before);
        config.findOrCreateModule(DoorRelease::ModuleId)->enable(c.module);
        setInt("Enabled", c.enabled);
        give(d, c.order);
        EXPECT_EQ(d.getWantedState(), c.wanted);
        EXPECT_EQ(d.getState(), Locked); // nothing written: the state after construction
        config.findOrCreateModule(DoorRelease::ModuleId)->enable(true);
        setInt("Enabled", 1);
    }
}

TEST_F(DoorReleaseTest, TheLockIsWrittenAtOpenAndBeforeCloseUnlessDisabledUnlocked)
{
    const struct {
        const char *what;
        int wanted;
        std::string atOpen;
        std::string atClose;
        int reported;
    } cases[] = {
        {"locked", Locked, lockBytes, lockBytes, Locked},
        {"disabled locked", DisabledLocked, lockBytes, lockBytes, DisabledLocked},
        {"disabled unlocked", DisabledUnlocked, unlockBytes, "", DisabledUnlocked},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Relay r;
        useRelay(r);
        door.setState(c.wanted);
        window.states.clear();
        door.setWindow(&window);
        ASSERT_TRUE(door.start());
        ASSERT_TRUE(arrived(r, c.atOpen));
        EXPECT_EQ(r.bytes(), c.atOpen);
        ASSERT_TRUE(until(r, [&] { return !window.states.empty(); }));
        EXPECT_EQ(window.states, std::vector<int>{c.reported});
        EXPECT_EQ(door.getState(), c.reported);
        r.clear();

        const auto stopped = Clock::now();
        door.stop(true);
        EXPECT_LT(msSince(stopped), 500) << "the stop waited for a whole round";
        watch(r, 100);
        EXPECT_EQ(r.bytes(), c.atClose);
    }
}

// A stop during a release locks the door, and a start after it begins from the lock: neither
// the rest of the old release nor its end carries over to the next one.
TEST_F(DoorReleaseTest, ARestartDuringALongReleaseKeepsTheDoorLocked)
{
    Relay r;
    useRelay(r);
    start(r);
    r.clear();
    door.release(DoorRelease::MaxReleaseMs);
    ASSERT_TRUE(arrived(r, unlockBytes));
    door.stop(true);
    ASSERT_TRUE(arrived(r, unlockBytes + lockBytes));
    EXPECT_EQ(door.getWantedState(), Locked);

    r.clear();
    ASSERT_TRUE(door.start());
    ASSERT_TRUE(arrived(r, lockBytes));
    watch(r, 300);
    EXPECT_EQ(r.bytes(), lockBytes);
    r.clear();
    door.release(300);
    ASSERT_TRUE(arrived(r, unlockBytes + lockBytes, 3000));
    door.stop(true);
}

TEST_F(DoorReleaseTest, ReleasesEndOnTimeInMilliseconds)
{
    // The order, a pause, a second order: the door is unlocked within a round of the first
    // and locked again at the later end, never sooner, and soon after it.
    const struct {
        const char *what;
        int first;
        int gap;
        int second;
        int end;
    } cases[] = {
        {"300 ms", 300, 0, 0, 300},
        {"2500 ms is two and a half seconds", 2500, 0, 0, 2500},
        {"a second order 1.5 s later extends it", 2000, 1500, 2000, 3500},
        {"a shorter second order does not shorten it", 2000, 100, 500, 2000},
    };
    Relay r;
    useRelay(r);
    start(r);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        r.clear();
        window.states.clear();
        const auto ordered = Clock::now();
        door.release(c.first);
        if (c.second) {
            watch(r, c.gap);
            door.release(c.second);
        }
        ASSERT_TRUE(arrived(r, unlockBytes, 1500));
        EXPECT_LE(r.chunks().front().at - ordered, milliseconds(300)) << "the unlock waited";
        EXPECT_EQ(r.chunks().front().bytes, unlockBytes) << "not one write";
        ASSERT_TRUE(arrived(r, unlockBytes + lockBytes, c.end + 2000));
        const auto locked = r.chunks().back().at - ordered;
        EXPECT_GE(locked, milliseconds(c.end));
        EXPECT_LE(locked, milliseconds(c.end + 400));
        EXPECT_EQ(r.bytes(), unlockBytes + lockBytes);
        EXPECT_TRUE(until(r, [&] { return window.states.size() == 2; }));
        EXPECT_EQ(window.states, (std::vector<int>{Unlocked, Locked}));
    }
}

TEST_F(DoorReleaseTest, AChangeAndItsUndoWithinOneRoundWriteNothing)
{
    Relay r;
    useRelay(r);
    start(r);
    watch(r, 100); // the thread is now waiting in its read
    door.setState(Unlocked);
    door.setState(Locked);
    watch(r, DoorRelease::ReadWaitMs + 300);
    EXPECT_EQ(r.bytes(), "");
}

TEST_F(DoorReleaseTest, ComInAnyCaseOrTheSerialSwitchSetsTheLineUp)
{
    // A device folder of the test's own, so that a name such as COM3 can stand for the pty.
    const struct {
        const char *name;
        int serialDevice;
        bool setUp;
    } cases[] = {
        {"COM3", 0, true},
        {"com1", 0, true},
        {"relay", 1, true},
        {"relay", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.serialDevice));
        Relay r;
        ASSERT_TRUE(r.ok());
        const fs::path devices = folder / "dev";
        fs::create_directories(devices);
        fs::remove(devices / c.name);
        fs::create_symlink(r.path(), devices / c.name);
        setText("DeviceName", c.name);
        setInt("SerialDevice", c.serialDevice);
        setInt("BaudRate", 19200);
        termios before{};
        ASSERT_EQ(tcgetattr(r.slave(), &before), 0);
        ASSERT_NE(cfgetospeed(&before), B19200);

        DoorRelease d(config, devices.string());
        ASSERT_TRUE(d.start());
        ASSERT_TRUE(arrived(r, lockBytes));
        termios t{};
        ASSERT_EQ(tcgetattr(r.slave(), &t), 0);
        EXPECT_EQ(cfgetospeed(&t) == B19200, c.setUp);
        EXPECT_EQ((t.c_lflag & ICANON) == 0, c.setUp);
        d.stop(true);
    }
}

TEST_F(DoorReleaseTest, ARelayThatStopsReadingFailsTheWriteAndIsOpenedAgain)
{
    Relay r;
    useRelay(r);
    start(r);
    window.states.clear();
    shown.clear();

    r.send(std::string(1, XOFF)); // flow control holds the line: nothing more is taken
    watch(r, 50);
    const auto ordered = Clock::now();
    door.release(300);
    ASSERT_TRUE(until(
        r, [&] { return logLines("writing to") >= 1; }, 3000));
    EXPECT_LE(msSince(ordered), DoorRelease::ReadWaitMs + DoorRelease::WriteTimeoutMs + 300);
    // Opened again about once a second; each open's lock fails as well, and each is logged.
    ASSERT_TRUE(until(
        r, [&] { return logLines("writing to") >= 3; }, 6000));
    EXPECT_EQ(r.bytes(), "");
    // The view never read a state that did not go out.
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](int s) { return s == Locked; }));

    // The line moves again: the next open writes the lock, and nothing held back comes out.
    r.send(std::string(1, XON));
    ASSERT_TRUE(arrived(r, lockBytes, 3000));
    watch(r, 200);
    EXPECT_EQ(r.bytes(), lockBytes);
    r.clear();
    door.release(300);
    ASSERT_TRUE(arrived(r, unlockBytes + lockBytes, 3000));

    // The view never heard of a state that did not go out.
    EXPECT_TRUE(until(r, [&] { return window.states.size() >= 3; }));
    EXPECT_EQ(window.states, (std::vector<int>{Locked, Unlocked, Locked}));
}

// The lines the program writes to its error output, from any thread, while it lives.
class ErrorOutput {
public:
    ErrorOutput()
    {
        std::lock_guard<std::mutex> guard(mutex());
        lines().clear();
        m_previous = qInstallMessageHandler(&ErrorOutput::handler);
    }
    ~ErrorOutput() { qInstallMessageHandler(m_previous); }
    int count(const std::string &word) const
    {
        std::lock_guard<std::mutex> guard(mutex());
        return static_cast<int>(std::count_if(lines().begin(), lines().end(), [&](const auto &l) {
            return l.find(word) != std::string::npos;
        }));
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string> &lines()
    {
        static std::vector<std::string> l;
        return l;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        std::lock_guard<std::mutex> guard(mutex());
        lines().push_back(text.toStdString());
    }
    QtMessageHandler m_previous;
};

TEST_F(DoorReleaseTest, WithoutALogFailuresAndTheReopenGoToTheErrorOutput)
{
    ErrorOutput output;
    config.setLog(nullptr);
    Relay r;
    useRelay(r);
    start(r);
    r.send(std::string(1, XOFF));
    watch(r, 50);
    door.release(300);
    ASSERT_TRUE(until(
        r, [&] { return output.count("writing to") >= 1; }, 60000));
    r.send(std::string(1, XON));
    door.stop(true);

    // A device that is not there fails its open.
    setText("DeviceName", "no-such-relay");
    DoorRelease d(config, folder.file("dev"));
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(until(
        r, [&] { return output.count("opening") >= 1; }, 60000));
    d.stop(true);
    EXPECT_EQ(0, logLines("Door release"));
}

TEST(DoorReleaseTime, OrdersAreBoundedByTheLongestRelease)
{
    const std::pair<int, int> cases[] = {
        {0, 0},
        {2000, 2000},
        {DoorRelease::MaxReleaseMs, DoorRelease::MaxReleaseMs},
        {DoorRelease::MaxReleaseMs + 1, DoorRelease::MaxReleaseMs},
        {2147483647, DoorRelease::MaxReleaseMs},
        {-5, 0},
    };
    for (const auto &[ordered, used] : cases)
        EXPECT_EQ(used, DoorRelease::releaseTime(ordered)) << ordered;
}

TEST_F(DoorReleaseTest, StoppingWhileTheRelayHoldsTheLineEndsWithinItsTimeOuts)
{
    Relay r;
    useRelay(r);
    start(r);
    r.send(std::string(1, XOFF));
    watch(r, 50);
    door.release(300);
    watch(r, DoorRelease::ReadWaitMs + 200); // the unlock is now waiting on the line
    const auto stopped = Clock::now();
    door.stop(false);
    EXPECT_TRUE(door.waitUntilStopped(2 * DoorRelease::WriteTimeoutMs + 1000));
    EXPECT_LE(msSince(stopped), 2 * DoorRelease::WriteTimeoutMs + 500);
    r.send(std::string(1, XON));
    watch(r, 200);
    EXPECT_EQ(r.bytes(), "") << "a write that failed came out later";
    EXPECT_EQ(door.getState(), Locked);
}

TEST_F(DoorReleaseTest, ARelayThatWentAwayIsOpenedAgainWhenItIsBack)
{
    // The device name is a link of the test's own, so that the relay that comes back is
    // found under the same name, as a plugged-in adapter is.
    const fs::path devices = folder / "dev";
    fs::create_directories(devices);
    auto first = std::make_unique<Relay>();
    ASSERT_TRUE(first->ok());
    fs::create_symlink(first->path(), devices / "relay");
    setText("DeviceName", "relay");
    DoorRelease d(config, devices.string());
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(arrived(*first, lockBytes));

    // Pointed away first, so that no other program's pty that takes the number is opened.
    fs::remove(devices / "relay");
    fs::create_symlink(folder.file("gone"), devices / "relay");
    first->close();
    Relay second;
    ASSERT_TRUE(until(
        second, [&] { return logLines("reading from") >= 1; }, 3000));
    fs::remove(devices / "relay");
    fs::create_symlink(second.path(), devices / "relay");
    ASSERT_TRUE(arrived(second, lockBytes, 4000));
    d.release(300);
    EXPECT_TRUE(arrived(second, lockBytes + unlockBytes + lockBytes, 3000));
    d.stop(true);
}

TEST_F(DoorReleaseTest, NotOneByteWithoutBothSwitches)
{
    for (const bool module : {true, false}) {
        SCOPED_TRACE(module ? "Enabled 0" : "module off");
        Relay r;
        useRelay(r);
        config.findOrCreateModule(DoorRelease::ModuleId)->enable(module);
        setInt("Enabled", module ? 0 : 1);
        DoorRelease d(config);
        ASSERT_TRUE(d.start());
        d.release(300);
        d.setState(Unlocked);
        d.unlock(true);
        watch(r, DoorRelease::ReopenPauseMs + 300);
        d.stop(true);
        watch(r, 50);
        EXPECT_EQ(r.bytes(), "");
        EXPECT_EQ(d.getState(), Locked);
    }
}

} // namespace
