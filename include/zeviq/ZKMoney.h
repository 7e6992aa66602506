// zeviq::ZKMoney: an amount of money in exact hundredths.
#ifndef ZEVIQ_ZKMONEY_H
#define ZEVIQ_ZKMONEY_H

#include <compare>
#include <cstdint>

#include "zeviq/ZKString.h"

namespace zeviq {

// An amount of money as a 64-bit count of hundredths, so sums are exact. Text is read
// digit by digit and never passes through floating point.
class ZKMoney {
public:
    static constexpr int64_t Scale = 100;
    // Forms of toString.
    enum Format {
        Display = 0, // "-1,234.56": thousands grouped
        Csv = 1,     // "-1234.56": plain, for files
    };

    ZKMoney() = default;
    // From the 64-bit integer amount (hundredths), as value() gives it back.
    explicit ZKMoney(int64_t amount) : m_amount(amount) {}
    explicit ZKMoney(int amount) : m_amount(amount) {}
    explicit ZKMoney(long long amount) : m_amount(static_cast<int64_t>(amount)) {}
    // Whole units plus hundredths, both with the amount's sign: (-1, -50) is -1.50.
    ZKMoney(int64_t units, int hundredths) : m_amount(units * Scale + hundredths) {}
    // Rounded to the nearest hundredth, halves away from zero.
    explicit ZKMoney(double value);
    // Text as parse() reads it; text that is not an amount gives zero.
    explicit ZKMoney(const ZKString &text);

    // Reads an optional sign, digits (with "," grouping allowed before the point), an
    // optional "." and decimals; blanks around are ignored. Decimals past the second are
    // rounded half away from zero. False, leaving `money` untouched, when the text is not
    // an amount or does not fit.
    static bool parse(const ZKString &text, ZKMoney &money);

    int64_t value() const { return m_amount; }
    int64_t units() const { return m_amount / Scale; }
    int hundredths() const { return static_cast<int>(m_amount % Scale); }
    double toDouble() const { return static_cast<double>(m_amount) / Scale; }
    bool isZero() const { return m_amount == 0; }
    ZKString toString(int format = Display) const;

    ZKMoney operator-() const { return ZKMoney(-m_amount); }
    ZKMoney &operator+=(const ZKMoney &o)
    {
        m_amount += o.m_amount;
        return *this;
    }
    ZKMoney &operator-=(const ZKMoney &o)
    {
        m_amount -= o.m_amount;
        return *this;
    }
    friend ZKMoney operator+(ZKMoney a, const ZKMoney &b) { return a += b; }
    friend ZKMoney operator-(ZKMoney a, const ZKMoney &b) { return a -= b; }
    friend ZKMoney operator*(const ZKMoney &a, int64_t n) { return ZKMoney(a.m_amount * n); }
    friend ZKMoney operator*(int64_t n, const ZKMoney &a) { return ZKMoney(a.m_amount * n); }
    friend bool operator==(const ZKMoney &, const ZKMoney &) = default;
    friend auto operator<=>(const ZKMoney &, const ZKMoney &) = default;

private:
    int64_t m_amount = 0;
};

} // namespace zeviq

#endif
