// Property sheets driven as a user would: a wizard's pages and buttons, a tabbed sheet's
// Apply, confirmation of the shown pages only, and the ways a sheet ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "mfc/CPropertySheet.h"
#include "mfc/Resources.h"
#include "zeviq/ZKResource.h"

namespace {

// Runs real property sheets modally and checks which calls the pages log, which buttons are
// offered and what DoModal returns. The pages append a word and their number to one shared list,
// so a test can compare the order of events across pages. The fixture holds three pages and a
// sheet, and registers the page templates before the test body starts. A test usually passes
// runModal a function that clicks, types and switches tabs inside the sheet's own event loop, and
// checks the log and the page values once the sheet has ended.
constexpr UINT IDD_FIRST = 400; // three page templates, 400-402
constexpr int IDC_VALUE = 1001;
constexpr UINT IDS_SECOND = 500;

// Shared by the pages of whichever sheet is running. Entries outlast a sheet, so a test that
// compares the whole list must start from an empty one, or clear it midway to look at the last
// step only.
std::vector<std::string> calls;

// One builder serves all three templates. Binding the edit to IDC_VALUE is what lets GetDlgItem
// and DDX_Text find it by number.
void buildPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *edit = new QLineEdit(page);
    layout->addWidget(edit);
    mfc::bindControl(edit, IDC_VALUE);
}

class Page : public CPropertyPage {
public:
    // Page numbers count from 1, so page 3 uses template 402. Page 9 asks for 408, which SetUp
    // does not register; one test uses that as its missing template.
    Page(int number, UINT captionId = 0)
        : CPropertyPage(IDD_FIRST + static_cast<UINT>(number) - 1, captionId), number(number)
    {
    }

    BOOL OnInitDialog() override
    {
        // Counts how often the page was initialised: 0 for a page never shown, still 1 after the
        // user leaves it and comes back.
        ++initCalls;
        log("init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        log("active");
        if (wizardFlags != 0) {
            // Posted rather than sent, so the buttons change only once events are processed; a
            // check made before that would see the old state. With flags of 0 the page posts
            // nothing.
            sheet()->PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(wizardFlags));
        }
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        log("kill");
        return CPropertyPage::OnKillActive();
    }
    // Neither override calls its base class, so a value that is in the field after OK got there
    // without the base OnOK.
    void OnOK() override { log("ok"); }
    void OnCancel() override { log("cancel"); }

    // Null when the control is not found or is not a line edit. The tests call it only once the
    // page has been shown, since the edit is made with the page.
    QLineEdit *edit() const
    {
        CWnd *c = GetDlgItem(IDC_VALUE);
        return c ? qobject_cast<QLineEdit *>(c->m_hWnd) : nullptr;
    }

    int number;
    int value = 0;
    int initCalls = 0;
    DWORD wizardFlags = 0;

protected:
    // Works in both directions, filling the edit from value and reading it back. Text such as "5x"
    // is not a number and fails the exchange, which keeps the page active.
    void DoDataExchange(CDataExchange *dx) override { DDX_Text(dx, IDC_VALUE, value); }

private:
    void log(const char *what) { calls.push_back(std::string(what) + std::to_string(number)); }
};

// Callers use the result unchecked, so pass only ids of push buttons the sheet has.
QPushButton *button(CPropertySheet &sheet, UINT id)
{
    CWnd *b = sheet.GetDlgItem(static_cast<int>(id));
    return b ? qobject_cast<QPushButton *>(b->m_hWnd) : nullptr;
}

// The button takes the click as it would a user's, so a disabled one ignores it.
void click(CPropertySheet &sheet, UINT id)
{
    QTest::mouseClick(button(sheet, id), Qt::LeftButton);
    QApplication::processEvents(); // the posted wizard buttons
}

// Runs the sheet with drive acting on it once it shows and has handled what its pages posted.
INT_PTR runModal(CPropertySheet &sheet, std::function<void()> drive)
{
    // DoModal returns only when the sheet ends, so the timer must be set before it and fires
    // inside its loop. The drive function has to end the sheet, or the test hangs.
    QTimer::singleShot(1, drive);
    return sheet.DoModal();
}

