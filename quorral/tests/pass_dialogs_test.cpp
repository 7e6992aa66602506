// Adding, editing and choosing passes in a started back office on a real database, as the
// operator does it: a new pass takes its type's defaults (the expiry by the test clock) and its
// code from the type's counter, a run of passes takes consecutive codes; a code that cannot
// become a pass is refused with a message and the dialog keeps what was entered; a pass saved
// but not queued is queued by the next OK; a pass that another program edits asks first; the pass picker offers the valid passes, filters by type
// and drops queued codes that no valid pass has.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "CardTestSupport.h"
#include "QMX.h"
#include "cards/EditPassDialog.h"
#include "cards/PassesDoc.h"
#include "cards/SelectListDialog.h"
#include "cards/SelectMultiplePassesDialog.h"
#include "cards/SelectNewPassDialog.h"
#include "dabrik/Contact.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/Pass.h"
#include "dabrik/PassType.h"
#include "dabrik/PendingPrint.h"
#include "dorvex/DBGeneralDatabase.h"
#include "fennick/AppDatabase.h"
#include "fennick/SelectContactByNumberDialog.h"
#include "lintrel/CHtmlMessageBox.h"
#include "zeviq/ZKValue.h"

using zeviq::ZKDate;
using zeviq::ZKString;
using Codes = std::vector<std::string>;

