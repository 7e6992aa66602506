// The literals of the texts a connection ran lately.
#include "DBShapes.h"

#include <cstdint>
#include <cstring>

namespace db {

size_t DBShapes::hashOf(const QString &sql)
{
    const char16_t *text = reinterpret_cast<const char16_t *>(sql.utf16());
    const size_t n = static_cast<size_t>(sql.size());
    constexpr uint64_t Mix = 0x9E3779B97F4A7C15ull;
    uint64_t h = n;
    size_t i = 0;
    // Four UTF-16 units fill one 64-bit word, so 10 characters take two rounds here and two in the
    // loop below.
    for (; i + 4 <= n; i += 4) {
        uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        h = (h ^ word) * Mix;
    }
    for (; i < n; ++i)
        h = (h ^ text[i]) * Mix;
    // Multiplying carries bits only upwards, so high bits are folded into the low ones, which
    // alone pick among 64 slots.
    return static_cast<size_t>(h ^ (h >> 31));
}

bool DBShapes::literalsAsParameters(const QString &sql, QString &shape,
                                    std::vector<DBDialect::Literal> &values)
{
    if (sql.size() > Longest)
        return m_dialect.literalsAsParameters(sql, shape, values);
    Slot &slot = m_slots[hashOf(sql) % m_slots.size()];
    // An unused slot's null text compares equal to an empty one in Qt; the null check keeps such a
    // slot from answering.
    if (slot.text == sql && !slot.text.isNull()) {
        slot.cameBack = true;
        shape = slot.shape;
        values = slot.values;
        return slot.literals;
    }
    const bool literals = m_dialect.literalsAsParameters(sql, shape, values);
    // For texts sharing a slot, the run A, A, B, B keeps A at the first B and stores B at the
    // second.
    if (slot.cameBack) {
        slot.cameBack = false;
        return literals;
    }
    slot.text = sql;
    slot.literals = literals;
    slot.shape = literals ? shape : QString();
    slot.values = values;
    return literals;
}

} // namespace db
