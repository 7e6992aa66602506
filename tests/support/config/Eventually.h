// Waiting in tests for something that has no signal of its own: poll a condition until it
// holds, with a limit so that a broken build fails instead of hanging the run.
#ifndef ZK_TEST_SUPPORT_EVENTUALLY_H
#define ZK_TEST_SUPPORT_EVENTUALLY_H

#include <chrono>
#include <thread>

namespace zktest {

// Polls `condition` until it returns true (then true) or `limit` has passed (then false).
// The limit is long: it only stops a test that would otherwise wait for ever.
template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A short look for something that must not happen.
inline void observe() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

} // namespace zktest

#endif
