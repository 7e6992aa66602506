// The shared boxes of the send-message box, offscreen, on a SQLite file and on the MariaDB
// test server: the multiple-contacts picker and the e-mail address box.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "DialogAnswers.h"
#include "DialogControls.h"
#include "VisitTestSupport.h"
#include "dabrik/Contact.h"
#include "dabrik/PendingPrint.h"
#include "fennick/AppDatabase.h"
#include "fennick/EditEMailAddressDialog.h"
#include "fennick/Fennick.h"
#include "fennick/SelectMultipleContactsDialog.h"

using fennicktest::DialogAnswers;
using fennicktest::dialogOf;
using fennicktest::enabled;
using fennicktest::press;
using fennicktest::VisitDatabaseTest;
using zeviq::ZKString;

namespace {

using Picker = SelectMultipleContactsDialog;

// The ids of a list's rows, in order.
std::vector<int> ids(CColorListCtrl &list)
{
    // Column 0 holds the contact's id as text. Reading it row by row gives the displayed order, so
    // a comparison with the result checks sorting as well as content.
    std::vector<int> result;
    for (int row = 0; row < list.GetItemCount(); ++row)
        result.push_back(list.GetItemText(row, 0).toInt32());
    return result;
}

// Copies the array into a standard vector, which the test macros can compare and print.
std::vector<int> values(const zeviq::ZKArray<int> &array)
{
    return std::vector<int>(array.begin(), array.end());
}

// Selects the rows of these contacts in a list.
void choose(CColorListCtrl &list, const std::vector<int> &contacts)
{
    // Rows left selected by an earlier step would otherwise be moved along with the new ones.
    list.UnselectAllItems();
    // An id that the list does not show is passed over silently, so a wrong choice appears only
    // later, in the compared lists.
    for (int row = 0; row < list.GetItemCount(); ++row)
        for (int id : contacts)
            if (list.GetItemText(row, 0).toInt32() == id)
                list.SelectItem(row);
}

// Fixture with three contacts that can be offered, one hidden and one cancelled. The tests compare
// lists of their ids, so the ids are kept as members.
class ContactPickers : public VisitDatabaseTest {
protected:
    void SetUp() override
    {
        VisitDatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The order of these saves matters. The expected lists take the ids to rise from Ann to
        // Bob to Cy, while the surnames sort as Cy, Ann, Bob, so an order by id cannot be mistaken
        // for one by surname.
        ann = add("Ann", "Baker");
        bob = add("Bob", "Carter");
        cy = add("Cy", "Adams");
        hidden = add("Hal", "Hidden", true, false);
        cancelled = add("Cat", "Cancelled", false, true);
        // Ann is a member of two organisations and still one contact.
        for (int organisation : {org, org + 1})
            addMember(ann, organisation, 0);
    }
    // Saves one contact and returns its id. The check does not abort, because the aborting macros
    // need a function returning void; a failed save is reported and the setup goes on.
    int add(const char *name, const char *surname, bool isHidden = false, bool isCancelled = false)
    {
        Contact contact;
        contact.name(name);
        contact.surname(surname);
        contact.hidden(isHidden);
        contact.cancelled(isCancelled);
        EXPECT_TRUE(contact.save(true));
        return contact.id();
    }

