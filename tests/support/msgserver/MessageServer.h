// zktest::MessageServer: a stand-in for the message server.
#ifndef ZK_TEST_SUPPORT_MESSAGESERVER_H
#define ZK_TEST_SUPPORT_MESSAGESERVER_H

// A stand-in for the message server: a server of the suite's message protocol on
// 127.0.0.1 that answers hello, login query and server information, keeps every message
// it is sent (request 1325), answers the feature query (270) and lets clients read,
// list, change the state of and delete the messages it keeps (2816 to 2820). Every
// request is recorded as it came, so tests can check fields and their order.

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKTime.h"

#include <memory>
#include <vector>

namespace zeviq {
class ZKLog;
}

namespace zktest {

class MessageServer {
public:
    enum Request : unsigned {
        Send = 1325,
        IsEnabled = 270,
        GetMessageState = 2816,
        GetMessageList = 2817,
        GetMessage = 2818,
        SetMessageState = 2819,
        DeleteMessage = 2820,
    };

    // A message as the server keeps it. Recipients are texts as they came: "name <address>",
    // a bare address, or a phone number.
    struct Message {
        int id = 0;
        int type = 1; // 1 e-mail, 2 SMS
        int state = 1;
        bool deleted = false;
        zeviq::ZKString fromAddr, fromName, subject, body, contentType;
        zeviq::ZKTime sent{false};
        int option = 0;
        std::vector<zeviq::ZKString> to, cc, bcc;
    };

    explicit MessageServer(zeviq::ZKLog *log = nullptr);
    ~MessageServer();
    MessageServer(const MessageServer &) = delete;
    MessageServer &operator=(const MessageServer &) = delete;

    // Port 0 lets the system pick; port() reports it.
    bool start(int port = 0);
    void stop();
    int port() const;

    // Every request received, in order of arrival.
    std::vector<zeviq::ZKMsg> requests() const;
    // Those with this request code.
    std::vector<zeviq::ZKMsg> requests(unsigned code) const;
    bool waitForRequests(unsigned code, int count, int ms = 10000) const;

    std::vector<Message> messages() const;
    // How many it keeps, without copying them.
    size_t messageCount() const;
    // Keeps a message as if it had been sent; returns its new id.
    int addMessage(const Message &message);

    // Features 10001 (e-mail) and 10002 (SMS) are on until switched off.
    void setFeature(int moduleId, bool enabled);
    // Answers request `code` with this status instead (0: normally), or without field 1.
    void setReplyStatus(unsigned code, int status);
    void setOmitStatus(unsigned code, bool omit);
    // The next `count` requests of `code` close their connection unanswered, as a server
    // that goes away in mid-request; they are recorded as received and never kept.
    void setDropConnection(unsigned code, int count);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace zktest

#endif
