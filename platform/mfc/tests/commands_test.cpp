// Command routing in an MDI frame made from document templates: update handlers at menu
// opening, accelerators, view before frame before application, and hints to all views.
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "mfc/CDocTemplate.h"
#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "mfc/Resources.h"
#include "zeviq/ZKResource.h"

namespace {

// The numbers 128 and 129 also occur as text in the string table that SetUp loads, and must change
// together with it.
constexpr UINT IDR_MAIN = 128;
constexpr UINT IDR_DOC = 129;
constexpr UINT IDR_CARDS = 130;
constexpr UINT ID_MODE_AUTO = 30001;
constexpr UINT ID_MODE_ENTRY = 30002;
constexpr UINT ID_MODE_EXIT = 30003;
constexpr UINT ID_UNHANDLED = 30005;
constexpr UINT ID_EDIT_LIST = 30010;

// The view running ID_MODE_AUTO counts under 30001 * 10 + 1 = 300011. The last digit keeps
// handlers of one command apart, and a key never counted reads as 0.
std::map<UINT, int> calls; // who ran which command: id * 10 + 1 view, 2 doc, 3 frame, 4 app

// The command handlers count without looking at refuse, so a count of 0 in a test shows that the
// update handler stopped the command before it got here.
class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    bool refuse = false;
    TestDoc()
    {
        for (UINT id : {ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
            AddCommand(id, [id] { ++calls[id * 10 + 2]; });
            // Captures this and not the flag's value, so a test can change refuse after
            // construction and the next update sees it.
            AddCommandUpdate(id, [this](CCmdUI *ui) { ui->Enable(!refuse); });
        }
    }
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    // ID_MODE_AUTO is handled by the main frame too, which lets the tests see that the view comes
    // first.
    TestView()
    {
        AddCommand(ID_MODE_AUTO, [] { ++calls[ID_MODE_AUTO * 10 + 1]; });
        AddCommand(ID_EDIT_LIST, [] { ++calls[ID_EDIT_LIST * 10 + 1]; });
    }
};
IMPLEMENT_DYNCREATE(TestView, CView)

class TestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(TestChild)
};
IMPLEMENT_DYNCREATE(TestChild, CMDIChildWnd)

class TestMainFrame : public CMDIFrameWnd {
public:
    // Overlaps with the view on ID_MODE_AUTO and with the application on ID_MODE_ENTRY.
    // ID_NEXT_PANE has its handler here so that a wrongly chosen second F6 entry would show up in
    // calls.
    TestMainFrame()
    {
        for (UINT id : {ID_MODE_AUTO, ID_MODE_ENTRY, ID_NEXT_PANE}) {
            AddCommand(id, [id] { ++calls[id * 10 + 3]; });
        }
    }
};

// ID_MODE_EXIT has no other handler, so it must travel the whole route, while ID_MODE_ENTRY should
// be caught by the frame before it gets here.
class TestApp : public CWinApp {
public:
    TestApp() : CWinApp(u"Command test")
    {
        AddCommand(ID_MODE_EXIT, [] { ++calls[ID_MODE_EXIT * 10 + 4]; });
        AddCommand(ID_MODE_ENTRY, [] { ++calls[ID_MODE_ENTRY * 10 + 4]; });
    }
};

