// Moments in microseconds: the current time and conversions.
#include "zeviq/ZKTime.h"

#include <chrono>

namespace zeviq {

ZKTime::ZKTime(bool now)
{
    if (now)
        update();
}

ZKTime ZKTime::fromMicroseconds(int64_t us)
{
    ZKTime t(false);
    t.m_us = us;
    return t;
}

void ZKTime::update()
{
    m_us = std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count();
}

} // namespace zeviq
