// zeviq::ZKTime: a moment in microseconds since 1970.
#ifndef ZEVIQ_ZKTIME_H
#define ZEVIQ_ZKTIME_H

#include <compare>
#include <cstdint>
#include <ctime>

namespace zeviq {

// A moment as microseconds since 1970-01-01 00:00 UTC. Zero is the unset time.
class ZKTime {
public:
    // With `now` the current time, otherwise the unset time.
    explicit ZKTime(bool now = true);

    static ZKTime now() { return ZKTime(true); }
    static ZKTime fromMicroseconds(int64_t us);
    // Seconds beyond what microseconds can hold (about 292,000 years) give the nearest end.
    static ZKTime fromSeconds(std::time_t seconds)
    {
        constexpr int64_t limit = INT64_MAX / 1000000;
        const int64_t s = static_cast<int64_t>(seconds);
        return fromMicroseconds((s > limit ? limit : s < -limit ? -limit : s) * 1000000);
    }
    void update();
    void clear() { m_us = 0; }

    bool isEmpty() const { return m_us == 0; }
    int64_t microseconds() const { return m_us; }
    int64_t milliseconds() const { return m_us / 1000; }
    std::time_t seconds() const { return static_cast<std::time_t>(m_us / 1000000); }

    // Whole seconds (milliseconds) from `from` to `to`; negative when `to` lies before.
    static int64_t secondsBetween(const ZKTime &from, const ZKTime &to)
    {
        return (to.m_us - from.m_us) / 1000000;
    }
    static int64_t millisecondsBetween(const ZKTime &from, const ZKTime &to)
    {
        return (to.m_us - from.m_us) / 1000;
    }
    // Milliseconds from this time to now.
    int64_t elapsedMilliseconds() const { return millisecondsBetween(*this, now()); }

    ZKTime &addMilliseconds(int64_t ms)
    {
        m_us += ms * 1000;
        return *this;
    }
    ZKTime &addSeconds(int64_t s)
    {
        m_us += s * 1000000;
        return *this;
    }

    friend bool operator==(const ZKTime &, const ZKTime &) = default;
    friend auto operator<=>(const ZKTime &, const ZKTime &) = default;

private:
    int64_t m_us = 0;
};

} // namespace zeviq

#endif
