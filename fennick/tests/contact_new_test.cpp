// The new contact's and new group's numbers through their entry points, offscreen, on a
// SQLite file and on the MariaDB test server, answered as a user would.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "DialogAnswers.h"
#include "DialogControls.h"
#include "VisitTestSupport.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "fennick/SelectNewContactDialog.h"
#include "fennick/SelectNewContactGroupDialog.h"

using fennicktest::button;
using fennicktest::DialogAnswers;
using fennicktest::dialogOf;
using fennicktest::edit;
using fennicktest::enabled;
using fennicktest::messageBoxOf;
using fennicktest::messageBoxText;
using fennicktest::pressMessageBoxButton;
using fennicktest::typeKeys;
using fennicktest::VisitDatabaseTest;
using zeviq::ZKString;

namespace {

using NewContact = SelectNewContactDialog;

// Fixture for the tests that run once per database engine. Its setup leaves one contact and one
// group in the database, and the tests use their ids and the contact's code as numbers that are
// already taken.
class NewNumbers : public VisitDatabaseTest {
protected:
    void SetUp() override
    {
        VisitDatabaseTest::SetUp();
        // A fatal failure or a skip in the base setup returns only from that function, so it has
        // to be checked here before anything is saved.
        if (HasFatalFailure() || IsSkipped())
            return;
        Contact contact;
        contact.name("Ann");
        // The code holds markup characters and is in upper case. Typing "ab<b>1" therefore has to
        // be raised to "AB<B>1" to collide, and the message has to show it escaped as
        // "AB&lt;B&gt;1".
        contact.code("AB<B>1");
        ASSERT_TRUE(contact.save(true));
        existing = contact.id();
        ContactGroup group;
        group.set("name", ZKString("Darts"));
        ASSERT_TRUE(group.save());
        // The id is read after the save and kept, because the tests must collide with the real
        // number whatever it turns out to be.
        existingGroup = group.id();
    }
    // Stores both choices as the current user's settings before a box is opened. They persist
    // between boxes, so each case sets both of them instead of relying on what the previous one
    // left.
    void setChoices(int autoId, int autoCode)
    {
        theAppConfig.setRegistryInteger("options", "AutoAssignContactID", autoId,
                                        zeviq::ZKRegistryCurrentUser);
        theAppConfig.setRegistryInteger("options", "AutoAssignContactCode", autoCode,
                                        zeviq::ZKRegistryCurrentUser);
    }
    // The default of -1 keeps a setting that was never written apart from a stored 0 or 1.
    int choice(const char *name)
    {
        return theAppConfig.getRegistryInteger("options", name, -1, zeviq::ZKRegistryCurrentUser);
    }

