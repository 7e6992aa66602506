// zeviq::ZKThread: a thread object whose work is its run().
#ifndef ZEVIQ_ZKTHREAD_H
#define ZEVIQ_ZKTHREAD_H

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zeviq {

// A thread object: derived classes put their work in run() and poll runnable() to learn
// that a stop was asked for. A thread may be started again once it has ended.
class ZKThread {
public:
    ZKThread();
    // Copies take the other thread's settings, never its running system thread.
    ZKThread(const ZKThread &other);
    ZKThread &operator=(const ZKThread &other);
    // Asks the thread to stop and waits for it. A derived class whose run() uses its own
    // members must stop and wait in its own destructor, before those members go.
    virtual ~ZKThread();

    // Begins run() on a new system thread; false when it is already running, or when the
    // system cannot make a thread (last status ZK_STATUS_OUT_OF_MEMORY).
    bool start();
    // Asks run() to end (runnable() turns false). With wait, returns only once it has ended.
    virtual void stop(bool wait = false);

    bool runnable() const { return m_runnable.load(); }
    // True from start() until run() has returned.
    bool running() const { return m_running.load(); }
    // Waits up to `ms` milliseconds (-1 without limit) for run() and its system thread to
    // end; true once they have, or when the thread was never started.
    bool waitUntilStopped(int ms = -1);
    // The value run() returned last; 0 before.
    int exitCode() const { return m_exitCode.load(); }

    static void sleep(int ms);

protected:
    virtual int run() = 0;
    // Sleeps up to `ms` milliseconds, waking as soon as a stop is asked for; false once it
    // has been, so that a loop's pauses never hold up its end.
    bool pause(int ms);

private:
    void join();

    std::thread m_thread;
    std::atomic<bool> m_runnable{false};
    std::atomic<bool> m_running{false};
    std::atomic<int> m_exitCode{0};
    std::mutex m_stateMutex;
    std::condition_variable m_stopped;
    std::mutex m_joinMutex;
};

} // namespace zeviq

#endif