namespace {

// Opens the pass dialogs through the back office's commands or directly with DoModal, works their
// widgets, and compares the passes, print queue, counters and locks left in the database. An open
// dialog blocks its caller, so the answer to it is registered before the step that opens it; an
// answer that opens a further dialog registers the next one inside itself. Answers write into
// locals that are mostly checked after the command returns. The fixtures derive from CardOffice
// and run once for each engine named in their parameter list, while the expiry and check mark
// tests need no engine parameter.
ZKDate date(const char *text)
{
    ZKDate d;
    d.set(ZKString(text), "YYYY-MM-DD");
    return d;
}

// An empty date becomes an empty string, so a pass that does not expire can be compared like the
// others.
std::string iso(const ZKDate &d) { return d.isEmpty() ? "" : d.toString("YYYY-MM-DD").toUtf8(); }

TEST(PassExpiry, ATypesPeriodEndsOnTheLastDayItCovers)
{
    // Days and weeks count today as the first day: 30 days from 31 January end on 1 March, one
    // week ends six days later. Months and years keep the day number and fall back to the last day
    // of a shorter month, so 31 January plus one month is 28 February, or the 29th in a leap year.
    // An unknown unit gives today, and a count of -1 gives no date at all.
    const struct {
        const char *today;
        int unit, count;
        const char *expires;
    } cases[] = {
        {"2027-01-31", PassType::Days, 1, "2027-01-31"},
        {"2027-01-31", PassType::Days, 30, "2027-03-01"},
        {"2027-01-31", PassType::Weeks, 1, "2027-02-06"},
        {"2027-01-31", PassType::Months, 1, "2027-02-28"},
        {"2028-01-31", PassType::Months, 1, "2028-02-29"},
        {"2027-11-30", PassType::Months, 3, "2028-02-29"},
        {"2027-05-15", PassType::Months, 14, "2028-07-15"},
        {"2028-02-29", PassType::Years, 1, "2029-02-28"},
        {"2028-02-29", PassType::Years, 4, "2032-02-29"},
        {"2027-06-01", 7, 3, "2027-06-01"},
        {"2027-06-01", PassType::Months, -1, ""},
    };
    for (const auto &c : cases) {
        PassType type;
        // The table keeps the unit as an int so that 7, which is none of the units, can be passed
        // as well.
        type.expiryUnit(static_cast<PassType::ExpiryUnit>(c.unit));
        type.expiryCount(c.count);
        EXPECT_EQ(iso(EditPassDialog::expiryFor(type, date(c.today))), c.expires)
            << c.today << " unit " << c.unit << " count " << c.count;
    }
}

class PassDialogs : public quorraltest::CardOffice {
protected:
    void TearDown() override
    {
        // The test clock is set through static calls and outlives the fixture; without the reset
        // the next test would start with this one's date.
        DabrikClock::reset();
        quorraltest::CardOffice::TearDown();
    }
    // Reads the pass afresh from the database, so the checks see what was written and not what a
    // dialog held in memory. For a code without a pass the returned object has isLoaded() false,
    // which the tests use to show that nothing was created.
    static Pass stored(const char *code)
    {
        Pass p;
        p.load(ZKString(code));
        return p;
    }
    // Counts the pass locks of all programs, not just this one's. The literal 4 has to agree with
    // QMX::LockPass: the lock test further down takes its lock by that name and looks it up under
    // this number.
    static int lockCount()
    {
        zeviq::ZKValue value;
        theAppDB.execute("select count(*) from dblock where locktype = 4", value);
        return value.toInt32();
    }
};

CWnd *dialogOf(QWidget *modal) { return CWnd::FromHandlePermanent(modal); }
// The id must belong to a control of this dialog, because the window found is used straight away.
QWidget *item(QWidget *modal, int id) { return dialogOf(modal)->GetDlgItem(id)->m_hWnd; }

// Goes through key events because setText would not emit textEdited and so could bypass what the
// dialog does on typing. The old text is deleted first, so an empty text leaves the field empty
// too.
void typeInto(QWidget *modal, int id, const char *text)
{
    auto *e = qobject_cast<QLineEdit *>(item(modal, id));
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Works for push buttons and check marks alike. A disabled button ignores click(), so pressing a
// greyed OK leaves the dialog open. If the button opens another modal dialog, the call returns
// only after that one has closed.
void press(QWidget *modal, int id) { qobject_cast<QAbstractButton *>(item(modal, id))->click(); }

TEST_P(PassDialogs, NewPassesTakeTheirTypesDefaultsAndCodesFromItsCounter)
{
    // The 31st of January in a leap year, so that the one month of the Swim type has to end on the
    // shorter month's last day, 29 February.
    DabrikClock::set(zeviq::ZKLocalTime(date("2028-01-31"), 10, 0, 0));
    passType("Swim", "SW", 10, 1, PassType::Months);
    // The two -1 values make the type unlimited and without an expiry date, as the pass GY000001
    // shows below.
    passType("Gym", "GY", -1, -1, PassType::Days);
    // The counter holds the next number to give out, not the last one used: the first code is the
    // prefix and 41 padded to six digits, SW000041.
    ASSERT_EQ(theAppDB.setNextID(PassType::CodeCounter, "SW", 41), 0u);

    // Five passes of the first type at once.
    std::string shownCode, shownTotal, runMessage;
    QDate shownExpiry;
    quorraltest::answerDialog([&](QWidget *modal) {
        shownCode =
            qobject_cast<QLabel *>(item(modal, EditPassDialog::IdcCode))->text().toStdString();
        shownTotal =
            qobject_cast<QLineEdit *>(item(modal, EditPassDialog::IdcTotal))->text().toStdString();
        shownExpiry = qobject_cast<QDateEdit *>(item(modal, EditPassDialog::IdcExpires))->date();
        press(modal, EditPassDialog::IdcMultiple);
        typeInto(modal, EditPassDialog::IdcCount, "5");
        // Registered before OK is pressed, since the message about the created codes appears while
        // that click is still running.
        quorraltest::answerBox("OK", &runMessage);
        press(modal, IDOK);
    });
    command(QMX::IdAddPass);
    EXPECT_EQ(shownCode, "SW000041");
    EXPECT_EQ(shownTotal, "10");
    EXPECT_EQ(shownExpiry, QDate(2028, 2, 29));
    // Five codes starting at 41 end at 41 + 5 - 1 = 45.
    EXPECT_NE(runMessage.find("Created passes with codes SW000041 - SW000045"), std::string::npos)
        << runMessage;
    for (const char *code : {"SW000041", "SW000045"}) {
        const Pass p = stored(code);
        EXPECT_TRUE(p.isLoaded()) << code;
        EXPECT_EQ(iso(p.expires()), "2028-02-29");
        EXPECT_EQ(p.total(), 10);
    }
    // The number after the run has to stay free, which shows that no sixth pass was made.
    EXPECT_FALSE(stored("SW000046").isLoaded());

    // The unlimited type that does not expire; a count typed, then unticked, makes one pass.
    bool entriesGreyed = false, dateGreyed = false;
    quorraltest::answerDialog([&](QWidget *modal) {
        auto *types = qobject_cast<QComboBox *>(item(modal, EditPassDialog::IdcType));
        types->setFocus();
        // One step down moves from Swim to Gym, and the dialog replaces the first type's defaults
        // with those of the second.
        QTest::keyClick(types, Qt::Key_Down);
        entriesGreyed = !item(modal, EditPassDialog::IdcUsed)->isEnabled() &&
                        !item(modal, EditPassDialog::IdcTotal)->isEnabled();
        dateGreyed = !item(modal, EditPassDialog::IdcExpires)->isEnabled();
        press(modal, EditPassDialog::IdcMultiple);
        typeInto(modal, EditPassDialog::IdcCount, "5");
        press(modal, EditPassDialog::IdcMultiple);
        press(modal, IDOK);
    });
    command(QMX::IdAddPass);
    EXPECT_TRUE(entriesGreyed);
    EXPECT_TRUE(dateGreyed);
    // No counter was set for this prefix, so its numbers start at 1.
    const Pass gym = stored("GY000001");
    ASSERT_TRUE(gym.isLoaded());
    EXPECT_TRUE(gym.unlimited());
    EXPECT_TRUE(gym.expires().isEmpty());
    EXPECT_FALSE(stored("GY000002").isLoaded());

    // Edit Pass: the code typed in lower case finds the pass, locked while it is edited.
    int locksWhileOpen = -1;
    std::string title;
    quorraltest::answerDialog([&](QWidget *modal) {
        QTest::keyClicks(qobject_cast<QLineEdit *>(item(modal, SelectNewPassDialog::IdcCode)),
                         "sw000043");
        // The edit dialog appears as a result of OK in the code dialog, so its answer has to be
        // waiting before that OK is pressed.
        quorraltest::answerDialog([&](QWidget *edit) {
            title = edit->windowTitle().toStdString();
            locksWhileOpen = lockCount();
            typeInto(edit, EditPassDialog::IdcUsed, "3");
            press(edit, IDOK);
        });
        press(modal, IDOK);
    });
    command(QMX::IdEditPass);
    EXPECT_EQ(title, "Edit Pass");
    EXPECT_EQ(locksWhileOpen, 1);
    // Saving has to give the lock back as well as cancelling does; a row left here would make the
    // next editor of the pass be asked first.
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(stored("SW000043").used(), 3);
}

TEST_P(PassDialogs, CodesThatCannotBecomePassesAreRefusedAndTheDialogKeepsThem)
{
    const int swim = passType("Swim", "SW");
    pass("SW000001", swim);

    // Pre-assigned codes: typed text is filtered and cut, an empty code refused, Cancel ends it
    // with nothing locked.
    option("UsePreAssignedPasses", 1);
    std::string title, filtered, cut, refusal, stillOpen;
    quorraltest::answerDialog([&](QWidget *modal) {
        title = modal->windowTitle().toStdString();
        auto *code = qobject_cast<QLineEdit *>(item(modal, SelectNewPassDialog::IdcCode));
        code->setFocus();
        // Letters are turned into capitals, and the hyphen, blank and signs are dropped as they
        // are typed, which leaves ABCD.
        QTest::keyClicks(code, "ab-c d!%");
        filtered = code->text().toStdString();
        // A code holds at most 16 characters: after the 4 already there, the first 12 of these 18
        // are accepted.
        QTest::keyClicks(code, "0123456789ABCDEFGH");
        cut = code->text().toStdString();
        code->clear();
        quorraltest::answerBox("OK", &refusal);
        press(modal, IDOK);
        // Read before Cancel is pressed, since afterwards the dialog is closed in any case.
        stillOpen = modal->isVisible() ? "open" : "closed";
        press(modal, IDCANCEL);
    });
    command(QMX::IdAddPass);
    EXPECT_EQ(title, "Enter new pass code");
    EXPECT_EQ(filtered, "ABCD");
    EXPECT_EQ(cut, "ABCD0123456789AB");
    EXPECT_NE(refusal.find("enter a pass code"), std::string::npos) << refusal;
    EXPECT_EQ(stillOpen, "open");
    EXPECT_EQ(lockCount(), 0);

    // A code in use (mode 0) and an unknown one (mode 1) keep the dialog with their message.
    for (const auto &[mode, code, message] :
         {std::tuple{0, "SW000001", "The pass with code SW000001 already exists."},
          std::tuple{1, "SW000099", "The pass with code SW000099 does not exist."}}) {
        SelectNewPassDialog dialog(mode, nullptr);
        std::string text, open;
        // A structured binding cannot be captured by a lambda before C++20, hence the copy under
        // the same name.
        quorraltest::answerDialog([&, code = code](QWidget *modal) {
            QTest::keyClicks(qobject_cast<QLineEdit *>(item(modal, SelectNewPassDialog::IdcCode)),
                             code);
            quorraltest::answerBox("OK", &text);
            press(modal, IDOK);
            open = modal->isVisible() ? "open" : "closed";
            press(modal, IDCANCEL);
        });
        // The refused OK must not end the dialog, so the result comes from the Cancel pressed
        // after it.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_NE(text.find(message), std::string::npos) << text;
        EXPECT_EQ(open, "open");
    }
    // With the option off, Add Pass goes straight to the edit dialog again and the code comes from
    // the type's counter, which the rest of this test relies on.
    option("UsePreAssignedPasses", 0);

    // A run that reaches a code taken already stops there and says what it made; the numbers
    // it took stay used. A counter past 999,999 gives seven digits.
    passType("Run", "RUN");
    // Stands in the way of the third of the four codes asked for: the run makes RUN999999 and
    // RUN1000000, then meets this one. It belongs to another type so that an overwritten pass
    // would be noticed below.
    pass("RUN1000001", swim);
    ASSERT_EQ(theAppDB.setNextID(PassType::CodeCounter, "RUN", 999999), 0u);
    std::string failure, open;
    quorraltest::answerDialog([&](QWidget *modal) {
        auto *types = qobject_cast<QComboBox *>(item(modal, EditPassDialog::IdcType));
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        press(modal, EditPassDialog::IdcMultiple);
        typeInto(modal, EditPassDialog::IdcCount, "4");
        quorraltest::answerBox("OK", &failure);
        press(modal, IDOK);
        open = modal->isVisible() ? "open" : "closed";
        press(modal, IDCANCEL);
    });
    command(QMX::IdAddPass);
    EXPECT_NE(failure.find("The pass with code RUN1000001 could not be saved."), std::string::npos)
        << failure;
    EXPECT_NE(failure.find("Created passes with codes RUN999999 - RUN1000000"), std::string::npos)
        << failure;
    EXPECT_EQ(open, "open");
    EXPECT_TRUE(stored("RUN1000000").isLoaded());
    EXPECT_EQ(stored("RUN1000001").type(), swim);
    // Three numbers are used up, 999999, 1000000 and the refused 1000001, so the next one is
    // 1000002.
    EXPECT_EQ(theAppDB.getNextID(PassType::CodeCounter, "RUN", false), 1000002);

    // A number another workstation took while the dialog was open: the code shown changes,
    // and the message shows it as written.
    const int hostile = passType("Markup", "<B>");
    std::string changed;
    quorraltest::answerDialog([&](QWidget *modal) {
        auto *types = qobject_cast<QComboBox *>(item(modal, EditPassDialog::IdcType));
        types->setFocus();
        for (int n = 0; n < 2; ++n)
            QTest::keyClick(types, Qt::Key_Down);
        // Plays the other workstation. The counter is found by the prefix alone, so an unsaved
        // type is enough to take number 1 while the dialog still shows it; OK then has to move on
        // to 000002.
        PassType other;
        other.set("prefix", ZKString("<B>"));
        other.getNextCode(true);
        quorraltest::answerBox("OK", &changed);
        press(modal, IDOK);
    });
    command(QMX::IdAddPass);
    EXPECT_NE(changed.find("The assigned pass code was changed to &lt;B&gt;000002."),
              std::string::npos)
        << changed;
    EXPECT_EQ(stored("<B>000002").type(), hostile);
}

TEST_P(PassDialogs, APreAssignedPassWhoseQueueingFailedIsQueuedByTheNextOk)
{
    passType("Swim", "SW");
    option("AddNewPassesToPrintList", 1);
    // Makes inserts into the print queue fail through a database trigger, so the pass itself can
    // be saved while queueing it cannot. The trigger is dropped by name inside the answer below.
    quorraltest::refuseStatements(install, GetParam(), PendingPrint::TableName, "insert");
    // The code is handed in ready-made, as a pre-assigned one, and so is not drawn from a type's
    // counter.
    EditPassDialog dialog(ZKString("SW000007"), true, false, nullptr);
    std::string refusal, open;
    quorraltest::answerDialog([&](QWidget *modal) {
        quorraltest::answerBox("OK", &refusal);
        press(modal, IDOK);
        open = modal->isVisible() ? "open" : "closed";
        // Dropped while the dialog is still open, so that its second OK finds a working queue.
        EXPECT_EQ(theAppDB.execute(
                      ZKString::format("drop trigger zkfail_%s_insert", PendingPrint::TableName)),
                  0u);
        // Pressed only if the first OK left the dialog open. This OK has to get past the pass
        // already saved under the same code instead of refusing it as existing.
        if (modal->isVisible())
            press(modal, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(refusal.find("SW000007 was saved but could not be queued"), std::string::npos)
        << refusal;
    EXPECT_EQ(open, "open");
    EXPECT_TRUE(stored("SW000007").isLoaded());
    // Exactly one entry: the failed attempt left none behind and the second added one.
    EXPECT_EQ(queued(PendingPrint::TypePass), Codes{"SW000007"});
}

TEST_P(PassDialogs, ThePassPickerOffersValidPassesByTypeAndDropsQueuedCodesOfNone)
{
    // The clock separates two of the passes below: one that expires on 15 June is still valid on
    // that day, one that expired on the 14th is not.
    DabrikClock::set(zeviq::ZKLocalTime(date("2027-06-15"), 9, 0, 0));
    const int swim = passType("Swim", "SW");
    const int gym = passType("Gym", "GY");
    pass("SW000001", swim, false, "2027-06-15");
    pass("SW000002", swim);
    pass("GY000001", gym);
    // No type has the number 999. The pass is still offered, with the number in place of a type
    // name.
    pass("ZZ000001", 999);
    pass("EX000001", swim, false, "2027-06-14");
    pass("CA000001", swim, true);
    option("AddNewPassesToPrintList", 1);
    // Queued neither in code order nor as valid passes only: the expired EX000001 and CA000001,
    // which is not valid either, have to disappear, and the remaining two show whether the order
    // is kept.
    for (const char *code : {"EX000001", "SW000001", "CA000001", "GY000001"})
        ASSERT_TRUE(PendingPrint::add(ZKString(code), PendingPrint::TypePass));

    Codes right, left, filtered, back, unfiltered;
    std::string unknownType;
    bool okWithout = true;
    auto rows = [](CColorListCtrl &list) {
        Codes codes;
        for (int r = 0; r < list.GetItemCount(); ++r)
            codes.push_back(list.GetItemText(r, 0).toUtf8());
        return codes;
    };
    quorraltest::answerDialog([&](QWidget *modal) {
        auto *dialog = dynamic_cast<SelectMultiplePassesDialog *>(dialogOf(modal));
        ASSERT_NE(dialog, nullptr);
        right = rows(dialog->selected());
        left = rows(dialog->available());
        for (int r = 0; r < dialog->available().GetItemCount(); ++r)
            if (dialog->available().GetItemText(r, 0).toUtf8() == "ZZ000001")
                unknownType = dialog->available().GetItemText(r, 1).toUtf8();
        auto *filter =
            qobject_cast<QComboBox *>(item(modal, SelectMultiplePassesDialog::IdcFilter));
        filter->setFocus();
        // The first step down from the unfiltered entry is Swim, which hides ZZ000001 on the left.
        QTest::keyClick(filter, Qt::Key_Down);
        filtered = rows(dialog->available());
        // All passes go back while the filter is on Swim, so SW000001 reappears at once but
        // GY000001 stays hidden until the filter is taken off. With nothing chosen OK is greyed.
        dialog->selected().SelectAllItems();
        press(modal, SelectMultiplePassesDialog::IdcRemove);
        back = rows(dialog->available());
        okWithout = item(modal, IDOK)->isEnabled();
        QTest::keyClick(filter, Qt::Key_Up);
        unfiltered = rows(dialog->available());
        for (int r = 0; r < dialog->available().GetItemCount(); ++r)
            if (dialog->available().GetItemText(r, 0).toUtf8() == "SW000002")
                dialog->available().SelectItem(r);
        press(modal, SelectMultiplePassesDialog::IdcAdd);
        press(modal, IDOK);
    });
    command(QMX::IdPrintPasses);
    // The picker sorts by code, although SW000001 was queued before GY000001.
    EXPECT_EQ(right, (Codes{"GY000001", "SW000001"}));
    EXPECT_EQ(left, (Codes{"SW000002", "ZZ000001"}));
    EXPECT_EQ(unknownType, "Pass Type 999");
    // Only the codes without a valid pass leave the queue. Taking passes out of the choice does
    // not remove them from it, and choosing SW000002 does not add it; the rest keep the order in
    // which they were queued.
    EXPECT_EQ(queued(PendingPrint::TypePass), (Codes{"SW000001", "GY000001"}));
    EXPECT_EQ(filtered, Codes{"SW000002"});
    EXPECT_EQ(back, (Codes{"SW000001", "SW000002"}));
    EXPECT_FALSE(okWithout);
    EXPECT_EQ(unfiltered, (Codes{"GY000001", "SW000001", "SW000002", "ZZ000001"}));
    // OK opens one pass card window that holds just the final choice.
    const auto &docs = theApp.passCardTemplate()->documents();
    ASSERT_EQ(docs.size(), 1u);
    auto *doc = dynamic_cast<PassesDoc *>(docs.front());
    ASSERT_EQ(doc->codeCount(), 1);
    EXPECT_EQ(doc->codeAt(0).toUtf8(), "SW000002");
}

// GoogleTest expands the suite when it is initialised and not at this line, so the TEST_P that
// follows runs on both engines as well. The engine name becomes the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, PassDialogs, ::testing::Values("sqlite", "mariadb"),
                         [](const auto &info) { return info.param; });

TEST_P(PassDialogs, APassTypeThatNeedsAnOwnerKeepsOkGreyUntilOneIsChosen)
{
    PassType type;
    type.description("Personal");
    type.prefix("PT");
    type.entryCount(5);
    type.expiryCount(1);
    type.expiryUnit(PassType::Years);
    type.assignment(2);
    type.ownerOnly(true);
    ASSERT_TRUE(type.save(false));
    Contact owner;
    owner.name("Olga");
    owner.surname("Owens");
    ASSERT_TRUE(owner.save(false));

    // Each flag starts as the opposite of what is expected, so the checks fail if the answer never
    // runs.
    bool okBefore = true, okAfter = false, ownerOnly = false;
    std::string ownerText;
    quorraltest::answerDialog([&](QWidget *modal) {
        okBefore = item(modal, IDOK)->isEnabled();
        ownerOnly =
            qobject_cast<QAbstractButton *>(item(modal, EditPassDialog::IdcOwnerOnly))->isChecked();
        quorraltest::answerDialog([&](QWidget *picker) {
            QTest::keyClicks(
                qobject_cast<QLineEdit *>(item(picker, SelectContactByNumberDialog::IDC_CODE)),
                QString::number(owner.id()));
            press(picker, IDOK);
        });
        // Returns after the contact picker has closed, so the state of OK read next already
        // reflects the chosen owner.
        press(modal, EditPassDialog::IdcSelectOwner);
        okAfter = item(modal, IDOK)->isEnabled();
        ownerText =
            qobject_cast<QLabel *>(item(modal, EditPassDialog::IdcOwner))->text().toStdString();
        press(modal, IDOK);
    });
    command(QMX::IdAddPass);
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(ownerOnly);
    EXPECT_TRUE(okAfter);
    EXPECT_NE(ownerText.find("Owens"), std::string::npos) << ownerText;
    const Pass made = stored("PT000001");
    ASSERT_TRUE(made.isLoaded());
    EXPECT_EQ(made.owner(), owner.id());
    EXPECT_TRUE(made.ownerOnly());
}

// Two programs on the server: the one that edits a pass holds its lock; the other is asked,
// No leaves the pass to the first, Yes takes the lock over until its dialog closes.
class PassLocks : public PassDialogs {};

TEST_P(PassLocks, APassAnotherProgramEditsAsksFirstAndYesTakesItOver)
{
    pass("SW000001", passType("Swim", "SW"));
    // A second connection to the same database plays the other program; its lock has a holder
    // different from that of theAppDB.
    db::DBGeneralDatabase other;
    ASSERT_EQ(other.open(scratch->type(), scratch->params()), 0u);
    ASSERT_TRUE(other.lockRecord(ZKString("SW000001"), QMX::LockPass, false));
    // Gives an empty string when nobody holds the lock on this pass.
    auto holder = [] {
        zeviq::ZKValue value;
        theAppDB.execute("select holder from dblock where locktype = 4 and lockkey = 'SW000001'",
                         value);
        return value.toString().toUtf8();
    };
    const std::string first = holder();
    // Without a holder here the comparisons below would prove nothing.
    ASSERT_FALSE(first.empty());

    // No has to come first: it leaves the other program's lock in place for the second round,
    // whereas after Yes there is no lock left to ask about.
    for (const char *answer : {"No", "Yes"}) {
        SCOPED_TRACE(answer);
        std::string question, heldWhileOpen;
        bool edited = false;
        quorraltest::answerDialog([&](QWidget *modal) {
            QTest::keyClicks(qobject_cast<QLineEdit *>(item(modal, SelectNewPassDialog::IdcCode)),
                             "SW000001");
            quorraltest::answerDialog([&](QWidget *box) {
                if (auto *html = dynamic_cast<CHtmlMessageBox *>(dialogOf(box)))
                    question = html->textControl().GetWindowText().toUtf8();
                // The edit dialog opens only after Yes; registered for No as well, this answer
                // would wait for a dialog that does not come.
                if (std::string(answer) == "Yes")
                    quorraltest::answerDialog([&](QWidget *edit) {
                        edited = true;
                        heldWhileOpen = holder();
                        press(edit, IDCANCEL);
                    });
                // The button text may contain an ampersand that marks its shortcut key, so it is
                // removed before comparing.
                for (QPushButton *b : box->findChildren<QPushButton *>())
                    if (b->text().remove(u'&') == answer) {
                        b->click();
                        // The click ends the box, so its other buttons are not touched any more.
                        break;
                    }
            });
            press(modal, IDOK);
        });
        command(QMX::IdEditPass);
        EXPECT_NE(question.find("The pass with code SW000001 is currently being edited by someone "
                                "else."),
                  std::string::npos)
            << question;
        const bool yes = std::string(answer) == "Yes";
        EXPECT_EQ(edited, yes);
        if (yes) {
            EXPECT_FALSE(heldWhileOpen.empty());
            EXPECT_NE(heldWhileOpen, first);
            // Closing the dialog frees the lock and does not return it to the program it was taken
            // from.
            EXPECT_EQ(holder(), "");
        } else {
            EXPECT_EQ(holder(), first);
        }
    }
    other.close();
}

// PassLocks is a class of its own so that it can have this shorter engine list; the tests of
// PassDialogs are not repeated for it.
INSTANTIATE_TEST_SUITE_P(Engines, PassLocks, ::testing::Values("mariadb"),
                         [](const auto &info) { return info.param; });

TEST(SelectList, OnlyAClickOnTheCheckMarkChoosesAnItem)
{
    SelectListDialog dialog(0, nullptr);
    dialog.m_items = {{"Adult", 0}, {"Junior", RGB(200, 0, 0)}, {"Senior", 0}};
    // Junior starts chosen, so that the click on its check mark has to turn it off while the one
    // on Adult turns its mark on.
    dialog.choose(1, true);
    quorraltest::answerDialog([&](QWidget *modal) {
        QTableView *view = dialog.list().view();
        // Takes x from the left edge of the cell as the view laid it out, so the clicks do not
        // depend on row height or position.
        auto clickRow = [&](int row, int x) {
            const QRect r = view->visualRect(view->model()->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              QPoint(r.left() + x, r.center().y()));
        };
        clickRow(0, 5);  // Adult's check mark
        clickRow(2, 40); // Senior's text
        clickRow(1, 15); // Junior's check mark, its last pixel
        press(modal, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Adult went on and Junior off; Senior, clicked 40 pixels in and so beyond the check mark,
    // stayed as it was.
    EXPECT_TRUE(dialog.isChosen(0));
    EXPECT_FALSE(dialog.isChosen(1));
    EXPECT_FALSE(dialog.isChosen(2));
}

} // namespace
