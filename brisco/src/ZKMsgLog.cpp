// Log lines of the messaging classes, written only where a log is given.
#include "ZKMsgLog.h"

#include "zeviq/ZKLog.h"

using zeviq::ZKLog;
using zeviq::ZKString;

namespace util::msglog {

namespace {
void write(ZKLog *log, int level, const ZKString &text)
{
    if (log && log->isEnabled(level))
        log->writeText(level, text);
}
} // namespace

bool debugEnabled(ZKLog *log) { return log && log->isEnabled(ZKLog::Debug); }

void trace(ZKLog *log, const ZKString &text) { write(log, ZKLog::Trace, text); }

void debug(ZKLog *log, const ZKString &text) { write(log, ZKLog::Debug, text); }

void info(ZKLog *log, const ZKString &text) { write(log, ZKLog::Info, text); }

void error(ZKLog *log, const ZKString &text) { write(log, ZKLog::Error, text); }

} // namespace util::msglog
