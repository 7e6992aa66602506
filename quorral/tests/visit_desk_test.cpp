// The visit desk on a real database (SQLite and the test server), opened with Log Visit and
// driven through its form as the operator drives it: typed and scanned codes and Enter, the
// radio buttons, the combo boxes and filters, the column dialog, the session commands, the
// confirmation and the printout; what each leaves in the session table and in the list.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "../../fennick/tests/DialogAnswers.h"
#include "ChildProcess.h"
#include "MainFrame.h"
#include "MemberSheetSupport.h"
#include "ModalAnswer.h"
#include "OfficeTestSupport.h"
#include "PdfFiles.h"
#include "QMX.h"
#include "StartPageDoc.h"
#include "dabrik/Contact.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/Facility.h"
#include "dabrik/Member.h"
#include "dabrik/Operator.h"
#include "dabrik/Organisation.h"
#include "dabrik/TransactionCode.h"
#include "dabrik/VisitLog.h"
#include "dabrik/VisitSession.h"
#include "dorvex/DBDatabase.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/CHtmlMessageBox.h"
#include "lintrel/GGrid.h"
#include "members/MemberDoc.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardGeneral.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CPrintInfo.h"
#include "reports/SelectFieldsDialog.h"
#include "visits/ConfirmMemberEntryDialog.h"
#include "visits/LogView.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

constexpr int Pool = 3;
constexpr int Gym = 4;
constexpr int ModuleSessions = 10004;
constexpr int ModuleGuests = 10011;
constexpr int ModuleMultiMembership = 10020;
constexpr int ModulePhotos = 10013;

// Runs the event loop until the condition holds, for at most two minutes.
bool until(const std::function<bool()> &condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!condition() && std::chrono::steady_clock::now() < end)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

std::string text(const ZKString &s) { return s.toUtf8(); }

class VisitDesk : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (GetParam() == "mariadb") {
            ZK_NEED_MARIADB();
            scratch = std::make_unique<zktest::DbScratch>("mariadb");
            ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
            install.useServer(*scratch);
        }
        for (int module :
             {QMX::ModuleVisitLog, QMX::ModuleMembership, ModuleGuests, ModuleSessions})
            install.module(module, true);
        office = std::make_unique<quorraltest::RunningOffice>();
        ASSERT_TRUE(office->started());
        strings = ZKString(ZK_RESOURCE_DIR "/quorral/messages.ini");
        theFennick.addStringTable(strings, false);
        organisation = theAppConfig.getDefaultOrganisationID();
        for (auto [id, name] : {std::pair{Pool, "Pool"}, std::pair{Gym, "Gym"}}) {
            Facility facility;
            facility.id(id);
            facility.name(name);
            ASSERT_TRUE(facility.save(false));
        }
    }
    void TearDown() override
    {
        if (loggedIn)
            theAppConfig.doOperatorLogout();
        theFennick.removeStringTable(strings);
        office.reset();
        DabrikClock::reset();
    }

    int addMember(const std::string &code, const std::string &name = "Ann",
                  const std::function<void(Member &)> &adjust = nullptr)
    {
        Member member;
        member.contact().name(ZKString::fromUtf8(name));
        member.contact().surname("Lee");
        member.contact().code(ZKString::fromUtf8(code));
        member.organisation(organisation);
        member.visitquota(-1);
        if (adjust)
            adjust(member);
        EXPECT_TRUE(member.save(false)) << db::DBDatabase::lastErrorText().toUtf8();
        return member.id();
    }

    // Logs in a new operator of the back office with these rights (the Operators module on);
    // logged out again at the end of the case.
    void logIn(const std::string &name, std::initializer_list<int> rights)
    {
        quorraltest::logInOperator(install, name, rights);
        loggedIn = true;
    }

    // Opens the desk as Log Visit (F6) does; the view of its one window.
    LogView *openDesk()
    {
        office->frame()->SendMessage(WM_COMMAND, QMX::IdLogVisit, 0);
        QApplication::processEvents();
        CMultiDocTemplate *t = theApp.visitLogTemplate();
        if (!t || t->documents().empty() || t->documents().front()->views().empty())
            return nullptr;
        return dynamic_cast<LogView *>(t->documents().front()->views().front());
    }

    static QWidget *control(LogView *view, int id) { return view->GetDlgItem(id)->m_hWnd; }
    static QLineEdit *edit(LogView *view, int id)
    {
        return qobject_cast<QLineEdit *>(control(view, id));
    }

    // Types into a box as the operator does and, when asked, presses Enter.
    static void type(LogView *view, int id, const QString &typed, bool enter = false)
    {
        QLineEdit *box = edit(view, id);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void logCode(LogView *view, const QString &code) { type(view, 1610, code, true); }
    static void click(LogView *view, int id)
    {
        auto *button = qobject_cast<QAbstractButton *>(control(view, id));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
        QApplication::processEvents();
    }
    static void chooseFacility(LogView *view, int index)
    {
        auto *combo = qobject_cast<QComboBox *>(control(view, LogView::IdcFacility));
        combo->setFocus();
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
        QApplication::processEvents();
    }

    static std::string cell(LogView *view, int row, const char *title)
    {
        CColorListCtrl &list = view->list();
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            if (text(list.GetColumnTitle(c)) == title)
                return text(list.GetItemText(row, c));
        }
        return "<no column " + std::string(title) + ">";
    }
    static std::string titles(LogView *view)
    {
        std::string all;
        for (int c = 0; c < view->list().GetColumnCount(); ++c)
            all += (c ? "," : "") + text(view->list().GetColumnTitle(c));
        return all;
    }
    // The session rows as "member/organisation/facility guests", in member order.
    static std::string sessions()
    {
        zeviq::ZKArray<VisitSession> rows;
        EXPECT_TRUE(VisitSession::loadRecords(rows, ZKString(), "order by member, facility"));
        std::string picture;
        for (int i = 0; i < rows.size(); ++i)
            picture += std::to_string(rows[i].member()) + "/" +
                       std::to_string(rows[i].organisation()) + "/" +
                       std::to_string(rows[i].facility()) + " " + std::to_string(rows[i].guests()) +
                       "; ";
        return picture;
    }
    static int visitRows(const char *where = "")
    {
        zeviq::ZKArray<VisitLog> rows;
        EXPECT_TRUE(VisitLog::loadRecords(rows, *where ? "where " + ZKString(where) : ZKString(),
                                          ZKString()));
        return rows.size();
    }
    void addSession(int member, int org, int facility, int guests = 0)
    {
        VisitSession row;
        row.member(member);
        row.logcode(1);
        row.logtime(DabrikClock::now());
        row.guests(guests);
        row.setStandardLoggingParams(org, facility, "desk", "host", 0, 0, QMX::ProgramId);
        ASSERT_TRUE(row.save());
    }

    // Another program logging one visit, on copies of the installation's stores as they are.
    std::unique_ptr<zktest::ChildProcess> startLogger(int n, int member, int code)
    {
        namespace fs = std::filesystem;
        const std::string own = install.folder().file("desk" + std::to_string(n));
        if (!fs::exists(own)) {
            fs::create_directories(own);
            for (const char *store : {"user", "machine"})
                fs::copy(install.folder().file(store), own + "/" + store,
                         fs::copy_options::recursive);
        }
        std::vector<std::string> env;
        for (const std::string &entry : zktest::inheritedEnvironment())
            if (entry.rfind("ZK_REGISTRY_", 0) != 0)
                env.push_back(entry);
        env.push_back("ZK_REGISTRY_USER_DIR=" + own + "/user");
        env.push_back("ZK_REGISTRY_MACHINE_DIR=" + own + "/machine");
        return std::make_unique<zktest::ChildProcess>(
            std::vector<std::string>{QUORRAL_VISIT_LOGGER, std::to_string(member),
                                     std::to_string(code), std::to_string(organisation),
                                     std::to_string(Pool)},
            env);
    }

    quorraltest::Installation install;
    std::unique_ptr<zktest::DbScratch> scratch;
    std::unique_ptr<quorraltest::RunningOffice> office;
    ZKString strings;
    int organisation = 0;
    bool loggedIn = false;
};

