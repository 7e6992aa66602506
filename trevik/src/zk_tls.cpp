// Thread-local slots.
#include "trevik/zk_thread.h"

#include "src/zk_handle.h"

#include <new>
#include <pthread.h>

using namespace trevik;

// Each handle wraps one pthread key, and each thread sees its own value under it. A key that could
// not be allocated does not fail creation: the error is kept in the handle, and setting or getting
// a value reports it. The index means something only while allocationError is 0.
struct zk_tls {
    HandleHeader header;
    uint32_t index;
    int allocationError; // why the system slot could not be allocated, 0 when it was
};

extern "C" {

zk_tls *zk_tls_create(void)
{
    auto *slot = new (std::nothrow) zk_tls;
    if (slot == nullptr)
        return nullptr;
    initHeader(slot, KindTls);
    pthread_key_t key = 0;
    // No destructor is registered, so a value still set when its thread ends is not freed; that
    // stays with whoever stored it.
    slot->allocationError = pthread_key_create(&key, nullptr);
    slot->index = static_cast<uint32_t>(key);
    return slot;
}

zk_status_t zk_tls_setValue(zk_tls *slot, void *value)
{
    if (!isKind(slot, KindTls))
        return ZK_STATUS_INVALID_HANDLE;
    if (slot->allocationError != 0)
        return zk_status_getSystemErrorStatusForCode(static_cast<uint32_t>(slot->allocationError));
    const int rc = pthread_setspecific(static_cast<pthread_key_t>(slot->index), value);
    return rc == 0 ? ZK_STATUS_SUCCESS
                   : zk_status_getSystemErrorStatusForCode(static_cast<uint32_t>(rc));
}

zk_status_t zk_tls_getValue(zk_tls *slot, void **value)
{
    if (!isKind(slot, KindTls))
        return ZK_STATUS_INVALID_HANDLE;
    if (value == nullptr)
        return ZK_STATUS_NULL_POINTER;
    // A slot without a key must not reach pthread_getspecific, since its index could match a key
    // that belongs to other code. The caller gets a null value along with the error.
    if (slot->allocationError != 0) {
        *value = nullptr;
        return zk_status_getSystemErrorStatusForCode(static_cast<uint32_t>(slot->allocationError));
    }
    *value = pthread_getspecific(static_cast<pthread_key_t>(slot->index));
    return ZK_STATUS_SUCCESS;
}

zk_status_t zk_tls_destroy(zk_tls *slot)
{
    if (!isKind(slot, KindTls))
        return ZK_STATUS_INVALID_HANDLE;
    // For the same reason, only a key this slot really allocated is deleted.
    if (slot->allocationError == 0)
        pthread_key_delete(static_cast<pthread_key_t>(slot->index));
    clearHeader(slot);
    delete slot;
    return ZK_STATUS_SUCCESS;
}

} // extern "C"
