// The member sheet's emergency-contact, history, pending-charge, flags, bank, notes and
// user-defined pages through the member editor, on a SQLite file and on the MariaDB test
// server, clicked as an operator clicks: the list rows and their cut texts, a contact picked
// twice, a removed link taken back and cancelled, a new member's values stored by one OK,
// nothing stored for a contact without an id, a refused write told and written whole by the
// next OK, the flags list's ticks and colours as drawn, and the limits of the notes and of a
// user-defined date.
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "../../fennick/tests/DialogAnswers.h"
#include "../../fennick/tests/DialogControls.h"
#include "MemberSheetSupport.h"
#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactFlag.h"
#include "dabrik/Dabrik.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/History.h"
#include "dabrik/UDFData.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/EditEmergencyContactDialog.h"
#include "fennick/EditPendingTransactionDialog.h"
#include "fennick/EditUDFValueDialog.h"
#include "fennick/SelectContactByNumberDialog.h"
#include "members/EditHistoryEntryDialog.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardAddress.h"
#include "members/MemberWizardBank.h"
#include "members/MemberWizardEmergency.h"
#include "members/MemberWizardFlags.h"
#include "members/MemberWizardGeneral.h"
#include "members/MemberWizardHistory.h"
#include "members/MemberWizardNotes.h"
#include "members/MemberWizardPending.h"
#include "members/MemberWizardUDF.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKQt.h"

using fennicktest::dialogOf;
using membertest::MemberSheetTest;
using membertest::Script;
using zeviq::ZKString;

namespace {

using List = WizardEditList;

// The page of that class, shown (and so built) first.
template <class P>
P *pageOf(MemberWizard &sheet)
{
    // GetPage is used just to look at the class. Only the page that matches is then shown, so
    // pages passed over on the way are not built by the search.
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (dynamic_cast<P *>(sheet.GetPage(i)))
            return static_cast<P *>(membertest::page(sheet, i));
    ADD_FAILURE() << "the sheet has no such page";
    return nullptr;
}

// Gives each row as one line with "|" between the columns and none in front of the first. A
// one-column row is its plain text, while a row whose second column is empty ends in "|", such as
// "Locker|".
std::vector<std::string> rowsOf(CColorListCtrl &list)
{
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        std::string line;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            line += (column ? "|" : "") + list.GetItemText(row, column).toUtf8();
        rows.push_back(line);
    }
    return rows;
}

// Joins the titles the same way as rowsOf joins cells, so both can be read side by side in the
// expectations.
std::string titlesOf(CColorListCtrl &list)
{
    std::string titles;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        titles += (column ? "|" : "") + list.GetColumnTitle(column).toUtf8();
    return titles;
}

void selectRow(CColorListCtrl &list, int row) { fennicktest::clickRow(list, row); }

// Types the two names on page 0, which these tests take to be the general page.
void names(MemberWizard &sheet, const QString &forenames, const QString &surname)
{
    CWnd *p = membertest::page(sheet, 0);
    membertest::type(p, MemberWizardGeneral::IDC_FORENAMES, forenames);
    membertest::type(p, MemberWizardGeneral::IDC_SURNAME, surname);
}

// The text of a framework message box, which the box takes as answered.
bool plainMessage(QWidget *box, std::vector<std::string> &texts)
{
    // Another kind of box gives false and is left alone, so a script can try this first and then
    // go on to its own dialogs.
    auto *message = qobject_cast<QMessageBox *>(box);
    if (!message)
        return false;
    texts.push_back(message->text().toStdString());
    message->accept();
    return true;
}

// Fills in a new history entry's text, or a new emergency contact's names, and confirms it.
bool newEntry(QWidget *box, const char *text, const char *forenames, const char *surname)
{
    // One handler serves both Add buttons, since the class of the box decides which values are
    // used. A test that opens just the history dialog passes empty names, and these are then not
    // looked at.
    if (auto *d = dialogOf<EditHistoryEntryDialog>(box)) {
        membertest::type(d, EditHistoryEntryDialog::IDC_TEXT, text);
        fennicktest::press(d, IDOK);
        return true;
    }
    auto *d = dialogOf<EditEmergencyContactDialog>(box);
    if (!d)
        return false;
    membertest::type(d, EditEmergencyContactDialog::IDC_NAME, forenames);
    membertest::type(d, EditEmergencyContactDialog::IDC_SURNAME, surname);
    fennicktest::press(d, IDOK);
    return true;
}

// Prepares a database with the emergency, history and bank modules switched on, and keeps the
// process-wide caches in step with it. Its helpers store people and build the pieces of SQL that
// the checks share.
class MemberRecords : public MemberSheetTest {
protected:
    void SetUp() override
    {
        MemberSheetTest::SetUp();
        // The base SetUp may have failed or skipped, and either only returns from that function;
        // without this check the test setup would go on with an installation that may not be
        // ready.
        if (HasFatalFailure() || IsSkipped())
            return;
        for (int module :
             {MemberWizardEmergency::Module, MemberWizardHistory::Module, MemberWizardBank::Module})
            install->module(module, true);
        // Done once the base has set up this test's database, and again after TearDown, so that
        // rows cached by one test do not show up in the next.
        forgetCaches();
    }
    void TearDown() override
    {
        MemberSheetTest::TearDown();
        forgetCaches();
    }
    // The process-wide caches of links and flag definitions hold no other database's rows.
    static void forgetCaches()
    {
        EmergencyContact::invalidateCache();
        theDabrik.updateContactFlags();
    }

    // Stores a contact and returns its id. The home number is made from the surname, so "Sister"
    // gets "Sister home" and a list row shows whose number it holds. Index 0 is the home phone and
    // index 2 the mobile, as the emergency list's columns confirm.
    int person(const char *forenames, const char *surname, const char *mobile = "")
    {
        Contact c;
        c.name(forenames);
        c.surname(surname);
        c.phone(0, ZKString(std::string(surname) + " home"));
        c.phone(2, mobile);
        EXPECT_TRUE(c.save(false));
        return c.id();
    }
    // The picker is given a contact's code rather than its id, so the code is read back from the
    // row the program stored.
    std::string codeOf(int id)
    {
        return text("select code from contact where id = " + std::to_string(id));
    }
    // The condition shared by tables that name their member in memberid; for member 7 it gives "
    // where memberid = 7". More conditions can be appended with "and".
    std::string of(int id) { return " where memberid = " + std::to_string(id); }
};

