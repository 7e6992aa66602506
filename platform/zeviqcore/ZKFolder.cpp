// Making folders and listing their entries.
#include "zeviq/ZKFolder.h"

#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeviq {

namespace {

// Creates, removes and lists folders, recording a failed system call as the last status through
// systemError(). Creating a folder that already exists counts as success.
zk_status_t systemError(int err)
{
    return zk_status_setLastError(zk_status_getSystemErrorStatusForCode(err));
}

} // namespace

zk_status_t ZKFolder::create(const ZKString &path, bool parents, unsigned mode)
{
    if (path.isEmpty())
        return zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);
    if (ZKFileInfo::isFolder(path))
        return ZK_STATUS_SUCCESS;
    if (parents) {
        ZKString parent = ZKFilename::dirname(ZKFilename::fix(path));
        // The recursion ends at an existing folder, at the root or at the first level of a
        // relative path. Parents get the same mode as the folder itself.
        if (!parent.isEmpty() && parent != "/" && !ZKFileInfo::isFolder(parent)) {
            zk_status_t s = create(parent, true, mode);
            if (s != ZK_STATUS_SUCCESS)
                return s;
        }
    }
    // Another process may create the folder between the check and this call, so EEXIST is accepted
    // if a folder is there now. A file of that name is still an error.
    if (::mkdir(path.toUtf8().c_str(), static_cast<mode_t>(mode)) != 0 &&
        !(errno == EEXIST && ZKFileInfo::isFolder(path)))
        return systemError(errno);
    return ZK_STATUS_SUCCESS;
}

// Succeeds only for an empty folder.
zk_status_t ZKFolder::remove(const ZKString &path)
{
    if (::rmdir(path.toUtf8().c_str()) != 0)
        return systemError(errno);
    return ZK_STATUS_SUCCESS;
}

std::vector<ZKString> ZKFolder::list(const ZKString &path)
{
    std::vector<ZKString> names;
    DIR *dir = ::opendir(path.toUtf8().c_str());
    if (!dir) {
        // An unreadable folder and an empty one both return an empty list; only the last status
        // records the failure.
        systemError(errno);
        return names;
    }
    while (struct dirent *entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace zeviq
