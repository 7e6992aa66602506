// The message protocol tests' server, log and switches for faulty answers.
#ifndef BRISCO_TESTS_MSG_FIXTURE_H
#define BRISCO_TESTS_MSG_FIXTURE_H

// A small server of the message protocol built from the library's own listener and client
// thread, with switches for the faulty answers that the client must cope with; a log that
// tests can read back; and a wait for conditions that have no signal of their own.

#include "brisco/ZKAppInfo.h"
#include "brisco/ZKMsgClientListener.h"
#include "brisco/ZKMsgClientThread.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKLog.h"
#include "zeviq/ZKMsg.h"
#include "zeviq/ZKThread.h"

#include "trevik/zk_status.h"

#include "Eventually.h"
#include "TempFolder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace msgtest {

using zktest::eventually;

// A log written to a file in a folder of its own.
class TestLog {
public:
    TestLog()
        : m_path(m_dir.file("messages.log")),
          m_log(std::make_unique<zeviq::ZKLog>(zeviq::ZKString("file:" + m_path),
                                               zeviq::ZKLog::Trace))
    {
    }
    zeviq::ZKLog *log() { return m_log.get(); }
    std::string text() const
    {
        std::ifstream in(m_path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int count(const std::string &what) const
    {
        const std::string all = text();
        int n = 0;
        for (size_t at = all.find(what); at != std::string::npos; at = all.find(what, at + 1))
            ++n;
        return n;
    }
    bool waitFor(const std::string &what, int times = 1)
    {
        return eventually([&] { return count(what) >= times; });
    }

private:
    zktest::TempFolder m_dir;
    std::string m_path;
    std::unique_ptr<zeviq::ZKLog> m_log;
};

// How the test server answers; shared by all its client threads.
struct Behaviour {
    std::atomic<bool> loginRequired{false};
    std::atomic<bool> omitLoginRequiredField{false};
    std::atomic<bool> omitLoginId{false};
    std::atomic<int> helloStatus{0};
    // For one request code: answer with this id instead (0: the right one), drop the status
    // field, or stay silent.
    std::atomic<unsigned> faultCode{0};
    std::atomic<unsigned> faultReplyId{0};
    std::atomic<bool> faultNoStatus{false};
    std::atomic<bool> faultSilent{false};
    std::atomic<bool> refuseStartup{false};
    std::atomic<bool> refuseClients{false};
    std::atomic<int> idleTimeoutMs{-1};
    std::atomic<int> frameTimeoutMs{-1};
    std::atomic<int> shutdowns{0};
    // Requests of this code wait in their handler, counted in `holding`, until released.
    std::atomic<unsigned> holdCode{0};
    std::atomic<int> holding{0};
    std::mutex holdMutex;
    std::condition_variable holdChanged;
    bool released = false;

    void release()
    {
        std::lock_guard<std::mutex> g(holdMutex);
        released = true;
        holdChanged.notify_all();
    }

    std::mutex mutex;
    std::vector<zeviq::ZKMsg> received; // every request, in order of arrival

    std::vector<zeviq::ZKMsg> requests()
    {
        std::lock_guard<std::mutex> g(mutex);
        return received;
    }
    int countOf(unsigned code)
    {
        int n = 0;
        for (const auto &m : requests())
            n += m.code() == code;
        return n;
    }
};

inline util::ZKAppInfo serverIdentity()
{
    return util::ZKAppInfo(20005, 77, zeviq::ZKString("Membership server \xC3\xA9"), 3, 1, 4, 1592);
}

class TestServerThread : public util::ZKMsgClientThread {
public:
    explicit TestServerThread(Behaviour &b) : m_b(b) {}
    ~TestServerThread() override { stop(true); }

protected:
    bool onStartup() override
    {
        if (m_b.frameTimeoutMs >= 0)
            msgSocket().setFrameTimeout(m_b.frameTimeoutMs);
        if (m_b.idleTimeoutMs >= 0)
            setIdleTimeout(m_b.idleTimeoutMs);
        return !m_b.refuseStartup;
    }
    bool onShutdown() override
    {
        ++m_b.shutdowns;
        return true;
    }
    void processMessage(zeviq::ZKMsg &msg) override
    {
        using namespace util;
        {
            std::lock_guard<std::mutex> g(m_b.mutex);
            m_b.received.push_back(msg);
        }
        const unsigned code = msg.code();
        if (code == m_b.holdCode) {
            std::unique_lock<std::mutex> l(m_b.holdMutex);
            ++m_b.holding;
            m_b.holdChanged.wait(l, [this] { return m_b.released; });
            --m_b.holding;
        }
        zeviq::ZKMsg reply(zkMsgReplyId(code));
        int status = 0;
        switch (code) {
        case ZK_MSG_HELLO: status = m_b.helloStatus; break;
        case ZK_MSG_LOGIN_REQUIRED:
            if (!m_b.omitLoginRequiredField)
                reply.addBool(ZK_FIELD_LOGIN_REQUIRED, m_b.loginRequired);
            break;
        case ZK_MSG_LOGIN: {
            const auto *user = msg.findField(ZK_FIELD_USER);
            const auto *password = msg.findField(ZK_FIELD_PASSWORD);
            const bool ok = user && password &&
                            user->value().toString() == zeviq::ZKString("anna") &&
                            password->value().toString() == zeviq::ZKString("p\xC3\xA4ss");
            status = ok ? 0 : static_cast<int>(ZK_STATUS_INVALID_ARGUMENT);
            if (ok && !m_b.omitLoginId)
                reply.addInt32(ZK_FIELD_LOGIN_ID, 42);
            break;
        }
        case ZK_MSG_SERVER_INFO: serverIdentity().saveToMsg(reply); break;
        default: break;
        }
        if (code != ZK_MSG_SERVER_INFO && code != ZK_MSG_LOGIN_REQUIRED)
            reply.addInt32(ZK_FIELD_STATUS, status);
        if (code == m_b.faultCode) {
            if (m_b.faultSilent)
                return;
            if (m_b.faultReplyId)
                reply.setId(m_b.faultReplyId);
            if (m_b.faultNoStatus) {
                zeviq::ZKMsg stripped(reply.id());
                for (int i = 0; i < reply.getFieldCount(); ++i)
                    if (reply.getField(i).id() != ZK_FIELD_STATUS)
                        stripped.add(reply.getField(i));
                reply = stripped;
            }
        }
        sendMsg(reply);
    }

private:
    Behaviour &m_b;
};

class TestServer : public util::ZKMsgClientListener {
public:
    explicit TestServer(zeviq::ZKLog *log = nullptr, int port = 0) : ZKMsgClientListener(port, log)
    {
        setListenAddress("127.0.0.1");
    }
    ~TestServer() override { stop(true); }
    bool startListening() { return start() && waitUntilListening(10000); }
    Behaviour behaviour;

protected:
    util::ZKMsgClientThread *createClientThread(zeviq::ZKTcpSocket *) override
    {
        if (behaviour.refuseClients)
            return nullptr;
        return new TestServerThread(behaviour);
    }
};

} // namespace msgtest

#endif
