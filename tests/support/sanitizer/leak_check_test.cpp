// The leak check of the test command's sanitizer settings, run while a thread holds a loaded
// library's thread-local block that starts 16 bytes into a page: the place where the sanitizer's
// guess at such a block's bounds reads heap words and its check crashes.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

namespace {

using BlockOf = std::uintptr_t (*)();

// A thread that touches the library's data and, when its block sits where asked, stays until
// released.
class Holder {
public:
    explicit Holder(BlockOf blockOf) : m_thread([this, blockOf] { run(blockOf); }) {}
    ~Holder()
    {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    // Whether the block starts 16 bytes into a page.
    bool atTheOffset()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_block != 0; });
        return m_block % 4096 == 16;
    }

private:
    void run(BlockOf blockOf)
    {
        std::unique_lock lock(m_mutex);
        m_block = blockOf();
        m_changed.notify_all();
        if (m_block % 4096 == 16) {
            m_changed.wait(lock, [this] { return m_released; });
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uintptr_t m_block = 0;
    bool m_released = false;
    std::thread m_thread;
};

TEST(LeakCheck, SurvivesAThreadLocalBlockSixteenBytesIntoAPage)
{
    void *module = dlopen(ZKTEST_TLS_MODULE, RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    auto blockOf = reinterpret_cast<BlockOf>(dlsym(module, "zktest_tls_block"));
    ASSERT_NE(blockOf, nullptr);
    // Each thread that ends gives its block back, so the next one's lies further on: one of
    // the first few thousand lands at every offset.
    bool found = false;
    for (int i = 0; i < 5000 && !found; ++i) {
        Holder holder(blockOf);
        if (holder.atTheOffset()) {
            found = true;
            EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
        }
    }
    EXPECT_TRUE(found) << "no block started 16 bytes into a page";
    dlclose(module);
}

} // namespace
