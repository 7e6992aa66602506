// A flood of connections at one message server, each sending one large request at once, as a
// peer that wants the server to run out of memory would. Reports what the process holds at
// its peak and once the flood has been handled, against the frame memory the listener is
// documented to bound (64 MiB and 64 KiB a connection), and how many requests got through.
// Arguments: connections, bytes of each request's text, fields (1: one text field; more: the
// text split into that many fields).

#include "brisco/ZKMsgClientListener.h"
#include "brisco/ZKMsgClientThread.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKTcpSocket.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace util;
using zeviq::ZKMsg;
using zeviq::ZKString;

namespace {

// Resident and peak resident memory of the process, in bytes.
long long statusBytes(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string name;
    long long kb = 0;
    while (in >> name) {
        if (name == key) {
            in >> kb;
            return kb * 1024;
        }
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

// Makes the peak resident figure start again from what is resident now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::atomic<int> handled{0};

class CountingThread : public ZKMsgClientThread {
public:
    ~CountingThread() override { stop(true); }

protected:
    void processMessage(ZKMsg &msg) override
    {
        ++handled;
        ZKMsg reply(zkMsgReplyId(msg.code()));
        reply.addInt32(ZK_FIELD_STATUS, 0);
        sendMsg(reply);
    }
};

class FloodServer : public ZKMsgClientListener {
public:
    FloodServer() : ZKMsgClientListener(0, nullptr)
    {
        setListenAddress("127.0.0.1");
        start();
        waitUntilListening(10000);
    }
    ~FloodServer() override { stop(true); }

protected:
    ZKMsgClientThread *createClientThread(zeviq::ZKTcpSocket *) override
    {
        return new CountingThread;
    }
};

std::vector<uint8_t> floodFrame(size_t textBytes, int fields)
{
    ZKMsg msg(zkMsgRequestId(ZK_MSG_NOTIFY));
    const size_t each = textBytes / static_cast<size_t>(fields);
    for (int i = 0; i < fields; ++i)
        msg.addString(ZK_FIELD_TEXT, ZKString(std::string(each, 'x')));
    std::vector<uint8_t> frame;
    msg.encode(frame);
    return frame;
}

void BM_ConnectionFlood(benchmark::State &state)
{
    const int connections = static_cast<int>(state.range(0));
    const std::vector<uint8_t> frame =
        floodFrame(static_cast<size_t>(state.range(1)), static_cast<int>(state.range(2)));
    FloodServer server;
    server.setMaxClients(connections + 16);
    long long peak = 0, after = 0, base = 0;
    for (auto _ : state) {
        handled = 0;
        malloc_trim(0); // what an earlier run freed is not counted against this one
        base = statusBytes("VmRSS:");
        resetPeak();
        std::vector<std::unique_ptr<zeviq::ZKTcpSocket>> sockets;
        for (int i = 0; i < connections; ++i) {
            auto socket = std::make_unique<zeviq::ZKTcpSocket>();
            if (socket->open() != 0 ||
                socket->connect(zeviq::ZKSocketAddress("127.0.0.1", server.port())) != 0) {
                state.SkipWithError("connect failed");
                return;
            }
            sockets.push_back(std::move(socket));
        }
        std::vector<std::thread> senders;
        for (auto &socket : sockets)
            senders.emplace_back(
                [&frame, s = socket.get()] { s->send(frame.data(), frame.size()); });
        for (auto &sender : senders)
            sender.join();
        // Every connection has been answered or closed once its read ends.
        for (auto &socket : sockets) {
            char buffer[256];
            size_t got = 0;
            socket->receiveSome(buffer, sizeof buffer, 60000, got);
        }
        peak = statusBytes("VmHWM:") - base;
        after = statusBytes("VmRSS:") - base;
        sockets.clear();
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["after_MiB"] = static_cast<double>(after) / (1 << 20);
    state.counters["bound_MiB"] = 64.0 + connections * 64.0 / 1024;
    state.counters["handled"] = handled.load();
}

BENCHMARK(BM_ConnectionFlood)
    ->Args({250, 4 << 20, 1})
    ->Args({250, 4 << 20, 4096})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
