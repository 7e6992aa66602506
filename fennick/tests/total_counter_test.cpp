// The report summaries' running total: found by key, copied whole, cleared to zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fennick/TotalCounter.h"

using zeviq::ZKMoney;

TEST(TotalCounter, ComparesByKeyAndCopiesAllThree)
{
    const TotalCounter a(3, 5, ZKMoney(1250));
    const TotalCounter b(3, 9, ZKMoney(-7));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == TotalCounter(4, 5, ZKMoney(1250)));

    TotalCounter c;
    EXPECT_EQ(0, c.m_key);
    EXPECT_EQ(0u, c.m_count);
    EXPECT_EQ(0, c.m_total.value());
    c = b;
    EXPECT_EQ(3, c.m_key);
    EXPECT_EQ(9u, c.m_count);
    EXPECT_EQ(-7, c.m_total.value());
    const TotalCounter d(c);
    EXPECT_EQ(9u, d.m_count);
    c.clear();
    EXPECT_EQ(0, c.m_key);
    EXPECT_EQ(0u, c.m_count);
    EXPECT_EQ(0, c.m_total.value());
    EXPECT_EQ(16u, sizeof(TotalCounter));
}

TEST(TotalCounter, ListFindsTheCounterOfAKey)
{
    // The summaries look a key up with a probe counter whose count and total do not matter.
    std::vector<TotalCounter> totals{{7, 1, ZKMoney(100)}, {2, 4, ZKMoney(50)}};
    auto it = std::find(totals.begin(), totals.end(), TotalCounter(2, 0, ZKMoney()));
    ASSERT_NE(totals.end(), it);
    it->m_count += 1;
    it->m_total = it->m_total + ZKMoney(25);
    EXPECT_EQ(5u, totals[1].m_count);
    EXPECT_EQ(75, totals[1].m_total.value());
    EXPECT_EQ(totals.end(), std::find(totals.begin(), totals.end(), TotalCounter(9, 1, ZKMoney())));
}
