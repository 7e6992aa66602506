// zktest::NotificationCollector: a notification client that keeps what it is handed.
#ifndef ZKTEST_NOTIFICATIONCOLLECTOR_H
#define ZKTEST_NOTIFICATIONCOLLECTOR_H

#include "zeviq/ZKMsg.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace zktest {

// A notification client that keeps every notification it is handed, for tests to wait on.
template <typename Client>
class NotificationCollector : public Client {
public:
    // Must stop before m_got and the mutex are destroyed, which happens ahead of Client's own
    // destructor. The "this->" is needed because Client is a template parameter.
    ~NotificationCollector() override { this->stop(true); }

    // Returns a copy, so the caller can read it while more notifications arrive.
    std::vector<zeviq::ZKMsg> got()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_got;
    }
    bool waitForCount(size_t n, std::chrono::seconds limit = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> l(m_mutex);
        // More than n also satisfies the wait; false means the limit passed first.
        return m_changed.wait_for(l, limit, [&] { return m_got.size() >= n; });
    }
    bool waitForCode(unsigned code, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        std::unique_lock<std::mutex> l(m_mutex);
        // Searches everything kept so far, so a notification that arrived before the call is found
        // at once.
        return m_changed.wait_for(l, limit, [&] {
            for (const zeviq::ZKMsg &msg : m_got)
                if (msg.code() == code)
                    return true;
            return false;
        });
    }

protected:
    // Overrides the client's handler; the lock makes each append visible to the waiting tests as a
    // whole.
    void processNotification(zeviq::ZKMsg &msg) override
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_got.push_back(msg);
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<zeviq::ZKMsg> m_got;
};

} // namespace zktest

#endif
