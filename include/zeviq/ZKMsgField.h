// zeviq::ZKMsgField: one numbered field of a message.
#ifndef ZEVIQ_ZKMSGFIELD_H
#define ZEVIQ_ZKMSGFIELD_H

#include "zeviq/ZKValue.h"

#include <utility>

namespace zeviq {

// One numbered field of a message: the field number and a typed value.
class ZKMsgField {
public:
    ZKMsgField() = default;
    ZKMsgField(unsigned id, const ZKValue &value) : m_id(id), m_value(value) {}
    ZKMsgField(unsigned id, ZKValue &&value) : m_id(id), m_value(std::move(value)) {}

    unsigned id() const { return m_id; }
    const ZKValue &value() const { return m_value; }
    ZKValue &value() { return m_value; }
    void setValue(const ZKValue &value) { m_value = value; }

private:
    unsigned m_id = 0;
    ZKValue m_value;
};

} // namespace zeviq

#endif