    int existing = 0, existingGroup = 0;
};

TEST_P(NewNumbers, TheNewContactBoxChecksTheTypedIdAndCodeAndGivesBackWhatIsToBeAssigned)
{
    const std::string taken = std::to_string(existing);
    // Each case: the choices as stored (auto id, auto code), what is done (id and code typed,
    // boxes clicked), OK's enabling before and after, the messages on OK, and what comes back
    // (-1: the box stayed open and was cancelled).
    struct Case {
        const char *what;
        int autoId, autoCode;
        // Control ids clicked before any typing. A choice that locks an edit has to be switched
        // off first, or the keys would not arrive.
        std::vector<int> clicks;
        std::string id, code;
        bool okAtFirst, okAfter;
        std::vector<std::string> messages;
        // A value of 0 or more means the box ended with OK: 0 stands for an id still to be
        // assigned, 900001 for one that was typed. With -1 the caller's variables must be
        // untouched.
        int resultId;
        std::string resultCode;
    };
    // The messages are compared in order, so the case with both taken also fixes that the code is
    // reported before the id. In the last case "9000ab" loses its letters while being typed and
    // comes back as 9000.
    const std::vector<Case> cases = {
        {"both assigned: OK at once, nothing given", 1, 1, {}, "", "", true, true, {}, 0, ""},
        {"the id to be typed: OK waits for it",
         1,
         1,
         {NewContact::IDC_AUTO_ID},
         "",
         "",
         true,
         false,
         {},
         -1,
         ""},
        {"a free id", 0, 1, {}, "900001", "", false, true, {}, 900001, ""},
        {"a typed code shows in upper case", 1, 0, {}, "", "new-1", false, true, {}, 0, "NEW-1"},
        {"a taken code, shown as text",
         1,
         0,
         {},
         "",
         "ab<b>1",
         false,
         true,
         {"A contact with the code <b>AB&lt;B&gt;1</b> already exists."},
         -1,
         ""},
        {"a taken id",
         0,
         1,
         {},
         taken,
         "",
         false,
         true,
         {"A contact with the ID <b>" + taken + "</b> already exists."},
         -1,
         ""},
        {"both taken: both said",
         0,
         0,
         {},
         taken,
         "AB<B>1",
         false,
         true,
         {"A contact with the code <b>AB&lt;B&gt;1</b> already exists.",
          "A contact with the ID <b>" + taken + "</b> already exists."},
         -1,
         ""},
        {"letters in the id are refused", 0, 1, {}, "9000ab", "", false, true, {}, 9000, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setChoices(c.autoId, c.autoCode);
        // These starting values double as the expected ones for a cancelled box: -1 equals the
        // resultId of such cases, and "unchanged" is compared further down.
        int id = -1;
        ZKString code = "unchanged";
        // Both flags start at the opposite of what is expected, so a box that never opened fails
        // the comparison instead of passing by luck.
        bool okAtFirst = !c.okAtFirst, okAfter = !c.okAfter;
        std::vector<std::string> messages;
        // The same handler answers the box itself and the message boxes that its OK button raises.
        // Message boxes are therefore sorted out first, and their texts are collected in the order
        // they appear.
        DialogAnswers answers([&](QWidget *box) {
            if (messageBoxOf(box)) {
                messages.push_back(messageBoxText(box));
                pressMessageBoxButton(box, IDOK);
                return;
            }
            auto *d = dialogOf<NewContact>(box);
            // A failed assertion leaves only this handler, not the test body, so the checks after
            // the call still run.
            ASSERT_TRUE(d);
            EXPECT_EQ(box->windowTitle().toStdString(), "Enter new contact id / code");
            okAtFirst = enabled(d, IDOK);
            for (int click : c.clicks)
                button(d, click)->click();
            if (!c.id.empty())
                typeKeys(d, NewContact::IDC_ID, c.id);
            if (!c.code.empty())
                typeKeys(d, NewContact::IDC_CODE, c.code);
            okAfter = enabled(d, IDOK);
            // A disabled OK is not clicked. The box is then left unanswered and the call is
            // expected to return IDCANCEL.
            if (okAfter)
                button(d, IDOK)->click();
        });
        const int result = theFennick.dlgSelectNewContact(id, code);
        EXPECT_EQ(okAtFirst, c.okAtFirst);
        EXPECT_EQ(okAfter, c.okAfter);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(result, c.resultId >= 0 ? IDOK : IDCANCEL);
        EXPECT_EQ(id, c.resultId);
        EXPECT_EQ(code.toUtf8(), c.resultId >= 0 ? c.resultCode : "unchanged");
    }
}

// The two clicks turn the stored 1 and 0 into 0 and 1. Cancel must keep the caller's id and code,
// yet the flipped choices stay stored and decide which edit is open the next time.
TEST_P(NewNumbers, TheAutoAssignChoicesOutliveACancel)
{
    setChoices(1, 0);
    int id = 5;
    ZKString code = "C";
    {
        // The inner block ends this handler's life before the second one is created, so the two
        // never overlap.
        DialogAnswers answers([&](QWidget *box) {
            auto *d = dialogOf<NewContact>(box);
            ASSERT_TRUE(d);
            button(d, NewContact::IDC_AUTO_ID)->click();
            button(d, NewContact::IDC_AUTO_CODE)->click();
            button(d, IDCANCEL)->click();
        });
        EXPECT_EQ(theFennick.dlgSelectNewContact(id, code), IDCANCEL);
    }
    EXPECT_EQ(id, 5);
    EXPECT_EQ(code.toUtf8(), "C");
    EXPECT_EQ(choice("AutoAssignContactID"), 0);
    EXPECT_EQ(choice("AutoAssignContactCode"), 1);
    // After the flip the id is to be typed and the code assigned, so the id edit should be open
    // and the code edit locked. Both flags start at the reverse.
    bool idEditable = false, codeEditable = true;
    DialogAnswers again([&](QWidget *box) {
        auto *d = dialogOf<NewContact>(box);
        ASSERT_TRUE(d);
        idEditable = enabled(d, NewContact::IDC_ID);
        codeEditable = enabled(d, NewContact::IDC_CODE);
    });
    theFennick.dlgSelectNewContact(id, code);
    EXPECT_TRUE(idEditable);
    EXPECT_FALSE(codeEditable);
}

TEST_P(NewNumbers, TheNewGroupBoxRefusesAGroupThereIs)
{
    // What is typed, what the edit holds, the messages, the id given back (-1: cancelled).
    const struct {
        const char *what;
        // The text typed and the text the edit then holds differ only when keys are refused: of
        // "1234567890" the first nine digits remain, and 123456789 is the id given back.
        std::string typed, held;
        std::vector<std::string> messages;
        int result;
    } cases[] = {
        {"a free id", "4242", "4242", {}, 4242},
        {"a group there is",
         std::to_string(existingGroup),
         std::to_string(existingGroup),
         {"The group with ID " + std::to_string(existingGroup) + " already exists."},
         -1},
        {"a tenth digit is refused", "1234567890", "123456789", {}, 123456789},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int id = -1;
        std::string held;
        std::vector<std::string> messages;
        DialogAnswers answers([&](QWidget *box) {
            if (messageBoxOf(box)) {
                messages.push_back(messageBoxText(box));
                pressMessageBoxButton(box, IDOK);
                return;
            }
            auto *d = dialogOf<SelectNewContactGroupDialog>(box);
            ASSERT_TRUE(d);
            EXPECT_EQ(box->windowTitle().toStdString(), "Enter new group ID");
            typeKeys(d, SelectNewContactGroupDialog::IDC_ID, c.typed);
            // Read before OK is clicked, while the edit still exists and shows what survived the
            // typing.
            held = edit(d, SelectNewContactGroupDialog::IDC_ID)->text().toStdString();
            button(d, IDOK)->click();
        });
        // For the taken group OK only raises the message. The box does not close with a result, so
        // the call ends as cancelled and id keeps its -1.
        EXPECT_EQ(theFennick.dlgSelectNewContactGroup(id), c.result >= 0 ? IDOK : IDCANCEL);
        EXPECT_EQ(id, c.result);
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(messages, c.messages);
    }
}

// Each parameter names the engine that the fixture works on, and the last argument turns it into a
// readable suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, NewNumbers, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
