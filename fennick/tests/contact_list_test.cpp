// The contact list box through its entry points, offscreen, on a SQLite file and on the
// MariaDB test server: which contacts the switches and letters list, their order and colours,
// the switches kept in the registry, and what OK and Cancel give back.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>

#include "DialogAnswers.h"
#include "DialogControls.h"
#include "VisitTestSupport.h"
#include "brisco/ZKAppModule.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/SelectContactByListDialog.h"

using fennicktest::button;
using fennicktest::DialogAnswers;
using fennicktest::dialogOf;
using fennicktest::enabled;
using fennicktest::press;
using fennicktest::VisitDatabaseTest;
using zeviq::ZKString;

namespace {

using ListBox = SelectContactByListDialog;

// Opens the contact list box on a database with a fixed set of contacts and compares the ids,
// order, colours and details it shows. Each case writes the switches to the registry, then calls
// run(), which blocks in the entry point while a handler passes the open box to the case's own
// function. That function only collects values or presses buttons, and the comparisons follow once
// the box is closed. Contacts are known by the id in column 0, since their rows move with each
// sort and filter.
std::vector<int> ids(CColorListCtrl &list)
{
    std::vector<int> result;
    for (int row = 0; row < list.GetItemCount(); ++row)
        result.push_back(list.GetItemText(row, 0).toInt32());
    return result;
}

// Gives -1 when the contact is not listed. A row number holds only until the next sort or filter,
// so callers look it up again after one.
int rowOf(CColorListCtrl &list, int id)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0).toInt32() == id)
            return row;
    return -1;
}

// The fallback comes back when the value is not there, so a fallback of -1 tells a missing switch
// from one stored as 0.
int registry(const char *name, int fallback)
{
    return theAppConfig.getRegistryInteger("common", name, fallback, zeviq::ZKRegistryCurrentUser);
}

void setRegistry(const char *name, int value)
{
    theAppConfig.setRegistryInteger("common", name, value, zeviq::ZKRegistryCurrentUser);
}

class ContactList : public VisitDatabaseTest {
protected:
    // The table's Membership entry cannot be switched off; a program without it runs so.
    void setMembership(bool on)
    {
        util::ZKAppModule *module = theAppConfig.findModule(ListBox::MembershipModule);
        ASSERT_TRUE(module);
        // Has to come before enable, as the entry otherwise cannot be switched off.
        module->canBeDisabled(true);
        module->enable(on);
    }
    void SetUp() override
    {
        VisitDatabaseTest::SetUp();
        // A failed assertion or a skip in the base SetUp only returns from that function, so it
        // has to be asked for here before the database is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The expected lists are complete, so rows already in the table would break them.
        theAppDB.execute("delete from contact");
        // The order of these calls fixes the order of the ids, which the lists "by id" rely on.
        // "bob" and "bakery" are in lower case so that sorting and letters are tried without
        // regard to case.
        member = add("Ann", "Baker", "Brick Works", true);
        nonMember = add("bob", "Carter", "", false);
        hiddenNonMember = add("Hal", "Adams", "bakery", false, true);
        cancelledMember = add("Cat", "Baker", "Coal Co", true, false, true);
        hiddenCancelledNonMember = add("Hugo", "Zorn", "", false, true, true);
        // Appears in none of the expected lists, whatever the switches say.
        deleted = add("Dan", "Deleted", "", true);
        EXPECT_TRUE(Contact::deleteByID(deleted));
        // Without these values the box uses its defaults, so a case that sets nothing does not
        // depend on what was stored before.
        for (const char *name : {"SelectContactIncludeCancelled", "SelectContactIncludeHidden",
                                 "SelectContactIncludeNonMembers"})
            theAppConfig.removeRegistryValue("common", name, zeviq::ZKRegistryCurrentUser);
    }
    int add(const char *name, const char *surname, const char *company, bool isMember,
            bool isHidden = false, bool isCancelled = false, int type = 0)
    {
        // The id is read after the save, so the caller gets the one under which the contact was
        // stored.
        Contact contact;
        contact.name(name);
        contact.surname(surname);
        contact.company(company);
        contact.member(isMember);
        contact.hidden(isHidden);
        contact.cancelled(isCancelled);
        contact.type(type);
        EXPECT_TRUE(contact.save(true));
        return contact.id();
    }
    // Opens the list through its entry point, lets act look at it, and ends it with OK when
    // act leaves it open and OK is enabled, else with Cancel.
    int run(int &id, const std::function<void(ListBox *)> &act, int type = 0)
    {
        // Set up before the entry point is called, since that call returns only when the box is
        // closed.
        DialogAnswers answers([&](QWidget *box) {
            ListBox *list = dialogOf<ListBox>(box);
            ASSERT_TRUE(list);
            EXPECT_EQ(box->windowTitle().toStdString(), "Select Contact from List");
            act(list);
        });
        // Type 0 stands for no filter and takes the plain entry point; any other type takes the
        // filtered one.
        return type ? theFennick.dlgSelectFilteredContactByList(id, type, false)
                    : theFennick.dlgSelectContactByList(id, false);
    }

