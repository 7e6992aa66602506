// The message-server client: send forms, the feature query and the kept messages' requests.
#include "hesket/ZKMSClient.h"

#include "hesket/Hesket.h"

#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKTokenizer.h"

#include "trevik/zk_status.h"

#include <initializer_list>

using zeviq::ZKArray;
using zeviq::ZKMsg;
using zeviq::ZKMsgField;
using zeviq::ZKString;
using zeviq::ZKValue;

const char *const ZKMSClient::HtmlContentType = "text/html; charset=\"iso-8859-1\"";
const char *const ZKMSClient::TextContentType = "text/plain; charset=\"iso-8859-1\"";

namespace {

// A line break in a text that becomes a mail header would let the text add headers of
// its own.
bool hasLineBreak(const ZKString &text) { return text.find(u'\r') >= 0 || text.find(u'\n') >= 0; }

bool anyHasLineBreak(std::initializer_list<ZKString> texts)
{
    for (const ZKString &text : texts)
        if (hasLineBreak(text))
            return true;
    return false;
}

bool targetsHaveLineBreak(const ZKArray<ZKMSMessageTarget> &targets)
{
    for (const ZKMSMessageTarget &target : targets.toVector())
        if (hasLineBreak(target.addr()) || hasLineBreak(target.name()))
            return true;
    return false;
}

void addRecipients(ZKMsg &msg, unsigned field, const ZKString &list)
{
    zeviq::ZKTokenizer parts(list, ",;", true, false, zeviq::ZKTokenizer::StripBlanks);
    while (parts.hasMoreTokens()) {
        const ZKString part = parts.nextToken();
        if (!part.isEmpty())
            msg.addString(field, part);
    }
}

// One recipient text of a reply joins the message when it holds a usable address.
void addReplyTarget(ZKMSMessage &message, int type, const ZKValue &value)
{
    ZKString addr, name;
    if (theMsgBase.getEMailAddressAndName(value.toString(), addr, name))
        message.addTarget(type, addr, name);
}

// The fields that single-message and list replies share; false for any other field.
bool applyField(ZKMSMessage &message, const ZKMsgField &field)
{
    const ZKValue &value = field.value();
    switch (field.id()) {
    case ZKMSMessage::FieldId: message.id(value.toInt32()); return true;
    case ZKMSMessage::FieldType: message.type(value.toInt32()); return true;
    case ZKMSMessage::FieldSubject: message.subject(value.toString()); return true;
    case ZKMSMessage::FieldBody: message.body(value.toString()); return true;
    case ZKMSMessage::FieldContentType: message.contentType(value.toString()); return true;
    case ZKMSMessage::FieldState: message.state(value.toInt32()); return true;
    case ZKMSMessage::FieldDeleted: message.deleted(value.toBoolean() ? 1 : 0); return true;
    case ZKMSMessage::FieldSent: message.sent(value.toLocalTime()); return true;
    case ZKMSMessage::FieldTo: addReplyTarget(message, ZKMSMessageTarget::To, value); return true;
    case ZKMSMessage::FieldCc: addReplyTarget(message, ZKMSMessageTarget::Cc, value); return true;
    case ZKMSMessage::FieldBcc: addReplyTarget(message, ZKMSMessageTarget::Bcc, value); return true;
    default: return false;
    }
}

} // namespace

ZKMSClient::ZKMSClient() : ZKMsgClient(true) {}

ZKMSClient::~ZKMSClient() { disconnect(); }

bool ZKMSClient::refuse(unsigned status)
{
    setStatus(status);
    return false;
}

bool ZKMSClient::withinBounds(const ZKMsg &reply)
{
    int messages = 0, recipients = 0;
    for (int i = 0; i < reply.getFieldCount(); ++i) {
        const unsigned id = reply.getField(i).id();
        if (id == ZKMSMessage::FieldId)
            ++messages;
        else if (id == ZKMSMessage::FieldTo || id == ZKMSMessage::FieldCc ||
                 id == ZKMSMessage::FieldBcc)
            ++recipients;
    }
    if (messages <= MaxReplyMessages && recipients <= MaxReplyRecipients)
        return true;
    return refuse(ZK_STATUS_MALFORMED);
}

bool ZKMSClient::request(ZKMsg &msg, unsigned code)
{
    if (!sendAndReceive(msg, static_cast<int>(code)))
        return false;
    return setStatusFromReply(msg) == ZK_STATUS_SUCCESS;
}

bool ZKMSClient::send(const ZKMSMessage &message)
{
    if (!isConnected())
        return refuse(ZK_STATUS_NOT_CONNECTED);
    if (anyHasLineBreak(
            {message.fromAddr(), message.fromName(), message.subject(), message.contentType()}) ||
        targetsHaveLineBreak(message.toTargets()) || targetsHaveLineBreak(message.ccTargets()) ||
        targetsHaveLineBreak(message.bccTargets()))
        return refuse(ZK_STATUS_INVALID_ARGUMENT);
    ZKMsg msg;
    message.saveToMsg(msg);
    return request(msg, RequestSend);
}

