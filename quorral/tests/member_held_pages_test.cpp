// The member sheet's insurance and licence pages through the member editor, on a SQLite file
// and on the MariaDB test server: entries listed by category with the latest first, an entry
// of a category that is gone still listed, the entry dialog's OK only for a category and a
// period that starts before it ends, and a save that deletes what was removed, inserts what
// was added and, saved again, updates rather than inserts; a write the database refuses told
// and the page stored whole by the next OK.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "MemberSheetSupport.h"
#include "QMX.h"
#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/SelectDateDialog.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardGeneral.h"
#include "members/MemberWizardInsurance.h"
#include "members/MemberWizardLicences.h"
#include "members/MemberWizardOnlineAccess.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKQt.h"

#include "../../fennick/tests/DialogAnswers.h"

using membertest::MemberSheetTest;
using membertest::Script;
using zeviq::ZKDate;
using zeviq::ZKString;
using Rows = std::vector<std::vector<std::string>>;
using InsuranceDialog = EditInsuranceEntryDialog;
using LicenceDialog = EditMemberLicenceEntryDialog;

namespace {

// Goes through the installation's own stored date format, so that typed texts and expected cells
// match whatever that format is; no date text is spelled out in these tests.
std::string written(const ZKDate &date)
{
    return date.toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)).toUtf8();
}

// The entry dialog's controls, as the operator uses them.
struct Entry {
    // Borrowed, not owned: an Entry is made inside one call of the answering function and must not
    // outlive the dialog it wraps.
    CDialog *dialog;
    // The id must be that of a control in the dialog, as the result is used at once. The insurance
    // and the licence dialog are both driven through the same ids.
    QWidget *control(int id) const { return dialog->GetDlgItem(id)->m_hWnd; }
    QComboBox *category() const { return qobject_cast<QComboBox *>(control(1658)); }
    void date(int id, const std::string &text) const
    {
        // QLineEdit::setText sends textChanged but not textEdited, which Qt keeps for the user's
        // own typing. The signal is therefore sent by hand, or a handler that listens for typing
        // would never run.
        auto *edit = qobject_cast<QLineEdit *>(control(id));
        edit->setText(QString::fromStdString(text));
        emit edit->textEdited(edit->text());
    }
    void from(const std::string &text) const { date(1568, text); }
    void to(const std::string &text) const { date(1570, text); }
    std::string shown(int id) const
    {
        return qobject_cast<QLineEdit *>(control(id))->text().toStdString();
    }
    void choose(int index) const
    {
        // The same holds for the combo box: setCurrentIndex does not send activated, which stands
        // for a choice made by the user, so it is sent here as well. The index counts from 0 in
        // the order the box lists its categories.
        category()->setCurrentIndex(index);
        emit category()->activated(index);
    }
    bool okEnabled() const { return control(IDOK)->isEnabled(); }
    // QPushButton::click() does nothing on a disabled button, so with an incomplete entry this
    // leaves the dialog open instead of forcing it through.
    void ok() const { qobject_cast<QPushButton *>(control(IDOK))->click(); }
};

// Tries the insurance dialog first, then the licence dialog, and gives null for any other box.
// Callers turn that null into false, which says the box was not theirs to answer.
CDialog *entryDialog(QWidget *box)
{
    if (auto *d = fennicktest::dialogOf<InsuranceDialog>(box))
        return d;
    return fennicktest::dialogOf<LicenceDialog>(box);
}

// Answers an entry dialog with the first category, from 1 March 2024 to 1 March 2025.
bool firstCategoryForAYear(QWidget *box)
{
    CDialog *d = entryDialog(box);
    if (!d)
        return false;
    const Entry e{d};
    // Index 0 needs at least one stored category, so a test that uses this function creates one
    // before it opens the sheet.
    e.choose(0);
    // ZKDate takes day, month, year: (1, 3, 2024) is 1 March, not 3 January.
    e.from(written(ZKDate(1, 3, 2024)));
    e.to(written(ZKDate(1, 3, 2025)));
    e.ok();
    return true;
}

