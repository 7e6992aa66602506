// zeviq::ZKLog: a log with levels, and the handlers that write its lines.
#ifndef ZEVIQ_ZKLOG_H
#define ZEVIQ_ZKLOG_H

#include "trevik/zk_status.h"
#include "zeviq/ZKString.h"

#include <memory>
#include <mutex>
#include <vector>

namespace zeviq {

// A log with printf-style levels. Each line goes to every handler as
// "YYYY-MM-DD HH:MM:SS.mmm LEVEL text"; one line end at the end of the text is dropped, as
// callers often end their patterns with "\n". Handlers are given by strings:
//   "file:<path>;<size>;<count>"  append to <path>; before a line would take the file past
//       <size> bytes, it becomes <path>.1 (and <path>.1 becomes <path>.2, and so on up to
//       <path>.<count>; the oldest goes). Size 0 or missing: no limit. Count 0: the file
//       starts again empty. Missing folders are created.
//   "stdout:"                     standard output
// Safe to use from several threads.
class ZKLog {
public:
    enum Level { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Off = 5 };

    ZKLog();
    // Adds the handler (when not empty) and logs from `level` up.
    explicit ZKLog(const ZKString &handler, int level = Info);
    ~ZKLog();
    ZKLog(const ZKLog &) = delete;
    ZKLog &operator=(const ZKLog &) = delete;

    zk_status_t addHandler(const ZKString &handler);
    void clearHandlers();
    void setLevel(int level);
    int level() const;
    bool isEnabled(int level) const;

    template <typename... Args>
    void trace(const ZKString &pattern, const Args &...args)
    {
        write(Trace, pattern, args...);
    }
    template <typename... Args>
    void debug(const ZKString &pattern, const Args &...args)
    {
        write(Debug, pattern, args...);
    }
    template <typename... Args>
    void info(const ZKString &pattern, const Args &...args)
    {
        write(Info, pattern, args...);
    }
    template <typename... Args>
    void warn(const ZKString &pattern, const Args &...args)
    {
        write(Warn, pattern, args...);
    }
    template <typename... Args>
    void error(const ZKString &pattern, const Args &...args)
    {
        write(Error, pattern, args...);
    }

    template <typename... Args>
    void write(int level, const ZKString &pattern, const Args &...args)
    {
        if (isEnabled(level))
            writeText(level, ZKString::format(pattern, args...));
    }
    void writeText(int level, const ZKString &text);

    // For holders of an optional log: a null log means no logging.
    template <typename... Args>
    static void log(ZKLog *log, int level, const ZKString &pattern, const Args &...args)
    {
        if (log)
            log->write(level, pattern, args...);
    }

    static const char *levelName(int level);

private:
    struct Handler;

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Handler>> m_handlers;
    int m_level = Info;
};

} // namespace zeviq

#endif
