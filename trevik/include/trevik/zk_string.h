/* Text-to-integer conversions with explicit overflow rules, conversions between narrow
   text in a code page and UTF-16 text, and heap copies of texts. None of these records a
   last status.

   Narrow text is zero-terminated bytes in a code page; wide text is zero-terminated UTF-16
   (char16_t). A code page is the Windows code page number: 0 and 65001 are UTF-8, 20127 is
   ASCII, 28591-28599, 28603 and 28605 are ISO-8859-1..9, 13 and 15; any other number N is
   the system's "CP<N>" (1250-1258, 437, 850, 852, 866, 874, ...). Conversions are strict:
   a byte sequence that is not valid in the code page, a character the code page cannot
   hold, or an unpaired surrogate makes the conversion fail. Texts returned by the copy
   functions are on the C heap; release them with free(). */
#ifndef TREVIK_ZK_STRING_H
#define TREVIK_ZK_STRING_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Blanks, an optional sign, then digits in the base (0: 0x.. hexadecimal, 0.. octal, else
   decimal; 2..36 as given; any other base gives 0). A number past the width stops at all
   ones (unsigned mode) or at the most negative / largest positive value (signed mode, whose
   result is returned in the same bits). */
uint32_t zk_string_convertStringToULong(const char *text, int32_t base, bool unsignedMode);
uint32_t zk_string_convertWStringToULong(const char16_t *text, int32_t base, bool unsignedMode);
uint64_t zk_string_convertStringToUInt64(const char *text, int32_t base, bool unsignedMode);
uint64_t zk_string_convertWStringToUInt64(const char16_t *text, int32_t base, bool unsignedMode);
uint32_t zk_string_convertToULong(void);
uint64_t zk_string_convertToUInt64(void);

/* Converts the narrow text into at most capacity UTF-16 units, or only measures when
   wideOut is null or capacity 0. Returns the units produced or needed, or -1 when the conversion fails
   (also when the output does not fit). Terminates the output when there is room after the
   units (at position 0 after a failure). */
int64_t zk_mbstowcs(char16_t *wideOut, const char *narrowText, size_t capacity, uint32_t codePage);
/* Converts the wide text into at most capacity bytes, or only measures when narrowOut is
   null or capacity 0. Returns the bytes produced or needed, or -1 on failure. Never terminates. */
int64_t zk_wcstombs(char *narrowOut, const char16_t *wideText, int32_t capacity, uint32_t codePage);

/* Heap copies; null for a null text or when memory runs out. A text that cannot be
   converted gives an empty copy. */
char *strCopyString(const char *narrowText);
char16_t *wcsCopyWString(const char16_t *wideText);
char16_t *wcsCopyString(const char *narrowText, uint32_t codePage);
char *strCopyWString(const char16_t *wideText, uint32_t codePage);

/* The decimal number the text begins with (C locale), 0.0 when there is none. */
double watof(const char16_t *wideText);

#ifdef __cplusplus
}
#endif

#endif
