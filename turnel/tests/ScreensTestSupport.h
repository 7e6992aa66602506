// Fixtures of the scan, visit and control screens' tests: a kiosk installation on a fresh
// SQLite file or MariaDB database with every module on, its options loaded into the
// application object, the view on a shown offscreen window, members with card codes, typed
// scans and what the database holds afterwards.
#ifndef TURNEL_TESTS_SCREENSTESTSUPPORT_H
#define TURNEL_TESTS_SCREENSTESTSUPPORT_H

#include <gtest/gtest.h>

#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "AppTestSupport.h"
#include "CChildView.h"
#include "DbTestEngines.h"
#include "dabrik/Member.h"
#include "screens/SessionControl.h"
#include "zeviq/ZKResource.h"

class LogVisitHandler;

namespace turneltest {

// Answers the exit screen's requests as told and counts them.
class SessionStandIn : public SessionControl {
public:
    SessionStandIn() { SessionControl::setCurrent(this); }
    ~SessionStandIn() override { SessionControl::setCurrent(nullptr); }
    bool logOff() override
    {
        ++logOffs;
        return accept;
    }
    bool reboot() override
    {
        ++reboots;
        return accept;
    }
    bool powerOff() override
    {
        ++powerOffs;
        return accept;
    }

    bool accept = true;
    int logOffs = 0;
    int reboots = 0;
    int powerOffs = 0;
};

// The sound files the kiosk asked to play while it lives, read from the lines the sound layer
// writes where a file is missing: tests name files that do not exist.
class SoundsAsked {
public:
    SoundsAsked();
    ~SoundsAsked();
    SoundsAsked(const SoundsAsked &) = delete;
    SoundsAsked &operator=(const SoundsAsked &) = delete;
    // The base names, in order, separated by blanks.
    std::string names() const;
    void clear() { m_names.clear(); }
    // Every other line the kiosk wrote to its error output, from any thread, one per line.
    std::string errorOutput() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text);
    QtMessageHandler m_previous;
    std::string m_names;
    mutable std::mutex m_linesMutex;
    std::string m_lines;
};

class KioskScreens : public ::testing::Test {
public:
    // The facility visits are logged at.
    static constexpr int FacilityId = 3;

    void TearDown() override;

    // Opens the engine's fresh database ("sqlite" or "mariadb"), switches every module on,
    // loads the options set so far and shows the view at the scan-card screen.
    void start(const std::string &engine = "sqlite");
    // Loads the options again after they were changed.
    void reload();
    // The door-release module and the relay on, releases of 300 ms, the door thread started
    // on the line; true once the lock it writes at the open has arrived.
    bool useRelay(RelayPty &relay);
    // A member of the default organisation with a card code and its quota (-1 unlimited);
    // adjust may change the record before it is saved. Its id.
    int addMember(const std::string &code, int quota = -1,
                  const std::function<void(Member &)> &adjust = {});
    // An open visit session of the member at the kiosk, entered that many minutes ago.
    void addSession(int member, int guests, int minutesAgo, const std::string &session = "");
    // A session transaction code with its duration and price.
    void addSessionCode(const std::string &code, int minutes, double price);

    // Types the characters one by one, as a keyboard-wedge scanner does; then Enter.
    void type(const std::string &text);
    void scan(const std::string &text);
    // The pending transition completed, as the display time-out does.
    void timeOut() { view.goToNextState(); }

    int state() const { return view.stateIndex(); }
    int param() const { return view.stateParam(); }
    std::string text() const { return view.m_stateText.toUtf8(); }
    LogVisitHandler &logVisit();
    long long count(const std::string &sql);
    // "code guests" of every visit row in order, separated by "; ".
    std::string visits();

    KioskInstallation install;
    // The program's strings, which its start-up would read.
    zeviq::ZKResourceModule strings{ZK_RESOURCE_DIR "/turnel/Turnel.strings"};
    zeviq::ZKResourceGuard stringsInList{&strings};
    std::unique_ptr<zktest::DbScratch> scratch;
    SoundsAsked sounds;
    CChildView view;
    int organisation = 0;
};

} // namespace turneltest

#endif
