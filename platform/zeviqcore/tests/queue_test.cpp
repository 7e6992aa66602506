// Tests of the queue between threads.
#include "zeviq/ZKJob.h"
#include "zeviq/ZKQueue.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zeviq;

namespace {

unsigned statusOfGet(ZKQueue<int> &q, int ms)
{
    // Turns the exception into its status so that tests can compare it. 0 means an item was handed
    // out; the item itself is dropped.
    try {
        q.get(ms);
    } catch (const ZKQueueException &e) {
        return e.status();
    }
    return 0;
}

} // namespace

TEST(ZKQueue, FirstInFirstOutAndTimeOut)
{
    // A unique_ptr can't be copied, so this also shows that items are moved in and out.
    ZKQueue<std::unique_ptr<int>> q;
    EXPECT_TRUE(q.add(std::make_unique<int>(1)));
    EXPECT_TRUE(q.add(std::make_unique<int>(2)));
    EXPECT_EQ(*q.get(0), 1);
    EXPECT_EQ(*q.get(-1), 2);
    try {
        q.get(10);
        FAIL() << "no exception";
    } catch (const ZKQueueException &e) {
        EXPECT_EQ(e.status(), ZK_STATUS_TIMEOUT);
    }
}

TEST(ZKQueue, CloseWakesAWaitingThread)
{
    ZKQueue<int> q;
    unsigned status = 0;
    ZKJob waiter([&] {
        status = statusOfGet(q, -1);
        return 0;
    });
    waiter.start();
    EXPECT_FALSE(waiter.waitUntilStopped(20)); // it really waits
    q.close(false);
    EXPECT_TRUE(waiter.waitUntilStopped(10000));
    // Read only after the job has stopped, so the two threads never use the variable at once.
    EXPECT_EQ(status, ZK_STATUS_CLOSED);
    EXPECT_FALSE(q.add(1));
    EXPECT_EQ(statusOfGet(q, -1), ZK_STATUS_CLOSED);
}

TEST(ZKQueue, CloseWithDrainHandsOutWhatWasQueued)
{
    ZKQueue<int> q;
    q.add(5);
    q.close(true);
    EXPECT_EQ(q.get(0), 5);
    EXPECT_EQ(statusOfGet(q, 0), ZK_STATUS_CLOSED);
}

TEST(ZKQueue, SwitchOffAndBound)
{
    ZKQueue<int> bounded(2);
    EXPECT_TRUE(bounded.add(1));
    EXPECT_TRUE(bounded.add(2));
    // A full queue refuses the item at once instead of waiting for room. Taking out the 1 below
    // makes room for the 3.
    EXPECT_FALSE(bounded.add(3)); // full
    EXPECT_EQ(bounded.get(0), 1);
    EXPECT_TRUE(bounded.add(3));

    // Switching off with false drops the 2 and the 3 still queued, while true, as with the 9
    // below, keeps them for get.
    bounded.switchOff(false);
    EXPECT_TRUE(bounded.isEmpty());
    EXPECT_FALSE(bounded.add(4));
    EXPECT_EQ(statusOfGet(bounded, -1), ZK_STATUS_CLOSED); // does not wait once off

    ZKQueue<int> kept;
    kept.add(9);
    kept.switchOff(true);
    EXPECT_EQ(kept.get(-1), 9);
    EXPECT_EQ(statusOfGet(kept, -1), ZK_STATUS_CLOSED);
}
