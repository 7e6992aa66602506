// DoorRelease: the thread that drives the door relay on a serial line, and the door states
// it writes and reports.
#ifndef TURNEL_DOORRELEASE_H
#define TURNEL_DOORRELEASE_H

#include "mfc/afxtypes.h"
#include "zeviq/ZKLockableObject.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKThread.h"

#include <chrono>
#include <string>

class CWnd;

namespace util {
class ZKAppConfig;
}

// The state of the door: the kiosk view shows it in its mode line. Releasing is only ever
// wanted, never written: the door is unlocked until the release ends, then locked.
enum DoorState : int {
    DisabledLocked = 0,
    DisabledUnlocked = 1,
    Locked = 2,
    Unlocked = 3,
    Releasing = 4,
};

// Drives the door relay: the rest of the program only sets the wanted state or asks for a
// timed release; the thread opens the device, writes the lock or unlock string whenever
// the state to show differs from the one last written, ends timed releases and reads what
// the relay sends. Orders may come from any thread. A state set reaches the relay within a
// round (the read waits up to a second); a release wakes the thread, so that it unlocks at
// once, and the round ends at the release end, so that the door locks on time.
//
// The relay's settings are the machine-wide section "common/doorrelease"; the device is
// "/dev/" followed by its "DeviceName" ("ttyUSB0", "pts/3"). The thread writes the lock
// string after every open (the unlock string while the door is disabled unlocked) and
// before it closes the device, unless the door is disabled unlocked, so the relay's state
// is known from the start and a kiosk that stops leaves the door locked. A write that has
// not finished within a second fails; a failed read or write closes the device, which is
// opened again about once a second.
class DoorRelease : public zeviq::ZKThread, public zeviq::ZKLockableObject {
public:
    // Posted (never sent) to the notify window after each successful write; wParam is the
    // state written, lParam 0.
    static constexpr UINT StateMessage = WM_APP + 1;
    // The door-release module of the module table.
    static constexpr int ModuleId = 10026;
    static constexpr int WriteTimeoutMs = 1000;
    static constexpr int ReadWaitMs = 1000;
    static constexpr int ReopenPauseMs = 1000;
    // The longest a release keeps the door unlocked; longer orders are cut to it.
    static constexpr int MaxReleaseMs = 60000;

    // The settings come from `config`; the device is looked for under `deviceFolder`,
    // which only tests move.
    explicit DoorRelease(util::ZKAppConfig &config, std::string deviceFolder = "/dev");
    // Stops the thread, which locks the door, and waits for it.
    ~DoorRelease() override;
    DoorRelease(const DoorRelease &) = delete;
    DoorRelease &operator=(const DoorRelease &) = delete;

    // The window that hears of each state written (null: none). The view clears it before
    // it is destroyed; a post never reaches a window after this returns with another.
    void setWindow(CWnd *window);
    // A timed release: the door stays unlocked until the later of the current release end
    // and now plus `ms` (bounded by releaseTime). Ignored while the door is disabled. Returns 0.
    int release(int ms);
    // A release time as it is used: from 0 to MaxReleaseMs.
    static int releaseTime(int ms) { return ms < 0 ? 0 : ms > MaxReleaseMs ? MaxReleaseMs : ms; }
    // Returns 0.
    int setState(int state);
    // DisabledLocked for true, Locked for false.
    void disableAccess(bool disable);
    // DisabledUnlocked for true, Unlocked for false.
    void unlock(bool disable);
    // The state last written with success (Locked before anything was written).
    int getState() const;
    // The state the orders ask for.
    int getWantedState() const;
    // The last block of text the relay sent, trimmed.
    zeviq::ZKString getLastInput() const;

    // Also wakes the thread from its wait, so that it closes the device at once.
    void stop(bool wait = false) override;

    // The bytes of a comma-separated list of hexadecimal numbers, each giving its low eight
    // bits; pieces that are no number give none.
    static std::string bytesOfString(const zeviq::ZKString &text);
    // The device path of a name under `folder`; empty for a name that is empty, absolute or
    // has a ".." step, so nothing outside the folder is ever opened.
    static std::string devicePath(const std::string &folder, const zeviq::ZKString &name);

protected:
    int run() override;

private:
    using Clock = std::chrono::steady_clock;

    // Whether the module and the machine-wide "Enabled" switch let orders through.
    bool ordersAllowed() const;
    int registryInteger(const char *name, int def) const;
    zeviq::ZKString registryString(const char *name, const char *def) const;

    bool openDevice();
    // Writes the string of `state`; the written state and the window follow only a write
    // that went out whole within the time-out. A failure closes the device.
    bool writeState(int state);
    // Waits up to `ms` for the relay (or a stop) and reads what it sent.
    void readInput(int ms);
    // Closes the device; with `lockFirst`, writes the lock string first unless the door is
    // disabled unlocked.
    void closeDevice(bool lockFirst);
    // Waits `ms`, or less when the thread is stopped.
    void pause(int ms);
    void wake();
    void drainWake();
    // To the program's log, or to the error output when it has none.
    void log(int level, const zeviq::ZKString &text);
    void logFailure(const char *what, int err);
    // Logs a failed read or write and closes the device, to be opened again after a pause.
    void fail(const char *what, int err);

    util::ZKAppConfig &m_config;
    const std::string m_deviceFolder;
    int m_connection = 0; // 0 not open, 1 opening failed, 2 open
    zeviq::ZKString m_deviceName;
    int m_fd = -1;
    bool m_serial = true;
    int m_wakeFd = -1;
    bool m_openFailureLogged = false;
    zeviq::ZKString m_lastInput;
    CWnd *m_window = nullptr;
    int m_wanted = Locked;
    int m_written = Locked;
    Clock::time_point m_releaseEnd{};
};

#endif
