// Fixtures of the points and reward desks' tests: the back office started on a SQLite file or
// on the test server, members with codes and balances, and the desks driven as an operator
// drives them (typing, clicking, the menu of the desk's window).
#ifndef QUORRAL_TESTS_DESKTESTSUPPORT_H
#define QUORRAL_TESTS_DESKTESTSUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OfficeTestSupport.h"
#include "mfc/afxtypes.h"
#include "zeviq/ZKString.h"

class CFormView;
class CWnd;
class QWidget;

namespace quorraltest {

class DeskTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    // A member of the default organisation with the code (its contact's) and, when not
    // negative, a balance record of that many points. Its id.
    int member(const std::string &code, int points);
    // The single number a query gives; -1 when it fails.
    long long number(const std::string &sql);
    // Refuses the statements of the event ("insert") on the table, as a server would.
    void failStatements(const std::string &table, const std::string &event);
    // Logs in a new operator of the back office with these rights (the Operators module on).
    void logIn(const std::string &name, std::initializer_list<int> rights);

    QWidget *control(CFormView *view, int id);
    // Types the text into the emptied edit as a user does.
    void type(CFormView *view, int id, const std::string &text);
    void click(CFormView *view, int id);
    bool enabled(CFormView *view, int id);
    std::string text(CFormView *view, int id);
    // Clicks and answers the message box that comes with the button of that caption; the
    // box's text, empty when none came.
    std::string clickAnswering(CFormView *view, int id, const char *caption);
    // A command sent to the main window as its menus and keys send it, and the state the
    // update handlers give it (checked, enabled).
    void command(UINT id);
    struct CommandState {
        bool enabled;
        bool checked;
    };
    CommandState commandState(UINT id);

    Installation install;
    std::unique_ptr<zktest::DbScratch> scratch;
    std::unique_ptr<RunningOffice> office;
    zeviq::ZKString strings;
    int organisation = 0;
    bool loggedIn = false;
};

} // namespace quorraltest

#endif
