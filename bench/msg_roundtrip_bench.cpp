// Request/reply round trips over loopback through the message client and a message server
// built from the library's listener, beside a bare socket ping-pong that moves the same
// bytes each way. Each runs with both threads pinned to one CPU and with each on its own:
// arguments are the text's size and the placement (0: one CPU, 1: two).

#include "brisco/ZKMsgClient.h"
#include "brisco/ZKMsgClientListener.h"
#include "brisco/ZKMsgClientThread.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKMsg.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

using namespace util;
using zeviq::ZKMsg;
using zeviq::ZKString;

namespace {

// The first two CPUs this process may run on (the same one twice where there is only one).
std::vector<int> benchCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &set))
            cpus.push_back(cpu);
    if (cpus.size() == 1)
        cpus.push_back(cpus[0]);
    return cpus;
}

// Pins the calling thread to one CPU.
void pinTo(int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// Pins the benchmark's own thread to the client's CPU for as long as it lives.
class ClientPin {
public:
    explicit ClientPin(int cpu)
    {
        sched_getaffinity(0, sizeof m_before, &m_before);
        pinTo(cpu);
    }
    ~ClientPin() { sched_setaffinity(0, sizeof m_before, &m_before); }

private:
    cpu_set_t m_before;
};

// The client's CPU and the server's for a placement argument.
std::pair<int, int> placement(const benchmark::State &state)
{
    const std::vector<int> cpus = benchCpus();
    return {cpus[0], state.range(1) == 0 ? cpus[0] : cpus[1]};
}

// Answers every request with its status field, as a server of the protocol does.
class EchoThread : public ZKMsgClientThread {
public:
    explicit EchoThread(int cpu) : m_cpu(cpu) {}
    ~EchoThread() override { stop(true); }

protected:
    bool onStartup() override
    {
        pinTo(m_cpu);
        return true;
    }
    void processMessage(ZKMsg &msg) override
    {
        ZKMsg reply(zkMsgReplyId(msg.code()));
        reply.addInt32(ZK_FIELD_STATUS, 0);
        if (msg.code() == ZK_MSG_LOGIN_REQUIRED)
            reply.addBool(ZK_FIELD_LOGIN_REQUIRED, false);
        sendMsg(reply);
    }

private:
    const int m_cpu;
};

class EchoServer : public ZKMsgClientListener {
public:
    explicit EchoServer(int cpu) : ZKMsgClientListener(0, nullptr), m_cpu(cpu)
    {
        setListenAddress("127.0.0.1");
        start();
        waitUntilListening(10000);
    }
    ~EchoServer() override { stop(true); }

protected:
    ZKMsgClientThread *createClientThread(zeviq::ZKTcpSocket *) override
    {
        return new EchoThread(m_cpu);
    }

private:
    const int m_cpu;
};

ZKMsg request(int textBytes)
{
    ZKMsg msg(zkMsgRequestId(ZK_MSG_NOTIFY));
    msg.addInt32(ZK_FIELD_NOTICE_CODE, 1);
    msg.addString(ZK_FIELD_TEXT, ZKString(std::string(static_cast<size_t>(textBytes), 'x')));
    return msg;
}

size_t frameSize(const ZKMsg &msg)
{
    std::vector<uint8_t> frame;
    msg.encode(frame);
    return frame.size();
}

void BM_MsgClientRoundTrip(benchmark::State &state)
{
    const auto [clientCpu, serverCpu] = placement(state);
    ClientPin pin(clientCpu);
    EchoServer server(serverCpu);
    ZKMsgClient client(true);
    if (!client.connect("127.0.0.1", server.port(), 1)) {
        state.SkipWithError("connect failed");
        return;
    }
    const ZKString text(std::string(static_cast<size_t>(state.range(0)), 'x'));
    for (auto _ : state) {
        if (!client.notify(1, text)) {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

bool readAll(int fd, char *p, size_t n)
{
    while (n > 0) {
        const ssize_t got = ::recv(fd, p, n, 0);
        if (got <= 0)
            return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

void BM_BareSocketPingPong(benchmark::State &state)
{
    const size_t requestBytes = frameSize(request(static_cast<int>(state.range(0))));
    ZKMsg reply(zkMsgReplyId(ZK_MSG_NOTIFY));
    reply.addInt32(ZK_FIELD_STATUS, 0);
    const size_t replyBytes = frameSize(reply);

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);

    const auto [clientCpu, serverCpu] = placement(state);
    ClientPin pin(clientCpu);
    std::thread echo([&, serverCpu = serverCpu] {
        pinTo(serverCpu);
        const int fd = ::accept(listener, nullptr, nullptr);
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::vector<char> in(requestBytes), out(replyBytes, 'r');
        while (readAll(fd, in.data(), in.size()))
            ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
        ::close(fd);
    });

    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    std::vector<char> out(requestBytes, 'q'), in(replyBytes);
    for (auto _ : state) {
        ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
        if (!readAll(fd, in.data(), in.size())) {
            state.SkipWithError("echo failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    echo.join();
    ::close(listener);
}

} // namespace

BENCHMARK(BM_MsgClientRoundTrip)->ArgsProduct({{0, 1024}, {0, 1}})->UseRealTime();
BENCHMARK(BM_BareSocketPingPong)->ArgsProduct({{0, 1024}, {0, 1}})->UseRealTime();

BENCHMARK_MAIN();
