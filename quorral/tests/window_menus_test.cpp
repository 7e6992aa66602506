// The document windows' own menus and keys in the main window, used as an operator uses them:
// the points and reward desks' switches on their menu, a card window's F9 and Ctrl+P, and the
// member page's F9; the main menu back once the window goes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "CardTestSupport.h"
#include "MainFrame.h"
#include "QMX.h"
#include "cards/SelectMultiplePassesDialog.h"
#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "fennick/SelectMultipleContactsDialog.h"
#include "members/MemberWizard.h"
#include "mfc/CDialog.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"
#include "points/LogDeskView.h"
#include "zeviq/ZKRegistry.h"

using zeviq::ZKString;

namespace {

// Drives the running program through its menu bar and keyboard, checking that an open document
// window puts its own popup first on the main window's bar and that the bar reverts once the
// window closes. The helpers read the bar afresh on each call, so a test can compare it before,
// during and after a window's life. Dialogs are modal, so the answer to one is set up before the
// key or command that opens it. A window's frame is found only while its template holds exactly
// one document, so each test closes what it opened.
class WindowMenus : public quorraltest::CardOffice {
protected:
    void SetUp() override
    {
        // Both modules are switched on before the base SetUp starts the program, so that it starts
        // with the points and reward desks available.
        install.module(QMX::ModuleLoyaltyPoints, true);
        install.module(QMX::ModuleLoyaltyRewards, true);
        quorraltest::CardOffice::SetUp();
    }

    QMenuBar *bar() const { return office->frame()->mainWindow()->menuBar(); }
    QStringList titles() const
    {
        QStringList list;
        for (QAction *a : bar()->actions())
            list << a->text();
        return list;
    }
    // The items of the menu bar's first popup as it is about to show, as text and state.
    struct Item {
        QString text;
        bool enabled;
        bool checked;
        // Borrowed from the popup, while the text and flags beside it are a snapshot; after a
        // choice the menu has to be read again to see new states.
        QAction *action;
    };
    std::vector<Item> firstMenu()
    {
        QMenu *popup = bar()->actions().at(0)->menu();
        // Announces the popup without opening it, so its handlers can bring the items up to date;
        // reading the actions before this could give stale ticks and enabled states.
        emit popup->aboutToShow();
        std::vector<Item> items;
        for (QAction *a : popup->actions())
            if (!a->isSeparator())
                items.push_back({a->text(), a->isEnabled(), a->isChecked(), a});
        return items;
    }
    // Chooses the first popup's item, as its keyboard letter or a click does.
    void choose(const QString &text)
    {
        for (const Item &item : firstMenu())
            if (item.text == text) {
                item.action->trigger();
                QApplication::processEvents();
                // Stops at the first match, so the remaining snapshot is not used after the
                // trigger may have changed the menu.
                return;
            }
        ADD_FAILURE() << "no item " << text.toStdString();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *window = office->frame()->m_hWnd;
        window->activateWindow();
        // A failed assertion here leaves only this helper; the calling test goes on without the
        // key having been sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, 60000));
        QWidget *focus = QApplication::focusWidget();
        // The key goes to the focused child when there is one, as real typing would, and to the
        // main window otherwise.
        QTest::keyClick(focus ? focus : window, k, modifiers);
        QApplication::processEvents();
    }
    static CFrameWnd *frameOf(CMultiDocTemplate *docTemplate)
    {
        const auto docs = docTemplate->documents();
        // Null stands for no document, several documents or a document without a view, so callers
        // assert on the result before using it.
        if (docs.size() != 1 || docs.front()->views().empty())
            return nullptr;
        return docs.front()->views().front()->GetParentFrame();
    }
    static void closeAll(CMultiDocTemplate *docTemplate)
    {
        // Works on its own copy of the list, because closing a document takes it off the
        // template's list and would upset a loop over the original.
        const auto docs = docTemplate->documents();
        for (CDocument *doc : docs)
            doc->OnCloseDocument();
        QApplication::processEvents();
    }
    // Whether the next modal dialog, opened by the action, is a Dialog; it is cancelled.
    template <typename Dialog>
    bool opensModal(const std::function<void()> &action)
    {
        // The handler writes to this local by reference, so the dialog has to open and be answered
        // while action() runs. The flag stays false when a dialog of another type appears.
        bool seen = false;
        quorraltest::answerDialog([&seen](QWidget *modal) {
            seen = dynamic_cast<Dialog *>(CWnd::FromHandlePermanent(modal)) != nullptr;
        });
        action();
        return seen;
    }
};

TEST_P(WindowMenus, EachDeskShowsItsSwitchesOnItsOwnMenuAndTheMainMenuComesBack)
{
    // Taken before a desk opens, as the baseline for the popups that follow the desk's own and for
    // the bar after closing.
    const QStringList mainMenu = titles();
    ASSERT_EQ(mainMenu.value(0), "&File");
    const auto stored = [](const char *key) {
        // The default of -1 tells a switch that was never written from one stored as 0 or 1.
        return theAppConfig.getRegistryInteger("qmx/views", key, -1, zeviq::ZKRegistryCurrentUser);
    };
    const struct {
        const char *name;
        void (QMX::*open)();
        CMultiDocTemplate *(QMX::*docTemplate)() const;
        bool organisation;
    } desks[] = {{"points", &QMX::OpenPointsLog, &QMX::pointsLogTemplate, true},
                 {"reward", &QMX::OpenRewardLog, &QMX::rewardLogTemplate, false}};
    // Mirrors the stored clear-location switch, which both desks share. At 0 the points desk must
    // show "Set location" enabled and ticked; choosing "Clear location" makes it 1, so the reward
    // desk must open with "Set location" disabled and "Clear location" ticked, and choosing it
    // there brings it back to 0.
    int clear = 0;
    for (const auto &desk : desks) {
        SCOPED_TRACE(desk.name);
        (theApp.*desk.open)();
        QApplication::processEvents();
        CFrameWnd *frame = frameOf((theApp.*desk.docTemplate)());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->m_hWnd->windowTitle().toStdString(), "Log Member Visit");
        {
            CCmdUI ui(LogDeskView::IdSetFacilityDefault);
            // Asks only for the facility switch's state, not for the command itself; the check
            // further down that its setting is still -1 would fail if this had stored anything.
            office->frame()->OnCmdMsg(LogDeskView::IdSetFacilityDefault, CN_UPDATE_COMMAND_UI, &ui);
        }
        EXPECT_EQ(titles().value(0), "&View");
        EXPECT_EQ(titles().mid(1), mainMenu) << "the main menu's popups follow";

        const std::vector<Item> items = firstMenu();
        // Separators are not counted, so the indexes below match the expected table row by row.
        ASSERT_EQ(items.size(), 6u);
        const struct {
            const char *text;
            bool enabled;
            bool checked;
        } expected[] = {{"S&et organisation to default after entry", true, true},
                        {"S&et facility to default after entry", true, true},
                        {"&Set location to default after entry", clear == 0, clear == 0},
                        {"&Clear location after entry", true, clear == 1},
                        {"R&equire a non-blank location", true, false},
                        {"&Refresh\tF5", true, false}};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(items[i].text.toStdString(), expected[i].text);
            if (i == 0 && !desk.organisation)
                continue; // not the reward desk's switch
            EXPECT_EQ(items[i].enabled, expected[i].enabled) << expected[i].text;
            // A tick counts only on an enabled item, so a disabled item that keeps its tick
            // compares equal to an unticked one.
            EXPECT_EQ(items[i].checked && items[i].enabled,
                      expected[i].checked && expected[i].enabled)
                << expected[i].text;
        }

