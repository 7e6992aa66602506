// ZKMSClient: the client of the message server.
#ifndef HESKET_ZKMSCLIENT_H
#define HESKET_ZKMSCLIENT_H

#include "hesket/ZKMSMessage.h"

#include "brisco/ZKMsgClient.h"

#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

// The client of the message server: sends e-mail and SMS messages, asks whether a feature
// is on, and reads, lists, changes and deletes the messages the server keeps. Every
// connect says hello with the client type. Each operation needs a connection
// (ZK_STATUS_NOT_CONNECTED otherwise) and sends nothing without one; the result is
// status() == 0, the status being reply field 1 (ZK_STATUS_BAD_REPLY without it).
class ZKMSClient : public util::ZKMsgClient {
public:
    enum Request : unsigned {
        RequestSend = 1325,
        RequestIsEnabled = 270,
        RequestGetMessageState = 2816,
        RequestGetMessageList = 2817,
        RequestGetMessage = 2818,
        RequestSetMessageState = 2819,
        RequestDeleteMessage = 2820,
    };
    // Feature module ids that the message server answers for.
    enum Feature { FeatureEMail = 10001, FeatureSMS = 10002 };
    // The most messages one list reply may hold, and the most recipients one reply may
    // give: a larger reply fails as malformed (ZK_STATUS_MALFORMED) and fills nothing, so
    // that a server cannot make the client hold far more than the reply's bytes.
    static constexpr int MaxReplyMessages = 10000;
    static constexpr int MaxReplyRecipients = 100000;

    ZKMSClient();
    ~ZKMSClient() override;

    // Texts that become mail header fields (sender, recipients, subject, content type)
    // must not hold a line break: such a message is refused with ZK_STATUS_INVALID_ARGUMENT
    // and nothing is sent.
    bool send(const ZKMSMessage &message);
    // `to`, `cc` and `bcc` hold addresses separated by "," or ";"; empty parts are left out.
    bool sendMail(const zeviq::ZKString &contentType, const zeviq::ZKString &subject,
                  const zeviq::ZKString &body, const zeviq::ZKString &to, const zeviq::ZKString &cc,
                  const zeviq::ZKString &bcc, const zeviq::ZKString &from, int option);
    bool sendHtmlMail(const zeviq::ZKString &subject, const zeviq::ZKString &body,
                      const zeviq::ZKString &to, const zeviq::ZKString &cc,
                      const zeviq::ZKString &bcc, const zeviq::ZKString &from, int option);
    bool sendTextMail(const zeviq::ZKString &subject, const zeviq::ZKString &body,
                      const zeviq::ZKString &to, const zeviq::ZKString &cc,
                      const zeviq::ZKString &bcc, const zeviq::ZKString &from, int option);
    bool sendSmsText(const zeviq::ZKString &text, const zeviq::ZKString &number);

    // Whether the server has the feature on: true only for a successful reply that says so.
    bool isEnabled(int moduleId);
    bool getMessageState(int id, int &state);
    // Fills `list` from position 0 on, one element per message of the reply; pass an empty list.
    bool getMessageList(int state, zeviq::ZKArray<ZKMSMessage> &list, int option);
    // Fills `message` over what it holds; recipients are appended.
    bool getMessage(int id, ZKMSMessage &message);
    bool setMessageState(int id, int state);
    bool deleteMessage(int id);

    static const char *const HtmlContentType;
    static const char *const TextContentType;

private:
    // The request goes out; true when the reply's status is 0.
    bool request(zeviq::ZKMsg &msg, unsigned code);
    bool refuse(unsigned status);
    // False, with ZK_STATUS_MALFORMED, for a reply beyond the bounds above.
    bool withinBounds(const zeviq::ZKMsg &reply);
};

#endif
