// The registration menu, the pre-registration look-up and the self-registration form on a real
// SQLite file: which screen the switches lead to, a pre-registration copied and registered once,
// the stored member, its entry and the door, and a save that fails logging nothing.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>

#include <gtest/gtest.h>

#include "DoorRelease.h"
#include "FormsTestSupport.h"
#include "MainApp.h"
#include "dabrik/Member.h"
#include "dabrik/PreRegMember.h"
#include "fennick/AppDatabase.h"
#include "screens/RegistrationHandler.h"
#include "screens/SelfRegistrationHandler.h"

using turneltest::ScreensTest;
using zeviq::ZKString;

namespace {

// A pseudo-terminal standing in for the door relay; the door thread opens its slave by name.
class Relay {
public:
    Relay()
    {
        char name[128];
        // A slave named "/dev/pts/3" gives "pts/3", since substr(5) drops the five characters of
        // "/dev/". When openpty fails the name stays empty, and a test has to check for that
        // before it hands the name to the door.
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0)
            m_name = std::string(name).substr(5); // below /dev
    }
    ~Relay()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    const std::string &name() const { return m_name; }
    // What arrives within the time, as long as it has not yet held `wanted`.
    std::string readUntil(const std::string &wanted, int ms)
    {
        // The deadline is taken from the steady clock, so a change of the system time neither
        // shortens nor stretches the wait. The search runs over everything collected so far, so a
        // sequence split across two reads is still found.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (m_read.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd p{m_master, POLLIN, 0};
            // Waiting in slices of 50 ms lets the loop look at the deadline again while the line
            // is silent, so a call overruns its time by about one slice at most.
            if (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
                char buf[64];
                const ssize_t n = ::read(m_master, buf, sizeof buf);
                if (n > 0)
                    m_read.append(buf, static_cast<size_t>(n));
            }
        }
        // Returned on a timeout as well as on a match, so the caller has to search the result
        // itself.
        return m_read;
    }

private:
    int m_master = -1;
    // Kept open as long as the object lives: on Linux a master whose last slave is closed reports
    // a hang-up, which would otherwise happen whenever the door thread closes its own end.
    int m_slave = -1;
    std::string m_name;
    // Kept between calls, so bytes that have already arrived satisfy a later wait for them at
    // once.
    std::string m_read;
};

const std::string UnlockBytes("\xFF\x01\x01", 3);

// Fixture with every kind of registration switched on; a test that wants fewer clears the switch
// before it calls scanned(), because the choice of screen is made on entering the registration
// state.
class Registration : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // A fatal assertion in the base class ends just that function, so without this check the
        // set-up would go on after a failed start.
        if (HasFatalFailure())
            return;
        theApp.m_enableMemberRegistration = 1;
        theApp.m_enableMemberSelfRegistration = 1;
        theApp.m_enableMemberPreRegistration = 1;
    }
    // The view hands out the handler of a state whether or not that state is showing.
    SelfRegistrationHandler *form()
    {
        return dynamic_cast<SelfRegistrationHandler *>(
            view.handler(CChildView::StateSelfRegistration));
    }
    // As the scan-card screen leaves it for an unknown card.
    void scanned(const char *code)
    {
        view.m_member.clear();
        view.setState(CChildView::StateRegistration, 0, ZKString(), 0, 0, 0);
        // The code is set after setState, which may already have moved on: with one kind switched
        // on, the view is on that kind's screen by now, and the code still reaches the member it
        // works on.
        view.m_member.contact().code(ZKString(code));
    }
    // Stores a pre-registration under the web record's own field names; "mobile" and "town" here
    // are read back from the member as "m_mobile" and "m_town". The final assertion ends this
    // helper alone, not the test that called it.
    void webRegistration(int id, const char *code, int gender)
    {
        PreRegMember web;
        web.id(id);
        web.set("code", ZKString(code));
        web.set("title", ZKString("Ms"));
        web.set("name", ZKString("Ada"));
        web.set("surname", ZKString("Quill"));
        web.set("phone", ZKString("01263 555"));
        web.set("mobile", ZKString("07700 900"));
        web.set("email", ZKString("ada@example.org"));
        web.set("birthday", zeviq::ZKDate(12, 4, 1990));
        web.set("gender", gender);
        web.set("street", ZKString("1 Mill Row"));
        web.set("town", ZKString("Holt"));
        web.set("postcode", ZKString("NR25 6AB"));
        ASSERT_TRUE(web.save());
    }
    // Saves by touching the button's rectangle, as a visitor would. A failed assertion returns to
    // the test, so callers check the resulting state themselves.
    void saveForm()
    {
        draw();
        ASSERT_TRUE(touch(button(EditMemberHandler::SaveButton).m_rect));
    }
};