TEST_P(VisitDesk, LogVisitOpensOneWindowThatLogsEntriesAndExitsTypedOrScanned)
{
    const int ann = addMember("ANN1");
    const int bob = addMember("BOB1", "Bob");
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(openDesk(), view);
    EXPECT_EQ(theApp.visitLogTemplate()->documents().size(), 1u);
    EXPECT_EQ(titles(view),
              "Entry Time,Organisation,Facility,Location,ID,Full Name,Guests,Expires,Status");
    EXPECT_EQ(view->list().GetItemCount(), 0);

    DabrikClock::set(zeviq::ZKLocalTime(2026, 3, 14, 9, 15, 0));
    chooseFacility(view, 1);
    type(view, LogView::IdcLocation, "Front desk");
    type(view, LogView::IdcGuests, "2");
    logCode(view, "ann1");
    EXPECT_EQ(sessions(), std::to_string(ann) + "/" + std::to_string(organisation) + "/3 2; ");
    ASSERT_EQ(view->list().GetItemCount(), 1);
    EXPECT_EQ(cell(view, 0, "Entry Time"), "09:15:00");
    EXPECT_EQ(cell(view, 0, "Facility"), "Pool");
    EXPECT_EQ(cell(view, 0, "Location"), "Front desk");
    EXPECT_EQ(cell(view, 0, "ID"), std::to_string(ann));
    EXPECT_EQ(cell(view, 0, "Full Name"), "Ann Lee");
    EXPECT_EQ(cell(view, 0, "Guests"), "2");
    // Logged: the typed inputs are emptied, the location and the choices stay.
    EXPECT_TRUE(edit(view, LogView::IdcMemberCode)->text().isEmpty());
    EXPECT_TRUE(edit(view, LogView::IdcGuests)->text().isEmpty());
    EXPECT_EQ(edit(view, LogView::IdcLocation)->text(), "Front desk");

    // A card's magnetic stripe typed as a reader sends it: the member of its number.
    logCode(view, ";BOB1=4912?");
    EXPECT_EQ(view->list().GetItemCount(), 2);
    EXPECT_NE(view->findRow(bob, organisation, Pool), -1);

    // Exit: the row goes at once; Auto logs an exit for one present and an entry otherwise.
    click(view, LogView::IdcExit);
    logCode(view, "ANN1");
    EXPECT_EQ(view->findRow(ann, -1, -1), -1);
    click(view, LogView::IdcAuto);
    logCode(view, "BOB1");
    logCode(view, "ANN1");
    EXPECT_EQ(sessions(), std::to_string(ann) + "/" + std::to_string(organisation) + "/3 0; ");
    EXPECT_EQ(view->list().GetItemCount(), 1);
    EXPECT_EQ(visitRows("logcode = 2"), 2);
    EXPECT_EQ(visitRows("logcode = 1"), 3);
}

TEST_P(VisitDesk, BadInputIsRefusedWithTheTypedTextShownAsText)
{
    addMember("ANN1");
    const int gone = addMember("GONE1", "Gone");
    ASSERT_TRUE(Contact::deleteByID(gone));
    TransactionCode other;
    other.code("SWIMX");
    other.description("Not a session");
    other.type(TransactionCode::TypeStandard);
    ASSERT_TRUE(other.save(false));
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);

    // Digits only in the guests box, three at most.
    type(view, LogView::IdcGuests, "a1b2345");
    EXPECT_EQ(edit(view, LogView::IdcGuests)->text(), "123");
    type(view, LogView::IdcGuests, "");

    const struct {
        const char *name;
        QString code;
        QString session;
        const char *shown; // in the message, as text
        bool kept;         // the inputs stay in the form
    } cases[] = {
        {"markup and quotes", "<B>X</B>\"'", "", "&lt;B&gt;X&lt;/B&gt;&quot;", false},
        {"control characters", QString("AN\tN1") + QChar(1), "", "No member was found", false},
        {"a 10 KB paste", QString(10240, u'A'), "", "No member was found", false},
        {"a deleted member", "GONE1", "", "GONE1", false},
        {"a session code that does not exist", "ANN1", "NOSUCH<I>", "NOSUCH&lt;I&gt;", true},
        {"a code of another type", "ANN1", "SWIMX", "Invalid session code", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        type(view, LogView::IdcSession, c.session);
        std::string shown;
        quorraltest::answerBox("OK", &shown, 60);
        // Pasted, not typed: a paste of 10 KB is one edit.
        QLineEdit *code = edit(view, LogView::IdcMemberCode);
        code->setText(c.code);
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_TRUE(until([&] { return !shown.empty(); }));
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        EXPECT_EQ(shown.find("<B>X"), std::string::npos) << shown;
        EXPECT_EQ(code->text().isEmpty(), !c.kept) << code->text().left(40).toStdString();
        EXPECT_EQ(edit(view, LogView::IdcSession)->text().isEmpty(),
                  !c.kept || c.session.isEmpty());
        EXPECT_EQ(sessions(), "");
        EXPECT_EQ(visitRows(), 0);
    }
}

