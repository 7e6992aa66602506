/* The suite-wide status codes and each thread's last status. */
#ifndef TREVIK_ZK_STATUS_H
#define TREVIK_ZK_STATUS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The suite-wide status: 0 is success; values below 0xC1001000 are the system's own
   error codes passed on unchanged. */
typedef uint32_t zk_status_t;

#define ZK_STATUS_SUCCESS          0x00000000u
#define ZK_STATUS_TIMEOUT          0xC1001000u
#define ZK_STATUS_INVALID_HANDLE   0xC1001001u
#define ZK_STATUS_ALREADY_OWNED    0xC1001002u
#define ZK_STATUS_OUT_OF_MEMORY    0xC1001003u
#define ZK_STATUS_NOT_STARTED      0xC1001004u
#define ZK_STATUS_ALREADY_RUNNING  0xC1001005u
#define ZK_STATUS_STILL_RUNNING    0xC1001006u
#define ZK_STATUS_NOT_OPEN         0xC1001007u
#define ZK_STATUS_NOT_OWNER        0xC100100Au
#define ZK_STATUS_NULL_POINTER     0xC100100Cu
#define ZK_STATUS_INVALID_ARGUMENT 0xC100100Eu
#define ZK_STATUS_NOT_COMPATIBLE   0xC100100Fu
#define ZK_STATUS_NOT_CONNECTED    0xC1001011u
#define ZK_STATUS_ALREADY_OPEN     0xC1001013u
#define ZK_STATUS_BAD_REPLY        0xC1001015u
#define ZK_STATUS_MALFORMED        0xC100101Bu
#define ZK_STATUS_CLOSED           0xC100101Cu
#define ZK_STATUS_BUSY             0xC100101Du

zk_status_t zk_status_getLastError(void);
zk_status_t zk_status_setLastError(zk_status_t status);
zk_status_t zk_status_getSystemErrorStatus(void);
zk_status_t zk_status_getSystemErrorStatusForCode(uint32_t code);

#ifdef __cplusplus
}
#endif

#endif
