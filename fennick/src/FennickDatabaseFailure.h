// The one way the visit checks and the logging of the application base report a database
// failure they answer for: a line in the program's log, or a warning when it has none.
#ifndef FENNICK_SRC_FENNICKDATABASEFAILURE_H
#define FENNICK_SRC_FENNICKDATABASEFAILURE_H

#include "zeviq/ZKString.h"

void fennickLogDatabaseFailure(const zeviq::ZKString &what, const zeviq::ZKString &reason);

#endif