// The text is cut at the first line break and then at 30 characters. The 26 letters with 0123 make
// exactly 30 and stay whole; one more character brings the dots. The last case counts characters,
// not bytes: 21 accented letters, a space and abcdefgh make 30, although the accented letters take
// two bytes each in UTF-8.
TEST(MemberHistoryText, TheListShowsTheFirstLineCutAtThirtyCharacters)
{
    const struct {
        const char *text, *shown;
    } cases[] = {
        {"", ""},
        {"Paid in cash", "Paid in cash"},
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxyz0123"},
        {"abcdefghijklmnopqrstuvwxyz01234", "abcdefghijklmnopqrstuvwxyz0123..."},
        {"first line\nsecond line", "first line"},
        {"first line\r\nsecond line", "first line"},
        {"\nonly the second", ""},
        {"äöüßéèêëàâîïôûùçñøåæœ abcdefghij", "äöüßéèêëàâîïôûùçñøåæœ abcdefgh..."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MemberWizardHistory::shortText(ZKString::fromUtf8(c.text)).toUtf8(), c.shown)
            << c.text;
}

// The sister's link is picked while present, removed and restored, then removed and cancelled, so
// the final OK must delete it. After that a new person and the friend are added, and these two
// links are all that may remain.
TEST_P(MemberRecords, EmergencyContactsArePickedOnceRestoredWhenRemovedAndRemovedWhenCancelled)
{
    const int member = person("Mel", "Member");
    const int sister = person("Sal", "Sister", "07700 1");
    const int friendId = person("Fred", "Friend");
    {
        // In a link, id is the person to be called and contactfor is the member it belongs to.
        EmergencyContact link;
        link.id(sister);
        link.contactfor(member);
        link.relationship("Sister");
        ASSERT_TRUE(link.save(false));
        // The link was stored outside the sheet, so cached links are dropped before the sheet
        // reads them.
        EmergencyContact::invalidateCache();
    }
    // The contacts the picker is given, in turn; what each edit dialog does.
    std::vector<int> picks = {sister, sister, sister, friendId};
    // Holds what each edit dialog shows in its relationship box when it opens, before anything is
    // typed.
    std::vector<std::string> relationships;
    // Taken back and kept, taken back and cancelled, the new person, the friend.
    std::vector<bool> accept = {true, false, true, true};
    std::vector<std::string> before, afterTwice, afterRestore, afterCancel, last;
    std::string caption, description, titles;
    Script script;
    // Each picker takes the next contact from picks and each edit dialog the next answer from
    // accept, so the order of the clicks below must match both lists.
    script.other = [&](QWidget *box) {
        if (auto *picker = dialogOf<SelectContactByNumberDialog>(box)) {
            const int id = picks.front();
            picks.erase(picks.begin());
            fennicktest::typeChars(picker, SelectContactByNumberDialog::IDC_CODE, codeOf(id));
            fennicktest::press(picker, IDOK);
            return true;
        }
        if (auto *edit = dialogOf<EditEmergencyContactDialog>(box)) {
            relationships.push_back(
                fennicktest::shown(edit, EditEmergencyContactDialog::IDC_RELATIONSHIP));
            // An empty name marks the dialog for a new person. For a picked contact the name is
            // already there, and nothing is typed.
            if (fennicktest::shown(edit, EditEmergencyContactDialog::IDC_NAME).empty()) {
                membertest::type(edit, EditEmergencyContactDialog::IDC_NAME, "Nia");
                membertest::type(edit, EditEmergencyContactDialog::IDC_SURNAME, "Neighbour");
                membertest::type(edit, EditEmergencyContactDialog::IDC_RELATIONSHIP, "Neighbour");
            }
            const bool yes = accept.front();
            accept.erase(accept.begin());
            fennicktest::press(edit, yes ? IDOK : IDCANCEL);
            return true;
        }
        return false;
    };
    script.showings = {[&](MemberWizard &sheet) {
        auto *p = pageOf<MemberWizardEmergency>(sheet);
        ASSERT_TRUE(p);
        // The tab control comes back as a plain message result. If there is none, the caption
        // stays empty and its expectation fails.
        if (auto *tabs = reinterpret_cast<QTabBar *>(sheet.SendMessage(PSM_GETTABCONTROL)))
            caption = tabs->tabText(sheet.GetActiveIndex()).toStdString();
        description = membertest::shown(p, List::IDC_DESCRIPTION).toStdString();
        titles = titlesOf(p->list());
        before = rowsOf(p->list());
        // This uses up a pick but no entry of accept, because the message comes instead of the
        // edit dialog.
        membertest::click(p, List::IDC_ADDEXISTING); // already chosen
        afterTwice = rowsOf(p->list());
        // The row is selected again before each removal, since Remove works on the selected row.
        selectRow(p->list(), 0);
        membertest::click(p, List::IDC_REMOVE);
        membertest::click(p, List::IDC_ADDEXISTING); // taken back, kept
        afterRestore = rowsOf(p->list());
        selectRow(p->list(), 0);
        membertest::click(p, List::IDC_REMOVE);
        membertest::click(p, List::IDC_ADDEXISTING); // taken back, cancelled
        afterCancel = rowsOf(p->list());
        membertest::click(p, List::IDC_ADD);         // a new person
        membertest::click(p, List::IDC_ADDEXISTING); // the friend
        last = rowsOf(p->list());
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(member, nullptr); });
    const std::string s = std::to_string(sister);
    EXPECT_EQ(caption, "Emergency Contact");
    EXPECT_EQ(titles, "ID|Name|Relationship|Home Phone|Mobile");
    EXPECT_EQ(description, "Please create or add one or more emergency contacts for this member");
    EXPECT_EQ(before, (std::vector<std::string>{s + "|Sal Sister|Sister|Sister home|07700 1"}));
    // One message in all: picking the sister again after her removal must not count as choosing
    // her twice.
    EXPECT_EQ(script.texts,
              std::vector<std::string>{"This contact is already a selected emergency contact."});
    EXPECT_EQ(afterTwice, before);
    EXPECT_EQ(afterRestore, before) << "the same link, with its relationship";
    EXPECT_TRUE(afterCancel.empty());
    ASSERT_EQ(last.size(), 2u);
    // The id column is left out because the new person's id is not fixed by the test. The two bars
    // at the end stand for an empty home phone and an empty mobile.
    EXPECT_NE(last[0].find("|Nia Neighbour|Neighbour||"), std::string::npos) << last[0];
    EXPECT_EQ(last[1].substr(0, last[1].find('|')), std::to_string(friendId));
    // "Sister" comes up both times the removed link is taken back, even after the first dialog was
    // confirmed and the row removed again. The new person and the friend start with an empty
    // relationship.
    EXPECT_EQ(relationships, (std::vector<std::string>{"Sister", "Sister", "", ""}));

    const std::string links =
        "select count(*) from emergencycontact where contactfor = " + std::to_string(member);
    EXPECT_EQ(count(links), 2);
    EXPECT_EQ(count(links + " and id = " + s), 0) << "removed as the operator last asked";
    EXPECT_EQ(count(links + " and id = " + std::to_string(friendId)), 1);
    EXPECT_EQ(count("select count(*) from contact where surname = 'Neighbour'"), 1);
    // The link must carry the id that the new contact row received, so the person has to be stored
    // before the link.
    EXPECT_EQ(count(links + " and id = (select id from contact where surname = 'Neighbour')"), 1);
    // Shows that no link was written without its member.
    EXPECT_EQ(count("select count(*) from emergencycontact where contactfor = 0"), 0);
}

// Checks one stored entry and one added in the sheet: the list shows shortened texts, while the
// table keeps the full ones.
TEST_P(MemberRecords, HistoryEntriesShowTheirFirstLineAndAreStoredForTheMember)
{
    const int member = person("Hal", "History");
    History old;
    old.memberid(member);
    old.objtype(History::ObjectMember);
    old.date(zeviq::ZKDate(2, 3, 2024));
    // The first line has 31 characters, so both rules apply: the second line is dropped and the
    // first is cut after 30 characters.
    old.text("abcdefghijklmnopqrstuvwxyz01234\nsecond line");
    ASSERT_TRUE(old.save(false));
    std::vector<std::string> rows, added;
    std::string titles;
    bool existing = true, adding = false;
    Script script;
    script.other = [](QWidget *box) {
        return newEntry(box, "Asked for a locker\nnear the pool", "", "");
    };
    script.showings = {[&](MemberWizard &sheet) {
        auto *p = pageOf<MemberWizardHistory>(sheet);
        ASSERT_TRUE(p);
        rows = rowsOf(p->list());
        titles = titlesOf(p->list());
        // A history entry has nothing existing to pick from, so that button must be disabled; the
        // flag starts as true to make a showing that never ran fail.
        existing = membertest::enabled(p, List::IDC_ADDEXISTING);
        adding = membertest::enabled(p, List::IDC_ADD);
        membertest::click(p, List::IDC_ADD);
        added = rowsOf(p->list());
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(member, nullptr); });
    // Formatted with the program's own date setting, so the expected row does not rest on one
    // fixed date format.
    const std::string date =
        zeviq::ZKDate(2, 3, 2024)
            .toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored))
            .toUtf8();
    EXPECT_EQ(rows, std::vector<std::string>{date + "|abcdefghijklmnopqrstuvwxyz0123..."});
    EXPECT_EQ(titles, "Date|Text");
    EXPECT_FALSE(existing);
    EXPECT_TRUE(adding);
    ASSERT_EQ(added.size(), 2u);
    // The comparison starts at the bar because the new entry's date is not set by the test.
    EXPECT_EQ(added[1].substr(added[1].find('|')), "|Asked for a locker");
    // The stored text keeps its line break and second line, although the list shows only the first
    // line.
    const std::string stored =
        "select count(*) from history" + of(member) +
        " and objtype = 2 and notetext = 'Asked for a locker\nnear the pool'";
    EXPECT_EQ(count(stored), 1);
    EXPECT_EQ(count("select count(*) from history" + of(member)), 2);
    // The smallest id is above 0, so both entries were stored under an id of their own.
    EXPECT_GT(count("select min(id) from history" + of(member)), 0);
}

