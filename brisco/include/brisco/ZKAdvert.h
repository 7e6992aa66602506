// util::ZKAdvert: a service advert, its connection text and its form in a message.
#ifndef BRISCO_ZKADVERT_H
#define BRISCO_ZKADVERT_H

#include "brisco/ZKAppInfo.h"

#include "zeviq/ZKDataObject.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMsg.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKUUID.h"

namespace util {

// A service advert: which service runs where. The connection text is protocol, host and
// port joined by ":" ("tcp:server1:10201"); an IPv6 host stands in brackets
// ("tcp:[fe80::1]:10201"). In a message an advert is field 18 (the uuid's 16 bytes)
// followed by key/value pairs in fields 13 and 14.
class ZKAdvert : public zeviq::ZKDataObject {
public:
    enum Field : unsigned { FieldKey = 13, FieldValue = 14, FieldUUID = 18, FieldConnection = 19 };

    ZKAdvert();
    ZKAdvert(const ZKAdvert &) = default;
    ZKAdvert &operator=(const ZKAdvert &) = default;
    ~ZKAdvert() override = default;

    const zeviq::ZKUUID &uuid() const { return m_uuid; }
    void uuid(const zeviq::ZKUUID &id) { m_uuid = id; }
    unsigned status() const { return getUInt32("status", 0); }
    void status(unsigned value) { set("status", zeviq::ZKValue(value)); }
    zeviq::ZKString connection() const { return getString("connection"); }
    void connection(const zeviq::ZKString &text) { set("connection", zeviq::ZKValue(text)); }
    zeviq::ZKString title() const { return getString("title"); }
    void title(const zeviq::ZKString &text) { set("title", zeviq::ZKValue(text)); }
    zeviq::ZKString text() const { return getString("text"); }
    void text(const zeviq::ZKString &value) { set("text", zeviq::ZKValue(value)); }
    zeviq::ZKString ipaddr() const { return getString("ipaddr"); }
    const zeviq::ZKLocalTime &lastUpdated() const { return m_lastUpdated; }
    ZKAppInfo info() const;
    void info(const ZKAppInfo &info);

    // The parts of the connection text; missing parts give empty text, and port() 0 unless
    // the third part starts with a decimal digit.
    zeviq::ZKString protocol() const;
    zeviq::ZKString hostname() const;
    int port() const;
    // Each output is left as it was when its part is missing.
    void getConnectionInfo(zeviq::ZKString &protocol, zeviq::ZKString &host, int &port) const;
    void getConnectionInfo(zeviq::ZKString &protocol, zeviq::ZKString &host,
                           zeviq::ZKString &ipaddr, int &port) const;

    // Same uuid and the same connection text (case counts).
    bool operator==(const ZKAdvert &other) const;

    // Read one advert from field position `index` (0 when not given) and leave `index` on
    // the first field not consumed: the next advert's field 18, or the end. An advert that
    // a receiver must not act on (no uuid of 16 bytes, a key or value of the wrong type, a
    // connection that is not protocol, host and port) is refused: the result is false,
    // `error` says why and the record keeps what it held; `index` still moves past it.
    virtual bool loadFromMsg(const zeviq::ZKMsg &msg);
    virtual bool loadFromMsg(const zeviq::ZKMsg &msg, int &index);
    bool loadFromMsg(const zeviq::ZKMsg &msg, int &index, zeviq::ZKString &error);
    // Appends field 18, then a 13/14 pair for every named value in the order they were set.
    virtual void saveToMsg(zeviq::ZKMsg &msg) const;

    // Empty when the advert is one a receiver may act on, else the reason it is not.
    zeviq::ZKString check() const;

private:
    zeviq::ZKLocalTime m_lastUpdated;
    zeviq::ZKUUID m_uuid;
};

} // namespace util

#endif
