// Thread objects on std::thread: start, stop request and the wait for the end.
#include "zeviq/ZKThread.h"

#include <chrono>
#include <system_error>

#include "trevik/zk_status.h"

namespace zeviq {

ZKThread::ZKThread() = default;

ZKThread::ZKThread(const ZKThread &) : ZKThread() {}

ZKThread &ZKThread::operator=(const ZKThread &) { return *this; }

ZKThread::~ZKThread()
{
    m_runnable = false;
    join();
}

void ZKThread::join()
{
    std::lock_guard<std::mutex> guard(m_joinMutex);
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    else if (m_thread.joinable())
        m_thread.detach(); // a thread that deletes itself cannot join itself
}

bool ZKThread::start()
{
    if (m_running)
        return false;
    join(); // an earlier run has ended; release its system thread first
    {
        std::lock_guard<std::mutex> guard(m_stateMutex);
        m_running = true;
        m_runnable = true;
    }
    std::lock_guard<std::mutex> guard(m_joinMutex);
    try {
        m_thread = std::thread([this] {
            const int code = run();
            std::lock_guard<std::mutex> state(m_stateMutex);
            m_exitCode = code;
            m_runnable = false;
            m_running = false;
            m_stopped.notify_all();
        });
    } catch (const std::system_error &) {
        // The system has no thread to give (limits, memory): not running, so nobody waits.
        std::lock_guard<std::mutex> state(m_stateMutex);
        m_runnable = false;
        m_running = false;
        zk_status_setLastError(ZK_STATUS_OUT_OF_MEMORY);
        return false;
    }
    return true;
}

void ZKThread::stop(bool wait)
{
    {
        std::lock_guard<std::mutex> guard(m_stateMutex);
        m_runnable = false;
    }
    m_stopped.notify_all(); // ends a pause()
    if (wait)
        waitUntilStopped(-1);
}

bool ZKThread::pause(int ms)
{
    std::unique_lock<std::mutex> lock(m_stateMutex);
    m_stopped.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0),
                       [this] { return !m_runnable.load(); });
    return m_runnable.load();
}

bool ZKThread::waitUntilStopped(int ms)
{
    {
        std::unique_lock<std::mutex> lock(m_stateMutex);
        const auto ended = [this] { return !m_running.load(); };
        if (ms < 0)
            m_stopped.wait(lock, ended);
        else if (!m_stopped.wait_for(lock, std::chrono::milliseconds(ms), ended))
            return false;
    }
    // Ended means the system thread is gone too, not only run(): whoever counts threads or
    // unloads code after this sees none of ours left.
    join();
    return true;
}

void ZKThread::sleep(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace zeviq
