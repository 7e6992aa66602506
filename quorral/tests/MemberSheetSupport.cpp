/*
 * Runs the member sheet inside a started back office and answers the dialogs that a command brings
 * up. The fixture prepares an installation and its database for SQLite, the native server client
 * or ODBC, and can make chosen statements fail through a trigger. A test hands drive a script and
 * a command; each box that opens is matched by its dialog class, answered from the script and
 * counted or recorded there. Inside a showing of the sheet, the free functions find controls by
 * id, change them as a user would and read back what they show. Edits set by program need their
 * signals sent by hand, which those functions do.
 */
#include "MemberSheetSupport.h"

#include <chrono>
#include <filesystem>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "../../fennick/src/PostcodeChooser.h"
#include "../../fennick/tests/DialogAnswers.h"
#include "dabrik/Dabrik.h"
#include "dorvex/DBDatabase.h"
#include "fennick/AppDatabase.h"
#include "fennick/DuplicateContactDialog.h"
#include "fennick/EditScanCodeDialog.h"
#include "fennick/Fennick.h"
#include "fennick/MembershipExpiryDialog.h"
#include "fennick/SelectContactGroupByNumberDialog.h"
#include "fennick/WizardEditList.h"
#include "lintrel/CHtmlMessageBox.h"
#include "members/EditMembershipDialog.h"
#include "members/MemberWizard.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKValue.h"

using zeviq::ZKString;