class Sheets : public ::testing::Test {
protected:
    // The pages are members and so are constructed before this runs; the templates only have to be
    // in place when a sheet shows a page.
    void SetUp() override
    {
        calls.clear();
        auto &res = mfc::ResourceModule::program();
        res.clear();
        for (UINT i = 0; i < 3; ++i) {
            res.addDialog(IDD_FIRST + i,
                          {CString(std::to_string(i + 1) + " page"), CSize(200, 100), buildPage});
        }
    }
    void TearDown() override { mfc::ResourceModule::program().clear(); }

    void makeWizard()
    {
        // OnSetActive reads these flags at each showing, so they must be set before the sheet
        // runs.
        first.wizardFlags = PSWIZB_NEXT;
        second.wizardFlags = PSWIZB_BACK | PSWIZB_NEXT;
        third.wizardFlags = PSWIZB_BACK | PSWIZB_FINISH;
        sheet.SetWizardMode();
        for (Page *p : {&first, &second, &third}) {
            sheet.AddPage(p);
        }
    }

    // Filled before the pages, which load their captions when made.
    struct CaptionStrings : zeviq::ZKResourceModule {
        CaptionStrings() { loadFromString("500 = Second page\n"); }
    } strings;
    // Members are destroyed in reverse order, so the guard lets go of strings before strings
    // itself is destroyed.
    zeviq::ZKResourceGuard guard{&strings};
    Page first{1};
    Page second{2, IDS_SECOND};
    Page third{3};
    // Declared after the pages, so it is destroyed before the pages whose pointers it was given.
    CPropertySheet sheet{CString("Options")};
};

struct Buttons {
    bool back, next, nextShown, finish, finishShown;
};

// Shown means not explicitly hidden, so the answer does not depend on whether the sheet itself is
// on screen.
Buttons wizardButtons(CPropertySheet &s)
{
    return {button(s, ID_WIZBACK)->isEnabled(), button(s, ID_WIZNEXT)->isEnabled(),
            !button(s, ID_WIZNEXT)->isHidden(), button(s, ID_WIZFINISH)->isEnabled(),
            !button(s, ID_WIZFINISH)->isHidden()};
}

void expectButtons(CPropertySheet &s, Buttons want, const char *where)
{
    Buttons got = wizardButtons(s);
    EXPECT_EQ(got.back, want.back) << where;
    EXPECT_EQ(got.next, want.next) << where;
    EXPECT_EQ(got.nextShown, want.nextShown) << where;
    EXPECT_EQ(got.finish, want.finish) << where;
    EXPECT_EQ(got.finishShown, want.finishShown) << where;
}

TEST_F(Sheets, AWizardMakesEachPageAtItsFirstShowingAndFollowsTheFlagsItsPagesPost)
{
    makeWizard();
    bool laterPagesHadNoWidget = false;
    auto result = runModal(sheet, [&] {
        // Noted while the sheet runs, because afterwards the pages have no windows anyway, as the
        // check on first below shows.
        laterPagesHadNoWidget = !second.IsWindow() && !third.IsWindow();
        expectButtons(sheet, {false, true, true, false, false}, "first page");
        click(sheet, ID_WIZNEXT);
        EXPECT_TRUE(second.IsWindow());
        EXPECT_FALSE(third.IsWindow());
        expectButtons(sheet, {true, true, true, false, false}, "second page");
        click(sheet, ID_WIZNEXT);
        // Finish takes the place of Next here: Next is both hidden and disabled.
        expectButtons(sheet, {true, false, false, true, true}, "third page");
        click(sheet, ID_WIZBACK);
        EXPECT_EQ(sheet.GetActivePage(), &second);
        // The page itself may withhold Next; pressing it then does nothing.
        sheet.PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK);
        QApplication::processEvents();
        expectButtons(sheet, {true, false, true, false, false}, "Next withheld");
        sheet.PressButton(ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), &second);
        sheet.PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
        QApplication::processEvents();
        expectButtons(sheet, {true, false, false, false, true}, "disabled Finish");
        // Offers Next again so that the wizard can go on. The third page posts its own flags when
        // it is shown again, which brings back the Finish button for the last click.
        sheet.PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT);
        QApplication::processEvents();
        click(sheet, ID_WIZNEXT);
        click(sheet, ID_WIZFINISH);
    });
    EXPECT_EQ(result, static_cast<INT_PTR>(ID_WIZFINISH));
    EXPECT_TRUE(laterPagesHadNoWidget);
    EXPECT_EQ(second.initCalls, 1);
    EXPECT_EQ(third.initCalls, 1);
    EXPECT_FALSE(first.IsWindow());
    // The withheld Next leaves no trace: active2 is followed by a single kill2 from the later
    // click. The list stops at active3, as Finish logs neither a kill nor an ok.
    const std::vector<std::string> want = {"init1",   "active1", "kill1", "init2",
                                           "active2", "kill2",   "init3", "active3",
                                           "kill3",   "active2", "kill2", "active3"};
    EXPECT_EQ(calls, want);
}

