// Tests of the last status of each thread.
#include "trevik/zk_status.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <thread>

TEST(Status, NewThreadStartsAtZeroAndKeepsItsOwnValue)
{
    EXPECT_EQ(zk_status_setLastError(ZK_STATUS_TIMEOUT), ZK_STATUS_TIMEOUT);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_TIMEOUT);

    // Starts at 1 so that the 0 expected below must really have been read by the thread.
    zk_status_t seenByOther = 1;
    std::thread other([&] {
        seenByOther = zk_status_getLastError();
        // Leaves a different value in the other thread. The main thread must still find its own
        // ZK_STATUS_TIMEOUT after the join.
        zk_status_setLastError(ZK_STATUS_BUSY);
    });
    other.join();
    EXPECT_EQ(seenByOther, 0u);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_TIMEOUT);

    EXPECT_EQ(zk_status_setLastError(0), 0u);
    EXPECT_EQ(zk_status_getLastError(), 0u);
}

TEST(Status, SystemCodesPassThrough)
{
    EXPECT_EQ(zk_status_getSystemErrorStatusForCode(5), 5u);
    // Set directly before the call, since other library calls may change errno.
    errno = ENOENT;
    EXPECT_EQ(zk_status_getSystemErrorStatus(), static_cast<zk_status_t>(ENOENT));
}
