// zeviq::ZKMsg: a message of numbered, typed fields and its byte form.
#ifndef ZEVIQ_ZKMSG_H
#define ZEVIQ_ZKMSG_H

#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKMsgField.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKValue.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zeviq {

// A message: a 32-bit id and an ordered list of numbered, typed fields. A number may occur
// more than once; readers that walk the fields see them in the order they were added.
// The byte form (docs/message-wire-format.md) is one self-delimiting frame, the same over
// TCP and in one UDP datagram.
class ZKMsg {
public:
    // The largest frame, header included, that is written or accepted.
    static constexpr size_t MaxFrameSize = 16u * 1024u * 1024u;
    // Length and magic word in front of every frame.
    static constexpr size_t HeaderSize = 8;
    static constexpr uint32_t Magic = 0x5A4B4D31; // "ZKM1"

    explicit ZKMsg(unsigned id = 0) : m_id(id) {}

    unsigned id() const { return m_id; }
    void setId(unsigned id) { m_id = id; }
    // The kind is the top 4 bits of the id, the code the low 28 bits.
    unsigned kind() const { return m_id >> 28; }
    unsigned code() const { return m_id & 0x0FFFFFFFu; }

    void add(const ZKMsgField &field) { m_fields.push_back(field); }
    void add(unsigned fieldId, const ZKValue &value) { m_fields.emplace_back(fieldId, value); }
    void add(unsigned fieldId, ZKValue &&value)
    {
        m_fields.emplace_back(fieldId, std::move(value));
    }
    void addInt32(unsigned fieldId, int32_t value) { add(fieldId, ZKValue(value)); }
    void addUInt32(unsigned fieldId, uint32_t value) { add(fieldId, ZKValue(value)); }
    void addBool(unsigned fieldId, bool value) { add(fieldId, ZKValue(value)); }
    void addString(unsigned fieldId, const ZKString &value) { add(fieldId, ZKValue(value)); }
    void addBuffer(unsigned fieldId, const ZKBuffer &value) { add(fieldId, ZKValue(value)); }

    int getFieldCount() const { return static_cast<int>(m_fields.size()); }
    // Throws ZKIndexOutOfBoundsException for a position outside 0 .. count-1.
    const ZKMsgField &getField(int index) const;
    ZKMsgField &getField(int index);
    // The first field with this number at or after position `from`; null when there is none.
    const ZKMsgField *findField(unsigned fieldId, int from = 0) const;
    // Its position, or -1.
    int findFieldIndex(unsigned fieldId, int from = 0) const;
    bool hasField(unsigned fieldId) const { return findField(fieldId) != nullptr; }

    // Removes every field and sets the id to 0.
    void clear();

    // The frame. Status 0, or ZK_STATUS_INVALID_ARGUMENT when it would exceed maxSize or
    // holds a value of a type that has no byte form.
    unsigned encode(std::vector<uint8_t> &frame, size_t maxSize = MaxFrameSize) const;
    // Reads one whole frame; `message` is replaced only on success. ZK_STATUS_MALFORMED for
    // anything that is not exactly one valid frame of at most maxSize bytes.
    static unsigned decode(const uint8_t *data, size_t size, ZKMsg &message,
                           size_t maxSize = MaxFrameSize);
    // Checks a frame header: status 0 with the number of bytes that follow it, or
    // ZK_STATUS_MALFORMED for a wrong magic word or a length outside the limits.
    static unsigned decodeHeader(const uint8_t *header, size_t &bodyLength,
                                 size_t maxSize = MaxFrameSize);

private:
    unsigned m_id = 0;
    std::vector<ZKMsgField> m_fields;
};

} // namespace zeviq

#endif
