// util::ZKMsgListenSocket: the listening socket and accept loop the message listeners share.
#ifndef BRISCO_ZKMSGLISTENSOCKET_H
#define BRISCO_ZKMSGLISTENSOCKET_H

#include "zeviq/ZKString.h"
#include "zeviq/ZKTcpSocket.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace zeviq {
class ZKLog;
class ZKThread;
} // namespace zeviq

namespace util {

// The listening side that the message listeners share: the socket, the address and port it
// listens on, and the accept loop that hands each connection to its owner's thread list.
class ZKMsgListenSocket {
public:
    // What the accept loop asks of the listener that owns the client threads.
    struct Clients {
        std::function<void(zeviq::ZKTcpSocket *)> add; // takes the accepted socket
        std::function<void()> check;                   // reaps threads that have ended
        std::function<void()> stopAll;                 // asks every thread to end
        std::function<bool()> isEmpty;
    };

    explicit ZKMsgListenSocket(int port) : m_port(port) {}
    ZKMsgListenSocket(const ZKMsgListenSocket &) = delete;
    ZKMsgListenSocket &operator=(const ZKMsgListenSocket &) = delete;

    // The local address to listen on; empty (the default) is every interface.
    void setListenAddress(const zeviq::ZKString &host);
    // The port listened on: the one given, or the one the system picked for port 0.
    int port() const { return m_port; }
    // Waits up to `ms` for the listening socket: true once it listens, false when listening
    // failed or the time ran out.
    bool waitUntilListening(int ms);

    // The listener thread's run, its log lines beginning with `name`: 1 when the socket
    // cannot be opened, 3 when it cannot listen, else 0 once `thread` is no longer runnable
    // (or accepting fails) and every client thread has ended.
    int serve(const zeviq::ZKThread &thread, const char *name, zeviq::ZKLog *log,
              const Clients &clients);
    // Ends a wait for a connection at once, once the thread has been asked to stop.
    void wake() { m_socket.close(); }

private:
    enum class Listening { Not, Yes, Failed };
    void setListening(Listening state);

    zeviq::ZKTcpSocket m_socket;
    std::atomic<int> m_port;
    zeviq::ZKString m_listenHost;
    std::mutex m_listeningMutex;
    std::condition_variable m_listeningChanged;
    Listening m_listening = Listening::Not;
};

} // namespace util

#endif
