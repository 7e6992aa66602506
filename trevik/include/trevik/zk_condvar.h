/* A condition variable bound to a zk_mutex. A signal wakes exactly one waiter, a broadcast
   every waiter; after zk_condvar_close every wait, signal and broadcast answers
   ZK_STATUS_CLOSED. Operations that find the caller without the mutex take it for their
   own duration. */
#ifndef TREVIK_ZK_CONDVAR_H
#define TREVIK_ZK_CONDVAR_H

#include "trevik/zk_mutex.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct zk_condvar zk_condvar;

/* Creates its own mutex (not recursive), destroyed with the condition variable. */
zk_condvar *zk_condvar_create(uint32_t flags);
/* Uses the caller's mutex, or creates its own when mutex is null. */
zk_condvar *zk_condvar_create_ex(uint32_t flags, zk_mutex *mutex);
/* Closes, waits until every waiter has left, then releases the handle. */
zk_status_t zk_condvar_destroy(zk_condvar *cv);
zk_status_t zk_condvar_close(zk_condvar *cv);
zk_status_t zk_condvar_signal(zk_condvar *cv);
zk_status_t zk_condvar_broadcast(zk_condvar *cv);

/* ZK_STATUS_CLOSED returns of a wait are not recorded as the last status. */
zk_status_t zk_condvar_wait(zk_condvar *cv);
zk_status_t zk_condvar_timedWait(zk_condvar *cv, uint64_t milliseconds);

/* Record nothing. */
bool zk_condvar_isClosed(const zk_condvar *cv); /* true also for an invalid handle */
bool zk_condvar_isValidHandle(const zk_condvar *cv);
zk_mutex *zk_condvar_getMutex(const zk_condvar *cv);
bool zk_condvar_mutexHasLock(const zk_condvar *cv);

/* zk_mutex_lock / zk_mutex_unlock of the bound mutex; 0 for an invalid handle. */
zk_status_t zk_condvar_acquireMutex(zk_condvar *cv);
zk_status_t zk_condvar_releaseMutex(zk_condvar *cv);

#ifdef __cplusplus
}
#endif

#endif
