// The member sheet's communications, online access and visiting-speaker pages through the
// member editor, on a SQLite file and on the MariaDB test server: the web password never read
// into the page and stored only as a hash of what was typed; a login made only when ticked and
// only with a password; a user name another member's login holds refused while the rest of
// the member is saved; the statement boxes without their module; a home location that is gone.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableView>
#include <QTest>

#include "MemberSheetSupport.h"
#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Facility.h"
#include "dabrik/WSMember.h"
#include "fennick/Fennick.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardCommunications.h"
#include "members/MemberWizardOnlineAccess.h"
#include "members/MemberWizardTenrovaSpeaker.h"

using membertest::MemberSheetTest;
using membertest::Script;
using zeviq::ZKString;
using Online = MemberWizardOnlineAccess;
using Comms = MemberWizardCommunications;
using Speaker = MemberWizardTenrovaSpeaker;

namespace {

class OnlinePages : public MemberSheetTest {
protected:
    void SetUp() override
    {
        MemberSheetTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        install->module(MemberWizard::ModuleOnlineAccount, true);
        install->module(MemberWizard::ProgramModuleSpeakerLogger, true);
        install->module(Comms::ModuleStatements, false);
        Contact c;
        c.code("WEB01");
        c.name("Wendy");
        c.surname("Webb");
        for (int i = 0; i < Comms::Boxes; ++i)
            c.communications(i, false);
        ASSERT_TRUE(c.save(false));
        id = c.id();
    }
    // Runs the sheet on the member once, doing what the step says on the online page.
    Script edit(const std::function<void(MemberWizard &, CWnd *)> &step)
    {
        Script script;
        script.showings = {[&](MemberWizard &sheet) {
            CWnd *page = membertest::pageOf<Online>(sheet);
            ASSERT_NE(page, nullptr);
            step(sheet, page);
            membertest::press(sheet, IDOK);
        }};
        membertest::drive(script, [&] { theApp.EditMember(id, nullptr); });
        return script;
    }
    bool account(WSMember &login) { return login.load(id, 0); }
    std::string message(const char *key)
    {
        return theFennick.loadString("Message", key, ZKString()).toUtf8();
    }
    int id = 0;
};

TEST_P(OnlinePages, ALoginIsMadeOnlyWhenTickedWithAPasswordAndItsHashIsKept)
{
    // No login: unticked, empty, and nothing made by an OK.
    std::map<int, bool> on;
    bool active = true;
    QString username, password;
    edit([&](MemberWizard &, CWnd *page) {
        active = membertest::checked(page, Online::IDC_ACTIVE);
        EXPECT_FALSE(membertest::checked(page, Online::IDC_VERIFIED));
        EXPECT_FALSE(membertest::checked(page, Online::IDC_ADMINISTRATOR));
        username = membertest::shown(page, Online::IDC_USERNAME);
        password = membertest::shown(page, Online::IDC_PASSWORD);
        for (int id : {Online::IDC_USERNAME, Online::IDC_PASSWORD, Online::IDC_VERIFIED,
                       Online::IDC_ADMINISTRATOR, Online::IDC_FLAGS})
            on[id] = membertest::enabled(page, id);
    });
    EXPECT_FALSE(active);
    EXPECT_EQ(username, "");
    EXPECT_EQ(password, "");
    EXPECT_EQ(on, (std::map<int, bool>{{Online::IDC_USERNAME, false},
                                       {Online::IDC_PASSWORD, false},
                                       {Online::IDC_VERIFIED, false},
                                       {Online::IDC_ADMINISTRATOR, true},
                                       {Online::IDC_FLAGS, true}}));
    WSMember login;
    EXPECT_FALSE(account(login));

    // Ticked without a password: told once, no login, the rest of the member saved.
    Script refused = edit([&](MemberWizard &sheet, CWnd *page) {
        membertest::click(page, Online::IDC_ACTIVE);
        EXPECT_TRUE(membertest::enabled(page, Online::IDC_PASSWORD));
        CWnd *comms = membertest::pageOf<Comms>(sheet);
        ASSERT_NE(comms, nullptr);
        membertest::click(comms, Comms::IDC_MSGEMAIL);
    });
    EXPECT_EQ(refused.texts, std::vector<std::string>{message("onlinepasswordneeded")});
    EXPECT_FALSE(account(login));
    Contact stored;
    ASSERT_TRUE(stored.load(id));
    EXPECT_TRUE(stored.communications(0));

    // Ticked with a password and no user name: the code in lower case and a hash.
    Script made = edit([&](MemberWizard &, CWnd *page) {
        membertest::click(page, Online::IDC_ACTIVE);
        membertest::type(page, Online::IDC_PASSWORD, "Pa55 word");
    });
    EXPECT_TRUE(made.texts.empty());
    ASSERT_TRUE(account(login));
    EXPECT_TRUE(login.active());
    EXPECT_EQ(login.username().toUtf8(), "web01");
    const std::string hash = login.password().toUtf8();
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_TRUE(login.checkPassword("Pa55 word"));

    // Shown again: no password in the page; an OK without one keeps the hash, and unticking
    // keeps the values, saved inactive.
    edit([&](MemberWizard &, CWnd *page) {
        active = membertest::checked(page, Online::IDC_ACTIVE);
        password = membertest::shown(page, Online::IDC_PASSWORD);
        username = membertest::shown(page, Online::IDC_USERNAME);
        membertest::type(page, Online::IDC_USERNAME, "Wendy.W");
        membertest::click(page, Online::IDC_ACTIVE);
        EXPECT_FALSE(membertest::enabled(page, Online::IDC_USERNAME));
    });
    EXPECT_TRUE(active);
    EXPECT_EQ(password, "");
    EXPECT_EQ(username, "web01");
    ASSERT_TRUE(account(login));
    EXPECT_FALSE(login.active());
    EXPECT_EQ(login.username().toUtf8(), "Wendy.W");
    EXPECT_EQ(login.password().toUtf8(), hash);
}

TEST_P(OnlinePages, AUserNameAnotherMemberHoldsIsRefusedAndTheRestIsSaved)
{
    Contact other;
    other.name("Oscar");
    other.surname("Other");
    ASSERT_TRUE(other.save(false));
    WSMember theirs;
    theirs.id(other.id());
    theirs.username("taken");
    ASSERT_TRUE(theirs.password(ZKString("theirs")));
    ASSERT_TRUE(theirs.save());
    Facility hall;
    hall.id(77);
    hall.name("Riverside Hall");
    ASSERT_TRUE(hall.save(false));

    Script script = edit([&](MemberWizard &sheet, CWnd *page) {
        membertest::click(page, Online::IDC_ACTIVE);
        membertest::type(page, Online::IDC_USERNAME, "taken");
        membertest::type(page, Online::IDC_PASSWORD, "mine");
        CWnd *speaker = membertest::pageOf<Speaker>(sheet);
        ASSERT_NE(speaker, nullptr);
        auto *combo = qobject_cast<QComboBox *>(membertest::control(speaker, Speaker::IDC_HOME));
        const int at = combo->findText("Riverside Hall");
        ASSERT_GT(at, 0);
        combo->setCurrentIndex(at);
        emit combo->activated(at);
    });
    ASSERT_EQ(script.texts.size(), 1u);
    EXPECT_NE(script.texts[0].find("taken"), std::string::npos) << script.texts[0];
    WSMember login;
    EXPECT_FALSE(account(login));
    EXPECT_EQ(count("select count(*) from wsmember"), 1);
    Contact stored;
    ASSERT_TRUE(stored.load(id));
    EXPECT_EQ(stored.homefacility(), 77);
}

// Without the statements module the statement boxes are greyed but keep and save their
// values; a home location that is gone shows "None" and is saved as none.
TEST_P(OnlinePages, StatementBoxesWithoutTheirModuleAndAHomeLocationThatIsGone)
{
    {
        Contact c;
        ASSERT_TRUE(c.load(id));
        c.communications(3, true);
        c.homefacility(9999);
        ASSERT_TRUE(c.save(false));
    }
    std::map<int, std::pair<bool, bool>> boxes;
    QString home;
    Script script;
    script.showings = {[&](MemberWizard &sheet) {
        CWnd *page = membertest::pageOf<Comms>(sheet);
        ASSERT_NE(page, nullptr);
        for (int box = Comms::IDC_MSGEMAIL; box <= Comms::IDC_STMTPRINT; ++box)
            boxes[box] = {membertest::checked(page, box), membertest::enabled(page, box)};
        membertest::click(page, Comms::IDC_MSGSMS);
        CWnd *speaker = membertest::pageOf<Speaker>(sheet);
        ASSERT_NE(speaker, nullptr);
        home = membertest::shown(speaker, Speaker::IDC_HOME);
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(script, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_EQ(boxes,
              (std::map<int, std::pair<bool, bool>>{{Comms::IDC_MSGEMAIL, {false, true}},
                                                    {Comms::IDC_MSGSMS, {false, true}},
                                                    {Comms::IDC_STMTEMAIL, {false, false}},
                                                    {Comms::IDC_STMTSMS, {true, false}},
                                                    {Comms::IDC_STMTPRINT, {false, false}}}));
    EXPECT_EQ(home, "None");
    Contact stored;
    ASSERT_TRUE(stored.load(id));
    for (int i = 0; i < Comms::Boxes; ++i)
        EXPECT_EQ(stored.communications(i), i == 1 || i == 3) << i;
    EXPECT_EQ(stored.homefacility(), 0);
}

// The web site's flags: one row each in title order, toggled only by a click on the check box,
// and saved in the login's flag columns.
TEST_P(OnlinePages, AFlagIsTickedOnlyOnItsCheckBoxAndSavedWithTheLogin)
{
    exec("insert into wsmemberflag (name, title) values ('promo', 'Offers')");
    exec("insert into wsmemberflag (name, title) values ('news', 'Newsletter')");
    WSMember::forgetMemberFlags();
    ASSERT_EQ(theDabrik.checkTables(), 0u);
    std::vector<std::string> titles;
    std::vector<int> images;
    edit([&](MemberWizard &sheet, CWnd *) {
        auto *page = membertest::pageOf<Online>(sheet);
        ASSERT_NE(page, nullptr);
        CColorListCtrl &list = page->flagList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            titles.push_back(list.GetItemText(row, 0).toUtf8());
        QTableView *view = list.view();
        for (auto [row, x] : {std::pair{0, 5}, {1, Online::CheckWidth + 4}}) {
            const QRect cell = view->visualRect(view->model()->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              QPoint(cell.left() + x, cell.center().y()));
        }
        for (int row = 0; row < list.GetItemCount(); ++row)
            images.push_back(list.GetItemStateImage(row));
        membertest::click(page, Online::IDC_ACTIVE);
        membertest::type(page, Online::IDC_PASSWORD, "flags");
    });
    EXPECT_EQ(titles, (std::vector<std::string>{"Newsletter", "Offers"}));
    EXPECT_EQ(images, (std::vector<int>{1, 0}));
    WSMember login;
    ASSERT_TRUE(account(login));
    EXPECT_TRUE(login.getBoolean("flag_news", false));
    EXPECT_FALSE(login.getBoolean("flag_promo", true));
}

INSTANTIATE_TEST_SUITE_P(Engines, OnlinePages, ::testing::Values("sqlite", "mariadb", "odbc"),
                         zktest::dbEngineName);

} // namespace
