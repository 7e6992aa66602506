// Tests of service adverts and the advertiser: connection texts, message forms, datagrams.
#include "brisco/ZKAdvert.h"
#include "brisco/ZKAdvertiser.h"
#include "brisco/ZKNetworkAdapter.h"

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKSocketAddress.h"
#include "zeviq/ZKUdpSocket.h"

#include "trevik/zk_status.h"

#include <gtest/gtest.h>

#include <vector>

using util::ZKAdvert;
using util::ZKAdvertiser;
using util::ZKAppInfo;
using util::ZKNetworkAdapter;
using zeviq::ZKArray;
using zeviq::ZKBuffer;
using zeviq::ZKMsg;
using zeviq::ZKString;
using zeviq::ZKStringArray;
using zeviq::ZKUUID;

namespace {

const ZKUUID messaging(ZKString("c90c9f88-b42c-40fc-a4fe-0af48f23bdca"));

ZKAdvert sampleAdvert(const char *connection = "tcp:mail.example:10201")
{
    ZKAdvert advert;
    advert.uuid(messaging);
    advert.connection(connection);
    advert.title("Message server");
    advert.text("Mail and SMS");
    advert.status(3);
    advert.info(ZKAppInfo(20010, 7, "msgserver", 1, 2, 3, 456));
    return advert;
}

ZKBuffer uuidBytes(const ZKUUID &id) { return ZKBuffer(id.bytes().data(), id.bytes().size()); }

} // namespace

TEST(ZKAdvert, ConnectionParts)
{
    const struct {
        const char *connection;
        const char *protocol, *host;
        int port;
    } cases[] = {
        {"tcp:mail.example:10201", "tcp", "mail.example", 10201},
        {"tcp:mail.example", "tcp", "mail.example", 0},
        {"tcp:mail.example:80abc", "tcp", "mail.example", 80},
        {"tcp:mail.example:x80", "tcp", "mail.example", 0},
        {"tcp", "tcp", "", 0},
        {"", "", "", 0},
        {"tcp:[fe80::1]:10201", "tcp", "fe80::1", 10201},
        {"tcp:[::1]", "tcp", "::1", 0},
    };
    for (const auto &c : cases) {
        ZKAdvert advert;
        advert.connection(c.connection);
        EXPECT_EQ(advert.protocol(), ZKString(c.protocol)) << c.connection;
        EXPECT_EQ(advert.hostname(), ZKString(c.host)) << c.connection;
        EXPECT_EQ(advert.port(), c.port) << c.connection;
    }

    // Outputs whose part is missing keep what they held.
    ZKAdvert twoParts;
    twoParts.connection("udp:host1");
    ZKString protocol = "x", host = "y", ipaddr = "z";
    int port = 42;
    twoParts.getConnectionInfo(protocol, host, ipaddr, port);
    EXPECT_EQ(protocol, ZKString("udp"));
    EXPECT_EQ(host, ZKString("host1"));
    EXPECT_EQ(port, 42);
    EXPECT_EQ(ipaddr, ZKString());
}

TEST(ZKAdvert, MessageRoundTripAndFieldOrder)
{
    const ZKAdvert advert = sampleAdvert();
    ZKMsg msg;
    advert.saveToMsg(msg);
    ASSERT_EQ(msg.getFieldCount(), 1 + 2 * advert.count());
    EXPECT_EQ(msg.getField(0).id(), ZKAdvert::FieldUUID);
    EXPECT_EQ(msg.getField(0).value().toBuffer(), uuidBytes(messaging));
    const ZKStringArray names = advert.names();
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(msg.getField(1 + 2 * i).id(), ZKAdvert::FieldKey);
        EXPECT_EQ(msg.getField(1 + 2 * i).value().toString(), names[i]);
        EXPECT_EQ(msg.getField(2 + 2 * i).id(), ZKAdvert::FieldValue);
    }

    // Through the byte form, as a receiver sees it.
    std::vector<uint8_t> bytes;
    ASSERT_EQ(msg.encode(bytes), ZK_STATUS_SUCCESS);
    ZKMsg decoded;
    ASSERT_EQ(ZKMsg::decode(bytes.data(), bytes.size(), decoded), ZK_STATUS_SUCCESS);
    ZKAdvert loaded;
    ASSERT_TRUE(loaded.loadFromMsg(decoded));
    EXPECT_TRUE(loaded == advert);
    EXPECT_EQ(loaded.uuid().toString(), ZKString("c90c9f88-b42c-40fc-a4fe-0af48f23bdca"));
    EXPECT_EQ(loaded.title(), ZKString("Message server"));
    EXPECT_EQ(loaded.status(), 3u);
    EXPECT_EQ(loaded.info().build(), 456u);
    EXPECT_EQ(loaded.info().name(), ZKString("msgserver"));
    EXPECT_FALSE(loaded.lastUpdated().isEmpty());

    // Same uuid and connection compare equal; another connection does not.
    EXPECT_FALSE(loaded == sampleAdvert("tcp:mail.example:10202"));
}

