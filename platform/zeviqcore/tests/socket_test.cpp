// Tests of addresses and of TCP and UDP sockets on loopback.
#include "zeviq/ZKIPAddress.h"
#include "zeviq/ZKJob.h"
#include "zeviq/ZKSocketAddress.h"
#include "zeviq/ZKTcpSocket.h"
#include "zeviq/ZKUdpSocket.h"

#include "trevik/zk_status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace zeviq;

namespace {

// A listening socket on loopback with a port picked by the system.
struct Listener {
    ZKTcpSocket socket;
    int port = 0;
    explicit Listener(const char *host = "127.0.0.1")
    {
        // ASSERT_* returns from the function it is in and cannot be used in a constructor, so a
        // failure here is recorded and the test runs on.
        EXPECT_EQ(socket.open(), 0u);
        EXPECT_EQ(socket.listen(ZKSocketAddress(host, 0), 5), 0u);
        // Port 0 asks the system to choose, so the real number can be read only after listen has
        // bound the socket.
        port = socket.localPort();
    }
};

// A connected pair over loopback.
struct Pair {
    // Members are built in the order of declaration, so the listener already has its port when the
    // constructor body connects to it.
    Listener listener;
    ZKTcpSocket client, server;
    Pair()
    {
        EXPECT_EQ(client.open(), 0u);
        // The system completes the connection into the listen queue by itself, so connect returns
        // before accept is called and one thread is enough for both ends.
        EXPECT_EQ(client.connect(ZKSocketAddress("127.0.0.1", listener.port)), 0u);
        EXPECT_EQ(listener.socket.accept(server, 5000), 0u);
    }
};

} // namespace

TEST(ZKIPAddress, TextNumbersAndFamilies)
{
    ZKIPAddress v4("192.168.1.20");
    EXPECT_TRUE(v4.isIPv4());
    // The first part of the address is the highest byte: 192, 168, 1, 20 are C0, A8, 01, 14.
    EXPECT_EQ(v4.toUInt32(), 0xC0A80114u);
    EXPECT_EQ(v4.toString(), ZKString("192.168.1.20"));
    EXPECT_EQ(ZKIPAddress(0x7F000001u).toString(), ZKString("127.0.0.1"));
    EXPECT_TRUE(ZKIPAddress(0x7F000001u).isLoopback());

    ZKIPAddress v6("[::1]");
    EXPECT_TRUE(v6.isIPv6());
    EXPECT_TRUE(v6.isLoopback());
    EXPECT_EQ(v6.toString(), ZKString("::1"));
    // An IPv6 address has no 32-bit form, and the answer is 0.
    EXPECT_EQ(v6.toUInt32(), 0u);
    EXPECT_EQ(ZKIPAddress("fe80::1:2").toString(), ZKString("fe80::1:2"));

    for (const char *bad : {"", "1.2.3", "256.1.1.1", "host.example", "1.2.3.4x"})
        EXPECT_TRUE(ZKIPAddress(bad).isEmpty()) << bad;

    ZKIPAddress resolved;
    EXPECT_EQ(ZKIPAddress::resolve("localhost", resolved), 0u);
    EXPECT_TRUE(resolved.isLoopback());
    EXPECT_EQ(ZKIPAddress::resolve("", resolved), ZK_STATUS_INVALID_ARGUMENT);
}

TEST(ZKSocketAddress, TextForms)
{
    EXPECT_EQ(ZKSocketAddress("127.0.0.1", 80).toString(), ZKString("127.0.0.1:80"));
    // The brackets keep the colon before the port apart from those inside the address.
    EXPECT_EQ(ZKSocketAddress("::1", 80).toString(), ZKString("[::1]:80"));
    EXPECT_TRUE(ZKSocketAddress("", 80).isAnyHost());
}

TEST(ZKTcpSocket, ExchangesBytesAndSeesThePeerClose)
{
    Pair pair;
    EXPECT_TRUE(pair.client.isConnected());
    EXPECT_TRUE(pair.server.isConnected());
    EXPECT_EQ(pair.server.peerAddress().host(), ZKString("127.0.0.1"));

    const std::string text = "hello, server";
    ASSERT_EQ(pair.client.send(text.data(), text.size()), 0u);
    std::string got(text.size(), '\0');
    ASSERT_EQ(pair.server.receive(got.data(), got.size(), 5000), 0u);
    EXPECT_EQ(got, text);

    // Half a message, then the peer goes: the read says how much came.
    ASSERT_EQ(pair.client.send("abc", 3), 0u);
    pair.client.close();
    EXPECT_FALSE(pair.client.isConnected());
    char buffer[10];
    // Starts at a value the read cannot give, so a count that was never written shows up.
    size_t received = 99;
    // Ten bytes are asked for and three arrive before the stream ends. The status reports the lost
    // connection, while the count still tells the caller that the first three bytes of the buffer
    // are good.
    EXPECT_EQ(pair.server.receive(buffer, sizeof buffer, 5000, &received), ZK_STATUS_NOT_CONNECTED);
    EXPECT_EQ(received, 3u);
    // Having met the end of the stream, the server's socket counts as disconnected too, and a send
    // is refused.
    EXPECT_FALSE(pair.server.isConnected());
    EXPECT_EQ(pair.server.send("x", 1), ZK_STATUS_NOT_CONNECTED);
}