bool ZKMSClient::sendMail(const ZKString &contentType, const ZKString &subject,
                          const ZKString &body, const ZKString &to, const ZKString &cc,
                          const ZKString &bcc, const ZKString &from, int option)
{
    if (!isConnected())
        return refuse(ZK_STATUS_NOT_CONNECTED);
    if (anyHasLineBreak({contentType, subject, to, cc, bcc, from}))
        return refuse(ZK_STATUS_INVALID_ARGUMENT);
    ZKMsg msg;
    msg.addString(ZKMSMessage::FieldType, contentType);
    msg.addString(ZKMSMessage::FieldFrom, from);
    msg.addString(ZKMSMessage::FieldSubject, subject);
    msg.addString(ZKMSMessage::FieldBody, body);
    msg.addInt32(ZKMSMessage::FieldOption, option);
    addRecipients(msg, ZKMSMessage::FieldTo, to);
    addRecipients(msg, ZKMSMessage::FieldCc, cc);
    addRecipients(msg, ZKMSMessage::FieldBcc, bcc);
    return request(msg, RequestSend);
}

bool ZKMSClient::sendHtmlMail(const ZKString &subject, const ZKString &body, const ZKString &to,
                              const ZKString &cc, const ZKString &bcc, const ZKString &from,
                              int option)
{
    return sendMail(HtmlContentType, subject, body, to, cc, bcc, from, option);
}

bool ZKMSClient::sendTextMail(const ZKString &subject, const ZKString &body, const ZKString &to,
                              const ZKString &cc, const ZKString &bcc, const ZKString &from,
                              int option)
{
    return sendMail(TextContentType, subject, body, to, cc, bcc, from, option);
}

bool ZKMSClient::sendSmsText(const ZKString &text, const ZKString &number)
{
    if (!isConnected())
        return refuse(ZK_STATUS_NOT_CONNECTED);
    if (hasLineBreak(number))
        return refuse(ZK_STATUS_INVALID_ARGUMENT);
    ZKMsg msg;
    msg.addString(ZKMSMessage::FieldBody, text);
    msg.addString(ZKMSMessage::FieldNumber, number);
    return request(msg, RequestSend);
}

bool ZKMSClient::isEnabled(int moduleId)
{
    if (!isConnected())
        return refuse(ZK_STATUS_NOT_CONNECTED);
    ZKMsg msg;
    msg.addInt32(ZKMSMessage::FieldType, moduleId);
    // An error reply says nothing about the feature, whatever else it carries.
    if (!request(msg, RequestIsEnabled))
        return false;
    const ZKMsgField *answer = msg.findField(ZKMSMessage::FieldAnswer);
    return answer && answer->value().toBoolean();
}

bool ZKMSClient::getMessageState(int id, int &state)
{
    if (!isConnected())
        return refuse(ZK_STATUS_NOT_CONNECTED);
    ZKMsg msg;
    msg.addInt32(ZKMSMessage::FieldId, id);
    if (!sendAndReceive(msg, RequestGetMessageState))
        return false;
    setStatusFromReply(msg);
    if (msg.hasField(util::ZK_FIELD_STATUS)) {
        state = 0;
        if (const ZKMsgField *field = msg.findField(ZKMSMessage::FieldState))
            state = field->value().toInt32();
    }
    return result();
}

bool ZKMSClient::getMessageList(int state, ZKArray<ZKMSMessage> &list, int option)
{
    if (!isConnected())
        return refuse(ZK_STATUS_NOT_CONNECTED);
    ZKMsg msg;
    msg.addInt32(ZKMSMessage::FieldState, state);
    msg.addInt32(ZKMSMessage::FieldOption, option);
    if (!request(msg, RequestGetMessageList) || !withinBounds(msg))
        return false;

    int position = 0;
    ZKMSMessage *current = nullptr;
    zeviq::ZKLockGuard guard(list, true);
    for (int i = 0; i < msg.getFieldCount(); ++i) {
        const ZKMsgField &field = msg.getField(i);
        if (field.id() == ZKMSMessage::FieldId) {
            if (list.size() <= position)
                list.setSize(position + 1);
            current = &list[position++];
            current->id(field.value().toInt32());
            continue;
        }
        if (!current)
            continue;
        if (field.id() == ZKMSMessage::FieldFrom) {
            ZKString addr, name;
            if (theMsgBase.getEMailAddressAndName(field.value().toString(), addr, name)) {
                current->fromAddr(addr);
                current->fromName(name);
            }
        } else if (field.id() != ZKMSMessage::FieldFromAddr &&
                   field.id() != ZKMSMessage::FieldFromName) {
            applyField(*current, field);
        }
    }
    return true;
}

bool ZKMSClient::getMessage(int id, ZKMSMessage &message)
{
    if (!isConnected())
        return refuse(ZK_STATUS_NOT_CONNECTED);
    ZKMsg msg;
    msg.addInt32(ZKMSMessage::FieldId, id);
    if (!request(msg, RequestGetMessage) || !withinBounds(msg))
        return false;
    for (int i = 0; i < msg.getFieldCount(); ++i) {
        const ZKMsgField &field = msg.getField(i);
        if (field.id() == ZKMSMessage::FieldFromAddr)
            message.fromAddr(field.value().toString());
        else if (field.id() == ZKMSMessage::FieldFromName)
            message.fromName(field.value().toString());
        else
            applyField(message, field);
    }
    return true;
}

bool ZKMSClient::setMessageState(int id, int state)
{
    if (!isConnected())
        return refuse(ZK_STATUS_NOT_CONNECTED);
    ZKMsg msg;
    msg.addInt32(ZKMSMessage::FieldId, id);
    msg.addInt32(ZKMSMessage::FieldState, state);
    return request(msg, RequestSetMessageState);
}

bool ZKMSClient::deleteMessage(int id)
{
    if (!isConnected())
        return refuse(ZK_STATUS_NOT_CONNECTED);
    ZKMsg msg;
    msg.addInt32(ZKMSMessage::FieldId, id);
    return request(msg, RequestDeleteMessage);
}