TEST(ZKAdvert, SeveralAdvertsInOneMessage)
{
    ZKMsg msg;
    sampleAdvert("tcp:a.example:1").saveToMsg(msg);
    const int second = msg.getFieldCount();
    ZKAdvert b = sampleAdvert("tcp:b.example:2");
    b.uuid(ZKUUID::generate());
    b.saveToMsg(msg);

    int index = 0;
    ZKAdvert first, next;
    ASSERT_TRUE(first.loadFromMsg(msg, index));
    EXPECT_EQ(index, second);
    EXPECT_EQ(first.hostname(), ZKString("a.example"));
    ASSERT_TRUE(next.loadFromMsg(msg, index));
    EXPECT_EQ(index, msg.getFieldCount());
    EXPECT_EQ(next.hostname(), ZKString("b.example"));
    EXPECT_EQ(next.uuid(), b.uuid());
}

TEST(ZKAdvert, LoadKeepsOtherValuesAndSkipsStrayFields)
{
    ZKAdvert advert = sampleAdvert();
    ZKMsg msg;
    msg.addBuffer(ZKAdvert::FieldUUID, uuidBytes(messaging));
    msg.addString(ZKAdvert::FieldValue, "value without a key");
    msg.addInt32(99, 5);
    msg.addString(ZKAdvert::FieldKey, "title");
    msg.addString(ZKAdvert::FieldValue, "New title");
    msg.addString(ZKAdvert::FieldConnection, "tcp:other.example:7000");
    ASSERT_TRUE(advert.loadFromMsg(msg));
    EXPECT_EQ(advert.title(), ZKString("New title"));
    EXPECT_EQ(advert.text(), ZKString("Mail and SMS"));
    EXPECT_EQ(advert.port(), 7000);
    EXPECT_FALSE(advert.contains("value without a key"));
}