TEST(ZKTcpSocket, TimeOutsOnAcceptAndReceive)
{
    Pair pair;
    ZKTcpSocket none;
    // The only connection was already accepted in Pair's constructor, so the queue is empty and
    // accept has to wait out its 10 ms.
    EXPECT_EQ(pair.listener.socket.accept(none, 10), ZK_STATUS_TIMEOUT);
    char byte;
    EXPECT_EQ(pair.server.receive(&byte, 1, 10), ZK_STATUS_TIMEOUT);
    EXPECT_TRUE(pair.server.isConnected()); // a time-out alone does not end the connection
}

TEST(ZKTcpSocket, EachReceiveWaitsItsOwnTimeOut)
{
    // One after another on one socket, long and short, so that no wait keeps the last one's.
    Pair pair;
    // The remainder by 20 picks the call: 1500, 20, 300 and 0 go to receiveSome, and 50 goes to
    // receive.
    for (const int ms : {1500, 20, 300, 0, 50}) {
        char byte;
        size_t got = 0;
        // The steady clock does not jump when the system time is set, so the difference is true
        // waiting time.
        const auto start = std::chrono::steady_clock::now();
        const unsigned status = ms % 20 == 0 ? pair.server.receiveSome(&byte, 1, ms, got)
                                             : pair.server.receive(&byte, 1, ms);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
        EXPECT_EQ(status, ZK_STATUS_TIMEOUT) << ms;
        // The kernel counts the time-out in its own ticks (10 ms at the coarsest), so a wait
        // may end up to a tick early; far less than any other wait of the list.
        EXPECT_GE(took, ms - 10) << ms;
        // With the lower limit this catches a wait left over from the round before: 20 ms after
        // 1500 must end within 1020, and 300 ms after 20 must last at least 290.
        EXPECT_LT(took, ms + 1000) << ms;
    }
    // A byte that is there comes at once, whatever the time-out.
    ASSERT_EQ(pair.client.send("7", 1), 0u);
    char byte = 0;
    EXPECT_EQ(pair.server.receive(&byte, 1, 5000), 0u);
    EXPECT_EQ(byte, '7');
    EXPECT_TRUE(pair.server.isConnected());
}

