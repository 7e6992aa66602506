// Fixtures of the application base's tests: an installation in a temp folder (both settings
// hives, the data, documents and template folders), a database engine to start on, and an
// answerer for the modal boxes a start shows.
#ifndef FENNICK_TESTS_FENNICKTESTSUPPORT_H
#define FENNICK_TESTS_FENNICKTESTSUPPORT_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "DbTestEngines.h"
#include "TempFolder.h"
#include "zeviq/ZKString.h"

class CHtmlMessageBox;
class QTimer;

namespace fennicktest {

// The registry key every value of the suite lives under.
extern const char *const ProductKey;

// A fresh installation: the settings stores, HOME and the XDG folders point into a temp
// folder, the resources are the tree's, the data folder is <tmp>/data and setup has run.
class Installation {
public:
    Installation();
    ~Installation();
    const zktest::TempFolder &folder() const { return m_tmp; }
    std::string dataDir() const { return m_tmp.file("data"); }
    std::string templatesDir() const { return m_tmp.file("templates"); }
    void setMachine(const std::string &section, const std::string &name, const std::string &value);
    void setMachine(const std::string &section, const std::string &name, int value);
    // Points the installation at a database of the engine's scratch (SQLite: its file), as
    // its workstation of that number reaches it (on a cluster, through that one's node).
    void useDatabase(const zktest::DbScratch &scratch, int workstation = 0);

private:
    zktest::TempFolder m_tmp;
    std::unique_ptr<zktest::MovedRegistry> m_moved;
    std::vector<std::pair<std::string, std::string>> m_savedEnv;
};

// A string table in the library's list for one case only: the list outlives the case, and a
// table left in it would answer before the tables of every later start.
class AddedStringTable {
public:
    AddedStringTable(const std::string &path, bool atEnd);
    ~AddedStringTable();
    AddedStringTable(const AddedStringTable &) = delete;
    AddedStringTable &operator=(const AddedStringTable &) = delete;

private:
    std::string m_path;
};

// Answers the modal widgets the code under test opens, one after the other, until stopped:
// each is handed to the answer function, which presses a button of it; the texts of the
// message boxes seen are kept.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget *)> answer);
    ~ModalAnswerer();
    // Presses the message boxes' button of that standard id (IDYES, IDNO, IDOK ...).
    explicit ModalAnswerer(int button);
    ModalAnswerer(const ModalAnswerer &) = delete;
    ModalAnswerer &operator=(const ModalAnswerer &) = delete;
    const std::vector<std::string> &texts() const { return *m_texts; }
    int seen() const { return static_cast<int>(m_texts->size()); }

private:
    std::unique_ptr<QTimer> m_timer;
    std::shared_ptr<std::vector<std::string>> m_texts;
    QPointer<QWidget> m_last;
};

// The HTML message box a modal widget is; null for any other widget.
CHtmlMessageBox *messageBoxOf(QWidget *widget);
// Presses the message box's button of a standard id; false when it has none.
bool pressMessageBoxButton(QWidget *box, int button);
// The HTML text the message box was given; empty for any other widget.
std::string messageBoxText(QWidget *box);

// What a message box shows: its text as drawn (a line for each line of it), the ids of its
// buttons in order, the id of the default one and its icon.
struct ShownBox {
    enum Icon { NoIcon, Error, Question, Warning, Information, Other };
    std::string text;
    std::vector<int> buttons;
    int defaultButton = 0;
    Icon icon = NoIcon;
};
ShownBox shownBox(CHtmlMessageBox &box);

// The number a query gives on a database; -1 when it fails.
long long number(db::DBDatabase &database, const std::string &sql);
// The text a query gives; empty when it fails.
std::string text(db::DBDatabase &database, const std::string &sql);
// Every table of the database with its number of rows, "name=count" in name order.
std::vector<std::string> rowCounts(db::DBDatabase &database);

} // namespace fennicktest

#endif
