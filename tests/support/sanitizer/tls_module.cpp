// A loaded library with thread-local data of its own, which each thread reaches through a block
// the C library allocates on the heap when the thread first touches it.
#include <cstdint>

namespace {
thread_local std::uintptr_t slot[2];
}

// Where this thread's block starts.
extern "C" std::uintptr_t zktest_tls_block()
{
    slot[0] = 1;
    return reinterpret_cast<std::uintptr_t>(&slot[0]);
}
