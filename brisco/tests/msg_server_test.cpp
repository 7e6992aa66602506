// Tests of the message server classes: listener, client threads, bad input and time-outs.
#include "msg_fixture.h"

#include "brisco/ZKMsgClient.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKJob.h"
#include "zeviq/ZKMsgSocket.h"
#include "zeviq/ZKTcpSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include <dirent.h>

using namespace msgtest;
using namespace util;
using zeviq::ZKMsg;
using zeviq::ZKString;
using zeviq::ZKTcpSocket;

namespace {

std::unique_ptr<ZKTcpSocket> rawConnection(int port)
{
    auto socket = std::make_unique<ZKTcpSocket>();
    EXPECT_EQ(socket->open(), 0u);
    EXPECT_EQ(socket->connect(zeviq::ZKSocketAddress("127.0.0.1", port)), 0u);
    return socket;
}

// True once the server has closed the connection (reads end without data).
bool closedByServer(ZKTcpSocket &socket)
{
    char buffer[256];
    for (;;) {
        size_t got = 0;
        const unsigned status = socket.receive(buffer, sizeof buffer, 10000, &got);
        if (status == ZK_STATUS_NOT_CONNECTED)
            return true;
        if (status != 0)
            return false;
    }
}

// Threads of this process, from the kernel's own list.
int threadCount()
{
    int n = 0;
    if (DIR *dir = opendir("/proc/self/task")) {
        while (const dirent *entry = readdir(dir))
            n += entry->d_name[0] != '.';
        closedir(dir);
    }
    return n;
}

std::vector<uint8_t> frameOf(const ZKMsg &msg)
{
    std::vector<uint8_t> frame;
    msg.encode(frame);
    return frame;
}

} // namespace

TEST(MsgServer, SeveralClientsAtOnceThenAStopThatEndsEveryThread)
{
    const int threadsBefore = threadCount();
    TestLog log;
    TestServer server(log.log());
    ASSERT_TRUE(server.startListening());
    constexpr int Clients = 5, Requests = 20;
    std::vector<std::unique_ptr<ZKMsgClient>> clients;
    std::vector<std::unique_ptr<zeviq::ZKJob>> jobs;
    std::atomic<int> answered{0};
    for (int i = 0; i < Clients; ++i) {
        clients.push_back(std::make_unique<ZKMsgClient>(true));
        ASSERT_TRUE(clients.back()->connect("127.0.0.1", server.port(), i));
    }
    for (int i = 0; i < Clients; ++i) {
        ZKMsgClient *client = clients[static_cast<size_t>(i)].get();
        jobs.push_back(std::make_unique<zeviq::ZKJob>([client, &answered] {
            for (int r = 0; r < Requests; ++r)
                answered += client->sysmsg(r) ? 1 : 0;
            return 0;
        }));
        jobs.back()->start();
    }
    for (auto &job : jobs)
        job->waitUntilStopped();
    EXPECT_EQ(answered.load(), Clients * Requests);
    EXPECT_EQ(server.clientCount(), Clients);

    // The client threads are blocked in their reads; stopping wakes and ends them all.
    server.stop(false);
    ASSERT_TRUE(server.waitUntilStopped(20000));
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_EQ(server.clientCount(), 0);
    EXPECT_EQ(server.behaviour.shutdowns.load(), Clients);
    EXPECT_EQ(log.count("ZKMsgClientThread: shutting down"), Clients);
    EXPECT_EQ(log.count("ZKMsgClientThread: stopped"), Clients);
    for (auto &client : clients) {
        EXPECT_FALSE(client->sysmsg(1));
        EXPECT_FALSE(client->isSocketConnected());
    }
    jobs.clear();
    EXPECT_EQ(threadCount(), threadsBefore); // no thread is left running
}

TEST(MsgServer, PortInUseEndsTheListenerWithResultThree)
{
    TestLog log;
    ZKTcpSocket holder;
    ASSERT_EQ(holder.open(), 0u);
    ASSERT_EQ(holder.listen(zeviq::ZKSocketAddress("127.0.0.1", 0), 5), 0u);
    TestServer server(log.log(), holder.localPort());
    ASSERT_TRUE(server.start());
    EXPECT_FALSE(server.waitUntilListening(10000));
    ASSERT_TRUE(server.waitUntilStopped(10000));
    EXPECT_EQ(server.exitCode(), 3);
    EXPECT_EQ(log.count("ZKMsgClientListener failed to listen on TCP socket"), 1);
    EXPECT_EQ(log.count("ZKMsgClientListener started"), 1);
}

