// The version of a database's schema as the master database library reads it.
#ifndef DABRIK_DBVERSION_H
#define DABRIK_DBVERSION_H

#include <cstdint>

struct DBVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t revision = 0;
};

#endif
