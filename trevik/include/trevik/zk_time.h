/* Time of day, calendar conversions and file times in fixed-width records. The C library's
   own gettimeofday, localtime_r, gmtime_r and sleep keep their names; these carry the zk_
   prefix. None of them records a last status. */
#ifndef TREVIK_ZK_TIME_H
#define TREVIK_ZK_TIME_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct zk_timeval {
    int32_t tv_sec;  /* seconds since 1970-01-01 00:00 UTC */
    int32_t tv_usec; /* microseconds */
} zk_timeval;

typedef struct zk_timezone {
    int32_t tz_minuteswest; /* minutes west of UTC */
    int32_t tz_dsttime;     /* daylight saving time is used in this zone */
} zk_timezone;

/* The nine fields of the C library's calendar record. */
typedef struct zk_tm {
    int32_t tm_sec;
    int32_t tm_min;
    int32_t tm_hour;
    int32_t tm_mday;
    int32_t tm_mon;  /* 0-11 */
    int32_t tm_year; /* years since 1900 */
    int32_t tm_wday;
    int32_t tm_yday;
    int32_t tm_isdst;
} zk_tm;

/* 100-ns units since 1601-01-01 UTC. */
typedef struct zk_filetime {
    uint32_t dwLowDateTime;
    uint32_t dwHighDateTime;
} zk_filetime;

/* Either pointer may be null. Returns 0. */
int32_t zk_gettimeofday(zk_timeval *timeValue, zk_timezone *timeZone);
/* Return the caller's record, or null (record untouched) for a time the calendar cannot
   express. */
zk_tm *zk_localtime_r(const int64_t *time, zk_tm *result);
zk_tm *zk_gmtime_r(const int64_t *time, zk_tm *result);
void UnixTimeToFileTime(int32_t seconds, zk_filetime *fileTime);
void FileTimeToUnixTime(const zk_filetime *fileTime, int64_t *seconds);
/* Waits seconds x 1000 ms; returns 0. */
uint32_t zk_sleep(uint32_t seconds);

#ifdef __cplusplus
}
#endif

#endif