TEST_P(VisitDesk, TheListFollowsTheTableTheFiltersAndTheHintsOfOtherViews)
{
    const int ann = addMember("ANN1");
    const int bob = addMember("BOB1", "Bob");
    const int cid = addMember("CID1", "Cid");
    addSession(cid, organisation, Gym);
    addSession(ann, organisation, Pool);
    addSession(bob, organisation, Pool);
    // A session whose member is gone: empty member columns, black text.
    addSession(9999, organisation, Gym);
    // Guests without a member.
    addSession(0, organisation, Pool, 3);
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    // Organisation, then facility, in the order of the table.
    ASSERT_EQ(view->list().GetItemCount(), 5);
    EXPECT_EQ(view->rows()[0].facility(), Pool);
    EXPECT_EQ(view->rows()[4].facility(), Gym);
    const int missing = view->findRow(9999, -1, -1);
    ASSERT_GE(missing, 0);
    EXPECT_EQ(cell(view, missing, "Full Name"), "");
    EXPECT_EQ(cell(view, missing, "ID"), "");
    EXPECT_EQ(view->list().GetRow(missing)->GetTextColor(true), 0u);
    const int guests = view->findRow(0, -1, -1);
    EXPECT_EQ(cell(view, guests, "Full Name"), "Guests");
    EXPECT_EQ(cell(view, guests, "Guests"), "3");

    // The facility filter with Pool chosen, written when clicked.
    chooseFacility(view, 1);
    click(view, LogView::IdcFacilityFilter);
    EXPECT_EQ(view->list().GetItemCount(), 3);
    EXPECT_EQ(theAppConfig.getRegistryInteger(QMX::OptionsSection,
                                              "LogViewShowOnlySelectedFacility", 0,
                                              zeviq::ZKRegistryCurrentUser),
              1);
    click(view, LogView::IdcFacilityFilter);
    EXPECT_EQ(view->list().GetItemCount(), 5);

    // Sessions that leave the table leave the list at the next refresh, the rows left each
    // with its own session; hint 4 refreshes, hint 5 takes the deleted contact's rows out at
    // once.
    ASSERT_TRUE(VisitSession::removeEntry(cid, organisation, Gym));
    ASSERT_TRUE(VisitSession::removeEntry(9999, organisation, Gym));
    theApp.UpdateAllViews(nullptr, 4, nullptr);
    EXPECT_EQ(view->findRow(cid, -1, -1), -1);
    EXPECT_EQ(view->findRow(9999, -1, -1), -1);
    ASSERT_EQ(view->list().GetItemCount(), 3);
    ASSERT_EQ(view->rows().size(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(view->list().GetItemData(row), static_cast<DWORD_PTR>(view->rows()[row].member()))
            << row;
    EXPECT_EQ(cell(view, view->findRow(bob, -1, -1), "Full Name"), "Bob Lee");
    EXPECT_EQ(cell(view, view->findRow(0, -1, -1), "Full Name"), "Guests");
    theApp.UpdateAllViews(nullptr, 5, reinterpret_cast<CObject *>(static_cast<intptr_t>(bob)));
    EXPECT_EQ(view->findRow(bob, -1, -1), -1);
    EXPECT_EQ(view->list().GetItemCount(), 2);
}

// One refresh meets a new session before old rows, a session gone and one changed: every row
// keeps its own session and texts, and the changed one shows its new values.
TEST_P(VisitDesk, ARefreshWithRowsComeGoneAndChangedKeepsEachRowWithItsSession)
{
    const int ann = addMember("ANN1");
    const int bob = addMember("BOB1", "Bob");
    const int cid = addMember("CID1", "Cid");
    addSession(ann, organisation, Pool);
    addSession(bob, organisation, Pool);
    addSession(cid, organisation, Gym);
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->list().GetItemCount(), 3);

    const auto setGuests = [&](int member, int guests) {
        ASSERT_EQ(0u, theAppDB.execute(zeviq::ZKString(
                          "update visitsession set guests = " + std::to_string(guests) +
                          " where member = " + std::to_string(member))));
    };
    // Each member's row, its session, its item data and its texts.
    const auto expectRows =
        [&](std::initializer_list<std::tuple<int, const char *, const char *>> rows) {
            ASSERT_EQ(view->list().GetItemCount(), static_cast<int>(rows.size()));
            ASSERT_EQ(view->rows().size(), static_cast<int>(rows.size()));
            for (const auto &[member, name, guests] : rows) {
                const int row = view->findRow(member, -1, -1);
                ASSERT_GE(row, 0) << name;
                EXPECT_EQ(view->list().GetItemData(row), static_cast<DWORD_PTR>(member)) << name;
                EXPECT_EQ(view->rows()[row].member(), member) << name;
                EXPECT_EQ(cell(view, row, "Full Name"), name);
                EXPECT_EQ(cell(view, row, "Guests"), guests) << name;
            }
        };

    const int dan = addMember("DAN1", "Dan");
    addSession(dan, organisation, Pool);
    ASSERT_TRUE(VisitSession::removeEntry(ann, organisation, Pool));
    setGuests(cid, 2);
    theApp.UpdateAllViews(nullptr, 4, nullptr);
    EXPECT_EQ(view->findRow(ann, -1, -1), -1);
    expectRows({{bob, "Bob Lee", "0"}, {cid, "Cid Lee", "2"}, {dan, "Dan Lee", "0"}});

    // A member read again is another object, and its row takes its new texts: once the cache
    // holds the member too long, and once the cache was emptied.
    const auto rename = [&](const char *name) {
        ASSERT_EQ(0u,
                  theAppDB.execute(zeviq::ZKString(std::string("update contact set name = '") +
                                                   name + "' where id = " + std::to_string(bob))));
    };
    rename("Rob");
    DabrikClock::advance(60 * 1000);
    theApp.UpdateAllViews(nullptr, 4, nullptr);
    EXPECT_EQ(cell(view, view->findRow(bob, -1, -1), "Full Name"), "Rob Lee");
    rename("Bo");
    theDabrik.clearMemberMap();
    theDabrik.clearContactMap();
    theApp.UpdateAllViews(nullptr, 4, nullptr);
    EXPECT_EQ(cell(view, view->findRow(bob, -1, -1), "Full Name"), "Bo Lee");
    EXPECT_EQ(cell(view, view->findRow(dan, -1, -1), "Full Name"), "Dan Lee");

    // The first and the last row leave at once and others come after them: every row stays
    // with its session, and a change at the next refresh reaches the right row.
    const int eve = addMember("EVE1", "Eve");
    const int fay = addMember("FAY1", "Fay");
    addSession(eve, organisation, Gym);
    addSession(fay, organisation, Pool);
    ASSERT_TRUE(VisitSession::removeEntry(bob, organisation, Pool));
    ASSERT_TRUE(VisitSession::removeEntry(dan, organisation, Pool));
    theApp.UpdateAllViews(nullptr, 4, nullptr);
    setGuests(fay, 3);
    theApp.UpdateAllViews(nullptr, 4, nullptr);
    expectRows({{cid, "Cid Lee", "2"}, {eve, "Eve Lee", "0"}, {fay, "Fay Lee", "3"}});
}

// The row the operator chose stays chosen through refreshes that add and remove no row, the
// timer's every ten seconds among them, also when its texts change.
TEST_P(VisitDesk, ARefreshThatAddsNoRowKeepsTheChosenRow)
{
    const int ann = addMember("ANN1");
    const int bob = addMember("BOB1", "Bob");
    addSession(ann, organisation, Pool);
    addSession(bob, organisation, Pool);
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    const int row = view->findRow(bob, -1, -1);
    ASSERT_GE(row, 0);
    view->list().SelectItem(row);
    theApp.UpdateAllViews(nullptr, 4, nullptr);
    EXPECT_EQ(view->list().GetSelectedRow(), row);
    ASSERT_EQ(0u, theAppDB.execute(zeviq::ZKString("update visitsession set guests = 2 where "
                                                   "member = " +
                                                   std::to_string(bob))));
    theApp.UpdateAllViews(nullptr, 4, nullptr);
    EXPECT_EQ(cell(view, row, "Guests"), "2");
    EXPECT_EQ(view->list().GetSelectedRow(), row);
}

// The other program: the application base's logMemberVisit in a process of its own, as the
// kiosk logs, shows in the open list at its next refresh, and so does its exit.
TEST_P(VisitDesk, AVisitLoggedByAnotherProgramShowsAtTheNextRefresh)
{
    const int ann = addMember("ANN1");
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    for (const auto &[code, shows] : {std::pair{1, true}, std::pair{2, false}}) {
        auto kiosk = startLogger(0, ann, code);
        ASSERT_TRUE(kiosk->started());
        EXPECT_EQ(kiosk->wait(), 0);
        EXPECT_TRUE(until([&] { return (view->findRow(ann, -1, -1) >= 0) == shows; })) << code;
    }
}

// Two desks logging the same member's entry at the same moment, round after round, leave the
// one session row.
TEST_P(VisitDesk, TwoDesksLoggingOneEntryAtOnceLeaveOneSessionRow)
{
    const int ann = addMember("ANN1");
    const std::string one = std::to_string(ann) + "/" + std::to_string(organisation) + "/3 0; ";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto first = startLogger(1, ann, 1);
        auto second = startLogger(2, ann, 1);
        ASSERT_TRUE(first->started() && second->started());
        EXPECT_EQ(first->wait(), 0);
        EXPECT_EQ(second->wait(), 0);
        EXPECT_EQ(sessions(), one);
    }
    EXPECT_EQ(visitRows("logcode = 1"), 6);
}

