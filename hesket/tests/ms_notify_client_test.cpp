// Tests of the notification client and of server descriptions.
#include "hesket/KVRServerInfo.h"
#include "hesket/ZKMSNotifyClient.h"

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKMsgSocket.h"
#include "zeviq/ZKTcpSocket.h"

#include "trevik/zk_status.h"

#include "NotificationCollector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

using zeviq::ZKMsg;
using zeviq::ZKString;
using zeviq::ZKTcpSocket;

namespace {

using Collector = zktest::NotificationCollector<ZKMSNotifyClient>;

struct Listening {
    ZKTcpSocket socket;
    Listening()
    {
        EXPECT_EQ(socket.open(), ZK_STATUS_SUCCESS);
        EXPECT_EQ(socket.listen(zeviq::ZKSocketAddress("127.0.0.1", 0), 5), ZK_STATUS_SUCCESS);
    }
    int port() const { return socket.localPort(); }
};

} // namespace

TEST(ZKMSNotifyClient, ConnectSendsNothing)
{
    Listening server;
    ZKMSNotifyClient client;
    ASSERT_TRUE(client.connect("127.0.0.1", server.port(), 0));
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.getServerName(), ZKString::format("127.0.0.1:%d", server.port()));
    EXPECT_FALSE(client.connect("127.0.0.1", server.port(), 0));
    EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);

    ZKTcpSocket peer;
    ASSERT_EQ(server.socket.accept(peer, 10000), ZK_STATUS_SUCCESS);
    client.disconnect();
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.getServerName(), ZKString());
    uint8_t byte = 0;
    size_t received = 99;
    EXPECT_EQ(peer.receive(&byte, 1, 10000, &received), ZK_STATUS_NOT_CONNECTED);
    EXPECT_EQ(received, 0u);

    ZKMsg msg;
    EXPECT_FALSE(client.waitForNotification(msg));
    EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);
}

TEST(ZKMSNotifyClient, RunHandsOnNotificationsOnly)
{
    Listening server;
    Collector client;
    client.setConnectionParameters("127.0.0.1", server.port());
    ASSERT_TRUE(client.start());

    ZKTcpSocket peer;
    ASSERT_EQ(server.socket.accept(peer, 10000), ZK_STATUS_SUCCESS);
    zeviq::ZKMsgSocket messages(&peer, false);
    ZKMsg reply(0x10000301);
    ZKMsg notification(0x30000301);
    notification.addString(2, "service added");
    ASSERT_EQ(messages.send(reply), ZK_STATUS_SUCCESS);
    ASSERT_EQ(messages.send(notification), ZK_STATUS_SUCCESS);

    ASSERT_TRUE(client.waitForCount(1));
    const auto got = client.got();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id(), 0x30000301u);
    EXPECT_EQ(got[0].findField(2)->value().toString(), ZKString("service added"));

    // The server goes away: the client connects again by itself.
    messages.close();
    ZKTcpSocket again;
    ASSERT_EQ(server.socket.accept(again, 10000), ZK_STATUS_SUCCESS);
    client.stop(true);
    EXPECT_EQ(client.exitCode(), 0);
}

TEST(ZKMSNotifyClient, RunWithoutServerNeverConnects)
{
    Collector client;
    ASSERT_TRUE(client.start());
    client.setConnectionParameters("127.0.0.1", 0);
    client.stop(true);
    EXPECT_FALSE(client.isConnected());
    EXPECT_TRUE(client.got().empty());
}

TEST(ZKMSNotifyClient, SendAndReceiveWantsTheExpectedId)
{
    Listening server;
    ZKMSNotifyClient client;
    ASSERT_TRUE(client.connect("127.0.0.1", server.port(), 0));
    ZKTcpSocket peer;
    ASSERT_EQ(server.socket.accept(peer, 10000), ZK_STATUS_SUCCESS);
    zeviq::ZKMsgSocket messages(&peer, false);
    ASSERT_EQ(messages.send(ZKMsg(0x10000105)), ZK_STATUS_SUCCESS);
    ZKMsg msg(0x20000105);
    EXPECT_FALSE(client.sendAndReceive(msg, 0x10000106));
    EXPECT_EQ(client.status(), ZK_STATUS_BAD_REPLY);
    ZKMsg request;
    ASSERT_EQ(messages.receive(request, 10000), ZK_STATUS_SUCCESS);
    EXPECT_EQ(request.id(), 0x20000105u);
}

TEST(KVRServerInfo, ComparesAddressAndPortAndReadsAsText)
{
    const KVRServerInfo empty;
    EXPECT_EQ(empty.port(), 0);
    EXPECT_TRUE(empty.addr().isEmpty());
    EXPECT_TRUE(empty.lastUpdated().isEmpty());

    const KVRServerInfo a(zeviq::ZKIPAddress("10.0.0.1"), 10201, "Membership server", "3.1");
    const KVRServerInfo b(zeviq::ZKIPAddress("10.0.0.1"), 10201, "Other title", "4.0",
                          zeviq::ZKTime::now());
    const KVRServerInfo c(zeviq::ZKIPAddress("10.0.0.1"), 10202, "Membership server", "3.1");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.toString(), ZKString("Membership server on 10.0.0.1:10201"));
    KVRServerInfo copy;
    copy = b;
    EXPECT_EQ(copy.version(), ZKString("4.0"));
}