TEST_F(Sheets, CancelEscapeAndTheCloseBoxEndAWizardWithCancel)
{
    const std::pair<const char *, std::function<void(CPropertySheet &)>> endings[] = {
        {"Cancel button", [](CPropertySheet &s) { click(s, IDCANCEL); }},
        {"Escape", [](CPropertySheet &s) { QTest::keyClick(s.m_hWnd, Qt::Key_Escape); }},
        {"close box", [](CPropertySheet &s) { s.m_hWnd->close(); }},
    };
    for (const auto &[how, act] : endings) {
        calls.clear();
        CPropertySheet wizard(CString("Setup"));
        // These pages keep wizardFlags at 0, so Next works here from the state the sheet itself
        // gives it.
        Page a(1), b(2);
        wizard.SetWizardMode();
        wizard.AddPage(&a);
        wizard.AddPage(&b);
        auto result = runModal(wizard, [&] {
            click(wizard, ID_WIZNEXT);
            act(wizard);
        });
        EXPECT_EQ(result, IDCANCEL) << how;
        // Every page that was made is reset, none is confirmed.
        const std::vector<std::string> want = {"init1",   "active1", "kill1",  "init2",
                                               "active2", "cancel1", "cancel2"};
        EXPECT_EQ(calls, want) << how;
    }
}

