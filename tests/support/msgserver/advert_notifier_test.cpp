// Tests of the stand-in advert notify service, from advertiser to subscriber.
#include "AdvertNotifier.h"
#include "TempFolder.h"

#include "brisco/ZKAdvert.h"
#include "brisco/ZKAdvertiser.h"
#include "brisco/ZKMsgNotifyClient.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKLog.h"
#include "zeviq/ZKMsg.h"
#include "zeviq/ZKSocketAddress.h"
#include "zeviq/ZKUdpSocket.h"

#include "trevik/zk_status.h"

#include "NotificationCollector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

using util::ZKAdvert;
using zeviq::ZKMsg;
using zeviq::ZKString;
using zktest::AdvertNotifier;

namespace {

const zeviq::ZKUUID messaging(ZKString("c90c9f88-b42c-40fc-a4fe-0af48f23bdca"));

// The adverts share one uuid and title and differ only in the connection, the part the tests vary.
ZKAdvert messageServerAdvert(const char *connection)
{
    ZKAdvert advert;
    advert.uuid(messaging);
    advert.connection(connection);
    advert.title("Message server");
    return advert;
}

using Collector = zktest::NotificationCollector<util::ZKMsgNotifyClient>;

// Returns void because the ASSERT macros need it. A failed one leaves only this helper, and the
// calling test goes on.
void sendDatagram(int port, const std::vector<uint8_t> &bytes)
{
    zeviq::ZKUdpSocket socket;
    ASSERT_EQ(socket.open(), ZK_STATUS_SUCCESS);
    ASSERT_EQ(socket.sendTo(zeviq::ZKSocketAddress("127.0.0.1", port), bytes), ZK_STATUS_SUCCESS);
}

// Encodes the message as it stands, so a test can send an advert with contents that the notifier
// must refuse.
void sendAdvertMessage(int port, const ZKMsg &msg)
{
    std::vector<uint8_t> bytes;
    ASSERT_EQ(msg.encode(bytes), ZK_STATUS_SUCCESS);
    sendDatagram(port, bytes);
}

} // namespace

// Advertiser to notifier to subscriber, all on loopback: the service is added, and removed
// once its adverts stop.
TEST(AdvertNotifier, PassesAdvertsOnAsAddedAndRemoved)
{
    AdvertNotifier notifier;
    // Half a second in place of the default 15000 ms, so the removal comes soon after the last
    // advert.
    notifier.setExpiry(500);
    ASSERT_TRUE(notifier.start());
    Collector subscriber;
    // The subscriber connects before the advertiser starts, so that the first advert's
    // notification finds it there.
    ASSERT_TRUE(subscriber.connect("127.0.0.1", notifier.notifyPort(), 0));
    subscriber.setConnectionParameters("127.0.0.1", notifier.notifyPort(), 0);
    ASSERT_TRUE(subscriber.start());

    util::ZKAdvertiser advertiser(zeviq::ZKStringArray{"127.0.0.1"}, notifier.advertPort());
    advertiser.add(messageServerAdvert("tcp:127.0.0.1:10201"));
    ASSERT_TRUE(advertiser.start());

    ASSERT_TRUE(subscriber.waitForCode(AdvertNotifier::ServiceAdded));
    // With no more adverts coming, the service runs into its expiry, and that is what brings the
    // removal.
    advertiser.stop(true);
    ASSERT_TRUE(subscriber.waitForCode(AdvertNotifier::ServiceRemoved));

    const std::vector<ZKMsg> got = subscriber.got();
    // At least two rather than exactly two, as each repeated advert is also announced as added.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].id(), util::zkMsgNotificationId(AdvertNotifier::ServiceAdded));
    ZKAdvert added, removed;
    ASSERT_TRUE(added.loadFromMsg(got[0]));
    EXPECT_EQ(added.uuid().toString(), messaging.toString());
    EXPECT_EQ(added.hostname(), ZKString("127.0.0.1"));
    EXPECT_EQ(added.port(), 10201);
    // The advert was built without this address; the notifier filled it in from where the datagram
    // came.
    EXPECT_EQ(added.ipaddr(), ZKString("127.0.0.1"));
    // The last notification is taken for the removal, since any number of additions may come
    // before it.
    ASSERT_TRUE(removed.loadFromMsg(got.back()));
    EXPECT_TRUE(removed == added);
}

// Forged or broken datagrams are logged and refused; nothing of them reaches a subscriber.
TEST(AdvertNotifier, RefusesMalformedAdverts)
{
    zktest::TempFolder folder;
    // Logs to a file in the temporary folder so the reasons for refusal can be read back at the
    // end. The folder is declared first and therefore outlives the log.
    zeviq::ZKLog log(ZKString("file:" + folder.file("notifier.log")), zeviq::ZKLog::Info);
    AdvertNotifier notifier(&log);
    ASSERT_TRUE(notifier.start());
    Collector subscriber;
    ASSERT_TRUE(subscriber.connect("127.0.0.1", notifier.notifyPort(), 0));
    ASSERT_TRUE(subscriber.start());

    // Plain text that does not decode as a message at all, the first of three kinds of refusal.
    sendDatagram(notifier.advertPort(), {'n', 'o', 't', ' ', 'a', ' ', 'f', 'r', 'a', 'm', 'e'});
    ZKMsg noPort;
    // Decodes as a message, but its connection has a host and no port.
    messageServerAdvert("tcp:evil.example").saveToMsg(noPort);
    sendAdvertMessage(notifier.advertPort(), noPort);
    ZKMsg wrongType;
    // Here the connection is complete. What is wrong is the pair added below, whose value "up" is
    // not the number that "status" has to be.
    messageServerAdvert("tcp:evil.example:25").saveToMsg(wrongType);
    wrongType.addString(ZKAdvert::FieldKey, "status");
    wrongType.addString(ZKAdvert::FieldValue, "up");
    sendAdvertMessage(notifier.advertPort(), wrongType);
    // UDP gives no answer, so the refusal count is the sign that all three were dealt with before
    // the good advert goes out.
    ASSERT_TRUE(notifier.waitForRefused(3));

    ZKMsg good;
    messageServerAdvert("tcp:127.0.0.1:10201").saveToMsg(good);
    sendAdvertMessage(notifier.advertPort(), good);
    ASSERT_TRUE(subscriber.waitForCode(AdvertNotifier::ServiceAdded));

    const std::vector<ZKMsg> got = subscriber.got();
    // The good advert was sent last, so anything passed on from the other three would already be
    // in the list and make it longer than one.
    ASSERT_EQ(got.size(), 1u);
    ZKAdvert advert;
    ASSERT_TRUE(advert.loadFromMsg(got[0]));
    EXPECT_EQ(advert.connection(), ZKString("tcp:127.0.0.1:10201"));
    ASSERT_EQ(notifier.services().size(), 1u);
    EXPECT_EQ(notifier.acceptedCount(), 1);
    // The accepted advert left the count of refusals where it was.
    EXPECT_EQ(notifier.refusedCount(), 3);

    const std::string text = folder.read("notifier.log");
    EXPECT_NE(text.find("AdvertNotifier refused advert from 127.0.0.1: not a message"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("tcp:evil.example\" is not protocol:host:port"), std::string::npos) << text;
    EXPECT_NE(text.find("\"status\" is not an unsigned 32-bit number"), std::string::npos) << text;
}
