// The stand-in membership server: its listener, client threads and the requests it answers.
#include "MembershipServer.h"

#include "brisco/ZKMsgClientListener.h"
#include "brisco/ZKMsgClientThread.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKTcpSocket.h"

#include <mutex>
#include <random>

using namespace zeviq;
using namespace util;

namespace zktest {

struct MembershipServer::Impl {
    class Thread : public ZKMsgClientThread {
    public:
        explicit Thread(Impl &owner) : m_owner(owner) {}
        // Stopped here and not left to the base class: processMessage() is virtual and uses
        // m_owner, and this part of the object is gone once the base destructor runs.
        ~Thread() override { stop(true); }

    protected:
        void processMessage(ZKMsg &msg) override
        {
            ZKMsg reply;
            const Fault fault = m_owner.answer(msg, reply);
            if (fault == Silent)
                return;
            if (fault == Garbage) {
                // Seeded with the request's code, so the same request gets the same 64 bytes on
                // every run.
                std::mt19937 random(msg.code());
                std::vector<uint8_t> bytes(64);
                for (uint8_t &b : bytes)
                    b = static_cast<uint8_t>(random());
                // Written straight to the socket, because sendMsg() would send a proper message.
                if (ZKTcpSocket *socket = msgSocket().socket())
                    socket->send(bytes.data(), bytes.size());
                return;
            }
            sendMsg(reply);
        }

    private:
        Impl &m_owner;
    };

    class Listener : public ZKMsgClientListener {
    public:
        Listener(Impl &owner, int port) : ZKMsgClientListener(port, nullptr), m_owner(owner)
        {
            setListenAddress("127.0.0.1");
        }
        ~Listener() override { stop(true); }

    protected:
        ZKMsgClientThread *createClientThread(ZKTcpSocket *) override
        {
            std::lock_guard<std::mutex> guard(m_owner.mutex);
            ++m_owner.connections;
            return new Thread(m_owner);
        }

    private:
        Impl &m_owner;
    };

    // The reply to msg, and the fault to answer it with.
    Fault answer(const ZKMsg &msg, ZKMsg &reply)
    {
        std::lock_guard<std::mutex> guard(mutex);
        const unsigned code = msg.code();
        reply = ZKMsg(zkMsgReplyId(code));
        switch (code) {
        case ZK_MSG_HELLO: {
            // A hello without the field is kept as -1, so hellos() still has one entry per hello.
            const ZKMsgField *program = msg.findField(ZK_FIELD_CLIENT_TYPE);
            hellos.push_back(program ? program->value().toInt32() : -1);
            reply.addInt32(ZK_FIELD_STATUS, helloStatus);
            return NoFault;
        }
        case ZK_MSG_LOGIN_REQUIRED: reply.addBool(ZK_FIELD_LOGIN_REQUIRED, false); return NoFault;
        case ZK_MSG_SERVER_INFO: info.saveToMsg(reply); return NoFault;
        case DatabaseRequest:
            ++databaseRequests;
            // Only the id is wrong: request 1792 gets the reply id of 1793, and the fields below
            // are added as usual.
            if (fault == OtherReplyId)
                reply = ZKMsg(zkMsgReplyId(DatabaseRequest + 1));
            if (status >= 0)
                reply.addInt32(ZK_FIELD_STATUS, status);
            if (type >= 0)
                reply.addInt32(151, type);
            if (!withoutParameters)
                reply.addString(152, parameters);
            // Only this request returns the configured fault, so hello and login still work while
            // one is set. A request left silent or garbled has been counted all the same.
            return fault;
        default: reply.addInt32(ZK_FIELD_STATUS, 0xC100100E); return NoFault;
        }
    }

    // Guards the settings and counts below, but not listener and lastPort, which start(), stop()
    // and port() use without it.
    mutable std::mutex mutex;
    std::unique_ptr<Listener> listener;
    int lastPort = 0;
    int helloStatus = 0;
    ZKAppInfo info{1, 0, "Membership Server", 4, 1, 2, 345};
    int status = 0;
    int type = 1;
    ZKString parameters;
    bool withoutParameters = false;
    Fault fault = NoFault;
    std::vector<int> hellos;
    int databaseRequests = 0;
    int connections = 0;
};

MembershipServer::MembershipServer() : m(std::make_unique<Impl>()) {}

// The explicit stop matters: listener is declared before the settings, so it would be destroyed
// after them, with client threads still answering from them.
MembershipServer::~MembershipServer() { stop(); }

bool MembershipServer::start(int port)
{
    stop();
    m->listener = std::make_unique<Impl::Listener>(*m, port);
    if (!m->listener->start() || !m->listener->waitUntilListening(10000)) {
        stop();
        return false;
    }
    // With port 0 this is the port the system picked. port() goes on reporting it after stop(), so
    // a test can pass it to start() again.
    m->lastPort = m->listener->port();
    return true;
}

void MembershipServer::stop()
{
    if (m->listener)
        m->listener->stop(true);
    m->listener.reset();
}

int MembershipServer::port() const { return m->listener ? m->listener->port() : m->lastPort; }

void MembershipServer::setHelloStatus(int status)
{
    std::lock_guard<std::mutex> guard(m->mutex);
    m->helloStatus = status;
}

void MembershipServer::setServerInfo(const ZKAppInfo &info)
{
    std::lock_guard<std::mutex> guard(m->mutex);
    m->info = info;
}

void MembershipServer::setDatabase(int status, int type, const ZKString &parameters,
                                   bool withoutParameters)
{
    // All four change under one lock, so no reply mixes old and new values. For example, status
    // -1, type 2 and withoutParameters true give a reply with field 151 alone.
    std::lock_guard<std::mutex> guard(m->mutex);
    m->status = status;
    m->type = type;
    m->parameters = parameters;
    m->withoutParameters = withoutParameters;
}

void MembershipServer::setFault(Fault fault)
{
    std::lock_guard<std::mutex> guard(m->mutex);
    m->fault = fault;
}

std::vector<int> MembershipServer::hellos() const
{
    std::lock_guard<std::mutex> guard(m->mutex);
    return m->hellos;
}

int MembershipServer::databaseRequests() const
{
    std::lock_guard<std::mutex> guard(m->mutex);
    return m->databaseRequests;
}

int MembershipServer::connections() const
{
    std::lock_guard<std::mutex> guard(m->mutex);
    return m->connections;
}

} // namespace zktest
