// ZKMSMessage: one e-mail or SMS message as the message server keeps it.
#ifndef HESKET_ZKMSMESSAGE_H
#define HESKET_ZKMSMESSAGE_H

#include "hesket/ZKMSMessageTarget.h"

#include "zeviq/ZKArray.h"
#include "zeviq/ZKDataObject.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMsg.h"
#include "zeviq/ZKString.h"

// One e-mail or SMS message as the message server keeps it, with its To, Cc and Bcc
// recipients. Copies take the named values and the three recipient lists.
class ZKMSMessage : public zeviq::ZKDataObject {
public:
    enum Type { EMail = 1, SMS = 2 };
    enum State { New = 1, Queued = 2, Sending = 3, Sent = 4, Held = 5, Failed = 900 };

    // Field numbers of the message server's requests and replies.
    enum Field : unsigned {
        FieldId = 11,
        FieldAnswer = 14,
        FieldType = 17, // the content type in a send, the message type in a reply
        FieldTo = 105,
        FieldFrom = 108,
        FieldFromAddr = 109,
        FieldFromName = 110,
        FieldSubject = 111,
        FieldBody = 112,
        FieldContentType = 113,
        FieldCc = 114,
        FieldBcc = 115,
        FieldNumber = 116,
        FieldOption = 170,
        FieldState = 174,
        FieldSmsFrom = 176,
        FieldDeleted = 178,
        FieldSent = 179,
    };

    explicit ZKMSMessage(int type = 0);
    ZKMSMessage(const ZKMSMessage &) = default;
    ZKMSMessage &operator=(const ZKMSMessage &) = default;
    ~ZKMSMessage() override;

    // Forgets the named values and all recipients.
    void clear() override;

    int id() const { return getInt32("id"); }
    void id(int value) { set("id", zeviq::ZKValue(value)); }
    int type() const { return getInt32("type"); }
    void type(int value) { set("type", zeviq::ZKValue(value)); }
    int state() const { return getInt32("state"); }
    void state(int value) { set("state", zeviq::ZKValue(value)); }
    bool deleted() const { return getBoolean("deleted"); }
    void deleted(int value) { set("deleted", zeviq::ZKValue(value != 0)); }
    zeviq::ZKString fromAddr() const { return getString("fromaddr"); }
    void fromAddr(const zeviq::ZKString &value) { set("fromaddr", zeviq::ZKValue(value)); }
    zeviq::ZKString fromName() const { return getString("fromname"); }
    void fromName(const zeviq::ZKString &value) { set("fromname", zeviq::ZKValue(value)); }
    zeviq::ZKString contentType() const { return getString("contenttype"); }
    void contentType(const zeviq::ZKString &value) { set("contenttype", zeviq::ZKValue(value)); }
    zeviq::ZKString subject() const { return getString("subject"); }
    void subject(const zeviq::ZKString &value) { set("subject", zeviq::ZKValue(value)); }
    zeviq::ZKString body() const { return getString("body"); }
    void body(const zeviq::ZKString &value) { set("body", zeviq::ZKValue(value)); }
    zeviq::ZKLocalTime sent() const { return getTime("sent"); }
    void sent(const zeviq::ZKLocalTime &value) { set("sent", zeviq::ZKValue(value)); }

    const zeviq::ZKArray<ZKMSMessageTarget> &toTargets() const { return m_to; }
    const zeviq::ZKArray<ZKMSMessageTarget> &ccTargets() const { return m_cc; }
    const zeviq::ZKArray<ZKMSMessageTarget> &bccTargets() const { return m_bcc; }
    // Appends a recipient of type 1 (To), 2 (Cc) or 3 (Bcc) that belongs to this message's
    // id as it is now; any other type adds nothing.
    void addTarget(int type, const zeviq::ZKString &addr, const zeviq::ZKString &name);

    static zeviq::ZKString typeAsString(int type);
    static zeviq::ZKString stateAsString(int state);
    zeviq::ZKString typeAsString() const { return typeAsString(type()); }
    zeviq::ZKString stateAsString() const { return stateAsString(state()); }
    // "Never", or the date and time in the library configuration's formats.
    zeviq::ZKString sentAsString() const;
    // The recipients of list 1, 2 or 3, separated by ", ".
    zeviq::ZKString targetsAsString(int type) const;

    bool operator==(const ZKMSMessage &other) const { return id() == other.id(); }

    // The fields of a send request, in the order the message server reads them.
    virtual void saveToMsg(zeviq::ZKMsg &msg) const;

private:
    const zeviq::ZKArray<ZKMSMessageTarget> *targets(int type) const;

    zeviq::ZKArray<ZKMSMessageTarget> m_to;
    zeviq::ZKArray<ZKMSMessageTarget> m_cc;
    zeviq::ZKArray<ZKMSMessageTarget> m_bcc;
};

#endif