    int ann = 0, bob = 0, cy = 0, hidden = 0, cancelled = 0;
};

// Runs a table of cases through the picker. Each one compares the two lists in the open box as
// well as the array handed back, so a list that looks right but is returned wrongly is noticed
// too.
TEST_P(ContactPickers, TheMultipleContactsPickerGivesBackWhatWasChosen)
{
    // Each case: duplicates allowed, the ids handed in, what is done in the box (it then ends
    // with OK), the lists just before OK and the ids given back.
    struct Case {
        const char *what;
        bool duplicates;
        std::vector<int> preset;
        // May be empty, in which case the box is confirmed just as it opened.
        std::function<void(Picker *)> act;
        std::vector<int> available, selected, result;
    };
    // Builds an action that selects contacts and presses the add button the given number of times.
    // Both arguments are captured by value because the action outlives this call, and the
    // selection is made anew before each press, as a move may change the list.
    auto moveAcross = [](std::function<std::vector<int>()> who, int times) {
        return [who, times](Picker *p) {
            for (int i = 0; i < times; ++i) {
                choose(p->available(), who());
                press(p, Picker::IDC_ADD);
            }
        };
    };
    // With duplicates allowed the offered list stays complete: Cy moved twice gives Cy, Cy on the
    // right and is still on the left. Without them a contact is in one list at a time. The result
    // follows the id order, so a preset of Cy, Ann returns as Ann, Cy.
    const std::vector<Case> cases = {
        {"a contact moved across twice with duplicates",
         true,
         {},
         moveAcross([&] { return std::vector<int>{cy}; }, 2),
         {ann, bob, cy},
         {cy, cy},
         {cy, cy}},
        {"a preset pair with duplicates is placed twice",
         true,
         {bob, bob},
         nullptr,
         {ann, bob, cy},
         {bob, bob},
         {bob, bob}},
        {"preset out of order comes back in id order",
         false,
         {cy, ann},
         nullptr,
         {bob},
         {ann, cy},
         {ann, cy}},
        {"hidden and cancelled contacts are not offered and stay unplaced",
         false,
         {hidden, cancelled, bob},
         nullptr,
         {ann, cy},
         {bob},
         {bob}},
        {"without duplicates a moved contact leaves the offered list",
         false,
         {},
         moveAcross(
             [&] {
                 return std::vector<int>{bob, cy};
             },
             1),
         {ann},
         {bob, cy},
         {bob, cy}},
        {"a contact moved back is offered again",
         false,
         {ann, bob},
         [&](Picker *p) {
             // Ann leaves the chosen list and turns up again among the offered ones, in front of
             // Cy, at her place by id.
             choose(p->selected(), {ann});
             press(p, Picker::IDC_REMOVE);
         },
         {ann, cy},
         {bob},
         {bob}},
        {"duplicates switched off keep each chosen contact once",
         true,
         {bob, bob, cy},
         [&](Picker *p) {
             // The box opens with duplicates allowed, so one click switches them off. Bob, Bob, Cy
             // shrinks to Bob, Cy, and both vanish from the offered list, which leaves Ann alone.
             qobject_cast<QAbstractButton *>(p->GetDlgItem(Picker::IDC_ALLOW_DUPLICATES)->m_hWnd)
                 ->click();
         },
         {ann},
         {bob, cy},
         {bob, cy}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zeviq::ZKArray<int> chosen;
        for (int id : c.preset)
            chosen.add(id);
        std::vector<int> available, selected;
        bool duplicatesShown = !c.duplicates;
        DialogAnswers answers([&](QWidget *box) {
            Picker *p = dialogOf<Picker>(box);
            ASSERT_TRUE(p);
            // Taken before the action runs, because one of the cases clicks this very box.
            duplicatesShown =
                qobject_cast<QAbstractButton *>(p->GetDlgItem(Picker::IDC_ALLOW_DUPLICATES)->m_hWnd)
                    ->isChecked();
            if (c.act)
                c.act(p);
            available = ids(p->available());
            selected = ids(p->selected());
            press(p, IDOK);
        });
        EXPECT_EQ(theFennick.dlgSelectMultipleContacts(chosen, c.duplicates, false), IDOK);
        EXPECT_EQ(duplicatesShown, c.duplicates);
        EXPECT_EQ(available, c.available);
        EXPECT_EQ(selected, c.selected);
        // The array is replaced, not added to: presets that could not be placed, such as the
        // hidden contact, are gone from it after OK.
        EXPECT_EQ(values(chosen), c.result);
    }
}

// OK is sampled three times: with the preset Bob, after he is removed, and after Ann is added.
// Only the empty selection may disable it. Cancel then has to discard the box's own selection of
// Ann.
TEST_P(ContactPickers, OkWaitsForAChoiceAndCancelLeavesTheIdsAsTheyWere)
{
    zeviq::ZKArray<int> chosen;
    chosen.add(bob);
    // Each flag starts at the value it must not end with.
    bool okWithBob = false, okWithNobody = true, okAgain = false;
    DialogAnswers answers([&](QWidget *box) {
        Picker *p = dialogOf<Picker>(box);
        ASSERT_TRUE(p);
        // The move buttons show their pictures, not their names.
        for (int id : {Picker::IDC_ADD, Picker::IDC_REMOVE}) {
            auto *button = qobject_cast<QPushButton *>(p->GetDlgItem(id)->m_hWnd);
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->text().isEmpty());
            // Asking for a real pixmap shows that the picture was loaded, since an icon object can
            // exist without any image in it.
            EXPECT_FALSE(button->icon().pixmap(16, 16).isNull());
            EXPECT_EQ(button->iconSize(), QSize(16, 16));
        }
        okWithBob = enabled(p, IDOK);
        choose(p->selected(), {bob});
        press(p, Picker::IDC_REMOVE);
        okWithNobody = enabled(p, IDOK);
        choose(p->available(), {ann});
        press(p, Picker::IDC_ADD);
        okAgain = enabled(p, IDOK);
        press(p, IDCANCEL);
    });
    EXPECT_EQ(theFennick.dlgSelectMultipleContacts(chosen, false, false), IDCANCEL);
    EXPECT_TRUE(okWithBob);
    EXPECT_FALSE(okWithNobody);
    EXPECT_TRUE(okAgain);
    EXPECT_EQ(values(chosen), std::vector<int>{bob});
}

// An empty array makes the picker start from the print queue. Entries with the value 2 are taken
// and Bob's entry with 1 is not. Cy is queued before Ann, yet the list comes out by id as Ann, Cy.
TEST_P(ContactPickers, WithoutIdsTheMemberCardsWaitingToBePrintedArePreselected)
{
    ASSERT_TRUE(PendingPrint::add(cy, 2));
    ASSERT_TRUE(PendingPrint::add(ann, 2));
    ASSERT_TRUE(PendingPrint::add(bob, 1)); // another kind of card
    // It must stay empty, as a single id in it would count as the caller's own choice.
    zeviq::ZKArray<int> chosen;
    std::vector<int> selected;
    DialogAnswers answers([&](QWidget *box) {
        Picker *p = dialogOf<Picker>(box);
        ASSERT_TRUE(p);
        selected = ids(p->selected());
        press(p, IDOK);
    });
    EXPECT_EQ(theFennick.dlgSelectMultipleContacts(chosen, false, false), IDOK);
    EXPECT_EQ(selected, (std::vector<int>{ann, cy}));
    EXPECT_EQ(values(chosen), (std::vector<int>{ann, cy}));
}

TEST_P(ContactPickers, LettersAndColumnClicksOrderAndFilterTheOfferedList)
{
    // Saved after the fixture's contacts, so she comes last by id. Her name shares its first
    // letter with Bob's and her surname starts with Z, so a letter finds different people
    // depending on the field it is applied to.
    const int bea = add("Bea", "Zorn");
    // What is clicked in turn, and the offered list after each click.
    const struct {
        const char *what;
        int letter; // a letter button, or 0
        int column; // a column header, or -1
        std::vector<int> offered;
    } steps[] = {
        {"the opening: every contact by id", 0, -1, {ann, bob, cy, bea}},
        {"surname descending after two clicks (1)", 0, 2, {cy, ann, bob, bea}},
        {"surname descending after two clicks (2)", 0, 2, {bea, bob, ann, cy}},
        {"B by surname", 'B', -1, {ann}},
        {"B by name once sorted by name", 0, 1, {bea, bob}},
        {"Z by name: nobody", 'Z', -1, {}},
        {"Z by surname once sorted by id", 0, 0, {bea}},
        {"* shows all again", '*', -1, {ann, bob, cy, bea}},
    };
    std::vector<std::vector<int>> seen;
    DialogAnswers answers([&](QWidget *box) {
        Picker *p = dialogOf<Picker>(box);
        ASSERT_TRUE(p);
        // The steps share one box, and each starts from the order and letter the previous one
        // left. The letter looks at the name while the list is sorted by name and otherwise at the
        // surname. B thus finds Baker, then Bea and Bob once column 1 is clicked; Z finds nobody
        // by name and Zorn once the list is back in id order.
        for (const auto &step : steps) {
            // The star has a button of its own and is tested first, because it is nonzero as well.
            // The letters rely on consecutive control ids: B is IDC_LETTER_A plus 1 and Z is plus
            // 25.
            if (step.letter == '*')
                press(p, Picker::IDC_LETTER_ALL);
            else if (step.letter)
                press(p, Picker::IDC_LETTER_A + (step.letter - 'A'));
            // Emits the header's own click signal, which reaches whatever is connected to it
            // without a simulated mouse position.
            if (step.column >= 0)
                p->available().view()->horizontalHeader()->sectionClicked(step.column);
            seen.push_back(ids(p->available()));
        }
        press(p, IDCANCEL);
    });
    zeviq::ZKArray<int> chosen;
    chosen.add(-1); // nothing of the print queue
    theFennick.dlgSelectMultipleContacts(chosen, false, false);
    // The sizes must agree before the loop below indexes both sequences. They differ when the
    // handler stopped early.
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], steps[i].offered) << steps[i].what;
}