        choose("&Clear location after entry");
        clear = 1 - clear;
        EXPECT_EQ(stored("ClearLocationAfterEntry"), clear);
        EXPECT_EQ(firstMenu()[3].checked, clear == 1);
        EXPECT_EQ(stored("DefaultFacilityAfterEntry"), -1) << "no other switch moved";
        if (!desk.organisation) {
            choose("S&et organisation to default after entry");
            // On the reward desk the organisation item is listed, but choosing it must leave the
            // setting unwritten.
            EXPECT_EQ(stored("DefaultOrganisationAfterEntry"), -1);
        }

        qobject_cast<QMdiSubWindow *>(frame->m_hWnd)->close(); // the window's close box
        QApplication::processEvents();
        EXPECT_TRUE((theApp.*desk.docTemplate)()->documents().empty());
        EXPECT_EQ(titles(), mainMenu);
    }
}

TEST_P(WindowMenus, CardWindowsKeysEditTheirListAndPrint)
{
    const struct {
        const char *name;
        unsigned command;
        CMultiDocTemplate *(QMX::*docTemplate)() const;
        const char *menu;
    } windows[] = {{"passes", QMX::IdPrintPasses, &QMX::passCardTemplate, "&Passes"},
                   {"membership cards", QMX::IdPhotoIds, &QMX::membershipCardTemplate, "&Cards"}};
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        // The dialog type is a template argument fixed at compile time, so the two windows need
        // separate calls, selected by this flag.
        const bool passes = w.command == QMX::IdPrintPasses;
        // Each window opens after its list was confirmed.
        quorraltest::answerDialog([](QWidget *modal) {
            if (auto *d = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(modal)))
                d->EndDialog(IDOK);
        });
        command(w.command);
        QApplication::processEvents();
        CFrameWnd *frame = frameOf((theApp.*w.docTemplate)());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(titles().value(0).toStdString(), w.menu);

        const bool listed =
            passes ? opensModal<SelectMultiplePassesDialog>([&] { key(Qt::Key_F9); })
                   : opensModal<SelectMultipleContactsDialog>([&] { key(Qt::Key_F9); });
        EXPECT_TRUE(listed) << "F9 edits the window's list";

        bool asked = false;
        quorraltest::answerPrintDialog(false, &asked);
        key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(asked) << "Ctrl+P prints";

        // Closed before the next pass, so that the bar is back to the main menu when the second
        // window opens.
        closeAll((theApp.*w.docTemplate)());
        EXPECT_EQ(titles().value(0), "&File");
    }
}

TEST_P(WindowMenus, TheMemberPagesF9OpensTheMemberSheet)
{
    Contact contact;
    contact.name(ZKString("Grace"));
    contact.surname(ZKString("Hopper"));
    // Saved before the page is opened, because the page is asked for by the contact's id.
    ASSERT_TRUE(contact.save(false));
    theApp.OpenMemberPage(contact.id());
    QApplication::processEvents();
    ASSERT_NE(frameOf(theApp.memberPageTemplate()), nullptr);
    EXPECT_EQ(titles().value(0), "&Member");
    EXPECT_TRUE(opensModal<MemberWizard>([&] { key(Qt::Key_F9); }));
    closeAll(theApp.memberPageTemplate());
    EXPECT_EQ(titles().value(0), "&File");
}

// Parameterised tests run only once instantiated; the lambda makes the engine's name the test's
// suffix, as in Engines/WindowMenus.CardWindowsKeysEditTheirListAndPrint/sqlite, so a further
// value must also be a valid test name of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, WindowMenus, ::testing::Values("sqlite"),
                         [](const auto &info) { return info.param; });

} // namespace