TEST_P(VisitDesk, TheColumnChoiceShowsAtOnceAndTheSettingsAreReadAtTheNextOpen)
{
    addMember("ANN1");
    install.option("LogViewColumns", "surname,fullname");
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    // Entry Time and Organisation are always there.
    EXPECT_EQ(titles(view), "Entry Time,Organisation,Full Name,Surname");

    // In the dialog: a click on the Gender row's text changes nothing, one on its box and one
    // on Full Name's box tick and untick them; OK shows the columns at once.
    zktest::answerModal([](QWidget *modal) {
        auto *dialog = dynamic_cast<SelectFieldsDialog *>(CWnd::FromHandlePermanent(modal));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(modal->windowTitle(), "Select fields");
        QTableView *list = dialog->list().view();
        const auto at = [list](int row, int x) {
            const QRect r = list->visualRect(list->model()->index(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(r.left() + x, r.center().y()));
        };
        at(12, 60);
        EXPECT_FALSE(dialog->items[12].selected);
        at(12, 5);
        at(8, 5);
        EXPECT_TRUE(dialog->items[12].selected);
        EXPECT_FALSE(dialog->items[8].selected);
        dialog->EndDialog(IDOK);
    });
    view->SendMessage(WM_COMMAND, LogView::IdSelectColumns, 0);
    EXPECT_EQ(titles(view), "Entry Time,Organisation,Surname,Gender");
    EXPECT_EQ(text(theAppConfig.getRegistryString(QMX::OptionsSection, "LogViewColumns", ZKString(),
                                                  zeviq::ZKRegistryCurrentUser)),
              "logtime,organisationname,surname,gender");

    // The form's settings are written when the window closes and read at the next open.
    chooseFacility(view, 2);
    type(view, LogView::IdcLocation, "Side door");
    click(view, LogView::IdcExit);
    click(view, LogView::IdcOrganisationFilter);
    view->GetParentFrame()->SendMessage(WM_CLOSE);
    QApplication::processEvents();
    ASSERT_TRUE(theApp.visitLogTemplate()->documents().empty());
    view = openDesk();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(qobject_cast<QComboBox *>(control(view, LogView::IdcFacility))->currentText(), "Gym");
    EXPECT_EQ(edit(view, LogView::IdcLocation)->text(), "Side door");
    EXPECT_TRUE(qobject_cast<QRadioButton *>(control(view, LogView::IdcExit))->isChecked());
    EXPECT_TRUE(
        qobject_cast<QCheckBox *>(control(view, LogView::IdcOrganisationFilter))->isChecked());
    EXPECT_EQ(titles(view), "Entry Time,Organisation,Surname,Gender");

    // The list keeps its top left corner and follows the window, never below 100 pixels.
    ASSERT_TRUE(view->m_hWnd->isVisible());
    for (const auto &[w, h] : {std::pair{900, 700}, std::pair{60, 40}}) {
        // The view is shown: its size event, and so the list's layout, come at once.
        view->MoveWindow(0, 0, w, h);
        const QRect r = control(view, LogView::IdcList)->geometry();
        EXPECT_EQ(r.left(), 10);
        EXPECT_EQ(r.width(), std::max(w - 10 - 10, 100)) << w;
        EXPECT_EQ(r.height(), std::max(h - r.top(), 100)) << h;
    }
}

// Mend: the exits of Log exit for all are recorded with the operator logged in.
TEST_P(VisitDesk, ClearSessionDataAndLogExitForAllAskFirstAndRecordTheOperator)
{
    logIn("clerk", {});
    ASSERT_NE(theAppConfig.getOperatorID(), 0);
    const int ann = addMember("ANN1");
    const int bob = addMember("BOB1", "Bob");
    addSession(ann, organisation, Pool);
    addSession(bob, organisation, Gym);
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->list().GetItemCount(), 2);

    // No: nothing changes. Yes with the facility filter on Gym: only Bob leaves, with an exit.
    quorraltest::answerBox("No", nullptr, 60);
    view->SendMessage(WM_COMMAND, LogView::IdLogExitAll, 0);
    EXPECT_EQ(view->list().GetItemCount(), 2);
    chooseFacility(view, 2);
    click(view, LogView::IdcFacilityFilter);
    quorraltest::answerBox("Yes", nullptr, 60);
    view->SendMessage(WM_COMMAND, LogView::IdLogExitAll, 0);
    EXPECT_EQ(sessions(), std::to_string(ann) + "/" + std::to_string(organisation) + "/3 0; ");
    EXPECT_EQ(visitRows(ZKString::format("logcode = 2 and member = %d and operator = %d", bob,
                                         theAppConfig.getOperatorID())
                            .toUtf8()
                            .c_str()),
              1);
    EXPECT_EQ(visitRows(), 1);

    // Clear Session Data removes the rest without exits.
    click(view, LogView::IdcFacilityFilter);
    quorraltest::answerBox("Yes", nullptr, 60);
    view->SendMessage(WM_COMMAND, LogView::IdClearSession, 0);
    EXPECT_EQ(sessions(), "");
    EXPECT_EQ(view->list().GetItemCount(), 0);
    EXPECT_EQ(visitRows(), 1);
}

