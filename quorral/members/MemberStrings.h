// The texts of the member editor and its sheet: the program's member strings first, then the
// shared list of string tables.
#ifndef QUORRAL_MEMBERS_MEMBERSTRINGS_H
#define QUORRAL_MEMBERS_MEMBERSTRINGS_H

#include "zeviq/ZKString.h"

zeviq::ZKString memberString(unsigned id);

#endif
