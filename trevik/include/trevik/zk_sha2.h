/* SHA-224, SHA-256, SHA-384 and SHA-512 (FIPS 180-2) over caller-owned contexts. */
#ifndef TREVIK_ZK_SHA2_H
#define TREVIK_ZK_SHA2_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Sizes are in bytes (224 / 8 = 28); a digest buffer needs room for its own variant's size. */
#define SHA224_DIGEST_SIZE 28
#define SHA256_DIGEST_SIZE 32
#define SHA384_DIGEST_SIZE 48
#define SHA512_DIGEST_SIZE 64
#define SHA256_BLOCK_SIZE  64
#define SHA512_BLOCK_SIZE  128

typedef struct sha256_ctx {
    uint64_t tot_len; /* bytes of whole blocks already processed */
    uint32_t len;     /* bytes waiting in block */
    /* Two blocks, since padding adds a 0x80 byte and an 8-byte length: 55 waiting bytes still fit
       one block (55 + 1 + 8 = 64), 56 need a second. */
    uint8_t block[2 * SHA256_BLOCK_SIZE];
    uint32_t h[8];
} sha256_ctx;

typedef struct sha512_ctx {
    uint64_t tot_len;
    uint32_t len;
    /* The length field takes 16 bytes here, so 111 waiting bytes fit one block and 112 spill over. */
    uint8_t block[2 * SHA512_BLOCK_SIZE];
    uint64_t h[8];
} sha512_ctx;

/* SHA-224 is SHA-256 with other starting values and a shortened result. Being a plain alias, it
   lets the compiler accept sha224_init followed by sha256_final. */
typedef sha256_ctx sha224_ctx;
typedef sha512_ctx sha384_ctx;

void sha224_init(sha224_ctx *ctx);
void sha224_update(sha224_ctx *ctx, const uint8_t *message, uint32_t length);
void sha224_final(sha224_ctx *ctx, uint8_t *digest);
void sha224(const uint8_t *message, uint32_t length, uint8_t *digest);

void sha256_init(sha256_ctx *ctx);
/* The 32-bit length limits one call to 4 GiB - 1 bytes; longer messages take several updates. */
void sha256_update(sha256_ctx *ctx, const uint8_t *message, uint32_t length);
void sha256_final(sha256_ctx *ctx, uint8_t *digest);
void sha256(const uint8_t *message, uint32_t length, uint8_t *digest);

void sha384_init(sha384_ctx *ctx);
void sha384_update(sha384_ctx *ctx, const uint8_t *message, uint32_t length);
void sha384_final(sha384_ctx *ctx, uint8_t *digest);
void sha384(const uint8_t *message, uint32_t length, uint8_t *digest);

void sha512_init(sha512_ctx *ctx);
void sha512_update(sha512_ctx *ctx, const uint8_t *message, uint32_t length);
void sha512_final(sha512_ctx *ctx, uint8_t *digest);
void sha512(const uint8_t *message, uint32_t length, uint8_t *digest);

/* Compress blockCount whole blocks of message into the hash state only. */
void sha256_transf(sha256_ctx *ctx, const uint8_t *message, int32_t blockCount);
/* Blocks are 128 bytes here, so a blockCount of 3 covers 384 bytes. */
void sha512_transf(sha512_ctx *ctx, const uint8_t *message, int32_t blockCount);

#ifdef __cplusplus
}
#endif

#endif
