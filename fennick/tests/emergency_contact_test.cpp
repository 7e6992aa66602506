// The emergency contact editor through its entry point, offscreen, on a SQLite file and on
// the MariaDB test server, answered as a user would: what it shows of the person, the
// postcode look-up on a test address file, the duplicate check and what OK and Cancel leave.
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "DialogAnswers.h"
#include "DialogControls.h"
#include "VisitTestSupport.h"
#include "dabrik/Address.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/EmergencyContact.h"
#include "fennick/DuplicateContactDialog.h"
#include "fennick/EditEmergencyContactDialog.h"
#include "fennick/Fennick.h"
#include "src/PostcodeChooser.h"

using fennicktest::DialogAnswers;
using fennicktest::dialogOf;
using fennicktest::edit;
using fennicktest::enabled;
using fennicktest::fill;
using fennicktest::press;
using fennicktest::VisitDatabaseTest;
using zeviq::ZKString;

namespace {

using Editor = EditEmergencyContactDialog;

// Takes the first address offered, as a user picking from the list would.
class ChooseFirst : public Dabrik::PostcodeChooser {
public:
    // Notes the first column of each offered row, or an empty string for a row without columns,
    // and picks index 0. The notes add up over calls, so the test's single expected entry also
    // shows that the user was asked once.
    int chooseRow(const ZKString &, const ZKString &, const zeviq::ZKStringArray &,
                  const std::vector<zeviq::ZKStringArray> &offered) override
    {
        for (const zeviq::ZKStringArray &row : offered)
            rows.push_back(row.size() ? row[0].toUtf8() : std::string());
        return 0;
    }
    // Collects the text instead of showing it, so no extra box opens that the test's callback
    // would have to answer.
    void showMessage(const ZKString &text) override { messages.push_back(text.toUtf8()); }
    std::vector<std::string> rows, messages;
};

// Drives the emergency contact editor and checks the record it was given, since OK writes the
// typed values into that object and its contact. The address file and the postcode chooser belong
// to theDabrik, which outlives a test, so a test that sets them relies on TearDown to put them
// back. The callbacks type and press while the editor is open, and the record is examined
// afterwards.
class EmergencyContactEdit : public VisitDatabaseTest {
protected:
    void TearDown() override
    {
        // The chooser set by a test is a local variable that is gone by now, so theDabrik must
        // stop pointing at it. Closing the address file matters as well, because the new-person
        // test expects the look-up to be unavailable.
        theDabrik.setPostcodeChooser(&fennick::detail::postcodeChooser());
        theDabrik.getPostcodeDatabase().close();
        VisitDatabaseTest::TearDown();
    }
    void openAddressFile()
    {
        // One address in tab-separated columns: three street parts, town, county and postcode.
        install.folder().write("postcodes.txt",
                               "Flat 3\tHigh Street\tOld Quarter\tEmtown\tEmshire\tEM1 1AA\n");
        ASSERT_EQ(theDabrik.getPostcodeDatabase().open(1, install.folder().file("postcodes.txt")),
                  0u);
        // A failed ASSERT here leaves only this helper, and the calling test would carry on.
        ASSERT_TRUE(theDabrik.canLookupPostcode());
    }
};

TEST_P(EmergencyContactEdit, ANewPersonShowsUnassignedAndOkWritesEveryFieldBack)
{
    EmergencyContact record;
    record.contactfor(1);
    std::string idText;
    // Each flag starts at the opposite of its expected value, so the checks fail if the callback
    // never got as far as the editor.
    bool hiddenAtFirst = false, lookupEmpty = true, lookupClosed = true;
    DialogAnswers answers([&](QWidget *box) {
        auto *e = dialogOf<Editor>(box);
        ASSERT_TRUE(e);
        EXPECT_EQ(box->windowTitle().toStdString(), "Edit Emergency Contact");
        idText = e->GetDlgItem(Editor::IDC_ID)->GetWindowText().toUtf8();
        hiddenAtFirst =
            qobject_cast<QCheckBox *>(e->GetDlgItem(Editor::IDC_HIDDEN)->m_hWnd)->isChecked();
        lookupEmpty = enabled(e, Editor::IDC_LOOKUP);
        // Typed in small letters on purpose: the stored address is expected to hold "EM1 1AA".
        fill(e, Editor::IDC_POSTCODE, "em1 1aa");
        lookupClosed = enabled(e, Editor::IDC_LOOKUP); // no address file is open
        // setEditText puts in free text as a user could type it, so the value need not be among
        // the entries of the list.
        qobject_cast<QComboBox *>(e->GetDlgItem(Editor::IDC_TITLE)->m_hWnd)->setEditText("Ms");
        qobject_cast<QComboBox *>(e->GetDlgItem(Editor::IDC_RELATIONSHIP)->m_hWnd)
            ->setEditText("Sister");
        fill(e, Editor::IDC_NAME, "Jo");
        fill(e, Editor::IDC_SURNAME, "O'Brien");
        qobject_cast<QPlainTextEdit *>(e->GetDlgItem(Editor::IDC_ADDRESS)->m_hWnd)
            ->setPlainText("1 Lane\nBack Row\nEnd");
        fill(e, Editor::IDC_TOWN, "Emtown");
        fill(e, Editor::IDC_PHONE, "0100");
        fill(e, Editor::IDC_MOBILE, "0700");
        fill(e, Editor::IDC_EMAIL, "jo@example.org");
        press(e, IDOK);
    });
    EXPECT_EQ(theFennick.dlgEditEmergencyContact(record), IDOK);
    EXPECT_EQ(idText, "Unassigned");
    EXPECT_TRUE(hiddenAtFirst);
    EXPECT_FALSE(lookupEmpty);
    EXPECT_FALSE(lookupClosed);
    Contact *person = record.getContact();
    EXPECT_EQ(record.relationship().toUtf8(), "Sister");
    EXPECT_EQ(person->title().toUtf8(), "Ms");
    EXPECT_EQ(person->name().toUtf8(), "Jo");
    EXPECT_EQ(person->surname().toUtf8(), "O'Brien");
    // The editor's phone field belongs to slot 0 of the contact and its mobile field to slot 2.
    EXPECT_EQ(person->phone(0, false).toUtf8(), "0100");
    EXPECT_EQ(person->phone(2, false).toUtf8(), "0700");
    EXPECT_EQ(person->email(0, false).toUtf8(), "jo@example.org");
    EXPECT_TRUE(person->hidden());
    Address *home = person->getAddress(0, false, false);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->street().toUtf8(), "1 Lane\nBack Row\nEnd");
    EXPECT_EQ(home->town().toUtf8(), "Emtown");
    EXPECT_EQ(home->postcode().toUtf8(), "EM1 1AA");
}

