// Tests of notifications: the notify listener, its subscriber threads and the subscribing client.
#include "msg_fixture.h"

#include "brisco/ZKMsgNotifyClient.h"
#include "brisco/ZKMsgNotifyListener.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKJob.h"
#include "zeviq/ZKMsgSocket.h"
#include "zeviq/ZKTcpSocket.h"

#include "NotificationCollector.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

using namespace msgtest;
using namespace util;
using zeviq::ZKMsg;
using zeviq::ZKString;
using zeviq::ZKTcpSocket;

namespace {

using Collector = zktest::NotificationCollector<ZKMsgNotifyClient>;

struct NotifyServer {
    ZKMsgNotifyListener listener;
    explicit NotifyServer(int port = 0) : listener(port, nullptr)
    {
        listener.setListenAddress("127.0.0.1");
        EXPECT_TRUE(listener.start());
        EXPECT_TRUE(listener.waitUntilListening(10000));
    }
    ~NotifyServer() { listener.stop(true); }
    int port() const { return listener.port(); }
};

ZKMsg notice(unsigned code, int n)
{
    ZKMsg msg(zkMsgNotificationId(code));
    msg.addInt32(1, n);
    msg.addString(2, ZKString::format("notice \xC3\xA9 %d", n));
    return msg;
}

// A stand-in server that answers one connection with the messages it is given.
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<ZKMsg> answers) : m_answers(std::move(answers))
    {
        EXPECT_EQ(m_listener.open(), 0u);
        EXPECT_EQ(m_listener.listen(zeviq::ZKSocketAddress("127.0.0.1", 0), 5), 0u);
        m_job = std::make_unique<zeviq::ZKJob>([this] {
            auto *socket = new ZKTcpSocket;
            if (m_listener.accept(*socket, 10000) != 0) {
                delete socket;
                return 1;
            }
            zeviq::ZKMsgSocket msgSocket(socket, true);
            ZKMsg request;
            if (msgSocket.receive(request, 10000) != 0)
                return 2;
            first = request;
            for (const ZKMsg &answer : m_answers)
                msgSocket.send(answer);
            ZKMsg none;
            msgSocket.receive(none, 10000); // until the client goes
            return 0;
        });
        m_job->start();
    }
    ~ScriptedServer()
    {
        m_listener.close();
        m_job->waitUntilStopped();
    }
    int port() { return m_listener.localPort(); }
    ZKMsg first;

private:
    std::vector<ZKMsg> m_answers;
    ZKTcpSocket m_listener;
    std::unique_ptr<zeviq::ZKJob> m_job;
};

ZKMsg subscribed()
{
    ZKMsg ok(0x1000010B);
    ok.addInt32(1, 0);
    return ok;
}

} // namespace

TEST(MsgNotify, TwoSubscribersEachGetOneCopyOfEveryNotification)
{
    NotifyServer server;
    Collector a, b;
    a.setConnectionParameters("127.0.0.1", server.port(), 0x11);
    b.setConnectionParameters("127.0.0.1", server.port(), 0x22);
    a.start();
    b.start();
    ASSERT_TRUE(eventually(
        [&] { return a.isConnected() && b.isConnected() && server.listener.clientCount() == 2; }));
    EXPECT_EQ(a.getServerName(), ZKString::format("127.0.0.1:%d", server.port()));

    const ZKMsg first = notice(0x301, 1);
    server.listener.notifyClients(first);
    server.listener.notifyClients(notice(0x302, 2));
    server.listener.notifyClients(notice(0x301, 3));
    EXPECT_EQ(first.id(), 0x30000301u); // the message passed in is unchanged
    EXPECT_EQ(first.getFieldCount(), 2);
    ASSERT_TRUE(a.waitForCount(3));
    ASSERT_TRUE(b.waitForCount(3));
    for (Collector *c : {&a, &b}) {
        const auto got = c->got();
        ASSERT_EQ(got.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got[static_cast<size_t>(i)].findField(1)->value().toInt32(), i + 1);
            EXPECT_EQ(got[static_cast<size_t>(i)].findField(2)->value().toString(),
                      ZKString::format("notice \xC3\xA9 %d", i + 1));
        }
    }
}

TEST(MsgNotify, ADeadSubscriberIsDroppedAndTheOthersCarryOn)
{
    NotifyServer server;
    Collector live;
    live.setConnectionParameters("127.0.0.1", server.port(), 0);
    live.start();
    {
        Collector dying;
        ASSERT_TRUE(dying.connect("127.0.0.1", server.port(), 0));
        ASSERT_TRUE(
            eventually([&] { return live.isConnected() && server.listener.clientCount() == 2; }));
        // Gone without a word: its subscriber thread notices and ends.
    }
    int sent = 0;
    ASSERT_TRUE(eventually([&] {
        server.listener.notifyClients(notice(0x301, ++sent));
        return live.waitForCount(static_cast<size_t>(sent)) && server.listener.clientCount() == 1;
    }));
    server.listener.notifyClients(notice(0x301, ++sent));
    ASSERT_TRUE(live.waitForCount(static_cast<size_t>(sent)));
    EXPECT_EQ(live.got().size(), static_cast<size_t>(sent)); // one copy each, none lost
}

