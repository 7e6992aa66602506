// The door-release thread: the wanted and written door states, timed releases on a steady
// clock, and the relay's device opened, written, read and closed with bounded waits.
#include "DoorRelease.h"

#include "brisco/ZKAppConfig.h"
#include "brisco/ZKSerialLine.h"
#include "mfc/CWnd.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKRegistry.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using zeviq::ZKLockGuard;
using zeviq::ZKString;

namespace {

const char *const section = "common/doorrelease";

// The string a state writes: the unlock string for the two unlocked states, the lock
// string for the two locked ones, none for any other.
const char *stringName(int state)
{
    switch (state) {
    case Unlocked:
    case DisabledUnlocked: return "UnlockString";
    case Locked:
    case DisabledLocked: return "LockString";
    default: return nullptr;
    }
}

const char *stringDefault(int state)
{
    return state == Unlocked || state == DisabledUnlocked ? "FF,01,01" : "FF,01,00";
}

bool isDisabled(int state) { return state == DisabledLocked || state == DisabledUnlocked; }

} // namespace

DoorRelease::DoorRelease(util::ZKAppConfig &config, std::string deviceFolder)
    : m_config(config), m_deviceFolder(std::move(deviceFolder)),
      m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

DoorRelease::~DoorRelease()
{
    stop(true);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void DoorRelease::setWindow(CWnd *window)
{
    ZKLockGuard guard(*this);
    m_window = window;
}

bool DoorRelease::ordersAllowed() const
{
    return m_config.isEnabled(ModuleId) && registryInteger("Enabled", 0) != 0;
}

int DoorRelease::registryInteger(const char *name, int def) const
{
    return m_config.getRegistryInteger(section, name, def, zeviq::ZKRegistryLocalMachine);
}

ZKString DoorRelease::registryString(const char *name, const char *def) const
{
    return m_config.getRegistryString(section, name, def, zeviq::ZKRegistryLocalMachine);
}

int DoorRelease::release(int ms)
{
    if (!ordersAllowed())
        return 0;
    ZKLockGuard guard(*this);
    if (isDisabled(m_wanted))
        return 0;
    m_releaseEnd =
        std::max(m_releaseEnd, Clock::now() + std::chrono::milliseconds(releaseTime(ms)));
    m_wanted = Releasing;
    // A release shorter than a round must not wait for the round's end.
    wake();
    return 0;
}

int DoorRelease::setState(int state)
{
    if (!ordersAllowed())
        return 0;
    ZKLockGuard guard(*this);
    m_wanted = state;
    return 0;
}

void DoorRelease::disableAccess(bool disable) { setState(disable ? DisabledLocked : Locked); }

void DoorRelease::unlock(bool disable) { setState(disable ? DisabledUnlocked : Unlocked); }

int DoorRelease::getState() const
{
    ZKLockGuard guard(*this);
    return m_written;
}

int DoorRelease::getWantedState() const
{
    ZKLockGuard guard(*this);
    return m_wanted;
}

ZKString DoorRelease::getLastInput() const
{
    ZKLockGuard guard(*this);
    return m_lastInput;
}

void DoorRelease::stop(bool wait)
{
    ZKThread::stop(false);
    wake();
    if (wait)
        waitUntilStopped(-1);
}

void DoorRelease::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
}

void DoorRelease::drainWake()
{
    uint64_t count;
    while (::read(m_wakeFd, &count, sizeof count) > 0) {}
}

std::string DoorRelease::bytesOfString(const ZKString &text)
{
    std::string bytes;
    for (const ZKString &piece : text.split(u',', false)) {
        bool ok = false;
        const uint32_t value = piece.stripped().toUInt32(16, &ok);
        if (ok)
            bytes.push_back(static_cast<char>(value & 0xFF));
    }
    return bytes;
}

std::string DoorRelease::devicePath(const std::string &folder, const ZKString &name)
{
    const std::string n = name.toUtf8();
    if (n.empty() || n.front() == '/' || n.find('\0') != std::string::npos)
        return {};
    size_t start = 0;
    while (start <= n.size()) {
        const size_t end = std::min(n.find('/', start), n.size());
        if (n.compare(start, end - start, "..") == 0)
            return {};
        start = end + 1;
    }
    return folder + "/" + n;
}

