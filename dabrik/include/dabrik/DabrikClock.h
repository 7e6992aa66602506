// The one clock of the master database library: stamps, list and cache ages and expiry
// arithmetic read it, and tests set it.
#ifndef DABRIK_DABRIKCLOCK_H
#define DABRIK_DABRIKCLOCK_H

#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKTime.h"

class DabrikClock {
public:
    // The system clock unless a time was set.
    static zeviq::ZKTime nowTime();
    static zeviq::ZKLocalTime now();
    static zeviq::ZKDate today();

    // From now on the clock stands at this moment until it is moved or reset.
    static void set(const zeviq::ZKTime &time);
    static void set(const zeviq::ZKLocalTime &time) { set(time.time()); }
    // Moves a set clock on (the system clock when none was set is taken as the start).
    static void advance(int64_t milliseconds);
    // Back to the system clock.
    static void reset();
    static bool isSet();
};

#endif
