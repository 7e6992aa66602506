// Tests of the message client against the test server: hello, login, replies good and bad.
#include "msg_fixture.h"

#include "brisco/ZKAppInfo.h"
#include "brisco/ZKMsgClient.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKTcpSocket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <vector>

using namespace msgtest;
using namespace util;
using zeviq::ZKMsg;
using zeviq::ZKString;

namespace {

struct ClientTest : ::testing::Test {
    TestServer server;
    void SetUp() override { ASSERT_TRUE(server.startListening()); }
    bool connect(ZKMsgClient &client, int type = 20001)
    {
        return client.connect("127.0.0.1", server.port(), type);
    }
};

} // namespace

TEST_F(ClientTest, HelloLoginRequiredLoginLogoutAndServerInformation)
{
    server.behaviour.loginRequired = true;
    ZKMsgClient client(true);
    EXPECT_EQ(client.getServerName(), ZKString(""));
    ASSERT_TRUE(connect(client));
    EXPECT_EQ(client.status(), 0u);
    auto requests = server.behaviour.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].id(), 0x20000106u); // hello first
    EXPECT_EQ(requests[0].findField(ZK_FIELD_CLIENT_TYPE)->value().toInt32(), 20001);
    EXPECT_EQ(requests[1].id(), 0x20000103u); // then the login-required query
    EXPECT_TRUE(client.isSocketConnected());
    EXPECT_TRUE(client.isLoginRequired());
    EXPECT_FALSE(client.isConnected()); // not until logged in
    EXPECT_EQ(client.getServerName(), ZKString::format("127.0.0.1:%d", server.port()));
    EXPECT_EQ(client.type(), 20001);

    // Logout needs a full connection and sends nothing without one.
    EXPECT_FALSE(client.logout());
    EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);
    EXPECT_EQ(server.behaviour.countOf(ZK_MSG_LOGOUT), 0);

    EXPECT_FALSE(client.login("anna", "wrong"));
    EXPECT_EQ(client.status(), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_FALSE(client.isLoggedIn());
    EXPECT_TRUE(client.login("anna", "p\xC3\xA4ss"));
    EXPECT_TRUE(client.isLoggedIn());
    EXPECT_EQ(client.loginId(), 42);
    EXPECT_TRUE(client.isConnected());

    ZKAppInfo info(1, 2, "stale");
    ASSERT_TRUE(client.getServerInfo(info));
    const ZKAppInfo expected = serverIdentity();
    EXPECT_EQ(info.id(), expected.id());
    EXPECT_EQ(info.key(), expected.key());
    EXPECT_EQ(info.name(), expected.name());
    EXPECT_EQ(info.majorVersion(), 3u);
    EXPECT_EQ(info.build(), 1592u);

    EXPECT_TRUE(client.sysmsg(9));
    EXPECT_TRUE(client.notify(5, "Door \xE2\x82\xAC open"));
    ZKMsg own(0x12345);
    own.addInt32(77, 1);
    own.addInt32(77, 2);
    EXPECT_TRUE(client.notify(own));
    EXPECT_EQ(own.id(), 0x12345u); // the caller's message is left alone
    EXPECT_EQ(own.getFieldCount(), 2);
    requests = server.behaviour.requests();
    const ZKMsg &sys = requests[requests.size() - 3];
    EXPECT_EQ(sys.id(), 0x2000010Au);
    EXPECT_EQ(sys.findField(ZK_FIELD_SYSMSG_VALUE)->value().toInt32(), 9);
    const ZKMsg &notice = requests[requests.size() - 2];
    EXPECT_EQ(notice.id(), 0x20000109u);
    EXPECT_EQ(notice.findField(1)->value().toInt32(), 5);
    EXPECT_EQ(notice.findField(2)->value().toString(), ZKString("Door \xE2\x82\xAC open"));
    const ZKMsg &forwarded = requests.back();
    EXPECT_EQ(forwarded.id(), 0x20000109u);
    EXPECT_EQ(forwarded.getFieldCount(), 2);

    // A second connect keeps the connection it has.
    EXPECT_FALSE(connect(client));
    EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);
    EXPECT_TRUE(client.isConnected());

    EXPECT_TRUE(client.logout());
    EXPECT_EQ(server.behaviour.countOf(ZK_MSG_LOGOUT), 1);
    EXPECT_FALSE(client.isLoggedIn());
    EXPECT_EQ(client.loginId(), -1);
    EXPECT_TRUE(client.disconnect()); // the last operation succeeded
    EXPECT_FALSE(client.isSocketConnected());
    EXPECT_EQ(client.getServerName(), ZKString(""));
}

