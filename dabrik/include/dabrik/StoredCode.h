// The one form in which codes (scan codes, prefixes and the codes that become scan codes) are
// stored and compared, so that a code finds the same row on every database engine.
#ifndef DABRIK_STOREDCODE_H
#define DABRIK_STOREDCODE_H

#include "zeviq/ZKString.h"

namespace dabrik {

// The code with its trailing blanks dropped and its letters in upper case; empty when the
// code is empty or blank, longer than maxLength, or holds a character outside printable
// ASCII (MariaDB's collation would take such characters for others, or ignore them).
zeviq::ZKString storedCode(const zeviq::ZKString &code, int maxLength);

// Whether two codes are one: their stored forms are equal (texts that have none are compared
// as they stand).
bool sameCode(const zeviq::ZKString &a, const zeviq::ZKString &b, int maxLength);

} // namespace dabrik

#endif
