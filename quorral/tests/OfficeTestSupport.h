// Fixtures of the back office's tests: an installation of the suite in a temp folder (both
// settings stores, HOME and the XDG folders, the tree's resources, setup done and an embedded
// database to be made), and the back office started on it as its main does, closed again
// when the fixture goes.
#ifndef QUORRAL_TESTS_OFFICETESTSUPPORT_H
#define QUORRAL_TESTS_OFFICETESTSUPPORT_H

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DbTestEngines.h"
#include "TempFolder.h"

class MainFrame;
class StartPageDoc;

namespace quorraltest {

class Installation {
public:
    Installation();
    ~Installation();
    Installation(const Installation &) = delete;
    Installation &operator=(const Installation &) = delete;

    const zktest::TempFolder &folder() const { return m_tmp; }
    std::string databaseDir() const { return m_tmp.file("db"); }

    // Per-user values of "qmx/options".
    void option(const std::string &key, int value);
    void option(const std::string &key, const std::string &value);
    void user(const std::string &section, const std::string &key, int value);
    void machine(const std::string &section, const std::string &key, int value);
    void machine(const std::string &section, const std::string &key, const std::string &value);
    void useServer(const zktest::DbScratch &scratch);
    void useServer(const std::string &host, int port, const std::string &database,
                   const std::string &user, const std::string &password);
    // Switches a module, even one the table keeps on; put back when the fixture goes.
    void module(int id, bool on);

private:
    zktest::TempFolder m_tmp;
    std::unique_ptr<zktest::MovedRegistry> m_moved;
    std::vector<std::pair<std::string, std::string>> m_savedEnv;
    struct SavedModule {
        int index;
        bool enabled;
        bool canBeDisabled;
    };
    std::vector<SavedModule> m_savedModules;
};

// The program started as its main starts it; its windows and documents closed, its database
// shut and the main window forgotten when it goes.
class RunningOffice {
public:
    explicit RunningOffice(const std::vector<std::string> &arguments = {});
    ~RunningOffice();
    RunningOffice(const RunningOffice &) = delete;
    RunningOffice &operator=(const RunningOffice &) = delete;

    bool started() const { return m_started; }
    MainFrame *frame() const;
    // The open start page, null when none.
    StartPageDoc *startPage() const;
    // Closes the main window as the user does.
    void close();

private:
    bool m_started = false;
};

// Clicks the start page's picture at that index as the user does: the page's window active and
// focused (the page follows the mouse only then), the mouse moved onto the picture, a click.
void clickPicture(StartPageDoc *page, int index);

// The index of the start page's picture of that command, -1 when it has none.
int pictureOf(StartPageDoc *page, unsigned command);

// Makes the database of the engine ("sqlite" or "mariadb") refuse the statements of the event
// ("insert") on the table, as a server would, with a trigger named zkfail_<table>_<event>.
void refuseStatements(const Installation &install, const std::string &engine,
                      const std::string &table, const std::string &event);

// Answers the next message box with the button of that caption ("Yes", "No", "OK"); its text
// goes into *text when given. It is looked for as long as answerModal looks, or for as many
// seconds as given.
void answerBox(const char *caption, std::string *text = nullptr, int seconds = 10);

// Logs in a new operator of the back office with these rights (the Operators module switched
// on in the installation first).
void logInOperator(Installation &install, const std::string &name,
                   std::initializer_list<int> rights);

} // namespace quorraltest

#endif
