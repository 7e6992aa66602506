/* Base64 (RFC 4648 alphabet, with "=" padding). Results are on the C heap; release them
   with free(). None of these records a last status. */
#ifndef TREVIK_ZK_BASE64_H
#define TREVIK_ZK_BASE64_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The base64 text of length bytes, zero-terminated, on one line; null when memory runs
   out. */
char *zk_base64_encode(const void *data, size_t length);

/* The bytes of a base64 text, with their count in *length (the buffer also has a zero
   byte after them). Blanks and line breaks are skipped; padding is optional but, when
   present, must end the text. Null, with *length 0, for any other character, misplaced
   padding, a text cut off in the middle of a byte, or when memory runs out. */
void *zk_base64_decode(const char *text, size_t *length);

#ifdef __cplusplus
}
#endif

#endif
