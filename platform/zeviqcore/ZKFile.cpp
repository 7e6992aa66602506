// Files through descriptors, and the atomic replacement of a whole file.
#include "zeviq/ZKFile.h"

#include "zeviq/ZKFilename.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeviq {

namespace {

// Wraps one descriptor, owned by one ZKFile at a time and closed with it; m_fd below 0 means
// closed. System failures pass through systemError(), which turns errno into a status, records it
// as the last one and returns it. Reads, writes and opens interrupted by a signal are repeated.
// The static helpers build on the same methods, and writeFileAtomically() replaces a file in one
// step.
zk_status_t systemError(int err)
{
    return zk_status_setLastError(zk_status_getSystemErrorStatusForCode(err));
}

} // namespace

// A failure to close goes unreported here; call close() first where the result matters.
ZKFile::~ZKFile() { close(); }

ZKFile::ZKFile(ZKFile &&other) noexcept : m_fd(other.m_fd), m_path(std::move(other.m_path))
{
    other.m_fd = -1;
}

ZKFile &ZKFile::operator=(ZKFile &&other) noexcept
{
    // Closes the descriptor held so far before taking the other one. On self-assignment that would
    // close the file being kept.
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

// ReadWrite takes precedence over Write, and with neither the file is opened for reading. New
// means create and truncate, but an existing file is refused only with Exclusive. The permissions
// apply to a newly created file and are reduced by the process umask.
zk_status_t ZKFile::open(const ZKString &path, unsigned mode, unsigned permissions)
{
    if (isOpen())
        return zk_status_setLastError(ZK_STATUS_ALREADY_OPEN);
    if (path.isEmpty())
        return zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
    int flags = O_CLOEXEC;
    if (mode & ReadWrite)
        flags |= O_RDWR;
    else if (mode & Write)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (mode & (Create | New))
        flags |= O_CREAT;
    if (mode & (Truncate | New))
        flags |= O_TRUNC;
    if (mode & Append)
        flags |= O_APPEND;
    // O_EXCL is defined only together with O_CREAT, so Exclusive on its own is ignored.
    if ((mode & Exclusive) && (flags & O_CREAT))
        flags |= O_EXCL;
    int fd;
    do {
        fd = ::open(path.toUtf8().c_str(), flags, static_cast<mode_t>(permissions));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return systemError(errno);
    m_fd = fd;
    m_path = path;
    return ZK_STATUS_SUCCESS;
}

zk_status_t ZKFile::close()
{
    if (m_fd < 0)
        return ZK_STATUS_SUCCESS;
    int rc = ::close(m_fd);
    // Marked closed even if the call failed: the number may already belong to another file, so
    // closing it again could hit that one.
    m_fd = -1;
    return rc == 0 ? ZK_STATUS_SUCCESS : systemError(errno);
}

// Makes one read, which may deliver fewer bytes than asked for; 0 means the end of the file and -1
// a failure.
int64_t ZKFile::read(void *buffer, size_t count)
{
    if (m_fd < 0) {
        zk_status_setLastError(ZK_STATUS_NOT_OPEN);
        return -1;
    }
    ssize_t n;
    do {
        n = ::read(m_fd, buffer, count);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        systemError(errno);
    return n;
}

zk_status_t ZKFile::write(const void *data, size_t count)
{
    if (m_fd < 0)
        return zk_status_setLastError(ZK_STATUS_NOT_OPEN);
    const char *p = static_cast<const char *>(data);
    // One call may take only part of the data: if 6 of 10 bytes go out, the next round starts at
    // byte 6 with 4 left. After a failure some bytes may already be written.
    while (count > 0) {
        ssize_t n = ::write(m_fd, p, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemError(errno);
        }
        p += n;
        count -= static_cast<size_t>(n);
    }
    return ZK_STATUS_SUCCESS;
}

// Reads from the current position, not from the start. On failure the bytes read so far stay in
// the string.
zk_status_t ZKFile::readAll(std::string &bytes)
{
    bytes.clear();
    char chunk[65536];
    for (;;) {
        int64_t n = read(chunk, sizeof chunk);
        if (n < 0)
            return zk_status_getLastError();
        if (n == 0)
            return ZK_STATUS_SUCCESS;
        bytes.append(chunk, static_cast<size_t>(n));
    }
}

int64_t ZKFile::seek(int64_t offset)
{
    if (m_fd < 0) {
        zk_status_setLastError(ZK_STATUS_NOT_OPEN);
        return -1;
    }
    off_t r = ::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET);
    if (r < 0)
        systemError(errno);
    return r;
}

int64_t ZKFile::position() const
{
    return m_fd < 0 ? -1 : static_cast<int64_t>(::lseek(m_fd, 0, SEEK_CUR));
}

int64_t ZKFile::size() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return -1;
    return st.st_size;
}

zk_status_t ZKFile::sync()
{
    if (m_fd < 0)
        return zk_status_setLastError(ZK_STATUS_NOT_OPEN);
    return ::fsync(m_fd) == 0 ? ZK_STATUS_SUCCESS : systemError(errno);
}

zk_status_t ZKFile::remove(const ZKString &path)
{
    return ::unlink(path.toUtf8().c_str()) == 0 ? ZK_STATUS_SUCCESS : systemError(errno);
}

zk_status_t ZKFile::readFile(const ZKString &path, std::string &bytes)
{
    ZKFile f;
    zk_status_t s = f.open(path, Read);
    if (s != ZK_STATUS_SUCCESS)
        return s;
    return f.readAll(bytes);
}

zk_status_t ZKFile::writeFileAtomically(const ZKString &path, std::string_view bytes,
                                        unsigned permissions)
{
    // A new file beside the target, renamed over it once it is complete and on disk.
    std::string tmp = path.toUtf8() + ".XXXXXX";
    // Fills in the X characters of tmp, so from here tmp holds the real name needed by rename and
    // unlink.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    ZKFile f;
    f.m_fd = fd;
    f.m_path = ZKString(tmp);
    // The temporary file starts out private to its owner. Setting the mode with fchmod is not
    // subject to the umask, unlike the mode passed to open().
    zk_status_t s = ::fchmod(fd, static_cast<mode_t>(permissions)) == 0 ? ZK_STATUS_SUCCESS
                                                                        : systemError(errno);
    if (s == ZK_STATUS_SUCCESS)
        s = f.write(bytes);
    if (s == ZK_STATUS_SUCCESS)
        s = f.sync();
    // Closes after a failed step too, but the first error is the one kept.
    zk_status_t c = f.close();
    if (s == ZK_STATUS_SUCCESS)
        s = c;
    // Being in the same folder as the target lets rename replace it in one step, so readers find
    // either the old content or the new.
    if (s == ZK_STATUS_SUCCESS && ::rename(tmp.c_str(), path.toUtf8().c_str()) != 0)
        s = systemError(errno);
    if (s != ZK_STATUS_SUCCESS) {
        ::unlink(tmp.c_str());
        // Sets the status again, because a failing close() may have replaced the first error as
        // the last status.
        return zk_status_setLastError(s);
    }
    return ZK_STATUS_SUCCESS;
}

} // namespace zeviq
