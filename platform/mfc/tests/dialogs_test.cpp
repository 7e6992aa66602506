// Modal dialogs from templates by id, driven to their end as a user would, and the
// framework's exchange routines.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "mfc/CDialog.h"
#include "mfc/Resources.h"

namespace {

// Builds one dialog template from plain Qt widgets, registers it under an id before each test, and
// runs it modally while a queued callback plays the user. Values travel from the members to the
// controls and back through DoDataExchange, so the tests compare both ends: what the controls show
// while the dialog is open and what the members hold once it has ended. DoModal blocks until then,
// which is why the callback has to be queued first. The fixture clears the program-wide resource
// module on both sides of a test, so a template does not carry over into the next one.
constexpr UINT IDD_MEMBER = 300;
constexpr int IDC_NAME = 1001;
constexpr int IDC_ACTIVE = 1002;
constexpr int IDC_KIND = 1003; // the first of three radio buttons
constexpr int IDC_LEVEL = 1006;
constexpr int IDC_COUNT = 1007;

void buildMemberDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    // The layout only places the widget; bindControl ties it to the number by which GetDlgItem
    // finds it later.
    auto add = [&](QWidget *w, int id) {
        layout->addWidget(w);
        mfc::bindControl(w, id);
    };
    add(new QLineEdit(page), IDC_NAME);
    add(new QCheckBox("Active", page), IDC_ACTIVE);
    // The three radio buttons share one parent, so Qt lets just one be checked at a time. Their
    // ids must stay consecutive, 1003 to 1005, because the exchange names the group by its first
    // id.
    add(new QRadioButton("Adult", page), IDC_KIND);
    add(new QRadioButton("Junior", page), IDC_KIND + 1);
    add(new QRadioButton("Senior", page), IDC_KIND + 2);
    auto *combo = new QComboBox(page);
    combo->addItems({"Bronze", "Silver", "Gold"});
    add(combo, IDC_LEVEL);
    add(new QLineEdit(page), IDC_COUNT);
    add(new QPushButton("OK", page), IDOK);
    add(new QPushButton("Cancel", page), IDCANCEL);
}

// The starting values differ from what fresh widgets hold (empty edits, an unchecked box, the
// first combo entry), so a control that shows them must have been filled from the members.
class MemberDialog : public CDialog {
public:
    MemberDialog(UINT id = IDD_MEMBER) : CDialog(id) {}
    CString name = "Ann";
    int active = 1;
    int kind = 1;
    int level = 2;
    int count = 7;
    int initCalls = 0;
    // Starts as true so that the later check for false passes only if OnInitDialog ran and
    // overwrote it.
    bool visibleAtInit = true;

    BOOL OnInitDialog() override
    {
        ++initCalls;
        visibleAtInit = m_hWnd->isVisible();
        return CDialog::OnInitDialog();
    }

protected:
    // One list serves both directions: it fills the controls at the start and reads them back on
    // OK, depending on dx.
    void DoDataExchange(CDataExchange *dx) override
    {
        DDX_Text(dx, IDC_NAME, name);
        DDX_Check(dx, IDC_ACTIVE, active);
        // The member is a zero-based index into the group: kind 1 stands for IDC_KIND + 1, the
        // "Junior" button.
        DDX_Radio(dx, IDC_KIND, kind);
        DDX_CBIndex(dx, IDC_LEVEL, level);
        DDX_Text(dx, IDC_COUNT, count);
    }
};

// Goes from the Qt widget back to its framework window and looks the control up by id. The result
// is null if the widget has no permanent window, the id is unknown or the control is of another
// type, so T must match what buildMemberDialog bound to that id.
template <typename T>
T *child(QWidget *dialog, int id)
{
    CWnd *dlg = CWnd::FromHandlePermanent(dialog);
    CWnd *c = dlg ? dlg->GetDlgItem(id) : nullptr;
    return c ? qobject_cast<T *>(c->m_hWnd) : nullptr;
}