TEST_F(Sheets, ATabbedSheetEnablesApplyWhileAnyPageIsModifiedAndConfirmsOnlyShownPages)
{
    for (Page *p : {&first, &second, &third}) {
        sheet.AddPage(p);
    }
    std::vector<bool> apply;
    QStringList tabs;
    auto result = runModal(sheet, [&] {
        QTabBar *bar = sheet.GetTabControl();
        for (int i = 0; i < bar->count(); ++i) {
            tabs << bar->tabText(i);
        }
        auto *applyButton = button(sheet, ID_APPLY_NOW);
        apply.push_back(applyButton->isEnabled());
        first.SetModified(TRUE);
        apply.push_back(applyButton->isEnabled());
        // A page not yet shown can report changes too.
        third.SetModified(TRUE);
        // The first page is unmodified again but the third still counts, so Apply stays enabled.
        // The sheet must track changes page by page, not with one flag that the last caller sets.
        first.SetModified(FALSE);
        apply.push_back(applyButton->isEnabled());
        third.SetModified(FALSE);
        apply.push_back(applyButton->isEnabled());
        // Showing the second page makes its edit, so this has to come before second.edit().
        bar->setCurrentIndex(1);
        second.edit()->setText("17");
        second.SetModified(TRUE);
        click(sheet, ID_APPLY_NOW);
        apply.push_back(applyButton->isEnabled());
        EXPECT_TRUE(sheet.m_hWnd->isVisible());
        // Drops what the page change and Apply logged, leaving only the calls that OK makes.
        calls.clear();
        click(sheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(tabs, QStringList({"1 page", "Second page", "3 page"}));
    EXPECT_EQ(apply, std::vector<bool>({false, true, true, false, false}));
    EXPECT_EQ(second.value, 17);
    EXPECT_EQ(third.initCalls, 0);
    // OK first asks the active page to give way, then confirms pages 1 and 2. Page 3 gets no ok
    // although it reported changes, because it was never shown.
    const std::vector<std::string> want = {"kill2", "ok1", "ok2"};
    EXPECT_EQ(calls, want);
}

TEST_F(Sheets, APageThatFailsItsCheckKeepsTheSheetOnIt)
{
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    first.value = 5;
    // The starting values are ones the checks below reject, so the test cannot pass if the steps
    // never run.
    int activeAfterTab = -1;
    bool openAfterOk = false;
    auto result = runModal(sheet, [&] {
        first.edit()->setText("5x");
        // Each failed check says so in a message box; the test answers it.
        auto answer = [] {
            // The message box runs its own loop inside the call that opens it, so the answer must
            // be queued before that call. The cast leaves the sheet itself alone if no box is up.
            QTimer::singleShot(0, [] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    box->accept();
                }
            });
        };
        answer();
        sheet.GetTabControl()->setCurrentIndex(1);
        activeAfterTab = sheet.GetActiveIndex();
        answer();
        click(sheet, IDOK);
        openAfterOk = sheet.m_hWnd->isVisible();
        first.edit()->setText("6");
        // No answer is queued this time, since "6" passes the check and no box appears.
        click(sheet, IDOK);
    });
    EXPECT_EQ(activeAfterTab, 0);
    EXPECT_EQ(sheet.GetTabControl(), nullptr);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(first.value, 6);
}

TEST_F(Sheets, ThePageNamedByTheStartIndexIsTheFirstMadeAndAMissingTemplateFails)
{
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // Set before the sheet runs, so it chooses the starting page instead of leaving the first one.
    sheet.SetActivePage(1);
    auto result = runModal(sheet, [&] {
        EXPECT_FALSE(first.IsWindow());
        EXPECT_EQ(sheet.GetActivePage(), &second);
        click(sheet, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);

    Page missing(9);
    CPropertySheet broken(CString("Broken"));
    broken.AddPage(&missing);
    // DoModal is called directly because the sheet fails to open and there is nothing to drive.
    EXPECT_EQ(broken.DoModal(), -1);
    EXPECT_EQ(missing.initCalls, 0);
}

// Alt with a key reaches the sheet first, as its quick keys need.
class QuickKeySheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
    std::vector<std::pair<UINT, WPARAM>> seen;

protected:
    // TRUE uses the key up, so Alt+T never reaches the edit; FALSE passes it on to the control.
    // Messages are recorded before that choice, so seen holds both kinds.
    BOOL PreTranslateMessage(MSG *msg) override
    {
        seen.emplace_back(msg->message, msg->wParam);
        if (msg->message == WM_SYSKEYDOWN && msg->wParam == 'T') {
            // The index counts from 0, so 2 is the third page.
            SetActivePage(2);
            return TRUE;
        }
        return FALSE;
    }
};

TEST_F(Sheets, KeysPressedInAPageReachTheSheetFirst)
{
    QuickKeySheet quick(CString("Quick"));
    for (Page *p : {&first, &second, &third}) {
        quick.AddPage(p);
    }
    auto result = runModal(quick, [&] {
        QTest::keyClick(first.edit(), Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(quick.GetActivePage(), &third);
        // The exchange has put the page's value, 0, in the edit; without clearing it the text
        // would not be just "4".
        third.edit()->clear();
        QTest::keyClick(third.edit(), Qt::Key_4);
        EXPECT_EQ(third.edit()->text(), "4"); // a key the sheet leaves reaches the control
        click(quick, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The Alt key itself comes first, as on the original platform; each press is seen once.
    const std::vector<std::pair<UINT, WPARAM>> want = {
        {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'T'}, {WM_KEYDOWN, '4'}};
    EXPECT_EQ(quick.seen, want);
}

} // namespace
