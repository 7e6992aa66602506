// Local times: a moment together with the calendar fields the local clock shows for it.
#include "zeviq/ZKLocalTime.h"

#include <ctime>

#include "zeviq/ZKException.h"

namespace zeviq {

namespace {

// The moment that the local clock shows as these fields. mktime would do, but it reads the
// zone file again on every call (a stat per call), which dominated reading time stamps from
// the database; localtime_r keeps the zone it has loaded.
std::time_t fromLocalFields(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    const std::time_t asUtc = timegm(&fields);
    std::tm local{};
    localtime_r(&asUtc, &local);
    std::time_t t = asUtc - local.tm_gmtoff;
    // Near a change of offset the first guess may sit on the other side of it.
    localtime_r(&t, &local);
    const std::time_t again = asUtc - local.tm_gmtoff;
    if (again != t) {
        localtime_r(&again, &local);
        if (asUtc - local.tm_gmtoff == again)
            t = again;
    }
    return t;
}

} // namespace

ZKLocalTime::ZKLocalTime(bool now)
{
    if (now)
        update();
}

ZKLocalTime::ZKLocalTime(const ZKTime &time) : m_time(time) { fill(); }

ZKLocalTime::ZKLocalTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond, bool validate)
{
    if (validate &&
        (!ZKDate::isValid(day, month, year) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
         second < 0 || second > 59 || millisecond < 0 || millisecond > 999)) {
        zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
        ZK_THROW(ZKIllegalArgumentException, ZKString::format("no time %d-%d-%d %d:%d:%d", year,
                                                              month, day, hour, minute, second));
    }
    const std::time_t t = fromLocalFields(year, month, day, hour, minute, second);
    m_time = ZKTime::fromMicroseconds(static_cast<int64_t>(t) * 1000000 +
                                      static_cast<int64_t>(millisecond) * 1000);
    fill();
}

ZKLocalTime::ZKLocalTime(const ZKDate &date, int hour, int minute, int second)
    : ZKLocalTime(date.year(), date.month(), date.day(), hour, minute, second)
{
}

void ZKLocalTime::update()
{
    m_time.update();
    fill();
}

ZKLocalTime &ZKLocalTime::addSeconds(int64_t seconds)
{
    m_time.addSeconds(seconds);
    fill();
    return *this;
}

namespace {

// Whole seconds, rounded down, so that a moment before 1970 falls in the second it lies in.
std::time_t floorSeconds(int64_t us)
{
    return static_cast<std::time_t>(us / 1000000 - (us % 1000000 < 0 ? 1 : 0));
}

} // namespace

void ZKLocalTime::fill()
{
    const int64_t us = m_time.microseconds();
    int64_t rest = us % 1000000;
    if (rest < 0)
        rest += 1000000;
    const std::time_t t = floorSeconds(us);
    std::tm tm{};
    localtime_r(&t, &tm);
    m_date = ZKDate(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, false);
    m_hour = tm.tm_hour;
    m_minute = tm.tm_min;
    m_second = tm.tm_sec;
    m_millisecond = static_cast<int>(rest / 1000);
}

ZKString ZKLocalTime::toString(const ZKString &pattern) const
{
    if (isEmpty() || pattern.isEmpty())
        return ZKString();
    const std::time_t t = floorSeconds(m_time.microseconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    const std::string format = pattern.toUtf8();
    std::string buffer(64 + format.size() * 8, '\0');
    const size_t n = std::strftime(buffer.data(), buffer.size(), format.c_str(), &tm);
    buffer.resize(n);
    return ZKString::fromUtf8(buffer);
}

} // namespace zeviq