void DoorRelease::log(int level, const ZKString &text)
{
    if (zeviq::ZKLog *log = m_config.getLog())
        log->write(level, "%s", text);
    else
        qWarning("%s", text.toUtf8().c_str());
}

void DoorRelease::logFailure(const char *what, int err)
{
    log(zeviq::ZKLog::Warn, ZKString::format("Door release: %s %s failed: %s", what, m_deviceName,
                                             ZKString::fromUtf8(std::strerror(err))));
}

void DoorRelease::fail(const char *what, int err)
{
    logFailure(what, err);
    closeDevice(false);
    m_connection = 1;
}

int DoorRelease::run()
{
    // Wakes asked for before this start are seen already.
    drainWake();
    m_connection = 0;
    m_openFailureLogged = false;
    while (runnable()) {
        if (m_connection != 2) {
            // After a failure the device gets a moment before it is tried again.
            if (m_connection == 1)
                pause(ReopenPauseMs);
            if (!runnable())
                break;
            // Nothing is opened, so not one byte goes out, while orders are not let through.
            if (!ordersAllowed())
                m_connection = 1;
            else
                openDevice();
            continue;
        }
        int s;
        int waitMs = ReadWaitMs;
        {
            ZKLockGuard guard(*this);
            s = m_wanted;
            if (s == Releasing) {
                const auto now = Clock::now();
                if (now >= m_releaseEnd) {
                    m_wanted = Locked;
                    s = Locked;
                } else {
                    s = Unlocked;
                    // Wake at the release end, so that the door locks when it should.
                    const auto left =
                        std::chrono::ceil<std::chrono::milliseconds>(m_releaseEnd - now);
                    waitMs = static_cast<int>(std::min<long long>(waitMs, left.count()));
                }
            }
        }
        if (s != getState() && !writeState(s))
            continue;
        readInput(waitMs);
    }
    {
        // A release is an order of its moment: the door locks as the thread ends, and a start
        // later must not open it again for what was left of the release.
        ZKLockGuard guard(*this);
        if (m_wanted == Releasing)
            m_wanted = Locked;
        m_releaseEnd = {};
    }
    closeDevice(true);
    return 0;
}

bool DoorRelease::openDevice()
{
    closeDevice(false);
    m_deviceName = registryString("DeviceName", "");
    const std::string path = devicePath(m_deviceFolder, m_deviceName);
    int fd = -1;
    int err = EINVAL;
    if (!path.empty()) {
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        err = errno;
    }
    m_serial = m_deviceName.startsWith("com", ZKString::IgnoreCase) ||
               registryInteger("SerialDevice", 1) != 0;
    if (fd >= 0) {
        if (m_serial) {
            // For this program alone: another program's bytes must not move the door.
            ::ioctl(fd, TIOCEXCL);
            util::ZKSerialSettings s;
            s.baud = registryInteger("BaudRate", 9600);
            s.parity = registryInteger("Parity", 0);
            s.dataBits = registryInteger("DataBits", 8);
            s.stopBits = registryInteger("StopBits", 0);
            s.parityCheck = registryInteger("bParity", 1) != 0;
            s.dsrFlowControl = registryInteger("bDSR", 1) != 0;
            s.dtr = registryInteger("bDTR", 1) & 3;
            s.ctsFlowControl = registryInteger("bCTS", 0) != 0;
            s.xonXoffInput = registryInteger("bXIN", 1) != 0;
            s.xonXoffOutput = registryInteger("bXOUT", 1) != 0;
            const unsigned status = util::ZKSerialLine::setUp(fd, s, m_config.getLog());
            if (status != ZK_STATUS_SUCCESS) {
                err = status == ZK_STATUS_NOT_COMPATIBLE ? ENOTTY : errno;
                ::ioctl(fd, TIOCNXCL);
                ::close(fd);
                fd = -1;
            }
        }
    }
    if (fd < 0) {
        m_connection = 1;
        // One line while the device stays away, not one a second.
        if (!m_openFailureLogged)
            logFailure("opening", err);
        m_openFailureLogged = true;
        return false;
    }
    if (m_openFailureLogged)
        log(zeviq::ZKLog::Info, ZKString::format("Door release: %s is open again", m_deviceName));
    m_openFailureLogged = false;
    m_fd = fd;
    m_connection = 2;

    // The relay's state is unknown until it is told one.
    const int wanted = getWantedState();
    if (wanted == DisabledUnlocked || wanted == DisabledLocked)
        return writeState(wanted);
    return writeState(Locked);
}