namespace membertest {

namespace {

// Past this every box still coming up is cancelled as a failure; far above what a loaded
// machine needs, below the test's own time-out.
constexpr std::chrono::seconds Limit(240);

// Finds the edit in a line edit or an editable combo box; a combo box that only offers a choice
// has none and gives null.
QLineEdit *lineEdit(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return nullptr;
}

void pressButton(QWidget *box, const std::string &caption)
{
    const QString wanted = QString::fromStdString(caption);
    for (QPushButton *b : box->findChildren<QPushButton *>()) {
        // The mnemonic mark is dropped before comparing, so "&OK" matches "OK". text() returns a
        // copy, and the button keeps its caption.
        if (b->text().remove(u'&') == wanted) {
            b->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption;
}

} // namespace

// The order matters: the database file or server is settled before the office starts and opens it,
// while modules and strings are set once it runs.
void MemberSheetTest::SetUp()
{
    install = std::make_unique<quorraltest::Installation>();
    // The file must exist before the start, so that the program opens this one instead of making
    // its own.
    if (GetParam() == "sqlite" && rollbackJournal) {
        ASSERT_TRUE(
            zktest::makeRollbackJournalFile(install->databaseDir() + "/KVRdatabase_V2.mdb"));
    }
    // Both server parameters, "mariadb" and "odbc", come through here; the ODBC run is switched
    // over only after the start.
    if (GetParam() != "sqlite") {
        ZK_NEED_MARIADB();
        if (ownServer) {
            own = std::make_unique<zktest::OwnMariaDb>();
            ASSERT_TRUE(own->problem().empty()) << own->problem();
            install->useServer("127.0.0.1", own->port(), "zkown", "zkown", own->password());
        } else {
            scratch = std::make_unique<zktest::DbScratch>(GetParam());
            ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
            install->useServer(*scratch);
        }
    }
    office = std::make_unique<quorraltest::RunningOffice>();
    ASSERT_TRUE(office->started());
    if (GetParam() == "odbc") {
        // An installation names no ODBC driver for a MySQL server: the program, started on
        // the native client, goes on over the ODBC driver to the same database.
        theAppDB.close();
        // The same database is opened again, on the test's own server or on the scratch one,
        // whichever was set up above.
        ASSERT_EQ(
            theAppDB.open(db::DBDatabase::TypeMySql, own ? own->params(true) : scratch->params()),
            0u)
            << db::DBDatabase::lastErrorText().toUtf8();
    }
    for (int module : {10001, 10009, 10019, 10036})
        install->module(module, true);
    install->module(10020, false);
    // The photo and vehicle pages only for the tests that ask for them.
    for (int module : {10013, 10015})
        install->module(module, false);
    strings = ZKString(ZK_RESOURCE_DIR "/quorral/messages.ini");
    theFennick.addStringTable(strings, false);
}

void MemberSheetTest::TearDown()
{
    // The trigger is dropped while the office still has its database open, since on a server the
    // statement goes through that connection.
    if (triggered)
        allow();
    theFennick.removeStringTable(strings);
    office.reset();
    // The installation goes last, because the office works on its files until it ends.
    install.reset();
}

long long MemberSheetTest::count(const std::string &sql)
{
    zeviq::ZKValue value;
    if (theAppDB.execute(ZKString::fromUtf8(sql), value) != 0)
        return -1;
    return value.toInt64();
}

// Gives "(failed)" for a failed query, so that it differs from an empty value.
std::string MemberSheetTest::text(const std::string &sql)
{
    zeviq::ZKValue value;
    if (theAppDB.execute(ZKString::fromUtf8(sql), value) != 0)
        return "(failed)";
    return value.toString().toUtf8();
}

void MemberSheetTest::exec(const std::string &sql)
{
    EXPECT_EQ(theAppDB.execute(ZKString::fromUtf8(sql)), 0u)
        << sql << ": " << db::DBDatabase::lastErrorText().toUtf8();
}

// Makes the database refuse one kind of statement on a table: refuse("insert", "t") creates a
// trigger that raises an error before each insert into t. The trigger's name is fixed, so allow()
// must come before a second refusal.
void MemberSheetTest::refuse(const char *when, const char *table)
{
    triggered = true;
    if (GetParam() != "sqlite") {
        // SQLSTATE 45000 is the general state for errors raised by a user's own code, so the
        // statement fails with the message "refused".
        exec(std::string("create trigger zk_refuse before ") + when + " on " + table +
             " for each row signal sqlstate '45000' set message_text = 'refused'");
        return;
    }
    // A trigger's body is more than the database library runs at once: written through a
    // connection of the test's own to the same file.
    sqliteOwn("create trigger zk_refuse before " + std::string(when) + " on " + table +
              " begin select raise(abort, 'refused'); end");
}

void MemberSheetTest::allow()
{
    // Cleared here so that TearDown does not drop the trigger a second time.
    triggered = false;
    if (GetParam() != "sqlite")
        exec("drop trigger zk_refuse");
    else
        sqliteOwn("drop trigger zk_refuse");
}

void MemberSheetTest::sqliteOwn(const std::string &sql)
{
    std::string file;
    // Searches the subfolders too; with several .mdb files the last one met is taken, so the
    // folder should hold just the one.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(install->databaseDir()))
        if (entry.path().extension() == ".mdb")
            file = entry.path().string();
    ASSERT_FALSE(file.empty());
    {
        // The inner block ends the query and the database handle before removeDatabase() below; Qt
        // warns about a connection still in use when either is alive. The named connection stays
        // apart from the program's own.
        QSqlDatabase own = QSqlDatabase::addDatabase("QSQLITE", "zk_member_own");
        own.setDatabaseName(QString::fromStdString(file));
        ASSERT_TRUE(own.open());
        QSqlQuery query(own);
        EXPECT_TRUE(query.exec(QString::fromStdString(sql)))
            << sql << ": " << query.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("zk_member_own");
}

// Takes the first address offered and swallows messages, so a postcode look-up in a test opens no
// box.
struct PostcodeFile::Chooser : Dabrik::PostcodeChooser {
    int chooseRow(const ZKString &, const ZKString &, const zeviq::ZKStringArray &,
                  const std::vector<zeviq::ZKStringArray> &) override
    {
        return 0;
    }
    void showMessage(const ZKString &) override {}
};

// row holds the six fields of the heading in that order, parted by tabs. The file is written
// before it is opened, and m_opened tells whether the opening gave 0, for success.
PostcodeFile::PostcodeFile(const quorraltest::Installation &install, const std::string &row)
    : m_chooser(std::make_unique<Chooser>())
{
    install.folder().write("postcodes.txt",
                           "# property\tstreet\tlocality\ttown\tcounty\tpostcode\n" + row + "\n");
    m_opened = theDabrik.getPostcodeDatabase().open(1, install.folder().file("postcodes.txt")) == 0;
    theDabrik.setPostcodeChooser(m_chooser.get());
}

// The program's own chooser is put back first: m_chooser is destroyed right after this body, and
// the pointer given to theDabrik would dangle.
PostcodeFile::~PostcodeFile()
{
    theDabrik.setPostcodeChooser(&fennick::detail::postcodeChooser());
    theDabrik.getPostcodeDatabase().close();
}

// Runs the command while answering the boxes it opens; the answering ends when this function
// returns. The script is held by reference, so its counters and texts can be read afterwards. Give
// it a fresh script for each command, as shown goes on counting from its old value.
void drive(Script &script, const std::function<void()> &command)
{
    fennicktest::DialogAnswers answers(
        [&script](QWidget *box) {
            // The script's own handler sees each box first and ends the matter by returning true;
            // it must return false for boxes it leaves to the cases below.
            if (script.other && script.other(box))
                return;
            if (auto *sheet = fennicktest::dialogOf<MemberWizard>(box)) {
                // Counts how often the sheet has come up: the first showing runs showings[0], the
                // second showings[1]. With two entries, a third showing is a failure, for instance
                // when a refused save brings the sheet back unexpectedly.
                const int n = script.shown++;
                if (n >= static_cast<int>(script.showings.size())) {
                    ADD_FAILURE() << "the sheet showed once more than expected";
                    return;
                }
                script.showings[static_cast<size_t>(n)](*sheet);
                return;
            }
            if (auto *message = fennicktest::dialogOf<CHtmlMessageBox>(box)) {
                const std::string text = message->textControl().GetWindowText().toUtf8();
                // The text is recorded before the button is pressed, so the test can check the
                // messages and their order. Without a chooser in the script, OK is pressed.
                script.texts.push_back(text);
                pressButton(box, script.box ? script.box(text) : std::string("OK"));
                return;
            }
            if (auto *duplicate = fennicktest::dialogOf<DuplicateContactDialog>(box)) {
                ++script.duplicates;
                // Ends the dialog with the scripted result directly, without going through one of
                // its buttons.
                duplicate->EndDialog(script.duplicate);
                return;
            }
            if (fennicktest::dialogOf<MembershipExpiryDialog>(box)) {
                ++script.renewals;
                if (script.renew)
                    pressButton(box, "OK");
                return;
            }
            if (auto *editor = fennicktest::dialogOf<EditScanCodeDialog>(box)) {
                auto *edit = qobject_cast<QLineEdit *>(
                    editor->GetDlgItem(EditScanCodeDialog::IDC_CODE)->m_hWnd);
                edit->selectAll();
                edit->del();
                // The old code is deleted and the new one typed key by key, so the edit's
                // validator and key handling take part.
                QTest::keyClicks(edit, QString::fromStdString(script.scanCode));
                pressButton(box, "OK");
                return;
            }
            if (fennicktest::dialogOf<EditMembershipDialog>(box)) {
                ++script.memberships;
                pressButton(box, "OK");
                return;
            }
            if (auto *picker = fennicktest::dialogOf<SelectContactGroupByNumberDialog>(box)) {
                ++script.pickers;
                auto *edit = qobject_cast<QLineEdit *>(
                    picker->GetDlgItem(SelectContactGroupByNumberDialog::IDC_ID)->m_hWnd);
                edit->setText(QString::number(script.group));
                // setText() does not emit textEdited, the signal of a user's typing, so it is sent
                // by hand for the handlers that listen to it.
                emit edit->textEdited(edit->text());
                pressButton(box, "OK");
                return;
            }
            if (script.other && script.other(box))
                return;
            // A box the script did not foresee fails the test and is named by its title.
            ADD_FAILURE() << "an unexpected box: " << box->windowTitle().toStdString();
        },
        Limit);
    command();
}

CPropertySheet &sheetOf(MemberWizard &sheet) { return sheet; }

// With activate false, a page is reached without being brought to the front, so the handlers of a
// page change do not run.
CWnd *page(CPropertySheet &sheet, int index, bool activate)
{
    // The tab of the page already shown is not clicked again.
    if (activate && sheet.GetActiveIndex() != index)
        sheet.SetActivePage(index);
    return sheet.GetPage(index);
}

int sheetPageCount(MemberWizard &sheet) { return sheet.GetPageCount(); }

// Reads the list as displayed, one inner vector per row with its cells from left to right; an
// empty list gives an empty result.
std::vector<std::vector<std::string>> rows(WizardEditList &page)
{
    std::vector<std::vector<std::string>> shown;
    CColorListCtrl &list = page.list();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        shown.emplace_back();
        for (int column = 0; column < list.GetColumnCount(); ++column)
            shown.back().push_back(list.GetItemText(row, column).toUtf8());
    }
    return shown;
}

// Clicks the middle of the first column. The row must exist and be scrolled into view, because
// visualRect() gives the place in the viewport where the mouse event is sent.
void clickRow(WizardEditList &page, int row)
{
    QTableView *view = page.list().view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 0)).center());
}

