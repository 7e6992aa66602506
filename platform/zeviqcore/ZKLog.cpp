// The log: its handlers, the line format and the rotation of log files.
#include "zeviq/ZKLog.h"

#include "zeviq/ZKFilename.h"
#include "zeviq/ZKFolder.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zeviq {

// Writes time-stamped lines to a list of handlers, each a descriptor for standard output or for a
// file that is appended to. addHandler parses a specification and opens its file before it touches
// the list, so a failure leaves the list as it was. writeText builds the line first and then
// passes it to every handler's put under m_mutex; put rotates the file when the line would
// overfill it. The handlers have no lock of their own and rely on that mutex.
struct ZKLog::Handler {
    int fd = -1;
    // Stays false for standard output, which must outlive the handler.
    bool ownsFd = false;
    std::string path;
    // In bytes; 0 means that the file is never rotated.
    long long maxSize = 0;
    // How many old files rotation keeps; with 0 the file is emptied in place.
    int count = 0;

    ~Handler()
    {
        if (ownsFd && fd >= 0)
            ::close(fd);
    }

    bool openFile()
    {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
        ownsFd = fd >= 0;
        return ownsFd;
    }

    void rotate()
    {
        ::close(fd);
        fd = -1;
        if (count <= 0) {
            ::truncate(path.c_str(), 0);
        } else {
            // From the highest number down, so that no file is overwritten before it has moved.
            // With count 3, .2 replaces .3, .1 becomes .2, and the current file becomes .1.
            for (int i = count - 1; i >= 1; --i)
                ::rename((path + "." + std::to_string(i)).c_str(),
                         (path + "." + std::to_string(i + 1)).c_str());
            ::rename(path.c_str(), (path + ".1").c_str());
        }
        openFile();
    }

    void put(const std::string &line)
    {
        if (fd < 0)
            return;
        if (maxSize > 0) {
            struct stat st;
            // With a limit of 100 and 90 bytes written, a line of 10 still fits and one of 20
            // rotates. An empty file is never rotated, so a line longer than the limit is written
            // whole.
            if (::fstat(fd, &st) == 0 && st.st_size > 0 &&
                st.st_size + static_cast<long long>(line.size()) > maxSize)
                rotate();
            // Rotation may have failed to open the new file.
            if (fd < 0)
                return;
        }
        const char *p = line.data();
        size_t left = line.size();
        // write may take only part of the line, so the rest is offered again.
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return; // a log that cannot be written must not stop the program
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
};

ZKLog::ZKLog() = default;

ZKLog::ZKLog(const ZKString &handler, int level) : m_level(level)
{
    if (!handler.isEmpty())
        addHandler(handler);
}

ZKLog::~ZKLog() = default;

zk_status_t ZKLog::addHandler(const ZKString &spec)
{
    auto h = std::make_unique<Handler>();
    if (spec == "stdout:") {
        h->fd = STDOUT_FILENO;
    } else if (spec.startsWith("file:")) {
        // The form is file:path;maxSize;count, as in "file:a.log;1000;3". Size and count may be
        // left out or empty and are then 0.
        std::vector<ZKString> parts = spec.mid(5).split(u';');
        if (parts.empty() || parts[0].isEmpty() || parts.size() > 3)
            return zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
        bool ok = true;
        if (parts.size() > 1 && !parts[1].isEmpty())
            h->maxSize = parts[1].toInt64(10, &ok);
        if (ok && parts.size() > 2 && !parts[2].isEmpty())
            h->count = parts[2].toInt32(10, &ok);
        if (!ok || h->maxSize < 0 || h->count < 0)
            return zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
        h->path = parts[0].toUtf8();
        ZKString folder = ZKFilename::dirname(parts[0]);
        if (!folder.isEmpty())
            ZKFolder::create(folder, true);
        if (!h->openFile())
            return zk_status_setLastError(zk_status_getSystemErrorStatusForCode(errno));
    } else {
        return zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
    }
    std::lock_guard<std::mutex> g(m_mutex);
    m_handlers.push_back(std::move(h));
    return ZK_STATUS_SUCCESS;
}

void ZKLog::clearHandlers()
{
    std::lock_guard<std::mutex> g(m_mutex);
    // Destroying the handlers closes their files; under the lock, no line is being written to
    // them.
    m_handlers.clear();
}

void ZKLog::setLevel(int level)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_level = level;
}

int ZKLog::level() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_level;
}

// Must not be called with m_mutex held, since level() locks it. The threshold is tested here and
// not in writeText.
bool ZKLog::isEnabled(int level) const { return level >= this->level() && level < Off; }

const char *ZKLog::levelName(int level)
{
    switch (level) {
    case Trace: return "TRACE";
    case Debug: return "DEBUG";
    case Info: return "INFO";
    case Warn: return "WARN";
    case Error: return "ERROR";
    default: return "?";
    }
}

void ZKLog::writeText(int level, const ZKString &text)
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    ::localtime_r(&now.tv_sec, &local);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03ld %-5s ",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, now.tv_nsec / 1000000, levelName(level));
    std::string body = text.toUtf8();
    // One line end, "\n" or "\r\n", is taken off so that the one added below does not leave an
    // empty line.
    if (!body.empty() && body.back() == '\n')
        body.pop_back();
    if (!body.empty() && body.back() == '\r')
        body.pop_back();
    std::string line = stamp + body + "\n";
    std::lock_guard<std::mutex> g(m_mutex);
    for (auto &h : m_handlers)
        h->put(line);
}

} // namespace zeviq
