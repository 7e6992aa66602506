// Recipients: their text form and their field in a message.
#include "hesket/ZKMSMessageTarget.h"

#include "hesket/Hesket.h"
#include "hesket/ZKMSMessage.h"

using zeviq::ZKString;

ZKMSMessageTarget::~ZKMSMessageTarget() = default;

ZKString ZKMSMessageTarget::toString() const
{
    return theMsgBase.joinEMailAddressAndName(addr(), name());
}

void ZKMSMessageTarget::saveToMsg(zeviq::ZKMsg &msg) const
{
    unsigned field = 0;
    switch (type()) {
    case To: field = ZKMSMessage::FieldTo; break;
    case Cc: field = ZKMSMessage::FieldCc; break;
    case Bcc: field = ZKMSMessage::FieldBcc; break;
    default: break;
    }
    msg.addString(field, toString());
}