class FrameCommands : public ::testing::Test {
protected:
    // The resources come first because LoadFrame and the document template look them up by id, and
    // the documents last because they open inside the frame.
    void SetUp() override
    {
        calls.clear();
        // The doubled backslash keeps a literal backslash and n inside an entry, where they
        // separate its parts; the plain newline ends the entry.
        strings.loadFromString("128 = Kiosk\\nKiosk\n129 = Member\\nMembers\n");
        auto &res = mfc::ResourceModule::program();
        // The module is one object for the whole process, so entries from an earlier test would
        // otherwise still be there.
        res.clear();
        // Tests address popups and items by position: File is 0 and Save is item 1 in it.
        // Reordering the entries means changing those indexes.
        res.addMenu(IDR_MAIN, {{"&File",
                                0,
                                {{"&Close", ID_FILE_CLOSE},
                                 {"&Save\tCtrl+S", ID_FILE_SAVE},
                                 {"Save &As...", ID_FILE_SAVE_AS},
                                 {},
                                 {"Nobody", ID_UNHANDLED}}},
                               {"&Mode",
                                0,
                                {{"Automatic\tF6", ID_MODE_AUTO},
                                 {"Entry\tF7", ID_MODE_ENTRY},
                                 {"Exit\tF8", ID_MODE_EXIT}}}});
        // VK_F1 + 5 is F6. It is listed twice without modifiers, first for ID_MODE_AUTO and later
        // for ID_NEXT_PANE, to test that the earlier entry wins.
        res.addAccelerators(IDR_MAIN, {{FVIRTKEY, VK_F1 + 5, ID_MODE_AUTO},
                                       {FVIRTKEY, VK_F1 + 6, ID_MODE_ENTRY},
                                       {FVIRTKEY, VK_F1 + 7, ID_MODE_EXIT},
                                       {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
                                       {FVIRTKEY, VK_F1 + 5, ID_NEXT_PANE},
                                       {FVIRTKEY | FSHIFT, VK_F1 + 5, ID_PREV_PANE}});
        // An empty menu, with no accelerators under this id: a child of this template shows the
        // frame's menu and uses its keys.
        res.addMenu(IDR_DOC, {});
        app = std::make_unique<TestApp>();
        frame = new TestMainFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MAIN));
        app->m_pMainWnd = frame;
        docTemplate = new CMultiDocTemplate(IDR_DOC, RUNTIME_CLASS(TestDoc),
                                            RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView));
        app->AddDocTemplate(docTemplate);
        frame->ShowWindow(SW_SHOW);
        frame->m_hWnd->activateWindow();
        // Activation is asynchronous on most desktops, and simulated keys need an active window
        // with a focus to go to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame->m_hWnd));
        // A null path opens a new, untitled document.
        refusing = static_cast<TestDoc *>(docTemplate->OpenDocumentFile(nullptr));
        accepting = static_cast<TestDoc *>(docTemplate->OpenDocumentFile(nullptr));
        ASSERT_TRUE(refusing && accepting);
        // Set after opening, so both documents are created under the same conditions and differ
        // just in this flag.
        refusing->refuse = true;
    }
    void TearDown() override
    {
        // An assertion failing in SetUp can leave the application without a main window, and
        // TearDown still runs then.
        if (app && app->m_pMainWnd) {
            CWnd *main = app->m_pMainWnd;
            app->m_pMainWnd = nullptr; // closing it here is no reason to quit
            // The window goes while the application and its resources still exist, as the frame's
            // commands are routed to the application; the module is cleared last.
            main->DestroyWindow();
        }
        app.reset();
        mfc::ResourceModule::program().clear();
    }

    // Reaches the child frame through the document's first view, so the document must have one. A
    // failed ASSERT leaves just this helper; the calling test goes on, marked as failed.
    void activate(TestDoc *doc)
    {
        auto *child = doc->views().front()->GetParentFrame();
        frame->MDIActivate(child);
        // Lets queued activation events run before the active document is compared.
        QCoreApplication::processEvents();
        ASSERT_EQ(frame->GetActiveDocument(), doc);
    }

    // Opens the menu bar's popup at position as a user would, and reads its items' states.
    std::map<UINT, bool> openMenu(int position)
    {
        QMenu *popup = frame->mainWindow()->menuBar()->actions().at(position)->menu();
        // Unlike exec(), popup() returns at once, after the menu has announced that it is about to
        // show. The states read below are therefore those the update handlers have just set.
        popup->popup(QPoint(10, 10));
        std::map<UINT, bool> enabled;
        for (QAction *a : popup->actions()) {
            if (!a->isSeparator()) {
                // The command id travels with the action in its mfc_id property. Separators carry
                // no command and are skipped.
                enabled[a->property("mfc_id").toUInt()] = a->isEnabled();
            }
        }
        popup->hide();
        return enabled;
    }

    QStringList menuTitles() const
    {
        QStringList titles;
        for (QAction *a : frame->mainWindow()->menuBar()->actions()) {
            titles << a->text();
        }
        return titles;
    }

    // The key goes to the widget with the focus, as real typing would, so an accelerator must be
    // picked up from inside a view; the frame gets it when nothing has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A popup that was open may have taken the active window with it.
        frame->m_hWnd->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame->m_hWnd, 60000));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : frame->m_hWnd, key, mods);
    }

    // Must stay declared before guard, which holds its address: members are destroyed in reverse
    // order, so the guard ends while the strings still exist.
    zeviq::ZKResourceModule strings;
    zeviq::ZKResourceGuard guard{&strings};
    std::unique_ptr<TestApp> app;
    TestMainFrame *frame = nullptr;
    CMultiDocTemplate *docTemplate = nullptr;
    TestDoc *refusing = nullptr;
    TestDoc *accepting = nullptr;
};

