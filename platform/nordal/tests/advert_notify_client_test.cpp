// Tests of the advert notify layer against the stand-in advert service on loopback.
#include "nordal/AdvertNotifyClient.h"

#include "AdvertNotifier.h"
#include "Eventually.h"

#include "brisco/ZKAdvert.h"

#include "zeviq/ZKMsg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using nordal::AdvertNotifyClient;
using zeviq::ZKMsg;
using zeviq::ZKString;

namespace {

// Checks the port setting at its limits, then runs a client against a notifier started inside each
// test, on the port that notifier reports. The adverts share one fixed uuid, so an announcement
// and its withdrawal name the same service.
util::ZKAdvert advert(const char *connection)
{
    util::ZKAdvert a;
    a.uuid(zeviq::ZKUUID(ZKString("c90c9f88-b42c-40fc-a4fe-0af48f23bdca")));
    a.connection(connection);
    return a;
}

} // namespace

TEST(AdvertNotifyClient, ServicePortFromTheEnvironment)
{
    const struct {
        const char *value; // null: unset
        int port;
    } cases[] = {
        {nullptr, 9997}, {"", 9997},    {"12345", 12345}, {"0", 9997},
        {"65536", 9997}, {"80x", 9997}, {"-5", 9997},     {"65535", 65535},
    };
    for (const auto &c : cases) {
        if (c.value)
            setenv("ZK_ADVERT_NOTIFY_PORT", c.value, 1);
        else
            unsetenv("ZK_ADVERT_NOTIFY_PORT");
        EXPECT_EQ(AdvertNotifyClient::servicePort(), c.port) << (c.value ? c.value : "unset");
    }
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests.
    unsetenv("ZK_ADVERT_NOTIFY_PORT");
}

TEST(AdvertNotifyClient, AddedAndRemovedServicesArriveWithTheirAdvert)
{
    zktest::AdvertNotifier notifier;
    ASSERT_TRUE(notifier.start());
    AdvertNotifyClient client;
    ASSERT_TRUE(client.connect("localhost", notifier.notifyPort(), 0));
    ASSERT_TRUE(client.isConnected());
    // A successful connect does not show that the notifier has registered the subscriber yet; an
    // advert announced before then could be missed.
    ASSERT_TRUE(zktest::eventually([&] { return notifier.subscriberCount() == 1; }));

    notifier.announce(advert("tcp:127.0.0.1:10210"));
    notifier.withdraw(advert("tcp:127.0.0.1:10210"));
    for (unsigned expected :
         {AdvertNotifyClient::ServiceAdded, AdvertNotifyClient::ServiceRemoved}) {
        ZKMsg msg;
        ASSERT_TRUE(client.waitForNotification(msg));
        // Only the low 28 bits are compared, so the top four may hold anything.
        EXPECT_EQ(msg.id() & 0x0FFFFFFFu, expected);
        util::ZKAdvert got;
        ASSERT_TRUE(got.loadFromMsg(msg));
        EXPECT_EQ(got.hostname(), ZKString("127.0.0.1"));
        EXPECT_EQ(got.port(), 10210);
    }

    EXPECT_TRUE(client.disconnect());
    EXPECT_FALSE(client.isConnected());
    ZKMsg msg;
    // A wait on a closed client has to fail at once; if it blocked, the test would never end.
    EXPECT_FALSE(client.waitForNotification(msg));
}

TEST(AdvertNotifyClient, NoServiceAndAWaitEndedFromAnotherThread)
{
    zktest::AdvertNotifier notifier;
    ASSERT_TRUE(notifier.start());
    const int port = notifier.notifyPort();
    AdvertNotifyClient client;
    ASSERT_TRUE(client.connect("127.0.0.1", port, 0));

    // got starts as true, so the false checked below can only come from the wait itself.
    std::atomic<bool> waited{false}, got{true};
    std::thread waiting([&] {
        ZKMsg msg;
        got = client.waitForNotification(msg);
        waited = true;
    });
    zktest::observe();
    EXPECT_FALSE(waited);
    client.disconnect();
    // Joining first makes got final before it is read and ends the thread's use of the local
    // client.
    waiting.join();
    EXPECT_FALSE(got);

    notifier.stop();
    // The port was saved while the notifier ran, so this connects to a port it no longer serves.
    EXPECT_FALSE(client.connect("127.0.0.1", port, 0));
    EXPECT_NE(client.status(), 0u);
    EXPECT_FALSE(client.isConnected());
}
