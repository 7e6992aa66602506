// The pending transaction, scan code, user-defined value and renewal dialogs, offscreen
// through their entry points and typed into as a user would, on a SQLite file and on the
// MariaDB test server.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "DialogAnswers.h"
#include "DialogControls.h"
#include "VisitTestSupport.h"
#include "dabrik/PendingTransaction.h"
#include "dabrik/TransactionCode.h"
#include "dabrik/UDFData.h"
#include "dabrik/UDFObject.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/EditPendingTransactionDialog.h"
#include "fennick/EditScanCodeDialog.h"
#include "fennick/EditUDFValueDialog.h"
#include "fennick/Fennick.h"
#include "fennick/MembershipExpiryDialog.h"
#include "fennick/SelectTransactionCodeDialog.h"

using fennicktest::DialogAnswers;
using fennicktest::dialogOf;
using fennicktest::edit;
using fennicktest::enabled;
using fennicktest::press;
using fennicktest::shown;
using fennicktest::typeKeys;
using fennicktest::VisitDatabaseTest;
using zeviq::ZKString;

namespace {

using Pending = EditPendingTransactionDialog;

// The focus leaves the edit as when the user tabs on.
void leave(CWnd *box, int id)
{
    // sendEvent delivers at once, so the edit has handled the loss of focus when this returns. The
    // event stays owned by this function.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit(box, id), &out);
}

// The text of whichever message box this is: the library's HTML one or the framework's.
std::string messageText(QWidget *box)
{
    // The result is empty when the widget is neither kind of message box; the handlers below rely
    // on that to tell a message from the dialog under test.
    if (std::string html = fennicktest::messageBoxText(box); !html.empty())
        return html;
    if (auto *plain = qobject_cast<QMessageBox *>(box))
        return plain->text().toStdString();
    return std::string();
}

// The base class opens the database named by the test parameter, and each case finds one
// transaction code, ADULT, already saved.
class RecordEdits : public VisitDatabaseTest {
protected:
    void SetUp() override
    {
        VisitDatabaseTest::SetUp();
        // A fatal failure or a skip in the base class only returns from that function, so it has
        // to be asked for here before the database is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        TransactionCode code;
        code.code("ADULT");
        code.description("Adult entry");
        code.type(TransactionCode::TypeEntry);
        // The integer counts hundredths: 550 is shown as 5.50.
        code.amount(zeviq::ZKMoney(int64_t(550)));
        ASSERT_TRUE(code.save(false));
    }
    // A failed case must not leave its field definitions to the next.
    void TearDown() override
    {
        // The definitions are held by the class and not by a record, so they would outlast the
        // test.
        ContactData::unloadUserDefinedFields();
        VisitDatabaseTest::TearDown();
    }
    void allowCustomCodes(int allowed)
    {
        ASSERT_EQ(0u, theAppDB.setOptionInteger("options", "AllowCustomTransactionCodes", allowed));
    }
};

TEST_P(RecordEdits, WithoutCustomCodesOnlyADefinedCodeFillsThePendingTransaction)
{
    allowCustomCodes(0);
    PendingTransaction record;
    // These start as the opposite of what is expected, so the test also fails if the handler never
    // runs.
    bool fieldsEnabled = true, customEnabled = true, okAtFirst = true;
    std::vector<std::string> filled;
    // The handler is entered a second time, for the picker, while the press of Select in the first
    // call is still running. Once that press returns, the fields can be read as the picker left
    // them.
    DialogAnswers answers([&](QWidget *box) {
        if (auto *picker = dialogOf<SelectTransactionCodeDialog>(box)) {
            // Takes the first row of the list, which is expected to be the ADULT code from SetUp.
            picker->m_list.SelectItem(0);
            press(picker, IDOK);
            return;
        }
        auto *d = dialogOf<Pending>(box);
        ASSERT_TRUE(d);
        EXPECT_EQ(box->windowTitle().toStdString(), "Edit Pending Transaction");
        customEnabled = enabled(d, Pending::IDC_CUSTOM);
        fieldsEnabled = enabled(d, Pending::IDC_CODE) || enabled(d, Pending::IDC_DESCRIPTION) ||
                        enabled(d, Pending::IDC_AMOUNT);
        okAtFirst = enabled(d, IDOK);
        // With custom codes off the three fields are closed to typing, so this button is the way
        // to fill them and, with that, to enable OK.
        press(d, Pending::IDC_SELECT);
        for (int id : {Pending::IDC_CODE, Pending::IDC_DESCRIPTION, Pending::IDC_AMOUNT})
            filled.push_back(shown(d, id));
        press(d, IDOK);
    });
    EXPECT_EQ(theFennick.dlgEditPendingTransaction(record), IDOK);
    EXPECT_FALSE(customEnabled);
    EXPECT_FALSE(fieldsEnabled);
    EXPECT_FALSE(okAtFirst);
    EXPECT_EQ(filled, (std::vector<std::string>{"ADULT", "Adult entry", "5.50"}));
    EXPECT_EQ(record.code().toUtf8(), "ADULT");
    EXPECT_EQ(record.description().toUtf8(), "Adult entry");
    EXPECT_EQ(record.amount().value(), 550);
    EXPECT_FALSE(record.custom());
}

TEST_P(RecordEdits, ACustomTransactionIsTypedAndOnlyAnAmountEnablesOk)
{
    allowCustomCodes(1);
    // Each case: the code and amount typed; what the code edit shows, what the amount edit
    // shows once left, whether OK is then enabled and the charge stored on OK.
    struct Case {
        const char *code, *amount;
        const char *codeShown, *amountShown;
        bool ok;
        long long stored;
    };
    // "xmas-1!" loses the hyphen and the exclamation mark and becomes upper case. "1,234.565"
    // loses its comma and is rounded up to 1234.57, stored as 123457 hundredths. "-0" becomes a
    // plain zero and counts as an amount, but an empty edit does not. "12abc" is refused as a
    // whole, not read as 12, and "1e400" lies beyond the range of a double. Refused texts stay in
    // the edit as they were typed.
    const Case cases[] = {
        {"xmas-1!", "12.5", "XMAS1", "12.50", true, 1250},
        {"GIFT", "1,234.565", "GIFT", "1,234.57", true, 123457},
        {"GIFT", "-0", "GIFT", "0.00", true, 0},
        {"GIFT", "12abc", "GIFT", "12abc", false, 0},
        {"GIFT", "abc", "GIFT", "abc", false, 0},
        {"GIFT", "1e400", "GIFT", "1e400", false, 0},
        {"GIFT", "", "GIFT", "", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.amount);
        PendingTransaction record;
        // An amount that no case types, so a record left alone by a cancelled dialog can be told
        // from one set to zero.
        record.amount(zeviq::ZKMoney(int64_t(99)));
        std::string codeShown, amountShown;
        bool ok = false, fieldsBeforeCustom = true;
        DialogAnswers answers([&](QWidget *box) {
            auto *d = dialogOf<Pending>(box);
            ASSERT_TRUE(d);
            fieldsBeforeCustom = enabled(d, Pending::IDC_CODE);
            press(d, Pending::IDC_CUSTOM);
            typeKeys(d, Pending::IDC_CODE, c.code);
            typeKeys(d, Pending::IDC_DESCRIPTION, "Gift");
            typeKeys(d, Pending::IDC_AMOUNT, c.amount);
            // The amount is rewritten with two decimals when the edit loses the focus, so it is
            // read only after this: "12.5" then shows as "12.50".
            leave(d, Pending::IDC_AMOUNT);
            codeShown = shown(d, Pending::IDC_CODE);
            amountShown = shown(d, Pending::IDC_AMOUNT);
            ok = enabled(d, IDOK);
            // With OK disabled the handler presses nothing, and the call is then expected to come
            // back as IDCANCEL.
            if (ok)
                press(d, IDOK);
        });
        const int result = theFennick.dlgEditPendingTransaction(record);
        EXPECT_FALSE(fieldsBeforeCustom);
        EXPECT_EQ(codeShown, c.codeShown);
        EXPECT_EQ(amountShown, c.amountShown);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL);
        // On a cancel the amount keeps its 99, and below the code stays empty and the custom mark
        // unset, so nothing typed has reached the record.
        EXPECT_EQ(record.amount().value(), c.ok ? c.stored : 99);
        EXPECT_EQ(record.custom(), c.ok);
        EXPECT_EQ(record.code().toUtf8(), c.ok ? c.codeShown : "");
    }
}