TEST_F(FrameCommands, FrameTakesTitleAndMenuFromItsResourceAndAMissingOneFails)
{
    EXPECT_EQ(frame->GetWindowText(), CString("Kiosk"));
    // File and Mode, the two popups stored under IDR_MAIN.
    EXPECT_EQ(frame->mainWindow()->menuBar()->actions().size(), 2);
    auto *other = new CFrameWnd;
    // No resource is stored under 999.
    EXPECT_FALSE(other->LoadFrame(999));
    EXPECT_FALSE(other->IsWindow());
    // No window was made, so the object is still the test's to delete.
    delete other;
}

TEST_F(FrameCommands, RefusedFileCommandsAreGreyedWhenTheMenuOpensAndComeBackForAnotherView)
{
    activate(refusing);
    auto state = openMenu(0);
    EXPECT_FALSE(state[ID_FILE_CLOSE]);
    EXPECT_FALSE(state[ID_FILE_SAVE]);
    EXPECT_FALSE(state[ID_FILE_SAVE_AS]);
    EXPECT_FALSE(state[ID_UNHANDLED]) << "a command without a handler is greyed";

    // The same menu is opened again with the other document active, which shows that the states
    // are worked out anew at each opening and not kept from the last one.
    activate(accepting);
    state = openMenu(0);
    EXPECT_TRUE(state[ID_FILE_CLOSE]);
    EXPECT_TRUE(state[ID_FILE_SAVE]);
    EXPECT_TRUE(state[ID_FILE_SAVE_AS]);
    EXPECT_FALSE(state[ID_UNHANDLED]);
}

TEST_F(FrameCommands, AcceleratorsOfRefusedCommandsDoNothing)
{
    activate(refusing);
    press(Qt::Key_S, Qt::ControlModifier);
    // The key is bound and the handler exists, so the refusing update handler is what keeps the
    // count at 0.
    EXPECT_EQ(calls[ID_FILE_SAVE * 10 + 2], 0);
    activate(accepting);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(calls[ID_FILE_SAVE * 10 + 2], 1);
}

TEST_F(FrameCommands, FunctionKeysRunTheirCommandsAlongTheRouteAndTheFirstEntryOfAKeyWins)
{
    // The view of this document is the start of the route. F6 stops there, F7 passes it and stops
    // at the frame, and F8 passes both and ends at the application.
    activate(accepting);
    press(Qt::Key_F6);
    press(Qt::Key_F7);
    press(Qt::Key_F8);
    EXPECT_EQ(calls[ID_MODE_AUTO * 10 + 1], 1) << "the view handles F6's command";
    EXPECT_EQ(calls[ID_MODE_AUTO * 10 + 3], 0) << "so the frame never sees it";
    EXPECT_EQ(calls[ID_NEXT_PANE * 10 + 3], 0) << "F6's second entry never runs";
    EXPECT_EQ(calls[ID_MODE_ENTRY * 10 + 3], 1) << "the frame before the application";
    EXPECT_EQ(calls[ID_MODE_ENTRY * 10 + 4], 0);
    EXPECT_EQ(calls[ID_MODE_EXIT * 10 + 4], 1) << "the application last";
}

TEST_F(FrameCommands, ChoosingAMenuItemSendsItsCommand)
{
    activate(accepting);
    QMenu *popup = frame->mainWindow()->menuBar()->actions().at(0)->menu();
    popup->popup(QPoint(10, 10));
    QAction *save = popup->actions().at(1);
    ASSERT_TRUE(save->isEnabled());
    // Clicks the place where Save is drawn instead of triggering the action, so the popup's own
    // mouse handling is tested too.
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(save).center());
    EXPECT_EQ(calls[ID_FILE_SAVE * 10 + 2], 1);
}