// Null when the page or the control is missing; the functions below turn that into a failed
// assertion, false or an empty text.
QWidget *control(CWnd *page, int id)
{
    CWnd *item = page ? page->GetDlgItem(id) : nullptr;
    return item ? item->m_hWnd : nullptr;
}

// Replaces the whole text in one step. A multi-line edit reports the change itself through
// textChanged; for a line edit or an editable combo box the signal of typing is added.
void type(CWnd *page, int id, const QString &text)
{
    QWidget *w = control(page, id);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        plain->setPlainText(text);
        return;
    }
    QLineEdit *edit = lineEdit(w);
    ASSERT_TRUE(edit) << id;
    // setText() also works on a disabled edit, where a user could type nothing, so this has to be
    // checked.
    ASSERT_TRUE(edit->isEnabled()) << id;
    edit->setText(text);
    emit edit->textEdited(edit->text());
}

void paste(CWnd *page, int id, const QString &text)
{
    QLineEdit *edit = lineEdit(control(page, id));
    ASSERT_TRUE(edit) << id;
    edit->selectAll();
    // insert() replaces the selection and is held to the edit's validator, as a paste is;
    // setText() in type would put refused text in as well.
    edit->insert(text);
    emit edit->textEdited(edit->text());
}

// The order of the tests matters: an editable combo box answers with the text in its edit, one
// without an edit with its current choice, and other controls, such as labels, with their window
// text. The page must exist.
QString shown(CWnd *page, int id)
{
    QWidget *w = control(page, id);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->toPlainText();
    if (QLineEdit *edit = lineEdit(w))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (CWnd *item = page->GetDlgItem(id))
        return zeviq::toQString(item->GetWindowText());
    return QString();
}