TEST(MsgNotify, SubscribingClientComesBackAfterTheServerRestarts)
{
    auto server = std::make_unique<NotifyServer>();
    const int port = server->port();
    Collector client;
    client.setConnectionParameters("127.0.0.1", port, 7);
    client.start();
    ASSERT_TRUE(eventually([&] { return server->listener.clientCount() == 1; }));
    server->listener.notifyClients(notice(0x301, 1));
    ASSERT_TRUE(client.waitForCount(1));

    server.reset();
    EXPECT_TRUE(eventually([&] { return !client.isConnected(); }));
    server = std::make_unique<NotifyServer>(port);
    ASSERT_TRUE(eventually([&] { return server->listener.clientCount() == 1; }));
    server->listener.notifyClients(notice(0x302, 2));
    ASSERT_TRUE(client.waitForCount(2));
    EXPECT_EQ(client.got().back().id(), 0x30000302u);
}

TEST(MsgNotify, RefusedSubscriptionsGetNoAnswer)
{
    NotifyServer server;
    ZKMsg hello(0x20000106);
    hello.addInt32(5, 1);
    ZKMsg noFilter(0x2000010B);
    noFilter.addInt32(1, 0);
    for (const ZKMsg &first : {hello, noFilter}) {
        auto *socket = new ZKTcpSocket;
        ASSERT_EQ(socket->open(), 0u);
        ASSERT_EQ(socket->connect(zeviq::ZKSocketAddress("127.0.0.1", server.port())), 0u);
        zeviq::ZKMsgSocket msgSocket(socket, true);
        ASSERT_EQ(msgSocket.send(first), 0u);
        ZKMsg answer;
        EXPECT_EQ(msgSocket.receive(answer, 10000), ZK_STATUS_NOT_CONNECTED); // closed, unanswered
    }
    EXPECT_TRUE(eventually([&] { return server.listener.clientCount() == 0; }));
}

TEST(MsgNotify, ClientSubscribeHandshakeAndWrongAnswers)
{
    {
        ScriptedServer wrong({ZKMsg(0x10000106)});
        ZKMsgNotifyClient client;
        EXPECT_FALSE(client.connect("127.0.0.1", wrong.port(), 5));
        EXPECT_EQ(client.status(), ZK_STATUS_BAD_REPLY);
        EXPECT_FALSE(client.isSocketConnected());
        EXPECT_EQ(wrong.first.id(), 0x2000010Bu);
        EXPECT_EQ(wrong.first.findField(ZK_FIELD_FILTER)->value().type(),
                  zeviq::ZKValue::TypeUInt32);
        EXPECT_EQ(wrong.first.findField(ZK_FIELD_FILTER)->value().toUInt32(), 5u);
    }
    {
        ScriptedServer noStatus({ZKMsg(0x1000010B)});
        ZKMsgNotifyClient client;
        EXPECT_FALSE(client.connect("127.0.0.1", noStatus.port(), 5));
        EXPECT_EQ(client.status(), ZK_STATUS_BAD_REPLY);
    }
    {
        ScriptedServer good({subscribed(), ZKMsg(0x10000301), notice(0x301, 1)});
        ZKMsgNotifyClient client;
        ASSERT_TRUE(client.connect("127.0.0.1", good.port(), 5));
        EXPECT_FALSE(client.connect("127.0.0.1", good.port(), 5)); // already connected
        EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);
        ZKMsg msg;
        EXPECT_FALSE(client.waitForNotification(msg)); // a reply is not a notification
        EXPECT_EQ(client.status(), ZK_STATUS_BAD_REPLY);
        EXPECT_TRUE(client.waitForNotification(msg));
        EXPECT_EQ(msg.id(), 0x30000301u);
        EXPECT_TRUE(client.disconnect());
        EXPECT_FALSE(client.isConnected());
        EXPECT_FALSE(client.waitForNotification(msg));
        EXPECT_EQ(client.status(), ZK_STATUS_NOT_CONNECTED);
        EXPECT_EQ(client.getServerName(), ZKString(""));
    }
}

TEST(MsgNotify, ClientRunWithoutParametersKeepsWaitingUntilStopped)
{
    Collector client;
    ASSERT_TRUE(client.start());
    EXPECT_FALSE(client.waitUntilStopped(150));
    EXPECT_FALSE(client.isConnected());
    client.stop(false);
    EXPECT_TRUE(client.waitUntilStopped(10000));
}

TEST(MsgNotify, StopWakesASubscriberBlockedInItsRead)
{
    NotifyServer server;
    Collector client;
    client.setConnectionParameters("127.0.0.1", server.port(), 0);
    client.start();
    ASSERT_TRUE(eventually([&] { return client.isConnected(); }));
    client.stop(false); // closes the connection its thread waits on
    EXPECT_TRUE(client.waitUntilStopped(10000));
    EXPECT_TRUE(eventually([&] { return server.listener.clientCount() == 0; }));
}