TEST_F(FrameCommands, AChildFramesOwnMenuAndKeysHoldWhileItIsActive)
{
    auto &res = mfc::ResourceModule::program();
    // F6 means Exit here but Automatic in the frame's table, so the counts tell which table was
    // used. F9 is missing from the frame's table and F7 from this one.
    res.addMenu(IDR_CARDS,
                {{"&Cards", 0, {{"&Edit List\tF9", ID_EDIT_LIST}, {"E&xit\tF6", ID_MODE_EXIT}}}});
    res.addAccelerators(IDR_CARDS,
                        {{FVIRTKEY, VK_F1 + 8, ID_EDIT_LIST}, {FVIRTKEY, VK_F1 + 5, ID_MODE_EXIT}});
    auto *cardsTemplate = new CMultiDocTemplate(IDR_CARDS, RUNTIME_CLASS(TestDoc),
                                                RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView));
    app->AddDocTemplate(cardsTemplate);
    auto *cards = static_cast<TestDoc *>(cardsTemplate->OpenDocumentFile(nullptr));
    ASSERT_TRUE(cards);
    const QStringList mainMenu{"&File", "&Mode"};

    activate(cards);
    // The child's menu replaces the frame's bar instead of being added to it.
    EXPECT_EQ(menuTitles(), QStringList{"&Cards"});
    press(Qt::Key_F9);
    EXPECT_EQ(calls[ID_EDIT_LIST * 10 + 1], 1);
    press(Qt::Key_F6);
    EXPECT_EQ(calls[ID_MODE_EXIT * 10 + 4], 1) << "the child's F6 wins over the frame's";
    EXPECT_EQ(calls[ID_MODE_AUTO * 10 + 1], 0);
    press(Qt::Key_F7);
    EXPECT_EQ(calls[ID_MODE_ENTRY * 10 + 3], 1) << "a key the child lacks is the frame's";
    QMenu *popup = frame->mainWindow()->menuBar()->actions().at(0)->menu();
    popup->popup(QPoint(10, 10));
    QAction *edit = popup->actions().at(0);
    ASSERT_TRUE(edit->isEnabled());
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(edit).center());
    EXPECT_EQ(calls[ID_EDIT_LIST * 10 + 1], 2) << "its menu's items run through the route";

    activate(accepting);
    EXPECT_EQ(menuTitles(), mainMenu) << "a child without a menu shows the frame's";
    press(Qt::Key_F9);
    press(Qt::Key_F6);
    // Still 2, from the key and the click above: with this child active F9 has no entry. F6 is
    // back to the frame's ID_MODE_AUTO, which the view handles.
    EXPECT_EQ(calls[ID_EDIT_LIST * 10 + 1], 2);
    EXPECT_EQ(calls[ID_MODE_AUTO * 10 + 1], 1);

    activate(cards);
    EXPECT_EQ(menuTitles(), QStringList{"&Cards"});
    // Closes the subwindow itself, as its close button would, and not the document; the document
    // is expected to go with its last view.
    qobject_cast<QMdiSubWindow *>(cards->views().front()->GetParentFrame()->m_hWnd)->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(cardsTemplate->documents().empty());
    EXPECT_EQ(menuTitles(), mainMenu);
    press(Qt::Key_F9);
    EXPECT_EQ(calls[ID_EDIT_LIST * 10 + 1], 2);

    // The old pointer belongs to the closed document, so cards is set to a new one before it is
    // used again.
    activate(cards = static_cast<TestDoc *>(cardsTemplate->OpenDocumentFile(nullptr)));
    EXPECT_EQ(menuTitles(), QStringList{"&Cards"});
    for (TestDoc *doc : {refusing, accepting, cards}) {
        doc->OnCloseDocument();
    }
    // Queued events get their turn before the area is checked for leftover subwindows.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->mdiArea()->subWindowList().empty());
    EXPECT_EQ(menuTitles(), mainMenu) << "the last child gone";
    press(Qt::Key_F6);
    // Unchanged since the child's F6 earlier in this test.
    EXPECT_EQ(calls[ID_MODE_EXIT * 10 + 4], 1);
    // With no view left on the route, the command that a view took before now reaches the frame's
    // handler.
    EXPECT_EQ(calls[ID_MODE_AUTO * 10 + 3], 1) << "F6 is the frame's again";
}

TEST_F(FrameCommands, PostedCommandIsDroppedWhileItsUpdateHandlerRefusesIt)
{
    activate(refusing);
    // The command id is in wParam, and the 0 in lParam says that no control sent it. This way in
    // uses neither menu nor key, so the refusal must be checked in the routing itself.
    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    EXPECT_EQ(calls[ID_FILE_CLOSE * 10 + 2], 0);
    activate(accepting);
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
    EXPECT_EQ(calls[ID_FILE_SAVE_AS * 10 + 2], 1);
}

TEST_F(FrameCommands, ClosingADocumentClosesItsFrameAndLeavesTheOthers)
{
    // SetUp opened two documents, so one document and one subwindow must remain.
    refusing->OnCloseDocument();
    EXPECT_EQ(docTemplate->documents().size(), 1u);
    EXPECT_EQ(docTemplate->documents().front(), accepting);
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
}

} // namespace
