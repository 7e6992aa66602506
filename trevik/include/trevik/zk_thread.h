/* Threads and thread-local slots as small handles for C callers. Unless noted, every
   operation returning a zk_status_t also records it as the caller's last status. */
#ifndef TREVIK_ZK_THREAD_H
#define TREVIK_ZK_THREAD_H

#include "trevik/zk_status.h"

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct zk_thread zk_thread;
typedef struct zk_tls zk_tls;

/* The thread function: takes the argument given at creation, returns the exit code. */
typedef uint32_t (*zk_thread_routine)(uintptr_t argument);

/* Creation flags. */
#define ZK_THREAD_POLL_STOPPED  0x1u /* waitUntilStopped polls the stopped flag (so does 0x2) */
#define ZK_THREAD_POLL_STOPPED2 0x2u
#define ZK_THREAD_CREATE_ONLY   0x8u /* create without starting; start with zk_thread_start */

/* Priorities run from -127 to 127 and map to five levels, reported back as
   -84 (lowest), -42 (below normal), 0 (normal), 42 (above normal) and 84 (highest).
   On Linux a level is the thread's nice value (10, 5, 0, -5, -10); raising a thread above
   the level it has needs CAP_SYS_NICE (or RLIMIT_NICE), otherwise the system's EACCES or
   EPERM comes back as the status. */

zk_thread *zk_thread_create(zk_thread_routine routine, uintptr_t argument);
zk_thread *zk_thread_create_ex(zk_thread_routine routine, uintptr_t argument, uint32_t flags,
                               uint32_t reserved);
zk_status_t zk_thread_start(zk_thread *thread);
/* Waits until the thread has stopped, then releases the handle. An invalid handle answers
   ZK_STATUS_INVALID_HANDLE without recording it. */
zk_status_t zk_thread_destroy(zk_thread *thread);
zk_status_t zk_thread_waitUntilStarted(zk_thread *thread);
zk_status_t zk_thread_waitUntilStopped(zk_thread *thread);

/* These three record nothing. */
bool zk_thread_started(const zk_thread *thread);
bool zk_thread_stopped(const zk_thread *thread);
bool zk_thread_running(const zk_thread *thread);

zk_status_t zk_thread_getExitCode(zk_thread *thread, uint32_t *code);
zk_status_t zk_thread_getThreadId(zk_thread *thread, uint32_t *id);

/* Counted: only the outermost suspend and resume reach the thread. The thread is parked
   when zk_thread_suspend returns and runs again when the matching resume returns. As with
   any forced suspension, a thread parked while it holds a lock keeps that lock.
   Uses the real-time signals SIGRTMIN+4 and SIGRTMIN+5; in the parked thread, calls that
   a signal interrupts whatever SA_RESTART says (poll, select, nanosleep, ...) may return
   EINTR once it runs again. */
zk_status_t zk_thread_suspend(zk_thread *thread);
zk_status_t zk_thread_resume(zk_thread *thread);

zk_status_t zk_thread_setPriority(zk_thread *thread, int32_t priority);
zk_status_t zk_thread_getPriority(zk_thread *thread, int32_t *priority);

void zk_thread_setConcurrency(int32_t level);
int32_t zk_thread_getConcurrency(void);

/* The calling thread's system id (its Linux thread id). */
uint32_t zk_thread_self(void);
void zk_thread_sleep(uint32_t milliseconds);
/* Hands the processor to another ready thread, then sleeps 1 ms (Linux does not say whether
   another thread was ready, and the polling loops built on this must not spin). */
zk_status_t zk_thread_yield(void);

/* Thread-local slots; none of these records its status. */
zk_tls *zk_tls_create(void);
zk_status_t zk_tls_setValue(zk_tls *slot, void *value);
zk_status_t zk_tls_getValue(zk_tls *slot, void **value);
zk_status_t zk_tls_destroy(zk_tls *slot);

#ifdef __cplusplus
}
#endif

#endif