TEST(MsgNotify, SubscriberThreadLogsStartAndStopAroundARefusedSubscription)
{
    TestLog log;
    ZKTcpSocket listener;
    ASSERT_EQ(listener.open(), 0u);
    ASSERT_EQ(listener.listen(zeviq::ZKSocketAddress("127.0.0.1", 0), 5), 0u);
    auto *client = new ZKTcpSocket;
    ASSERT_EQ(client->open(), 0u);
    ASSERT_EQ(client->connect(zeviq::ZKSocketAddress("127.0.0.1", listener.localPort())), 0u);
    auto *accepted = new ZKTcpSocket;
    ASSERT_EQ(listener.accept(*accepted, 5000), 0u);
    ZKMsgNotifyThread thread(accepted, true, log.log());
    ASSERT_TRUE(thread.addNotification(notice(0x301, 1))); // queued before any subscription
    ASSERT_TRUE(thread.start());

    zeviq::ZKMsgSocket msgSocket(client, true);
    ZKMsg hello(0x20000106);
    hello.addInt32(5, 1);
    ASSERT_EQ(msgSocket.send(hello), 0u);
    ZKMsg answer;
    EXPECT_EQ(msgSocket.receive(answer, 10000), ZK_STATUS_NOT_CONNECTED);
    EXPECT_TRUE(thread.waitUntilStopped(10000));
    const std::string text = log.text();
    const size_t started = text.find("ZKMsgNotifyThread: Started");
    const size_t stopped = text.find("ZKMsgNotifyThread: Stopped");
    ASSERT_NE(started, std::string::npos);
    ASSERT_NE(stopped, std::string::npos);
    EXPECT_LT(started, stopped);
    EXPECT_EQ(log.count("ZKMsgNotifyThread"), 2); // nothing else
}

TEST(MsgNotify, NotificationsQueuedBeforeTheSubscriptionFollowIt)
{
    ZKTcpSocket listener;
    ASSERT_EQ(listener.open(), 0u);
    ASSERT_EQ(listener.listen(zeviq::ZKSocketAddress("127.0.0.1", 0), 5), 0u);
    auto *client = new ZKTcpSocket;
    ASSERT_EQ(client->open(), 0u);
    ASSERT_EQ(client->connect(zeviq::ZKSocketAddress("127.0.0.1", listener.localPort())), 0u);
    auto *accepted = new ZKTcpSocket;
    ASSERT_EQ(listener.accept(*accepted, 5000), 0u);
    ZKMsgNotifyThread thread(accepted, true, nullptr);
    ASSERT_TRUE(thread.addNotification(notice(0x301, 1)));
    ASSERT_TRUE(thread.start());

    zeviq::ZKMsgSocket msgSocket(client, true);
    ZKMsg subscribe(0x2000010B);
    subscribe.addUInt32(ZK_FIELD_FILTER, 0xF0F0u);
    ASSERT_EQ(msgSocket.send(subscribe), 0u);
    ZKMsg msg;
    ASSERT_EQ(msgSocket.receive(msg, 10000), 0u);
    EXPECT_EQ(msg.id(), 0x1000010Bu);
    EXPECT_EQ(msg.findField(ZK_FIELD_STATUS)->value().toInt32(), 0);
    EXPECT_EQ(thread.filter(), 0xF0F0u);
    ASSERT_EQ(msgSocket.receive(msg, 10000), 0u);
    EXPECT_EQ(msg.id(), 0x30000301u);
    thread.stop(true);
    EXPECT_FALSE(thread.addNotification(notice(0x301, 2))); // a stopped thread queues nothing
}

TEST(MsgNotify, ASubscriberThatFallsTooFarBehindIsDropped)
{
    ZKTcpSocket listener;
    ASSERT_EQ(listener.open(), 0u);
    ASSERT_EQ(listener.listen(zeviq::ZKSocketAddress("127.0.0.1", 0), 5), 0u);
    ZKTcpSocket client;
    ASSERT_EQ(client.open(), 0u);
    ASSERT_EQ(client.connect(zeviq::ZKSocketAddress("127.0.0.1", listener.localPort())), 0u);
    auto *accepted = new ZKTcpSocket;
    ASSERT_EQ(listener.accept(*accepted, 5000), 0u);
    // Not started, so nothing leaves the queue.
    ZKMsgNotifyThread thread(accepted, true, nullptr);
    for (size_t i = 0; i < ZKMsgNotifyThread::MaxQueuedNotifications; ++i)
        ASSERT_TRUE(thread.addNotification(ZKMsg(0x30000301)));
    EXPECT_FALSE(thread.addNotification(ZKMsg(0x30000301)));
    EXPECT_FALSE(accepted->isOpen()); // its connection is closed
    EXPECT_FALSE(thread.addNotification(ZKMsg(0x30000301)));
}
