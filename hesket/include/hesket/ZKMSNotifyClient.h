// ZKMSNotifyClient: the thread that receives the message server's notifications.
#ifndef HESKET_ZKMSNOTIFYCLIENT_H
#define HESKET_ZKMSNOTIFYCLIENT_H

#include "brisco/ZKMsgNotifyClient.h"

#include "zeviq/ZKString.h"

// A thread that keeps a TCP connection to a notifying server and hands every notification
// (a message of kind 3) to processNotification(). It sends nothing: the server starts
// sending as soon as the connection is open. While it runs it reconnects every 100 ms.
// Everything else is the subscribing client's, without its subscription.
class ZKMSNotifyClient : public util::ZKMsgNotifyClient {
public:
    ZKMSNotifyClient() = default;
    // A derived class stops the thread in its own destructor (stop(true)).
    ~ZKMSNotifyClient() override = default;

    void setConnectionParameters(const zeviq::ZKString &host, int port)
    {
        util::ZKMsgNotifyClient::setConnectionParameters(host, port, 0);
    }
    // The third argument is not used.
    bool connect(const zeviq::ZKString &host, int port, int)
    {
        return util::ZKMsgNotifyClient::connect(host, port, 0u);
    }

protected:
    unsigned subscribe(unsigned) override { return 0; }
};

#endif