// Adverts come from anyone on the network: one that does not hold together is refused as a
// whole and leaves the record as it was, and the next advert in the message still loads.
TEST(ZKAdvert, ForgedOrMalformedAdvertsAreRefused)
{
    const struct {
        const char *what;
        void (*build)(ZKMsg &);
    } cases[] = {
        {"no uuid",
         [](ZKMsg &m) { m.addString(ZKAdvert::FieldConnection, "tcp:evil.example:25"); }},
        {"null uuid",
         [](ZKMsg &m) {
             m.addBuffer(ZKAdvert::FieldUUID, uuidBytes(ZKUUID()));
             m.addString(ZKAdvert::FieldConnection, "tcp:evil.example:25");
         }},
        {"uuid of four bytes",
         [](ZKMsg &m) {
             m.addBuffer(ZKAdvert::FieldUUID, ZKBuffer("\x01\x02\x03\x04", 4));
             m.addString(ZKAdvert::FieldConnection, "tcp:evil.example:25");
         }},
        {"uuid as text",
         [](ZKMsg &m) {
             m.addString(ZKAdvert::FieldUUID, messaging.toString());
             m.addString(ZKAdvert::FieldConnection, "tcp:evil.example:25");
         }},
        {"connection without port",
         [](ZKMsg &m) {
             m.addBuffer(ZKAdvert::FieldUUID, uuidBytes(messaging));
             m.addString(ZKAdvert::FieldConnection, "tcp:evil.example");
         }},
        {"port out of range",
         [](ZKMsg &m) {
             m.addBuffer(ZKAdvert::FieldUUID, uuidBytes(messaging));
             m.addString(ZKAdvert::FieldConnection, "tcp:evil.example:99999");
         }},
        {"port with trailing text",
         [](ZKMsg &m) {
             m.addBuffer(ZKAdvert::FieldUUID, uuidBytes(messaging));
             m.addString(ZKAdvert::FieldConnection, "tcp:evil.example:25x");
         }},
        {"host with a blank",
         [](ZKMsg &m) {
             m.addBuffer(ZKAdvert::FieldUUID, uuidBytes(messaging));
             m.addString(ZKAdvert::FieldConnection, "tcp:evil example:25");
         }},
        {"connection as a number",
         [](ZKMsg &m) {
             m.addBuffer(ZKAdvert::FieldUUID, uuidBytes(messaging));
             m.addString(ZKAdvert::FieldKey, "connection");
             m.addInt32(ZKAdvert::FieldValue, 25);
         }},
        {"status as text",
         [](ZKMsg &m) {
             m.addBuffer(ZKAdvert::FieldUUID, uuidBytes(messaging));
             m.addString(ZKAdvert::FieldConnection, "tcp:evil.example:25");
             m.addString(ZKAdvert::FieldKey, "status");
             m.addString(ZKAdvert::FieldValue, "up");
         }},
        {"negative program id",
         [](ZKMsg &m) {
             m.addBuffer(ZKAdvert::FieldUUID, uuidBytes(messaging));
             m.addString(ZKAdvert::FieldConnection, "tcp:evil.example:25");
             m.addString(ZKAdvert::FieldKey, "appinfo_id");
             m.addInt32(ZKAdvert::FieldValue, -1);
         }},
        {"key as a number",
         [](ZKMsg &m) {
             m.addBuffer(ZKAdvert::FieldUUID, uuidBytes(messaging));
             m.addString(ZKAdvert::FieldConnection, "tcp:evil.example:25");
             m.addInt32(ZKAdvert::FieldKey, 13);
         }},
    };
    for (const auto &c : cases) {
        ZKMsg msg;
        c.build(msg);
        const int end = msg.getFieldCount();
        // A message without a field 18 of its own would take the next advert's.
        const bool startsAdvert = msg.getField(0).id() == ZKAdvert::FieldUUID;
        if (startsAdvert)
            sampleAdvert("tcp:good.example:10201").saveToMsg(msg);

        ZKAdvert advert = sampleAdvert("tcp:held.example:1");
        int index = 0;
        ZKString error;
        EXPECT_FALSE(advert.loadFromMsg(msg, index, error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_EQ(advert.connection(), ZKString("tcp:held.example:1")) << c.what;
        EXPECT_EQ(advert.status(), 3u) << c.what;
        if (startsAdvert) {
            EXPECT_EQ(index, end) << c.what;
            EXPECT_TRUE(advert.loadFromMsg(msg, index)) << c.what;
            EXPECT_EQ(advert.hostname(), ZKString("good.example")) << c.what;
        }
    }
    // An empty message holds no advert.
    ZKAdvert advert;
    EXPECT_FALSE(advert.loadFromMsg(ZKMsg()));
}

TEST(ZKAdvertiser, KeepsOneAdvertPerConnection)
{
    ZKAdvertiser advertiser;
    EXPECT_EQ(advertiser.interval(), 5000);
    EXPECT_EQ(advertiser.port(), 9999);
    advertiser.add(sampleAdvert());
    ZKAdvert second = sampleAdvert();
    second.title("Second");
    advertiser.add(second);
    advertiser.add(sampleAdvert("tcp:other.example:1"));
    auto adverts = advertiser.adverts();
    ASSERT_EQ(adverts.size(), 2);
    EXPECT_EQ(adverts.get(0).title(), ZKString("Second"));

    advertiser.remove("tcp:nothing.example:1");
    EXPECT_EQ(advertiser.adverts().size(), 2);
    advertiser.remove("tcp:mail.example:10201");
    adverts = advertiser.adverts();
    ASSERT_EQ(adverts.size(), 1);
    EXPECT_EQ(adverts.get(0).connection(), ZKString("tcp:other.example:1"));

    const ZKAdvertiser copy(advertiser);
    EXPECT_EQ(copy.adverts().size(), 1);
    advertiser.clear();
    EXPECT_TRUE(advertiser.adverts().isEmpty());
    EXPECT_EQ(copy.adverts().size(), 1);
}

TEST(ZKAdvertiser, BroadcastAddressesOfSyntheticAdapters)
{
    ZKNetworkAdapter::SystemInfo eth;
    eth.addresses = {"192.168.5.17", "192.168.5.30", "10.20.30.40"};
    eth.masks = {"255.255.255.0", "255.255.255.0", "255.255.0.0"};
    ZKNetworkAdapter::SystemInfo other;
    other.addresses = {"172.16.9.1", "0.0.0.0"};
    other.masks = {"255.255.255.252", "0.0.0.0"};
    ZKArray<ZKNetworkAdapter> adapters;
    adapters.add(ZKNetworkAdapter(eth));
    adapters.add(ZKNetworkAdapter(other));

    const ZKStringArray list = ZKAdvertiser::buildAddressList(adapters);
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0], ZKString("localhost"));
    EXPECT_EQ(list[1], ZKString("192.168.5.255"));
    EXPECT_EQ(list[2], ZKString("10.20.255.255"));
    EXPECT_EQ(list[3], ZKString("172.16.9.3"));

    EXPECT_EQ(ZKAdvertiser::buildAddressList(ZKArray<ZKNetworkAdapter>()).size(), 1);
}

