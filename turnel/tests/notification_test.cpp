// The visit logger's notifications reach the message server: an e-mail and an SMS to the
// addresses the options name, each only with its switch on and a valid address, and nothing
// while the program has no message server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "AdvertNotifier.h"
#include "AppTestSupport.h"
#include "Eventually.h"
#include "MainApp.h"
#include "MessageServer.h"
#include "brisco/ZKAdvert.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

using turneltest::KioskInstallation;
using zeviq::ZKString;
using zktest::MessageServer;

namespace {

// Waits like zktest::eventually, but handles pending Qt events before each check, so that work
// queued for this thread gets done while the test waits for its effect.
template <class Condition>
bool eventually(Condition condition)
{
    return zktest::eventually([&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

class Notifications : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(theAppConfig.init(MainApp::ProgramId, nullptr, true, true));
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(notifier.start());
        setenv("ZK_ADVERT_NOTIFY_PORT", std::to_string(notifier.notifyPort()).c_str(), 1);
        theFennick.setMailSenderAddr("kiosk@example.org");
        theFennick.listenForService(Fennick::MessagingServiceId);
        theFennick.startServiceListener();
        ASSERT_TRUE(zktest::eventually([&] { return notifier.subscriberCount() == 1; }));
    }
    void TearDown() override
    {
        theFennick.shutdown();
        unsetenv("ZK_ADVERT_NOTIFY_PORT");
    }
    void connect()
    {
        util::ZKAdvert advert;
        advert.uuid(zeviq::ZKUUID(ZKString(Fennick::MessagingServiceId)));
        advert.connection(ZKString("tcp:127.0.0.1:" + std::to_string(server.port())));
        notifier.announce(advert);
        ASSERT_TRUE(eventually([] { return theFennick.isMessagingFeatureEnabled(10002); }));
    }
    void notifyEntry()
    {
        // Loads the options the test has just written, since the application works with the values
        // of its last load.
        theApp.loadOptions();
        theApp.sendNotification(MainApp::NotifyEntry, 42, "AB12345678", "Ann Smith",
                                "Member Entry Accepted");
    }

    KioskInstallation install;
    MessageServer server;
    zktest::AdvertNotifier notifier;
};

TEST_F(Notifications, AnEntryGoesByEMailAndSmsToTheAddressesOfTheOptions)
{
    install.option("NotifyByEMail", 1);
    install.option("NotifyToEMail", "desk@example.org");
    install.option("NotifyBySms", 1);
    install.option("NotifyToMobile", "+447700900123");
    notifyEntry(); // before the server is known: nothing queued
    ASSERT_NO_FATAL_FAILURE(connect());
    notifyEntry();
    // Two messages, one per target, both from the second call: anything the first one had queued
    // would come on top.
    ASSERT_TRUE(eventually([&] { return server.messages().size() == 2; }));
    // A copy, so later arrivals cannot change what is checked. The e-mail, type 1, is expected
    // before the SMS, type 2.
    const auto messages = server.messages();
    EXPECT_EQ(messages[0].type, 1);
    EXPECT_EQ(messages[0].fromAddr.str(), "kiosk@example.org");
    ASSERT_EQ(messages[0].to.size(), 1u);
    EXPECT_EQ(messages[0].to[0].str(), "desk@example.org");
    EXPECT_EQ(messages[1].type, 2);
    ASSERT_EQ(messages[1].to.size(), 1u);
    EXPECT_EQ(messages[1].to[0].str(), "+447700900123");
    for (const auto &m : messages) {
        EXPECT_EQ(m.subject.str(), theApp.notificationSubject(MainApp::NotifyEntry).str());
        const std::string body = m.body.str();
        // The code is ten characters long: six are starred out and the last four, 5678, stay
        // readable.
        EXPECT_NE(body.find("Member ID: 42\nCode: ******5678\nMember Name: Ann Smith\n"),
                  std::string::npos)
            << body;
        EXPECT_EQ(body.find("AB12345678"), std::string::npos) << "the whole card code";
    }
}

TEST_F(Notifications, ASwitchOffOrAnAddressThatIsNoneSendsNothing)
{
    install.option("NotifyByEMail", 1);
    install.option("NotifyToEMail", "not an address");
    install.option("NotifyBySms", 0);
    install.option("NotifyToMobile", "+447700900123");
    ASSERT_NO_FATAL_FAILURE(connect());
    // Neither target qualifies: the e-mail switch is on without a valid address, and the mobile
    // number is good but its switch is off.
    notifyEntry();
    // A message queued after these would arrive after them: none came before it.
    EXPECT_TRUE(theFennick.sendTextMailTo("marker@example.org", "marker", "end", false));
    ASSERT_TRUE(eventually([&] { return server.messages().size() >= 1; }));
    EXPECT_EQ(server.messages().front().to[0].str(), "marker@example.org");
}

} // namespace