// Runs the dialog with drive acting on it once it shows.
INT_PTR runModal(CDialog &dialog, std::function<void(QWidget *)> drive)
{
    // A zero timer fires only when an event loop runs, here the one inside DoModal, so by then the
    // dialog is the active modal widget. A failed ASSERT leaves just this callback, before drive
    // is handed a null widget.
    QTimer::singleShot(0, [drive] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        drive(w);
    });
    return dialog.DoModal();
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        mfc::ResourceModule::program().clear();
        mfc::ResourceModule::program().addDialog(IDD_MEMBER,
                                                 {"Member", CSize(300, 260), buildMemberDialog});
    }
    void TearDown() override { mfc::ResourceModule::program().clear(); }
};

struct Ending {
    const char *how;
    std::function<void(QWidget *)> act;
    INT_PTR result;
};

TEST_F(Dialogs, EveryWayOfEndingGivesOkOrCancel)
{
    // Return is typed into an edit, not onto a button, so the row shows that the key reaches OK
    // from another control.
    const Ending endings[] = {
        {"OK button",
         [](QWidget *d) { QTest::mouseClick(child<QPushButton>(d, IDOK), Qt::LeftButton); }, IDOK},
        {"Cancel button",
         [](QWidget *d) { QTest::mouseClick(child<QPushButton>(d, IDCANCEL), Qt::LeftButton); },
         IDCANCEL},
        {"Escape", [](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](QWidget *d) { d->close(); }, IDCANCEL},
        {"Return",
         [](QWidget *d) { QTest::keyClick(child<QLineEdit>(d, IDC_NAME), Qt::Key_Return); }, IDOK},
    };
    for (const auto &e : endings) {
        // A fresh object for each row makes an initCalls of 1 mean one initialisation per DoModal.
        // Afterwards the window is gone while the object and its members live on.
        MemberDialog dlg;
        EXPECT_EQ(runModal(dlg, e.act), e.result) << e.how;
        EXPECT_EQ(dlg.initCalls, 1) << e.how;
        EXPECT_FALSE(dlg.visibleAtInit) << e.how;
        EXPECT_FALSE(dlg.IsWindow()) << e.how;
    }
}

TEST_F(Dialogs, ControlsShowTheMembersAndOkStoresWhatTheUserChanged)
{
    MemberDialog dlg;
    QString shownName;
    int shownKind = -1;
    // Capturing locals by reference works because runModal returns only after the dialog, and with
    // it the callback, has finished.
    auto result = runModal(dlg, [&](QWidget *d) {
        auto *name = child<QLineEdit>(d, IDC_NAME);
        shownName = name->text();
        shownKind = child<QRadioButton>(d, IDC_KIND + 1)->isChecked() ? 1 : -1;
        EXPECT_TRUE(child<QCheckBox>(d, IDC_ACTIVE)->isChecked());
        EXPECT_EQ(child<QComboBox>(d, IDC_LEVEL)->currentIndex(), 2);
        EXPECT_EQ(child<QLineEdit>(d, IDC_COUNT)->text(), "7");
        // keyClicks inserts at the cursor, so without clearing first the old "Ann" would stay in
        // the text.
        name->clear();
        QTest::keyClicks(name, "Bob");
        // Space toggles the focused box from 1 to 0, and on the third radio button it selects
        // index 2.
        QTest::keyClick(child<QCheckBox>(d, IDC_ACTIVE), Qt::Key_Space);
        QTest::keyClick(child<QRadioButton>(d, IDC_KIND + 2), Qt::Key_Space);
        child<QComboBox>(d, IDC_LEVEL)->setCurrentIndex(0);
        auto *count = child<QLineEdit>(d, IDC_COUNT);
        count->clear();
        QTest::keyClicks(count, "12");
        QTest::mouseClick(child<QPushButton>(d, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shownName, "Ann");
    EXPECT_EQ(shownKind, 1);
    EXPECT_EQ(dlg.name, CString("Bob"));
    EXPECT_EQ(dlg.active, 0);
    EXPECT_EQ(dlg.kind, 2);
    EXPECT_EQ(dlg.level, 0);
    EXPECT_EQ(dlg.count, 12);
}

TEST_F(Dialogs, CancelKeepsTheMembers)
{
    MemberDialog dlg;
    auto result = runModal(dlg, [](QWidget *d) {
        QTest::keyClicks(child<QLineEdit>(d, IDC_NAME), "xyz");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.name, CString("Ann"));
}

TEST_F(Dialogs, AMistypedNumberKeepsTheDialogOpenOnItsControlWithTheMemberUnchanged)
{
    MemberDialog dlg;
    QString message;
    bool stillOpen = false;
    bool focused = false;
    auto result = runModal(dlg, [&](QWidget *d) {
        auto *count = child<QLineEdit>(d, IDC_COUNT);
        count->clear();
        QTest::keyClicks(count, "12x");
        // The message box runs its own event loop inside the click below, so its answer must be
        // queued before that click, which returns only after the box is accepted.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            message = box->text();
            box->accept();
        });
        QTest::mouseClick(child<QPushButton>(d, IDOK), Qt::LeftButton);
        // Both values are read before the second OK, while the dialog still stands as the refused
        // save left it.
        stillOpen = d->isVisible();
        focused = d->focusWidget() == count;
        count->clear();
        QTest::keyClicks(count, "13");
        QTest::mouseClick(child<QPushButton>(d, IDOK), Qt::LeftButton);
    });
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(focused);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.count, 13);
}

TEST_F(Dialogs, AMissingTemplateFailsWithMinusOne)
{
    // No template is registered under 999. DoModal is called directly, since no dialog will appear
    // for a queued callback to act on.
    MemberDialog dlg(999);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.initCalls, 0);
}