TEST(ZKTcpSocket, PortInUseAndUnreachablePeer)
{
    Listener first;
    ZKTcpSocket second;
    ASSERT_EQ(second.open(), 0u);
    // System errors come back as their errno values in the same unsigned status, hence the casts
    // here and below.
    EXPECT_EQ(second.listen(ZKSocketAddress("127.0.0.1", first.port), 5),
              static_cast<unsigned>(EADDRINUSE));

    const int freePort = first.port;
    // Once the listener is closed nobody answers on its port, and loopback refuses a connection at
    // once instead of letting it time out.
    first.socket.close();
    ZKTcpSocket client;
    ASSERT_EQ(client.open(), 0u);
    EXPECT_EQ(client.connect(ZKSocketAddress("127.0.0.1", freePort)),
              static_cast<unsigned>(ECONNREFUSED));
    EXPECT_FALSE(client.isConnected());

    // A socket that was never opened gives different answers: connect reports that it is not open,
    // send that it is not connected.
    ZKTcpSocket unopened;
    EXPECT_EQ(unopened.connect(ZKSocketAddress("127.0.0.1", freePort)), ZK_STATUS_NOT_OPEN);
    EXPECT_EQ(unopened.send("x", 1), ZK_STATUS_NOT_CONNECTED);
    EXPECT_EQ(client.connect(ZKSocketAddress("no such host.invalid", 1)),
              ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(client.setOption(999, 1), ZK_STATUS_INVALID_ARGUMENT);
}

TEST(ZKTcpSocket, ConnectGivesUpOnAPeerThatNeverAnswers)
{
    // A listener that accepts nothing: once its queue is full, the system drops further
    // connection requests unanswered, as a host that is gone does.
    ZKTcpSocket full;
    ASSERT_EQ(full.open(), 0u);
    ASSERT_EQ(full.listen(ZKSocketAddress("127.0.0.1", 0), 1), 0u);
    // Keeps the earlier clients alive, so their connections are not closed while later ones fill
    // the queue.
    std::vector<std::unique_ptr<ZKTcpSocket>> queued;
    unsigned status = 0;
    std::chrono::milliseconds took{0};
    // The loop ends at the first connect that fails, so status, took and queued.back() all belong
    // to that attempt. A backlog of 1 has to be full before the eight tries are used up.
    for (int i = 0; i < 8 && status == 0; ++i) {
        auto &client = queued.emplace_back(std::make_unique<ZKTcpSocket>());
        ASSERT_EQ(client->open(), 0u);
        client->setConnectTimeout(300);
        const auto start = std::chrono::steady_clock::now();
        status = client->connect(ZKSocketAddress("127.0.0.1", full.localPort()));
        took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
    }
    EXPECT_EQ(status, ZK_STATUS_TIMEOUT);
    EXPECT_FALSE(queued.back()->isConnected());
    // The lower limit leaves 50 ms for coarse timers. The upper one lies far below the time the
    // system itself keeps trying, so it shows that the socket's own 300 ms limit ended the wait.
    EXPECT_GE(took.count(), 250);
    EXPECT_LT(took.count(), 10000);
}

TEST(ZKTcpSocket, CloseFromAnotherThreadWakesABlockedReadAndAccept)
{
    Pair pair;
    // Both start as 0, which means success, so the checks at the end pass only if each job wrote a
    // failure. The jobs write them through references, so they are read only after both jobs have
    // been waited for.
    unsigned readStatus = 0, acceptStatus = 0;
    ZKJob reader([&] {
        char byte;
        // A time-out of -1 waits without end; no data is ever sent, so only the close can end this
        // call.
        readStatus = pair.server.receive(&byte, 1, -1);
        return 0;
    });
    ZKTcpSocket accepted;
    ZKJob acceptor([&] {
        acceptStatus = pair.listener.socket.accept(accepted, -1);
        return 0;
    });
    reader.start();
    acceptor.start();
    // Closing before the read has begun would test a refused call, not the waking of a blocked
    // one.
    EXPECT_FALSE(reader.waitUntilStopped(20)); // really blocked
    pair.server.close();
    pair.listener.socket.close();
    // The limit of ten seconds turns a thread that is never woken into a failed check.
    EXPECT_TRUE(reader.waitUntilStopped(10000));
    EXPECT_TRUE(acceptor.waitUntilStopped(10000));
    EXPECT_NE(readStatus, 0u);
    EXPECT_NE(acceptStatus, 0u);
    EXPECT_FALSE(pair.server.isOpen());
}

TEST(ZKTcpSocket, Ipv6Loopback)
{
    ZKTcpSocket probe;
    probe.open();
    // Systems without IPv6 cannot bind ::1. GTEST_SKIP returns from the test, so nothing below
    // runs there.
    if (probe.listen(ZKSocketAddress("::1", 0), 1) != 0)
        GTEST_SKIP() << "no IPv6 loopback here";
    ZKTcpSocket client, server;
    ASSERT_EQ(client.open(), 0u);
    ASSERT_EQ(client.connect(ZKSocketAddress("::1", probe.localPort())), 0u);
    ASSERT_EQ(probe.accept(server, 5000), 0u);
    EXPECT_EQ(client.setOption(ZK_SOCKET_NODELAY, 1), 0u);
    ASSERT_EQ(client.send("6", 1), 0u);
    char c = 0;
    EXPECT_EQ(server.receive(&c, 1, 5000), 0u);
    EXPECT_EQ(c, '6');
    EXPECT_TRUE(server.peerAddress().host() == ZKString("::1"));
}

TEST(ZKUdpSocket, DatagramsOverLoopback)
{
    ZKUdpSocket receiver, sender;
    ASSERT_EQ(receiver.open(), 0u);
    ASSERT_EQ(receiver.bind(ZKSocketAddress("127.0.0.1", 0)), 0u);
    ASSERT_EQ(sender.open(), 0u);
    EXPECT_EQ(sender.broadcast(true), 0u);

    std::vector<uint8_t> data;
    // The sender's address may be left out by passing null.
    EXPECT_EQ(receiver.receive(data, nullptr, 10), ZK_STATUS_TIMEOUT);

    // The zero in the middle and the 255 show that a datagram is carried as counted bytes, not as
    // text that ends at a zero.
    const std::vector<uint8_t> payload = {1, 2, 3, 0, 255};
    ASSERT_EQ(sender.sendTo(ZKSocketAddress("127.0.0.1", receiver.localPort()), payload), 0u);
    ZKSocketAddress from;
    ASSERT_EQ(receiver.receive(data, &from, 5000), 0u);
    EXPECT_EQ(data, payload);
    EXPECT_EQ(from.host(), ZKString("127.0.0.1"));
    // The sender is never bound here, so its port is compared only after sendTo, when the system
    // must have given it one.
    EXPECT_EQ(from.port(), sender.localPort());

    // One byte above the limit is refused as a bad argument, not with an errno value from the
    // system.
    std::vector<uint8_t> tooBig(ZKUdpSocket::MaxDatagram + 1);
    EXPECT_EQ(sender.sendTo(ZKSocketAddress("127.0.0.1", receiver.localPort()), tooBig),
              ZK_STATUS_INVALID_ARGUMENT);
}
