// Each thread's last status.
#include "trevik/zk_status.h"

#include <cerrno>

namespace {
thread_local zk_status_t lastStatus = ZK_STATUS_SUCCESS;
}

extern "C" {

zk_status_t zk_status_getLastError(void) { return lastStatus; }

zk_status_t zk_status_setLastError(zk_status_t status)
{
    lastStatus = status;
    // Handed back so that a caller can store and return a status in one statement.
    return status;
}

// Only reads errno, so call it before anything else changes errno.
zk_status_t zk_status_getSystemErrorStatus(void) { return static_cast<zk_status_t>(errno); }

zk_status_t zk_status_getSystemErrorStatusForCode(uint32_t code) { return code; }
}
