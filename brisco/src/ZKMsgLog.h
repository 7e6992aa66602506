// Log helpers of the messaging classes (private to the library).
#ifndef BRISCO_SRC_ZKMSGLOG_H
#define BRISCO_SRC_ZKMSGLOG_H

#include "zeviq/ZKString.h"

namespace zeviq {
class ZKLog;
}

// Log lines of the messaging classes; a null log means no logging.
namespace util::msglog {

// Whether debug lines would be written, so that a caller on a busy path formats one only then.
bool debugEnabled(zeviq::ZKLog *log);

void trace(zeviq::ZKLog *log, const zeviq::ZKString &text);
void debug(zeviq::ZKLog *log, const zeviq::ZKString &text);
void info(zeviq::ZKLog *log, const zeviq::ZKString &text);
void error(zeviq::ZKLog *log, const zeviq::ZKString &text);

} // namespace util::msglog

#endif
