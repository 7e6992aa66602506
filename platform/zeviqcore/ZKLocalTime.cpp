// Local times: a moment together with the calendar fields the local clock shows for it.
#include "zeviq/ZKLocalTime.h"

#include <climits>
#include <cstdint>
#include <ctime>

#include "zeviq/ZKException.h"

namespace zeviq {

namespace {

// The offset of the hour last converted on this thread, kept where the offset stays the same
// for two hours either side of it: time stamps read from a database come by the thousand from
// a few hours, and converting one through the zone rules takes four readings of them.
struct HourOffset {
    int year = 0, month = 0, day = 0, hour = -1; // the hour's fields
    ZKDate date;                                 // and its day
    int64_t hourAsUtc = 0;                       // the fields read as if they were UTC
    long offset = 0;
    ZKLocalTime::Zone zone; // the zone the offset was read in

    bool holds(int y, int m, int d, int h) const
    {
        return h == hour && d == day && m == month && y == year &&
               zone == ZKLocalTime::Zone::current();
    }
    // Whether the moment lies in the hour, with its minute and second there.
    bool shows(std::time_t t, int &minute, int &second) const
    {
        if (hour < 0 || !(zone == ZKLocalTime::Zone::current()))
            return false;
        const int64_t into = static_cast<int64_t>(t) + offset - hourAsUtc;
        if (into < 0 || into >= 3600)
            return false;
        minute = static_cast<int>(into / 60);
        second = static_cast<int>(into % 60);
        return true;
    }
    void keep(int y, int m, int d, int h, int64_t asUtc, long hourOffset)
    {
        year = y;
        month = m;
        day = d;
        hour = h;
        date = ZKDate(d, m, y, false);
        hourAsUtc = asUtc;
        offset = hourOffset;
        zone = ZKLocalTime::Zone::current();
    }
};
// Initial-exec: read by every conversion, and this library is always loaded with the program.
[[gnu::tls_model("initial-exec")]] thread_local HourOffset t_lastHour;
// The same the other way round, for the hour last shown for a moment: the clock is read again
// and again, and showing a moment takes a reading of the zone rules. An hour is kept when a
// second moment falls in it (t_missedHour: the local hour of the last moment shown without it),
// so that moments of many hours cost no more than one reading each.
[[gnu::tls_model("initial-exec")]] thread_local HourOffset t_shownHour;
[[gnu::tls_model("initial-exec")]] thread_local int64_t t_missedHour = INT64_MIN;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (month 1 to 12).
int64_t daysFromCivil(int64_t year, int month, int day)
{
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
}

std::tm asFields(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return fields;
}

bool showsFields(const std::tm &local, int year, int month, int day, int hour, int minute,
                 int second)
{
    return local.tm_year + 1900 == year && local.tm_mon + 1 == month && local.tm_mday == day &&
           local.tm_hour == hour && local.tm_min == minute && local.tm_sec == second;
}

// Keeps the hour that the clock shows for the moment (local, its reading) where the offset
// is the same two hours either side, so that it holds for the whole hour.
void keepIfSteady(HourOffset &kept, std::time_t t, const std::tm &local)
{
    std::tm before{}, after{};
    const std::time_t earlier = t - 7200, later = t + 7200;
    localtime_r(&earlier, &before);
    localtime_r(&later, &after);
    if (before.tm_gmtoff != local.tm_gmtoff || after.tm_gmtoff != local.tm_gmtoff)
        return;
    const int year = local.tm_year + 1900, month = local.tm_mon + 1;
    kept.keep(year, month, local.tm_mday, local.tm_hour,
              daysFromCivil(year, month, local.tm_mday) * 86400 + int64_t(local.tm_hour) * 3600,
              local.tm_gmtoff);
}

// The moment that the local clock shows as these fields, with the clock's reading of it in
// local; or, where the clock shows the fields as they are given, with their day instead and
// local not filled (copying a whole std::tm per time stamp read cost as much as the rest).
// mktime would do, but it reads the zone file again on every call (a stat per call), which
// dominated reading time stamps from the database; localtime_r keeps the zone it has loaded.
std::time_t fromLocalFields(int year, int month, int day, int hour, int minute, int second,
                            std::tm &local, const ZKDate *&givenDay)
{
    // The hour's offset holds for all of it, so the clock shows the fields as given.
    if (t_lastHour.holds(year, month, day, hour) && minute >= 0 && minute <= 59 && second >= 0 &&
        second <= 59) {
        givenDay = &t_lastHour.date;
        return t_lastHour.hourAsUtc + minute * 60 + second - t_lastHour.offset;
    }
    givenDay = nullptr;
    std::tm fields = asFields(year, month, day, hour, minute, second);
    const std::time_t asUtc = timegm(&fields);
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
    localtime_r(&t, &local);
    if (month >= 1 && month <= 12 && showsFields(local, year, month, day, hour, minute, second))
        keepIfSteady(t_lastHour, t, local);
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
    std::tm local;
    const ZKDate *givenDay;
    const std::time_t t = fromLocalFields(year, month, day, hour, minute, second, local, givenDay);
    m_time = ZKTime::fromMicroseconds(static_cast<int64_t>(t) * 1000000 +
                                      static_cast<int64_t>(millisecond) * 1000);
    // Milliseconds out of their range (unvalidated) move the moment to another second.
    if (millisecond < 0 || millisecond > 999) {
        fill();
    } else if (givenDay) {
        m_date = *givenDay;
        m_hour = hour;
        m_minute = minute;
        m_second = second;
        m_millisecond = millisecond;
    } else {
        fill(local);
    }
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

// The milliseconds within its second, also before 1970.
int millisecondOf(int64_t us)
{
    int64_t rest = us % 1000000;
    if (rest < 0)
        rest += 1000000;
    return static_cast<int>(rest / 1000);
}

// Whole hours of local seconds, rounded down.
int64_t hourOf(int64_t localSeconds)
{
    return localSeconds / 3600 - (localSeconds % 3600 < 0 ? 1 : 0);
}

} // namespace

void ZKLocalTime::fill()
{
    const std::time_t t = floorSeconds(m_time.microseconds());
    int minute = 0, second = 0;
    if (t_shownHour.shows(t, minute, second)) {
        m_date = t_shownHour.date;
        m_hour = t_shownHour.hour;
        m_minute = minute;
        m_second = second;
        m_millisecond = millisecondOf(m_time.microseconds());
        return;
    }
    std::tm tm{};
    localtime_r(&t, &tm);
    fill(tm);
    const int64_t localHour = hourOf(static_cast<int64_t>(t) + tm.tm_gmtoff);
    if (localHour == t_missedHour)
        keepIfSteady(t_shownHour, t, tm);
    t_missedHour = localHour;
}

void ZKLocalTime::fill(const std::tm &local)
{
    m_date = ZKDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, false);
    m_hour = local.tm_hour;
    m_minute = local.tm_min;
    m_second = local.tm_sec;
    m_millisecond = millisecondOf(m_time.microseconds());
}

ZKString ZKLocalTime::toString(const ZKString &pattern) const
{
    if (isEmpty() || pattern.isEmpty())
        return ZKString();
    const std::time_t t = floorSeconds(m_time.microseconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    // Two-digit fields between ASCII text (a list's "%H:%M:%S") are written here: strftime
    // and the conversions to and from UTF-8 around it cost more than the time's own look-up.
    std::u16string quick;
    quick.reserve(pattern.u16().size());
    bool plain = true;
    for (size_t i = 0; plain && i < pattern.u16().size(); ++i) {
        const char16_t c = pattern.u16()[i];
        if (c >= 0x80) {
            plain = false;
        } else if (c != u'%') {
            quick += c;
        } else if (++i < pattern.u16().size()) {
            int field = -1;
            switch (pattern.u16()[i]) {
            case u'H': field = tm.tm_hour; break;
            case u'M': field = tm.tm_min; break;
            case u'S': field = tm.tm_sec; break;
            case u'd': field = tm.tm_mday; break;
            case u'm': field = tm.tm_mon + 1; break;
            case u'%': quick += u'%'; break;
            default: plain = false;
            }
            if (field >= 0) {
                quick += static_cast<char16_t>(u'0' + field / 10);
                quick += static_cast<char16_t>(u'0' + field % 10);
            }
        } else {
            plain = false;
        }
    }
    if (plain)
        return ZKString(std::move(quick));
    const std::string format = pattern.toUtf8();
    std::string buffer(64 + format.size() * 8, '\0');
    const size_t n = std::strftime(buffer.data(), buffer.size(), format.c_str(), &tm);
    buffer.resize(n);
    return ZKString::fromUtf8(buffer);
}

} // namespace zeviq
