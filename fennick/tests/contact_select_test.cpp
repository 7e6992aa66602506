// The contact by number, the group boxes and the date box through their entry points,
// offscreen, on a SQLite file and on the MariaDB test server, answered as a user would.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "DialogAnswers.h"
#include "DialogControls.h"
#include "VisitTestSupport.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/SearchContactDialog.h"
#include "fennick/SelectContactByListDialog.h"
#include "fennick/SelectContactByNumberDialog.h"
#include "fennick/SelectContactGroupByListDialog.h"
#include "fennick/SelectContactGroupByNumberDialog.h"
#include "fennick/SelectDateDialog.h"
#include "zeviq/ZKRegistry.h"

using fennicktest::DialogAnswers;
using fennicktest::dialogOf;
using fennicktest::edit;
using fennicktest::messageBoxOf;
using fennicktest::messageBoxText;
using fennicktest::press;
using fennicktest::pressMessageBoxButton;
using fennicktest::typeChars;
using fennicktest::VisitDatabaseTest;
using zeviq::ZKString;

namespace {

// Tests the boxes that pick a contact, a contact group or a date. SetUp stores four contacts that
// differ in membership record, type and deletion, and the tests drive the boxes through theFennick
// with DialogAnswers callbacks. One callback serves a chain of boxes, from number box to list or
// search and any message, so it first works out which box it was given. Ids start at impossible
// negative values, which shows whether a box wrote to them.
class ContactSelect : public VisitDatabaseTest {
protected:
    void SetUp() override
    {
        VisitDatabaseTest::SetUp();
        // Assertions and skips in the base class leave only its own SetUp, so the state is checked
        // before any contact is stored.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The contacts are stored in this order, and the list test expects their ids in the same
        // order.
        member = add("Ann", "Baker", 0);
        addMember(member, org, 0);
        nonMember = add("Bob", "Carter", 0);
        // The one contact of type 5, used to show the type filter letting somebody through. The
        // others have type 0.
        typed = add("Tess", "Typed", 5);
        addMember(typed, org, 0);
        deleted = add("Dan", "Deleted", 0);
        ASSERT_TRUE(Contact::deleteByID(deleted));
    }
    int add(const char *name, const char *surname, int kind)
    {
        Contact contact;
        contact.name(name);
        contact.surname(surname);
        contact.type(kind);
        // Every contact gets the member flag, Bob too, but he gets no addMember() record. The
        // number box is expected to refuse him even so, which means the flag alone does not count
        // there.
        contact.member(true);
        EXPECT_TRUE(contact.save(true));
        return contact.id();
    }
    int group(const char *name)
    {
        ContactGroup g;
        g.set("name", ZKString(name));
        EXPECT_TRUE(g.save());
        return g.id();
    }