// The advertiser, pointed at a loopback port, is heard on a real UDP socket.
TEST(ZKAdvertiser, SendsEachAdvertAsOneDatagram)
{
    zeviq::ZKUdpSocket receiver;
    ASSERT_EQ(receiver.open(), ZK_STATUS_SUCCESS);
    ASSERT_EQ(receiver.bind(zeviq::ZKSocketAddress("127.0.0.1", 0)), ZK_STATUS_SUCCESS);

    ZKAdvertiser advertiser(ZKStringArray{"127.0.0.1"}, receiver.localPort());
    advertiser.add(sampleAdvert("tcp:a.example:1"));
    advertiser.add(sampleAdvert("tcp:b.example:2"));
    ASSERT_TRUE(advertiser.start());

    std::vector<ZKString> seen;
    for (int i = 0; i < 2; ++i) {
        std::vector<uint8_t> datagram;
        zeviq::ZKSocketAddress from;
        ASSERT_EQ(receiver.receive(datagram, &from, 10000), ZK_STATUS_SUCCESS);
        EXPECT_EQ(from.host(), ZKString("127.0.0.1"));
        ZKMsg msg;
        ASSERT_EQ(ZKMsg::decode(datagram.data(), datagram.size(), msg), ZK_STATUS_SUCCESS);
        EXPECT_EQ(msg.id(), 0u);
        ZKAdvert advert;
        int index = 0;
        ASSERT_TRUE(advert.loadFromMsg(msg, index));
        EXPECT_EQ(index, msg.getFieldCount());
        EXPECT_EQ(advert.uuid(), messaging);
        seen.push_back(advert.connection());
    }
    EXPECT_EQ(seen, (std::vector<ZKString>{"tcp:a.example:1", "tcp:b.example:2"}));
    EXPECT_EQ(advertiser.addressList().toVector(), std::vector<ZKString>{"127.0.0.1"});

    // Changes made while the thread pauses take effect; stop ends the thread.
    advertiser.remove("tcp:a.example:1");
    advertiser.stop(true);
    EXPECT_EQ(advertiser.exitCode(), 0);
}
