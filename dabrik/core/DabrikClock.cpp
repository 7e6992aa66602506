// The library's clock: the system clock, or a moment that tests set.
#include "dabrik/DabrikClock.h"

#include <atomic>

namespace {

// Microseconds of the set moment; 0 while the system clock is used.
std::atomic<int64_t> g_setTime{0};

} // namespace

zeviq::ZKTime DabrikClock::nowTime()
{
    const int64_t us = g_setTime.load();
    return us ? zeviq::ZKTime::fromMicroseconds(us) : zeviq::ZKTime::now();
}

zeviq::ZKLocalTime DabrikClock::now() { return zeviq::ZKLocalTime(nowTime()); }

zeviq::ZKDate DabrikClock::today() { return now().date(); }

void DabrikClock::set(const zeviq::ZKTime &time)
{
    // The unset time would read as "not set"; one microsecond later is the same second.
    g_setTime.store(time.microseconds() ? time.microseconds() : 1);
}

void DabrikClock::advance(int64_t milliseconds) { set(nowTime().addMilliseconds(milliseconds)); }

void DabrikClock::reset() { g_setTime.store(0); }

bool DabrikClock::isSet() { return g_setTime.load() != 0; }