// False for a missing control too, so a test that expects false should be sure of the id.
bool enabled(CWnd *page, int id)
{
    QWidget *w = control(page, id);
    return w && w->isEnabled();
}

// False as well when the control is missing or is not a button.
bool checked(CWnd *page, int id)
{
    auto *b = qobject_cast<QAbstractButton *>(control(page, id));
    return b && b->isChecked();
}

void leave(CWnd *page, int id)
{
    QLineEdit *edit = lineEdit(control(page, id));
    ASSERT_TRUE(edit) << id;
    // Sends the signal an edit gives when the focus leaves it, without moving the focus, so the
    // result does not depend on which window is active.
    emit edit->editingFinished();
}

void click(CWnd *page, int id)
{
    auto *b = qobject_cast<QAbstractButton *>(control(page, id));
    ASSERT_TRUE(b) << id;
    ASSERT_TRUE(b->isEnabled()) << id;
    // click() does nothing on a disabled button, hence the check above; it needs no mouse
    // position, so the button may be out of sight.
    b->click();
}

// Goes by control id, not caption, through the window object bound to each button; buttons without
// one are skipped. The search covers the pages inside the sheet too, and the first match is taken.
static QPushButton *sheetButton(CPropertySheet &sheet, int id)
{
    for (QPushButton *b : sheet.m_hWnd->findChildren<QPushButton *>()) {
        CWnd *wnd = CWnd::FromHandlePermanent(b);
        if (wnd && wnd->GetDlgCtrlID() == id)
            return b;
    }
    return nullptr;
}

// For the sheet's own buttons, such as IDOK or IDCANCEL; a missing or disabled one fails the test
// with its id.
void press(CPropertySheet &sheet, int id)
{
    QPushButton *b = sheetButton(sheet, id);
    ASSERT_TRUE(b) << id;
    ASSERT_TRUE(b->isEnabled()) << id;
    b->click();
}

// A missing button counts as not enabled.
bool sheetButtonEnabled(CPropertySheet &sheet, int id)
{
    QPushButton *b = sheetButton(sheet, id);
    return b && b->isEnabled();
}

} // namespace membertest