// Reuses the member template but exchanges a single control; the type of amount picks the double
// form of DDX_Text.
class AmountDialog : public CDialog {
public:
    explicit AmountDialog(double amount) : CDialog(IDD_MEMBER), amount(amount) {}
    double amount;

protected:
    void DoDataExchange(CDataExchange *dx) override { DDX_Text(dx, IDC_COUNT, amount); }
};

TEST_F(Dialogs, ADoubleIsShownInFullAndSavedFromWhatWasTyped)
{
    struct Case {
        double start;
        const char *shown;
        const char *typed;
        INT_PTR result;
        double saved;
    };
    // Each row goes from shown text to typed text to saved value: "1e3" is read as 1000, and the
    // blanks around " -2.5 " do no harm.
    const Case cases[] = {
        {12.5, "12.5", "3.25", IDOK, 3.25},
        {0.1, "0.1", "1e3", IDOK, 1000.0},
        {1234567.891, "1234567.891", " -2.5 ", IDOK, -2.5},
        {-7, "-7", "0", IDOK, 0.0},
        // A comma is no decimal point here: the save fails and Cancel keeps the member.
        {8.75, "8.75", "12,5", IDCANCEL, 8.75},
    };
    for (const Case &c : cases) {
        AmountDialog dlg(c.start);
        QString shown;
        auto result = runModal(dlg, [&](QWidget *d) {
            auto *edit = child<QLineEdit>(d, IDC_COUNT);
            shown = edit->text();
            edit->clear();
            QTest::keyClicks(edit, c.typed);
            // Answers the error box that "12,5" brings up. For the rows that save, no message box
            // is up, the cast gives null and nothing happens.
            QTimer::singleShot(0, [] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    box->accept();
                }
            });
            QTest::mouseClick(child<QPushButton>(d, IDOK), Qt::LeftButton);
            // Still visible means the save was refused; Escape then ends the dialog, or DoModal
            // would keep waiting.
            if (d->isVisible()) {
                QTest::keyClick(d, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(shown, c.shown) << c.typed;
        EXPECT_EQ(result, c.result) << c.typed;
        EXPECT_DOUBLE_EQ(dlg.amount, c.saved) << c.typed;
    }
}

} // namespace
