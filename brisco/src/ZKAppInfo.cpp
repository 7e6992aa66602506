// Program and product identities: version texts and their fields in a message.
#include "brisco/ZKAppInfo.h"

namespace util {

using zeviq::ZKString;

ZKAppInfo::ZKAppInfo(unsigned id, unsigned key, const ZKString &name, unsigned majorVersion,
                     unsigned minorVersion, unsigned revision, unsigned build)
    : m_id(id), m_key(key), m_name(name), m_majorVersion(majorVersion),
      m_minorVersion(minorVersion), m_revision(revision), m_build(build)
{
}

void ZKAppInfo::clear() { *this = ZKAppInfo(); }

ZKString ZKAppInfo::version(const ZKString &pattern) const
{
    ZKString text(pattern);
    text.replaceAll("%m", ZKString::format("%u", m_majorVersion));
    text.replaceAll("%n", ZKString::format("%u", m_minorVersion));
    text.replaceAll("%r", ZKString::format("%u", m_revision));
    text.replaceAll("%b", ZKString::format("%u", m_build));
    text.replaceAll("%t", m_name);
    return text;
}

void ZKAppInfo::saveToMsg(zeviq::ZKMsg &msg) const
{
    msg.addUInt32(FieldId, m_id);
    msg.addUInt32(FieldKey, m_key);
    msg.addString(FieldName, m_name);
    msg.addUInt32(FieldMajorVersion, m_majorVersion);
    msg.addUInt32(FieldMinorVersion, m_minorVersion);
    msg.addUInt32(FieldRevision, m_revision);
    msg.addUInt32(FieldBuild, m_build);
}

void ZKAppInfo::loadFromMsg(const zeviq::ZKMsg &msg, int &index)
{
    bool seenId = false;
    if (index < 0)
        index = 0;
    for (; index < msg.getFieldCount(); ++index) {
        const zeviq::ZKMsgField &field = msg.getField(index);
        const zeviq::ZKValue &value = field.value();
        switch (field.id()) {
        case FieldId:
            if (seenId)
                return; // the next record begins here
            seenId = true;
            m_id = value.toUInt32();
            break;
        case FieldKey: m_key = value.toUInt32(); break;
        case FieldName: m_name = value.toString(); break;
        case FieldMajorVersion: m_majorVersion = value.toUInt32(); break;
        case FieldMinorVersion: m_minorVersion = value.toUInt32(); break;
        case FieldRevision: m_revision = value.toUInt32(); break;
        case FieldBuild: m_build = value.toUInt32(); break;
        default: break;
        }
    }
}

void ZKAppInfo::loadFromMsg(const zeviq::ZKMsg &msg)
{
    int index = 0;
    loadFromMsg(msg, index);
}

} // namespace util
