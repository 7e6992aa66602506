/* A mutex with its own owner and depth bookkeeping: optionally recursive, optionally named
   and then shared by every process of the same user that creates one of that name. Every
   operation returning a zk_status_t records it as the caller's last status unless noted. */
#ifndef TREVIK_ZK_MUTEX_H
#define TREVIK_ZK_MUTEX_H

#include "trevik/zk_status.h"

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct zk_mutex zk_mutex;

#define ZK_MUTEX_NAMED     0x2u /* one mutex shared by every process that names it */
#define ZK_MUTEX_RECURSIVE 0x4u /* the owner may lock again, and unlocks as often */

/* Time-out that never runs out. */
#define ZK_WAIT_FOREVER UINT64_MAX

/* The name of a named mutex is any non-empty text; one too long for the system (about 240
   bytes of letters and digits, fewer when other bytes need escaping) is refused with
   ZK_STATUS_INVALID_ARGUMENT. Names are per user. A holder that ends
   without unlocking (a thread or a whole process) does not block the others: the next
   lock succeeds and the caller then holds the mutex. */
zk_mutex *zk_mutex_create(uint32_t flags, const char *name);
/* Releases the mutex first if the caller holds it. */
zk_status_t zk_mutex_destroy(zk_mutex *mutex);

zk_status_t zk_mutex_lock(zk_mutex *mutex);
/* ZK_STATUS_BUSY when another thread holds it. */
zk_status_t zk_mutex_tryLock(zk_mutex *mutex);
/* ZK_STATUS_TIMEOUT when the time runs out (also at once for 0 ms). */
zk_status_t zk_mutex_timedLock(zk_mutex *mutex, uint64_t milliseconds);
zk_status_t zk_mutex_unlock(zk_mutex *mutex);

/* Releases the caller's hold completely and returns its depth, or -1 when the caller does
   not hold the mutex; restoreLock takes it back at that depth. */
int32_t zk_mutex_forceUnlock(zk_mutex *mutex);
zk_status_t zk_mutex_restoreLock(zk_mutex *mutex, int32_t depth);

/* Record nothing. */
bool zk_mutex_hasLock(const zk_mutex *mutex);
bool zk_mutex_isLocked(const zk_mutex *mutex);

#ifdef __cplusplus
}
#endif

#endif
