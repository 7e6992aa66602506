// Service adverts: connection texts taken apart and put together, and adverts in messages.
#include "brisco/ZKAdvert.h"

#include <cstdint>

using namespace zeviq;

namespace util {

namespace {

// The connection text split into protocol, host and port. `count` says how many parts the
// text has (0 for an empty text). A host in brackets may hold ":" itself.
struct ConnectionParts {
    ZKString protocol, host, port;
    int count = 0;
};

ZKString upToColon(const ZKString &text)
{
    const int colon = text.find(u':');
    return colon < 0 ? text : text.left(colon);
}

ConnectionParts splitConnection(const ZKString &text)
{
    ConnectionParts parts;
    if (text.isEmpty())
        return parts;
    const int first = text.find(u':');
    if (first < 0) {
        parts.protocol = text;
        parts.count = 1;
        return parts;
    }
    parts.protocol = text.left(first);
    const ZKString rest = text.mid(first + 1);
    if (rest.startsWith("[")) {
        const int close = rest.find(u']');
        if (close > 0 && (close + 1 == rest.length() || rest[close + 1] == u':')) {
            parts.host = rest.mid(1, close - 1);
            parts.count = 2;
            if (close + 1 < rest.length()) {
                parts.port = upToColon(rest.mid(close + 2));
                parts.count = 3;
            }
            return parts;
        }
    }
    const int second = rest.find(u':');
    if (second < 0) {
        parts.host = rest;
        parts.count = 2;
        return parts;
    }
    parts.host = rest.left(second);
    parts.port = upToColon(rest.mid(second + 1));
    parts.count = 3;
    return parts;
}

int leadingNumber(const ZKString &text)
{
    if (text.isEmpty() || text[0] < u'0' || text[0] > u'9')
        return 0;
    return text.toInt32();
}

const char16_t *const textKeys[] = {u"connection", u"title", u"text", u"ipaddr", u"appinfo_name"};
const char16_t *const numberKeys[] = {u"status",
                                      u"appinfo_id",
                                      u"appinfo_key",
                                      u"appinfo_majorVersion",
                                      u"appinfo_minorVersion",
                                      u"appinfo_revision",
                                      u"appinfo_build"};

bool isUInt32(const ZKValue &value)
{
    if ((value.type() & 0xF0) == 0x20)
        return value.toUInt64() <= UINT32_MAX;
    if ((value.type() & 0xF0) == 0x10)
        return value.toInt64() >= 0 && value.toInt64() <= static_cast<int64_t>(UINT32_MAX);
    return false;
}

bool isValidHost(const ZKString &host)
{
    if (host.isEmpty())
        return false;
    for (int i = 0; i < host.length(); ++i) {
        const char16_t c = host[i];
        if (c <= u' ' || c == u'[' || c == u']' || c == u'/' || c == 0x7F)
            return false;
    }
    return true;
}

bool isValidProtocol(const ZKString &protocol)
{
    if (protocol.isEmpty())
        return false;
    for (int i = 0; i < protocol.length(); ++i) {
        const char16_t c = protocol[i];
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                        (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.';
        if (!ok)
            return false;
    }
    return true;
}

bool isValidPort(const ZKString &port)
{
    if (port.isEmpty() || port.length() > 5)
        return false;
    for (int i = 0; i < port.length(); ++i)
        if (port[i] < u'0' || port[i] > u'9')
            return false;
    const int value = port.toInt32();
    return value >= 1 && value <= 65535;
}

} // namespace

ZKAdvert::ZKAdvert() = default;

ZKAppInfo ZKAdvert::info() const
{
    return ZKAppInfo(getUInt32("appinfo_id"), getUInt32("appinfo_key"), getString("appinfo_name"),
                     getUInt32("appinfo_majorVersion"), getUInt32("appinfo_minorVersion"),
                     getUInt32("appinfo_revision"), getUInt32("appinfo_build"));
}

void ZKAdvert::info(const ZKAppInfo &info)
{
    set("appinfo_id", ZKValue(info.id()));
    set("appinfo_key", ZKValue(info.key()));
    set("appinfo_name", ZKValue(info.name()));
    set("appinfo_majorVersion", ZKValue(info.majorVersion()));
    set("appinfo_minorVersion", ZKValue(info.minorVersion()));
    set("appinfo_revision", ZKValue(info.revision()));
    set("appinfo_build", ZKValue(info.build()));
}

ZKString ZKAdvert::protocol() const { return splitConnection(connection()).protocol; }

ZKString ZKAdvert::hostname() const { return splitConnection(connection()).host; }

int ZKAdvert::port() const { return leadingNumber(splitConnection(connection()).port); }

void ZKAdvert::getConnectionInfo(ZKString &protocol, ZKString &host, int &port) const
{
    const ConnectionParts parts = splitConnection(connection());
    if (parts.count >= 1)
        protocol = parts.protocol;
    if (parts.count >= 2)
        host = parts.host;
    if (parts.count >= 3)
        port = leadingNumber(parts.port);
}

void ZKAdvert::getConnectionInfo(ZKString &protocol, ZKString &host, ZKString &ipaddr,
                                 int &port) const
{
    getConnectionInfo(protocol, host, port);
    ipaddr = this->ipaddr();
}

bool ZKAdvert::operator==(const ZKAdvert &other) const
{
    return m_uuid == other.m_uuid && connection() == other.connection();
}

bool ZKAdvert::loadFromMsg(const ZKMsg &msg)
{
    int index = 0;
    return loadFromMsg(msg, index);
}

bool ZKAdvert::loadFromMsg(const ZKMsg &msg, int &index)
{
    ZKString error;
    return loadFromMsg(msg, index, error);
}

bool ZKAdvert::loadFromMsg(const ZKMsg &msg, int &index, ZKString &error)
{
    // Loaded into a copy, so that a refused advert leaves nothing of itself behind.
    ZKAdvert loaded(*this);
    error.clear();
    bool haveUUID = false;
    ZKString pendingKey;
    int i = index < 0 ? 0 : index;
    for (; i < msg.getFieldCount(); ++i) {
        const ZKMsgField &field = msg.getField(i);
        const ZKValue &value = field.value();
        if (field.id() == FieldUUID && haveUUID)
            break; // the next advert starts here
        switch (field.id()) {
        case FieldUUID:
            haveUUID = true;
            if (value.type() == ZKValue::TypeBuffer && value.toBuffer().size() == 16) {
                ZKUUID::Bytes bytes;
                const ZKBuffer buffer = value.toBuffer();
                std::copy(buffer.data(), buffer.data() + 16, bytes.begin());
                loaded.m_uuid = ZKUUID(bytes);
            } else if (error.isEmpty()) {
                error = "the uuid is not 16 bytes";
            }
            break;
        case FieldKey:
            if (value.isText())
                pendingKey = value.toString();
            else if (error.isEmpty())
                error = "a key is not text";
            break;
        case FieldValue:
            if (!pendingKey.isEmpty()) {
                loaded.set(pendingKey, value);
                pendingKey.clear();
            }
            break;
        case FieldConnection:
            if (value.isText())
                loaded.connection(value.toString());
            else if (error.isEmpty())
                error = "the connection is not text";
            break;
        default: break;
        }
    }
    index = i;
    if (error.isEmpty() && !haveUUID)
        error = "no uuid";
    if (error.isEmpty())
        error = loaded.check();
    if (!error.isEmpty())
        return false;
    loaded.m_lastUpdated = ZKLocalTime::now();
    *this = loaded;
    return true;
}

void ZKAdvert::saveToMsg(ZKMsg &msg) const
{
    msg.addBuffer(FieldUUID, ZKBuffer(m_uuid.bytes().data(), m_uuid.bytes().size()));
    for (const ZKString &name : names()) {
        msg.addString(FieldKey, name);
        msg.add(FieldValue, getValue(name));
    }
}

ZKString ZKAdvert::check() const
{
    if (m_uuid.isNull())
        return "no uuid";
    for (const char16_t *key : textKeys) {
        ZKValue value;
        if (get(key, value) && !value.isText())
            return ZKString::format("the value of \"%s\" is not text", key);
    }
    for (const char16_t *key : numberKeys) {
        ZKValue value;
        if (get(key, value) && !isUInt32(value))
            return ZKString::format("the value of \"%s\" is not an unsigned 32-bit number", key);
    }
    const ZKString text = connection();
    const ConnectionParts parts = splitConnection(text);
    if (parts.count < 3 || !isValidProtocol(parts.protocol) || !isValidHost(parts.host) ||
        !isValidPort(parts.port))
        return ZKString::format("the connection \"%s\" is not protocol:host:port", text);
    return ZKString();
}

} // namespace util