TEST_F(ClientTest, WithoutHelloTheLoginQueryComesFirst)
{
    ZKMsgClient client(false);
    ASSERT_TRUE(connect(client, 0));
    const auto requests = server.behaviour.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id(), 0x20000103u);
    EXPECT_FALSE(client.isLoginRequired());
    EXPECT_TRUE(client.isConnected());
}

TEST_F(ClientTest, HelloRefusedByTheServer)
{
    server.behaviour.helloStatus = 5; // module not enabled on the server
    ZKMsgClient client(true);
    EXPECT_FALSE(connect(client));
    EXPECT_EQ(client.status(), 5u);
    EXPECT_FALSE(client.isSocketConnected());
    EXPECT_EQ(server.behaviour.countOf(ZK_MSG_LOGIN_REQUIRED), 0);
}

TEST_F(ClientTest, BadReplies)
{
    struct Case {
        const char *name;
        unsigned code;
        unsigned replyId;
        bool noStatus;
    } cases[] = {
        {"reply to another code", ZK_MSG_LOGIN, 0x10000105, false},
        {"notification instead of a reply", ZK_MSG_LOGIN, 0x30000104, false},
        {"request instead of a reply", ZK_MSG_SYSMSG, 0x2000010A, false},
        {"reply without status", ZK_MSG_SYSMSG, 0, true},
        {"login reply without status", ZK_MSG_LOGIN, 0, true},
    };
    for (const Case &c : cases) {
        server.behaviour.faultCode = c.code;
        server.behaviour.faultReplyId = c.replyId;
        server.behaviour.faultNoStatus = c.noStatus;
        ZKMsgClient client(true);
        ASSERT_TRUE(connect(client)) << c.name;
        const bool ok =
            c.code == ZK_MSG_LOGIN ? client.login("anna", "p\xC3\xA4ss") : client.sysmsg(1);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(client.status(), ZK_STATUS_BAD_REPLY) << c.name;
        EXPECT_FALSE(client.isLoggedIn()) << c.name;
        EXPECT_FALSE(client.disconnect()) << c.name; // tells that the last request failed
    }
}

TEST_F(ClientTest, LoginWithoutLoginIdAndQueryWithoutItsField)
{
    server.behaviour.omitLoginId = true;
    ZKMsgClient client(true);
    ASSERT_TRUE(connect(client));
    EXPECT_TRUE(client.login("anna", "p\xC3\xA4ss"));
    EXPECT_TRUE(client.isLoggedIn());
    EXPECT_EQ(client.loginId(), -1);
    client.disconnect();

    server.behaviour.omitLoginRequiredField = true;
    EXPECT_FALSE(connect(client));
    EXPECT_EQ(client.status(), ZK_STATUS_BAD_REPLY);
    // A failed connect leaves no half-made connection behind.
    EXPECT_FALSE(client.isSocketConnected());
    EXPECT_FALSE(client.isConnected());
}

TEST_F(ClientTest, ServerInformationFailureReadsAsNotConnected)
{
    server.behaviour.faultCode = ZK_MSG_SERVER_INFO;
    server.behaviour.faultReplyId = 0x10000999;
    ZKMsgClient client(true);
    ZKAppInfo info(9, 9, "x");
    EXPECT_FALSE(client.getServerInfo(info));
    EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);
    EXPECT_EQ(info.id(), 0u); // cleared
    ASSERT_TRUE(connect(client));
    EXPECT_FALSE(client.getServerInfo(info));
    EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);
}