// Opens the dialog three times, through both buttons. The first is cancelled and must leave the
// list empty; the other two add one row each.
TEST_P(MemberRecords, BothAddButtonsAddAPendingChargeAndACancelledOneAddsNothing)
{
    // Lets the dialog take codes typed by the operator; the two charges below use such codes.
    ASSERT_EQ(0u, theAppDB.setOptionInteger("options", "AllowCustomTransactionCodes", 1));
    const int member = person("Pat", "Pending");
    std::vector<std::pair<std::string, std::string>> charges = {
        {"", ""}, {"LOCK", "5"}, {"TOWEL", "1.50"}};
    std::vector<size_t> shownRows;
    Script script;
    script.other = [&](QWidget *box) {
        auto *d = dialogOf<EditPendingTransactionDialog>(box);
        if (!d)
            return false;
        // A copy, not a reference: the element is erased on the next line, and the code and amount
        // are still needed afterwards.
        const auto [code, amount] = charges.front();
        charges.erase(charges.begin());
        if (code.empty()) {
            fennicktest::press(d, IDCANCEL);
            return true;
        }
        // Switched to a custom charge first, since code, description and amount are then typed by
        // hand.
        fennicktest::press(d, EditPendingTransactionDialog::IDC_CUSTOM);
        fennicktest::typeKeys(d, EditPendingTransactionDialog::IDC_CODE, code);
        fennicktest::typeKeys(d, EditPendingTransactionDialog::IDC_DESCRIPTION, code + " hire");
        fennicktest::typeKeys(d, EditPendingTransactionDialog::IDC_AMOUNT, amount);
        // Leaves the amount box as the Tab key would, so that whatever the box does on losing
        // focus has happened before OK is pressed.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(fennicktest::edit(d, EditPendingTransactionDialog::IDC_AMOUNT),
                                &out);
        fennicktest::press(d, IDOK);
        return true;
    };
    std::vector<std::string> rows;
    std::string titles;
    script.showings = {[&](MemberWizard &sheet) {
        auto *p = pageOf<MemberWizardPending>(sheet);
        ASSERT_TRUE(p);
        titles = titlesOf(p->list());
        for (int button : {List::IDC_ADD, List::IDC_ADDEXISTING, List::IDC_ADD}) {
            membertest::click(p, button);
            // Counted after each click, so a row added by the cancelled dialog would show at once.
            shownRows.push_back(static_cast<size_t>(p->list().GetItemCount()));
        }
        rows = rowsOf(p->list());
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(member, nullptr); });
    EXPECT_EQ(titles, "Code|Description|Amount");
    EXPECT_EQ(shownRows, (std::vector<size_t>{0, 1, 2}));
    // Amounts are held in hundredths: "5" becomes 500 and "1.50" becomes 150. The list shows them
    // as formatted money, while the query below reads the plain number.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "LOCK|LOCK hire|" + zeviq::ZKMoney(500).toString(0).toUtf8(),
                        "TOWEL|TOWEL hire|" + zeviq::ZKMoney(150).toString(0).toUtf8()}));
    EXPECT_EQ(count("select count(*) from pendingtransaction" + of(member)), 2);
    EXPECT_EQ(count("select amount from pendingtransaction" + of(member) + " and code = 'TOWEL'"),
              150);
}