TEST_P(EmergencyContactEdit, AStoredPersonsAddressRoundTripsAndThePostcodeLookUpFillsIt)
{
    Contact person;
    person.name("Al");
    person.surname("Stone");
    person.getAddress(0, false, false)->street("1 Lane\nBack Row\nEnd");
    ASSERT_TRUE(person.save(true));
    EmergencyContact record;
    // The record finds its person by this id, so the editor opens on the stored contact instead of
    // a new one.
    record.id(person.id());
    record.contactfor(1);
    openAddressFile();
    ChooseFirst chooser;
    theDabrik.setPostcodeChooser(&chooser);
    // Both passes edit the same record. The plain one goes first, because the look-up replaces the
    // street it checks.
    for (const bool lookUp : {false, true}) {
        SCOPED_TRACE(lookUp ? "looked up" : "as stored");
        std::string idText, shownAddress;
        DialogAnswers answers([&](QWidget *box) {
            auto *e = dialogOf<Editor>(box);
            // A duplicates box would fail this check, so the test also shows that a stored person
            // is not reported as a duplicate of himself.
            ASSERT_TRUE(e);
            idText = e->GetDlgItem(Editor::IDC_ID)->GetWindowText().toUtf8();
            shownAddress = e->m_address.toUtf8();
            if (lookUp) {
                EXPECT_FALSE(enabled(e, Editor::IDC_LOOKUP)) << "no postcode yet";
                fill(e, Editor::IDC_POSTCODE, "EM1 1AA");
                press(e, Editor::IDC_LOOKUP);
            }
            press(e, IDOK);
        });
        EXPECT_EQ(theFennick.dlgEditEmergencyContact(record), IDOK);
        EXPECT_EQ(idText, std::to_string(person.id()));
        Address *home = record.getContact()->getAddress(0, false, false);
        ASSERT_TRUE(home);
        if (!lookUp) {
            // The edit uses \r\n between lines and the contact \n. Both are compared, so the
            // conversion is checked in each direction.
            EXPECT_EQ(shownAddress, "1 Lane\r\nBack Row\r\nEnd");
            EXPECT_EQ(home->street().toUtf8(), "1 Lane\nBack Row\nEnd");
        } else {
            EXPECT_EQ(chooser.rows,
                      std::vector<std::string>{
                          "Flat 3, High Street, Old Quarter, Emtown, Emshire, EM1 1AA"});
            // The first three columns become the lines of the street, and the rest go to town,
            // county and postcode.
            EXPECT_EQ(home->street().toUtf8(), "Flat 3\nHigh Street\nOld Quarter");
            EXPECT_EQ(home->town().toUtf8(), "Emtown");
            EXPECT_EQ(home->county().toUtf8(), "Emshire");
            EXPECT_EQ(home->postcode().toUtf8(), "EM1 1AA");
        }
    }
}

