// Messages of the message server: their fields in a message, texts of states and types.
#include "hesket/ZKMSMessage.h"

#include "hesket/Hesket.h"
#include "hesket/ZKMSConfig.h"

using zeviq::ZKArray;
using zeviq::ZKLocalTime;
using zeviq::ZKMsg;
using zeviq::ZKString;
using zeviq::ZKValue;

ZKMSMessage::ZKMSMessage(int type) { this->type(type); }

ZKMSMessage::~ZKMSMessage() = default;

void ZKMSMessage::clear()
{
    ZKDataObject::clear();
    m_to.clear();
    m_cc.clear();
    m_bcc.clear();
}

const ZKArray<ZKMSMessageTarget> *ZKMSMessage::targets(int type) const
{
    switch (type) {
    case ZKMSMessageTarget::To: return &m_to;
    case ZKMSMessageTarget::Cc: return &m_cc;
    case ZKMSMessageTarget::Bcc: return &m_bcc;
    default: return nullptr;
    }
}

void ZKMSMessage::addTarget(int type, const ZKString &addr, const ZKString &name)
{
    if (!targets(type))
        return;
    ZKMSMessageTarget target;
    target.message(id());
    target.addr(addr);
    target.name(name);
    target.type(type);
    (type == ZKMSMessageTarget::To   ? m_to
     : type == ZKMSMessageTarget::Cc ? m_cc
                                     : m_bcc)
        .add(target);
}

ZKString ZKMSMessage::typeAsString(int type)
{
    switch (type) {
    case EMail: return "EMail";
    case SMS: return "SMS";
    default: return "Other";
    }
}

ZKString ZKMSMessage::stateAsString(int state)
{
    switch (state) {
    case New: return "New";
    case Queued: return "Queued";
    case Sending: return "Sending";
    case Sent: return "Sent";
    case Held: return "Held";
    case Failed: return "Failed";
    default: return "Unknown";
    }
}

ZKString ZKMSMessage::sentAsString() const
{
    const ZKLocalTime time = sent();
    if (!contains("sent") || time.time().isEmpty())
        return "Never";
    return time.toString(theZKMSConfig.getDateFormat(util::ZKAppConfig::FormatStrftime)) + " " +
           time.toString(theZKMSConfig.getTimeFormat(util::ZKAppConfig::FormatStrftime));
}

ZKString ZKMSMessage::targetsAsString(int type) const
{
    const ZKArray<ZKMSMessageTarget> *list = targets(type);
    ZKString text;
    if (!list)
        return text;
    for (const ZKMSMessageTarget &target : list->toVector()) {
        if (!text.isEmpty())
            text += ", ";
        text += target.toString();
    }
    return text;
}

void ZKMSMessage::saveToMsg(ZKMsg &msg) const
{
    msg.addInt32(FieldId, id());
    msg.addString(FieldSubject, subject());
    msg.addString(FieldBody, body());
    msg.addInt32(FieldState, state());
    msg.addBool(FieldDeleted, deleted());
    switch (type()) {
    case EMail:
        msg.addString(FieldFrom, theMsgBase.joinEMailAddressAndName(fromAddr(), fromName()));
        msg.addString(FieldType, contentType());
        for (const auto *list : {&m_to, &m_cc, &m_bcc})
            for (const ZKMSMessageTarget &target : list->toVector())
                target.saveToMsg(msg);
        break;
    case SMS:
        msg.addString(FieldSmsFrom, fromAddr());
        for (const ZKMSMessageTarget &target : m_to.toVector())
            msg.addString(FieldNumber, target.addr());
        break;
    default: break;
    }
}