    int member = 0, nonMember = 0, hiddenNonMember = 0, cancelledMember = 0,
        hiddenCancelledNonMember = 0, deleted = 0;
};

TEST_P(ContactList, TheSwitchesAndTheMembershipModuleChooseWhoIsListed)
{
    // Each case: the Membership module, the three switches as the registry holds them
    // (cancelled, hidden, non-members; -1: not there), whether "Include non members" is
    // shown, and the contacts listed in id order.
    struct Case {
        const char *what;
        bool membership;
        int cancelled, hidden, nonMembers;
        bool nonMembersShown;
        std::vector<int> listed;
    };
    // A contact that is neither hidden nor cancelled passes; otherwise one switch that fits it is
    // enough. So the hidden cancelled non-member is listed with only "cancelled" or only "hidden"
    // on. Non-members also need their own switch or the module off: with the switches 1, 0, 0 only
    // the two members are left.
    const std::vector<Case> cases = {
        {"defaults: members and non-members, neither hidden nor cancelled",
         true,
         -1,
         -1,
         -1,
         true,
         {member, nonMember}},
        {"members only", true, 0, 0, 0, true, {member}},
        {"cancelled members", true, 1, 0, 0, true, {member, cancelledMember}},
        {"cancelled with non-members",
         true,
         1,
         0,
         1,
         true,
         {member, nonMember, cancelledMember, hiddenCancelledNonMember}},
        {"hidden and non-members, cancelled clear: the hidden cancelled non-member too",
         true,
         0,
         1,
         1,
         true,
         {member, nonMember, hiddenNonMember, hiddenCancelledNonMember}},
        {"everything",
         true,
         1,
         1,
         1,
         true,
         {member, nonMember, hiddenNonMember, cancelledMember, hiddenCancelledNonMember}},
        {"module off: non-members whatever the registry says",
         false,
         0,
         0,
         0,
         false,
         {member, nonMember}},
        {"module off with hidden",
         false,
         0,
         1,
         0,
         false,
         {member, nonMember, hiddenNonMember, hiddenCancelledNonMember}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setMembership(c.membership);
        const struct {
            const char *name;
            int value;
        } switches[] = {{"SelectContactIncludeCancelled", c.cancelled},
                        {"SelectContactIncludeHidden", c.hidden},
                        {"SelectContactIncludeNonMembers", c.nonMembers}};
        // A value is removed for -1 and not just skipped, because the case before may have written
        // it.
        for (const auto &s : switches)
            if (s.value < 0)
                theAppConfig.removeRegistryValue("common", s.name, zeviq::ZKRegistryCurrentUser);
            else
                setRegistry(s.name, s.value);
        std::vector<int> listed;
        // Starts as the opposite of what is expected, so the check fails if the handler never ran.
        bool nonMembersShown = !c.nonMembersShown;
        // A mark that Cancel must leave in the caller's variable.
        int id = 77;
        EXPECT_EQ(run(id,
                      [&](ListBox *box) {
                          listed = ids(box->list());
                          nonMembersShown =
                              box->GetDlgItem(ListBox::IDC_INCLUDE_NON_MEMBERS)->IsWindowVisible();
                          press(box, IDCANCEL);
                      }),
                  IDCANCEL);
        EXPECT_EQ(id, 77);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(nonMembersShown, c.nonMembersShown);
    }
}

TEST_P(ContactList, CheckBoxesRefillTheListAndAreWrittenBackOnClosing)
{
    for (const bool membership : {true, false}) {
        SCOPED_TRACE(membership ? "Membership on" : "Membership off");
        setMembership(membership);
        // Written before the box opens, as it takes its switches from the registry at the opening.
        setRegistry("SelectContactIncludeCancelled", 0);
        setRegistry("SelectContactIncludeHidden", 0);
        setRegistry("SelectContactIncludeNonMembers", 1);
        std::vector<int> afterCancelled, afterHidden;
        int id = 0;
        run(id, [&](ListBox *box) {
            // The list is read straight after each click, so the refill has to happen within the
            // click itself.
            button(box, ListBox::IDC_INCLUDE_CANCELLED)->click();
            afterCancelled = ids(box->list());
            button(box, ListBox::IDC_INCLUDE_HIDDEN)->click();
            afterHidden = ids(box->list());
            // With the module off this check box is not shown, so a user could not click it.
            if (membership)
                button(box, ListBox::IDC_INCLUDE_NON_MEMBERS)->click();
            // closed without a button: the answerer cancels it
        });
        // The hidden cancelled non-member is listed for being cancelled.
        EXPECT_EQ(afterCancelled,
                  (std::vector<int>{member, nonMember, cancelledMember, hiddenCancelledNonMember}));
        EXPECT_EQ(afterHidden, (std::vector<int>{member, nonMember, hiddenNonMember,
                                                 cancelledMember, hiddenCancelledNonMember}));
        // The box ended with Cancel, yet the switches are stored: they are kept however the box is
        // closed.
        EXPECT_EQ(registry("SelectContactIncludeCancelled", -1), 1);
        EXPECT_EQ(registry("SelectContactIncludeHidden", -1), 1);
        // Only with the module on is the non-member switch the user's to change.
        EXPECT_EQ(registry("SelectContactIncludeNonMembers", -1), membership ? 0 : 1);
    }
}

TEST_P(ContactList, LettersAndColumnClicksFilterAndOrderTheList)
{
    // All three are on so that the five contacts are there to be sorted and filtered.
    setRegistry("SelectContactIncludeCancelled", 1);
    setRegistry("SelectContactIncludeHidden", 1);
    setRegistry("SelectContactIncludeNonMembers", 1);
    // Clicked in turn: a letter button (0: none, '*': all) and a column header (-1: none),
    // and the list after each.
    const struct {
        const char *what;
        int letter;
        int column;
        std::vector<int> listed;
    } steps[] = {
        {"opening: by id",
         0,
         -1,
         {member, nonMember, hiddenNonMember, cancelledMember, hiddenCancelledNonMember}},
        {"surname once: ascending, then name",
         0,
         2,
         {hiddenNonMember, member, cancelledMember, nonMember, hiddenCancelledNonMember}},
        {"surname twice: descending, then name descending",
         0,
         2,
         {hiddenCancelledNonMember, nonMember, cancelledMember, member, hiddenNonMember}},
        {"B by surname", 'B', -1, {member, cancelledMember}},
        {"company: the same rows, by company", 0, 3, {member, cancelledMember}},
        {"B by name once sorted by name", 0, 1, {nonMember}},
        {"* lists all by name",
         '*',
         -1,
         {member, nonMember, cancelledMember, hiddenNonMember, hiddenCancelledNonMember}},
        {"company: empty ones first",
         0,
         3,
         {nonMember, hiddenCancelledNonMember, hiddenNonMember, member, cancelledMember}},
        {"B of the company, in any case; none without a company",
         'B',
         -1,
         {hiddenNonMember, member}},
    };
    std::vector<std::vector<int>> seen;
    int id = 0;
    run(id, [&](ListBox *box) {
        // The steps build on one another, as column, direction and letter stay in force. "B" after
        // the surname sort finds the two Bakers. The company click keeps those rows, while the
        // name click picks by name and leaves only bob. After the company sort "B" finds bakery
        // and Brick Works.
        for (const auto &step : steps) {
            // The ids of the letter buttons follow one another from IDC_LETTER_A, so 'B' is that
            // id plus 1.
            if (step.letter == '*')
                press(box, ListBox::IDC_LETTER_ALL);
            else if (step.letter)
                press(box, ListBox::IDC_LETTER_A + (step.letter - 'A'));
            // Emits the header's own signal, so no mouse position is needed offscreen.
            if (step.column >= 0)
                box->list().view()->horizontalHeader()->sectionClicked(step.column);
            seen.push_back(ids(box->list()));
        }
    });
    // Checked before the loop, which uses the same index for both arrays.
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], steps[i].listed) << steps[i].what;
}