// Switches on the two modules whose pages are tested and offers helpers that prepare rows. The
// helpers write to the database directly, so they have to run before the sheet that should show
// their rows is opened.
class HeldPages : public MemberSheetTest {
protected:
    void SetUp() override
    {
        MemberSheetTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function; without
        // this check the code below would go on with an installation that may not be there.
        if (HasFatalFailure() || IsSkipped())
            return;
        install->module(MemberWizard::ModuleInsurance, true);
        install->module(MemberWizard::ModuleLicences, true);
    }
    // Works for both InsuranceCategory and LicenceCategory, which share name, save and id. EXPECT
    // is used because the ASSERT macros return without a value and so cannot stand in a function
    // that returns an int.
    template <class Category>
    int category(const char *name)
    {
        Category c;
        c.name(name);
        EXPECT_TRUE(c.save());
        return c.id();
    }
    // Every call stores the same name, Hal Holder. One test relies on that: it types the same name
    // again to bring up the duplicate question.
    int member()
    {
        Contact c;
        c.name("Hal");
        c.surname("Holder");
        EXPECT_TRUE(c.save(false));
        return c.id();
    }
    // Inserts the row by SQL, past the page and its dialog, so that a test can start from entries
    // of its choosing. The dates go in without added quotes, so sqlDate has to deliver a complete
    // SQL literal.
    void held(const char *table, int contact, int category, const ZKDate &from, const ZKDate &to)
    {
        exec(std::string("insert into ") + table +
             " (member, category, validfrom, validto) values (" + std::to_string(contact) + ", " +
             std::to_string(category) + ", " + DataObject::sqlDate(from).toUtf8() + ", " +
             DataObject::sqlDate(to).toUtf8() + ")");
    }
};