// Mends: the member is read in the organisation of the session or visit, and what the
// confirmation shows of the member is text.
TEST_P(VisitDesk, TheConfirmationShowsTheMemberOfTheVisitsOrganisationWithItsWarnings)
{
    install.module(ModuleMultiMembership, true);
    Organisation second;
    second.name("Second Club");
    ASSERT_TRUE(second.save(false));
    const int flagged = addMember("FLAG1", "<b>Zed</b> & \"Co\"", [&](Member &m) {
        m.organisation(second.id());
        m.expires(zeviq::ZKDate(1, 1, 2020));
    });
    addSession(flagged, second.id(), Pool);
    install.option("LogViewOrganisation", second.id());
    install.option("LogViewColumns", "fullname,expires");
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->list().GetItemCount(), 1);
    EXPECT_EQ(cell(view, 0, "Full Name"), "<b>Zed</b> & \"Co\" Lee");
    EXPECT_FALSE(cell(view, 0, "Expires").empty());
    EXPECT_EQ(view->list().GetRow(0)->GetTextColor(true), 0x0000FFu);
    // So does the printout.
    const std::string pdf =
        zktest::printOutputFolder(install.folder()) + "/visit-desk-second-" + GetParam() + ".pdf";
    std::filesystem::remove(pdf);
    mfc::setDefaultPrinterName(ZKString::fromUtf8(pdf));
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    mfc::setDefaultPrinterName(CString());
    EXPECT_NE(zktest::pdfText(pdf).find("<b>Zed</b> & \"Co\" Lee"), std::string::npos)
        << zktest::pdfText(pdf);

    // An entry of one present, flagged: the confirmation, Cancel logs nothing, Accept logs.
    chooseFacility(view, 1);
    for (const bool accept : {false, true}) {
        std::string html, title;
        QImage grab;
        zktest::answerModal(
            [&](QWidget *modal) {
                auto *dialog =
                    dynamic_cast<ConfirmMemberEntryDialog *>(CWnd::FromHandlePermanent(modal));
                ASSERT_NE(dialog, nullptr);
                title = modal->windowTitle().toStdString();
                html = text(dialog->summary());
                grab = modal->grab().toImage();
                dialog->EndDialog(accept ? IDOK : IDCANCEL);
            },
            60);
        logCode(view, "FLAG1");
        ASSERT_FALSE(html.empty());
        EXPECT_EQ(title, "Confirm Member Entry");
        EXPECT_NE(html.find("&lt;b&gt;Zed&lt;/b&gt; &amp; &quot;Co&quot; Lee"), std::string::npos)
            << html;
        EXPECT_NE(html.find("<font color=#ff0000><b>This member is already present."),
                  std::string::npos)
            << html;
        EXPECT_NE(html.find("<font color=#ff0000>Expired"), std::string::npos) << html;
        // Red ink on the picture: the warnings and the flag texts.
        int red = 0;
        for (int y = 0; y < grab.height(); ++y)
            for (int x = 0; x < grab.width(); ++x) {
                const QColor c = grab.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_GT(red, 20);
        EXPECT_EQ(visitRows("logcode = 1"), accept ? 1 : 0);
    }
}

