#ifndef TREVIK_TESTS_WAIT_UNTIL_H
#define TREVIK_TESTS_WAIT_UNTIL_H

#include <chrono>
#include <thread>

// Polls a condition; the long limit only keeps a broken build from hanging the test run.
template <class Condition>
bool waitUntil(Condition condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A short look for something that must not happen.
inline void observe() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

#endif
