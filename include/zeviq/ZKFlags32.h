// zeviq::ZKFlags32: thirty-two switches in one value.
#ifndef ZEVIQ_ZKFLAGS32_H
#define ZEVIQ_ZKFLAGS32_H

#include <cstdint>

namespace zeviq {

// Thirty-two switches in one unsigned value; bit 0 is the lowest. Bits outside 0 to 31
// read as off and cannot be set.
class ZKFlags32 {
public:
    ZKFlags32() = default;
    explicit ZKFlags32(uint32_t value) : m_value(value) {}

    uint32_t value() const { return m_value; }
    void set(uint32_t value) { m_value = value; }
    bool getBit(int bit) const { return bit >= 0 && bit < 32 && (m_value >> bit) & 1u; }
    void setBit(int bit, bool on = true)
    {
        if (bit < 0 || bit >= 32)
            return;
        if (on)
            m_value |= 1u << bit;
        else
            m_value &= ~(1u << bit);
    }
    void clearBit(int bit) { setBit(bit, false); }

    friend bool operator==(const ZKFlags32 &, const ZKFlags32 &) = default;

private:
    uint32_t m_value = 0;
};

} // namespace zeviq

#endif