    // Filled in again for each test, as the framework builds a new fixture object every time.
    int member = 0, nonMember = 0, typed = 0, deleted = 0;
};

TEST_P(ContactSelect, TheNumberBoxTakesTypedAndScannedTextsAndRefusesTheWrongContacts)
{
    const std::string m = std::to_string(member);
    // Each case: the type filter, members only, what is typed, the messages shown (their
    // number), the contact given back on OK (0: the box stays open and is cancelled).
    struct Case {
        const char *what;
        int type;
        bool membersOnly;
        std::string typed;
        int messages;
        int chosen;
    };
    // In a track 2 read the number stands between ";" and "=", in a track 1 read between "%B" and
    // "^". The third read has neither separator nor end mark and must still give the number. The
    // refused texts bring one message each, and none of them may reach the database as SQL.
    const std::vector<Case> cases = {
        {"the number", 0, false, m, 0, member},
        {"a track 2 read", 0, false, ";" + m + "=4912?", 0, member},
        {"a track 1 read", 0, false, "%B" + m + "^BAKER/ANN^2912?", 0, member},
        {"a read without an end sentinel", 0, false, ";" + m, 0, member},
        {"a deleted contact", 0, false, std::to_string(deleted), 1, 0},
        {"a contact of another type", 5, false, m, 1, 0},
        {"the filter's type", 5, false, std::to_string(typed), 0, typed},
        {"a non-member with members only", 0, true, std::to_string(nonMember), 1, 0},
        {"a member with members only", 0, true, m, 0, member},
        {"no such number", 0, false, "999999999", 1, 0},
        {"markup", 0, false, "<b>x</b>", 1, 0},
        {"quotes and wildcards", 0, false, "1' or '1'='1%_\\", 1, 0},
        {"a control character", 0, false, m + "\x01", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // No contact has the id -7, so finding it unchanged after a refusal shows that the box
        // left the caller's variable alone.
        int id = -7;
        int messages = 0;
        std::string shownCode;
        DialogAnswers answers([&](QWidget *box) {
            if (messageBoxOf(box)) {
                ++messages;
                pressMessageBoxButton(box, IDOK);
                return;
            }
            auto *dialog = dialogOf<SelectContactByNumberDialog>(box);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(box->windowTitle().toStdString(), "Select Customer");
            typeChars(dialog, SelectContactByNumberDialog::IDC_CODE, c.typed);
            press(dialog, IDOK);
            // Read after OK has been pressed, when a stripe read has already been cut down to its
            // number.
            shownCode = edit(dialog, SelectContactByNumberDialog::IDC_CODE)->text().toStdString();
        });
        // Type 0 stands for no filter and goes through the plain entry point, so both entry points
        // are covered by one table.
        const int result = c.type ? theFennick.dlgSelectFilteredContact(id, c.type, c.membersOnly)
                                  : theFennick.dlgSelectContact(id, c.membersOnly);
        EXPECT_EQ(result, c.chosen ? IDOK : IDCANCEL);
        EXPECT_EQ(id, c.chosen ? c.chosen : -7);
        EXPECT_EQ(messages, c.messages);
        // A stripe read is replaced by its card number before the look-up.
        if (!c.typed.empty() && (c.typed[0] == ';' || c.typed[0] == '%'))
            EXPECT_EQ(shownCode, m);
    }
}

TEST_P(ContactSelect, TheRefusalsShowWhatWasTypedAsText)
{
    // The box (0 contact by number, 1 group by number), what is typed, the message shown.
    const struct {
        // The contact box's message is marked up, so typed text has to be escaped in it: "<"
        // becomes "&lt;" and the "&" of a typed "&amp;" becomes "&amp;" itself, which gives
        // "&amp;amp;".
        int box;
        std::string typed, message;
        bool membersOnly;
    } cases[] = {
        {0, "<b>x</b>&amp;",
         "No customer was found with customer ID / code <b>&lt;b&gt;x&lt;/b&gt;&amp;amp;</b>.",
         false},
        {0, std::to_string(deleted),
         "No customer was found with customer ID / code <b>" + std::to_string(deleted) + "</b>.",
         false},
        {0, std::to_string(nonMember),
         "The customer with ID <b>" + std::to_string(nonMember) + "</b> is not a member.", true},
        {1, "999999999", "No account found with ID 999999999.", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> messages;
        DialogAnswers answers([&](QWidget *box) {
            if (messageBoxOf(box)) {
                messages.push_back(messageBoxText(box));
                pressMessageBoxButton(box, IDOK);
                return;
            }
            // The box may be either of two dialog classes, so it is looked up through their common
            // base. FromHandlePermanent only finds window objects that already exist and creates
            // no temporary one.
            auto *dialog = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(box));
            ASSERT_TRUE(dialog);
            // The two control ids come from different enums. Converting both to int gives the
            // conditional expression a single type.
            typeChars(dialog,
                      c.box == 0 ? int(SelectContactByNumberDialog::IDC_CODE)
                                 : int(SelectContactGroupByNumberDialog::IDC_ID),
                      c.typed);
            press(dialog, IDOK);
        });
        int id = -1;
        EXPECT_EQ(c.box == 0 ? theFennick.dlgSelectContact(id, c.membersOnly)
                             : theFennick.dlgSelectContactGroup(id),
                  IDCANCEL);
        // Comparing the whole list also checks that the refusal was shown once and not repeated.
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(id, -1);
    }
}

TEST_P(ContactSelect, TheNumberBoxHandsOverToTheListAndToTheSearch)
{
    // The list goes by the member flag, which add() sets for everybody. Bob has to lose it here to
    // be left out of the members-only list.
    theAppDB.execute(ZKString::format("update contact set member = 0 where id = %d", nonMember));
    for (const bool membersOnly : {true, false}) {
        SCOPED_TRACE(membersOnly ? "members only" : "everyone");
        std::vector<int> listed;
        int id = -1;
        DialogAnswers answers([&](QWidget *box) {
            // The first call of the callback gets the number box and presses the button for the
            // list. The list then opens as a box of its own and brings the callback round again.
            if (auto *number = dialogOf<SelectContactByNumberDialog>(box)) {
                press(number, SelectContactByNumberDialog::IDC_FROM_LIST);
                return;
            }
            auto *list = dialogOf<SelectContactByListDialog>(box);
            ASSERT_TRUE(list);
            CColorListCtrl &rows = list->list();
            for (int row = 0; row < rows.GetItemCount(); ++row)
                listed.push_back(rows.GetItemText(row, 0).toInt32());
            rows.SelectItem(0);
            press(list, IDOK);
        });
        // OK in the list also ends the number box with OK, so one press carries the chosen id back
        // to the caller.
        EXPECT_EQ(theFennick.dlgSelectContact(id, membersOnly), IDOK);
        EXPECT_EQ(id, member);
        EXPECT_EQ(listed, membersOnly ? (std::vector<int>{member, typed})
                                      : (std::vector<int>{member, nonMember, typed}));
        // The setting is kept the other way round from the argument: members only stores 0,
        // everyone stores 1. The -1 fits neither pass.
        EXPECT_EQ(theAppConfig.getRegistryInteger("common", "SelectContactIncludeNonMembers", -1,
                                                  zeviq::ZKRegistryCurrentUser),
                  membersOnly ? 0 : 1);
    }
    // The search: its answer is the box's.
    for (const int ending : {IDOK, IDCANCEL}) {
        // The first loop shows the way through the list, this one the way through the search, once
        // accepted and once cancelled.
        int id = -1;
        DialogAnswers answers([&](QWidget *box) {
            if (messageBoxOf(box)) {
                pressMessageBoxButton(box, IDOK);
                return;
            }
            if (auto *number = dialogOf<SelectContactByNumberDialog>(box)) {
                press(number, SelectContactByNumberDialog::IDC_SEARCH);
                return;
            }
            auto *search = dialogOf<SearchContactDialog>(box);
            ASSERT_TRUE(search);
            typeChars(search, SearchContactDialog::IDC_SURNAME, "Carter");
            press(search, SearchContactDialog::IDC_SEARCH);
            press(search, ending);
        });
        EXPECT_EQ(theFennick.dlgSelectContact(id, true), ending);
        // Bob comes back although members only was asked for, so a contact picked in the search is
        // not put through the membership check of a typed number.
        EXPECT_EQ(id, ending == IDOK ? nonMember : -1);
    }
}

TEST_P(ContactSelect, TheGroupBoxesFindAGroupByNumberOrFromTheList)
{
    // The small b in "bowls" is deliberate data: it must sort among the capitals and be found
    // under the letter B.
    const int darts = group("Darts"), bowls = group("bowls"), chess = group("Chess");
    // The group number box: what is typed, what the edit then holds, the messages and the
    // group given back (0: cancelled).
    const struct {
        const char *what;
        std::string typed, held;
        // The count covers messages during typing and after OK together. Ten digits bring one in
        // all.
        int messages, chosen;
    } cases[] = {
        {"a group", std::to_string(bowls), std::to_string(bowls), 0, bowls},
        {"a tenth digit is refused", "1234567890", "123456789", 1, 0},
        {"nine nines: no such group", "999999999", "999999999", 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int id = -1, messages = 0;
        std::string held;
        DialogAnswers answers([&](QWidget *box) {
            if (messageBoxOf(box)) {
                ++messages;
                pressMessageBoxButton(box, IDOK);
                return;
            }
            auto *dialog = dialogOf<SelectContactGroupByNumberDialog>(box);
            ASSERT_TRUE(dialog);
            typeChars(dialog, SelectContactGroupByNumberDialog::IDC_ID, c.typed);
            // Read before OK, so this is what the typing alone left in the edit: nine digits out
            // of the ten.
            held = edit(dialog, SelectContactGroupByNumberDialog::IDC_ID)->text().toStdString();
            press(dialog, IDOK);
        });
        EXPECT_EQ(theFennick.dlgSelectContactGroup(id), c.chosen ? IDOK : IDCANCEL);
        EXPECT_EQ(id, c.chosen ? c.chosen : -1);
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(messages, c.messages);
    }
    // The list: letters and a column click, then the chosen row.
    std::vector<std::vector<int>> seen;
    int id = -1;
    DialogAnswers answers([&](QWidget *box) {
        if (auto *number = dialogOf<SelectContactGroupByNumberDialog>(box)) {
            press(number, SelectContactGroupByNumberDialog::IDC_FROM_LIST);
            return;
        }
        auto *list = dialogOf<SelectContactGroupByListDialog>(box);
        ASSERT_TRUE(list);
        auto rows = [&] {
            std::vector<int> r;
            for (int row = 0; row < list->list().GetItemCount(); ++row)
                r.push_back(list->list().GetItemText(row, 0).toInt32());
            seen.push_back(r);
        };
        rows();
        // Emits the header's click signal for column 1, and the rows are read again straight away
        // in their new order.
        list->list().view()->horizontalHeader()->sectionClicked(1);
        rows();
        // The letter buttons have consecutive ids, so B is the id of A plus 1.
        press(list, SelectContactGroupByListDialog::IDC_LETTER_A + ('B' - 'A'));
        rows();
        // Filtering leaves no row selected, so OK must be disabled until SelectItem picks one.
        EXPECT_FALSE(list->GetDlgItem(IDOK)->m_hWnd->isEnabled());
        list->list().SelectItem(0);
        press(list, IDOK);
    });
    EXPECT_EQ(theFennick.dlgSelectContactGroup(id), IDOK);
    EXPECT_EQ(id, bowls);
    // First the order of creation, then by name regardless of case, then only the group starting
    // with B.
    const std::vector<std::vector<int>> expected = {
        {darts, bowls, chess}, {bowls, chess, darts}, {bowls}};
    EXPECT_EQ(seen, expected);
}

TEST_P(ContactSelect, TheDateBoxShowsAndTakesTheConfiguredFormatWithTwoDigitYears)
{
    // The two-digit case uses the current year, so its expected result lies in the present century
    // whenever the test runs.
    const int thisYear = zeviq::ZKDate::today().year();
    // The configured format, the date given, what the picker shows, what is typed, the date
    // given back.
    const struct {
        // ZKDate takes day, month, year. 3 April 2024 must appear as 03/04/24 in the first format
        // and as 04-03-2024 in the second, so swapped day and month would be noticed.
        const char *format;
        zeviq::ZKDate given;
        std::string shown, typed;
        zeviq::ZKDate chosen;
    } cases[] = {
        {"DD/MM/YY", zeviq::ZKDate(3, 4, 2024), "03/04/24",
         "05/06/" + std::to_string(thisYear % 100), zeviq::ZKDate(5, 6, thisYear)},
        {"MM-DD-YYYY", zeviq::ZKDate(3, 4, 2024), "04-03-2024", "12-31-1999",
         zeviq::ZKDate(31, 12, 1999)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        zeviq::zk_registry_setString(zeviq::ZKRegistryCurrentUser, theAppConfig.getRegistryKey(),
                                     "dateformat", c.format);
        // The formats are read as the configuration starts: "Software/<maker>/<key>".
        const std::string key = theAppConfig.getRegistryKey().toUtf8();
        // Takes the part after the maker's name: for "Software/Maker/App" the search starts at
        // position 9, finds the slash at 14, and "App" remains. The qualified call runs the base
        // class's init() itself, even if a derived class overrides it.
        theAppConfig.util::ZKAppConfig::init(
            ZKString(key.substr(key.find('/', std::string("Software/").size()) + 1)));
        // If the key had changed, the format written above would lie under a different one and the
        // box would be tested with other settings.
        ASSERT_EQ(theAppConfig.getRegistryKey().toUtf8(), key);
        for (const int ending : {IDOK, IDCANCEL}) {
            zeviq::ZKDate date = c.given;
            std::string shown;
            DialogAnswers answers([&](QWidget *box) {
                auto *dialog = dialogOf<SelectDateDialog>(box);
                ASSERT_TRUE(dialog);
                EXPECT_EQ(box->windowTitle().toStdString(), "Select date");
                auto *picker = qobject_cast<QDateEdit *>(
                    dialog->GetDlgItem(SelectDateDialog::IDC_DATE)->m_hWnd);
                ASSERT_TRUE(picker);
                shown = picker->text().toStdString();
                // Qt reads a two-digit year as 19xx, so "05/06/25" arrives at the picker as 1925.
                // The first case expects the box to hand back the current century all the same.
                picker->setDate(
                    QDate::fromString(QString::fromStdString(c.typed), picker->displayFormat()));
                press(dialog, ending);
            });
            EXPECT_EQ(theFennick.dlgSelectDate(date), ending);
            EXPECT_EQ(shown, c.shown);
            // The typed date comes back only on OK. After Cancel the caller still has the date it
            // passed in.
            EXPECT_EQ(date.dayNumber(), (ending == IDOK ? c.chosen : c.given).dayNumber());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ContactSelect, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