TEST_P(HeldPages, EntriesListByCategoryLatestFirstAndASaveDeletesInsertsAndThenUpdates)
{
    const int swim = category<InsuranceCategory>("Swim Cover");
    const int climb = category<InsuranceCategory>("Climb Cover");
    const int gone = category<InsuranceCategory>("Gone Cover");
    // The category goes but its id stays in use: the entry held under it below has no name to
    // show, which is why the last expected row has an empty first cell.
    exec("delete from insurancecategory where id = " + std::to_string(gone));
    const int boat = category<LicenceCategory>("Boat Licence");
    const int id = member();
    const ZKDate y23(1, 1, 2023), e23(31, 12, 2023), y24(1, 1, 2024), e24(31, 12, 2024),
        m25(30, 6, 2025);
    // Stored on purpose in another order than the one expected on the page: Climb before Swim, and
    // Swim's 2023 entry before its 2024 one. A list in mere insertion order would fail.
    held("memberinsurance", id, climb, y24, e24);
    held("memberinsurance", id, swim, y23, e23);
    held("memberinsurance", id, swim, y24, m25);
    held("memberinsurance", id, gone, y24, e24);

    Rows listed, afterRemove;
    // Starts as true so that the false expected later can only come from the page itself.
    bool addExisting = true;
    int dialogs = 0;
    Script script;
    // Answers both dialogs of this test, the insurance one and then the licence one, so every
    // check in it has to hold for either.
    script.other = [&](QWidget *box) {
        CDialog *d = entryDialog(box);
        if (!d)
            return false;
        ++dialogs;
        const Entry e{d};
        // A new entry: no category, no dates, no OK.
        EXPECT_EQ(e.category()->currentIndex(), -1);
        EXPECT_EQ(e.shown(1568), "");
        EXPECT_FALSE(e.okEnabled());
        e.from(written(y24));
        e.to(written(e24));
        EXPECT_FALSE(e.okEnabled()) << "no category";
        // For insurance this is Climb Cover, since Gone Cover has been deleted; for licences it is
        // Boat Licence, the only one.
        e.choose(e.category()->count() - 1);
        const struct {
            std::string from, to;
            bool ok;
        } cases[] = {
            {written(y24), "", false},
            {"", written(e24), false},
            {written(y24), written(y24), false},
            {written(e24), written(y24), false},
            // A text that is no date leaves the date it had, the same day as valid-to.
            {"abc", written(e24), false},
            {written(y24), written(ZKDate(2, 1, 2024)), true},
            {written(y24), written(e24), true},
        };
        // All cases run in the same open dialog, so each starts from the dates the one before
        // left. The order matters: "abc" keeps the 31 December set by the case before it, and with
        // valid-to on that same day OK stays off.
        for (const auto &c : cases) {
            SCOPED_TRACE(c.from + " - " + c.to);
            e.from(c.from);
            e.to(c.to);
            EXPECT_EQ(e.okEnabled(), c.ok);
        }
        // A date that cannot be read cannot be left: the focus goes back to its field.
        e.control(1570)->setFocus();
        // Makes sure the focus is really on valid-to first; otherwise the check after
        // editingFinished could pass without the focus having moved.
        EXPECT_EQ(d->m_hWnd->focusWidget(), e.control(1570));
        e.from("32.13.");
        // Setting a text from code does not send editingFinished, so leaving the field is played
        // by sending it.
        emit qobject_cast<QLineEdit *>(e.control(1568))->editingFinished();
        EXPECT_EQ(d->m_hWnd->focusWidget(), e.control(1568));
        // Valid-to still holds 31 December 2024 from the last case, so restoring valid-from is
        // enough to complete the entry again.
        e.from(written(y24));
        EXPECT_TRUE(e.okEnabled());
        e.ok();
        return true;
    };
    script.showings = {[&](MemberWizard &sheet) {
        auto *page = membertest::pageOf<MemberWizardInsurance>(sheet);
        ASSERT_NE(page, nullptr);
        listed = membertest::rows(*page);
        addExisting = membertest::enabled(page, WizardEditList::IDC_ADDEXISTING);
        // Rows count from 0, so this is Swim Cover for 2023, the older of the two Swim entries.
        membertest::clickRow(*page, 1);
        membertest::click(page, WizardEditList::IDC_REMOVE);
        // Read before the new entry is added, so it shows the removal alone: three rows are left
        // of four.
        afterRemove = membertest::rows(*page);
        membertest::click(page, WizardEditList::IDC_ADD);
        auto *licences = membertest::pageOf<MemberWizardLicences>(sheet);
        ASSERT_NE(licences, nullptr);
        membertest::click(licences, WizardEditList::IDC_ADD);
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(addExisting);
    // Swim stands before Climb, so the list is not sorted by name; within Swim the 2024 period
    // precedes the 2023 one.
    const Rows expected = {{"Swim Cover", written(y24), written(m25)},
                           {"Swim Cover", written(y23), written(e23)},
                           {"Climb Cover", written(y24), written(e24)},
                           {"", written(y24), written(e24)}};
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(afterRemove, (Rows{expected[0], expected[2], expected[3]}));

    const std::string of = " where member = " + std::to_string(id);
    // A lambda rather than a value, so that the counts are read afresh after each save.
    const auto stored = [&] {
        return std::make_pair(count("select count(*) from memberinsurance" + of),
                              count("select count(*) from memberlicence" + of));
    };
    // Four insurance rows were held, one was removed and one added: 4 - 1 + 1 = 4. The licence
    // page started empty and gained one.
    EXPECT_EQ(stored(), std::make_pair(4LL, 1LL));
    EXPECT_EQ(count("select count(*) from memberinsurance" + of +
                    " and category = " + std::to_string(swim)),
              1);
    // The dialog's last choice is the last category in id order.
    const std::string added = " and category = " + std::to_string(climb) +
                              " and validfrom = " + DataObject::sqlDate(y24).toUtf8() +
                              " and validto = " + DataObject::sqlDate(e24).toUtf8();
    // Two, because the added entry has the same category and dates as the Climb entry already
    // held. Equal entries stay separate rows; the save does not merge them.
    EXPECT_EQ(count("select count(*) from memberinsurance" + of + added), 2);
    EXPECT_EQ(count("select count(*) from memberlicence" + of +
                    " and category = " + std::to_string(boat)),
              1);
    // Here count() simply fetches the one number the query yields, the id of the only licence row.
    const long long licenceId = count("select id from memberlicence" + of);

    // Saved again by a sheet that changes nothing: the same rows, updated in place.
    Script again;
    again.showings = {[&](MemberWizard &sheet) {
        auto *page = membertest::pageOf<MemberWizardInsurance>(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(membertest::rows(*page).size(), 4u);
        ASSERT_NE(membertest::pageOf<MemberWizardLicences>(sheet), nullptr);
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(again, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_EQ(stored(), std::make_pair(4LL, 1LL));
    // The counts alone would also fit a save that deletes and inserts again; the unchanged id
    // shows that the licence row itself was kept.
    EXPECT_EQ(count("select id from memberlicence" + of), licenceId);
}

// A new member's entries are stored by the same OK that stores the member, once. The valid-to
// date is picked with its "..." button, which offers today for an empty field.
TEST_P(HeldPages, ANewMembersEntriesAreStoredWithItOnce)
{
    category<InsuranceCategory>("Swim Cover");
    QDate offered;
    std::string picked;
    Script script;
    script.other = [&](QWidget *box) {
        // The date dialog opens while the entry dialog is still being answered: the click on "..."
        // below does not return until this function has been called again, for the date dialog,
        // and has closed it.
        if (auto *dates = fennicktest::dialogOf<SelectDateDialog>(box)) {
            auto *edit =
                qobject_cast<QDateEdit *>(dates->GetDlgItem(SelectDateDialog::IDC_DATE)->m_hWnd);
            // Read before setDate replaces it, as this is the date the dialog came up with.
            offered = edit->date();
            edit->setDate(QDate(2025, 3, 1));
            qobject_cast<QPushButton *>(dates->GetDlgItem(IDOK)->m_hWnd)->click();
            return true;
        }
        CDialog *d = entryDialog(box);
        if (!d)
            return false;
        const Entry e{d};
        e.choose(0);
        e.from(written(ZKDate(1, 3, 2024)));
        qobject_cast<QPushButton *>(e.control(1647))->click();
        // The field can be read straight away, since the date dialog has closed by the time the
        // click returns.
        picked = e.shown(1570);
        e.ok();
        return true;
    };
    script.showings = {[&](MemberWizard &sheet) {
        CWnd *personal = membertest::page(sheet, 0);
        membertest::type(personal, MemberWizardGeneral::IDC_FORENAMES, "Nia");
        membertest::type(personal, MemberWizardGeneral::IDC_SURNAME, "Newcomer");
        auto *page = membertest::pageOf<MemberWizardInsurance>(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(membertest::rows(*page).empty());
        membertest::click(page, WizardEditList::IDC_ADD);
        membertest::press(sheet, IDOK);
    }};
    int id = 0;
    membertest::drive(script, [&] { id = theApp.AddMember(nullptr); });
    ASSERT_GT(id, 0);
    EXPECT_EQ(offered, QDate::currentDate());
    EXPECT_EQ(picked, written(ZKDate(1, 3, 2025)));
    EXPECT_EQ(count("select count(*) from memberinsurance"), 1);
    // The entry was made before the member had an id, so this shows that the id given by the
    // contact's save reached the insurance row.
    EXPECT_EQ(count("select member from memberinsurance"), id);
    EXPECT_EQ(count("select count(*) from memberinsurance where validto = " +
                    DataObject::sqlDate(ZKDate(1, 3, 2025)).toUtf8()),
              1);
}

// While the contact has no id (the operator refused a possible duplicate) no page writes
// anything; the sheet shows again with the entry and the login still there, and Cancel then
// leaves no row of them.
TEST_P(HeldPages, NothingIsWrittenForAContactThatIsNotStored)
{
    install->module(MemberWizard::ModuleOnlineAccount, true);
    category<InsuranceCategory>("Swim Cover");
    // Stores the Hal Holder that the names typed below will collide with.
    member();
    Script script;
    script.other = firstCategoryForAYear;
    size_t kept = 0;
    script.showings = {[&](MemberWizard &sheet) {
                           CWnd *personal = membertest::page(sheet, 0);
                           membertest::type(personal, MemberWizardGeneral::IDC_FORENAMES, "Hal");
                           membertest::type(personal, MemberWizardGeneral::IDC_SURNAME, "Holder");
                           auto *page = membertest::pageOf<MemberWizardInsurance>(sheet);
                           ASSERT_NE(page, nullptr);
                           membertest::click(page, WizardEditList::IDC_ADD);
                           CWnd *online = membertest::pageOf<MemberWizardOnlineAccess>(sheet);
                           ASSERT_NE(online, nullptr);
                           membertest::click(online, MemberWizardOnlineAccess::IDC_ACTIVE);
                           membertest::type(online, MemberWizardOnlineAccess::IDC_PASSWORD, "pw");
                           membertest::press(sheet, IDOK);
                       },
                       [&](MemberWizard &sheet) {
                           auto *page = membertest::pageOf<MemberWizardInsurance>(sheet);
                           ASSERT_NE(page, nullptr);
                           kept = membertest::rows(*page).size();
                           membertest::press(sheet, IDCANCEL);
                       }};
    // Starts at -1 so that the 0 expected below must have been returned by AddMember.
    int id = -1;
    membertest::drive(script, [&] { id = theApp.AddMember(nullptr); });
    EXPECT_EQ(id, 0);
    EXPECT_EQ(script.duplicates, 1);
    EXPECT_EQ(kept, 1u);
    EXPECT_TRUE(script.texts.empty());
    // The one contact is the Hal Holder stored at the start; the sheet added none.
    EXPECT_EQ(count("select count(*) from contact"), 1);
    EXPECT_EQ(count("select count(*) from memberinsurance"), 0);
    EXPECT_EQ(count("select count(*) from wsmember"), 0);
}

// A write the database refuses at OK is told once and leaves the page's rows as they were,
// the removed entry still stored; the sheet shows again with the page as the operator left
// it, and the next OK stores the page once.
TEST_P(HeldPages, ARefusedWriteIsToldAndTheNextOKStoresThePageOnce)
{
    const int swim = category<InsuranceCategory>("Swim Cover");
    const int id = member();
    held("memberinsurance", id, swim, ZKDate(1, 1, 2023), ZKDate(31, 12, 2023));
    const std::string of = " where member = " + std::to_string(id);
    // Picks out the entry held at the start by its valid-from date, as the new entry has the same
    // category but starts in 2024.
    const std::string old =
        of + " and validfrom = " + DataObject::sqlDate(ZKDate(1, 1, 2023)).toUtf8();
    std::vector<std::string> toldFirst;
    long long oldKept = -1, rowsStored = -1;
    size_t shownAgain = 0;
    Script script;
    script.other = firstCategoryForAYear;
    script.showings = {[&](MemberWizard &sheet) {
                           auto *page = membertest::pageOf<MemberWizardInsurance>(sheet);
                           ASSERT_NE(page, nullptr);
                           membertest::clickRow(*page, 0);
                           membertest::click(page, WizardEditList::IDC_REMOVE);
                           membertest::click(page, WizardEditList::IDC_ADD);
                           membertest::press(sheet, IDOK);
                       },
                       [&](MemberWizard &sheet) {
                           // Copied while the sheet shows for the second time, to tell what was
                           // reported by the first OK from anything the second might add; the last
                           // check of the test then finds still only one text.
                           toldFirst = script.texts;
                           // The removal and the insert belong to one save: when the insert is
                           // refused, the removed row must still be in the database.
                           oldKept = count("select count(*) from memberinsurance" + old);
                           rowsStored = count("select count(*) from memberinsurance" + of);
                           auto *page = membertest::pageOf<MemberWizardInsurance>(sheet);
                           ASSERT_NE(page, nullptr);
                           // Also one row, but a different one from the database's: the page holds
                           // the new entry and no longer the removed one, so it was not read again
                           // after the failed save.
                           shownAgain = membertest::rows(*page).size();
                           // Has to come before OK, or the second save would be refused like the
                           // first.
                           allow();
                           membertest::press(sheet, IDOK);
                       }};
    // Set only after held() has stored its row, because that is an insert into the same table and
    // would be refused too.
    refuse("insert", "memberinsurance");
    membertest::drive(script, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_EQ(toldFirst,
              std::vector<std::string>{"The member could not be saved. Please try again."});
    EXPECT_EQ(script.shown, 2);
    EXPECT_EQ(oldKept, 1);
    EXPECT_EQ(rowsStored, 1);
    EXPECT_EQ(shownAgain, 1u);
    EXPECT_EQ(count("select count(*) from memberinsurance" + old), 0);
    EXPECT_EQ(count("select count(*) from memberinsurance" + of), 1);
    EXPECT_EQ(count("select count(*) from memberinsurance" + of +
                    " and validfrom = " + DataObject::sqlDate(ZKDate(1, 3, 2024)).toUtf8()),
              1);
    EXPECT_EQ(script.texts.size(), 1u);
}

// Runs each test once per listed engine, with the engine's name as part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, HeldPages, ::testing::Values("sqlite", "mariadb", "odbc"),
                         zktest::dbEngineName);

} // namespace