TEST_F(ClientTest, SilentServerTimesOutAndDisconnects)
{
    server.behaviour.faultCode = ZK_MSG_SYSMSG;
    server.behaviour.faultSilent = true;
    ZKMsgClient client(true);
    ASSERT_TRUE(connect(client));
    client.setReplyTimeout(50);
    EXPECT_FALSE(client.sysmsg(1));
    EXPECT_EQ(client.status(), ZK_STATUS_TIMEOUT);
    EXPECT_FALSE(client.isSocketConnected()); // a late reply can never be read as the next one
    EXPECT_FALSE(client.sysmsg(2));
    EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);
    // It connects again.
    server.behaviour.faultCode = 0;
    ASSERT_TRUE(connect(client));
    EXPECT_TRUE(client.sysmsg(3));
}

TEST(MsgClient, NoServer)
{
    ZKMsgClient client(true);
    EXPECT_FALSE(client.sysmsg(1));
    EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);
    EXPECT_FALSE(client.notify(1, "x"));
    EXPECT_FALSE(client.login("a", "b"));
    EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);

    // A port that nobody listens on.
    zeviq::ZKTcpSocket probe;
    probe.open();
    probe.listen(zeviq::ZKSocketAddress("127.0.0.1", 0), 1);
    const int port = probe.localPort();
    probe.close();
    EXPECT_FALSE(client.connect("127.0.0.1", port, 1));
    EXPECT_EQ(client.status(), static_cast<unsigned>(ECONNREFUSED));
    EXPECT_FALSE(client.isSocketConnected());
}

TEST(MsgClient, ConnectGivesUpOnAServerThatNeverAnswers)
{
    // A listener that accepts nothing: once its queue is full, further connection requests
    // go unanswered, as to a host that is gone.
    zeviq::ZKTcpSocket full;
    ASSERT_EQ(full.open(), 0u);
    ASSERT_EQ(full.listen(zeviq::ZKSocketAddress("127.0.0.1", 0), 1), 0u);
    std::vector<std::unique_ptr<ZKMsgClient>> clients;
    bool timedOut = false;
    for (int i = 0; i < 8 && !timedOut; ++i) {
        auto &client = clients.emplace_back(std::make_unique<ZKMsgClient>(false));
        client->setConnectTimeout(300);
        client->setReplyTimeout(300); // a queued connection is never served
        EXPECT_FALSE(client->connect("127.0.0.1", full.localPort(), 1));
        timedOut = client->status() == ZK_STATUS_TIMEOUT && !client->isSocketConnected();
    }
    EXPECT_TRUE(timedOut);
    // The client's lock is free again: a second try does the same.
    EXPECT_FALSE(clients.back()->connect("127.0.0.1", full.localPort(), 1));
    EXPECT_EQ(clients.back()->status(), ZK_STATUS_TIMEOUT);
}

TEST(MsgClient, DisconnectFromAnotherThreadEndsAConnectThatWaits)
{
    zeviq::ZKTcpSocket full;
    ASSERT_EQ(full.open(), 0u);
    ASSERT_EQ(full.listen(zeviq::ZKSocketAddress("127.0.0.1", 0), 1), 0u);
    // Its queue filled by connections kept open, so that a further one goes unanswered.
    std::vector<std::unique_ptr<zeviq::ZKTcpSocket>> fillers;
    bool stalls = false;
    for (int i = 0; i < 8 && !stalls; ++i) {
        auto &filler = fillers.emplace_back(std::make_unique<zeviq::ZKTcpSocket>());
        filler->setConnectTimeout(300);
        ASSERT_EQ(filler->open(), 0u);
        stalls = filler->connect(zeviq::ZKSocketAddress("127.0.0.1", full.localPort())) ==
                 ZK_STATUS_TIMEOUT;
    }
    ASSERT_TRUE(stalls);

    ZKMsgClient client(true);
    client.setConnectTimeout(30000);
    std::atomic<bool> ended{false};
    std::thread connecting([&] {
        client.connect("127.0.0.1", full.localPort(), 1);
        ended = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(ended);
    const auto start = std::chrono::steady_clock::now();
    client.disconnect();
    connecting.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(client.status(), 0u);
    EXPECT_FALSE(client.isSocketConnected());
}

TEST_F(ClientTest, ServerGoneBetweenRequests)
{
    ZKMsgClient client(true);
    ASSERT_TRUE(connect(client));
    server.stop(true);
    EXPECT_FALSE(client.sysmsg(1));
    EXPECT_NE(client.status(), 0u);
    EXPECT_FALSE(client.isSocketConnected());
}
