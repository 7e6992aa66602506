// The member sheet's two dialogs, its multiple-membership page, the record lock and the ids
// given beforehand, on a SQLite file and on the MariaDB test server, offscreen and answered as
// an operator answers them.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include "../../fennick/tests/DialogAnswers.h"
#include "MemberSheetSupport.h"
#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/History.h"
#include "dabrik/Member.h"
#include "dabrik/MemberType.h"
#include "dabrik/Organisation.h"
#include "dorvex/DBGeneralDatabase.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/SelectNewContactDialog.h"
#include "members/EditHistoryEntryDialog.h"
#include "members/EditMembershipDialog.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardAddress.h"
#include "members/MemberWizardGeneral.h"
#include "members/MemberWizardMembership.h"
#include "members/MemberWizardMultiMembership.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKQt.h"

using fennicktest::DialogAnswers;
using fennicktest::dialogOf;
using membertest::MemberSheetTest;
using membertest::Script;
using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

// Four minutes, given to each DialogAnswers in these tests; the tests that go through
// membertest::drive do not use it.
constexpr std::chrono::seconds Limit(240);

// Expected dates are built from the configured stored format, so the comparisons hold whether that
// format puts the day or the month first.
QString written(const ZKDate &date)
{
    return zeviq::toQString(
        date.toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)));
}

// The control must exist in the box: the result of GetDlgItem is dereferenced unchecked. Callers
// cast the widget to the Qt class they need.
QWidget *item(CWnd *box, int id) { return box->GetDlgItem(id)->m_hWnd; }

QString textOf(CWnd *box, int id) { return zeviq::toQString(box->GetDlgItem(id)->GetWindowText()); }

// Renders the widget and looks for one pixel of exactly this colour, so what counts is what is
// painted, not what a palette says. The mask drops the alpha byte: qRgb(0, 100, 0) is 0xFF006400
// and is compared as 0x006400. Blended edge pixels of the text do not match; a single full-colour
// pixel is enough.
bool drawnIn(QWidget *w, QRgb colour)
{
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// Finds the button by its caption without the mnemonic mark, so "&OK" matches as well; text()
// returns a copy, so the button keeps its caption. A click on a disabled button does nothing,
// which is why a test may press OK and then find the box still open.
void pressOk(QWidget *box)
{
    for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
        if (b->text().remove(u'&') == "OK") {
            // The search ends with this click, since it may close the box and the remaining
            // pointers in the list should not be used after that.
            b->click();
            return;
        }
    ADD_FAILURE() << "no OK";
}

using MemberDialogs = MemberSheetTest;

// A new entry starts today with its date editable; a stored one keeps its own date, read-only.
// A day and month without a year become a date of this year in the configured form; OK with an
// invalid date, or with an empty text, leaves the dialog open and the record as it was.
TEST_P(MemberDialogs, TheHistoryEntryDialogKeepsAStoredDateAndTakesOnlyARealOne)
{
    History fresh;
    History stored;
    stored.memberid(1);
    stored.objtype(2);
    stored.text("Old note");
    stored.date(ZKDate(3, 4, 2020));
    ASSERT_TRUE(stored.save(false));
    // Loaded again by its own id, so the dialog gets the record as the database returns it and not
    // as it was filled in here.
    ASSERT_TRUE(stored.load(stored.id()));
    using Dialog = EditHistoryEntryDialog;

    // The flags start as the opposite of what is expected below, so a dialog that was never
    // answered fails the test instead of passing it by default.
    QString freshDate, storedDate, completed;
    bool freshReadOnly = true, storedReadOnly = false, okEmpty = true, openAfterBadOk = false;
    // One handler answers both dialogs. It runs while DoModal is blocking, so it has to be in
    // place before the first one opens, and it hands its findings out through captured references.
    DialogAnswers answers(
        [&](QWidget *box) {
            auto *d = dialogOf<Dialog>(box);
            // A fatal assertion inside the lambda leaves only the lambda; the test body carries on
            // to its own checks.
            ASSERT_TRUE(d);
            auto *date = qobject_cast<QLineEdit *>(item(d, Dialog::IDC_DATE));
            auto *text = qobject_cast<QPlainTextEdit *>(item(d, Dialog::IDC_TEXT));
            // The empty text tells the new entry from the stored one, which holds "Old note".
            if (d->m_text.isEmpty()) {
                freshDate = date->text();
                freshReadOnly = date->isReadOnly();
                // Read before any text is typed, while the entry is still empty.
                okEmpty = item(d, IDOK)->isEnabled();
                text->setPlainText("New note");
                // 31 is no month, so this date is invalid in both day-first and month-first order.
                date->setText("31/31/2020");
                // QLineEdit sends textEdited only for input by the user, not for setText, so the
                // signal is emitted by hand to stand for typing.
                emit date->textEdited(date->text());
                pressOk(box);
                openAfterBadOk = box->isVisible();
                // rfind with position 0 is a "starts with" test. A format beginning with "DD" gets
                // "5/6", any other "6/5"; both mean 5 June, the date expected below with this year
                // added.
                const QString monthDay = theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)
                                                     .toUtf8()
                                                     .rfind("DD", 0) == 0
                                             ? "5/6"
                                             : "6/5";
                date->setText(monthDay);
                emit date->textEdited(date->text());
                // Stands for leaving the field, which setText does not signal either. The
                // completed date is read right after it, before OK is pressed.
                emit date->editingFinished();
                completed = date->text();
                pressOk(box);
            } else {
                storedDate = date->text();
                storedReadOnly = date->isReadOnly();
                pressOk(box);
            }
        },
        Limit);
    Dialog first(&fresh, nullptr);
    EXPECT_EQ(first.DoModal(), IDOK);
    Dialog second(&stored, nullptr);
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(freshDate, written(ZKDate::today()));
    EXPECT_FALSE(freshReadOnly);
    EXPECT_FALSE(okEmpty);
    EXPECT_TRUE(openAfterBadOk);
    EXPECT_EQ(completed, written(ZKDate(5, 6, ZKDate::today().year())));
    EXPECT_EQ(fresh.text().toUtf8(), "New note");
    // The completed date must reach the record itself, not just the field.
    EXPECT_EQ(fresh.date(), ZKDate(5, 6, ZKDate::today().year()));
    EXPECT_EQ(storedDate, written(ZKDate(3, 4, 2020)));
    EXPECT_TRUE(storedReadOnly);
    EXPECT_EQ(stored.date(), ZKDate(3, 4, 2020));
}