TEST_P(Registration, TheSwitchesDecideWhetherTheMenuShows)
{
    struct Case {
        const char *name;
        int registration, self, pre;
        int state;
        // Zero means the pictures are not counted for this case, not that the menu has none.
        int pictures;
    };
    const Case cases[] = {
        {"both kinds", 1, 1, 1, CChildView::StateRegistration, 3},
        {"self-registration only", 1, 1, 0, CChildView::StateSelfRegistration, 0},
        {"pre-registration only", 1, 0, 1, CChildView::StatePreRegistration, 0},
        {"registration off", 0, 1, 1, CChildView::StateError, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        theApp.m_enableMemberRegistration = c.registration;
        theApp.m_enableMemberSelfRegistration = c.self;
        theApp.m_enableMemberPreRegistration = c.pre;
        scanned("NEWCARD1");
        EXPECT_EQ(c.state, view.stateIndex());
        auto *menu =
            dynamic_cast<RegistrationHandler *>(view.handler(CChildView::StateRegistration));
        ASSERT_NE(nullptr, menu);
        if (c.pictures) {
            EXPECT_EQ(c.pictures, menu->layout().getImageCount());
        }
        if (c.state == CChildView::StateSelfRegistration) {
            // A form with nothing filled in opens on an editor; one filled from a pre-registration
            // opens on the list instead.
            EXPECT_EQ(EditMemberHandler::FieldEditor, view.stateParam())
                << "the first field's editor";
        }
        if (c.state == CChildView::StateError) {
            EXPECT_EQ("Member Registration is not enabled", view.m_stateText.toUtf8());
        }
        // Leaves the form or error screen behind, so each case starts from the same screen.
        view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
    }
}

TEST_P(Registration, TheMenusPicturesLeadToTheirScreens)
{
    const struct {
        int picture;
        int state;
    } cases[] = {{0, CChildView::StateSelfRegistration},
                 {1, CChildView::StatePreRegistration},
                 {2, CChildView::StateScanCard}};
    for (const auto &c : cases) {
        // The touch at the end of each turn leaves the menu, so it has to be entered again for the
        // next picture.
        scanned("NEWCARD1");
        ASSERT_EQ(CChildView::StateRegistration, view.stateIndex());
        draw();
        auto *menu = dynamic_cast<RegistrationHandler *>(screen());
        CRect rect;
        menu->layout().getImage(c.picture)->getImageRect(rect);
        ASSERT_TRUE(touch(rect));
        EXPECT_EQ(c.state, view.stateIndex());
    }
}

TEST_P(Registration, APreRegistrationRegistersOneMemberWithTheScannedCode)
{
    const int webType = yearlyType("Web");
    install.option("MemberPreRegistrationMemberType", webType);
    // With the self-registration type at 0, finding webType on the form later proves that the
    // pre-registration option was the one used.
    install.option("MemberSelfRegistrationMemberType", 0);
    doorOn();
    Relay relay;
    ASSERT_FALSE(relay.name().empty());
    install.machine("common/doorrelease", "DeviceName", relay.name());
    // Restarted once the device name is stored, so that the door thread opens this pseudo-terminal
    // and not a device it was started with earlier.
    theApp.m_doorRelease.stop(true);
    ASSERT_TRUE(theApp.m_doorRelease.start());
    webRegistration(41, "12345", 2);
    scanned("NEWCARD1");
    draw();
    auto *menu = dynamic_cast<RegistrationHandler *>(screen());
    CRect rect;
    menu->layout().getImage(1)->getImageRect(rect);
    ASSERT_TRUE(touch(rect));
    ASSERT_EQ(CChildView::StatePreRegistration, view.stateIndex());

    // The stored code is "12345"; the dash typed here must not keep the look-up from finding it.
    type("12-345", true);
    ASSERT_EQ(CChildView::StateSelfRegistration, view.stateIndex());
    EXPECT_EQ(EditMemberHandler::FieldList, view.stateParam()) << "the list, to review";
    // A reference to the view's own member, so the id read after the save is the one the save gave
    // it.
    Member &m = view.m_member;
    // The member carries the scanned card's code, not the "12345" that found the pre-registration.
    EXPECT_EQ("NEWCARD1", m.contact().code().toUtf8());
    EXPECT_EQ("Ada", m.getString("name").toUtf8());
    EXPECT_EQ("Quill", m.getString("surname").toUtf8());
    EXPECT_EQ(2, m.contact().gender());
    EXPECT_EQ("07700 900", m.getString("m_mobile").toUtf8());
    EXPECT_EQ("Holt", m.getString("m_town").toUtf8());
    EXPECT_EQ(webType, form()->registrationMemberType());

    saveForm();
    EXPECT_EQ(CChildView::StateSuccess, view.stateIndex());
    EXPECT_EQ("Member Registered and Entry Logged", view.m_stateText.toUtf8());
    const int id = m.id();
    ASSERT_NE(0, id);
    // Loaded afresh by the card's code, so the checks below read what reached the database and not
    // the object the form filled.
    Member stored;
    ASSERT_TRUE(stored.load(ZKString("NEWCARD1"), theApp.m_organisation.id()));
    EXPECT_EQ(id, stored.id());
    EXPECT_EQ(webType, stored.type());
    EXPECT_EQ(zeviq::ZKDate(10, 3, 2026), stored.joined());
    EXPECT_EQ(zeviq::ZKDate(10, 3, 2027), stored.expires()) << "the type's expiry";
    EXPECT_EQ("Holt", stored.getString("m_town").toUtf8());
    EXPECT_EQ(1, count("select count(*) from visitlog where member = " + std::to_string(id) +
                       " and logcode = 1"));
    // The count without conditions rules out a second visit under another member or log code.
    EXPECT_EQ(1, count("select count(*) from visitlog"));
    EXPECT_EQ(DoorState::Releasing, theApp.m_doorRelease.getWantedState());
    // The wanted state is set at once, but the bytes are written by the door's own thread, hence
    // the wait of up to three seconds.
    EXPECT_NE(std::string::npos, relay.readUntil(UnlockBytes, 3000).find(UnlockBytes))
        << "the relay was told to unlock";
    // Stopped while the relay still exists; its destructor closes the pseudo-terminal at the end
    // of the test.
    theApp.m_doorRelease.stop(true);

    // The code is used up: it registers no second member.
    EXPECT_EQ(0, count("select count(*) from prereg_member"));
    view.setState(CChildView::StatePreRegistration, 0, ZKString(), 0, 0, 0);
    type("12345", true);
    EXPECT_EQ(CChildView::StateError, view.stateIndex());
    EXPECT_EQ("12345 - Invalid ID/Code", view.m_stateText.toUtf8());
}

TEST_P(Registration, APreRegistrationTakenMeanwhileRegistersNobody)
{
    webRegistration(41, "12345", 1);
    scanned("NEWCARD1");
    // Goes straight to the look-up, without touching the menu's picture.
    view.setState(CChildView::StatePreRegistration, 0, ZKString(), 0, 0, 0);
    type("12345", true);
    ASSERT_EQ(CChildView::StateSelfRegistration, view.stateIndex());
    EXPECT_EQ(1, view.m_member.contact().gender());
    // Removed between look-up and save: the form is already filled, so the save itself has to
    // notice that the row is gone.
    exec("delete from prereg_member"); // another kiosk registered it
    saveForm();
    EXPECT_EQ(CChildView::StateError, view.stateIndex());
    EXPECT_EQ("This pre-registration has already been used", view.m_stateText.toUtf8());
    EXPECT_EQ(0, count("select count(*) from member"));
    // Counted apart from the member, because a contact left behind would still hold the card's
    // code.
    EXPECT_EQ(0, count("select count(*) from contact where code = 'NEWCARD1'"));
    EXPECT_EQ(0, count("select count(*) from visitlog"));
}

TEST_P(Registration, TheGenderIsTheListsEntryOfTheWebSitesNumber)
{
    // The web site writes the gender's number; one the gender list lacks is none.
    const struct {
        int written;
        int gender;
    } cases[] = {{2, 2}, {1, 1}, {0, 0}, {9, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        // The form is not saved in this test, so the row of the turn before is still there under
        // the same id and code.
        exec("delete from prereg_member");
        webRegistration(41, "777", c.written);
        scanned("NEWCARD1");
        view.setState(CChildView::StatePreRegistration, 0, ZKString(), 0, 0, 0);
        type("777", true);
        ASSERT_EQ(CChildView::StateSelfRegistration, view.stateIndex());
        EXPECT_EQ(c.gender, view.m_member.contact().gender());
    }
}

TEST_P(Registration, ASaveThatFailsLogsNoVisitAndKeepsTheDoorShut)
{
    // With the door in use, the Locked state checked at the end says something about the failed
    // save.
    doorOn();
    // With self-registration as the one kind left, the scan opens the form directly.
    theApp.m_enableMemberPreRegistration = 0;
    scanned("NEWCARD1");
    ASSERT_EQ(CChildView::StateSelfRegistration, view.stateIndex());
    type("Ms", true);
    type("Ada", true);
    type("Quill", true);
    // Escape, once title, name and surname, the form's first three fields, have been entered.
    view.typeCharacter(27);
    // Comes after the form is filled, so the refusal strikes at the save and not earlier.
    refuseMembers();
    saveForm();
    EXPECT_EQ(CChildView::StateError, view.stateIndex());
    EXPECT_EQ("The member could not be registered - please try again", view.m_stateText.toUtf8());
    EXPECT_EQ(0, count("select count(*) from member"));
    EXPECT_EQ(0, count("select count(*) from contact where code = 'NEWCARD1'"))
        << "the contact went with the member";
    EXPECT_EQ(0, count("select count(*) from visitlog"));
    EXPECT_EQ(DoorState::Locked, theApp.m_doorRelease.getWantedState());
}

TEST_P(Registration, TheOptionalFieldsKeepTheirOrder)
{
    // Switched on in the reverse order of the form's.
    for (const char *option : {"MemberSelfRegistrationMobile", "MemberSelfRegistrationPhone",
                               "MemberSelfRegistrationEMail", "MemberSelfRegistrationAddress",
                               "MemberSelfRegistrationBirthday", "MemberSelfRegistrationGender"})
        install.option(option, 1);
    theApp.m_enableMemberPreRegistration = 0;
    scanned("NEWCARD1");
    std::string keys;
    // Each key is followed by a blank, so the expected text ends in one too. Title, name and
    // surname need no option, the address option brings five keys and the other five options one
    // each: 13 fields.
    for (int i = 0; i < form()->fieldCount(); ++i)
        keys += form()->fields()[i].key.toUtf8() + " ";
    EXPECT_EQ("title name surname gender birthday m_addr1 m_addr2 m_town m_county m_postcode "
              "m_email m_phone m_mobile ",
              keys);
}

// Each TEST_P above runs once per engine named here.
INSTANTIATE_TEST_SUITE_P(Engines, Registration, ::testing::Values("sqlite"),
                         turneltest::engineName);

} // namespace