// An exit of one not present and an entry over the facility's number of visitors ask first;
// an entry that fits is logged without asking.
TEST_P(VisitDesk, TheConfirmationAsksForAnExitOfOneAbsentAndAnEntryOverTheLimit)
{
    Facility pool;
    ASSERT_TRUE(pool.load(Pool));
    pool.maxVisitors(4);
    ASSERT_TRUE(pool.save(false));
    const int ann = addMember("ANN1");
    addSession(addMember("BOB1", "Bob"), organisation, Pool, 1);
    addSession(0, organisation, Pool, 1);
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    chooseFacility(view, 1);
    const struct {
        const char *name;
        int logType;
        const char *guests;
        const char *title; // empty: no confirmation
        const char *warning;
    } cases[] = {
        {"an exit of one not present", LogView::IdcExit, "", "Confirm Member Exit",
         "This member is not present."},
        // 1 member and 2 guests present, 2 with Ann: 5 over 4.
        {"an entry over the limit", LogView::IdcEntry, "1", "Confirm Member Entry",
         "The facility is full"},
        // 1 + 2 + 0 + 1 = 4: not over.
        {"an entry that fits", LogView::IdcEntry, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string title, html;
        // Without a confirmation nothing is answered: a box that came would hold the test.
        if (*c.title)
            zktest::answerModal(
                [&](QWidget *modal) {
                    auto *dialog =
                        dynamic_cast<ConfirmMemberEntryDialog *>(CWnd::FromHandlePermanent(modal));
                    ASSERT_NE(dialog, nullptr);
                    title = modal->windowTitle().toStdString();
                    html = text(dialog->summary());
                    dialog->EndDialog(IDCANCEL);
                },
                60);
        click(view, c.logType);
        type(view, LogView::IdcGuests, c.guests);
        logCode(view, "ANN1");
        EXPECT_TRUE(!*c.title || until([&] { return !title.empty(); }));
        EXPECT_EQ(title, c.title);
        EXPECT_NE(html.find(c.warning), std::string::npos) << html;
    }
    EXPECT_NE(view->findRow(ann, organisation, Pool), -1);
    EXPECT_EQ(visitRows(), 1);
}

// A double click on a present member's row opens the member editor with the right to edit
// members, else the member's record page with the right to view them, else nothing.
TEST_P(VisitDesk, ADoubleClickOnARowOpensTheEditorOrTheRecordPageByTheOperatorsRights)
{
    const int ann = addMember("ANN1");
    addSession(ann, organisation, Pool);
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->list().GetItemCount(), 1);
    const auto pages = [] { return theApp.memberPageTemplate()->documents().size(); };
    const struct {
        const char *name;
        std::initializer_list<int> rights;
        int editors;
        size_t pages;
    } cases[] = {
        {"edit", {69, 78}, 1, 0},
        {"view", {78}, 0, 1},
        {"neither", {}, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logIn(std::string("clerk-") + c.name, c.rights);
        const size_t before = pages();
        int editors = 0;
        int edited = 0;
        {
            fennicktest::DialogAnswers answers([&](QWidget *box) {
                if (auto *sheet = fennicktest::dialogOf<MemberWizard>(box)) {
                    ++editors;
                    edited = sheet->m_contact.id();
                    membertest::press(*sheet, IDCANCEL);
                    return;
                }
                ADD_FAILURE() << "an unexpected box: " << box->windowTitle().toStdString();
            });
            QTableView *table = view->list().view();
            const QPoint at = table->visualRect(table->model()->index(0, 0)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
        }
        EXPECT_EQ(editors, c.editors);
        EXPECT_EQ(edited, c.editors ? ann : 0);
        ASSERT_EQ(pages() - before, c.pages);
        if (c.pages) {
            auto *page = dynamic_cast<MemberDoc *>(theApp.memberPageTemplate()->documents().back());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->contactId(), ann);
            page->OnCloseDocument();
        }
        theAppConfig.doOperatorLogout();
    }
}

// Edit Member opens the editor on the member and the summary then shows the member as edited,
// with the caller's warnings kept; without the right to edit members the button is disabled.
TEST_P(VisitDesk, TheConfirmationsEditMemberShowsTheMemberAsEditedWithItsWarnings)
{
    const int ann = addMember("ANN1");
    for (const bool mayEdit : {false, true}) {
        SCOPED_TRACE(mayEdit ? "may edit" : "may not edit");
        logIn(mayEdit ? "editor" : "viewer",
              mayEdit ? std::initializer_list<int>{69} : std::initializer_list<int>{78});
        ConfirmMemberEntryDialog dialog;
        dialog.m_memberId = ann;
        dialog.m_organisation = organisation;
        dialog.m_warnings = "Seen twice today.";
        std::string before, after;
        bool enabled = false;
        int editors = 0;
        {
            fennicktest::DialogAnswers answers([&](QWidget *box) {
                if (auto *sheet = fennicktest::dialogOf<MemberWizard>(box)) {
                    ++editors;
                    membertest::type(membertest::page(*sheet, 0),
                                     MemberWizardGeneral::IDC_FORENAMES, "Annabel");
                    membertest::press(*sheet, IDOK);
                    return;
                }
                auto *confirm = fennicktest::dialogOf<ConfirmMemberEntryDialog>(box);
                if (!confirm) {
                    ADD_FAILURE() << "an unexpected box: " << box->windowTitle().toStdString();
                    return;
                }
                before = text(confirm->summary());
                auto *button = qobject_cast<QPushButton *>(
                    confirm->GetDlgItem(ConfirmMemberEntryDialog::IdcEditMember)->m_hWnd);
                ASSERT_NE(button, nullptr);
                enabled = button->isEnabled();
                QTest::mouseClick(button, Qt::LeftButton);
                after = text(confirm->summary());
                confirm->EndDialog(IDCANCEL);
            });
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        }
        EXPECT_EQ(enabled, mayEdit);
        EXPECT_EQ(editors, mayEdit ? 1 : 0);
        const std::string shownName = mayEdit ? "Annabel Lee" : "Ann Lee";
        EXPECT_NE(before.find("Ann Lee"), std::string::npos) << before;
        EXPECT_NE(after.find(shownName), std::string::npos) << after;
        EXPECT_NE(after.find("<font color=#ff0000><b>Seen twice today.</b></font>"),
                  std::string::npos)
            << after;
        theAppConfig.doOperatorLogout();
    }
    Member member;
    ASSERT_TRUE(member.load(ann, organisation));
    EXPECT_EQ(text(member.contact().name()), "Annabel");
}

// Mend: a visit that could not be written is never taken for done.
TEST(VisitDeskDatabase, AVisitThatCannotBeWrittenKeepsTheFormAndIsLoggedOnceLater)
{
    quorraltest::Installation install;
    for (int module : {QMX::ModuleVisitLog, ModuleGuests, ModuleSessions})
        install.module(module, true);
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    const ZKString strings(ZK_RESOURCE_DIR "/quorral/messages.ini");
    theFennick.addStringTable(strings, false);
    Member member;
    member.contact().name("Ann");
    member.contact().code("ANN1");
    member.organisation(theAppConfig.getDefaultOrganisationID());
    ASSERT_TRUE(member.save(false));
    office.frame()->SendMessage(WM_COMMAND, QMX::IdLogVisit, 0);
    auto *view =
        dynamic_cast<LogView *>(theApp.visitLogTemplate()->documents().front()->views().front());
    ASSERT_NE(view, nullptr);

    // Another connection holds the file's write lock beyond the busy time-out.
    db::DBDatabase holder;
    ASSERT_EQ(0u, holder.open(db::DBDatabase::TypeJet, "filename=" + theAppDB.fileName()));
    ASSERT_EQ(0u, holder.beginTransaction());
    ASSERT_EQ(0u, holder.execute("select 1")); // the first statement takes the lock
    std::string shown;
    quorraltest::answerBox("OK", &shown, 120);
    QLineEdit *code = qobject_cast<QLineEdit *>(view->GetDlgItem(LogView::IdcMemberCode)->m_hWnd);
    QLineEdit *guests = qobject_cast<QLineEdit *>(view->GetDlgItem(LogView::IdcGuests)->m_hWnd);
    code->setText("ANN1");
    guests->setText("2");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(until([&] { return !shown.empty(); }));
    EXPECT_NE(shown.find("could not be written"), std::string::npos) << shown;
    EXPECT_EQ(code->text(), "ANN1");
    EXPECT_EQ(guests->text(), "2");
    EXPECT_EQ(view->list().GetItemCount(), 0);
    holder.rollbackTransaction();
    holder.close();

    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_EQ(view->list().GetItemCount(), 1);
    zeviq::ZKArray<VisitLog> visits;
    ASSERT_TRUE(VisitLog::loadRecords(visits, ZKString(), ZKString()));
    EXPECT_EQ(visits.size(), 1);
    theFennick.removeStringTable(strings);
}

// The printout through the view's print command, as a PDF file read back.
TEST_P(VisitDesk, ThePrintoutListsEveryonePresentWithTotalsInsideItsMargins)
{
    install.module(ModulePhotos, true);
    const std::string png = install.folder().file("face.png");
    {
        QImage face(40, 40, QImage::Format_RGB32);
        face.fill(Qt::blue);
        ASSERT_TRUE(face.save(QString::fromStdString(png), "PNG"));
    }
    const auto pictured = [&](Member &m) { m.contact().setPhoto(ZKString(png.c_str())); };
    const int ann = addMember("ANN1", "Ann", pictured);
    const int bob = addMember("BOB1", "Bob");
    const int cid = addMember("CID1", "Cid", pictured);
    const int dee = addMember("DEE1", "Dee");
    DabrikClock::set(zeviq::ZKLocalTime(2026, 3, 14, 9, 15, 0));
    addSession(ann, organisation, Pool);
    addSession(bob, organisation, Pool);
    addSession(cid, organisation, Pool);
    addSession(dee, organisation, Gym);
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);

    const std::string folder = zktest::printOutputFolder(install.folder());
    const std::string pdf = folder + "/visit-desk-" + GetParam() + ".pdf";
    std::filesystem::remove(pdf);
    mfc::setDefaultPrinterName(ZKString::fromUtf8(pdf));
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // Read as laid out: one line of text a printed row.
    const auto run = [](const std::string &command) {
        std::string out;
        if (FILE *p = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, p))
                out += buffer;
            ::pclose(p);
        }
        return out;
    };
    const std::string printed = run("pdftotext -layout '" + pdf + "' -");
    const std::string today = text(
        DabrikClock::today().toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)));
    zeviq::ZKArray<VisitSession> order;
    ASSERT_TRUE(VisitSession::loadRecords(order, ZKString(), "order by facility"));
    std::vector<std::regex> expected = {
        std::regex("Members in Current Session"), std::regex(today),
        std::regex("Entry Time +Facility +ID +Photo +Name +Address")};
    for (int i = 0; i < order.size(); ++i) {
        Member m;
        ASSERT_TRUE(m.load(order[i].member(), organisation));
        expected.emplace_back("09:15:00 +(Pool|Gym) +" + std::to_string(order[i].member()) + " .*" +
                              text(m.getString("fullname")));
    }
    for (const char *line : {"Totals by Facility", "Pool +3", "Gym +1", "Summary",
                             "Session Entries +4", "Members present +4"})
        expected.emplace_back(line);
    std::istringstream lines(printed);
    std::string line;
    size_t matched = 0;
    while (matched < expected.size() && std::getline(lines, line))
        matched += std::regex_search(line, expected[matched]);
    EXPECT_EQ(matched, expected.size()) << printed;
    EXPECT_NE(printed.find("n/a"), std::string::npos);

    // The two photos are pictures of the file.
    const std::string list = run("pdfimages -list '" + pdf + "'");
    // Two header lines, then one line an image.
    EXPECT_GE(std::count(list.begin(), list.end(), '\n') - 2, 2) << list;

    // No ink in the 15 mm sides nor the 10 mm top and bottom (at 72 dpi, a point a pixel).
    const QImage page = zktest::pdfPageImage(pdf, 1, 72);
    ASSERT_FALSE(page.isNull());
    const int side = int(15 / 25.4 * 72) - 1, edge = int(10 / 25.4 * 72) - 1;
    int ink = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const bool margin =
                x < side || x >= page.width() - side || y < edge || y >= page.height() - edge;
            ink += margin && qGray(page.pixel(x, y)) < 200;
        }
    EXPECT_EQ(ink, 0);

    // A folder that cannot be written (whoever runs the test: it is a file): a message says so.
    const std::string locked = install.folder().file("locked");
    std::ofstream(locked) << "not a folder\n";
    mfc::setDefaultPrinterName(ZKString::fromUtf8(locked + "/out.pdf"));
    std::string said;
    zktest::answerModal(
        [&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                said = box->text().toStdString();
                box->buttons().front()->click();
            } else {
                modal->close();
            }
        },
        60);
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    EXPECT_TRUE(until([&] { return !said.empty(); }));
    EXPECT_NE(said.find("could not be printed"), std::string::npos) << said;
    mfc::setDefaultPrinterName(CString());
}