TEST_P(ContactList, RowsTakeTheFlagColoursUntilAColumnIsClicked)
{
    setRegistry("SelectContactIncludeCancelled", 1);
    setRegistry("SelectContactIncludeHidden", 1);
    setRegistry("SelectContactIncludeNonMembers", 1);
    // The colours are read from the configuration, so the test holds for whatever colours it has.
    // When several flags fit, cancelled comes before hidden and hidden before non-member: the
    // hidden cancelled non-member takes the cancelled colour.
    const COLORREF cancelledFlag = theAppConfig.getFlagTypeColor(4);
    const COLORREF hiddenFlag = theAppConfig.getFlagTypeColor(9);
    const COLORREF nonMemberFlag = theAppConfig.getFlagTypeColor(10);
    // The contact, its colour at the opening and after a click on the ID header.
    const struct {
        int contact;
        // After the click only the cancelled contacts keep a colour, and it is the box's own
        // constant, not the flag's; the others go to 0.
        COLORREF opening, clicked;
    } rows[] = {
        {member, 0, 0},
        {nonMember, nonMemberFlag, 0},
        {hiddenNonMember, hiddenFlag, 0},
        {cancelledMember, cancelledFlag, ListBox::CancelledAfterSort},
        {hiddenCancelledNonMember, cancelledFlag, ListBox::CancelledAfterSort},
    };
    std::vector<COLORREF> opening, clicked;
    int id = 0;
    run(id, [&](ListBox *box) {
        CColorListCtrl &list = box->list();
        for (const auto &r : rows)
            opening.push_back(list.GetRow(rowOf(list, r.contact))->GetTextColor(true));
        list.view()->horizontalHeader()->sectionClicked(0);
        // Looks up each row again, since the click may have moved it.
        for (const auto &r : rows)
            clicked.push_back(list.GetRow(rowOf(list, r.contact))->GetTextColor(true));
    });
    ASSERT_EQ(opening.size(), std::size(rows));
    ASSERT_EQ(clicked.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(opening[i], rows[i].opening) << i;
        EXPECT_EQ(clicked[i], rows[i].clicked) << i;
    }
}