TEST_P(RecordEdits, ACustomCodeThatIsAScanCodeAlreadyIsRefused)
{
    allowCustomCodes(1);
    PendingTransaction record;
    std::vector<std::string> messages;
    bool stayedOpen = false;
    DialogAnswers answers([&](QWidget *box) {
        // The warning comes up while the press of OK below is still running, so it reaches this
        // handler as a nested call and has to be recognised first.
        if (std::string text = messageText(box); !text.empty()) {
            messages.push_back(text);
            fennicktest::pressMessageBoxButton(box, IDOK);
            return;
        }
        auto *d = dialogOf<Pending>(box);
        ASSERT_TRUE(d);
        press(d, Pending::IDC_CUSTOM);
        // SetUp saved a transaction code of this name, and that is what the custom code collides
        // with.
        typeKeys(d, Pending::IDC_CODE, "ADULT");
        typeKeys(d, Pending::IDC_DESCRIPTION, "Mine");
        typeKeys(d, Pending::IDC_AMOUNT, "1");
        press(d, IDOK);
        // Read after the warning has been closed: a refused OK must leave the dialog up, and
        // Cancel is then needed to end it.
        stayedOpen = box->isVisible();
        press(d, IDCANCEL);
    });
    EXPECT_EQ(theFennick.dlgEditPendingTransaction(record), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages, std::vector<std::string>{"This transaction code is aready in use"});
    EXPECT_EQ(record.code().toUtf8(), "");
}