TEST(MsgServer, IdleListenerLogsWhileWaiting)
{
    TestLog log;
    TestServer server(log.log());
    ASSERT_TRUE(server.startListening());
    EXPECT_TRUE(log.waitFor("ZKMsgClientListener waiting for connection", 2));
    EXPECT_TRUE(server.running());
}

TEST(MsgServer, ADisconnectedClientIsReaped)
{
    TestLog log;
    TestServer server(log.log());
    ASSERT_TRUE(server.startListening());
    {
        ZKMsgClient client(true);
        ASSERT_TRUE(client.connect("127.0.0.1", server.port(), 1));
        EXPECT_EQ(server.clientCount(), 1);
    }
    EXPECT_TRUE(log.waitFor("ZKMsgClientThread: stopped"));
    EXPECT_TRUE(eventually([&] { return server.clientCount() == 0; }));
    EXPECT_EQ(log.count("ZKMsgClientThread: shutting down"), 1);
}

TEST(MsgServer, StartupRefusedAndClientRefused)
{
    TestLog log;
    TestServer server(log.log());
    ASSERT_TRUE(server.startListening());

    server.behaviour.refuseStartup = true;
    auto first = rawConnection(server.port());
    EXPECT_TRUE(log.waitFor("ZKMsgClientThread: onStartup failed"));
    EXPECT_TRUE(log.waitFor("ZKMsgClientThread: stopped"));
    EXPECT_EQ(server.behaviour.shutdowns.load(), 1); // onShutdown still runs
    EXPECT_EQ(log.count("ZKMsgClientThread: running"), 0);
    EXPECT_TRUE(server.behaviour.requests().empty());

    server.behaviour.refuseStartup = false;
    server.behaviour.refuseClients = true;
    auto second = rawConnection(server.port());
    EXPECT_TRUE(closedByServer(*second)); // the refused socket is closed, not leaked
}

TEST(MsgServer, BadInputClosesThatConnectionAndTheServerGoesOn)
{
    TestLog log;
    TestServer server(log.log());
    server.behaviour.frameTimeoutMs = 100;
    ASSERT_TRUE(server.startListening());

    ZKMsg hello(0x20000106);
    hello.addInt32(ZK_FIELD_CLIENT_TYPE, 1);
    const std::vector<uint8_t> good = frameOf(hello);
    std::vector<uint8_t> wrongLength = good;
    wrongLength[3] = static_cast<uint8_t>(wrongLength[3] - 2);
    std::vector<uint8_t> wrongTag = good;
    wrongTag[20] = 0xEE;
    const std::vector<uint8_t> oversized = {0x40, 0x00, 0x00, 0x00, 0x5A, 0x4B, 0x4D, 0x31};
    std::vector<uint8_t> random(200);
    std::mt19937 rng(1234);
    for (auto &b : random)
        b = static_cast<uint8_t>(rng());

    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        bool hangUp;
        unsigned status;
    } cases[] = {
        {"truncated frame", std::vector<uint8_t>(good.begin(), good.end() - 3), false,
         ZK_STATUS_TIMEOUT},
        {"wrong length", wrongLength, false, ZK_STATUS_MALFORMED},
        {"wrong type tag", wrongTag, false, ZK_STATUS_MALFORMED},
        {"oversized frame", oversized, false, ZK_STATUS_MALFORMED},
        {"random bytes", random, false, ZK_STATUS_MALFORMED},
        {"disconnects mid-message", std::vector<uint8_t>(good.begin(), good.begin() + 11), true,
         ZK_STATUS_NOT_CONNECTED},
    };

    // A well-behaved client stays connected through all of it.
    ZKMsgClient steady(true);
    ASSERT_TRUE(steady.connect("127.0.0.1", server.port(), 7));
    steady.setReplyTimeout(-1);

    int failures = 0;
    for (const Case &c : cases) {
        const std::string line = std::string("Failed to receive message - error 0x") +
                                 ZKString::format("%x", c.status).toUtf8() + " - closing socket";
        const int before = log.count(line);
        auto bad = rawConnection(server.port());
        ASSERT_EQ(bad->send(c.bytes.data(), c.bytes.size()), 0u) << c.name;
        if (c.hangUp) {
            bad->close();
        } else {
            EXPECT_TRUE(closedByServer(*bad)) << c.name;
        }
        EXPECT_TRUE(log.waitFor(line, before + 1)) << c.name;
        ++failures;
        EXPECT_TRUE(log.waitFor("ZKMsgClientThread: stopped", failures)) << c.name;
        EXPECT_TRUE(steady.sysmsg(failures)) << c.name << " " << steady.status();
    }
    EXPECT_TRUE(steady.isConnected());
    EXPECT_TRUE(eventually([&] { return server.clientCount() == 1; }));
}

