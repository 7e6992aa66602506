// The application base's side of the message service: the services asked for, the listener
// and handler threads it owns, the queueing of e-mail and SMS messages and their fields.
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

#include "MessageService.h"

#include "brisco/ZKAdvert.h"
#include "dabrik/Contact.h"
#include "dabrik/Member.h"
#include "hesket/ZKMSClient.h"
#include "hesket/ZKMSMessage.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKQt.h"

#include <QString>

using fennick::detail::AdvertListener;
using fennick::detail::MessageHandler;
using zeviq::ZKString;
using zeviq::ZKThreadMutexLocker;

namespace {

// The contact's message kinds: consents 0 (e-mail) and 1 (SMS); the mobile number is phone
// kind 2 and message target 3.
constexpr int ConsentEMail = 0;
constexpr int ConsentSMS = 1;
constexpr int PhoneMobile = 2;
constexpr int TargetMobile = 3;

bool isAdvertOfService(const util::ZKAdvert &advert, const zeviq::ZKValueAssocArray &interests)
{
    const ZKString id = advert.uuid().toString();
    if (!id.equalsIgnoreCase(Fennick::MessagingServiceId))
        return false;
    zeviq::ZKValue interested;
    return interests.get(Fennick::MessagingServiceId, interested) && interested.toBoolean();
}

// One plain-text e-mail to each valid address of the contact, when it allows e-mail; the
// answer of the last one queued.
bool sendEMails(Fennick &fennick, const Contact &contact, const ZKString &subject,
                const ZKString &text, bool targetsOnly, bool hold)
{
    if (!contact.communications(ConsentEMail))
        return false;
    bool sent = false;
    for (int kind = 0; kind <= 2; ++kind) {
        const ZKString address = contact.email(kind, false);
        if (Fennick::isValidEmailAddress(address) &&
            (!targetsOnly || contact.isEMailMessageTarget(kind)))
            sent = fennick.sendTextMailTo(address, subject, text, contact, hold);
    }
    return sent;
}

} // namespace

void Fennick::listenForService(const ZKString &serviceId)
{
    ZKThreadMutexLocker guard(m_objectLock);
    m_serviceInterests.set(serviceId.lower(), zeviq::ZKValue(true));
}

void Fennick::startServiceListener()
{
    ZKThreadMutexLocker guard(m_objectLock);
    if (m_advertListener)
        return;
    m_advertListener = std::make_unique<AdvertListener>();
    m_advertListener->start();
}

void Fennick::stopServiceListener()
{
    std::unique_ptr<AdvertListener> listener;
    {
        ZKThreadMutexLocker guard(m_objectLock);
        listener = std::move(m_advertListener);
    }
    // Outside the lock: the listener's thread may be waiting for it in addService.
    if (listener)
        listener->shutdown();
}

void Fennick::stopMessaging()
{
    // The listener first, so that no advert makes a new handler meanwhile.
    stopServiceListener();
    std::unique_ptr<MessageHandler> handler;
    {
        ZKThreadMutexLocker guard(m_objectLock);
        handler = std::move(m_messageHandler);
        m_serviceInterests.clear();
    }
    if (handler)
        handler->shutdown();
}

void Fennick::addService(const util::ZKAdvert &advert)
{
    ZKThreadMutexLocker guard(m_objectLock);
    if (!isAdvertOfService(advert, m_serviceInterests))
        return;
    const ZKString host = advert.hostname();
    const int port = advert.port();
    if (!fennick::detail::isFollowedMessageServer(host)) {
        // A forged advert must not take the members' mail elsewhere.
        zeviq::ZKLog::log(theAppConfig.getLog(), zeviq::ZKLog::Warn,
                          "Message server advert for %s:%d ignored: the host is neither this "
                          "machine nor named in %s/%s",
                          host, port, fennick::detail::MessageServerHostsSection,
                          fennick::detail::MessageServerHostsValue);
        return;
    }
    if (!m_messageHandler) {
        m_messageHandler = std::make_unique<MessageHandler>();
        m_messageHandler->setServer(host, port);
        m_messageHandler->start();
        return;
    }
    m_messageHandler->setServer(host, port);
}

void Fennick::removeService(const util::ZKAdvert &advert)
{
    ZKThreadMutexLocker guard(m_objectLock);
    if (!isAdvertOfService(advert, m_serviceInterests) || !m_messageHandler ||
        !m_messageHandler->isServer(advert.hostname(), advert.port()))
        return;
    m_messageHandler->clearServer();
    fennick::detail::postRefreshHint(fennick::detail::HintMessagingOff);
}

bool Fennick::isMessagingEnabled() const
{
    ZKThreadMutexLocker guard(m_objectLock);
    return m_messageHandler && m_messageHandler->isConnected();
}

bool Fennick::isMessagingFeatureEnabled(int feature) const
{
    ZKThreadMutexLocker guard(m_objectLock);
    return isMessagingEnabled() && m_messageHandler->isFeatureEnabled(feature);
}

void Fennick::setMailSenderAddr(const ZKString &address)
{
    ZKThreadMutexLocker guard(m_objectLock);
    m_mailSenderAddr = address;
}

