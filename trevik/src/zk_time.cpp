// Time of day, calendar records and file times.
#include "trevik/zk_time.h"

#include "trevik/zk_thread.h"

#include <ctime>
#include <mutex>

namespace {

// The offset is 11644473600 seconds times unitsPerSecond. UnixTimeToFileTime adds those seconds
// before scaling, so the two numbers must stay in step.
constexpr uint64_t fileTimeOfUnixEpoch = 116444736000000000ull; // 1601 to 1970 in 100 ns
constexpr uint64_t unitsPerSecond = 10000000ull;

// The values keep the C library's conventions: tm_mon runs from 0 and tm_year counts from 1900.
// Returning the target lets both converters hand it straight back.
zk_tm *copyCalendar(const std::tm &from, zk_tm *to)
{
    to->tm_sec = from.tm_sec;
    to->tm_min = from.tm_min;
    to->tm_hour = from.tm_hour;
    to->tm_mday = from.tm_mday;
    to->tm_mon = from.tm_mon;
    to->tm_year = from.tm_year;
    to->tm_wday = from.tm_wday;
    to->tm_yday = from.tm_yday;
    to->tm_isdst = from.tm_isdst;
    return to;
}

} // namespace

extern "C" {

// Either pointer may be null, and the half it stands for is then skipped. The result is 0 in every
// case.
int32_t zk_gettimeofday(zk_timeval *timeValue, zk_timezone *timeZone)
{
    if (timeValue != nullptr) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        // Nanoseconds are cut to 100 ns units here and to microseconds below: 123456789 ns becomes
        // 1234567 units, then tv_usec 123456.
        const uint64_t fileTime = fileTimeOfUnixEpoch +
                                  static_cast<uint64_t>(now.tv_sec) * unitsPerSecond +
                                  static_cast<uint64_t>(now.tv_nsec) / 100;
        const uint64_t sinceEpoch = fileTime - fileTimeOfUnixEpoch;
        timeValue->tv_sec = static_cast<int32_t>(sinceEpoch / unitsPerSecond);
        timeValue->tv_usec = static_cast<int32_t>(sinceEpoch % unitsPerSecond / 10);
    }
    if (timeZone != nullptr) {
        // tzset fills the globals timezone and daylight read below. The once flag keeps concurrent
        // callers from loading them twice, and a later change of TZ is not picked up by this
        // block.
        static std::once_flag loaded;
        std::call_once(loaded, [] { tzset(); });
        timeZone->tz_minuteswest = static_cast<int32_t>(timezone / 60);
        timeZone->tz_dsttime = daylight;
    }
    return 0;
}

zk_tm *zk_localtime_r(const int64_t *time, zk_tm *result)
{
    if (time == nullptr || result == nullptr)
        return nullptr;
    const auto t = static_cast<time_t>(*time);
    // Converting into a local record first leaves the caller's result untouched when localtime_r
    // fails.
    std::tm calendar{};
    if (localtime_r(&t, &calendar) == nullptr)
        return nullptr;
    return copyCalendar(calendar, result);
}

zk_tm *zk_gmtime_r(const int64_t *time, zk_tm *result)
{
    if (time == nullptr || result == nullptr)
        return nullptr;
    const auto t = static_cast<time_t>(*time);
    std::tm calendar{};
    if (gmtime_r(&t, &calendar) == nullptr)
        return nullptr;
    return copyCalendar(calendar, result);
}

void UnixTimeToFileTime(int32_t seconds, zk_filetime *fileTime)
{
    if (fileTime == nullptr)
        return;
    // The sum is made in 64 bits before the cast to unsigned. Even the smallest input,
    // -2147483648, gives 9496989952 seconds, so the value never goes negative.
    const uint64_t value =
        static_cast<uint64_t>(static_cast<int64_t>(seconds) + 11644473600ll) * unitsPerSecond;
    fileTime->dwLowDateTime = static_cast<uint32_t>(value);
    fileTime->dwHighDateTime = static_cast<uint32_t>(value >> 32);
}

void FileTimeToUnixTime(const zk_filetime *fileTime, int64_t *seconds)
{
    if (fileTime == nullptr || seconds == nullptr)
        return;
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    const uint64_t value =
        (static_cast<uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    // Divided toward zero on either side of 1970, without passing through a signed overflow.
    if (value >= fileTimeOfUnixEpoch)
        *seconds = static_cast<int64_t>((value - fileTimeOfUnixEpoch) / unitsPerSecond);
    else
        *seconds = -static_cast<int64_t>((fileTimeOfUnixEpoch - value) / unitsPerSecond);
}

uint32_t zk_sleep(uint32_t seconds)
{
    // In whole-second steps so that seconds x 1000 cannot overflow.
    for (uint32_t i = 0; i < seconds; ++i)
        zk_thread_sleep(1000);
    // Zero seconds skips the loop and returns at once.
    return 0;
}

} // extern "C"