TEST_P(EmergencyContactEdit, AStoredNameAsksAboutADuplicateAndADeclineLeavesTheRecord)
{
    Contact stored;
    stored.name("Jo");
    stored.surname("Brown");
    ASSERT_TRUE(stored.save(true));
    // The name typed, the answer to the duplicates box (0: it must not come), the result.
    const struct {
        const char *what;
        const char *name;
        int duplicates;
        int result;
    } cases[] = {
        {"another name: no question", "Kim", 0, IDOK},
        {"the same name, added all the same", "Jo", IDOK, IDOK},
        {"the same name, declined", "Jo", IDCANCEL, IDCANCEL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EmergencyContact record;
        record.contactfor(1);
        // A known starting value, so that a declined edit can be seen to leave it in place.
        record.relationship("Friend");
        int asked = 0;
        DialogAnswers answers([&](QWidget *box) {
            if (auto *d = dialogOf<DuplicateContactDialog>(box)) {
                ++asked;
                // Still one row in the last case, although the case before it ended with OK on
                // another Jo Brown. OK fills the record but does not store the person.
                EXPECT_EQ(d->list().GetItemCount(), 1);
                // A box that should not have come is cancelled, which makes both the result and
                // the count below fail.
                press(d, c.duplicates ? c.duplicates : IDCANCEL);
                return;
            }
            auto *e = dialogOf<Editor>(box);
            ASSERT_TRUE(e);
            fill(e, Editor::IDC_NAME, c.name);
            fill(e, Editor::IDC_SURNAME, "Brown");
            qobject_cast<QComboBox *>(e->GetDlgItem(Editor::IDC_RELATIONSHIP)->m_hWnd)
                ->setEditText("Cousin");
            press(e, IDOK);
        });
        EXPECT_EQ(theFennick.dlgEditEmergencyContact(record), c.result);
        EXPECT_EQ(asked, c.duplicates ? 1 : 0);
        // Declined: nothing of the typing is written back.
        EXPECT_EQ(record.relationship().toUtf8(), c.result == IDOK ? "Cousin" : "Friend");
        // The record starts with a new, unnamed person, so an empty name after a decline means
        // that nothing typed got through.
        EXPECT_EQ(record.getContact()->name().toUtf8(), c.result == IDOK ? c.name : "");
        EXPECT_FALSE(record.getContact()->cancelled());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EmergencyContactEdit, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
