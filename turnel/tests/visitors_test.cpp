// The visitor screens on a real SQLite file and on the MariaDB test server: the visitor added
// with its entry, the name search and the list of every visitor record, the list paged by its
// buttons and by the navigation keys of a real window, and the exit logged.
#include <QTest>

#include <gtest/gtest.h>

#include "DoorRelease.h"
#include "FormsTestSupport.h"
#include "MainApp.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Member.h"
#include "screens/KioskEvents.h"
#include "screens/VisitorInHandler.h"
#include "screens/VisitorOutHandler.h"

using turneltest::ScreensTest;
using zeviq::ZKString;

namespace {

// Drives the visitor entry and exit screens through the view, as a person at the kiosk would, then
// checks the state reached, its text and the rows stored. The helpers put member records in the
// database and bring the exit screen to its search or its list by way of the menu. The tests carry
// on from there with touches, typed lines or key presses. Each screen is drawn before a button or
// row on it is touched. Every test runs once for each database engine.
class Visitors : public ScreensTest {
protected:
    // The save is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value; a failed save is reported and the test goes on. The id is read after the save.
    // Passing false for visitor stores an ordinary member, which searches and lists must leave
    // out.
    int addVisitor(const char *name, const char *surname, bool visitor = true)
    {
        Member m;
        m.organisation(theApp.m_organisation.id());
        m.contact().name(ZKString(name));
        m.contact().surname(ZKString(surname));
        m.visitor(visitor);
        EXPECT_TRUE(m.save(false));
        return m.id();
    }
    // The cast gives null if the handler for this state has another type, and callers use the
    // result without a check.
    VisitorOutHandler *out()
    {
        return dynamic_cast<VisitorOutHandler *>(view.handler(CChildView::StateVisitorOut));
    }
    // A failed ASSERT here leaves only this helper, not the test that called it. The words are
    // typed only once the Search step is reached.
    void search(const char *words)
    {
        view.setState(CChildView::StateVisitorOut, 0, ZKString(), 0, 0, 0);
        draw();
        ASSERT_TRUE(touch(button(VisitorOutHandler::SearchByName).m_rect));
        ASSERT_EQ(VisitorOutHandler::Search, view.stateParam());
        type(words, true);
    }
    void list()
    {
        view.setState(CChildView::StateVisitorOut, 0, ZKString(), 0, 0, 0);
        draw();
        ASSERT_TRUE(touch(button(VisitorOutHandler::SelectFromList).m_rect));
    }
    // Keeps the handler's own order, so comparing the result checks the order of the rows as well
    // as their surnames.
    std::vector<std::string> surnamesFound()
    {
        std::vector<std::string> names;
        for (int i = 0; i < out()->visitors().size(); ++i)
            names.push_back(out()->visitors()[i].getString("surname").toUtf8());
        return names;
    }
};

TEST_P(Visitors, AVisitorIsAddedWithEmptyNamesAndAnsweredByTypedWords)
{
    doorOn();
    theApp.m_visitorMemberType = 7;
    view.setState(CChildView::StateVisitorIn, 0, ZKString(), 0, 0, 0);
    type("", true);
    type("", true);
    type("", true);
    ASSERT_EQ(VisitorInHandler::Confirm, view.stateParam()) << "empty names are accepted";
    // A word that is neither yes nor no must leave the question standing, so a typing slip neither
    // adds nor cancels the visitor.
    type("perhaps", true);
    EXPECT_EQ(VisitorInHandler::Confirm, view.stateParam()) << "other text is ignored";
    type("n", true);
    EXPECT_EQ(CChildView::StateWarning, view.stateIndex());
    EXPECT_EQ("Visitor Cancelled", view.m_stateText.toUtf8());
    EXPECT_EQ(0, count("select count(*) from member"));
    EXPECT_EQ(DoorState::Locked, theApp.m_doorRelease.getWantedState());

    view.setState(CChildView::StateVisitorIn, 0, ZKString(), 0, 0, 0);
    type("Mr", true);
    type("Tom", true);
    type("Dunn", true);
    type("yes", true);
    EXPECT_EQ(CChildView::StateSuccess, view.stateIndex());
    EXPECT_EQ("Visitor Added and Entry Logged", view.m_stateText.toUtf8());
    Member stored;
    ASSERT_TRUE(stored.load(view.m_member.id(), theApp.m_organisation.id()));
    EXPECT_TRUE(stored.visitor());
    // 7 was put in m_visitorMemberType above, which shows that the new record takes its type from
    // that setting.
    EXPECT_EQ(7, stored.type());
    EXPECT_EQ(zeviq::ZKDate(10, 3, 2026), stored.expires());
    EXPECT_EQ("Dunn", stored.getString("surname").toUtf8());
    EXPECT_EQ(1, count("select count(*) from visitlog where logcode = 1 and member = " +
                       std::to_string(stored.id())));
    EXPECT_EQ(DoorState::Releasing, theApp.m_doorRelease.getWantedState());
}

TEST_P(Visitors, AVisitorWhoseSaveFailsIsNeitherLoggedNorLetIn)
{
    doorOn();
    refuseMembers();
    view.setState(CChildView::StateVisitorIn, 0, ZKString(), 0, 0, 0);
    type("Mr", true);
    type("Tom", true);
    type("Dunn", true);
    type("y", true);
    EXPECT_EQ(CChildView::StateError, view.stateIndex());
    EXPECT_EQ("The visitor could not be added - please try again", view.m_stateText.toUtf8());
    EXPECT_EQ(0, count("select count(*) from visitlog"));
    // An accepted visitor turns the wanted state to Releasing after the same doorOn() call, so
    // Locked here shows that the failed save also held back the door.
    EXPECT_EQ(DoorState::Locked, theApp.m_doorRelease.getWantedState());
}

TEST_P(Visitors, TheSearchFindsAnyWordAndOneMatchSkipsTheList)
{
    addVisitor("Ann", "Lee");
    addVisitor("Bob", "Stone");
    addVisitor("Cy", "Leeson");
    addVisitor("Dee", "Lee", false); // a member, not a visitor
    struct Case {
        const char *words;
        std::vector<std::string> found;
        int step;
    };
    // "lee" matches part of a surname, so it finds Lee and Leeson, but not Dee Lee, who is no
    // visitor. "stone  ann", with two spaces, needs only one word to match: Bob by surname, Ann by
    // first name. "bob" has one match and goes straight to Chosen. The last has a quote and a
    // percent sign and finds nobody.
    const Case cases[] = {
        {"lee", {"Lee", "Leeson"}, VisitorOutHandler::List},
        {"stone  ann", {"Lee", "Stone"}, VisitorOutHandler::List},
        {"bob", {"Stone"}, VisitorOutHandler::Chosen},
        {"o'brien%", {}, VisitorOutHandler::Search},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        search(c.words);
        if (c.found.empty()) {
            EXPECT_EQ(CChildView::StateError, view.stateIndex());
            EXPECT_EQ("No names found that match any of your search terms",
                      view.m_stateText.toUtf8());
            // The error screen has to be left first; the checks below then hold for this case too,
            // with the handler back at Search and an empty result.
            view.goToNextState();
        }
        EXPECT_EQ(CChildView::StateVisitorOut, view.stateIndex());
        EXPECT_EQ(c.step, view.stateParam());
        EXPECT_EQ(c.found, surnamesFound());
    }
    // Cancel on the one visitor found goes back to the menu.
    search("bob");
    draw();
    ASSERT_TRUE(touch(button(VisitorOutHandler::CancelButton).m_rect));
    EXPECT_EQ(VisitorOutHandler::Menu, view.stateParam());

    // The boolean and the quoted patterns come from the engine in use, so one expectation serves
    // both. The visitor test stands outside the subquery, so its "or" cannot let in ordinary
    // members.
    db::DBGeneralDatabase *db = theDabrik.getDB();
    EXPECT_EQ("where visitor = " + db->sqlBooleanString(true).toUtf8() +
                  " and id in (select id from contact where name like " +
                  db->sqlQuote("%ann%").toUtf8() + " or surname like " +
                  db->sqlQuote("%ann%").toUtf8() + ")",
              VisitorOutHandler::searchCondition("ann").toUtf8())
        << "the engine's own boolean literal";
}

TEST_P(Visitors, TheListHoldsEveryVisitorRecordAndTheExitIsLogged)
{
    const int first = addVisitor("Ann", "Lee");
    addVisitor("Bob", "Stone");
    addVisitor("Dee", "Moss", false);
    ASSERT_TRUE(kioskevents::logVisit(first, 0, kioskevents::Entry)) << "one of them inside";
    list();
    ASSERT_EQ(VisitorOutHandler::List, view.stateParam());
    EXPECT_EQ((std::vector<std::string>{"Lee", "Stone"}), surnamesFound())
        << "inside or not, every visitor record";
    draw();
    ASSERT_EQ(2, out()->rowsShown());
    ASSERT_TRUE(touch(button(VisitorOutHandler::PageDown).m_rect));
    EXPECT_EQ(0, out()->firstRow()) << "a list shorter than a page does not move";
    draw();
    // With the first row still 0, index 1 is Bob Stone, who has no entry logged. His exit must be
    // accepted all the same, and the count below looks for a member other than Ann.
    ASSERT_TRUE(touch(out()->rowRects()[1]));
    ASSERT_EQ(VisitorOutHandler::Chosen, view.stateParam());
    draw();
    ASSERT_TRUE(touch(button(VisitorOutHandler::LogExit).m_rect));
    EXPECT_EQ(CChildView::StateSuccess, view.stateIndex());
    EXPECT_EQ("Visitor Exit Logged", view.m_stateText.toUtf8());
    EXPECT_EQ(1, count("select count(*) from visitlog where logcode = 2 and member <> " +
                       std::to_string(first)));
    EXPECT_EQ(2, count("select count(*) from member where visitor = " +
                       theDabrik.getDB()->sqlBooleanString(true).toUtf8()))
        << "the visitor keeps its record";

    // With no where clause this clears the flag on every record. Ann's entry stays in the log, so
    // the message that follows depends on the flag and not on who is logged as inside.
    exec("update member set visitor = " + theDabrik.getDB()->sqlBooleanString(false).toUtf8());
    list();
    EXPECT_EQ(CChildView::StateError, view.stateIndex());
    EXPECT_EQ("There are no visitors present", view.m_stateText.toUtf8());
}

TEST_P(Visitors, TheListPagesOnTheNavigationKeysAndNotOnTypedCharacters)
{
    // The surnames run from V100 to V129, all of one length, so sorting them as text gives the
    // same order as their numbers.
    for (int i = 0; i < 30; ++i)
        addVisitor("Visitor", ("V" + std::to_string(100 + i)).c_str());
    view.m_hWnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.m_hWnd));
    list();
    ASSERT_EQ(VisitorOutHandler::List, view.stateParam());
    draw();
    const int page = out()->rowsShown();
    ASSERT_GT(page, 1);
    // Paging can only be seen if the 30 records do not all fit on one page.
    ASSERT_LT(page, 30);
    const auto key = [&](Qt::Key k) {
        QTest::keyClick(view.m_hWnd, k);
        draw();
    };
    key(Qt::Key_PageDown);
    EXPECT_EQ(page, out()->firstRow());
    EXPECT_EQ(page, out()->selectedVisitor());
    key(Qt::Key_PageUp);
    EXPECT_EQ(0, out()->firstRow());
    key(Qt::Key_End);
    // End selects the last record and keeps the page full: with 12 rows to a page, row 18 would be
    // at the top and row 29 at the bottom.
    EXPECT_EQ(29, out()->selectedVisitor());
    EXPECT_EQ(30 - page, out()->firstRow());
    key(Qt::Key_Home);
    EXPECT_EQ(0, out()->selectedVisitor());
    EXPECT_EQ(0, out()->firstRow());
    key(Qt::Key_Down);
    EXPECT_EQ(1, out()->selectedVisitor());
    key(Qt::Key_Up);
    EXPECT_EQ(0, out()->selectedVisitor());

    // The codes of these characters equal the Windows virtual key codes of Page Up, Page Down,
    // End, Home, Up and Down, in that order. Mistaking a character for a key would let '"', '#' or
    // '(' move the selection off row 0.
    for (char typed : {'!', '"', '#', '$', '&', '('}) {
        SCOPED_TRACE(typed);
        QTest::keyClick(view.m_hWnd, typed);
        EXPECT_EQ(0, out()->firstRow());
        EXPECT_EQ(0, out()->selectedVisitor());
        EXPECT_EQ(VisitorOutHandler::List, view.stateParam());
    }
    EXPECT_EQ("", view.m_input.toUtf8()) << "the list keeps typed characters from the line";
}

INSTANTIATE_TEST_SUITE_P(Engines, Visitors, ::testing::Values("sqlite", "mariadb"),
                         turneltest::engineName);

} // namespace
