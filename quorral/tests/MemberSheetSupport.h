// Fixtures of the member editor's tests: the back office started on a SQLite file or on the
// MariaDB test server (through its native client or its ODBC driver) with the member modules
// on and the installation's string table, and the member sheet and its boxes driven as an
// operator drives them: a script of what to do at each showing of the sheet, and answers for
// the message boxes and pickers it opens.
#ifndef QUORRAL_TESTS_MEMBERSHEETSUPPORT_H
#define QUORRAL_TESTS_MEMBERSHEETSUPPORT_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "OfficeTestSupport.h"
#include "mfc/afxtypes.h"
#include "zeviq/ZKString.h"

class CPropertySheet;
class CWnd;
class MemberWizard;
class QWidget;
class WizardEditList;

namespace membertest {

class MemberSheetTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The single number a query gives; -1 when it fails.
    long long count(const std::string &sql);
    std::string text(const std::string &sql);
    void exec(const std::string &sql);
    // Makes the database refuse writes of that kind to the table, and takes it away again.
    void refuse(const char *when, const char *table);
    void allow();
    void sqliteOwn(const std::string &sql);

    // Set before SetUp: the server engines run on a MariaDB server of the test's own, which it
    // may stop and start again, instead of the shared test server.
    bool ownServer = false;
    // Set before SetUp: the SQLite file has the rollback journal, as one on a shared folder.
    bool rollbackJournal = false;
    std::unique_ptr<zktest::OwnMariaDb> own;
    std::unique_ptr<quorraltest::Installation> install;
    std::unique_ptr<zktest::DbScratch> scratch;
    std::unique_ptr<quorraltest::RunningOffice> office;
    zeviq::ZKString strings;
    bool triggered = false;
};

// What the operator does: one step per showing of the sheet, then the answers of the boxes.
struct Script {
    std::vector<std::function<void(MemberWizard &)>> showings;
    // The button pressed in each message box, by its text; "OK" when none is given.
    std::function<std::string(const std::string &text)> box;
    // IDOK adds the possible duplicate, IDCANCEL refuses it.
    int duplicate = IDCANCEL;
    // The renewal dialog: accepted as proposed.
    bool renew = true;
    // The group picker: the id typed into it.
    int group = 0;
    // The scan-code editor: the code typed into it.
    std::string scanCode;
    // Any other box: answered here, true when it was.
    std::function<bool(QWidget *box)> other;

    int shown = 0;
    int duplicates = 0;
    int renewals = 0;
    int pickers = 0;
    // Membership dialogs seen, each confirmed with OK as it opens.
    int memberships = 0;
    std::vector<std::string> texts;
};

// A real address file holding one address (property, street, locality, town, county and
// postcode, tab-separated) opened for the postcode look-up, whose pick list takes the first
// row, while it lives.
class PostcodeFile {
public:
    PostcodeFile(const quorraltest::Installation &install, const std::string &row);
    ~PostcodeFile();
    PostcodeFile(const PostcodeFile &) = delete;
    PostcodeFile &operator=(const PostcodeFile &) = delete;

    bool opened() const { return m_opened; }

private:
    struct Chooser;
    std::unique_ptr<Chooser> m_chooser;
    bool m_opened = false;
};

// Runs the command with the script answering what it opens; every box is closed again.
void drive(Script &script, const std::function<void()> &command);

// The page at that index of the sheet, made active (and so built) first unless told not to.
CWnd *page(CPropertySheet &sheet, int index, bool activate = true);
int sheetPageCount(MemberWizard &sheet);
CPropertySheet &sheetOf(MemberWizard &sheet);
QWidget *control(CWnd *page, int id);
// Types into an edit (or an editable combo's edit) as the keyboard does: the whole text.
void type(CWnd *page, int id, const QString &text);
// Pastes into an edit: what its limit lets in.
void paste(CWnd *page, int id, const QString &text);
QString shown(CWnd *page, int id);
bool enabled(CWnd *page, int id);
bool checked(CWnd *page, int id);
// Leaves an edit: the focus moves on.
void leave(CWnd *page, int id);
void click(CWnd *page, int id);
// Presses a button of the sheet (IDOK, IDCANCEL, ID_APPLY_NOW) as the mouse does.
void press(CPropertySheet &sheet, int id);
bool sheetButtonEnabled(CPropertySheet &sheet, int id);

// The sheet's page of that class, made active first; null when the sheet has none.
template <class Page>
Page *pageOf(MemberWizard &sheet);
// A list page's rows as shown, each row's cells in column order; a click on a row.
std::vector<std::vector<std::string>> rows(WizardEditList &page);
void clickRow(WizardEditList &page, int row);

template <class Page>
Page *pageOf(MemberWizard &sheet)
{
    for (int i = 0; i < sheetPageCount(sheet); ++i)
        if (auto *p = dynamic_cast<Page *>(page(sheetOf(sheet), i, false)))
            return static_cast<Page *>(page(sheetOf(sheet), i));
    return nullptr;
}

} // namespace membertest

#endif
