// TotalCounter: a running count and money total under a key, as the report summaries keep them.
#ifndef FENNICK_TOTALCOUNTER_H
#define FENNICK_TOTALCOUNTER_H

#include "zeviq/ZKMoney.h"

#include <cstdint>

class TotalCounter {
public:
    TotalCounter() = default;
    TotalCounter(int key, uint32_t count, zeviq::ZKMoney total)
        : m_key(key), m_count(count), m_total(total)
    {
    }

    // Counters are found in their lists by key alone.
    bool operator==(const TotalCounter &other) const { return m_key == other.m_key; }

    void clear()
    {
        m_key = 0;
        m_count = 0;
        m_total = zeviq::ZKMoney();
    }

    int m_key = 0;
    uint32_t m_count = 0;
    zeviq::ZKMoney m_total;
};

static_assert(sizeof(TotalCounter) == 16);

#endif
