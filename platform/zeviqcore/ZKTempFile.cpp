// The temporary folder and unique names for temporary files.
#include "zeviq/ZKTempFile.h"

#include "trevik/zk_status.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeviq {

// Finds the folder for temporary files and creates uniquely named files in it. TMPDIR is used when
// it names an existing folder, otherwise /tmp; getTempFileName falls back on this choice when it
// gets no folder. Both methods return an empty text on failure and leave the reason in the last
// error.
ZKString ZKTempFile::getTempDirectory(const ZKString &subFolder)
{
    ZKString base;
    if (const char *env = std::getenv("TMPDIR"); env && *env && ZKFileInfo::isFolder(env))
        base = ZKString(env);
    else
        base = ZKString("/tmp");
    if (subFolder.isEmpty())
        return base;
    ZKString folder = ZKFilename::concatPaths(base, subFolder);
    // The second look accepts a folder that somebody else created between the first look and
    // mkdir.
    if (!ZKFileInfo::isFolder(folder) && ::mkdir(folder.toUtf8().c_str(), 0700) != 0 &&
        !ZKFileInfo::isFolder(folder)) {
        zk_status_setLastError(zk_status_getSystemErrorStatusForCode(errno));
        return ZKString();
    }
    return folder;
}

ZKString ZKTempFile::getTempFileName(const ZKString &prefix, const ZKString &extension,
                                     const ZKString &folder)
{
    ZKString suffix = extension;
    if (!suffix.isEmpty() && !suffix.startsWith("."))
        suffix = ZKString(".") + suffix;
    ZKString dir = folder.isEmpty() ? getTempDirectory() : folder;
    // Prefix "log" and extension "txt" give "logXXXXXX.txt". mkostemps replaces the six X in place
    // and must be told the 4 bytes of ".txt" that follow them.
    std::string templ = ZKFilename::concatPaths(dir, prefix + "XXXXXX" + suffix).toUtf8();
    std::string ext = suffix.toUtf8();
    int fd = ::mkostemps(templ.data(), static_cast<int>(ext.size()), O_CLOEXEC);
    if (fd < 0) {
        zk_status_setLastError(zk_status_getSystemErrorStatusForCode(errno));
        return ZKString();
    }
    ::close(fd);
    // The empty file stays on disk, which keeps the name taken; removing it is left to the caller.
    return ZKString(templ);
}

} // namespace zeviq