// The page as it is built for printing: with nobody present only the session grid's header;
// with the facility filter on "None" only the sessions without a facility, while "Members
// present" counts every member id of the table, the guests' 0 included.
TEST_P(VisitDesk, ThePrintedPageForNobodyAndForTheFacilityNone)
{
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    const auto grids = [view] {
        std::vector<GGrid *> found;
        for (GObject *object : view->page().objects(GPage::SectionBody))
            found.push_back(dynamic_cast<GGrid *>(object));
        return found;
    };
    view->buildPage();
    std::vector<GGrid *> body = grids();
    ASSERT_EQ(body.size(), 1u);
    ASSERT_NE(body[0], nullptr);
    EXPECT_EQ(body[0]->rowCount(), 1);
    EXPECT_EQ(text(body[0]->cell(0, 6)->getText()), "Emergency Contact");
    EXPECT_FALSE(view->page().objects(GPage::SectionHeader).empty());
    EXPECT_FALSE(view->page().objects(GPage::SectionFooter).empty());

    const int ann = addMember("ANN1");
    addSession(ann, organisation, 0);
    addSession(addMember("BOB1", "Bob"), organisation, Pool);
    addSession(0, organisation, Pool, 2);
    click(view, LogView::IdcFacilityFilter);
    view->buildPage();
    body = grids();
    ASSERT_EQ(body.size(), 2u);
    ASSERT_TRUE(body[0] && body[1]);
    ASSERT_EQ(body[0]->rowCount(), 2);
    EXPECT_EQ(text(body[0]->cell(1, 1)->getText()), "");
    EXPECT_EQ(text(body[0]->cell(1, 2)->getText()), std::to_string(ann));
    std::map<std::string, std::string> totals;
    for (int r = 0; r < body[1]->rowCount(); ++r)
        totals[text(body[1]->cell(r, 0)->getText())] = text(body[1]->cell(r, 1)->getText());
    EXPECT_EQ(totals["Session Entries"], "1");
    EXPECT_EQ(totals["Members present"], "3");
}

