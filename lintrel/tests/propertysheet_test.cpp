// The suite's property sheets and wizards run modally and driven as a user would: wizard
// buttons, loading and saving of the pages, Apply behind OK, quick keys, owned pages, the
// background, and the help file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "lintrel/CGenericPropertySheet.h"
#include "lintrel/HtmlLink.h"
#include "mfc/CWinApp.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::fromQString;
using zeviq::toQString;
using zeviq::ZKString;

namespace {

// Runs CGenericPropertySheet in a real modal loop while a callback plays the user. A test puts
// TextPage pages over the fixture's stores, and run() starts DoModal and calls the callback from
// inside the loop; it notes what it sees in locals for checks afterwards and must close the sheet,
// or DoModal would not return. The page ids count up from IDD_FIRST and match the dialogs
// registered in SetUp. A text goes from the store through LoadData and the data exchange into the
// edit, and returns the same way through SaveData.
constexpr UINT IDD_FIRST = 410;
// The one control id that buildPage, the data exchange and editOf have to agree on.
constexpr int IDC_VALUE = 1001;

void buildPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *edit = new QLineEdit(page);
    layout->addWidget(edit);
    // The stretch keeps the edit at the top and leaves bare page below it, where the background
    // test takes its pixel.
    layout->addStretch();
    // Ties the edit to its id, so that GetDlgItem and DDX_Text can find it.
    mfc::bindControl(edit, IDC_VALUE);
}

// A page whose setting is a text, loaded from and saved to a store of the test's.
class TextPage : public CGenericPropertyPage {
public:
    // The page owns neither pointer: the store and the flag must outlive it. The flag is optional,
    // for tests that watch who deletes the page.
    TextPage(CGenericPropertySheet *sheet, UINT id, QString *store, bool *deleted = nullptr)
        : CGenericPropertyPage(sheet, id, 700 + id), m_store(store), m_deleted(deleted)
    {
    }
    ~TextPage() override
    {
        if (m_deleted) {
            *m_deleted = true;
        }
    }
    // Copies the store into the page without touching a widget, so it also works for a page that
    // has not been shown.
    void LoadData() override
    {
        ++loads;
        value = *m_store;
    }
    // Writes back whatever value holds; edits reach it through DoDataExchange first.
    void SaveData() override
    {
        ++saves;
        *m_store = value;
    }
    int loads = 0;
    int saves = 0;
    // Counts just the exchanges from the widgets into the page, so 0 means that no input was ever
    // read from it.
    int exchangesIn = 0;
    QString value;

protected:
    // Serves both directions. The text is filled from value first; when loading, DDX_Text puts it
    // into the edit, and when saving, DDX_Text replaces it with the edit's text, which then
    // becomes the new value.
    void DoDataExchange(CDataExchange *dx) override
    {
        CString text = fromQString(value);
        DDX_Text(dx, IDC_VALUE, text);
        if (dx->m_bSaveAndValidate) {
            ++exchangesIn;
            value = toQString(text);
        }
    }

private:
    QString *m_store;
    bool *m_deleted;
};

class Sheets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The letter after the ampersand is the tab's quick key: G, F and 2.
        const char *captions[] = {"&General", "&Fees", "Card &2"};
        for (UINT i = 0; i < 3; ++i) {
            // Registers the ids 410, 411 and 412, all with the same contents.
            mfc::ResourceModule::program().addDialog(IDD_FIRST + i,
                                                     {captions[i], CSize(300, 200), buildPage});
        }
    }
    // The module is shared by the whole program, so the dialogs are taken out again for the next
    // test.
    void TearDown() override { mfc::ResourceModule::program().clear(); }

    QString stores[3] = {"north", "12.50", "gold"};
};

