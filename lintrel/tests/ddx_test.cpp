// The exchange helpers for the core library's text and money, on a real dialog driven as a
// user would.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"

using zeviq::ZKMoney;
using zeviq::ZKString;

namespace {

// The dialog class, the registered template and the builder must agree on these ids, since
// controls are found by id alone.
constexpr UINT IDD_FEE = 310;
constexpr int IDC_NAME = 1001;
constexpr int IDC_FEE = 1002;

void buildFeeDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    // Binding the id is what lets GetDlgItem and the exchange calls find the widget; being in the
    // layout is not enough.
    auto add = [&](QWidget *w, int id) {
        layout->addWidget(w);
        mfc::bindControl(w, id);
    };
    add(new QLineEdit(page), IDC_NAME);
    add(new QLineEdit(page), IDC_FEE);
    add(new QPushButton("OK", page), IDOK);
    add(new QPushButton("Cancel", page), IDCANCEL);
}

class FeeDialog : public CDialog {
public:
    explicit FeeDialog(int maxLength) : CDialog(IDD_FEE), maxLength(maxLength) {}
    int maxLength;
    ZKString name = "Membership";
    // The amount counts hundredths: 123456 is shown as 1,234.56.
    ZKMoney fee = ZKMoney(123456);

protected:
    // The same calls serve both directions. They fill the controls when the dialog opens or on
    // UpdateData(FALSE), and store into the members on OK.
    void DoDataExchange(CDataExchange *dx) override
    {
        DDX_Text(dx, IDC_NAME, name, maxLength);
        DDX_Text(dx, IDC_FEE, fee);
    }
};

// Goes from the widget to its permanent window object, and from there by id to the control's
// widget. The dialog must be open and the id bound; a control of another type gives null.
QLineEdit *edit(QWidget *dialog, int id)
{
    return qobject_cast<QLineEdit *>(CWnd::FromHandlePermanent(dialog)->GetDlgItem(id)->m_hWnd);
}

// DoModal does not return while the dialog is open, so the driving step is queued beforehand and
// receives the dialog as the active modal widget. That step must close the dialog, or the test
// hangs.
INT_PTR runModal(CDialog &dialog, std::function<void(QWidget *)> drive)
{
    QTimer::singleShot(0, [drive] { drive(QApplication::activeModalWidget()); });
    return dialog.DoModal();
}

void clickOk(QWidget *d)
{
    QTest::mouseClick(
        qobject_cast<QPushButton *>(CWnd::FromHandlePermanent(d)->GetDlgItem(IDOK)->m_hWnd),
        Qt::LeftButton);
}

class Exchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's resource module is shared between tests, so it is emptied before the
        // template is registered and again in TearDown.
        mfc::ResourceModule::program().clear();
        mfc::ResourceModule::program().addDialog(IDD_FEE, {"Fee", CSize(240, 160), buildFeeDialog});
    }
    void TearDown() override { mfc::ResourceModule::program().clear(); }
};

struct LimitCase {
    int maxLength;
    const char *shown;
    const char *afterTyping; // the text after the user types "x" at the end
};

TEST_F(Exchange, AMaximumCutsWhatIsShownAndRefusesMoreWhileZeroOrLessLimitsNothing)
{
    // With 5 the ten letters are cut to "Membe" and the field is already full, so the x is
    // refused. With 20 there is still room for it.
    const LimitCase cases[] = {
        {5, "Membe", "Membe"},
        {0, "Membership", "Membershipx"},
        {-1, "Membership", "Membershipx"},
        {20, "Membership", "Membershipx"},
    };
    for (const auto &c : cases) {
        FeeDialog dlg(c.maxLength);
        QString shown, typed;
        auto result = runModal(dlg, [&](QWidget *d) {
            QLineEdit *name = edit(d, IDC_NAME);
            shown = name->text();
            // Moves to the end without selecting, so the key is appended and does not replace
            // selected text.
            name->end(false);
            QTest::keyClick(name, Qt::Key_X);
            typed = name->text();
            name->setText(shown); // back to what was shown before OK
            clickOk(d);
        });
        EXPECT_EQ(result, IDOK) << c.maxLength;
        EXPECT_EQ(shown, c.shown) << c.maxLength;
        EXPECT_EQ(typed, c.afterTyping) << c.maxLength;
        // For the limit of 5 the member itself shrinks to "Membe", although the user changed
        // nothing.
        EXPECT_EQ(dlg.name, ZKString(c.shown)) << "opening and pressing OK stores what was shown";
    }
}

TEST_F(Exchange, LoadingAnEqualValueLeavesTheControlAlone)
{
    FeeDialog dlg(-1);
    // Starting at -1 makes the checks fail if the driving step never ran.
    int changes = -1;
    int cursor = -1;
    runModal(dlg, [&](QWidget *d) {
        QLineEdit *name = edit(d, IDC_NAME);
        // Position 3 is inside the text. Setting the text again would move the cursor to the end,
        // at 10, so the cursor reveals a needless write.
        name->setCursorPosition(3);
        // The spy is made after the dialog has loaded its controls, so it counts only changes from
        // the UpdateData call below.
        QSignalSpy spy(name, &QLineEdit::textChanged);
        dlg.UpdateData(FALSE);
        changes = static_cast<int>(spy.count());
        cursor = name->cursorPosition();
        clickOk(d);
    });
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(cursor, 3);
}

TEST_F(Exchange, MoneyRoundTripsThroughItsText)
{
    FeeDialog dlg(-1);
    QString shown;
    runModal(dlg, [&](QWidget *d) {
        shown = edit(d, IDC_FEE)->text();
        clickOk(d);
    });
    // The text has a grouping comma, so storing on OK must read back the same form that loading
    // writes.
    EXPECT_EQ(shown, "1,234.56");
    EXPECT_EQ(dlg.fee, ZKMoney(123456));
}

TEST_F(Exchange, AMistypedAmountKeepsTheMemberAndTheDialogOpen)
{
    FeeDialog dlg(-1);
    QString message;
    bool stillOpen = false;
    bool focused = false;
    auto result = runModal(dlg, [&](QWidget *d) {
        QLineEdit *fee = edit(d, IDC_FEE);
        fee->setText("12,3x");
        // The click on OK blocks inside the message box, so the step that answers it must be
        // queued before the click. If no box appears, message stays empty and the check below
        // fails.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box) {
                message = box->text();
                box->accept();
            }
        });
        clickOk(d);
        stillOpen = d->isVisible();
        focused = d->focusWidget() == fee;
        // The refused OK leaves the dialog running; Escape ends it, so DoModal can return
        // IDCANCEL.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(focused);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.fee, ZKMoney(123456));
}

TEST(ExchangeText, WindowTextIsReadWholeAndWrittenOnlyWhenItDiffers)
{
    QLineEdit line;
    line.setText("abc");
    ZKString text;
    GetWindowTextW(&line, text);
    EXPECT_EQ(text, ZKString("abc"));
    QSignalSpy spy(&line, &QLineEdit::textChanged);
    SetWindowTextIfChanged(&line, "abc");
    EXPECT_EQ(spy.count(), 0);
    SetWindowTextIfChanged(&line, "ABC"); // case counts
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(line.text(), "ABC");
    // The string still holds "abc" here, so reading an empty control must clear it, not leave it
    // alone.
    line.clear();
    GetWindowTextW(&line, text);
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