// The start page's Log Visit picture follows the Visit Log module; a click opens the desk.
TEST(VisitDeskStartPage, ThePictureFollowsTheModuleAndItsClickOpensTheDesk)
{
    quorraltest::Installation install;
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    StartPageDoc *page = office.startPage();
    ASSERT_NE(page, nullptr);
    install.module(QMX::ModuleMembership, true);
    const auto pictures = [&](bool visitLog) {
        install.module(QMX::ModuleVisitLog, visitLog);
        theApp.UpdateAllViews(nullptr, 13, nullptr);
        QApplication::processEvents();
        return page->GetLayout().getImageCount();
    };
    const int with = pictures(true);
    EXPECT_EQ(pictures(false), with - 1);
    EXPECT_EQ(pictures(true), with);
    const int logVisit = quorraltest::pictureOf(page, QMX::IdLogVisit);
    ASSERT_GE(logVisit, 0);
    quorraltest::clickPicture(page, logVisit);
    EXPECT_TRUE(until([] { return theApp.visitLogTemplate()->documents().size() == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitDesk, ::testing::Values("sqlite", "mariadb"));

// The server counts the statements of the program's own connection.
using VisitDeskStatements = VisitDesk;

long long selects()
{
    zeviq::ZKValue value;
    EXPECT_EQ(0u, theAppDB.execute("select variable_value from information_schema.session_status"
                                   " where variable_name = 'COM_SELECT'",
                                   value));
    return value.toInt64();
}

// The members of the rows are read together: a refresh that meets ten members it has not read
// runs as many statements as one that meets two, and so does one that meets two among many it
// has read (those two read by their ids).
TEST_P(VisitDeskStatements, ARefreshRunsAsManyStatementsForManyNewMembersAsForFew)
{
    // The clock stands still: no list the library keeps ages between two refreshes, however
    // slow the machine.
    DabrikClock::set(zeviq::ZKLocalTime(2026, 3, 14, 9, 15, 0));
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    std::vector<long long> counts;
    int present = 0;
    // The first refresh with a member also reads what is read once (the type names): it is left
    // out of the comparison.
    for (const int added : {1, 2, 10, 2}) {
        for (int i = 0; i < added; ++i, ++present)
            addSession(addMember("M" + std::to_string(present), "N" + std::to_string(present)),
                       organisation, Pool);
        const long long before = selects();
        view->SendMessage(WM_COMMAND, LogView::IdRefresh, 0);
        counts.push_back(selects() - before);
        ASSERT_EQ(view->list().GetItemCount(), present);
        for (int row = 0; row < present; ++row)
            EXPECT_EQ(cell(view, row, "Full Name").rfind("N", 0), 0u)
                << cell(view, row, "Full Name");
    }
    EXPECT_EQ(counts[1], counts[2]);
    EXPECT_EQ(counts[1], counts[3]);
}

// The printed page reads its members, their photos and their emergency contacts together: a
// page of ten members it has not read runs as many statements as one of two, and shows them.
TEST_P(VisitDeskStatements, ThePrintedPageRunsAsManyStatementsForManyNewMembersAsForFew)
{
    install.module(ModulePhotos, true);
    const std::string png = install.folder().file("face.png");
    {
        QImage face(20, 20, QImage::Format_RGB32);
        face.fill(Qt::blue);
        ASSERT_TRUE(face.save(QString::fromStdString(png), "PNG"));
    }
    // The clock stands still but where a step passes the library's 30 s list ages, so that each
    // page reads the same lists whatever the machine's speed.
    DabrikClock::set(zeviq::ZKLocalTime(2026, 3, 14, 9, 15, 0));
    LogView *view = openDesk();
    ASSERT_NE(view, nullptr);
    std::vector<long long> counts;
    std::map<int, std::string> streets;
    int present = 0;
    for (const int added : {1, 2, 10, 2}) {
        for (int i = 0; i < added; ++i, ++present) {
            const std::string n = std::to_string(present);
            Contact person;
            person.name(ZKString::fromUtf8("Kin" + n));
            person.surname("Ray");
            Address *home = person.getAddress(Address::Home, false, false);
            home->street(ZKString::fromUtf8(n + " Mill Lane"));
            home->town("Townsville");
            ASSERT_TRUE(person.save(false));
            const int member = addMember("M" + n, "N" + n, [&](Member &m) {
                if (present % 2 == 0)
                    m.contact().setPhoto(ZKString(png.c_str()));
            });
            EmergencyContact link;
            link.id(person.id());
            link.contactfor(member);
            link.relationship("Family");
            ASSERT_TRUE(link.save(false));
            streets[member] = n + " Mill Lane";
            addSession(member, organisation, Pool);
        }
        DabrikClock::advance(31 * 1000);
        const long long before = selects();
        view->buildPage();
        counts.push_back(selects() - before);

        std::vector<GObject *> body = view->page().objects(GPage::SectionBody);
        ASSERT_FALSE(body.empty());
        auto *grid = dynamic_cast<GGrid *>(body[0]);
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), present + 1);
        for (int r = 1; r <= present; ++r) {
            const int member = std::stoi(text(grid->cell(r, 2)->getText()));
            const std::string emergency = text(grid->cell(r, 6)->getText());
            EXPECT_NE(emergency.find("Kin"), std::string::npos) << emergency;
            EXPECT_NE(emergency.find(streets[member]), std::string::npos) << emergency;
            const std::string name = text(grid->cell(r, 4)->getText());
            EXPECT_EQ(name.rfind("N", 0), 0u) << name;
            const bool pictured = std::stoi(name.substr(1)) % 2 == 0;
            EXPECT_EQ(grid->cell(r, 3)->contents() != nullptr, pictured) << name;
        }
    }
    EXPECT_EQ(counts[1], counts[2]);
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitDeskStatements, ::testing::Values("mariadb"));

} // namespace