TEST(MsgServer, AClientThatSendsNothingIsClosedAfterTheIdleTimeOut)
{
    TestLog log;
    TestServer server(log.log());
    server.behaviour.idleTimeoutMs = 200;
    ASSERT_TRUE(server.startListening());
    auto silent = rawConnection(server.port());
    EXPECT_TRUE(closedByServer(*silent));
    EXPECT_TRUE(log.waitFor("Failed to receive message - error 0xc1001000 - closing socket"));
    ZKMsgClient next(true);
    ASSERT_TRUE(next.connect("127.0.0.1", server.port(), 1));
    EXPECT_TRUE(next.sysmsg(1));
}

TEST(MsgServer, ConnectionsThatSendNoWholeFirstRequestInTimeMakeRoomForRealClients)
{
    TestLog log;
    TestServer server(log.log());
    server.setMaxClients(2);
    server.setClientIdleTimeout(-1);
    server.setClientFirstFrameTimeout(300);
    ASSERT_TRUE(server.startListening());

    // A client that said hello may then stay silent as long as it likes.
    ZKMsgClient patient(true);
    ASSERT_TRUE(patient.connect("127.0.0.1", server.port(), 1));

    ZKMsg hello(0x20000106);
    hello.addInt32(ZK_FIELD_CLIENT_TYPE, 1);
    const std::vector<uint8_t> frame = frameOf(hello);
    struct Case {
        const char *name;
        size_t bytes; // of the hello, sent at once
        bool dribble; // then the rest a byte every 50 ms
    } cases[] = {
        {"silent", 0, false},
        {"half a request", frame.size() / 2, false},
        {"a byte at a time", 1, true},
    };
    for (const Case &c : cases) {
        // The last case's client thread has been reaped, so that the place is free.
        ASSERT_TRUE(eventually([&] { return server.clientCount() == 1; })) << c.name;
        auto idle = rawConnection(server.port());
        ASSERT_EQ(idle->send(frame.data(), c.bytes), 0u) << c.name;
        // Both places are taken now.
        EXPECT_TRUE(eventually([&] { return server.clientCount() == 2; })) << c.name;
        for (size_t at = c.bytes; c.dribble && at < frame.size(); ++at) {
            if (idle->send(frame.data() + at, 1) != 0)
                break; // closed by the server
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(closedByServer(*idle)) << c.name;
        EXPECT_TRUE(eventually([&] { return server.clientCount() == 1; })) << c.name;
        ZKMsgClient next(true);
        ASSERT_TRUE(next.connect("127.0.0.1", server.port(), 1)) << c.name;
        EXPECT_TRUE(next.sysmsg(1)) << c.name;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(patient.sysmsg(2)) << patient.status();
}

TEST(MsgServer, ClientsIdleLongestMakeRoomForNewOnes)
{
    TestLog log;
    TestServer server(log.log());
    server.setMaxClients(2);
    server.setClientIdleTimeout(-1);
    ASSERT_TRUE(server.startListening());

    // Both places are taken by clients that said hello and went silent.
    ZKMsgClient first(true), second(true);
    ASSERT_TRUE(first.connect("127.0.0.1", server.port(), 1));
    ASSERT_TRUE(second.connect("127.0.0.1", server.port(), 1));
    // Kept connected, so that every place is taken by a live client in every round.
    std::vector<std::unique_ptr<ZKMsgClient>> clients;
    for (int round = 0; round < 3; ++round) {
        // A new client is served in place of the one silent longest.
        clients.push_back(std::make_unique<ZKMsgClient>(true));
        ZKMsgClient &next = *clients.back();
        ASSERT_TRUE(next.connect("127.0.0.1", server.port(), 1)) << round;
        EXPECT_TRUE(next.sysmsg(1)) << round;
        EXPECT_EQ(2, server.clientCount()) << round;
        if (round == 0) {
            EXPECT_TRUE(second.sysmsg(2)) << second.status();
            EXPECT_FALSE(first.sysmsg(3)) << "the client idle longest was closed";
        }
    }
    EXPECT_TRUE(log.waitFor("ZKMsgClientListener closed the client idle longest to make room"));
}

TEST(MsgServer, LargeRequestsShareTheServersFrameMemory)
{
    TestLog log;
    TestServer server(log.log());
    server.setFrameMemoryLimit(1024 * 1024);
    ASSERT_TRUE(server.startListening());

    // Announces 8 MiB and sends 2 of them: past the limit, that connection is closed.
    auto greedy = rawConnection(server.port());
    std::vector<uint8_t> bytes = {0x00, 0x80, 0x00, 0x00, 0x5A, 0x4B, 0x4D, 0x31};
    bytes.resize(2 * 1024 * 1024, 0);
    zeviq::ZKJob flood([&] {
        greedy->send(bytes.data(), bytes.size());
        return 0;
    });
    flood.start();
    EXPECT_TRUE(closedByServer(*greedy));
    EXPECT_TRUE(flood.waitUntilStopped(10000));
    EXPECT_TRUE(log.waitFor("Failed to receive message - error 0xc1001003 - closing socket"));
    EXPECT_TRUE(eventually([&] { return server.frameMemoryHeld() == 0; }));

    // A request that fits, as a frame and as the message it makes, goes through, and gives
    // its room back.
    ZKMsgClient client(true);
    ASSERT_TRUE(client.connect("127.0.0.1", server.port(), 1));
    EXPECT_TRUE(client.notify(1, ZKString(std::string(250 * 1024, 'n'))));
    EXPECT_TRUE(eventually([&] { return server.frameMemoryHeld() == 0; }));
}

TEST(MsgServer, RequestsBeingHandledCountAgainstTheFrameMemory)
{
    TestLog log;
    TestServer server(log.log());
    const size_t limit = 6 * 1024 * 1024;
    server.setFrameMemoryLimit(limit);
    server.setClientFirstFrameTimeout(-1);
    server.behaviour.holdCode = ZK_MSG_NOTIFY;
    ASSERT_TRUE(server.startListening());

    // Each request is a 1 MiB frame whose text takes 2 MiB once decoded; each waits in its
    // handler while the next comes.
    ZKMsg notice(zkMsgRequestId(ZK_MSG_NOTIFY));
    notice.addString(ZK_FIELD_TEXT, ZKString(std::string(1024 * 1024, 'n')));
    const std::vector<uint8_t> frame = frameOf(notice);
    const int requests = 8;
    std::vector<std::unique_ptr<ZKTcpSocket>> senders;
    int handling = 0, refused = 0;
    for (int i = 0; i < requests; ++i) {
        senders.push_back(rawConnection(server.port()));
        ZKTcpSocket &sender = *senders.back();
        zeviq::ZKJob send(
            [&] { return static_cast<int>(sender.send(frame.data(), frame.size())); });
        send.start();
        ASSERT_TRUE(eventually([&] {
            return server.behaviour.holding > handling ||
                   log.count("error 0xc1001003 - closing socket") > refused;
        })) << i;
        send.waitUntilStopped(-1);
        if (server.behaviour.holding > handling)
            ++handling;
        else
            ++refused;
    }
    // Three decoded requests would pass the limit: the rest were refused.
    EXPECT_GE(handling, 1);
    EXPECT_LE(handling, 2);
    EXPECT_EQ(requests, handling + refused);

    server.behaviour.release();
    EXPECT_TRUE(eventually([&] { return server.behaviour.holding == 0; }));
    EXPECT_TRUE(eventually([&] { return server.frameMemoryHeld() == 0; }));
    ZKMsgClient client(true);
    ASSERT_TRUE(client.connect("127.0.0.1", server.port(), 1));
    EXPECT_TRUE(client.sysmsg(1));
}

TEST(MsgServer, StoppingAClientThreadWakesItsBlockedRead)
{
    Behaviour behaviour;
    ZKTcpSocket listener;
    ASSERT_EQ(listener.open(), 0u);
    ASSERT_EQ(listener.listen(zeviq::ZKSocketAddress("127.0.0.1", 0), 5), 0u);
    auto client = rawConnection(listener.localPort());
    auto *accepted = new ZKTcpSocket;
    ASSERT_EQ(listener.accept(*accepted, 5000), 0u);
    TestServerThread thread(behaviour);
    thread.setSocket(accepted, true);
    ASSERT_TRUE(thread.start());
    EXPECT_FALSE(thread.waitUntilStopped(20)); // blocked in its read
    thread.stop(false);
    EXPECT_TRUE(thread.waitUntilStopped(10000));
    EXPECT_EQ(behaviour.shutdowns.load(), 1);
    EXPECT_TRUE(closedByServer(*client));
}