TEST_P(ContactList, OkWaitsForARowAndGivesBackItsContactWhileCancelGivesNothing)
{
    Contact *shown = theDabrik.findContact(member, false);
    ASSERT_TRUE(shown);
    // Each way of ending: OK, a double click on the row, Cancel after choosing.
    for (const int ending : {1, 2, 3}) {
        SCOPED_TRACE(ending);
        int id = 5;
        // okAtFirst starts as true and okChosen as false, so both checks fail if the handler never
        // ran.
        bool okAtFirst = true, okChosen = false;
        std::string infoAtFirst, infoChosen;
        const int result = run(id, [&](ListBox *box) {
            // Read before a row is chosen; choosing one is what enables OK and fills in the
            // details.
            okAtFirst = enabled(box, IDOK);
            infoAtFirst = box->infoText().toUtf8();
            CColorListCtrl &list = box->list();
            list.SelectItem(rowOf(list, member));
            okChosen = enabled(box, IDOK);
            infoChosen = box->infoText().toUtf8();
            // The double click is emitted as the view's signal and has to end the box as OK does,
            // without a press of the button.
            if (ending == 1)
                press(box, IDOK);
            else if (ending == 2)
                list.view()->doubleClicked(list.view()->model()->index(rowOf(list, member), 1));
            else
                press(box, IDCANCEL);
        });
        EXPECT_EQ(result, ending == 3 ? IDCANCEL : IDOK);
        // 5 is the caller's own value, which Cancel must leave as it was.
        EXPECT_EQ(id, ending == 3 ? 5 : member);
        EXPECT_FALSE(okAtFirst);
        EXPECT_TRUE(okChosen);
        EXPECT_EQ(infoAtFirst, "<i>No member selected</i>");
        // rfind with position 0 finds the text only at the very start, so this asks whether the
        // details begin with it; what follows is left open.
        EXPECT_EQ(infoChosen.rfind("<b>Ann Baker</b><br><i>Brick Works</i><br><br>", 0), 0u)
            << infoChosen;
    }
}