void Fennick::setTextSenderAddr(const ZKString &address)
{
    ZKThreadMutexLocker guard(m_objectLock);
    m_textSenderAddr = address;
}

bool Fennick::queueMessage(int type, const ZKString &contentType, const ZKString &target,
                           const ZKString &subject, const ZKString &text, bool hold)
{
    ZKThreadMutexLocker guard(m_objectLock);
    if (!isMessagingEnabled())
        return false;
    auto message = std::make_unique<ZKMSMessage>(type);
    message->state(hold ? ZKMSMessage::Held : ZKMSMessage::New);
    message->fromAddr(type == ZKMSMessage::SMS ? m_textSenderAddr : m_mailSenderAddr);
    message->subject(subject);
    message->body(text);
    if (type == ZKMSMessage::EMail)
        message->contentType(contentType);
    message->addTarget(ZKMSMessageTarget::To, target, ZKString());
    return m_messageHandler->enqueue(std::move(message));
}

bool Fennick::sendMailTo(const ZKString &contentType, const ZKString &address,
                         const ZKString &subject, const ZKString &text, bool hold)
{
    return queueMessage(ZKMSMessage::EMail, contentType, address, subject, text, hold);
}

bool Fennick::sendMailTo(const ZKString &contentType, const ZKString &address,
                         const ZKString &subject, const ZKString &text, const Contact &contact,
                         bool hold)
{
    if (!isMessagingEnabled())
        return false;
    const bool html = contentType.startsWith("text/html", ZKString::IgnoreCase);
    return queueMessage(ZKMSMessage::EMail, contentType, address,
                        fixMessageFields(subject, contact, address),
                        fixMessageFields(text, contact, address, html), hold);
}

bool Fennick::sendTextMailTo(const ZKString &address, const ZKString &subject, const ZKString &text,
                             bool hold)
{
    return sendMailTo(ZKMSClient::TextContentType, address, subject, text, hold);
}

bool Fennick::sendTextMailTo(const ZKString &address, const ZKString &subject, const ZKString &text,
                             const Contact &contact, bool hold)
{
    return sendMailTo(ZKMSClient::TextContentType, address, subject, text, contact, hold);
}

bool Fennick::sendHtmlMailTo(const ZKString &address, const ZKString &subject, const ZKString &text,
                             bool hold)
{
    return sendMailTo(ZKMSClient::HtmlContentType, address, subject, text, hold);
}

bool Fennick::sendHtmlMailTo(const ZKString &address, const ZKString &subject, const ZKString &text,
                             const Contact &contact, bool hold)
{
    return sendMailTo(ZKMSClient::HtmlContentType, address, subject, text, contact, hold);
}

bool Fennick::sendSmsTextTo(const ZKString &number, const ZKString &subject, const ZKString &text,
                            bool hold)
{
    if (number.isEmpty())
        return false;
    return queueMessage(ZKMSMessage::SMS, ZKString(), number, subject, text, hold);
}

bool Fennick::sendSmsTextTo(const ZKString &number, const ZKString &subject, const ZKString &text,
                            const Contact &contact, bool hold)
{
    if (number.isEmpty() || !isMessagingEnabled())
        return false;
    return queueMessage(ZKMSMessage::SMS, ZKString(), number,
                        fixMessageFields(subject, contact, number),
                        fixMessageFields(text, contact, number), hold);
}

ZKString Fennick::fixMessageFields(const ZKString &text, const Contact &contact,
                                   const ZKString &target, bool html) const
{
    ZKString result;
    int pos = 0;
    while (pos < text.length()) {
        const int open = text.find(u'%', pos);
        if (open < 0) {
            result += text.mid(pos);
            break;
        }
        result += text.mid(pos, open - pos);
        const int close = text.find(u'%', open + 1);
        const int lineEnd = text.find(u'\n', open + 1);
        if (close < 0 || (lineEnd >= 0 && lineEnd < close)) {
            result += u'%';
            pos = open + 1;
            continue;
        }
        const ZKString name = text.mid(open + 1, close - open - 1);
        ZKString value;
        if (name.isEmpty())
            value = "%";
        else if (name.equalsIgnoreCase("target"))
            value = target;
        else
            value = contact.getString(name);
        if (html && !name.isEmpty())
            value = zeviq::fromQString(zeviq::toQString(value).toHtmlEscaped());
        result += value;
        pos = close + 1;
    }
    return result;
}

bool Fennick::sendMessageTo(const Contact &contact, const ZKString &subject, const ZKString &text,
                            bool targetsOnly, bool hold)
{
    bool sent = sendEMails(*this, contact, subject, text, targetsOnly, hold);
    if (contact.communications(ConsentSMS)) {
        const ZKString number = contact.phone(PhoneMobile, false);
        // An empty number passes the phone check but reaches nobody.
        if (!number.isEmpty() && isValidPhoneNumber(number) &&
            (!targetsOnly || contact.messageTarget(TargetMobile)))
            sent = sendSmsTextTo(number, subject, text, contact, hold);
    }
    return sent;
}

bool Fennick::sendMessageTo(Member &member, const ZKString &subject, const ZKString &text,
                            bool targetsOnly, bool hold)
{
    return sendEMails(*this, member.contact(), subject, text, targetsOnly, hold);
}
