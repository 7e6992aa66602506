// Waiting sends and the application's ending state, shared by all windows.
#include "src/messaging.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace mfc::detail {

namespace {

// The mutex guards both the list and ending. The list shares ownership, so a registered send lives
// at least until unregisterSend.
struct SendRegistry {
    std::mutex mutex;
    std::vector<std::shared_ptr<PendingSend>> sends;
    bool ending = false;
};

SendRegistry &registry()
{
    static SendRegistry *r = new SendRegistry; // outlives every window, even static ones
    return *r;
}

// Copy of the registry's flag that applicationEnding can read without taking the lock.
std::atomic<bool> ending{false};

} // namespace

MessageEvent::MessageEvent(UINT m, WPARAM wp, LPARAM lp, std::shared_ptr<PendingSend> p)
    : QEvent(eventType()), message(m), wParam(wp), lParam(lp), pending(std::move(p))
{
}

QEvent::Type MessageEvent::eventType()
{
    // Registered once, because each registerEventType call hands out a new number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void finishSend(PendingSend &send, LRESULT result)
{
    {
        std::lock_guard lock(send.mutex);
        // The first result wins; a late answer cannot overwrite a cancellation's 0.
        if (send.finished) {
            return;
        }
        send.finished = true;
        send.result = result;
    }
    send.done.notify_all();
}

bool registerSend(const std::shared_ptr<PendingSend> &send)
{
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    // Tested under the same lock as the push, so a send is either refused or seen by the loop in
    // setApplicationEnding.
    if (r.ending) {
        return false;
    }
    r.sends.push_back(send);
    return true;
}

void unregisterSend(const std::shared_ptr<PendingSend> &send)
{
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    r.sends.erase(std::remove(r.sends.begin(), r.sends.end(), send), r.sends.end());
}

// Takes each send's mutex while holding the registry's, so no caller may hold a send's mutex here.
// Ended sends stay listed until unregisterSend.
void cancelSends(WndLink *target)
{
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    for (auto &send : r.sends) {
        if (send->target == target) {
            finishSend(*send, 0);
        }
    }
}

bool applicationEnding() { return ending.load(); }

void setApplicationEnding(bool on)
{
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    r.ending = on;
    ending.store(on);
    if (on) {
        for (auto &send : r.sends) {
            finishSend(*send, 0);
        }
    }
}

} // namespace mfc::detail