bool DoorRelease::writeState(int state)
{
    const char *name = stringName(state);
    if (m_fd < 0 || !name)
        return false;
    const std::string bytes = bytesOfString(registryString(name, stringDefault(state)));
    if (bytes.empty())
        return true;

    const auto deadline = Clock::now() + std::chrono::milliseconds(WriteTimeoutMs);
    const auto left = [&] {
        return static_cast<int>(std::max<long long>(
            0, std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    size_t done = 0;
    int err = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            err = errno;
            break;
        }
        if (left() == 0) {
            err = ETIMEDOUT;
            break;
        }
        pollfd p{m_fd, POLLOUT, 0};
        ::poll(&p, 1, left());
    }
    // Bytes the driver still holds have not reached the relay: they count only once out.
    int queued = 0;
    while (err == 0 && ::ioctl(m_fd, TIOCOUTQ, &queued) == 0 && queued > 0) {
        if (left() == 0) {
            err = ETIMEDOUT;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(5, left())));
    }
    if (err != 0) {
        fail("writing to", err);
        return false;
    }
    ZKLockGuard guard(*this);
    m_written = state;
    if (m_window)
        m_window->PostMessage(StateMessage, static_cast<WPARAM>(state), 0);
    return true;
}

void DoorRelease::readInput(int ms)
{
    pollfd p[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    if (::poll(p, 2, ms) <= 0)
        return;
    if (p[1].revents & POLLIN)
        drainWake();
    if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR)))
        return;
    // Up to 32 bytes, as long as each follows the last within 100 ms.
    char buf[32];
    size_t got = 0;
    int err = 0;
    while (got < sizeof buf) {
        const ssize_t n = ::read(m_fd, buf + got, sizeof buf - got);
        if (n > 0) {
            got += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 && !m_serial)
            break;
        // A line that reads its end has been hung up.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            err = n == 0 ? EPIPE : errno;
            break;
        }
        pollfd more{m_fd, POLLIN, 0};
        if (::poll(&more, 1, 100) <= 0)
            break;
    }
    if (err != 0) {
        fail("reading from", err);
        return;
    }
    if (got == 0 && !m_serial) {
        // A device that is no line may always look readable; it must not spin the thread.
        pause(ms);
        return;
    }
    size_t first = 0;
    size_t last = got;
    const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    while (first < last && blank(buf[first]))
        ++first;
    while (last > first && blank(buf[last - 1]))
        --last;
    if (first < last) {
        ZKLockGuard guard(*this);
        m_lastInput = ZKString::fromLatin1(std::string_view(buf + first, last - first));
    }
}

void DoorRelease::closeDevice(bool lockFirst)
{
    if (m_fd < 0) {
        m_connection = 0;
        return;
    }
    bool drained = false;
    if (lockFirst) {
        const int wanted = getWantedState();
        if (wanted != DisabledUnlocked)
            drained = writeState(wanted == DisabledLocked ? DisabledLocked : Locked);
    }
    if (m_fd >= 0) {
        // Whatever did not go out must not move the door later, nor hold up the close. A lock
        // that went out whole is not flushed: on a pseudo-terminal the flush also takes back
        // bytes the far end has not read yet.
        if (!drained)
            ::tcflush(m_fd, TCOFLUSH);
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }
    m_connection = 0;
}

void DoorRelease::pause(int ms)
{
    // Only a stop ends the pause early: releases must not make a failing device busier.
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (runnable()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return;
        pollfd p{m_wakeFd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) > 0)
            drainWake();
    }
}