// A new membership starts today with the first type's expiry; a type without one shows "Does
// not expire" in green, a past expiry is red; one organisation is shown and cannot be changed.
// A stored membership whose type or organisation is not among the choices shows none chosen,
// and OK keeps its own values unless the operator picks others.
TEST_P(MemberDialogs, TheMembershipDialogShowsItsDefaultsAndKeepsValuesNotAmongTheChoices)
{
    // With the table emptied, the two types saved next are the only choices: "Life" is expected at
    // index 0 and "Year" at index 1.
    exec("delete from membertype");
    MemberType never;
    never.name("Life");
    ASSERT_TRUE(never.save(false));
    MemberType yearly;
    yearly.name("Year");
    // Only this type is given an expiry rule; "Life" is saved without one and so supplies the
    // "Does not expire" case.
    yearly.expiryType(MemberType::EndOfYear);
    ASSERT_TRUE(yearly.save(false));
    zeviq::ZKArray<Organisation> one;
    Organisation::loadRecords(one, ZKString(), ZKString());
    ASSERT_GE(one.size(), 1);
    // Cut down from the end, so that one[0] stays the first organisation loaded and the dialog has
    // a single choice to offer.
    while (one.size() > 1)
        one.remove(one.size() - 1);
    using Dialog = EditMembershipDialog;

    // What the open dialog shows, copied out for checking after it has closed. The defaults differ
    // from the expected values, for instance index 0 where -1 is expected, so a dialog that went
    // unanswered is noticed.
    struct Seen {
        QString joined, renewed, expires, organisation;
        bool orgEnabled = true, green = false, red = false;
        int typeIndex = 0, orgIndex = 0;
    };
    // Type 999 stands for an id that neither saved type has, and organisation 0 for none. The
    // expiry of 1 January 2001 is long past, which is what makes it red.
    const struct {
        const char *name;
        int id;   // 0: a new membership
        int type; // stored
        int org;  // stored
        ZKDate expires;
        int pick; // the type index chosen, -1: none
    } cases[] = {
        {"a new membership", 0, 0, 0, ZKDate(), -1},
        {"a stored one with an unknown type and no organisation", 7, 999, 0, ZKDate(1, 1, 2001),
         -1},
        {"a stored one whose type is picked", 8, 999, 0, ZKDate(1, 1, 2001), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own member, findings and answering handler, so nothing carries over
        // from the case before.
        Member m;
        if (c.id != 0) {
            m.id(c.id);
            m.type(c.type);
            m.organisation(c.org);
            m.expires(c.expires);
            m.joined(ZKDate(1, 1, 2000));
            m.renewed(ZKDate(1, 1, 2000));
            // No row is read or written for this member; it is only marked as loaded, with the id
            // and values set by hand.
            m.setLoaded(true);
        }
        Seen seen;
        DialogAnswers answers(
            [&](QWidget *box) {
                auto *d = dialogOf<Dialog>(box);
                ASSERT_TRUE(d);
                seen.joined = textOf(d, Dialog::IDC_JOINED);
                seen.renewed = textOf(d, Dialog::IDC_RENEWED);
                seen.expires = textOf(d, Dialog::IDC_EXPIRES);
                auto *org = qobject_cast<QComboBox *>(item(d, Dialog::IDC_ORGANISATION));
                auto *type = qobject_cast<QComboBox *>(item(d, Dialog::IDC_TYPE));
                seen.organisation = org->currentText();
                seen.orgEnabled = org->isEnabled();
                seen.orgIndex = org->currentIndex();
                seen.typeIndex = type->currentIndex();
                // Both colours are looked for in the drawn control while the dialog is open,
                // before a type is picked.
                seen.green = drawnIn(item(d, Dialog::IDC_EXPIRES), qRgb(0, 100, 0));
                seen.red = drawnIn(item(d, Dialog::IDC_EXPIRES), qRgb(255, 0, 0));
                if (c.pick >= 0) {
                    type->setCurrentIndex(c.pick);
                    // setCurrentIndex does not send activated, which QComboBox keeps for a choice
                    // made by the user, so it is emitted by hand.
                    emit type->activated(c.pick);
                }
                pressOk(box);
            },
            Limit);
        Dialog dialog(&m, &one, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Holds for all three cases, as each is given the same single organisation.
        EXPECT_FALSE(seen.orgEnabled);
        if (c.id == 0) {
            EXPECT_EQ(seen.joined, written(ZKDate::today()));
            EXPECT_EQ(seen.renewed, written(ZKDate::today()));
            EXPECT_EQ(seen.expires, "Does not expire");
            EXPECT_TRUE(seen.green);
            EXPECT_EQ(seen.organisation, zeviq::toQString(one[0].name()));
            // Nobody picked a type here: OK stores the one preselected, the first in the list.
            EXPECT_EQ(m.type(), never.id());
            EXPECT_EQ(m.organisation(), one[0].id());
            EXPECT_EQ(m.joined(), ZKDate::today());
            continue;
        }
        EXPECT_EQ(seen.expires, written(c.expires));
        EXPECT_TRUE(seen.red);
        // QComboBox uses -1 for nothing chosen, so the unknown type 999 must not appear as the
        // first type in the list.
        EXPECT_EQ(seen.typeIndex, -1);
        EXPECT_EQ(seen.orgIndex, -1);
        // The second case keeps 999; the third picked index 1 and must hold the id of "Year".
        EXPECT_EQ(m.type(), c.pick >= 0 ? yearly.id() : c.type);
        EXPECT_EQ(m.organisation(), c.org);
        // Also true where a type was picked: choosing "Year" leaves the stored expiry at 1 January
        // 2001 and does not work out a new one.
        EXPECT_EQ(m.expires(), c.expires);
    }
}

// With Multi-Membership on: add is always disabled, add-existing adds a membership for a free
// organisation until none is left, and a removed membership frees its organisation again.
TEST_P(MemberDialogs, TheMultipleMembershipPageAddsForFreeOrganisationsOnly)
{
    install->module(10020, true);
    // Only the default organisation stays, so with "Second Club" there are exactly two to hand
    // out, and two additions must use them up.
    exec("delete from organisation where id <> " +
         std::to_string(theAppConfig.getDefaultOrganisationID()));
    Organisation second;
    second.name("Second Club");
    ASSERT_TRUE(second.save(false));
    using Page = MemberWizardMultiMembership;
    // The state of the add-existing button at four moments: on opening, after the first addition,
    // after the second, and after the removal.
    std::vector<bool> addExisting;
    bool add = true;
    int rows = 0;
    Script script;
    // The list holds one function per showing of the sheet; this sheet is shown once.
    script.showings = {[&](MemberWizard &sheet) {
        CWnd *general = membertest::page(sheet, 0);
        membertest::type(general, MemberWizardGeneral::IDC_FORENAMES, "Mo");
        membertest::type(general, MemberWizardGeneral::IDC_SURNAME, "Multi");
        // The cast proves that page 1 is the multiple-membership page; the single one would give
        // null here.
        auto *page = dynamic_cast<Page *>(membertest::page(sheet, 1));
        ASSERT_TRUE(page);
        add = membertest::enabled(page, Page::IDC_ADD);
        addExisting.push_back(membertest::enabled(page, Page::IDC_ADDEXISTING));
        membertest::click(page, Page::IDC_ADDEXISTING);
        addExisting.push_back(membertest::enabled(page, Page::IDC_ADDEXISTING));
        membertest::click(page, Page::IDC_ADDEXISTING);
        addExisting.push_back(membertest::enabled(page, Page::IDC_ADDEXISTING));
        QTableView *view = page->list().view();
        // Selects the second row for the removal below. The click goes to the viewport because
        // that is where an item view receives the mouse, and visualRect gives its position in
        // viewport coordinates.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(1, 0)).center());
        membertest::click(page, Page::IDC_REMOVE);
        addExisting.push_back(membertest::enabled(page, Page::IDC_ADDEXISTING));
        // Two were added and one removed; the count is read before OK, while the page still
        // exists.
        rows = page->list().GetItemCount();
        membertest::press(sheet, IDOK);
    }};
    int id = 0;
    membertest::drive(script, [&] { id = theApp.AddMember(nullptr); });
    ASSERT_GT(id, 0);
    EXPECT_FALSE(add);
    // Two free organisations at first, one after the first addition, none after the second, and
    // one again after the removal: enabled, enabled, disabled, enabled.
    EXPECT_EQ(addExisting, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(script.memberships, 2);
    // Agrees with the one row left in the list: the removed membership must not reach the
    // database.
    EXPECT_EQ(count("select count(*) from member where id = " + std::to_string(id)), 1);
}

// A member that another program holds (a second connection to the database) asks 20148: No
// edits nothing and leaves the lock, Yes takes it over and saves; the lock is gone once the
// editor ends, after a cancel and after a save the database refused too.
TEST_P(MemberDialogs, AMemberHeldElsewhereAsksAndTheLockGoesWhenTheEditorEnds)
{
    Contact held;
    held.name("Hal");
    held.surname("Held");
    ASSERT_TRUE(held.save(false));
    const std::string key = std::to_string(held.id());
    // Counts lock rows for this contact, whichever connection made them. Type 1 is also the one
    // passed to lockRecord throughout this test.
    const std::string locks =
        "select count(*) from dblock where locktype = 1 and lockkey = '" + key + "'";
    // Plays the other program: a connection of its own to the same database, with the parameters
    // depending on the engine under test.
    db::DBGeneralDatabase other;
    ASSERT_EQ(other.open(theAppDB.type(),
                         GetParam() == "mariadb" ? scratch->params() : theAppDB.params()),
              0u);
    // Taken before the editor is opened, so that EditMember finds the member already held.
    ASSERT_TRUE(other.lockRecord(held.id(), 1, false));

    Script no;
    // The box function receives the text of a question and returns the caption of the button to
    // press.
    no.box = [](const std::string &) { return std::string("No"); };
    membertest::drive(no, [&] { theApp.EditMember(held.id(), nullptr); });
    ASSERT_EQ(no.texts.size(), 1u);
    EXPECT_NE(no.texts[0].find("The member with ID " + key +
                               " is currently being edited by someone else."),
              std::string::npos)
        << no.texts[0];
    // After No the sheet never appears.
    EXPECT_EQ(no.shown, 0);
    // Our own connection still cannot get the lock, so answering No did not release it.
    EXPECT_FALSE(theAppDB.lockRecord(held.id(), 1, false)) << "still the other's";

    Script yes;
    yes.box = [](const std::string &) { return std::string("Yes"); };
    bool otherLockedOut = false;
    yes.showings = {[&](MemberWizard &sheet) {
        // Tried while the sheet is open: the connection that held the lock before can no longer
        // take it.
        otherLockedOut = !other.lockRecord(held.id(), 1, false);
        membertest::type(membertest::page(sheet, 0), MemberWizardGeneral::IDC_SURNAME, "Taken");
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(yes, [&] { theApp.EditMember(held.id(), nullptr); });
    EXPECT_EQ(yes.shown, 1);
    EXPECT_TRUE(otherLockedOut);
    EXPECT_EQ(text("select surname from contact where id = " + key), "Taken");
    EXPECT_EQ(count(locks), 0);

    // Both endings start with the record unlocked, as the check just above shows, so no question
    // is expected and the scripts set no box function.
    const struct {
        const char *name;
        bool refused;
    } ends[] = {{"a cancel", false}, {"a refused save, then a cancel", true}};
    for (const auto &e : ends) {
        SCOPED_TRACE(e.name);
        // Makes inserts into address fail, so the town typed below cannot be stored and OK does
        // not end the editor.
        if (e.refused)
            refuse("insert", "address");
        Script script;
        script.showings = {[&](MemberWizard &sheet) {
            if (e.refused) {
                membertest::type(membertest::page(sheet, 2), MemberWizardAddress::IDC_TOWN,
                                 "Emtown");
                membertest::press(sheet, IDOK);
            } else {
                membertest::press(sheet, IDCANCEL);
            }
        }};
        // After the refused save the sheet is shown again, and this second showing is the one that
        // cancels; hence 2 showings against 1 for a plain cancel.
        if (e.refused)
            script.showings.push_back(
                [](MemberWizard &sheet) { membertest::press(sheet, IDCANCEL); });
        membertest::drive(script, [&] { theApp.EditMember(held.id(), nullptr); });
        EXPECT_EQ(script.shown, e.refused ? 2 : 1);
        EXPECT_EQ(count(locks), 0);
        // The other connection can lock the member again, and releases it at once so that the next
        // round starts unlocked.
        EXPECT_TRUE(other.lockRecord(held.id(), 1, false));
        EXPECT_TRUE(other.unlockRecord(held.id(), 1));
        if (e.refused)
            allow();
    }
}

// With "UsePreAssignedMemberIds", cancelling the new-id box adds nothing and opens no sheet; an
// id typed there is locked while the sheet runs, stored with the member, and unlocked after.
TEST_P(MemberDialogs, AnIdGivenBeforehandIsLockedWhileTheSheetRunsAndStored)
{
    ASSERT_EQ(theAppDB.setOptionInteger("options", "UsePreAssignedMemberIds", 1), 0u);
    using NewContact = SelectNewContactDialog;
    int shownSheets = 0;
    // Starts at -1, which no count can give, so a sheet that never opened is not mistaken for one
    // without a lock.
    long long locked = -1;
    bool typeId = false;
    bool memberAtFirst = true;
    // The same handler meets two kinds of box and tells them apart by dialogOf, which gives null
    // for the other kind. Any third kind is reported as a failure.
    DialogAnswers answers(
        [&](QWidget *box) {
            if (auto *d = dialogOf<NewContact>(box)) {
                // False in the first run, which cancels the id box; the test then sets it, and the
                // handler sees the change through its reference.
                if (!typeId) {
                    d->EndDialog(IDCANCEL);
                    return;
                }
                qobject_cast<QAbstractButton *>(item(d, NewContact::IDC_AUTO_ID))->click();
                auto *e = qobject_cast<QLineEdit *>(item(d, NewContact::IDC_ID));
                // Whatever the field holds is cleared first, as the typed digits would otherwise
                // be added to it and the id would not be 4321.
                e->selectAll();
                e->del();
                QTest::keyClicks(e, "4321");
                auto *code = qobject_cast<QLineEdit *>(item(d, NewContact::IDC_CODE));
                // The code is typed only where the field accepts input.
                if (code->isEnabled())
                    QTest::keyClicks(code, "PRE1");
                pressOk(box);
                return;
            }
            if (auto *sheet = dialogOf<MemberWizard>(box)) {
                ++shownSheets;
                // Counted while the sheet is open; the same kind of count after AddMember has
                // returned must give 0.
                locked = count("select count(*) from dblock where locktype = 1 and "
                               "lockkey = '4321'");
                CWnd *p = membertest::page(*sheet, 0);
                membertest::type(p, MemberWizardGeneral::IDC_FORENAMES, "Pre");
                membertest::type(p, MemberWizardGeneral::IDC_SURNAME, "Given");
                // Not yet stored, the contact counts as one with an id: its membership is
                // ticked by hand.
                CWnd *membership = membertest::page(*sheet, 1);
                // Read before the click, which changes the tick.
                memberAtFirst = membertest::checked(membership, MemberWizardMembership::IDC_MEMBER);
                membertest::click(membership, MemberWizardMembership::IDC_MEMBER);
                membertest::press(*sheet, IDOK);
                return;
            }
            ADD_FAILURE() << "an unexpected box: " << box->windowTitle().toStdString();
        },
        Limit);
    // A cancelled id box makes AddMember return 0 where it otherwise returns the id.
    EXPECT_EQ(theApp.AddMember(nullptr), 0);
    EXPECT_EQ(shownSheets, 0);
    typeId = true;
    EXPECT_EQ(theApp.AddMember(nullptr), 4321);
    EXPECT_EQ(shownSheets, 1);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(count("select count(*) from dblock where locktype = 1"), 0);
    EXPECT_EQ(count("select count(*) from contact where id = 4321 and surname = 'Given'"), 1);
    // One contact in all: the cancelled run left none behind, and the given id was not stored
    // beside a second, automatic one.
    EXPECT_EQ(count("select count(*) from contact"), 1);
    EXPECT_FALSE(memberAtFirst);
    EXPECT_EQ(count("select count(*) from member where id = 4321"), 1);
}

// The page set follows the modules: no membership page without Membership, the multiple one
// with Multi-Membership too; the record pages with their modules.
TEST_P(MemberDialogs, ThePagesFollowTheModules)
{
    // Emergency contacts, transactions (and the program module that has them), bank, history,
    // online access, the visiting-speaker scheme, insurance, licences and files.
    const std::vector<int> optional = {10014, 10009, 20001, 10006, 10016,
                                       10021, 20026, 10031, 10032, 10034};
    // The captions are listed in page order, with their mnemonic marks. "one membership" and
    // "several memberships" expect the same captions, so these alone cannot tell the two
    // membership pages apart.
    const struct {
        const char *name;
        bool membership, multi;
        std::vector<int> on;
        std::vector<std::string> captions;
    } cases[] = {
        {"no membership",
         false,
         false,
         {},
         {"&Personal", "&Address", "P&hone and E-Mail", "&Communications", "&Flags", "&Notes"}},
        {"one membership",
         true,
         false,
         {},
         {"&Personal", "Membership", "&Address", "P&hone and E-Mail", "&Communications", "&Flags",
          "&Notes"}},
        {"several memberships",
         true,
         true,
         {},
         {"&Personal", "Membership", "&Address", "P&hone and E-Mail", "&Communications", "&Flags",
          "&Notes"}},
        {"the record modules",
         false,
         false,
         {10014, 10009, 20001, 10006, 10016},
         {"&Personal", "&Address", "P&hone and E-Mail", "&Communications", "Emergency Contact",
          "&Flags", "Pending &Transactions", "&Bank", "History", "&Notes"}},
        {"every page",
         true,
         false,
         optional,
         {"&Personal", "Membership", "&Address", "P&hone and E-Mail", "&Communications",
          "Emergency Contact", "&Flags", "&Online Access", "Pending &Transactions", "&Bank",
          "Tenrova Speaker", "Insurance", "Licences", "History", "Files", "&Notes"}},
        {"insurance and files",
         false,
         false,
         {10031, 10034},
         {"&Personal", "&Address", "P&hone and E-Mail", "&Communications", "&Flags", "Insurance",
          "Files", "&Notes"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        install->module(10019, c.membership);
        install->module(10020, c.multi);
        // Each optional module is set in each case, on or off, so nothing remains from the case
        // before. "insurance and files" turns on 10031 and 10034 and turns the other eight off.
        for (int module : optional)
            install->module(module, std::find(c.on.begin(), c.on.end(), module) != c.on.end());
        // The sheet is only built, never run: its page set is already complete after construction.
        // It is built after the modules are set, since they decide the pages.
        MemberWizard sheet(nullptr, ZKString(), 0, false, nullptr);
        std::vector<std::string> captions;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            captions.push_back(ZKString(sheet.GetPage(i)->caption()).toUtf8());
        EXPECT_EQ(captions, c.captions);
        // Tells the multiple page from the single one by its class. Without membership, page 1 is
        // "&Address", the cast gives null, and that agrees with multi being false.
        EXPECT_EQ(dynamic_cast<MemberWizardMultiMembership *>(sheet.GetPage(1)) != nullptr,
                  c.multi);
    }
}

// Runs every test of this suite once per engine; the string is what GetParam() returns, for
// example where the lock test chooses its connection parameters.
INSTANTIATE_TEST_SUITE_P(Engines, MemberDialogs, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
