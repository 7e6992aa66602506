// Money: exact parsing, arithmetic and the display and CSV text forms.
#include "zeviq/ZKMoney.h"

#include <cmath>
#include <limits>

namespace zeviq {

// Holds an amount as a whole number of hundredths in an int64_t, so that sums stay exact. A double
// is rounded to that unit and clamped to the range, while parse works digit by digit and never
// passes through a double. toString is the way back, with thousands commas in the Display form
// only.
ZKMoney::ZKMoney(double value)
{
    const double scaled = std::round(value * Scale);
    // Only NaN differs from itself.
    if (!(scaled == scaled))
        return; // NaN stays zero
    // The bound lies just below the int64_t maximum, so the cast further down never gets a value
    // out of range, which would be undefined.
    if (scaled >= 9.2e18)
        m_amount = std::numeric_limits<int64_t>::max();
    else if (scaled <= -9.2e18)
        m_amount = std::numeric_limits<int64_t>::min();
    else
        m_amount = static_cast<int64_t>(scaled);
}

ZKMoney::ZKMoney(const ZKString &text) { parse(text, *this); }

bool ZKMoney::parse(const ZKString &text, ZKMoney &money)
{
    const std::u16string &s = text.u16();
    size_t i = 0, n = s.size();
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (i < n && blank(s[i]))
        ++i;
    while (n > i && blank(s[n - 1]))
        --n;
    bool negative = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';

    constexpr uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    uint64_t amount = 0; // in hundredths
    int digits = 0;
    bool grouped = false;
    for (; i < n && s[i] != u'.'; ++i) {
        const char16_t c = s[i];
        // Commas after the first digit are skipped without checking the groups: "1,234" and
        // "12,34" both read as 1234.
        if (c == u',' && digits > 0) {
            grouped = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        const uint64_t d = c - u'0';
        // Tested before multiplying, so the next line cannot pass the limit.
        if (amount > (limit - d * Scale) / 10)
            return false;
        // For "12" the amount goes from 0 to 100 and then to 1200 hundredths.
        amount = amount * 10 + d * Scale;
        ++digits;
    }
    if (grouped && i > 0 && s[i - 1] == u',')
        return false;
    int decimals = 0;
    if (i < n) { // at the point
        ++i;
        uint64_t fraction = 0;
        bool roundUp = false;
        for (; i < n; ++i) {
            const char16_t c = s[i];
            if (c < u'0' || c > u'9')
                return false;
            // The third decimal alone decides the rounding; later ones must only be digits.
            // "1.005" becomes 1.01 and "1.0049" becomes 1.00.
            if (decimals < 2)
                fraction = fraction * 10 + (c - u'0');
            else if (decimals == 2)
                roundUp = c >= u'5';
            ++decimals;
        }
        // "1.5" has the fraction 5, which must count as 50 hundredths.
        for (int k = decimals; k < 2; ++k)
            fraction *= 10;
        // This may reach 100, which carries into the units when added: "1.999" becomes 2.00.
        if (roundUp)
            ++fraction;
        if (amount > limit - fraction)
            return false;
        amount += fraction;
    }
    // Turns down an empty text, a lone sign and a lone point, but takes ".5" and "5.".
    if (digits == 0 && decimals == 0)
        return false;
    const int64_t signedAmount = static_cast<int64_t>(amount);
    // The caller's money is written only here, so a failed parse leaves it unchanged.
    money = ZKMoney(negative ? -signedAmount : signedAmount);
    return true;
}

ZKString ZKMoney::toString(int format) const
{
    // Through unsigned so that the most negative amount prints too.
    const bool negative = m_amount < 0;
    const uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(m_amount) : static_cast<uint64_t>(m_amount);
    std::string units = std::to_string(magnitude / Scale);
    if (format == Display) {
        // Works from the right, so inserting does not shift the places still to come: 1234567
        // becomes 1234,567 and then 1,234,567.
        for (int pos = static_cast<int>(units.size()) - 3; pos > 0; pos -= 3)
            units.insert(static_cast<size_t>(pos), ",");
    }
    const unsigned cents = static_cast<unsigned>(magnitude % Scale);
    std::string out = negative ? "-" : "";
    out += units;
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
    return ZKString(out);
}

} // namespace zeviq