// A contact flag definition of that id.
void flagDefinition(int id, const char *text, int type)
{
    ContactFlag flag;
    // The id is also the flag's bit in the member's flags: id 0 has the value 1, id 1 the value 2
    // and id 2 the value 4.
    flag.id(id);
    flag.text(text);
    flag.type(type);
    // Every definition here gets the colour 0, so a red text in the list comes from the flag's
    // type and not from this value.
    flag.color(0);
    ASSERT_TRUE(flag.save(false));
}

// Adds three flag definitions and two user-defined fields to the records fixture, together with
// mouse helpers for their lists.
class MemberValues : public MemberRecords {
protected:
    void SetUp() override
    {
        MemberRecords::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        flagDefinition(0, "Key holder", ContactFlag::Information);
        // A definition without a text gets no row in the list. Row 0 is therefore flag 0 and row 1
        // is flag 2, and the tests can watch what becomes of bit 1.
        flagDefinition(1, "", ContactFlag::Information);
        flagDefinition(2, "Owes fees", ContactFlag::Error);
        // The definitions were stored directly, so the process-wide list has to be read again
        // before a sheet uses it.
        theDabrik.updateContactFlags();
        for (const char *sql :
             {"insert into contactudf (fieldname, fieldtype, fieldsize, fielddesc) values "
              "('udf_locker', 11, 10, 'Locker')",
              "insert into contactudf (fieldname, fieldtype, fieldsize, fielddesc) values "
              "('udf_day', 8, 8, 'Induction day')"})
            exec(sql);
        // Comes after the field definitions, so that they are known before the tests read and
        // write udf_locker and udf_day in contactdata.
        ASSERT_EQ(0u, ContactData::onAttach(nullptr));
    }
    // Clicks a flag row at x pixels into it, as the mouse does.
    static void clickFlag(MemberWizardFlags *p, int row, int x)
    {
        // Mouse positions are given in the viewport's coordinates, the same ones visualRect uses.
        // The x value counts from the cell's left edge, so small values fall on the box and larger
        // ones on the text.
        QTableView *view = p->list().view();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + x, cell.center().y()));
    }
    // Double-clicks a row of the user-defined list.
    static void openValue(MemberWizardUDF *p, int row)
    {
        // The point is the middle of the value column. A single click goes first, as with a real
        // mouse, so the row has been clicked when the double click arrives.
        QTableView *view = p->list().view();
        const QPoint at = view->visualRect(view->model()->index(row, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
};

// Fills in the flags, bank, user-defined and notes pages while the member has no id yet. One OK
// then has to create the contact and store the values of each page under the new id.
TEST_P(MemberValues, ANewMembersFlagsBankNotesAndValuesAreStoredByOneOK)
{
    std::vector<std::string> flagRows, udfRows;
    Script script;
    script.other = [&](QWidget *box) {
        auto *d = dialogOf<EditUDFValueDialog>(box);
        if (!d)
            return false;
        fennicktest::typeKeys(d, EditUDFValueDialog::IDC_VALUE, "L42");
        fennicktest::press(d, IDOK);
        return true;
    };
    script.showings = {[&](MemberWizard &sheet) {
        // The names come first, since a member without a name cannot be created.
        names(sheet, "Nina", "Newcomer");
        auto *flags = pageOf<MemberWizardFlags>(sheet);
        ASSERT_TRUE(flags);
        // Read before the click: two rows for three definitions, as the one without a text is left
        // out.
        flagRows = rowsOf(flags->list());
        clickFlag(flags, 1, 8); // on the box of "Owes fees"
        auto *bank = pageOf<MemberWizardBank>(sheet);
        membertest::type(bank, MemberWizardBank::IDC_REFERENCE, "NEWC-0001");
        auto *udf = pageOf<MemberWizardUDF>(sheet);
        ASSERT_TRUE(udf);
        udfRows = rowsOf(udf->list());
        // The fields are listed by their names, so udf_day comes before udf_locker although it was
        // inserted second.
        openValue(udf, 1); // "Locker", the fields by name
        auto *notes = pageOf<MemberWizardNotes>(sheet);
        membertest::type(notes, MemberWizardNotes::IDC_TEXT, "Allergic to nuts\nPrefers e-mail");
        membertest::press(sheet, IDOK);
    }};
    int id = 0;
    membertest::drive(script, [&] { id = theApp.AddMember(nullptr); });
    ASSERT_GT(id, 0);
    EXPECT_EQ(flagRows, (std::vector<std::string>{"Key holder", "Owes fees"}));
    EXPECT_EQ(udfRows, (std::vector<std::string>{"Induction day|", "Locker|"}));
    const std::string where = " where id = " + std::to_string(id);
    // Row 1 is the flag with id 2, so ticking it stores 1 << 2 = 4. A mix-up of row and id would
    // store 2.
    EXPECT_EQ(count("select flags from contact" + where), 4);
    EXPECT_EQ(text("select bankref from contact" + where), "NEWC-0001");
    EXPECT_EQ(text("select notetext from contactnotes" + where),
              "Allergic to nuts\nPrefers e-mail");
    EXPECT_EQ(text("select udf_locker from contactdata" + where), "L42");
    // The pages write to several tables, but the contact itself must have been created once.
    EXPECT_EQ(count("select count(*) from contact where surname = 'Newcomer'"), 1);
}

TEST_P(MemberValues, OnlyABoxClickTogglesAFlagAndBitsWithoutARowAreKept)
{
    const int member = person("Flo", "Flagged");
    // The value 2 sets just bit 1, the flag that has no row, so the operator can neither see it
    // nor change it.
    exec("update contact set flags = 2 where id = " + std::to_string(member));
    std::vector<int> states;
    QString shownNotes;
    Script script;
    script.showings = {[&](MemberWizard &sheet) {
        auto *p = pageOf<MemberWizardFlags>(sheet);
        ASSERT_TRUE(p);
        // Four clicks, with the state read after each: 40 pixels in lies on the text and changes
        // nothing, 5 lies on the box and ticks it, and 15 still counts as the box, ticking row 1
        // and then clearing it again.
        clickFlag(p, 0, 40); // on the text
        states.push_back(p->list().GetItemStateImage(0));
        clickFlag(p, 0, 5); // on the box
        states.push_back(p->list().GetItemStateImage(0));
        clickFlag(p, 1, 15); // the box's last pixel
        states.push_back(p->list().GetItemStateImage(1));
        clickFlag(p, 1, 15);
        states.push_back(p->list().GetItemStateImage(1));
        auto *notes = pageOf<MemberWizardNotes>(sheet);
        // A member without stored notes must show an empty text.
        shownNotes = membertest::shown(notes, MemberWizardNotes::IDC_TEXT);
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(member, nullptr); });
    using F = MemberWizardFlags;
    EXPECT_EQ(states, (std::vector<int>{F::StateClear, F::StateSet, F::StateSet, F::StateClear}));
    // Bit 1 has no row: it keeps its value.
    EXPECT_EQ(count("select flags from contact where id = " + std::to_string(member)), 3);
    EXPECT_EQ(shownNotes, "");
}

// Looks at the drawn pixels and not just at the list's data, so it also catches a state or a
// colour that is set but not painted.
TEST_P(MemberValues, TheFlagsListDrawsASetFlagTickedAndAnErrorFlagInRed)
{
    const int member = person("Gil", "Grabbed");
    // Ticks row 0 and leaves row 1 clear. Row 1 therefore serves both as the empty box to compare
    // with and as the error flag's text.
    exec("update contact set flags = 1 where id = " + std::to_string(member));
    QImage grab;
    QRect setRow, clearRow, errorRow;
    COLORREF errorColour = 0;
    Script script;
    script.showings = {[&](MemberWizard &sheet) {
        auto *p = pageOf<MemberWizardFlags>(sheet);
        ASSERT_TRUE(p);
        QTableView *view = p->list().view();
        setRow = view->visualRect(view->model()->index(0, 0));
        clearRow = errorRow = view->visualRect(view->model()->index(1, 0));
        // Grabbed from the viewport, whose coordinates the row rectangles use too, and while the
        // sheet is still open.
        grab = view->viewport()->grab().toImage();
        errorColour = p->list().GetRow(1)->GetTextColor();
        membertest::press(sheet, IDCANCEL);
    }};
    membertest::drive(script, [&] { theApp.EditMember(member, nullptr); });
    ASSERT_FALSE(grab.isNull());
    // Counts the pixels of an area that pass a test. The right and bottom of a QRect are its last
    // pixels, not one beyond, hence the <= in both loops.
    const auto pixels = [&](QRect area, auto &&test) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(QColor(grab.pixel(x, y))) ? 1 : 0;
        return n;
    };
    const auto dark = [](const QColor &c) { return c.lightness() < 80; };
    const auto red = [](const QColor &c) {
        // Red over white, also where a glyph's edge covers half a pixel.
        return c.red() > 150 && c.red() - c.green() > 100 && c.red() - c.blue() > 100;
    };
    // The box takes the first 16 pixels of the row, 0 to 15, the same width a click on it may
    // have.
    const auto box = [](QRect row) { return QRect(row.left(), row.top(), 16, row.height()); };
    // The tick is drawn inside the box: more dark pixels than the empty box has.
    EXPECT_GT(pixels(box(setRow), dark), pixels(box(clearRow), dark) + 4);
    // Starts 18 pixels in, past the box, so that the box's own pixels are not counted as text.
    const auto text = [](QRect row) { return row.adjusted(18, 0, 0, 0); };
    EXPECT_EQ(errorColour, RGB(255, 0, 0));
    EXPECT_GT(pixels(text(errorRow), red), 0) << "the error flag's text";
    // The information flag's text must hold no red at all, which shows that the red test does not
    // simply match any text.
    EXPECT_EQ(pixels(text(setRow), red), 0);
}

// Tries both ways past the notes limit, typing and inserting in one piece, and then a user-defined
// date that cannot be read. OK must store the cut notes and leave the user-defined values alone.
TEST_P(MemberValues, NotesAreCutAtTheirLimitAndADateValueThatIsNoDateChangesNothing)
{
    const int member = person("Lim", "Limits");
    // The member has a stored value already, so the test can see whether the refused date disturbs
    // the other field in the same row.
    exec("insert into contactdata (id, udf_locker) values (" + std::to_string(member) + ", 'L1')");
    // One character more than is allowed, the smallest text that has to be cut.
    const QString full(MemberWizardNotes::TextLimit + 1, u'n');
    int typedLength = 0, pastedLength = 0;
    std::vector<std::string> messages, udfRows;
    Script script;
    script.other = [&](QWidget *box) {
        // Tried first, because the message about the date comes up while the value dialog is still
        // open; both boxes go through this handler.
        if (plainMessage(box, messages))
            return true;
        auto *d = dialogOf<EditUDFValueDialog>(box);
        if (!d)
            return false;
        fennicktest::typeKeys(d, EditUDFValueDialog::IDC_VALUE, "abc");
        fennicktest::press(d, IDOK);
        // The refused value leaves the dialog open, so it is cancelled here to let the sheet go
        // on. Had it closed on OK, there would be nothing left to cancel.
        if (box->isVisible())
            fennicktest::press(d, IDCANCEL);
        return true;
    };
    script.showings = {[&](MemberWizard &sheet) {
        auto *notes = pageOf<MemberWizardNotes>(sheet);
        ASSERT_TRUE(notes);
        auto *edit =
            qobject_cast<QPlainTextEdit *>(membertest::control(notes, MemberWizardNotes::IDC_TEXT));
        ASSERT_TRUE(edit);
        membertest::type(notes, MemberWizardNotes::IDC_TEXT, full);
        typedLength = static_cast<int>(edit->toPlainText().size());
        edit->clear();
        // Inserted in one piece, as pasting does. The line break counts as one character towards
        // the limit, so the x, the break and TextLimit - 2 of the n remain.
        edit->insertPlainText(QStringLiteral("x\n") + full);
        pastedLength = static_cast<int>(edit->toPlainText().size());
        auto *udf = pageOf<MemberWizardUDF>(sheet);
        openValue(udf, 0); // "Induction day"
        udfRows = rowsOf(udf->list());
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(member, nullptr); });
    EXPECT_EQ(typedLength, MemberWizardNotes::TextLimit);
    EXPECT_EQ(pastedLength, MemberWizardNotes::TextLimit);
    // Exactly one message: cutting the notes is silent, and the date is complained about once.
    EXPECT_EQ(messages, std::vector<std::string>{"abc - invalid date"});
    EXPECT_EQ(udfRows, (std::vector<std::string>{"Induction day|", "Locker|L1"}));
    const std::string where = " where id = " + std::to_string(member);
    EXPECT_EQ(count("select count(*) from contactnotes" + where), 1);
    const std::string stored = text("select notetext from contactnotes" + where);
    // The notes hold plain ASCII, so the number of bytes equals the number of characters. The
    // stored text is the one from the second attempt, as its beginning shows.
    EXPECT_EQ(stored.size(), static_cast<size_t>(MemberWizardNotes::TextLimit));
    EXPECT_EQ(stored.substr(0, 3), "x\nn");
    // Null and not an empty or made-up date: the refused text left no trace.
    EXPECT_EQ(count("select count(*) from contactdata" + where + " and udf_day is null"), 1);
    EXPECT_EQ(text("select udf_locker from contactdata" + where), "L1");
}

// The other pages hold entries when the contact is turned down as a duplicate. Without an id there
// is nothing to tie them to, so they must stay in the sheet and out of the tables.
TEST_P(MemberRecords, NothingIsStoredForAContactThatNeverGotAnId)
{
    // The member already stored, whose names the new one repeats.
    person("Dana", "Double");
    Script script;
    // The answer to the question about a duplicate: do not go on.
    script.duplicate = IDCANCEL;
    script.other = [](QWidget *box) {
        return newEntry(box, "Came to the open day", "Eve", "Elsewhere");
    };
    bool keptThem = false;
    // Two showings, one for each time the sheet appears. The first ends with the refused OK, and
    // the second finds the sheet open again and cancels it.
    script.showings = {[&](MemberWizard &sheet) {
                           names(sheet, "Dana", "Double");
                           membertest::click(pageOf<MemberWizardHistory>(sheet), List::IDC_ADD);
                           membertest::click(pageOf<MemberWizardEmergency>(sheet), List::IDC_ADD);
                           membertest::type(pageOf<MemberWizardNotes>(sheet),
                                            MemberWizardNotes::IDC_TEXT, "Twin of the other Dana");
                           membertest::press(sheet, IDOK); // refused as a duplicate
                       },
                       [&](MemberWizard &sheet) {
                           // The rows must have survived the refusal, so the operator need not
                           // enter them again.
                           keptThem = pageOf<MemberWizardHistory>(sheet)->GetRowCount() == 1 &&
                                      pageOf<MemberWizardEmergency>(sheet)->GetRowCount() == 1;
                           membertest::press(sheet, IDCANCEL);
                       }};
    int id = -1;
    membertest::drive(script, [&] { id = theApp.AddMember(nullptr); });
    // AddMember returns 0 when no member was made; the variable starts at -1 so that a call that
    // never returned a value is noticed.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(script.duplicates, 1);
    EXPECT_TRUE(keptThem);
    // The whole tables are counted, without a member in the condition, so a row stored under id 0
    // would be found as well.
    for (const char *table : {"history", "emergencycontact", "contactnotes"})
        EXPECT_EQ(count(std::string("select count(*) from ") + table), 0) << table;
    // The emergency contact is a person of her own and would get a contact row; she must not be
    // stored without the link that needs her.
    EXPECT_EQ(count("select count(*) from contact where surname = 'Elsewhere'"), 0);
    EXPECT_EQ(count("select count(*) from contact where surname = 'Double'"), 1);
}

// One table refuses inserts at the first OK and takes them at the second. The test looks at the
// database in between, to see what the failed attempt left behind.
TEST_P(MemberRecords, AWriteTheDatabaseRefusesIsToldAndTheNextOKStoresEverythingOnce)
{
    const int member = person("Rae", "Refused");
    std::vector<std::string> toldFirst;
    Script script;
    // Serves both Add buttons, with the person for the emergency page and the text for the history
    // page.
    script.other = [](QWidget *box) { return newEntry(box, "Lost a key", "Ron", "Rescuer"); };
    long long people = -1, links = -1, entries = -1;
    int rowsShownAgain = 0;
    script.showings = {[&](MemberWizard &sheet) {
                           membertest::click(pageOf<MemberWizardEmergency>(sheet), List::IDC_ADD);
                           membertest::click(pageOf<MemberWizardHistory>(sheet), List::IDC_ADD);
                           membertest::press(sheet, IDOK);
                       },
                       [&](MemberWizard &sheet) {
                           // A copy of the messages so far; script.texts goes on collecting during
                           // the second OK.
                           toldFirst = script.texts;
                           people = count("select count(*) from contact where surname = 'Rescuer'");
                           links = count("select count(*) from emergencycontact");
                           entries = count("select count(*) from history" + of(member));
                           rowsShownAgain = pageOf<MemberWizardEmergency>(sheet)->GetRowCount();
                           // Inserts are accepted again from here, after the counts above and
                           // before the second OK.
                           allow();
                           membertest::press(sheet, IDOK);
                       }};
    // Set just before the sheet is driven, after the member has been stored.
    refuse("insert", "emergencycontact");
    membertest::drive(script, [&] { theApp.EditMember(member, nullptr); });
    // The refusal reaches the operator as one general message, and the sheet then shows again.
    EXPECT_EQ(toldFirst,
              std::vector<std::string>{"The member could not be saved. Please try again."});
    EXPECT_EQ(script.shown, 2);
    // The person and the link are written together or not at all; the other page's entry was
    // stored and is not stored again.
    EXPECT_EQ(people, 0);
    EXPECT_EQ(links, 0);
    EXPECT_EQ(entries, 1);
    // The emergency contact is still in the list, although nothing of it reached the database.
    EXPECT_EQ(rowsShownAgain, 1);
    EXPECT_EQ(count("select count(*) from contact where surname = 'Rescuer'"), 1);
    EXPECT_EQ(
        count("select count(*) from emergencycontact where contactfor = " + std::to_string(member) +
              " and id = (select id from contact where surname = 'Rescuer')"),
        1);
    EXPECT_EQ(count("select count(*) from history" + of(member)), 1);
    // Still the one message from the first attempt: the second OK had nothing to report.
    EXPECT_EQ(script.texts.size(), 1u);
}

// The database taken away at OK and given back: on SQLite the file's folder, on a shared folder
// and so with the rollback journal, moved away with a plain file in its place, so that no
// journal can be made beside the file, as when a shared folder goes; on a server engine the
// test's own server stopped and started again.
class DatabaseGoneAtOK : public MemberRecords {
protected:
    void SetUp() override
    {
        // Both settings are made before the base SetUp, which prepares the database according to
        // them.
        ownServer = true;
        rollbackJournal = true;
        MemberRecords::SetUp();
    }
    bool goAway()
    {
        // Only an engine with a server of its own has this pointer set. Without one the database
        // is a file, and its folder is moved instead.
        if (own)
            return own->kill();
        const std::string folder = install->databaseDir();
        // The folder has to be moved before the plain file can take its name. The database file
        // itself stays whole inside the moved folder.
        if (std::rename(folder.c_str(), (folder + ".away").c_str()) != 0)
            return false;
        std::FILE *file = std::fopen(folder.c_str(), "w");
        // Both the creation and the closing must succeed; otherwise the caller learns that the
        // database was not properly taken away.
        return file && std::fclose(file) == 0;
    }
    bool comeBack()
    {
        if (own)
            return own->start();
        const std::string folder = install->databaseDir();
        // The plain file goes first, because a folder cannot be renamed onto an existing file.
        // After that the moved folder gets its old name back.
        return std::remove(folder.c_str()) == 0 &&
               std::rename((folder + ".away").c_str(), folder.c_str()) == 0;
    }
};

// The database going away at OK is told once and stores nothing; the sheet shows again with
// every page as the operator left it, and once the database is back the next OK stores each
// page's records once.
TEST_P(DatabaseGoneAtOK, AnEditIsToldOnceAndTheNextOKStoresEverythingOnce)
{
    const int member = person("Gus", "Gone");
    Script script;
    script.other = [](QWidget *box) { return newEntry(box, "Lost a key", "Ron", "Rescuer"); };
    std::vector<std::string> toldFirst;
    int links = -1, entries = -1;
    QString surname, notes;
    bool away = false, back = false;
    script.showings = {[&](MemberWizard &sheet) {
                           names(sheet, "Gus", "Back");
                           membertest::click(pageOf<MemberWizardEmergency>(sheet), List::IDC_ADD);
                           membertest::click(pageOf<MemberWizardHistory>(sheet), List::IDC_ADD);
                           membertest::type(pageOf<MemberWizardNotes>(sheet),
                                            MemberWizardNotes::IDC_TEXT, "Key returned");
                           away = goAway();
                           membertest::press(sheet, IDOK);
                       },
                       [&](MemberWizard &sheet) {
                           // All of this is read while the database is still away, so the values
                           // come from the sheet's own pages and cannot have been loaded again.
                           toldFirst = script.texts;
                           links = pageOf<MemberWizardEmergency>(sheet)->GetRowCount();
                           entries = pageOf<MemberWizardHistory>(sheet)->GetRowCount();
                           surname = membertest::shown(membertest::page(sheet, 0),
                                                       MemberWizardGeneral::IDC_SURNAME);
                           notes = membertest::shown(pageOf<MemberWizardNotes>(sheet),
                                                     MemberWizardNotes::IDC_TEXT);
                           // Brought back after the sheet has been read and before the second OK.
                           back = comeBack();
                           membertest::press(sheet, IDOK);
                       }};
    membertest::drive(script, [&] { theApp.EditMember(member, nullptr); });
    // If the database had not really gone or come back, the expectations below would prove
    // nothing, so the test stops here.
    ASSERT_TRUE(away);
    ASSERT_TRUE(back);
    EXPECT_EQ(toldFirst,
              std::vector<std::string>{"The member could not be saved. Please try again."});
    EXPECT_EQ(script.shown, 2);
    EXPECT_EQ(links, 1);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(surname, "Back");
    EXPECT_EQ(notes, "Key returned");
    const std::string id = std::to_string(member);
    EXPECT_EQ(count("select count(*) from contact where surname = 'Back' and id = " + id), 1);
    EXPECT_EQ(count("select count(*) from contact where surname = 'Rescuer'"), 1);
    EXPECT_EQ(count("select count(*) from emergencycontact where contactfor = " + id +
                    " and id = (select id from contact where surname = 'Rescuer')"),
              1);
    // Counted over the whole table, so that a second link under another member would be noticed
    // too.
    EXPECT_EQ(count("select count(*) from emergencycontact"), 1);
    EXPECT_EQ(count("select count(*) from history" + of(member)), 1);
    EXPECT_EQ(text("select notetext from contactnotes where id = " + id), "Key returned");
    // The second OK succeeds without a message, which leaves the single one from the first
    // attempt.
    EXPECT_EQ(script.texts.size(), 1u);
}

// A new member whose Personal page cannot store the contact: told once, the sheet shows again
// with what was typed, and the next OK once the database is back stores one contact with its
// address.
TEST_P(DatabaseGoneAtOK, ANewMemberIsToldOnceAndTheNextOKStoresItOnce)
{
    Script script;
    QString surname, town;
    bool away = false, back = false;
    script.showings = {[&](MemberWizard &sheet) {
                           names(sheet, "Nia", "New");
                           membertest::type(pageOf<MemberWizardAddress>(sheet),
                                            MemberWizardAddress::IDC_TOWN, "Emtown");
                           // Taken away after both pages have been filled in, so the failure
                           // belongs to OK alone.
                           away = goAway();
                           membertest::press(sheet, IDOK);
                       },
                       [&](MemberWizard &sheet) {
                           surname = membertest::shown(membertest::page(sheet, 0),
                                                       MemberWizardGeneral::IDC_SURNAME);
                           town = membertest::shown(pageOf<MemberWizardAddress>(sheet),
                                                    MemberWizardAddress::IDC_TOWN);
                           back = comeBack();
                           membertest::press(sheet, IDOK);
                       }};
    int id = -1;
    membertest::drive(script, [&] { id = theApp.AddMember(nullptr); });
    ASSERT_TRUE(away);
    ASSERT_TRUE(back);
    EXPECT_EQ(script.texts,
              std::vector<std::string>{"The member could not be saved. Please try again."});
    EXPECT_EQ(script.shown, 2);
    EXPECT_EQ(surname, "New");
    EXPECT_EQ(town, "Emtown");
    // The second OK gives the member its id, which AddMember returns.
    ASSERT_GT(id, 0);
    // The database started without contacts, so a count of 1 shows that the failed attempt left no
    // second one behind.
    EXPECT_EQ(count("select count(*) from contact"), 1);
    // Follows addresshome from the contact to the address, which proves that the two rows belong
    // together and do not merely both exist.
    EXPECT_EQ(count("select count(*) from contact c, address a where c.addresshome = a.id and "
                    "a.town = 'Emtown' and c.surname = 'New' and c.id = " +
                    std::to_string(id)),
              1);
    // A leftover address from the first attempt would make this 2.
    EXPECT_EQ(count("select count(*) from address"), 1);
}

// A connection the server drops (killed there, as a server restart or an administrator does)
// before OK costs the operator nothing: the library opens another, and the member is stored
// once, with nothing to tell.
class ConnectionKilledAtOK : public DatabaseGoneAtOK {};

TEST_P(ConnectionKilledAtOK, IsReplacedAndTheMemberStoredOnce)
{
    const int member = person("Kit", "Killed");
    Script script;
    script.other = [](QWidget *box) { return newEntry(box, "Card replaced", "", ""); };
    bool killed = false;
    script.showings = {[&](MemberWizard &sheet) {
        names(sheet, "Kit", "Alive");
        membertest::click(pageOf<MemberWizardHistory>(sheet), List::IDC_ADD);
        zeviq::ZKValue session;
        db::DBDatabase admin;
        // The order matters: the program's own connection is asked for its number first, and a
        // second connection then ends it by that number. The first step that fails stops the chain
        // and leaves killed false.
        killed = theAppDB.execute("select connection_id()", session) == 0 &&
                 admin.open(db::DBDatabase::TypeMySql, own->params(false)) == 0 &&
                 admin.execute(ZKString::format("kill %lld", session.toInt64())) == 0;
        // The program has not been told of the loss, so this OK is the first to meet the dead
        // connection.
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(member, nullptr); });
    // Without a connection really ended, an ordinary save would pass all the checks below.
    ASSERT_TRUE(killed);
    EXPECT_TRUE(script.texts.empty());
    // Shown once means that the first OK succeeded, with no second attempt by the operator.
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(count("select count(*) from contact where surname = 'Alive'"), 1);
    // Work repeated on the new connection must not store the entry twice.
    EXPECT_EQ(count("select count(*) from history" + of(member)), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseGoneAtOK, ::testing::Values("sqlite", "mariadb", "odbc"),
                         zktest::dbEngineName);
// SQLite is left out here: it has no server session to end, and the test needs the server's
// connection parameters.
INSTANTIATE_TEST_SUITE_P(Engines, ConnectionKilledAtOK, ::testing::Values("mariadb", "odbc"),
                         zktest::dbEngineName);

INSTANTIATE_TEST_SUITE_P(Engines, MemberRecords, ::testing::Values("sqlite", "mariadb", "odbc"),
                         zktest::dbEngineName);
// Each fixture class needs its own instantiation: MemberValues derives from MemberRecords but does
// not take over its list of engines.
INSTANTIATE_TEST_SUITE_P(Engines, MemberValues, ::testing::Values("sqlite", "mariadb", "odbc"),
                         zktest::dbEngineName);

} // namespace
