// The client thread lists of the message listeners (private to the library).
#ifndef BRISCO_SRC_ZKMSGTHREADLIST_H
#define BRISCO_SRC_ZKMSGTHREADLIST_H

#include "zeviq/ZKList.h"

#include <vector>

// The lists of client threads that the message listeners own.
namespace util::msgthreads {

// Removes and deletes every thread of the list that has ended.
template <typename Thread>
void reapStopped(zeviq::ZKList<Thread *> &threads)
{
    zeviq::ZKLockGuard guard(threads, true);
    std::vector<Thread *> stopped;
    for (Thread *thread : threads)
        if (!thread->running())
            stopped.push_back(thread);
    for (Thread *thread : stopped) {
        threads.removeValue(thread);
        delete thread;
    }
}

// Asks every thread of the list to end, without waiting.
template <typename Thread>
void stopAll(zeviq::ZKList<Thread *> &threads)
{
    zeviq::ZKLockGuard guard(threads);
    for (Thread *thread : threads)
        thread->stop(false);
}

} // namespace util::msgthreads

#endif
