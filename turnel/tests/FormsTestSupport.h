// Fixtures of the tests of the member form, the registration screens and the visitor screens:
// a kiosk installation started on a SQLite file or on the MariaDB test server, the kiosk view
// on an offscreen window, the screens drawn on fixed text metrics and touched where they drew.
#ifndef TURNEL_TESTS_FORMSTESTSUPPORT_H
#define TURNEL_TESTS_FORMSTESTSUPPORT_H

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "CChildView.h"
#include "DbTestEngines.h"
#include "FixedMetricsDC.h"

class StateHandler;
class TextButton;

namespace turneltest {

// The kiosk's view on a database of the engine ("sqlite" or "mariadb") with the visitor and
// registration modules on, today fixed at 10 March 2026.
class ScreensTest : public ::testing::TestWithParam<std::string> {
public:
    static constexpr int Organisation = 1;
    static constexpr int Facility = 3;

    void SetUp() override;
    void TearDown() override;

    StateHandler *screen() const { return view.currentHandler(); }
    // Draws the current screen as the view's state area on fixed text metrics.
    void draw();
    // A touch at the middle of a rectangle the last draw gave.
    bool touch(const CRect &rect);
    // The first button of the current screen carrying value; fails the test when there is
    // none.
    TextButton &button(int value);
    // Each character typed into the view, then Enter when asked.
    void type(const std::string &text, bool enter = false);
    long long count(const std::string &sql);
    void exec(const std::string &sql);
    // A member type that expires a year after joining.
    int yearlyType(const std::string &name);
    // The door-release module and switch on, the door locked.
    void doorOn();
    // From now on every insert of a member row fails, as a database that refuses it would.
    void refuseMembers();

    KioskInstallation install;
    std::unique_ptr<zktest::DbScratch> scratch;
    CChildView view;
    CRect area{10, 100, 790, 560};
};

inline std::string engineName(const ::testing::TestParamInfo<std::string> &info)
{
    return info.param;
}

} // namespace turneltest

#endif