TEST_P(ContactList, TextsAreShownAsTheyStandAndATypeFilterLimitsTheList)
{
    // Quotes, wildcards, backslashes and HTML are data, in the cells and in the details.
    const int odd = add("O'<b>Neil", "50%_\\x", "A&B \"Co\"", true, false, false, 7);
    std::vector<int> listed;
    std::string name, surname, company, info;
    int id = 0;
    run(
        id,
        [&](ListBox *box) {
            CColorListCtrl &list = box->list();
            listed = ids(list);
            const int row = rowOf(list, odd);
            // Ends only the handler, not the test, but keeps the lines below from reading row -1;
            // the box is then cancelled.
            ASSERT_GE(row, 0);
            name = list.GetItemText(row, 1).toUtf8();
            surname = list.GetItemText(row, 2).toUtf8();
            company = list.GetItemText(row, 3).toUtf8();
            list.SelectItem(row);
            info = box->infoText().toUtf8();
        },
        7);
    // Only this contact was saved with type 7; the others have type 0 and must not be listed.
    EXPECT_EQ(listed, std::vector<int>{odd});
    EXPECT_EQ(name, "O'<b>Neil");
    EXPECT_EQ(surname, "50%_\\x");
    EXPECT_EQ(company, "A&B \"Co\"");
    // The cells hold the text unchanged, while the details are HTML: the same "<", "&" and quotes
    // have to come out as entities there, or they would be taken for markup.
    EXPECT_EQ(info.rfind("<b>O'&lt;b&gt;Neil 50%_\\x</b><br><i>A&amp;B &quot;Co&quot;</i>", 0), 0u)
        << info;
}

TEST_P(ContactList, AnEmptyContactTableGivesAnEmptyListWithOkDisabled)
{
    theAppDB.execute("delete from contact");
    // -1 rows and an enabled OK are starting values that fail the checks if the handler never ran.
    int rows = -1;
    bool ok = true;
    int id = 3;
    run(id, [&](ListBox *box) {
        rows = box->list().GetItemCount();
        ok = enabled(box, IDOK);
        press(box, ListBox::IDC_LETTER_ALL);
        // Keeps a true from the first look, so OK has to be disabled both at the opening and after
        // the list is filled again.
        ok = ok || enabled(box, IDOK);
    });
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(id, 3);
}

// Runs each case once per engine; the value is the name VisitDatabaseTest is started with. The
// cluster is not among the engines here.
INSTANTIATE_TEST_SUITE_P(Engines, ContactList, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
