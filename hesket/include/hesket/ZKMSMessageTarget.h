// ZKMSMessageTarget: one recipient of a message.
#ifndef HESKET_ZKMSMESSAGETARGET_H
#define HESKET_ZKMSMESSAGETARGET_H

#include "zeviq/ZKDataObject.h"
#include "zeviq/ZKMsg.h"
#include "zeviq/ZKString.h"

// One recipient of a message: named values "id", "type" (1 To, 2 Cc, 3 Bcc), "message"
// (the id of its message), "addr" and "name".
class ZKMSMessageTarget : public zeviq::ZKDataObject {
public:
    enum Type { To = 1, Cc = 2, Bcc = 3 };

    ZKMSMessageTarget() = default;
    ZKMSMessageTarget(const ZKMSMessageTarget &) = default;
    ZKMSMessageTarget &operator=(const ZKMSMessageTarget &) = default;
    ~ZKMSMessageTarget() override;

    int id() const { return getInt32("id"); }
    void id(int value) { set("id", zeviq::ZKValue(value)); }
    int type() const { return getInt32("type"); }
    void type(int value) { set("type", zeviq::ZKValue(value)); }
    int message() const { return getInt32("message"); }
    void message(int value) { set("message", zeviq::ZKValue(value)); }
    zeviq::ZKString addr() const { return getString("addr"); }
    void addr(const zeviq::ZKString &value) { set("addr", zeviq::ZKValue(value)); }
    zeviq::ZKString name() const { return getString("name"); }
    void name(const zeviq::ZKString &value) { set("name", zeviq::ZKValue(value)); }

    // "name <addr>", or the address alone.
    zeviq::ZKString toString() const;
    // One text field: 105 To, 114 Cc, 115 Bcc (0 for any other type).
    void saveToMsg(zeviq::ZKMsg &msg) const;

    bool operator==(const ZKMSMessageTarget &other) const { return id() == other.id(); }
};

#endif
