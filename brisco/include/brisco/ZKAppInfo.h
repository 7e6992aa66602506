// util::ZKAppInfo: the identity and version of a program or product, and its message form.
#ifndef BRISCO_ZKAPPINFO_H
#define BRISCO_ZKAPPINFO_H

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKString.h"

namespace util {

// The identity of a program or of the product: id, key, name and four version numbers.
// In a message it is a run of fields 129 (id, opens a record) to 135.
class ZKAppInfo {
public:
    // Message field numbers of a record, in the order they are written.
    enum Field : unsigned {
        FieldId = 129,
        FieldKey = 130,
        FieldName = 131,
        FieldMajorVersion = 132,
        FieldMinorVersion = 133,
        FieldRevision = 134,
        FieldBuild = 135,
    };

    ZKAppInfo(unsigned id = 0, unsigned key = 0, const zeviq::ZKString &name = "",
              unsigned majorVersion = 0, unsigned minorVersion = 0, unsigned revision = 0,
              unsigned build = 0);
    ZKAppInfo(const ZKAppInfo &) = default;
    ZKAppInfo &operator=(const ZKAppInfo &) = default;

    unsigned id() const { return m_id; }
    unsigned key() const { return m_key; }
    const zeviq::ZKString &name() const { return m_name; }
    unsigned majorVersion() const { return m_majorVersion; }
    unsigned minorVersion() const { return m_minorVersion; }
    unsigned revision() const { return m_revision; }
    unsigned build() const { return m_build; }

    // All numbers 0, name empty.
    void clear();
    // The pattern with "%m", "%n", "%r" and "%b" replaced by the major and minor versions,
    // revision and build in decimal, then "%t" by the name (so placeholders inside the
    // name stay as they are).
    zeviq::ZKString version(const zeviq::ZKString &pattern) const;

    // Appends the seven fields.
    void saveToMsg(zeviq::ZKMsg &msg) const;
    // Reads one record from field position `index` and leaves `index` on the first field
    // not consumed: the second field 129 met, or the end. Fields that do not occur leave
    // their members unchanged; unknown fields are skipped.
    void loadFromMsg(const zeviq::ZKMsg &msg, int &index);
    void loadFromMsg(const zeviq::ZKMsg &msg);

private:
    unsigned m_id = 0;
    unsigned m_key = 0;
    zeviq::ZKString m_name;
    unsigned m_majorVersion = 0;
    unsigned m_minorVersion = 0;
    unsigned m_revision = 0;
    unsigned m_build = 0;
};

} // namespace util

#endif
