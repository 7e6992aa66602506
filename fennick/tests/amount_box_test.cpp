// The amount box through its entry points, offscreen: money and whole numbers typed as a user
// would, what it refuses, and what OK and Cancel give back. It needs no database.
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "DialogAnswers.h"
#include "FennickTestSupport.h"
#include "fennick/EditAmountDialog.h"
#include "fennick/Fennick.h"

using fennicktest::DialogAnswers;
using fennicktest::dialogOf;

namespace {

// Types texts into the amount box and checks the message, the returned code and the caller's
// variable, for money and for whole numbers. dlgEditAmount blocks while its box is open, so each
// case sets up a DialogAnswers handler first; the handler fills in an EditAmountDialog and clicks
// OK, and it counts and cancels whatever else comes up. A refused text leaves the box open, to be
// ended with Cancel, so a refusal shows as IDCANCEL, one message and an unchanged variable.
TEST(AmountBox, MoneyIsReadAsTheCoreLibraryReadsItAndTextThatIsNoAmountIsRefused)
{
    // What is typed, whether it is refused (a message, the box stays open), the amount after OK.
    const struct {
        // "1,234.565" gives 123457: the comma groups thousands, and the third decimal rounds
        // 123456.5 hundredths up.
        const char *typed;
        bool refused;
        long long hundredths;
    } cases[] = {
        {"12.50", false, 1250}, {"-0", false, 0},   {"1,234.565", false, 123457},
        {"abc", true, 0},       {"1e400", true, 0}, {"", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // 777 is the result of no case, so an amount left alone after a refusal differs from one
        // set to zero.
        zeviq::ZKMoney amount(int64_t(777));
        int messages = 0;
        std::string prompt, shown;
        DialogAnswers answers([&](QWidget *box) {
            auto *d = dialogOf<EditAmountDialog>(box);
            if (!d) { // the framework's message about the number
                ++messages;
                DialogAnswers::cancel(box);
                return;
            }
            EXPECT_EQ(box->windowTitle().toStdString(), "Edit Amount");
            prompt = qobject_cast<QLabel *>(d->GetDlgItem(EditAmountDialog::IDC_PROMPT)->m_hWnd)
                         ->text()
                         .toStdString();
            auto *edit =
                qobject_cast<QLineEdit *>(d->GetDlgItem(EditAmountDialog::IDC_AMOUNT)->m_hWnd);
            shown = edit->text().toStdString();
            edit->setText(c.typed);
            // For a refused text this click brings up the message, which the same handler then
            // gets as a box that is no EditAmountDialog.
            qobject_cast<QAbstractButton *>(d->GetDlgItem(IDOK)->m_hWnd)->click();
        });
        const int result = theFennick.dlgEditAmount(amount, "Amount to pay:");
        EXPECT_EQ(prompt, "Amount to pay:");
        // The expected text comes from ZKMoney itself, so the check holds whatever way it writes
        // amounts.
        EXPECT_EQ(shown, zeviq::ZKMoney(int64_t(777)).toString().toUtf8());
        EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK);
        EXPECT_EQ(messages, c.refused ? 1 : 0);
        EXPECT_EQ(amount.value(), c.refused ? 777 : c.hundredths);
    }
}

TEST(AmountBox, WholeNumbersAreTakenAndOtherTextIsRefused)
{
    const struct {
        // "12abc" is refused as a whole, not read as 12, and 99999999999 lies beyond a 32-bit int.
        const char *typed;
        bool refused;
        int number;
    } cases[] = {
        {"42", false, 42},  {"-7", false, -7}, {"007", false, 7},
        {"12abc", true, 0}, {"", true, 0},     {"99999999999", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        int number = 5;
        int messages = 0;
        std::string shown;
        DialogAnswers answers([&](QWidget *box) {
            auto *d = dialogOf<EditAmountDialog>(box);
            if (!d) { // the framework's message about the number
                ++messages;
                DialogAnswers::cancel(box);
                return;
            }
            auto *edit =
                qobject_cast<QLineEdit *>(d->GetDlgItem(EditAmountDialog::IDC_AMOUNT)->m_hWnd);
            shown = edit->text().toStdString();
            edit->setText(c.typed);
            qobject_cast<QAbstractButton *>(d->GetDlgItem(IDOK)->m_hWnd)->click();
        });
        const int result = theFennick.dlgEditAmount(number, "How many?");
        EXPECT_EQ(shown, "5");
        EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK);
        EXPECT_EQ(messages, c.refused ? 1 : 0);
        EXPECT_EQ(number, c.refused ? 5 : c.number);
    }
}

} // namespace
