// zeviq::ZKLocalTime: a moment with its local date and time of day.
#ifndef ZEVIQ_ZKLOCALTIME_H
#define ZEVIQ_ZKLOCALTIME_H

#include <compare>
#include <ctime>

#include "zeviq/ZKDate.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKTime.h"

namespace zeviq {

// A moment seen on the local clock: the moment itself and its local date and time of
// day, in the time zone of the process.
class ZKLocalTime {
public:
    // With `now` the current time, otherwise the unset time (empty date, all fields 0).
    explicit ZKLocalTime(bool now = true);
    explicit ZKLocalTime(const ZKTime &time);
    // A local wall-clock time. With `validate` a field out of range throws
    // ZKIllegalArgumentException; without, it is carried over as the C library does.
    ZKLocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                int millisecond = 0, bool validate = true);
    ZKLocalTime(const ZKDate &date, int hour, int minute, int second = 0);

    static ZKLocalTime now() { return ZKLocalTime(true); }

    // The zone as tzset made it last. Its rules change only when tzset reads another TZ,
    // which gives the zone's names and offset from UTC anew; a zone whose names and offset
    // both match is taken for the same, so that a local time kept from before reads the
    // same fields. (Reading TZ itself would cost a search of the environment each time.)
    struct Zone {
        const char *names[2] = {nullptr, nullptr};
        long westOfUtc = 0;
        int summer = 0;

        static Zone current() { return {{tzname[0], tzname[1]}, timezone, daylight}; }
        bool operator==(const Zone &) const = default;
    };

    void update();
    void clear() { *this = ZKLocalTime(false); }
    bool isEmpty() const { return m_time.isEmpty() && m_date.isEmpty(); }

    const ZKTime &time() const { return m_time; }
    const ZKDate &date() const { return m_date; }
    int year() const { return m_date.year(); }
    int month() const { return m_date.month(); }
    int day() const { return m_date.day(); }
    int dayOfWeek() const { return m_date.dayOfWeek(); }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }
    int millisecond() const { return m_millisecond; }

    ZKLocalTime &addSeconds(int64_t seconds);

    // strftime form, e.g. "%d/%m/%Y %H:%M"; the unset time gives empty text.
    ZKString toString(const ZKString &pattern = "%Y-%m-%d %H:%M:%S") const;

    friend bool operator==(const ZKLocalTime &a, const ZKLocalTime &b)
    {
        return a.m_time == b.m_time;
    }
    friend auto operator<=>(const ZKLocalTime &a, const ZKLocalTime &b)
    {
        return a.m_time <=> b.m_time;
    }

private:
    void fill();
    // The fields from the local clock's reading of the moment, and its milliseconds.
    void fill(const std::tm &local);

    ZKTime m_time{false};
    ZKDate m_date;
    int m_hour = 0, m_minute = 0, m_second = 0, m_millisecond = 0;
};

} // namespace zeviq

#endif
