// The contact search and the possible-duplicates box through their entry points, offscreen,
// on a SQLite file and on the MariaDB test server, answered as a user would.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableView>

#include "DialogAnswers.h"
#include "DialogControls.h"
#include "VisitTestSupport.h"
#include "dabrik/Contact.h"
#include "fennick/AppDatabase.h"
#include "fennick/DuplicateContactDialog.h"
#include "fennick/Fennick.h"
#include "fennick/SearchContactDialog.h"

using fennicktest::DialogAnswers;
using fennicktest::dialogOf;
using fennicktest::enabled;
using fennicktest::fill;
using fennicktest::messageBoxOf;
using fennicktest::messageBoxText;
using fennicktest::press;
using fennicktest::pressMessageBoxButton;
using fennicktest::shown;
using fennicktest::VisitDatabaseTest;
using zeviq::ZKString;

namespace {

using Search = SearchContactDialog;

// Opens the search box and the duplicates box through theFennick on contact and address tables
// emptied before each test. The dlg calls block until a box closes, so the clicking and typing
// happen in a DialogAnswers callback that runs while the box is open. That callback copies what it
// sees into variables of the test, and the comparisons follow once the call has returned. add()
// puts contacts in, and searchFor() packs one whole search, from typing to Cancel, into a Seen.
class ContactSearch : public VisitDatabaseTest {
protected:
    void SetUp() override
    {
        VisitDatabaseTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function only. Without
        // this check the deletes below would still run, on a database that may not have been
        // opened.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The tests compare whole lists of ids, so any contact left in the table would break them.
        // The thousand-address test also inserts its own ids from 1, which needs both tables
        // empty.
        theAppDB.execute("delete from contact");
        theAppDB.execute("delete from address");
    }
    // A contact with its home address in the town; the phone goes into the column named.
    int add(const char *name, const char *surname, const char *town = "",
            const char *phoneColumn = nullptr, const char *phone = "", int kind = 0)
    {
        Contact contact;
        contact.name(name);
        contact.surname(surname);
        contact.type(kind);
        if (*town)
            contact.getAddress(0, false, false)->town(town);
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and this one
        // returns the id.
        EXPECT_TRUE(contact.save(true));
        // The update goes by id, so it has to follow the save. Column name and phone are pasted
        // into the statement as they are, so callers pass plain literals without a quote
        // character.
        if (phoneColumn)
            theAppDB.execute(ZKString::format("update contact set %s = '%s' where id = %d",
                                              phoneColumn, phone, contact.id()));
        return contact.id();
    }
    // What one search shows: the ids stepped through with Next from the first, the label
    // of each, the messages, and the buttons' enabling at the end.
    struct Seen {
        std::vector<int> ids;
        std::vector<std::string> labels;
        std::vector<std::string> messages;
        // The starting values for next and select are the reverse of what a successful search ends
        // with, so a callback that never reached the box fails the comparison instead of passing
        // by chance.
        bool next = true, previous = true, select = false;
    };
    // Runs one search and ends it with Cancel. Inside this body the parameter hides
    // fennicktest::fill, so fill(search) calls the caller's lambda, which does the typing. A kind
    // of 0 means no type filter and takes the plain entry point.
    Seen searchFor(const std::function<void(Search *)> &fill, int kind = 0, int steps = 100)
    {
        Seen seen;
        int id = 0;
        // The answers object has to exist before the dialog call further down, because that call
        // does not return until the callback has closed the box.
        DialogAnswers answers([&](QWidget *box) {
            // The no-match message reaches the same callback as the search box, so it is told
            // apart first, noted and closed with OK.
            if (messageBoxOf(box)) {
                seen.messages.push_back(messageBoxText(box));
                pressMessageBoxButton(box, IDOK);
                return;
            }
            Search *search = dialogOf<Search>(box);
            ASSERT_TRUE(search);
            EXPECT_EQ(box->windowTitle().toStdString(), "Search for Contact");
            EXPECT_EQ(search->label().toUtf8(),
                      "Please enter your search criteria and press the search button.");
            fill(search);
            press(search, Search::IDC_SEARCH);
            // Stops when nothing is shown (id 0), when Next is disabled, or after the given number
            // of steps, which bounds a Next that never goes grey. With Ann and Bob found, the
            // first round notes Ann and presses Next, the second notes Bob and breaks. Leaving
            // before another press keeps the box on the last contact.
            for (int n = 0; n < steps && search->shownId() != 0; ++n) {
                seen.ids.push_back(search->shownId());
                seen.labels.push_back(search->label().toUtf8());
                if (!enabled(search, Search::IDC_NEXT))
                    break;
                press(search, Search::IDC_NEXT);
            }
            // The buttons are read while the box is still open and on the last contact reached, so
            // previous tells whether the search got past its first result.
            seen.next = enabled(search, Search::IDC_NEXT);
            seen.previous = enabled(search, Search::IDC_PREVIOUS);
            seen.select = enabled(search, IDOK);
            press(search, IDCANCEL);
        });
        // Whatever the call leaves in id is ignored here, since the box is always cancelled. Other
        // tests check the id that comes back.
        kind ? theFennick.dlgSearchFilteredContact(id, kind, false)
             : theFennick.dlgSearchContact(id, false);
        return seen;
    }
};

// Compared as a whole string, so it has to match the dialog's text letter for letter, its spelling
// included.
const char *const NoMatch =
    "No matching contacts were found. Try entering less inforation before searching.";

TEST_P(ContactSearch, EachFilledFieldNarrowsTheSearchAndTypedTextIsData)
{
    // Ann's and Bob's numbers go into different columns, so the one phone field has to search more
    // than a single column to pass both phone cases.
    const int ann = add("Ann", "Baker", "Oldtown", "phonebusiness", "0123 456");
    const int bob = add("Bob", "Baker", "Newtown", "phonefax", "0999");
    // This surname holds a percent sign and an underscore, the two wildcards of SQL LIKE, and the
    // name holds a quote, so one contact serves several cases on typed characters.
    const int quote = add("O'Neil", "50% off_x", "Oldtown");
    const int backslash = add("Back\\slash", "<b>Bold</b>", "", nullptr, "", 7);
    // Dan shares the surname Baker, so he would turn up in the Baker cases if deleted contacts
    // were listed.
    const int deleted = add("Dan", "Baker");
    ASSERT_TRUE(Contact::deleteByID(deleted));
    // Each case: the fields typed (edit id and text), the contacts found in order.
    struct Case {
        const char *what;
        std::vector<std::pair<int, std::string>> typed;
        std::vector<int> found;
        // Last and defaulted, so only the case that filters by type has to give it.
        int kind = 0;
    };
    // The found lists follow the order of adding, and the vector comparison checks that order too.
    // Matching is by part of the text: "aker" finds both Bakers. For the underscore, "o_f" read as
    // a wildcard would match the "off" in "50% off_x", so an empty result shows it was taken
    // literally.
    const std::vector<Case> cases = {
        {"every field empty: all that are not deleted", {}, {ann, bob, quote, backslash}},
        {"every field empty, of one type", {}, {backslash}, 7},
        {"a surname", {{Search::IDC_SURNAME, "aker"}}, {ann, bob}},
        {"name and surname must both match",
         {{Search::IDC_NAME, "Bob"}, {Search::IDC_SURNAME, "Baker"}},
         {bob}},
        {"a phone of any kind", {{Search::IDC_PHONE, "456"}}, {ann}},
        {"the fax number", {{Search::IDC_PHONE, "0999"}}, {bob}},
        {"a town", {{Search::IDC_TOWN, "Oldtown"}}, {ann, quote}},
        {"a town and a surname",
         {{Search::IDC_TOWN, "town"}, {Search::IDC_SURNAME, "Baker"}},
         {ann, bob}},
        {"a quote", {{Search::IDC_NAME, "O'N"}}, {quote}},
        {"a percent sign is itself", {{Search::IDC_SURNAME, "0%"}}, {quote}},
        {"an underscore is itself", {{Search::IDC_SURNAME, "f_x"}}, {quote}},
        {"an underscore matches no other character", {{Search::IDC_SURNAME, "o_f"}}, {}},
        {"a backslash", {{Search::IDC_NAME, "k\\s"}}, {backslash}},
        {"markup", {{Search::IDC_SURNAME, "<b>"}}, {backslash}},
        {"a quote that would end the literal", {{Search::IDC_NAME, "' or '1'='1"}}, {}},
        {"a town that no address has, whatever else matches",
         {{Search::IDC_TOWN, "Nowhere"}, {Search::IDC_SURNAME, "Baker"}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Seen seen = searchFor(
            [&](Search *s) {
                // Here fill is the fennicktest helper, as this lambda lies outside searchFor and
                // its parameter of the same name.
                for (const auto &[id, text] : c.typed)
                    fill(s, id, text);
            },
            c.kind);
        EXPECT_EQ(seen.ids, c.found);
        // An empty result must bring the message exactly once, and a search that finds something
        // must bring none.
        EXPECT_EQ(seen.messages,
                  c.found.empty() ? std::vector<std::string>{NoMatch} : std::vector<std::string>{});
        EXPECT_EQ(seen.select, !c.found.empty());
        EXPECT_FALSE(seen.next);
        // With two contacts found the stepping ends on the second, so Previous is enabled. With
        // one or none there is nothing to go back to.
        EXPECT_EQ(seen.previous, c.found.size() > 1);
    }
}

TEST_P(ContactSearch, AThousandAddressesInOneTownAreOneStatementWithTheirPositions)
{
    // 1,000 contacts whose home addresses share a town, and one elsewhere.
    constexpr int Many = 1000;
    // Two multi-row inserts replace some two thousand single saves. Address and contact use the
    // same number, so contact 5 has address 5 as its home.
    std::string addresses = "insert into address (id, street, town) values ";
    // How false is written is asked of the database, because the same statement text has to work
    // on both engines.
    const std::string no = theAppDB.sqlBooleanString(false).toUtf8();
    std::string contacts = "insert into contact (id, name, surname, addresshome, deleted) values ";
    for (int i = 1; i <= Many + 1; ++i) {
        const std::string n = std::to_string(i);
        // For i = 2 this appends ,(2, 'Street 2', 'Springfield'). Row 1001 gets the other town.
        addresses += (i > 1 ? "," : "") + ("(" + n + ", 'Street " + n + "', '" +
                                           (i <= Many ? "Springfield" : "Shelbyville") + "')");
        contacts += (i > 1 ? "," : "") + ("(" + n + ", 'Name', 'Surname', " + n + ", " + no + ")");
    }
    // execute() gives 0 on success. A failed insert stops the test here, before a thousand steps
    // through the wrong data.
    ASSERT_EQ(theAppDB.execute(ZKString(addresses)), 0u);
    ASSERT_EQ(theAppDB.execute(ZKString(contacts)), 0u);
    // The limit is one above the expected matches. If the contact in the other town were found
    // too, it would be noted as entry 1001 and the size check would fail.
    const Seen seen =
        searchFor([](Search *s) { fill(s, Search::IDC_TOWN, "Springfield"); }, 0, Many + 1);
    ASSERT_EQ(seen.ids.size(), static_cast<size_t>(Many));
    // ASSERT ends the test at the first wrong id instead of reporting up to a thousand failures.
    for (int i = 0; i < Many; ++i)
        ASSERT_EQ(seen.ids[i], i + 1);
    EXPECT_EQ(seen.labels.front(), "Customer ID 1\n1 of 1000");
    EXPECT_EQ(seen.labels.back(), "Customer ID 1000\n1000 of 1000");
    EXPECT_TRUE(seen.messages.empty());
}

TEST_P(ContactSearch, StepsShowTheContactsFieldsAndClearEmptiesEverything)
{
    Contact contact;
    contact.title("Dr");
    contact.name("Ann");
    contact.surname("Baker");
    contact.company("Brick Works");
    // Phone slot 2 and email slot 1 are filled while slot 0 stays unset, so the box's single phone
    // and email fields have to show a value from a later slot.
    contact.phone(2, "07700 900");
    contact.email(1, "ann@works.example");
    Address *home = contact.getAddress(0, false, false);
    home->street("1 High St\nFlat 2");
    home->town("Oldtown");
    home->postcode("OT1 1AA");
    ASSERT_TRUE(contact.save(true));
    const int ann = contact.id();
    const int bob = add("Bob", "Baker");
    // A start value that is no contact's id, so the later comparison proves that OK wrote it.
    int id = -3;
    std::vector<std::string> first, second, back, cleared;
    std::vector<bool> afterClear;
    std::string clearedLabel;
    DialogAnswers answers([&](QWidget *box) {
        Search *s = dialogOf<Search>(box);
        ASSERT_TRUE(s);
        fill(s, Search::IDC_SURNAME, "Baker");
        press(s, Search::IDC_SEARCH);
        // Takes a snapshot of ten strings: seven fields, then the address at index 7, the label at
        // 8 and two digits at 9, Previous before Next. "01" means that only Next can be pressed.
        auto fields = [&] {
            std::vector<std::string> f;
            for (int field :
                 {Search::IDC_TITLE, Search::IDC_NAME, Search::IDC_COMPANY, Search::IDC_TOWN,
                  Search::IDC_POSTCODE, Search::IDC_PHONE, Search::IDC_EMAIL})
                f.push_back(shown(s, field));
            f.push_back(s->m_address.toUtf8());
            f.push_back(s->label().toUtf8());
            f.push_back(std::to_string(enabled(s, Search::IDC_PREVIOUS)) +
                        std::to_string(enabled(s, Search::IDC_NEXT)));
            return f;
        };
        first = fields();
        press(s, Search::IDC_NEXT);
        second = fields();
        press(s, Search::IDC_PREVIOUS);
        back = fields();
        press(s, Search::IDC_CLEAR);
        cleared = fields();
        afterClear = {enabled(s, IDOK), enabled(s, Search::IDC_NEXT),
                      enabled(s, Search::IDC_PREVIOUS)};
        // A new search after Clear, ended with "Select this contact" on the second.
        fill(s, Search::IDC_SURNAME, "Baker");
        // Clear has emptied the surname, so it is typed again before this search. The box then has
        // to step through the same two contacts from the start.
        press(s, Search::IDC_SEARCH);
        press(s, Search::IDC_NEXT);
        press(s, IDOK);
    });
    EXPECT_EQ(theFennick.dlgSearchContact(id, false), IDOK);
    EXPECT_EQ(id, bob);
    const std::vector<std::string> annShown = {"Dr",
                                               "Ann",
                                               "Brick Works",
                                               "Oldtown",
                                               "OT1 1AA",
                                               "07700 900",
                                               "ann@works.example",
                                               "1 High St\r\nFlat 2",
                                               "Customer ID " + std::to_string(ann) + "\n1 of 2",
                                               "01"};
    EXPECT_EQ(first, annShown);
    // Bob has only a name and surname. The empty strings show that stepping to him removes Ann's
    // title, company, address, phone and email from the fields.
    EXPECT_EQ(second,
              (std::vector<std::string>{"", "Bob", "", "", "", "", "", "",
                                        "Customer ID " + std::to_string(bob) + "\n2 of 2", "10"}));
    std::vector<std::string> annAgain = annShown;
    annAgain[8] = "Customer ID " + std::to_string(ann) + "\n1 of 2";
    EXPECT_EQ(back, annAgain);
    EXPECT_EQ(cleared,
              (std::vector<std::string>{"", "", "", "", "", "", "", "", "New contact", "00"}));
    EXPECT_EQ(afterClear, (std::vector<bool>{false, false, false}));
}

TEST_P(ContactSearch, CancelLeavesTheIdAsItWas)
{
    add("Ann", "Baker");
    int id = 42;
    DialogAnswers answers([&](QWidget *box) {
        Search *s = dialogOf<Search>(box);
        ASSERT_TRUE(s);
        // Ann is on show when Cancel is pressed, so there is a contact the box could have handed
        // back, and 42 must still survive.
        press(s, Search::IDC_SEARCH);
        press(s, IDCANCEL);
    });
    EXPECT_EQ(theFennick.dlgSearchContact(id, false), IDCANCEL);
    EXPECT_EQ(id, 42);
}

TEST_P(ContactSearch, TheDuplicatesListShowsCancelledContactsInTheirColourAndARefill)
{
    const int ann = add("Ann", "Baker");
    const int other = add("Ann", "Baker");
    add("Bob", "Baker");
    // Only the second Ann is cancelled, which lets one list show a plain row and a coloured one
    // side by side.
    theAppDB.execute(ZKString::format("update contact set cancelled = 1 where id = %d", other));
    // The contact added inside the first pass stays in the table. The first pass therefore starts
    // with two Ann Bakers and the second with three.
    for (const int ending : {IDOK, IDCANCEL}) {
        std::vector<int> listed, refilled;
        std::vector<COLORREF> colours;
        DialogAnswers answers([&](QWidget *box) {
            auto *d = dialogOf<DuplicateContactDialog>(box);
            ASSERT_TRUE(d);
            EXPECT_EQ(box->windowTitle().toStdString(), "Duplicate Customer Found");
            CColorListCtrl &list = d->list();
            for (int row = 0; row < list.GetItemCount(); ++row) {
                listed.push_back(list.GetItemText(row, 0).toInt32());
                colours.push_back(list.GetRow(row)->GetTextColor(true));
            }
            // A contact added meanwhile shows after a double click.
            add("Ann", "Baker");
            list.SelectItem(0);
            // Calling the signal directly sends what a real double click on the first cell would
            // send, without any mouse event.
            list.view()->doubleClicked(list.view()->model()->index(0, 0));
            for (int row = 0; row < list.GetItemCount(); ++row)
                refilled.push_back(list.GetItemText(row, 0).toInt32());
            press(d, ending);
        });
        // The dialog takes an SQL condition as text, so the names are quoted by the database in
        // use. Bob Baker does not meet it and must not be listed.
        const ZKString condition =
            "name = " + theAppDB.sqlQuote("Ann") + " and surname = " + theAppDB.sqlQuote("Baker");
        EXPECT_EQ(theFennick.dlgDuplicateContact(condition), ending);
        // ASSERT, because the lines below index the first two entries.
        ASSERT_EQ(listed.size(), ending == IDOK ? 2u : 3u);
        EXPECT_EQ(listed[0], ann);
        EXPECT_EQ(listed[1], other);
        EXPECT_EQ(colours[0], CLR_NONE);
        EXPECT_EQ(colours[1], DuplicateContactDialog::CancelledColor);
        EXPECT_EQ(refilled.size(), listed.size() + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ContactSearch, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
