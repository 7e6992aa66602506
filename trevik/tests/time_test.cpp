// Tests of file times, time of day and calendar records.
#include "trevik/zk_time.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

TEST(Time, FileTimesAndUnixSeconds)
{
    zk_filetime ft{};
    UnixTimeToFileTime(0, &ft);
    // The two 32-bit halves form one count of 100-nanosecond steps since 1601; the expected number
    // is the start of 1970 on that scale.
    EXPECT_EQ((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime,
              116444736000000000ull);
    int64_t seconds = -1;
    FileTimeToUnixTime(&ft, &seconds);
    EXPECT_EQ(seconds, 0);

    // Includes both ends of the 32-bit range. The lowest is written as a subtraction because
    // 2147483648 does not fit an int.
    for (int32_t s : {1, -1, 86400, 2147483647, -2147483647 - 1}) {
        UnixTimeToFileTime(s, &ft);
        FileTimeToUnixTime(&ft, &seconds);
        EXPECT_EQ(seconds, s);
    }

    // Toward zero on both sides of 1970.
    const uint64_t epoch = 116444736000000000ull;
    // 15000000 steps are 1.5 seconds, so the results are 1 and -1, where rounding down would give
    // -2. The full 64-bit value is read as unsigned: 1844674407370 seconds less 11644473600 gives
    // 1833029933770.
    for (const auto &[value, expected] : {std::pair<uint64_t, int64_t>{epoch + 15000000, 1},
                                          {epoch - 15000000, -1},
                                          {0, -11644473600},
                                          {~0ull, 1833029933770}}) {
        zk_filetime f{static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)};
        FileTimeToUnixTime(&f, &seconds);
        EXPECT_EQ(seconds, expected) << value;
    }
}

TEST(Time, TimeOfDay)
{
    EXPECT_EQ(zk_gettimeofday(nullptr, nullptr), 0);
    // time() reads the coarse clock, which may still show the last second: bracket the reading
    // with the fine one.
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        return t.tv_sec;
    };
    // Both fields start out of range, so a field left unwritten fails the checks below.
    zk_timeval tv{-1, -1};
    const time_t before = now();
    EXPECT_EQ(zk_gettimeofday(&tv, nullptr), 0);
    const time_t after = now();
    EXPECT_GE(tv.tv_sec, static_cast<int32_t>(before));
    EXPECT_LE(tv.tv_sec, static_cast<int32_t>(after));
    EXPECT_GE(tv.tv_usec, 0);
    EXPECT_LT(tv.tv_usec, 1000000);

    zk_timezone tz{-1, -1};
    EXPECT_EQ(zk_gettimeofday(nullptr, &tz), 0);
    // The C library's timezone is in seconds west of UTC, so 18000 becomes 300 minutes.
    EXPECT_EQ(tz.tz_minuteswest, static_cast<int32_t>(timezone / 60));
    EXPECT_EQ(tz.tz_dsttime, daylight);
}

TEST(Time, CalendarRecords)
{
    const int64_t t = 951782400 + 3 * 3600 + 4 * 60 + 5; // 2000-02-29 03:04:05 UTC
    zk_tm out{};
    ASSERT_EQ(zk_gmtime_r(&t, &out), &out);
    // Years count from 1900 and months from 0, so 100 and 1 mean February 2000. The day of the
    // year also counts from 0: 31 days of January plus 28 give 59.
    EXPECT_EQ(out.tm_year, 100);
    EXPECT_EQ(out.tm_mon, 1);
    EXPECT_EQ(out.tm_mday, 29);
    EXPECT_EQ(out.tm_hour, 3);
    EXPECT_EQ(out.tm_min, 4);
    EXPECT_EQ(out.tm_sec, 5);
    EXPECT_EQ(out.tm_wday, 2);
    EXPECT_EQ(out.tm_yday, 59);
    EXPECT_EQ(out.tm_isdst, 0);

    // Past 2038 works with 64-bit seconds.
    const int64_t later = 4102444800; // 2100-01-01
    ASSERT_EQ(zk_gmtime_r(&later, &out), &out);
    EXPECT_EQ(out.tm_year, 200);

    zk_tm local{};
    ASSERT_EQ(zk_localtime_r(&t, &local), &local);
    std::tm expected{};
    const time_t tt = static_cast<time_t>(t);
    // The system's own conversion supplies the expected values, so the test holds in whatever time
    // zone it runs.
    localtime_r(&tt, &expected);
    EXPECT_EQ(local.tm_hour, expected.tm_hour);
    EXPECT_EQ(local.tm_mday, expected.tm_mday);

    // A year the calendar cannot hold leaves the record alone.
    const int64_t absurd = INT64_MAX;
    zk_tm untouched{};
    // A marker that must survive both failed conversions.
    untouched.tm_year = 7;
    EXPECT_EQ(zk_gmtime_r(&absurd, &untouched), nullptr);
    EXPECT_EQ(zk_localtime_r(&absurd, &untouched), nullptr);
    EXPECT_EQ(untouched.tm_year, 7);
    EXPECT_EQ(zk_gmtime_r(nullptr, &untouched), nullptr);
}

TEST(Time, SleepOfNoSecondsReturnsZero) { EXPECT_EQ(zk_sleep(0), 0u); }