TEST_P(RecordEdits, TheScanCodeChangesOnlyToACodeNotInUse)
{
    ZKString code = "CARD1";
    std::vector<std::string> messages;
    std::vector<bool> okAfter;
    std::string typedShown;
    {
        // The inner block destroys this handler before the one for the cancelled dialog is made,
        // so only one of them answers at a time.
        DialogAnswers answers([&](QWidget *box) {
            if (std::string text = messageText(box); !text.empty()) {
                messages.push_back(text);
                fennicktest::pressMessageBoxButton(box, IDOK);
                return;
            }
            auto *d = dialogOf<EditScanCodeDialog>(box);
            ASSERT_TRUE(d);
            EXPECT_EQ(box->windowTitle().toStdString(), "Edit Alpha-Numeric Scan Code");
            okAfter.push_back(enabled(d, IDOK)); // the initial code
            typeKeys(d, EditScanCodeDialog::IDC_CODE, "");
            okAfter.push_back(enabled(d, IDOK));
            // Typed letters become capitals, so this equals the initial CARD1 and OK stays
            // disabled.
            typeKeys(d, EditScanCodeDialog::IDC_CODE, "card1");
            okAfter.push_back(enabled(d, IDOK)); // the initial code again
            // OK is enabled by any code that is neither empty nor the initial one. Whether the
            // code is in use is checked only when OK is pressed.
            typeKeys(d, EditScanCodeDialog::IDC_CODE, "adult");
            okAfter.push_back(enabled(d, IDOK));
            // Refused with a message, after which the same dialog accepts another code.
            press(d, IDOK); // a transaction code's scan code
            // The hyphen, the space and the exclamation mark are dropped and the rest becomes
            // upper case, which gives NEWCODE2.
            typeKeys(d, EditScanCodeDialog::IDC_CODE, "new-code 2!");
            typedShown = shown(d, EditScanCodeDialog::IDC_CODE);
            press(d, IDOK);
        });
        EXPECT_EQ(theFennick.dlgEditScanCode(code), IDOK);
    }
    EXPECT_EQ(okAfter, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(messages, std::vector<std::string>{
                            "The code <b>ADULT</b> is already in use and cannot be used."});
    EXPECT_EQ(typedShown, "NEWCODE2");
    EXPECT_EQ(code.toUtf8(), "NEWCODE2");

    DialogAnswers cancelled([&](QWidget *box) {
        auto *d = dialogOf<EditScanCodeDialog>(box);
        ASSERT_TRUE(d);
        typeKeys(d, EditScanCodeDialog::IDC_CODE, "OTHER");
        press(d, IDCANCEL);
    });
    // The code is passed in and changed in place, so after a cancel it must still hold the result
    // of the first dialog.
    EXPECT_EQ(theFennick.dlgEditScanCode(code), IDCANCEL);
    EXPECT_EQ(code.toUtf8(), "NEWCODE2");
}

TEST_P(RecordEdits, AUserDefinedValueIsStoredByItsFieldType)
{
    // One field for each kind of value under test: a flag, a number, a date and a text of at most
    // 10 characters. The description is made from the name, so "About udf_day" can be checked in
    // the dialog.
    for (const auto &[name, type, size] : {std::tuple{"udf_flag", 1, 1},
                                           {"udf_count", 4, 4},
                                           {"udf_day", 8, 8},
                                           {"udf_note", 11, 10}})
        ASSERT_EQ(0u, theAppDB.execute(ZKString::format(
                          "insert into contactudf (fieldname, fieldtype, fieldsize, fielddesc) "
                          "values ('%s', %d, %d, 'About %s')",
                          name, type, size, name)));
    // Loads the definitions, so it has to come after the rows above are inserted; TearDown unloads
    // them again.
    ASSERT_EQ(0u, ContactData::onAttach(nullptr));
    ContactData values;
    // The id under which the record is saved at the end and loaded again.
    values.id(1);
    values.set("udf_count", ZKString("5"));
    values.set("udf_note", ZKString("old"));

    // Each case: the field, what is typed, whether it is refused (a warning, the dialog stays
    // open), and the stored value read back as text.
    struct Case {
        const char *field;
        const char *typed;
        bool refused;
        std::string stored;
    };
    // A 29 February that exists, next to the 31 February in the table that does not.
    const zeviq::ZKDate leap(29, 2, 2024);
    ContactData probe;
    probe.set("udf_day", leap);
    // The text is taken from the record itself, so the case does not depend on how dates are
    // written. The table keeps a pointer into this string, which therefore has to outlive it.
    const std::string leapText = probe.getString("udf_day").toUtf8();
    // The cases run in order on the same record, and a refused one must leave the value from
    // before. "007" stores 7, and the three refused numbers after it still read 7. 99999999999 is
    // more than 32 bits can hold. The day is still empty when 31/02/2024 is refused. Any number
    // other than 0 counts as true for the flag, so "7" stores 1, and the last flag case leaves it
    // at 0.
    const Case cases[] = {
        {"udf_flag", "TRUE", false, "1"},
        {"udf_flag", "no", false, "0"},
        {"udf_flag", "7", false, "1"},
        {"udf_flag", "0", false, "0"},
        {"udf_count", "007", false, "7"},
        {"udf_count", "12abc", true, "7"},
        {"udf_count", "", true, "7"},
        {"udf_count", "99999999999", true, "7"},
        {"udf_day", "31/02/2024", true, ""},
        {"udf_day", leapText.c_str(), false, leapText},
        {"udf_note", "abcdefghijk", false, "abcdefghij"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        ContactUDF field;
        ASSERT_TRUE(field.load(c.field));
        std::vector<std::string> messages;
        std::string description, shownAfter;
        bool stayedOpen = false;
        DialogAnswers answers([&](QWidget *box) {
            // A refused value brings up its warning during the press of OK, so this branch runs
            // inside that press.
            if (std::string text = messageText(box); !text.empty()) {
                messages.push_back(text);
                DialogAnswers::cancel(box);
                return;
            }
            auto *d = dialogOf<EditUDFValueDialog>(box);
            ASSERT_TRUE(d);
            description =
                d->GetDlgItem(EditUDFValueDialog::IDC_DESCRIPTION)->GetWindowText().toUtf8();
            typeKeys(d, EditUDFValueDialog::IDC_VALUE, c.typed);
            // Read before OK, because the warning is expected to begin with exactly what the edit
            // shows.
            shownAfter = shown(d, EditUDFValueDialog::IDC_VALUE);
            press(d, IDOK);
            // After a refusal the dialog is still visible and the handler leaves it at that; the
            // call is then expected to return IDCANCEL.
            stayedOpen = box->isVisible();
        });
        const int result = theFennick.dlgEditUDFValue(&values, field);
        EXPECT_EQ(description, std::string("About ") + c.field);
        EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK);
        EXPECT_EQ(stayedOpen, c.refused);
        EXPECT_EQ(messages.size(), c.refused ? 1u : 0u);
        if (c.refused && !messages.empty())
            EXPECT_EQ(messages[0],
                      shownAfter + (std::string(c.field) == "udf_day" ? " - invalid date"
                                                                      : " - invalid number"));
        if (std::string(c.field) == "udf_note")
            EXPECT_EQ(shownAfter, "abcdefghij") << "the eleventh character is refused";
        // Holds for refused cases too, where the stored value is the one from before the dialog.
        EXPECT_EQ(values.getString(c.field).toUtf8(), c.stored);
    }
    // The values as the caller saves them and reads them again.
    ASSERT_TRUE(values.save());
    // A fresh record, so the values below come from the database and not from memory.
    ContactData read;
    ASSERT_TRUE(read.load(1));
    // The fallback passed is true, so false can only come from the value that was stored.
    EXPECT_TRUE(read.getBoolean("udf_flag", true) == false);
    EXPECT_EQ(read.getString("udf_count").toUtf8(), "7");
    EXPECT_EQ(read.getDate("udf_day"), leap);
    EXPECT_EQ(read.getString("udf_note").toUtf8(), "abcdefghij");
}

TEST_P(RecordEdits, TheRenewalDialogGivesBackTheExpiryAndTheQuota)
{
    // Each case: the Visit Quotas module, the quota handed in, what the user does, what the
    // dialog showed (quota radio, number, radios enabled) and the quota given back on OK.
    struct Case {
        const char *what;
        bool quotas;
        int quota;
        // Left null where the user changes nothing and simply presses OK.
        std::function<void(CWnd *)> act;
        bool quotaChosen;
        std::string number;
        bool radiosEnabled;
        int result;
    };
    // A quota of -1 means unlimited, while 0 is a real quota of no visits and must not be mistaken
    // for it. The radio and number columns hold what the dialog shows on opening, before the
    // action: going from unlimited to 10 starts with the quota radio off and "0" in the edit, and
    // gives back 10.
    const Case cases[] = {
        {"unlimited stays unlimited", true, -1, nullptr, false, "0", true, -1},
        {"unlimited to a quota of 10", true, -1,
         [](CWnd *d) {
             // The radio comes first, because the quota edit is disabled while the membership is
             // unlimited.
             press(d, MembershipExpiryDialog::IDC_QUOTA_MODE);
             typeKeys(d, MembershipExpiryDialog::IDC_QUOTA, "10");
         },
         false, "0", true, 10},
        {"a quota of 0 is a quota", true, 0, nullptr, true, "0", true, 0},
        {"a quota to unlimited", true, 4,
         [](CWnd *d) { press(d, MembershipExpiryDialog::IDC_UNLIMITED); }, true, "4", true, -1},
        {"without the module the quota cannot change", false, 3, nullptr, true, "3", false, 3},
    };
    // The date as the configuration writes it comes back as it was.
    const ZKString dateText =
        zeviq::ZKDate(31, 12, 2027)
            .toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the dialog is opened, which decides by it whether the radios can be used.
        setModule(MembershipExpiryDialog::ModuleVisitQuotas, c.quotas);
        // Mode, date and quota are handed in and given back through the same variables, so each
        // case starts with fresh ones.
        int mode = 1, quota = c.quota;
        ZKString date = dateText;
        bool quotaChosen = false, radiosEnabled = false, quotaEditEnabled = false;
        std::string number;
        DialogAnswers answers([&](QWidget *box) {
            auto *d = dialogOf<MembershipExpiryDialog>(box);
            ASSERT_TRUE(d);
            EXPECT_EQ(box->windowTitle().toStdString(), "Renew/Edit Member");
            quotaChosen = qobject_cast<QRadioButton *>(
                              d->GetDlgItem(MembershipExpiryDialog::IDC_QUOTA_MODE)->m_hWnd)
                              ->isChecked();
            number = shown(d, MembershipExpiryDialog::IDC_QUOTA);
            radiosEnabled = enabled(d, MembershipExpiryDialog::IDC_UNLIMITED) &&
                            enabled(d, MembershipExpiryDialog::IDC_QUOTA_MODE);
            quotaEditEnabled = enabled(d, MembershipExpiryDialog::IDC_QUOTA);
            // Comes after the readings above, which must show the dialog as it opened.
            if (c.act)
                c.act(d);
            press(d, IDOK);
        });
        EXPECT_EQ(theFennick.dlgMembershipExpiry(mode, date, quota), IDOK);
        EXPECT_EQ(quotaChosen, c.quotaChosen);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(radiosEnabled, c.radiosEnabled);
        // The edit needs both the module and the quota radio. In the last case the radio is chosen
        // with a quota of 3, but the module is off, so the edit stays disabled.
        EXPECT_EQ(quotaEditEnabled, c.quotas && c.quotaChosen);
        EXPECT_EQ(quota, c.result);
        EXPECT_EQ(mode, 1);
        EXPECT_EQ(date, dateText);
    }
    // "Member does not expire" disables the date; Cancel gives back nothing.
    int mode = 1, quota = 2;
    ZKString date = dateText;
    // Starts as true so that the test fails if the handler never runs.
    bool dateEnabledAfter = true;
    DialogAnswers answers([&](QWidget *box) {
        auto *d = dialogOf<MembershipExpiryDialog>(box);
        ASSERT_TRUE(d);
        // Changes the dialog before the cancel, so that a mode still at 1 afterwards shows that
        // the choice was dropped.
        press(d, MembershipExpiryDialog::IDC_NEVER);
        dateEnabledAfter = enabled(d, MembershipExpiryDialog::IDC_DATE);
        press(d, IDCANCEL);
    });
    EXPECT_EQ(theFennick.dlgMembershipExpiry(mode, date, quota), IDCANCEL);
    EXPECT_FALSE(dateEnabledAfter);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(quota, 2);
}

// Runs every case above once on each engine and adds the engine's name to the name of the test.
INSTANTIATE_TEST_SUITE_P(Engines, RecordEdits, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