// Lets the messages the pages posted to the sheet arrive.
void settle()
{
    // Button changes are posted, not made at once, so a test must settle before it looks at their
    // effect.
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Runs the sheet with drive acting on it once it shows and its posted messages are handled.
INT_PTR run(CPropertySheet &sheet, std::function<void(QWidget *)> drive)
{
    // DoModal blocks, so the callback is queued first and fires once the modal loop is running. It
    // is captured by value and stays valid until then.
    QTimer::singleShot(0, [drive] {
        settle();
        QWidget *w = QApplication::activeModalWidget();
        // Leaves just the lambda, not the test, when no modal window came up.
        ASSERT_NE(w, nullptr);
        drive(w);
    });
    return sheet.DoModal();
}

QPushButton *button(CWnd &sheet, UINT id)
{
    CWnd *b = sheet.GetDlgItem(static_cast<int>(id));
    // Null both for a missing control and for one that is not a push button.
    return b ? qobject_cast<QPushButton *>(b->m_hWnd) : nullptr;
}

QLineEdit *editOf(CPropertyPage &page)
{
    CWnd *e = page.GetDlgItem(IDC_VALUE);
    return e ? qobject_cast<QLineEdit *>(e->m_hWnd) : nullptr;
}

// What the wizard's buttons show: which are there and which can be pressed.
struct Buttons {
    bool back, next, finish;
    // Lets EXPECT_EQ compare all three flags at once.
    bool operator==(const Buttons &) const = default;
};

Buttons shown(CWnd &sheet)
{
    // A button that is missing, hidden or disabled counts as not usable alike.
    auto usable = [&](UINT id) {
        QPushButton *b = button(sheet, id);
        return b && b->isVisible() && b->isEnabled();
    };
    return {usable(ID_WIZBACK), usable(ID_WIZNEXT), usable(ID_WIZFINISH)};
}

TEST_F(Sheets, AWizardsButtonsFollowThePagesPlace)
{
    CGenericPropertySheet wizard(true, ZKString("New member"));
    TextPage a(&wizard, IDD_FIRST, &stores[0]);
    TextPage b(&wizard, IDD_FIRST + 1, &stores[1]);
    TextPage c(&wizard, IDD_FIRST + 2, &stores[2]);
    for (TextPage *p : {&a, &b, &c}) {
        wizard.AddPage(p);
    }
    // A page's place follows from the order of the AddPage calls and is known before the wizard
    // runs.
    EXPECT_TRUE(a.IsFirstPage());
    EXPECT_FALSE(a.IsLastPage());
    EXPECT_TRUE(c.IsLastPage());
    EXPECT_FALSE(b.IsFirstPage() || b.IsLastPage());
    Buttons onFirst{}, onMiddle{}, onLast{}, backOnFirst{}, nextOffMiddle{}, nextOffLast{},
        nextOnLast{};
    QString title;
    auto result = run(wizard, [&](QWidget *) {
        onFirst = shown(wizard);
        // There is no page to go back to, so even an explicit request must leave Back off.
        a.EnableBackButton(true);
        settle();
        backOnFirst = shown(wizard);
        wizard.PressButton(ID_WIZNEXT);
        settle();
        onMiddle = shown(wizard);
        b.EnableNextButton(false);
        settle();
        nextOffMiddle = shown(wizard);
        b.EnableNextButton(true);
        settle();
        // The first step went through PressButton; this one uses a real click, so both ways
        // forward are covered.
        QTest::mouseClick(button(wizard, ID_WIZNEXT), Qt::LeftButton);
        settle();
        onLast = shown(wizard);
        title = wizard.m_hWnd->windowTitle();
        // The last page has no Next, so the same call governs Finish there: the button turns into
        // a disabled Finish while Back stays.
        c.EnableNextButton(false);
        settle();
        nextOffLast = shown(wizard);
        EXPECT_EQ(c.wizardButtons(), PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
        c.EnableNextButton(true);
        settle();
        nextOnLast = shown(wizard);
        QTest::mouseClick(button(wizard, ID_WIZFINISH), Qt::LeftButton);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(onFirst, (Buttons{false, true, false}));
    EXPECT_EQ(backOnFirst, (Buttons{false, true, false}));
    EXPECT_EQ(onMiddle, (Buttons{true, true, false}));
    EXPECT_EQ(nextOffMiddle, (Buttons{true, false, false}));
    EXPECT_EQ(onLast, (Buttons{true, false, true}));
    EXPECT_EQ(nextOffLast, (Buttons{true, false, false}));
    EXPECT_EQ(nextOnLast, (Buttons{true, false, true}));
    EXPECT_FALSE(wizard.IsCancelled());

    // A wizard of one page finishes only.
    CGenericPropertySheet single(true, ZKString("One"));
    // A lone page is first and last at once, so neither Back nor Next applies.
    TextPage only(&single, IDD_FIRST, &stores[0]);
    single.AddPage(&only);
    Buttons one{};
    run(single, [&](QWidget *) {
        one = shown(single);
        single.PressButton(IDCANCEL);
    });
    EXPECT_EQ(one, (Buttons{false, false, true}));
    EXPECT_TRUE(single.IsCancelled());
}

TEST_F(Sheets, PagesLoadAtTheStartAndOkSavesThePagesShown)
{
    CGenericPropertySheet sheet(false, ZKString("Club settings"));
    TextPage a(&sheet, IDD_FIRST, &stores[0]);
    TextPage b(&sheet, IDD_FIRST + 1, &stores[1]);
    TextPage c(&sheet, IDD_FIRST + 2, &stores[2]);
    for (TextPage *p : {&a, &b, &c}) {
        sheet.AddPage(p);
    }
    EXPECT_EQ(sheet.GetPageID(IDD_FIRST + 1), &b);
    // An id that no page has gives null.
    EXPECT_EQ(sheet.GetPageID(999), nullptr);
    QString shownFirst;
    bool laterPagesMade = true;
    auto result = run(sheet, [&](QWidget *) {
        shownFirst = editOf(a)->text();
        // Widgets are made when a page is first shown, so the other two have none yet, although
        // their data is loaded.
        laterPagesMade = b.m_hWnd || c.m_hWnd;
        editOf(a)->setText("south");
        sheet.SetActivePage(1);
        // The typed character goes behind the loaded text, so "12.50" becomes "12.500".
        QTest::keyClicks(editOf(b), "0");
        QTest::mouseClick(button(sheet, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    for (TextPage *p : {&a, &b, &c}) {
        // One load per page, including the third, which is never shown.
        EXPECT_EQ(p->loads, 1);
    }
    EXPECT_EQ(shownFirst, "north");
    EXPECT_FALSE(laterPagesMade);
    EXPECT_EQ(stores[0], "south");
    EXPECT_EQ(stores[1], "12.500");
    EXPECT_EQ(stores[2], "gold");
    // OK passes over a page that was not shown, in contrast to Finish in a wizard.
    EXPECT_EQ(c.saves, 0);
    EXPECT_FALSE(sheet.IsCancelled());
}

TEST_F(Sheets, FinishTakesTheValuesOfThePagesWithWidgetsAndSavesThemAll)
{
    CGenericPropertySheet wizard(true, ZKString("Import"));
    TextPage a(&wizard, IDD_FIRST, &stores[0]);
    TextPage b(&wizard, IDD_FIRST + 1, &stores[1]);
    TextPage c(&wizard, IDD_FIRST + 2, &stores[2]);
    for (TextPage *p : {&a, &b, &c}) {
        wizard.AddPage(p);
    }
    QString caption;
    auto result = run(wizard, [&](QWidget *) {
        editOf(a)->setText("east");
        wizard.SetActivePage(2); // the middle page is never shown
        settle();
        caption = wizard.m_hWnd->windowTitle();
        editOf(c)->setText("silver");
        QTest::mouseClick(button(wizard, ID_WIZFINISH), Qt::LeftButton);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(a.saves, 1);
    // Finish saves the skipped page as well. It has no widgets to read, so it writes back the text
    // it loaded and its store keeps "12.50".
    EXPECT_EQ(b.saves, 1);
    EXPECT_EQ(c.saves, 1);
    EXPECT_GE(a.exchangesIn, 1);
    EXPECT_EQ(b.exchangesIn, 0);
    EXPECT_EQ(stores[0], "east");
    EXPECT_EQ(stores[1], "12.50");
    EXPECT_EQ(stores[2], "silver");
}

TEST_F(Sheets, ApplyFollowsTheChangedPagesOnlyWhileOkIsEnabled)
{
    CGenericPropertySheet sheet(false, ZKString("Options"));
    TextPage a(&sheet, IDD_FIRST, &stores[0]);
    sheet.AddPage(&a);
    // The starting values are the opposite of what is expected, so a callback that never ran would
    // fail the checks.
    bool applyAtStart = true, applyWhileOkOff = true, okOff = false, applyOkOn = false;
    bool modifiedWhileOff = false;
    run(sheet, [&](QWidget *) {
        QPushButton *apply = button(sheet, ID_APPLY_NOW);
        applyAtStart = apply->isEnabled();
        sheet.EnableOKButton(false);
        okOff = !button(sheet, IDOK)->isEnabled();
        // The change is remembered on the page, but Apply must not light up while OK is off.
        a.SetModified(true);
        applyWhileOkOff = apply->isEnabled();
        modifiedWhileOff = a.IsModified();
        // Enabling OK brings Apply back without another SetModified, because the page is still
        // marked as changed.
        sheet.EnableOKButton(true);
        applyOkOn = apply->isEnabled();
        // Escape cancels the sheet, so the changed page is not saved.
        QTest::keyClick(sheet.m_hWnd, Qt::Key_Escape);
    });
    EXPECT_FALSE(applyAtStart);
    EXPECT_TRUE(okOff);
    EXPECT_FALSE(applyWhileOkOff);
    EXPECT_TRUE(modifiedWhileOff);
    EXPECT_TRUE(applyOkOn);
    EXPECT_TRUE(sheet.IsCancelled());
    EXPECT_EQ(a.saves, 0);
}

TEST_F(Sheets, AltAndAKeySelectTheTabWithThatQuickKey)
{
    CGenericPropertySheet sheet(false, ZKString("Member"));
    TextPage a(&sheet, IDD_FIRST, &stores[0]);
    TextPage b(&sheet, IDD_FIRST + 1, &stores[1]);
    TextPage c(&sheet, IDD_FIRST + 2, &stores[2]);
    for (TextPage *p : {&a, &b, &c}) {
        sheet.AddPage(p);
    }
    int afterF = -1, afterDigit = -1, afterSpace = -1, afterG = -1;
    BOOL unknown = TRUE, blank = TRUE;
    run(sheet, [&](QWidget *w) {
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
        afterF = sheet.GetActiveIndex();
        // Sent to the edit on the page now active: the quick keys must work while the focus is
        // inside a page.
        QTest::keyClick(editOf(b), Qt::Key_2, Qt::AltModifier);
        afterDigit = sheet.GetActiveIndex();
        // The caption "Card &2" contains a blank, but just the marked character counts, so the
        // active tab stays at 2.
        QTest::keyClick(w, Qt::Key_Space, Qt::AltModifier);
        afterSpace = sheet.GetActiveIndex();
        // A small g finds "&General": letters match in either case.
        afterG = sheet.CheckQuickKey('g') ? sheet.GetActiveIndex() : -1;
        unknown = sheet.CheckQuickKey('Z');
        blank = sheet.CheckQuickKey(' ');
        sheet.PressButton(IDCANCEL);
    });
    EXPECT_EQ(afterF, 1);
    EXPECT_EQ(afterDigit, 2);
    EXPECT_EQ(afterSpace, 2);
    EXPECT_EQ(afterG, 0);
    EXPECT_FALSE(unknown);
    EXPECT_FALSE(blank);
}

TEST_F(Sheets, OwnedPagesGoWithTheSheetAndTheOthersStay)
{
    bool ownedGone = false, keptGone = false;
    // The flags are declared before the page that writes to them in its destructor, so they
    // outlive it.
    auto kept = std::make_unique<TextPage>(nullptr, IDD_FIRST, &stores[0], &keptGone);
    {
        CGenericPropertySheet sheet(false, ZKString("Pages"));
        // With true the sheet takes over the page and deletes it at the end of this block, though
        // it was never run. With false the page stays with its unique_ptr, and AddPage merely
        // makes the sheet its parent.
        sheet.AddPage(new TextPage(&sheet, IDD_FIRST + 1, &stores[1], &ownedGone), true);
        sheet.AddPage(kept.get(), false);
        EXPECT_EQ(kept->GetParent(), &sheet);
    }
    EXPECT_TRUE(ownedGone);
    EXPECT_FALSE(keptGone);
}

TEST_F(Sheets, ABackgroundColourOrPictureIsPaintedBehindThePages)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("back.png");
    QImage green(40, 40, QImage::Format_RGB32);
    // One flat colour, so the pixel does not depend on which part of the picture lies behind it.
    green.fill(QColor(0, 200, 0));
    ASSERT_TRUE(green.save(picture));

    struct Case {
        const char *name;
        COLORREF colour;
        bool withPicture;
        QColor expected;
    } cases[] = {
        {"colour", RGB(200, 0, 0), false, QColor(200, 0, 0)},
        {"picture", ZK_COLOR_NONE, true, QColor(0, 200, 0)},
        {"transparent with a picture", ZK_COLOR_TRANSPARENT, true, QColor(0, 200, 0)},
    };
    for (const auto &k : cases) {
        CGenericPropertySheet sheet(false, ZKString("Looks"));
        TextPage a(&sheet, IDD_FIRST, &stores[0]);
        sheet.AddPage(&a);
        // Colour and picture are set before the sheet runs. The third case shows that a
        // transparent colour lets the picture through.
        sheet.SetBGColor(k.colour);
        if (k.withPicture) {
            ASSERT_TRUE(sheet.SetBGImage(fromQString(picture)));
        }
        QColor pixel;
        run(sheet, [&](QWidget *w) {
            const QImage shot = w->grab().toImage();
            // Just below the page's edit, inside the page.
            QLineEdit *edit = editOf(a);
            // The point is half the edit's width across and three pixels past its height,
            // converted to the window's coordinates because the whole window was grabbed.
            const QPoint inside = edit->mapTo(w, QPoint(edit->width() / 2, edit->height() + 3));
            pixel = shot.pixelColor(inside);
            sheet.PressButton(IDCANCEL);
        });
        EXPECT_EQ(pixel, k.expected) << k.name;
    }
}

// Puts a help file path on the application and catches what would be opened.
class HelpFile {
public:
    explicit HelpFile(const QString &path)
    {
        m_app = AfxGetApp();
        // Uses the running application if there is one; otherwise it makes its own, which m_own
        // frees with this object.
        if (!m_app) {
            m_own = std::make_unique<CWinApp>(u"sheet_tests");
            m_app = m_own.get();
        }
        m_saved = m_app->m_pszHelpFilePath;
        m_app->m_pszHelpFilePath = fromQString(path);
        // The opener notes the address and reports success, so no browser starts. It holds this
        // object's pointer, so the destructor has to put the previous opener back.
        m_previous = setHtmlLinkOpener([this](const QUrl &url) {
            opened.push_back(url);
            return true;
        });
    }
    ~HelpFile()
    {
        setHtmlLinkOpener(m_previous);
        m_app->m_pszHelpFilePath = m_saved;
    }
    std::vector<QUrl> opened;

private:
    CWinApp *m_app = nullptr;
    std::unique_ptr<CWinApp> m_own;
    CString m_saved;
    HtmlLinkOpener m_previous;
};

TEST_F(Sheets, HelpOpensAnExistingHtmlHelpFileAsALocalFileAndNothingElse)
{
    QTemporaryDir dir;
    // The capital letters in the extension check that it is recognised in either case.
    const QString help = dir.filePath("Index.HTML");
    {
        // The inner block closes the file before the sheet looks for it.
        QFile f(help);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    setHtmlLinkFolders({fromQString(dir.path())});
    struct Case {
        const char *name;
        QString path;
        bool opens;
    } cases[] = {
        {"existing file", help, true},
        {"missing file", dir.filePath("missing.html"), false},
        {"a command in the name", QString("xterm -e true; ") + help, false},
        {"no html", dir.filePath("club.chm"), false},
        {"no path", QString(), false},
    };
    // A new HelpFile per case starts with an empty list. It is declared before the sheet, so the
    // opener stays in place until the sheet is gone.
    for (const auto &k : cases) {
        HelpFile file(k.path);
        CGenericPropertySheet sheet(false, ZKString("Help"));
        TextPage a(&sheet, IDD_FIRST, &stores[0]);
        sheet.AddPage(&a);
        run(sheet, [&](QWidget *) {
            // Help is asked for twice, by F1 in a page's edit and by the ID_HELP command, hence
            // two openings or none.
            QTest::keyClick(editOf(a), Qt::Key_F1);
            sheet.SendMessage(WM_COMMAND, ID_HELP, 0);
            sheet.PressButton(IDCANCEL);
        });
        // Stops the test before opened[0] is read from a list that is too short.
        ASSERT_EQ(file.opened.size(), k.opens ? 2u : 0u) << k.name;
        if (k.opens) {
            EXPECT_EQ(file.opened[0], QUrl::fromLocalFile(help)) << k.name;
        }
    }
    // The folder list outlasts the test, so it is emptied for the others.
    setHtmlLinkFolders({});
}

} // namespace