// The address box needs no database; it follows the typing and gives back only on OK.
TEST(EMailAddressBox, OkFollowsTheTypedAddressAndOnlyOkWritesItBack)
{
    // What is typed in turn, whether OK is then enabled.
    const struct {
        const char *typed;
        bool ok;
    } steps[] = {
        {"", false},
        {"office", false},
        {"office@club", false},
        {"office@club.example", true},
        {"@club.example", false},
        {"desk@club.example", true},
    };
    // The same typing is done twice and only the final button differs, so a difference in the
    // returned address can come only from that button.
    for (const int ending : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(ending == IDOK ? "OK" : "Cancel");
        ZKString address = "old@club.example";
        std::string prompt, shownAtFirst;
        bool okAtFirst = false;
        std::vector<bool> okAfter;
        DialogAnswers answers([&](QWidget *box) {
            auto *dialog = dialogOf<EditEMailAddressDialog>(box);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(box->windowTitle().toStdString(), "Edit E-Mail Address");
            prompt =
                dialog->GetDlgItem(EditEMailAddressDialog::IDC_PROMPT)->GetWindowText().toUtf8();
            // The cast yields null if the control is not a line edit, which is why it is checked
            // before use.
            auto *edit = qobject_cast<QLineEdit *>(
                dialog->GetDlgItem(EditEMailAddressDialog::IDC_ADDRESS)->m_hWnd);
            ASSERT_TRUE(edit);
            shownAtFirst = edit->text().toStdString();
            okAtFirst = enabled(dialog, IDOK);
            for (const auto &step : steps) {
                // Replaces the whole text, so each step is judged by itself: after "@club.example"
                // has disabled OK, the complete address must enable it again.
                edit->setText(step.typed);
                okAfter.push_back(enabled(dialog, IDOK));
            }
            press(dialog, ending);
        });
        // The control id of the pressed button is also the value the call has to return.
        EXPECT_EQ(theFennick.dlgEditEMailAddress(address, "Send from which address?"), ending);
        EXPECT_EQ(prompt, "Send from which address?");
        EXPECT_EQ(shownAtFirst, "old@club.example");
        EXPECT_TRUE(okAtFirst);
        ASSERT_EQ(okAfter.size(), std::size(steps));
        for (size_t i = 0; i < okAfter.size(); ++i)
            EXPECT_EQ(okAfter[i], steps[i].ok) << steps[i].typed;
        // On Cancel the edit already held the new address, and the caller's string must still be
        // the old one.
        EXPECT_EQ(address.toUtf8(), ending == IDOK ? "desk@club.example" : "old@club.example");
    }
}

// Covers only the picker tests. The address box test is a plain one outside the fixture and runs
// once.
INSTANTIATE_TEST_SUITE_P(Engines, ContactPickers, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
